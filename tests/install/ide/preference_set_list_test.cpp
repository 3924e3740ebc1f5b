/*
 * Checks how preference sets are found, named and listed below an IDE folder, and what is kept out
 * of the list. FindPreferenceSets gathers the files of the Default folder and of the folder named
 * after the current user; ListPreferenceSets adds the names read from them and reports the sets it
 * passed over. Tests on the in-memory platform can set the user, links and failures at will, and
 * the last two tests use the real disk. Links and unusable file names are passed over and
 * reported, while a failed search or read makes the whole listing an error.
 */
#include "install/ide/preference_set_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "install/run/preference_set_updates.h"
#include "support/memory_platform.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"

namespace {

using testing_support::MemoryPlatform;
using testing_support::TempDir;
using Lines = std::vector<std::string>;

std::string Named(const char* name) { return std::string("[General]\r\nName=") + name + "\r\n"; }

Lines Full(const std::vector<platform::PathBelow>& files) {
  Lines full;
  for (const platform::PathBelow& file : files) full.push_back(file.Full());
  return full;
}

class PreferenceSetsTest : public testing::Test {
 protected:
  // Entries that must not be listed stand among those that must: a text file, a folder whose name
  // ends in .ini, and shared.ini, which lies in Preferences itself and not in one of the two
  // folders searched. Classic.INI shows that the letter case of the extension does not matter.
  PreferenceSetsTest() {
    fs.SetUserName("alice");
    fs.AddFile("C:\\IDE\\Preferences\\Default\\Default.ini", Named("Default"));
    fs.AddFile("C:\\IDE\\Preferences\\Default\\Classic.INI", Named("Classic"));
    fs.AddFile("C:\\IDE\\Preferences\\Default\\notes.txt", "");
    fs.AddFolder("C:\\IDE\\Preferences\\Default\\folder.ini");
    fs.AddFile("C:\\IDE\\Preferences\\alice\\Mine.ini", Named("Mine"));
    fs.AddFile("C:\\IDE\\Preferences\\shared.ini", Named("Shared"));
  }
  MemoryPlatform fs;
};

TEST_F(PreferenceSetsTest, ListsTheDefaultSetsTickedThenTheUsersUnticked) {
  const auto entries = ListPreferenceSets("C:\\IDE", fs).value().entries;
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "Classic");
  EXPECT_EQ(entries[0].path, "C:\\IDE\\Preferences\\Default\\Classic.INI");
  EXPECT_TRUE(entries[0].checked);
  EXPECT_EQ(entries[1].name, "Default");
  EXPECT_TRUE(entries[1].checked);
  EXPECT_EQ(entries[2].name, "Mine");
  EXPECT_EQ(entries[2].path, "C:\\IDE\\Preferences\\alice\\Mine.ini");
  EXPECT_EQ(entries[2].file.root, "C:\\IDE\\");  // the folder the user chose; below it, real folders only
  EXPECT_EQ(entries[2].file.rest, "Preferences\\alice\\Mine.ini");
  EXPECT_FALSE(entries[2].checked);
}

TEST_F(PreferenceSetsTest, ATrailingBackslashListsTheSameSets) {
  const PreferenceSets plain = FindPreferenceSets("C:\\IDE", fs).value();
  const PreferenceSets slashed = FindPreferenceSets("C:\\IDE\\", fs).value();
  EXPECT_EQ(Full(plain.DefaultPrefSets), Full(slashed.DefaultPrefSets));
  EXPECT_EQ(Full(plain.UserPrefSets), (Lines{"C:\\IDE\\Preferences\\alice\\Mine.ini"}));
  EXPECT_EQ(Full(plain.UserPrefSets), Full(slashed.UserPrefSets));
}

TEST_F(PreferenceSetsTest, AnUnknownUserHasNoPersonalSets) {
  // With an empty name the personal folder would be Preferences itself, and shared.ini would pass
  // for a set of the user. A platform that knows no user name gets the same result.
  for (const std::optional<std::string>& name : {std::optional<std::string>(), std::optional<std::string>("")}) {
    fs.SetUserName(name);
    const PreferenceSets sets = FindPreferenceSets("C:\\IDE", fs).value();
    EXPECT_EQ(sets.DefaultPrefSets.size(), 2u);
    EXPECT_TRUE(sets.UserPrefSets.empty());  // never Preferences\shared.ini
  }
}

TEST_F(PreferenceSetsTest, AMissingFolderListsNothing) {
  EXPECT_TRUE(ListPreferenceSets("C:\\Nowhere", fs).value().entries.empty());
  // A missing folder is a success that adds nothing, and what the caller already had in the list
  // stays.
  std::vector<platform::PathBelow> list{{"C:\\", "kept"}};
  std::vector<PassedOverSet> passed_over;
  ASSERT_TRUE(ListIniFiles({"C:\\Nowhere", "Preferences"}, list, passed_over, fs).ok());
  EXPECT_EQ(Full(list), (Lines{"C:\\kept"}));
  EXPECT_TRUE(passed_over.empty());
}

TEST_F(PreferenceSetsTest, AFolderThatCannotBeSearchedIsAnError) {
  // The failure is tied to this search pattern, so it must be spelled as the listing spells it. A
  // search that fails must not pass for a missing folder, which would give an empty list.
  fs.FailOn(MemoryPlatform::Op::FindFiles, "C:\\IDE\\Preferences\\Default\\*.ini");
  EXPECT_FALSE(ListPreferenceSets("C:\\IDE", fs).ok());
}

TEST_F(PreferenceSetsTest, TheNameIsReadFromTheGeneralSection) {
  // In none.ini the Name keys stand outside [General], so the name is "?". In empty.ini the key is
  // there without a value, which gives an empty name and not "?"; its header also matches in lower
  // case and with blanks behind it. In spaced.ini the blanks around the key are dropped, but those
  // of the value are kept.
  fs.AddFile("C:\\s\\none.ini", "Name=top\r\n[Other]\r\nName=other\r\n");
  fs.AddFile("C:\\s\\empty.ini", "[general]  \r\nName=\r\n");
  fs.AddFile("C:\\s\\spaced.ini", "[General]\r\nName = Foo \r\n");
  EXPECT_EQ(ReadPreferenceSetName({"C:\\s", "none.ini"}, fs).value(), "?");
  EXPECT_EQ(ReadPreferenceSetName({"C:\\s", "empty.ini"}, fs).value(), "");
  EXPECT_EQ(ReadPreferenceSetName({"C:\\s", "spaced.ini"}, fs).value(), " Foo ");
  EXPECT_FALSE(ReadPreferenceSetName({"C:\\s", "missing.ini"}, fs).ok());
}

TEST_F(PreferenceSetsTest, ASetThatCannotBeReadStopsTheListing) {
  // Default.ini is found but cannot be read. The listing then fails as a whole instead of
  // returning the sets that could be read.
  fs.FailOn(MemoryPlatform::Op::ReadFile, "C:\\IDE\\Preferences\\Default\\Default.ini");
  EXPECT_FALSE(ListPreferenceSets("C:\\IDE", fs).ok());
}

Lines Paths(const std::vector<PassedOverSet>& sets) {
  Lines paths;
  for (const PassedOverSet& set : sets) paths.push_back(set.path + ": " + set.reason);
  return paths;
}

// The desk user may put a link at a set or at a folder of sets; the elevated install must
// neither read the file it names nor write where it leads.
TEST_F(PreferenceSetsTest, ALinkAtASetOrAFolderOfSetsIsPassedOverAndNamed) {
  const std::string on_the_way = std::string(": ") + platform::kLinkOnTheWay;
  // A link at Default takes away the two sets below it and leaves Mine. A link at Preferences lies
  // on the way to both folders, yet it is reported once.
  const struct {
    const char* link;
    bool names_folder;
    Lines listed;  // the sets' names
  } cases[] = {
      {"C:\\IDE\\Preferences\\alice\\Personal.ini", false, {"Classic", "Default", "Mine"}},
      {"C:\\IDE\\Preferences\\Default\\Linked.ini", false, {"Classic", "Default", "Mine"}},
      {"C:\\IDE\\Preferences\\Default", true, {"Mine"}},
      {"C:\\IDE\\Preferences", true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    // A new disk for each case, so that the link of an earlier case does not remain.
    MemoryPlatform disk;
    disk.SetUserName("alice");
    // Every set but those the link stands for.
    for (const auto& [path, name] : {std::pair{"C:\\IDE\\Preferences\\Default\\Default.ini", "Default"},
                                     {"C:\\IDE\\Preferences\\Default\\Classic.INI", "Classic"},
                                     {"C:\\IDE\\Preferences\\alice\\Mine.ini", "Mine"}})
      if (!std::string_view(path).starts_with(c.link)) disk.AddFile(path, Named(name));
    disk.AddLink(c.link, c.names_folder);

    const auto listed = ListPreferenceSets("C:\\IDE", disk);
    ASSERT_TRUE(listed.ok()) << listed.message();
    Lines names;
    for (const PreferenceSetEntry& entry : listed.value().entries) names.push_back(entry.name);
    EXPECT_EQ(names, c.listed);
    EXPECT_EQ(Paths(listed.value().passed_over), (Lines{c.link + on_the_way}));
  }
}

// A POSIX disk holds set names that the record cannot keep for undo, which would then
// refuse the whole record; the desk user can put them in the personal folder.
TEST_F(PreferenceSetsTest, ASetNamedAsNoRecordCanKeepItIsPassedOverAndNamed) {
  // Collects six expected lines, three names in each of the two folders. Both lists are sorted
  // before they are compared, so the order of the reports does not matter here.
  Lines passed_over;
  for (const char* folder : {"C:\\IDE\\Preferences\\Default\\", "C:\\IDE\\Preferences\\alice\\"}) {
    for (const auto& [name, reason] : {std::pair{"c\x01.ini", "it holds a control character"},
                                       {"d\x7F.ini", "it holds a control character"},
                                       {"CON.ini", "it names a device, not a file"}}) {
      fs.AddFile(folder + std::string(name), Named("Odd"));
      passed_over.push_back(folder + std::string(name) + ": " + reason);
    }
  }

  const auto listed = ListPreferenceSets("C:\\IDE", fs);

  ASSERT_TRUE(listed.ok()) << listed.message();
  Lines names;
  for (const PreferenceSetEntry& entry : listed.value().entries) names.push_back(entry.name);
  EXPECT_EQ(names, (Lines{"Classic", "Default", "Mine"}));
  Lines named = Paths(listed.value().passed_over);
  std::sort(named.begin(), named.end());
  std::sort(passed_over.begin(), passed_over.end());
  EXPECT_EQ(named, passed_over);
}

TEST_F(PreferenceSetsTest, AUserNameThatNamesNoFolderOfItsOwnListsNoPersonalSets) {
  // Joined to Preferences without a check, the user name a\b would lead to deep.ini and the name
  // "." to shared.ini, so the empty lists show that these names are refused. dot.ini serves the
  // last check, where "x." is accepted.
  fs.AddFile("C:\\IDE\\Preferences\\a\\b\\deep.ini", Named("Deep"));
  fs.AddFile("C:\\IDE\\Preferences\\x.\\dot.ini", Named("Dot"));
  for (const char* name : {".", "..", ". .", " ", "...", "a\\b", "a/b", "x:y", "CON", "nul.txt"}) {
    fs.SetUserName(name);
    const PreferenceSets sets = FindPreferenceSets("C:\\IDE", fs).value();
    EXPECT_EQ(sets.DefaultPrefSets.size(), 2u) << name;
    EXPECT_TRUE(sets.UserPrefSets.empty()) << name << ": " << testing::PrintToString(Full(sets.UserPrefSets));
  }
  fs.SetUserName("x.");  // a name of its own, trailing dot and all
  EXPECT_EQ(FindPreferenceSets("C:\\IDE", fs).value().UserPrefSets.size(), 1u);
}

TEST_F(PreferenceSetsTest, ASetThatBecameALinkSinceTheListingIsNeitherReadNorSaved) {
  const auto listed = ListPreferenceSets("C:\\IDE", fs).value();
  std::vector<PreferenceSetEntry> entries = listed.entries;
  for (PreferenceSetEntry& entry : entries) entry.checked = true;
  // The links appear after the listing, so the entries still hold paths that could be read at that
  // time. Load has to check the way to each file again and cannot rely on the entries.
  fs.AddLink("C:\\IDE\\Preferences\\alice", true);
  fs.AddLink("C:\\IDE\\Preferences\\Default\\Classic.INI", false);
  testing_support::RecordingSink sink;
  PrefFiles files(sink, fs);

  // All three sets are ticked and two are now behind links, so Load returns 2 for the sets it
  // could not load. The third is loaded and changed, and SaveModified returns 0 although it wrote
  // that file.
  EXPECT_EQ(files.Load(entries), 2);
  files.SetPreference("Preferences", "Language", "Deutsch.lang", true);
  EXPECT_EQ(files.SaveModified(), 0);

  const std::string reason = platform::kLinkOnTheWay;
  // The personal set is reported under the link at alice, where the way is blocked, and not under
  // Mine.ini.
  EXPECT_EQ(sink.failures,
            (Lines{"Preference set not updated: \"C:\\IDE\\Preferences\\Default\\Classic.INI\": " + reason,
                   "Preference set not updated: \"C:\\IDE\\Preferences\\alice\": " + reason}));
  ASSERT_EQ(fs.WriteAttempts().size(), 1u);
  EXPECT_EQ(fs.WriteAttempts()[0].path, "C:\\IDE\\Preferences\\Default\\Default.ini");
}

TEST(PreferenceSetsOnDisk, ListsTheIniFilesOfBothFolders) {
  platform::Platform& fs = platform::SystemPlatform();
  const std::optional<std::string> user = fs.CurrentUserName();
  // The personal folder is built from the real user name, so the test cannot go on without one.
  ASSERT_TRUE(user && !user->empty());
  TempDir dir;
  dir.Write("Preferences\\Default\\a.ini", Named("A"));
  dir.Write("Preferences\\Default\\b.ini", Named("B"));
  // Not expected in the result: a file whose name begins with a dot is left out.
  dir.Write("Preferences\\Default\\.hidden.ini", Named("Hidden"));
  dir.Write("Preferences\\" + *user + "\\mine.ini", Named("Mine"));

  const PreferenceSets sets = FindPreferenceSets(dir.core(), fs).value();
  // A real disk promises no order of its files, so the paths are sorted before they are compared.
  Lines defaults = Full(sets.DefaultPrefSets);
  std::sort(defaults.begin(), defaults.end());
  EXPECT_EQ(defaults, (Lines{dir.core("Preferences\\Default\\a.ini"), dir.core("Preferences\\Default\\b.ini")}));
  EXPECT_EQ(Full(sets.UserPrefSets), (Lines{dir.core("Preferences\\" + *user + "\\mine.ini")}));
}

// The core reads ":" as a drive or a stream: such a set, which the desk user may make in
// the personal folder, cannot be read by its name, and must not fail the listing.
TEST(PreferenceSetsOnDisk, ASetNamedWithAColonIsPassedOverNotAFailure) {
  // A POSIX platform turns the backslash into a slash, which tells it apart here. On Windows the
  // colon would name a stream of a file x, so the file could not be made.
  if (platform::ToNativePath("\\") != "/") GTEST_SKIP() << "only a POSIX disk holds such a name";
  platform::Platform& fs = platform::SystemPlatform();
  const std::optional<std::string> user = fs.CurrentUserName();
  ASSERT_TRUE(user && !user->empty());
  TempDir dir;
  dir.Write("Preferences\\Default\\a.ini", Named("A"));
  dir.Write("Preferences\\" + *user + "\\x:y.ini", Named("Colon"));

  const auto listed = ListPreferenceSets(dir.core(), fs);

  ASSERT_TRUE(listed.ok()) << listed.message();
  ASSERT_EQ(listed.value().entries.size(), 1u);
  EXPECT_EQ(listed.value().entries[0].name, "A");
  ASSERT_EQ(listed.value().passed_over.size(), 1u);
  EXPECT_EQ(listed.value().passed_over[0].path, dir.core("Preferences\\" + *user + "\\x:y.ini"));
  // Checks just the part of the reason that names the colon, so the rest of the wording may
  // change.
  EXPECT_NE(listed.value().passed_over[0].reason.find("holds \":\""), std::string::npos);
}

}  // namespace
