/*
 * Holds one table of files for the sample pack and IDE folder, from which both the disk's contents
 * and the state expected after a run are drawn. AddSampleInstall fills the disk before the run;
 * ExpectSetsWhole afterwards replays the recorded writes over the old bytes and compares the
 * result with the disk.
 */
#include "support/sample_install.h"

#include <gtest/gtest.h>

#include "common/text.h"

namespace testing_support {

namespace {

// Shared by the table and ExpectSetsWhole, so a language file cut short on its way shows as a
// difference.
constexpr char kLanguageBytes[] = "scrambled language";

}  // namespace

// Takes each file below IDE as a preference set, so a file of another kind added there would be
// checked as one too.
std::map<std::string, std::string> SampleSetsBefore() {
  std::map<std::string, std::string> sets;
  for (const auto& [path, bytes] : SampleInstallFiles())
    if (path.starts_with("IDE\\")) sets["C:\\" + path] = bytes;
  return sets;
}

std::vector<std::pair<std::string, std::string>> SampleInstallFiles() {
  return {
      {"Pack\\setup.ini",
       "[Setup]\r\nDataDir=Data\r\nTitle=Sample\r\nFiles=readme.txt\r\nHelp=help.chm\r\nManual=guide.pdf\r\n"
       "Templates=Templates\r\nReports=Reports\r\nPreferences=prefs.ini\r\n=more.ini\r\n"},
      {"Pack\\Data\\Deutsch.lang", kLanguageBytes},
      {"Pack\\Data\\readme.txt", "readme"},
      {"Pack\\Data\\help.chm", "help"},
      {"Pack\\Data\\guide.pdf", "guide"},
      {"Pack\\Data\\Templates\\memo.txt", "memo"},
      {"Pack\\Data\\Templates\\Letters\\letter.txt", "letter"},
      {"Pack\\Data\\Reports\\Sales\\sales.rep", "sales"},
      {"Pack\\Data\\prefs.ini", "[Preferences]\r\nDateFormat=dd.mm.yyyy\r\nHint=Zeile 1\r\n=Zeile 2\r\n"},
      {"Pack\\Data\\more.ini", "[Preferences]\r\nGrid=1\r\nToolbar=oben\r\n"},
      {"IDE\\Preferences\\Default\\Default.ini",
       "[General]\r\nName=Default\r\n[Preferences]\r\nLanguage=English.lang\r\nDateFormat=\r\n"},
      {"IDE\\Preferences\\Default\\Classic.ini", "; kept as it is\r\n[General]\r\nName=Classic\r\n"},
      {"IDE\\Preferences\\tester\\Mine.ini", "[General]\r\nName=Mine\r\n[Preferences]\r\nGrid=0\r\n"},
  };
}

void AddSampleInstall(MemoryPlatform& fs) {
  for (const auto& [path, bytes] : SampleInstallFiles()) fs.AddFile("C:\\" + path, bytes);
}

void ExpectSetsWhole(const MemoryPlatform& fs) {
  for (const auto& [path, before] : SampleSetsBefore()) {
    std::string expected = before;
    // Each successful write replaces the expectation, so the last one counts: after a good write
    // of A and a failed write of B, the set must hold A.
    for (const MemoryPlatform::WriteAttempt& write : fs.WriteAttempts())
      if (write.ok && text::EqualsIgnoreCase(write.path, path)) expected = write.bytes;
    const std::string after = fs.Bytes(path);
    EXPECT_EQ(expected, after) << path;
    // A run that failed before naming the language file may leave it absent, so its bytes are
    // checked only for a set that names it.
    if (after.find("Language=Deutsch.lang") != std::string::npos) {
      EXPECT_EQ(kLanguageBytes, fs.Bytes(kSampleLanguageFile)) << path << " names a language file that did not arrive";
    }
  }
  EXPECT_EQ(fs.TempFilesLeft(), 0u);
}

}  // namespace testing_support
