// The personal preference sets of an unattended install, as a deployment runs it: the
// words of the list of sets, whose personal sets the log says were chosen, and the warnings
// for those passed over.

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "install/session/choice_lists.h"
#include "install/session/install_session.h"
#include "support/memory_platform.h"
#include "support/recording_sink.h"
#include "support/sample_install.h"

namespace {

using platform::DeskUser;
using platform::UserOrigin;
using testing::ElementsAreArray;
using testing::HasSubstr;

// The tail of every warning about other users' sets, since only 'users' takes those. The warning
// for the desk user's own sets can't share it: there 'all' works as well, so that text is spelled
// out where it is expected.
constexpr char kEveryWordChooses[] = " (the word 'users' in the list of sets chooses them)";

// A folder of three users: alice at the desk, bob with two sets, carol with none; a file
// and a link beside their folders.
class PersonalSetsTest : public testing::Test {
 protected:
  // Built anew for each test. The sets are told apart by the Name in their file, not by the file
  // name, so B.ini is chosen as "Beta". The stray file and the link are there to be left out: an
  // entry from either would upset the entry counts below.
  PersonalSetsTest() {
    fs.AddFile("C:\\IDE\\Preferences\\Default\\A.ini", "[General]\r\nName=Alpha\r\n");
    fs.AddFile("C:\\IDE\\Preferences\\alice\\B.ini", "[General]\r\nName=Beta\r\n");
    fs.AddFile("C:\\IDE\\Preferences\\bob\\C.ini", "[General]\r\nName=Gamma\r\n");
    fs.AddFile("C:\\IDE\\Preferences\\bob\\D.ini", "[General]\r\nName=Delta\r\n");
    fs.AddFolder("C:\\IDE\\Preferences\\carol");
    fs.AddFile("C:\\IDE\\Preferences\\stray.ini", "[General]\r\nName=Stray\r\n");
    fs.AddLink("C:\\IDE\\Preferences\\eve", true);
    fs.SetDeskUser({UserOrigin::Console, "alice"});
  }

  // Uses EXPECT because a fatal googletest assertion can't stand in a function that returns a
  // value. On a refusal the caller gets an empty list, so its own checks fail too instead of
  // reading a value that isn't there. Tests that expect a refusal call ChooseSets themselves.
  PreferenceSetList Choose(const std::string& list) {
    auto chosen = ChooseSets(list, "C:\\IDE", fs);
    EXPECT_TRUE(chosen.ok()) << list << ": " << chosen.message();
    return chosen.ok() ? std::move(chosen).value() : PreferenceSetList{};
  }

  testing_support::MemoryPlatform fs;
};

TEST_F(PersonalSetsTest, EachWordAddsItsSetsAndTheOtherUsersAreListedOnlyWhenChosen) {
  // Words add up and none takes back another: "users,none" still ticks three sets. Blanks around a
  // word and its case don't count. 'users' means the users' own sets, so Alpha is ticked only
  // where 'default' stands beside it.
  const struct {
    const char* list;
    std::vector<std::string> ticked;
    bool every_user_listed;
  } cases[] = {
      {"default", {"Alpha"}, false},
      {"all", {"Alpha", "Beta"}, false},
      {"none", {}, false},
      {"Beta", {"Beta"}, false},
      {"users", {"Beta", "Gamma", "Delta"}, true},
      {" Default , USERS ", {"Alpha", "Beta", "Gamma", "Delta"}, true},
      {"users,none", {"Beta", "Gamma", "Delta"}, true},
      {"Gamma,default,users", {"Alpha", "Beta", "Gamma", "Delta"}, true},
  };
  for (const auto& c : cases) {
    const PreferenceSetList chosen = Choose(c.list);
    // Compared as a whole vector, so order and repeats count: "Gamma,default,users" must give
    // Alpha first and Gamma once, in the order of the listing and not of the words.
    std::vector<std::string> ticked;
    for (const PreferenceSetEntry& entry : chosen.entries)
      if (entry.checked) ticked.push_back(entry.name);
    EXPECT_EQ(ticked, c.ticked) << c.list;
    // Four entries are Alpha, Beta, Gamma and Delta; two are Alpha and Beta. The desk user's sets
    // are listed even when no word ticks them, so "none" gives two entries, both unticked.
    EXPECT_EQ(chosen.entries.size(), c.every_user_listed ? 4u : 2u) << c.list;
    // The link is the every-user listing's to pass over, and only when it lists.
    const bool eve_passed_over =
        std::any_of(chosen.passed_over.begin(), chosen.passed_over.end(),
                    [](const PassedOverSet& set) { return set.path == "C:\\IDE\\Preferences\\eve"; });
    EXPECT_EQ(eve_passed_over, c.every_user_listed) << c.list;
  }
}

// Gamma exists on the disk, but without 'users' only the default sets and alice's are listed, so
// the name finds nothing. In the table above "Gamma,default,users" is accepted.
TEST_F(PersonalSetsTest, ASetOfAnotherUserIsNamedOnlyWithEveryUsersSets) {
  EXPECT_THAT(ChooseSets("Gamma", "C:\\IDE", fs).message(), HasSubstr("no preference set is named 'Gamma'"));
}

TEST_F(PersonalSetsTest, TheNotesSayWhoseSetsWereChosenAndWarnOfThosePassedOver) {
  // Expected only where the desk user has sets and none of them was ticked: "default" brings it,
  // while "all" and "Beta" don't.
  const std::string alice_passed_over =
      "Warning: the personal preference sets of alice, the user at the console, were passed over (the word 'all' "
      "or 'users' in the list of sets chooses them)";
  // The std::string is needed because two character arrays can't be joined with +. Users are
  // named, not sets, so bob stands here once though he has two.
  const std::string others_passed_over =
      std::string("Warning: the personal preference sets of other users were passed over: bob") + kEveryWordChooses;
  const struct {
    DeskUser desk;
    const char* list;
    // The full list of notes in order: a missing, extra or misplaced warning fails the case.
    std::vector<std::string> notes;
  } cases[] = {
      {{UserOrigin::Console, "alice"},
       "default",
       {"Personal preference sets: none chosen of alice, the user at the console", alice_passed_over,
        others_passed_over}},
      {{UserOrigin::Console, "alice"},
       "all",
       {"Personal preference sets: of alice, the user at the console", others_passed_over}},
      {{UserOrigin::Session, "alice"}, "Beta", {"Personal preference sets: of alice, the user of this session",
                                                 others_passed_over}},
      {{UserOrigin::Console, "alice"}, "default,users", {"Personal preference sets: of every user: alice, bob"}},
      {{UserOrigin::Nobody, ""},
       "all",
       {"Personal preference sets: none: no user is logged on",
        std::string("Warning: the personal preference sets of other users were passed over: alice, bob") +
            kEveryWordChooses}},
      {{UserOrigin::OutsidePage, ""}, "users", {"Personal preference sets: of every user: alice, bob"}},
      {{UserOrigin::Process, "carol"},
       "all",
       {"Personal preference sets: none chosen of carol, the account this runs as",
        std::string("Warning: the personal preference sets of other users were passed over: alice, bob") +
            kEveryWordChooses}},
  };
  for (const auto& c : cases) {
    // The disk stays the same and only the desk user changes, which decides who counts as another
    // user. With carol or nobody at the desk, alice moves into the warning beside bob. Carol has
    // no sets, so she gets no warning of her own.
    fs.SetDeskUser(c.desk);
    EXPECT_THAT(Choose(c.list).notes, ElementsAreArray(c.notes)) << c.list << " as " << c.desk.name;
  }
}

// Another user's folder that cannot be searched (its owner closed it) stops no install that
// leaves its sets alone; the log names it. A list that takes every user's sets fails on it.
TEST_F(PersonalSetsTest, AnotherUsersFolderThatCannotBeSearchedIsWarnedOfUnlessItsSetsAreChosen) {
  // Only the search of bob's folder fails. Alice's folder can still be searched, which the check
  // for Beta below relies on.
  fs.FailOn(testing_support::MemoryPlatform::Op::FindFiles, "C:\\IDE\\Preferences\\bob\\*.ini");
  const PreferenceSetList chosen = Choose("all");
  // All three parts must be in one note, so that the reason stands beside the user it belongs to.
  EXPECT_THAT(chosen.notes, testing::Contains(AllOf(
                                HasSubstr("Warning: the personal preference sets of another user were not looked for: "),
                                HasSubstr("bob"), HasSubstr("Access is denied."))));
  EXPECT_TRUE(std::any_of(chosen.entries.begin(), chosen.entries.end(),
                          [](const PreferenceSetEntry& entry) { return entry.name == "Beta" && entry.checked; }));
  // The failure set above still holds. The same closed folder that gave a warning under 'all' is
  // now an error, since leaving out sets that were asked for would go unnoticed.
  EXPECT_THAT(ChooseSets("users", "C:\\IDE", fs).message(), HasSubstr("Access is denied."));
}

// Needs a disk of its own, as the fixture's already holds users' sets. Alice is at the desk but
// has no folder here: that is no error, and the note says that no user has any.
TEST_F(PersonalSetsTest, OnlyTheDefaultSetsNoUserHasAny) {
  testing_support::MemoryPlatform bare;
  bare.AddFile("C:\\IDE\\Preferences\\Default\\A.ini", "[General]\r\nName=Alpha\r\n");
  bare.SetDeskUser({UserOrigin::Console, "alice"});
  const auto chosen = ChooseSets("users", "C:\\IDE", bare);
  ASSERT_TRUE(chosen.ok()) << chosen.message();
  EXPECT_THAT(chosen.value().notes, ElementsAreArray({"Personal preference sets: of every user: none has any"}));
}

// Run as SYSTEM in session 0, the install's log says whose sets it took and which it left.
TEST(PersonalSetsLog, TheLogOfAnInstallSaysWhoseSetsAndWarnsBelowTheSets) {
  testing_support::MemoryPlatform fs;
  testing_support::AddSampleInstall(fs);
  fs.AddFile("C:\\IDE\\Preferences\\bob\\Bob.ini", "[General]\r\nName=Bob's\r\n");
  fs.SetDeskUser({UserOrigin::Console, "tester"});
  testing_support::RecordingSink sink;
  // No IDE is reported as running, so Start isn't refused as busy. The lock and the step after the
  // engine are left at their defaults, as this test is only about the log and the disk.
  InstallSession session(sink, "Setup.exe", {.running_ide = [](const std::string&) { return std::nullopt; }});
  auto prepared = session.Prepare({"C:\\Pack", "C:\\IDE", std::nullopt, std::nullopt, "/DIR"}, fs);
  ASSERT_TRUE(prepared);
  // Run follows only a Start that succeeded, hence the ASSERT.
  ASSERT_TRUE(session.Start(prepared->pack.SetupDir, prepared->choices, "/FORCE", fs));
  session.Run(prepared->pack, prepared->choices, fs);

  const std::string log = session.Log().Text();
  // One unbroken match up to the progress heading: the notes must be the last of the settings, in
  // this order, with nothing between them.
  EXPECT_THAT(log, HasSubstr("\r\nPersonal preference sets: none chosen of tester, the user at the console\r\n"
                             "Warning: the personal preference sets of tester, the user at the console, were passed "
                             "over (the word 'all' or 'users' in the list of sets chooses them)\r\n"
                             "Warning: the personal preference sets of other users were passed over: bob" +
                             std::string(kEveryWordChooses) + "\r\n--- progress\r\n"));
  // The search minds case, so "Preference sets: " with its capital can't match inside "Personal
  // preference sets: ". The two finds therefore meet different lines.
  EXPECT_LT(log.find("Preference sets: "), log.find("Personal preference sets: ")) << log;
  // A set that was passed over must stay as it was, byte for byte.
  EXPECT_EQ(fs.Bytes("C:\\IDE\\Preferences\\bob\\Bob.ini"), "[General]\r\nName=Bob's\r\n");
}

}  // namespace
