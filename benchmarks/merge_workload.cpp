/*
 * Generates the preference set and the pack from shared key names and counts, so that a merge
 * finds half of the pack already set. The set is built in two passes: first the headers, the
 * comments and the whole [Preferences] section, then filler lines that bring it to the planned
 * size. Text and PackText turn the results into CR LF text. Nothing is random, so equal scales
 * give equal bytes.
 */
#include "merge_workload.h"

#include <cstdlib>
#include <filesystem>

namespace merge_workload {

namespace {

constexpr int kSections = 20;
constexpr int kPreferenceKeys = 3000;
constexpr int kPreferencesSection = 10;

std::string Number(int n) { return std::to_string(n); }

bool IsHeader(const std::string& line) { return !line.empty() && line.front() == '['; }

}  // namespace

std::vector<std::string> PreferenceSetLines(int scale) {
  const int lines = kLines * scale;
  std::vector<std::string> set;
  set.push_back("; Morvane preferences");
  for (int s = 0; s < kSections; ++s) {
    set.push_back("");
    if (s == kPreferencesSection) {
      set.push_back("[Preferences]");
      for (int k = 0; k < kPreferenceKeys * scale; ++k) {
        if (k % 100 == 0) set.push_back("");
        if (k % 50 == 0) set.push_back("; group " + Number(k / 50));
        set.push_back("Pref" + Number(k) + "=value " + Number(k));
        if (k % 250 == 0) set.push_back("=continued " + Number(k));
      }
      continue;
    }
    set.push_back("[Section" + Number(s) + "]");
    set.push_back("; settings of section " + Number(s));
  }
  // The other sections share the rest of the lines, each set below its header and comment.
  const int per_section = (lines - static_cast<int>(set.size())) / (kSections - 1);
  // Filler goes in below the current header, so this index stays valid, and no filler line starts
  // with '[', so the next search stops at the next section's own header.
  size_t header = 0;
  for (int s = 0, filled = 0; s < kSections; ++s) {
    while (!IsHeader(set[header])) ++header;
    if (s != kPreferencesSection) {
      // At scale 1 the first pass leaves 3,162 lines, so 6,838 are missing: 18 sections take 359
      // each and the last takes the remaining 376.
      const int count = s == kSections - 1 ? lines - static_cast<int>(set.size()) : per_section;
      std::vector<std::string> body;
      for (int i = 0; i < count; ++i, ++filled)
        body.push_back(i % 20 == 19 ? "" : "Setting" + Number(i) + "=" + Number(filled));
      set.insert(set.begin() + static_cast<std::ptrdiff_t>(header + 2), body.begin(), body.end());
    }
    ++header;
  }
  return set;
}

// The even keys multiply before dividing: i = 2 gives Pref3 and i = 1998 gives Pref2997. Dividing
// 3000 by 2000 first would give 1 and leave the last third of the section unused.
std::vector<PackValue> Pack(int scale) {
  std::vector<PackValue> pack;
  for (int i = 0; i < kPackKeys * scale; ++i) {
    // Every second key is one the set already holds, spread over the section.
    const std::string key = i % 2 == 0 ? "Pref" + Number(i * kPreferenceKeys / kPackKeys) : "Pack" + Number(i);
    pack.push_back({key, "translated " + Number(i)});
  }
  return pack;
}

std::string Text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

std::string PackText(int scale) {
  std::string text = "[Preferences]\r\n";
  for (const PackValue& p : Pack(scale)) text.append(p.key).append("=").append(p.value).append("\r\n");
  return text;
}

void KeepOutput(const std::string& saved_path, const std::string& name) {
  const char* folder = std::getenv("MERGE_OUTPUT_FOLDER");
  if (folder == nullptr) return;
  // This overload throws when the copy fails, for example when the folder does not exist.
  std::filesystem::copy_file(saved_path, std::filesystem::path(folder) / (name + ".ini"),
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace merge_workload
