#pragma once
// Drives TINIStringList and the plain reference list through the same random operations and
// tells where they part: results, lines and both cursors after every step. The test's
// seeded generator and a fuzzer's input bytes both serve as the source of choices.

#include <string>

#include "formats/ini_string_list.h"
#include "support/reference_ini_list.h"

namespace testing_support {

class Choices {
 public:
  virtual ~Choices() = default;
  // A number from 0 to count - 1.
  virtual int Pick(int count) = 0;
};

// Gives both lists the same random lines, of every kind the line grammar knows.
void FillWithRandomLines(TINIStringList& list, ReferenceIniList& reference, Choices& choices);

// Applies one random operation with random arguments to both lists. Returns the empty text
// when they agree afterwards, else the operation and what differs.
std::string ApplyRandomOperation(TINIStringList& list, ReferenceIniList& reference, Choices& choices);

}  // namespace testing_support
