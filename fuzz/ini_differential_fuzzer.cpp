// TINIStringList against the plain reference list, step by step, on operation sequences
// that the input chooses: whatever the list caches, its lines, results and cursors must
// be the reference's.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "support/ini_differential.h"

namespace {

class InputChoices : public testing_support::Choices {
 public:
  explicit InputChoices(FuzzedDataProvider& in) : in_(in) {}
  int Pick(int count) override { return in_.ConsumeIntegralInRange(0, count - 1); }

 private:
  FuzzedDataProvider& in_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  InputChoices choices(in);
  TINIStringList list;
  testing_support::ReferenceIniList reference;
  testing_support::FillWithRandomLines(list, reference, choices);
  for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
    const std::string difference = testing_support::ApplyRandomOperation(list, reference, choices);
    if (!difference.empty()) std::fprintf(stderr, "step %d: %s\n", step, difference.c_str());
    Require(difference.empty(), "the list agrees with the reference after every step");
  }
  return 0;
}
