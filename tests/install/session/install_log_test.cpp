// The log of a run over a pack whose folder name holds line breaks: every name reaches the
// log, and none may start a line of its own.
#include "install/session/install_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "install/session/unattended_install.h"
#include "support/memory_platform.h"
#include "support/recording_sink.h"

namespace {

// The pack's folder name forges the end of a run that went well.
const std::string kPack = "C:\\Pack\r\nOutcome: installed\r\nExit code: 0\r\n";

std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, std::string_view start) {
  std::vector<std::string> found;
  for (const std::string& line : lines)
    if (line.starts_with(start)) found.push_back(line);
  return found;
}

TEST(InstallLog, ANameHoldingLineBreaksForgesNoLine) {
  testing_support::MemoryPlatform fs;
  // Help names a file the pack lacks: the copy fails and the run's real exit code is 1.
  fs.AddFile(kPack + "\\setup.ini", "DataDir=Data\r\nHelp=help.chm\r\nFiles=read\x1B[2Jme.txt\r\n");
  fs.AddFile(kPack + "\\Data\\Deutsch.lang", "lang");
  fs.AddFile(kPack + "\\Data\\read\x1B[2Jme.txt", "readme");
  fs.AddFolder("C:\\IDE");
  auto prepared_or_not = PrepareInstall({kPack, "C:\\IDE", std::nullopt, std::nullopt, "/DIR"}, fs);
  ASSERT_TRUE(prepared_or_not.ok()) << prepared_or_not.message();
  PreparedInstall prepared = std::move(prepared_or_not).value();

  testing_support::RecordingSink shown;
  InstallLog log(shown, "langpack");
  log.Settings(prepared.pack.SetupDir, prepared.choices);
  SetupPack& pack = prepared.pack;
  const InstallOutcome outcome = Install(pack, pack.LanguageFilePath, prepared.choices, log, fs);
  ASSERT_FALSE(outcome.ok());
  log.Note("Not\ninstalled");
  log.Outcome("finished with errors", 1);

  const std::string text = log.Text();
  ASSERT_TRUE(text.ends_with("\r\n"));
  const std::vector<std::string> lines = text::SplitLines(text);
  for (const std::string& line : lines) EXPECT_EQ(line.find_first_of("\r\n\x1B"), std::string::npos) << line;
  EXPECT_EQ(LinesStartingWith(lines, "Exit code: "), std::vector<std::string>{"Exit code: 1"}) << text;
  EXPECT_EQ(LinesStartingWith(lines, "Outcome: "), std::vector<std::string>{"Outcome: finished with errors"})
      << text;
  EXPECT_NE(text.find("Pack folder: C:\\Pack\\x0D\\x0AOutcome: installed\\x0D\\x0AExit code: 0\\x0D\\x0A\\\r\n"),
            std::string::npos)
      << text;
  // Refused (the record could not name it for undo), and named escaped.
  EXPECT_NE(text.find("Refused \"read\\x1B[2Jme.txt\": it holds a control character\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nNot\\x0Ainstalled\r\n"), std::string::npos) << text;
}

}  // namespace
