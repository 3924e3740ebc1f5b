#pragma once
// The merge job every contender runs, built by one generator so that all of them get the
// same bytes: a preference set of 10,000 lines in 20 sections, comments, blank lines and
// continued values among them, 3,000 keys in [Preferences] (the 11th section, so searches
// pass the sections before it); a pack of 2,000 keys, every second one already set. At a
// larger scale every count but the sections' is that many times larger.
//
// The job: for each pack key read it in [Preferences] and write it when it is empty; then
// save the set.

#include <string>
#include <vector>

namespace merge_workload {

inline constexpr int kLines = 10000;
inline constexpr int kPackKeys = 2000;
inline constexpr char kSection[] = "Preferences";

std::vector<std::string> PreferenceSetLines(int scale = 1);

struct PackValue {
  std::string key;
  std::string value;
};
std::vector<PackValue> Pack(int scale = 1);

// Every line followed by CR LF, as the set is saved.
std::string Text(const std::vector<std::string>& lines);
// The pack as an INI text: its keys in one [Preferences] section.
std::string PackText(int scale = 1);

// With the environment variable MERGE_OUTPUT_FOLDER set, copies a contender's saved set
// there as NAME.ini, so that scripts/bench.sh can tell which lines it kept.
void KeepOutput(const std::string& saved_path, const std::string& name);

}  // namespace merge_workload
