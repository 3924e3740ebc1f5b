/*
 * Parses a setup command line into a mode, optional values and flags, and checks the message for
 * each kind of bad argument. ParseSetupSwitches gives a result that fails as a whole on one bad
 * argument. AsksForSilence reads the same arguments separately, so it can still answer when
 * parsing has failed.
 */
#include "install/session/setup_switches.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

TEST(SetupSwitches, NoArgumentsIsTheWizardWithEveryDefault) {
  const auto parsed = ParseSetupSwitches({});
  ASSERT_TRUE(parsed.ok());
  const SetupSwitches& s = parsed.value();
  EXPECT_EQ(s.mode, SetupMode::Wizard);
  EXPECT_FALSE(s.dir || s.items || s.sets || s.log);
  EXPECT_FALSE(s.force || s.help || s.uninstall);
}

// Switch names match in any letter case, but values keep theirs: "help,Reports" comes back as
// written. Quotes around a whole value are dropped.
TEST(SetupSwitches, TakesEitherPrefixAnyCaseAndQuotedValues) {
  const auto parsed = ParseSetupSwitches({"/verysilent", "-Dir=\"C:\\Program Files\\Morvane\"", "/ITEMS=help,Reports",
                                          "-sets=Default", "/Log=C:\\t\\x.log", "/force", "-UNINSTALL"});
  ASSERT_TRUE(parsed.ok()) << parsed.message();
  const SetupSwitches& s = parsed.value();
  EXPECT_EQ(s.mode, SetupMode::VerySilent);
  EXPECT_EQ(s.dir, "C:\\Program Files\\Morvane");
  EXPECT_EQ(s.items, "help,Reports");
  EXPECT_EQ(s.sets, "Default");
  EXPECT_EQ(s.log, "C:\\t\\x.log");
  EXPECT_TRUE(s.force);
  EXPECT_TRUE(s.uninstall);
}

// Modes replace one another in order, so /SILENT after /VERYSILENT gives Silent, not the quieter
// of the two.
TEST(SetupSwitches, TheLastModeWinsAndLogMayStandAlone) {
  const auto parsed = ParseSetupSwitches({"/VERYSILENT", "/SILENT", "/LOG", "/?"});
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.value().mode, SetupMode::Silent);
  EXPECT_FALSE(parsed.value().log);  // the default log
  EXPECT_TRUE(parsed.value().help);
  EXPECT_TRUE(ParseSetupSwitches({"-help"}).value().help);
}

TEST(SetupSwitches, BadArgumentsAreFailuresNamingThem) {
  const struct {
    const char* arg;
    const char* says;
  } cases[] = {
      {"/QUIET", "Unknown switch: /QUIET"},
      {"C:\\folder", "Unknown argument: C:\\folder"},
      {"/", "Unknown argument: /"},
      {"/DIR", "/DIR needs a value"},
      {"/DIR=", "/DIR needs a value"},
      {"/ITEMS=\"\"", "/ITEMS needs a value"},
      {"/SILENT=yes", "/SILENT takes no value"},
      // What a "\" before the closing quote of /DIR="C:\x\" leaves of the rest of the line.
      {"/DIR=C:\\x\" /LOG=C:\\t.log", "The value of /DIR holds a quote"},
      {"/SETS=\"a\"b\"", "The value of /SETS holds a quote"},
  };
  for (const auto& c : cases) {
    // The valid /SILENT comes first, so each failure must come from the second argument and shows
    // that parsing goes on past a good switch.
    const auto parsed = ParseSetupSwitches({"/SILENT", c.arg});
    ASSERT_FALSE(parsed.ok()) << c.arg;
    EXPECT_THAT(parsed.message(), HasSubstr(c.says)) << c.arg;
  }
}

// A command line with a bad switch still keeps its quiet: no box may tell of the bad switch.
TEST(SetupSwitches, SilenceIsHeardBesideABadSwitch) {
  // Only a whole switch counts: "SILENT" inside a /DIR value, without a prefix, with a value of
  // its own or shortened to "/S" does not ask for silence.
  const struct {
    std::vector<std::string> args;
    bool silent;
  } cases[] = {
      {{"/bogus", "/silent"}, true},
      {{"-VERYSILENT", "/DIR="}, true},
      {{"/DIR=C:\\SILENT"}, false},
      {{"SILENT"}, false},
      {{"/SILENT=yes"}, false},
      {{"/S"}, false},
      {{}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(AsksForSilence(c.args), c.silent) << testing::PrintToString(c.args);
}

}  // namespace
