/*
 * Runs the ini command in-process and checks both its output and the file it leaves behind. A test
 * writes an INI file into the fixture's folder, passes the arguments that follow "ini", and
 * compares exact bytes, so line endings and blank lines count. Wrong arguments and unreadable
 * files come back as the message of a usage error instead of an exit code.
 */
#include "cli/ini_command.h"

#include <gtest/gtest.h>

#include "cli/command_fixture.h"

namespace {

// Runs "langpack ini ARGS" with the given standard input.
class IniCommand : public CommandFixture {
 protected:
  // Hides the fixture's Run, so the call inside has to be qualified: unqualified, it would find
  // this two-parameter function and not compile.
  int Run(const cli::Arguments& args, const std::string& input = "") {
    return CommandFixture::Run(cli::kIniCommand, args, input);
  }
  std::string UsageErrorOf(const cli::Arguments& args) { return CommandFixture::UsageErrorOf(cli::kIniCommand, args); }
};

TEST_F(IniCommand, GetReadsASectionOrTheWholeFile) {
  dir_.Write("p.ini", "Key=top\r\n[General]\r\nName=Default\r\n=second\r\n[Other]\r\nKey=other\r\n");
  struct Case {
    cli::Arguments args;
    std::string printed;
  };
  // "general" finds [General], and the "=second" line joins Name with CRLF. Name is absent from
  // [Other], so the default is printed; without a default, a missing key prints an empty line and
  // still exits ok.
  const Case cases[] = {
      {{"get", File("p.ini"), "--section", "general", "Name"}, "Default\r\nsecond\n"},
      {{"get", File("p.ini"), "--section", "Other", "Key"}, "other\n"},
      {{"get", File("p.ini"), "Key"}, "top\n"},
      {{"get", "--default", "none", File("p.ini"), "--section", "Other", "Name"}, "none\n"},
      {{"get", File("p.ini"), "Missing"}, "\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), kExitOk) << c.args.back();
    EXPECT_EQ(Output(), c.printed) << c.args.back();
  }
}

TEST_F(IniCommand, SetTakesAMultiLineValueFromStandardInput) {
  dir_.Write("p.ini", "; mine\r\n[Preferences]\r\nKey=old\r\n=old tail\r\nOther=1\r\n");
  EXPECT_EQ(Run({"set", File("p.ini"), "Preferences", "Key", "-"}, "line 1\nline 2\n"), kExitOk);
  // The old value goes together with its "=old tail" line, and the final newline of the input adds
  // no third line.
  EXPECT_EQ(dir_.Read("p.ini"), "; mine\r\n[Preferences]\r\nKey=line 1\r\n=line 2\r\nOther=1\r\n");
  EXPECT_EQ(Run({"get", File("p.ini"), "--section", "Preferences", "Key"}), kExitOk);
  EXPECT_EQ(Output(), "line 1\r\nline 2\n");
}

TEST_F(IniCommand, SetCreatesAMissingFile) {
  EXPECT_EQ(Run({"set", File("new.ini"), "General", "Name", "Mine"}), kExitOk);
  EXPECT_EQ(dir_.Read("new.ini"), "\r\n[General]\r\nName=Mine\r\n\r\n");
}

TEST_F(IniCommand, BadUsage) {
  dir_.Write("p.ini", "k=v\r\n");
  const cli::Arguments bad[] = {
      {},
      {"delete", File("p.ini"), "k"},
      {"get", File("p.ini")},
      {"get", File("p.ini"), "k", "extra"},
      {"get", File("p.ini"), "--section"},
      {"get", File("p.ini"), "--sections", "A", "k"},
      {"set", File("p.ini"), "A", "k"},
  };
  for (const cli::Arguments& args : bad) {
    const std::string message = UsageErrorOf(args);
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
  EXPECT_EQ(dir_.Read("p.ini"), "k=v\r\n");
}

TEST_F(IniCommand, AFileThatCannotBeReadIsAUsageErrorNamingIt) {
  dir_.MakeDir("folder.ini");
  for (const char* name : {"missing.ini", "folder.ini"}) {
    const std::string message = UsageErrorOf({"get", File(name), "k"});
    EXPECT_NE(message.find(name), std::string::npos) << message;
  }
  // Only the folder is tried here, since set creates a missing file.
  const std::string message = UsageErrorOf({"set", File("folder.ini"), "A", "k", "v"});
  EXPECT_NE(message.find("folder.ini"), std::string::npos) << message;
}

}  // namespace
