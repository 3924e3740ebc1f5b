// TINIStringList against the plain reference list on seeded random operation sequences:
// whatever the list caches, its lines, results and cursors must be the reference's.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "support/ini_differential.h"

namespace {

class SeededChoices : public testing_support::Choices {
 public:
  explicit SeededChoices(uint32_t seed) : engine_(seed) {}
  // Plain modulo: the same numbers from every standard library.
  int Pick(int count) override { return static_cast<int>(engine_() % static_cast<uint32_t>(count)); }

 private:
  std::mt19937 engine_;
};

TEST(IniDifferential, AgreesWithTheReferenceOnRandomOperationSequences) {
  constexpr uint32_t kSequences = 2000;
  constexpr int kSteps = 40;
  for (uint32_t seed = 1; seed <= kSequences; ++seed) {
    SeededChoices choices(seed);
    TINIStringList list;
    testing_support::ReferenceIniList reference;
    testing_support::FillWithRandomLines(list, reference, choices);
    for (int step = 0; step < kSteps; ++step) {
      const std::string difference = testing_support::ApplyRandomOperation(list, reference, choices);
      ASSERT_EQ(difference, "") << "seed " << seed << ", step " << step;
    }
  }
}

}  // namespace
