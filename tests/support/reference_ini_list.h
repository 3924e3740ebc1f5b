#pragma once
// The INI line list as plainly as it can be written: a vector of lines, two cursors, and
// every operation a linear scan from the top that copies what it reads. Slow on purpose;
// TINIStringList has to give exactly its lines, results and cursors, whatever it caches.

#include <string>
#include <string_view>
#include <vector>

#include "formats/variant_value.h"

namespace testing_support {

class ReferenceIniList {
 public:
  std::vector<std::string> lines;
  int cursor = 0;       // FCursor
  int entry_index = 0;  // FEntryIndex

  int Count() const { return static_cast<int>(lines.size()); }
  void SetText(std::string_view text);

  std::string NextLine();
  bool NextPair(std::string& key, std::string& value);
  bool FirstPair(std::string& key, std::string& value);
  bool FindSection(std::string_view section);
  bool FindSectionPair(std::string_view section, std::string& key, std::string& value);
  VariantValue ReadValue(std::string_view key, const VariantValue& default_value);
  VariantValue ReadSectionValue(std::string_view section, std::string_view key, const VariantValue& default_value);
  ReferenceIniList ExtractSection(std::string_view section, bool to_end) const;

  bool DeleteEntry(std::string_view section, std::string_view key);
  int EnsureSection(std::string_view section);
  void WriteValue(std::string_view section, std::string_view key, std::string_view text);

 private:
  bool SeekSection(std::string_view section);
  bool DeleteKeyFromCurrentPair(std::string_view key, std::string& found_key, std::string& value);
  void DeleteFoundEntry();
  void ClearFromEntryIndex();
};

}  // namespace testing_support
