/*
 * Feeds lists of arguments to ParseSetupSwitches and checks the SetupSwitches that come back; no
 * disk or session is involved. A bad argument doesn't end the parsing: its text goes into refusal,
 * and the fields still take what the good switches say. That is why tests of good lines check that
 * refusal is empty as well as the fields. MayShowBoxes draws on more than one switch: a silent
 * mode turns boxes off, and so does /SUPPRESSMSGBOXES by itself.
 */
#include "install/session/setup_switches.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

TEST(SetupSwitches, NoArgumentsIsTheWizardWithEveryDefault) {
  const SetupSwitches s = ParseSetupSwitches({});
  EXPECT_EQ(s.refusal, "");
  EXPECT_EQ(s.mode, SetupMode::Wizard);
  // These are optionals, and unset means that the switch gave no value. For the log that is also
  // the result of a bare /LOG.
  EXPECT_FALSE(s.dir || s.items || s.sets || s.log);
  EXPECT_FALSE(s.force || s.help || s.uninstall || s.suppress_boxes);
  EXPECT_TRUE(s.without_effect.empty());
  EXPECT_TRUE(s.MayShowBoxes());
}

TEST(SetupSwitches, TakesEitherPrefixAnyCaseAndQuotedValues) {
  // Quotes around a value are taken off and the blank inside it is kept. Case is ignored in the
  // switch name only: "help,Reports" comes back as written.
  const SetupSwitches s = ParseSetupSwitches({"/verysilent", "-Dir=\"C:\\Program Files\\Morvane\"",
                                              "/ITEMS=help,Reports", "-sets=Default", "/Log=C:\\t\\x.log", "/force",
                                              "-UNINSTALL"});
  ASSERT_EQ(s.refusal, "");
  EXPECT_EQ(s.mode, SetupMode::VerySilent);
  EXPECT_EQ(s.dir, "C:\\Program Files\\Morvane");
  EXPECT_EQ(s.items, "help,Reports");
  EXPECT_EQ(s.sets, "Default");
  EXPECT_EQ(s.log, "C:\\t\\x.log");
  EXPECT_TRUE(s.force);
  EXPECT_TRUE(s.uninstall);
}

TEST(SetupSwitches, TheLastModeWinsAndLogMayStandAlone) {
  // The later mode wins even though it is the less quiet one. The order of the two is the point of
  // the line.
  const SetupSwitches s = ParseSetupSwitches({"/VERYSILENT", "/SILENT", "/LOG", "/?"});
  ASSERT_EQ(s.refusal, "");
  EXPECT_EQ(s.mode, SetupMode::Silent);
  EXPECT_FALSE(s.log);  // the default log
  EXPECT_TRUE(s.help);
  EXPECT_TRUE(ParseSetupSwitches({"-help"}).help);
}

// The lines winget, Chocolatey and the deployment consoles write for Inno Setup, NSIS and
// Windows Installer packages.
TEST(SetupSwitches, DeploymentToolsLinesAreTaken) {
  const struct {
    std::vector<std::string> args;
    SetupMode mode;
    // How many switches were accepted but change nothing, each with a line to say so. In the first
    // row these are /SP-, /SUPPRESSMSGBOXES and /NORESTART, so 3; the mode switch and /LOG aren't
    // counted.
    size_t without_effect;
  } cases[] = {
      {{"/SP-", "/VERYSILENT", "/SUPPRESSMSGBOXES", "/NORESTART"}, SetupMode::VerySilent, 3},
      {{"/SP-", "/SILENT", "/SUPPRESSMSGBOXES", "/NORESTART", "/LOG=C:\\x.log"}, SetupMode::Silent, 3},
      {{"/S"}, SetupMode::VerySilent, 0},
      {{"/q"}, SetupMode::VerySilent, 0},
      {{"/qn", "/norestart"}, SetupMode::VerySilent, 1},
      {{"-quiet"}, SetupMode::VerySilent, 0},
      {{"/passive", "/NOCANCEL", "/NOICONS"}, SetupMode::Silent, 2},
  };
  for (const auto& c : cases) {
    const SetupSwitches s = ParseSetupSwitches(c.args);
    const std::string args = testing::PrintToString(c.args);
    EXPECT_EQ(s.refusal, "") << args;
    EXPECT_EQ(s.mode, c.mode) << args;
    EXPECT_FALSE(s.MayShowBoxes()) << args;
    ASSERT_EQ(s.without_effect.size(), c.without_effect) << args;
    for (const std::string& line : s.without_effect) EXPECT_THAT(line, HasSubstr(": nothing to do; ")) << args;
  }
  EXPECT_THAT(ParseSetupSwitches({"/NORESTART"}).without_effect.front(),
              HasSubstr("Switch /NORESTART: nothing to do; Setup.exe never restarts the system"));
}

TEST(SetupSwitches, BadArgumentsAreRefusalsNamingThem) {
  const struct {
    // Quotes come off before a value is judged. /ITEMS="" is left empty and refused just as /DIR=
    // is, and /SETS="a"b" leaves a"b, whose inner quote is refused.
    const char* arg;
    const char* says;
  } cases[] = {
      {"/QUIETLY", "Unknown switch: /QUIETLY"},
      {"C:\\folder", "Unknown argument: C:\\folder"},
      {"/", "Unknown argument: /"},
      {"/DIR", "/DIR needs a value"},
      {"/DIR=", "/DIR needs a value"},
      {"/ITEMS=\"\"", "/ITEMS needs a value"},
      {"/SILENT=yes", "/SILENT takes no value"},
      {"/NORESTART=1", "/NORESTART takes no value"},
      // What a "\" before the closing quote of /DIR="C:\x\" leaves of the rest of the line.
      {"/DIR=C:\\x\" /LOG=C:\\t.log", "The value of /DIR holds a quote"},
      {"/SETS=\"a\"b\"", "The value of /SETS holds a quote"},
  };
  // The good /SILENT in front shows that the refusal names the argument at fault and not simply
  // the first one.
  for (const auto& c : cases) EXPECT_THAT(ParseSetupSwitches({"/SILENT", c.arg}).refusal, HasSubstr(c.says)) << c.arg;
}

// A refused line still says where its log goes and whether anyone may be asked; the first
// bad argument is the one named.
TEST(SetupSwitches, TheSwitchesBesideABadOneStillCount) {
  // Two arguments are bad here, /bogus and /DIR=, and the refusal must name the first. The good
  // switches stand between and after them, so parsing has to go on past both.
  const SetupSwitches s = ParseSetupSwitches({"/bogus", "/LOG=C:\\t\\x.log", "/DIR=", "/UNINSTALL", "-verysilent"});
  EXPECT_THAT(s.refusal, HasSubstr("/bogus"));
  EXPECT_EQ(s.log, "C:\\t\\x.log");
  EXPECT_TRUE(s.uninstall);
  EXPECT_FALSE(s.MayShowBoxes());

  const struct {
    std::vector<std::string> args;
    // Only a well-formed switch silences the run. The word SILENT inside a value, without a prefix
    // or with a value of its own leaves the boxes on, so the user can still be shown the refusal.
    bool may_show_boxes;
  } cases[] = {
      {{"/bogus", "/SUPPRESSMSGBOXES"}, false},
      {{"/DIR=C:\\SILENT"}, true},
      {{"SILENT"}, true},
      {{"/SILENT=yes"}, true},
      {{"/bogus"}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseSetupSwitches(c.args).MayShowBoxes(), c.may_show_boxes) << testing::PrintToString(c.args);
}

}  // namespace
