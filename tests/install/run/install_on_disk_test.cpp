// The whole run on a real folder: a fixture pack and a fixture IDE folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stop_token>
#include <string>
#include <utility>

#include "install/run/install_run.h"
#include "install/undo/undo_run.h"
#include "platform/forwarding_platform.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RecordingSink;
using testing_support::TempDir;
using Lines = std::vector<std::string>;

platform::Platform& fs() { return platform::SystemPlatform(); }

// Ends each line with CRLF, the last one too, so a closing "" stands for an empty line at the end:
// {"a", ""} gives "a\r\n\r\n".
std::string Crlf(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// Holds one key for each way a pack value can meet a set: Language and EmptyKey are there but
// empty and get filled in place, Font has a value and keeps it, and NewKey is missing and gets
// added.
const std::string kDefaultSet = Crlf({"; Morvane preference set", "[General]", "Name=Default", "", "[Preferences]",
                                      "Language=", "Font=Courier New", "EmptyKey=", "", "[Editor]", "TabSize=2"});
// Has no [Preferences] section, so the install has to add one.
const std::string kPersonalSet = Crlf({"[General]", "Name=Mine"});
const std::string kOtherSet = Crlf({"[General]", "Name=Other", "[Preferences]", "Language=English.lang"});

class InstallOnDisk : public testing::Test {
 protected:
  // gtest builds a new fixture for each test, so each starts from these untouched folders. The
  // pack files have to be written before LoadSetupPack reads setup.ini.
  InstallOnDisk() {
    dir.Write("Pack\\setup.ini", Crlf({"[Setup]", "Title=Morvane Sprachpaket", "DataDir=Data", "Help=Deutsch.chm",
                                       "Manual=Handbuch.pdf", "Templates=Templates", "Reports=Reports",
                                       "Preferences=Prefs\\Deutsch.ini", "Files=Deutsch.dic"}));
    // Each file's content names its own path below Data, so a copy that landed under another
    // file's name shows up when read back. The .svn entry is there to be left out of the copy.
    for (const char* file : {"Deutsch.lang", "Deutsch.chm", "Handbuch.pdf", "Deutsch.dic", "Templates\\SQL\\select.sql",
                             "Templates\\SQL\\insert.sql", "Templates\\PLSQL\\package.sql", "Templates\\.svn\\entries",
                             "Reports\\Sessions\\locks.rep", "Reports\\Objects\\invalid.rep"})
      dir.Write(std::string("Pack\\Data\\") + file, std::string("content of ") + file);
    // Font=Arial must lose to the value in the Default set but reach the personal one, which has
    // none. The line with no key before its "=" continues Multi and has to travel with it.
    dir.Write("Pack\\Data\\Prefs\\Deutsch.ini",
              Crlf({"[Preferences]", "EmptyKey=Leer", "Font=Arial", "NewKey=Neu", "Multi=Zeile 1", "=Zeile 2"}));
    dir.Write("IDE\\Morvane.exe", "placeholder");
    dir.Write("IDE\\Preferences\\Default\\Default.ini", kDefaultSet);
    dir.Write("IDE\\Preferences\\Default\\Other.ini", kOtherSet);
    dir.Write("IDE\\Preferences\\user\\Mine.ini", kPersonalSet);
    // The ASSERT macros return from the function they stand in, which a constructor does not
    // allow, so a pack that fails to load is noted here and the test body still runs.
    EXPECT_TRUE(LoadSetupPack(pack, dir.core("Pack"), fs()).ok());
  }

  // Builds the choices anew on each call, so a test can erase items or add a stop token without
  // touching another run. Other is handed over unticked, to show that being in the list is not
  // enough for a set to be changed.
  InstallChoices Everything() const {
    InstallChoices c{dir.core("IDE"), ItemSet::All(), {}};
    const auto set = [&](const char* name, const char* rest, bool checked) {
      const platform::PathBelow file{dir.core("IDE"), rest};
      return PreferenceSetEntry{name, file.Full(), file, checked};
    };
    c.pref_sets = {set("Default", "Preferences\\Default\\Default.ini", true),
                   set("Other", "Preferences\\Default\\Other.ini", false),
                   set("Mine", "Preferences\\user\\Mine.ini", true)};
    return c;
  }

  // The sink belongs to the fixture and gathers the lines of run after run, so a test that looks
  // at what a later run or an undo says replaces it first.
  InstallOutcome Run(const InstallChoices& choices) {
    return Install(pack, pack.LanguageFilePath, choices, sink, fs());
  }

  TempDir dir;
  SetupPack pack;
  RecordingSink sink;
};

TEST_F(InstallOnDisk, CopiesEveryItemAndUpdatesTheTickedSets) {
  const InstallOutcome outcome = Run(Everything());
  EXPECT_TRUE(outcome.ok());

  const std::string ide = dir.core("IDE");
  EXPECT_EQ(sink.lines, (Lines{ide + "\\Deutsch.lang", ide + "\\Deutsch.dic", ide + "\\Deutsch\\Deutsch.chm",
                               ide + "\\Deutsch\\Handbuch.pdf", ide + "\\Templates\\", ide + "\\Reports\\"}));

  for (const char* file : {"Deutsch.lang", "Deutsch.dic"})
    EXPECT_EQ(dir.Read(std::string("IDE\\") + file), std::string("content of ") + file);
  for (const char* file : {"Deutsch.chm", "Handbuch.pdf", "Templates\\SQL\\select.sql", "Templates\\SQL\\insert.sql",
                           "Templates\\PLSQL\\package.sql", "Reports\\Sessions\\locks.rep", "Reports\\Objects\\invalid.rep"})
    EXPECT_EQ(dir.Read(std::string("IDE\\Deutsch\\") + file), std::string("content of ") + file);
  EXPECT_FALSE(dir.Exists("IDE\\Deutsch\\Templates\\.svn"));
  EXPECT_FALSE(dir.Exists("IDE\\Templates"));

  // Existing keys keep their place; new ones go directly below the header, so the last
  // one written stands first.
  EXPECT_EQ(dir.Read("IDE\\Preferences\\Default\\Default.ini"),
            Crlf({"; Morvane preference set", "[General]", "Name=Default", "", "[Preferences]", "Multi=Zeile 1",
                  "=Zeile 2", "NewKey=Neu", "Language=Deutsch.lang", "Font=Courier New", "EmptyKey=Leer", "",
                  "[Editor]", "TabSize=2"}));
  // With each new key put directly below the header, the order reads backwards: Language was
  // written first, then the pack's EmptyKey, Font, NewKey and Multi, so Multi ends on top and
  // Language at the bottom. The new section is set off by an empty line.
  EXPECT_EQ(dir.Read("IDE\\Preferences\\user\\Mine.ini"),
            Crlf({"[General]", "Name=Mine", "", "[Preferences]", "Multi=Zeile 1", "=Zeile 2", "NewKey=Neu",
                  "Font=Arial", "EmptyKey=Leer", "Language=Deutsch.lang", ""}));
  EXPECT_EQ(dir.Read("IDE\\Preferences\\Default\\Other.ini"), kOtherSet);
}

// The desk user owns what lies below the IDE folder; the install, run elevated, must not
// carry a set's save, or its read, through a link put there.
TEST_F(InstallOnDisk, ASetOrAPersonalFolderThatIsALinkIsNeitherReadNorWrittenThrough) {
  namespace stdfs = std::filesystem;
  // The link stands once at the set file itself and once at the folder above it, since a check of
  // the last path component alone would miss the second.
  const struct {
    const char* link;
    const char* names;
    bool folder;
  } cases[] = {
      {"IDE\\Preferences\\user\\Mine.ini", "Elsewhere\\private.ini", false},
      {"IDE\\Preferences\\user", "Elsewhere", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    TempDir other;
    const stdfs::path elsewhere = other.native() / "Elsewhere";
    other.Write("Elsewhere\\private.ini", kPersonalSet);
    other.Write("Elsewhere\\Mine.ini", kPersonalSet);
    // What the fixture wrote has to go first, as a link cannot be made where something already
    // stands.
    stdfs::remove_all(platform::ToNativePath(dir.core(c.link)));
    std::error_code error;
    if (c.folder)
      stdfs::create_directory_symlink(elsewhere, platform::ToNativePath(dir.core(c.link)), error);
    else
      stdfs::create_symlink(elsewhere / "private.ini", platform::ToNativePath(dir.core(c.link)), error);
    // Making links can need a right the account lacks, on Windows for one. The skip leaves the
    // whole test, not just this case.
    if (error) GTEST_SKIP() << "this system makes no links: " << error.message();
    sink = RecordingSink();

    const InstallOutcome outcome = Run(Everything());

    // One set is counted as unread and the run carries on. The link must still be a link
    // afterwards: a save that put a plain file in its place would also be wrong.
    EXPECT_EQ(outcome.unread_files, 1);
    EXPECT_TRUE(stdfs::is_symlink(platform::ToNativePath(dir.core(c.link))));
    EXPECT_EQ(other.Read("Elsewhere\\private.ini"), kPersonalSet);
    EXPECT_EQ(other.Read("Elsewhere\\Mine.ini"), kPersonalSet);
    // Still the two files written above, so no temporary or new file was made on the far side of
    // the link either.
    EXPECT_EQ(std::distance(stdfs::directory_iterator(elsewhere), {}), 2);
    ASSERT_FALSE(sink.failures.empty());
    // The message names the component that is the link. In the second case that is the user
    // folder, not Mine.ini below it.
    EXPECT_EQ(sink.failures[0], "Preference set not updated: \"" + dir.core(c.link) + "\": " + platform::kLinkOnTheWay);
    // Removes the link and not what it names. This has to come before the write, which would
    // otherwise go through the link into the other folder.
    stdfs::remove(platform::ToNativePath(dir.core(c.link)));
    dir.Write("IDE\\Preferences\\user\\Mine.ini", kPersonalSet);
  }
}

// A set only its owner may read stays so when saved, and so does the copy the record keeps
// of a private file the install replaces.
TEST_F(InstallOnDisk, PrivateFilesStayPrivateSavedAndKept) {
  namespace stdfs = std::filesystem;
  // The native form of a lone backslash is "/" on a POSIX system, which serves as the test for
  // one.
  if (platform::ToNativePath("\\") != "/") GTEST_SKIP() << "permission bits are POSIX's";
  // A file of this name has to stand there before the run, as that makes the install keep a copy
  // of it before replacing it.
  dir.Write("IDE\\Deutsch.dic", "the user's own");
  for (const char* file : {"IDE/Preferences/user/Mine.ini", "IDE/Deutsch.dic"})
    stdfs::permissions(dir.native() / file, stdfs::perms(0600));

  ASSERT_TRUE(Run(Everything()).ok()) << testing::PrintToString(sink.failures);

  EXPECT_EQ(dir.Read("IDE\\Deutsch.dic"), "content of Deutsch.dic");
  // Saving changes the set's content, so this shows that the permissions outlast the save. A file
  // newly made under the usual defaults could be readable by others.
  EXPECT_EQ(stdfs::status(dir.native() / "IDE/Preferences/user/Mine.ini").permissions(), stdfs::perms(0600));
  // Counted, so that an empty backup folder cannot pass. One is right because Deutsch.dic is the
  // one file the install replaces here; the sets are saved, not copied over.
  int backups = 0;
  for (const auto& kept : stdfs::directory_iterator(dir.native() / "IDE/Deutsch/Uninstall/Backup")) {
    ++backups;
    EXPECT_EQ(kept.status().permissions(), stdfs::perms(0600)) << kept.path();
  }
  EXPECT_EQ(backups, 1);
}

// The record is what the undo acts on: one read through a link at it, at its folder or at
// the language folder would be a file elsewhere telling the undo what to delete and reset.
TEST_F(InstallOnDisk, TheUndoReadsNoRecordThroughALinkAndChangesNothing) {
  namespace stdfs = std::filesystem;
  // Climbs one level per case: the record itself, its folder, then the language folder. In each
  // the record can still be reached by its usual path, but through a link.
  const struct {
    const char* link;
    const char* names;  // below the other folder, a copy of what the link replaces
  } cases[] = {
      {"IDE\\Deutsch\\Uninstall\\Record.ini", "Elsewhere\\Record.ini"},
      {"IDE\\Deutsch\\Uninstall", "Elsewhere\\Uninstall"},
      {"IDE\\Deutsch", "Elsewhere\\Deutsch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    TempDir other;
    // Each case needs a complete record of its own, because the one before took part of the
    // language folder away. From the second case on this installs over what is already there.
    ASSERT_TRUE(Run(Everything()).ok()) << testing::PrintToString(sink.failures);
    const stdfs::path link = platform::ToNativePath(dir.core(c.link));
    const stdfs::path names = other.native() / platform::ToNativePath(c.names);
    stdfs::create_directories(names.parent_path());
    // The link leads to a full copy of what it replaces, so the record behind it is complete and
    // readable. The refusal can then come from the link alone.
    stdfs::copy(link, names, stdfs::copy_options::recursive);
    stdfs::remove_all(link);
    std::error_code error;
    // Windows tells links to folders from links to files, so the kind has to match what the link
    // names.
    if (stdfs::is_directory(names))
      stdfs::create_directory_symlink(names, link, error);
    else
      stdfs::create_symlink(names, link, error);
    if (error) GTEST_SKIP() << "this system makes no links: " << error.message();
    // Taken after the install, so it holds the changed set. An undo that acted on the record would
    // put the old values back and differ from it.
    const std::string set = dir.Read("IDE\\Preferences\\Default\\Default.ini");
    sink = RecordingSink();

    const auto undone = Undo({{dir.core("IDE"), "Deutsch"}}, sink, fs());

    ASSERT_FALSE(undone.ok());
    // Both paths are in the message: the record that was wanted, then the component on the way to
    // it that is the link. Only in the first case are they the same.
    EXPECT_EQ(undone.message(), "Cannot use the install record \"" + dir.core("IDE\\Deutsch\\Uninstall\\Record.ini") +
                                    "\": \"" + dir.core(c.link) + "\": " + platform::kLinkOnTheWay);
    EXPECT_TRUE(sink.lines.empty()) << testing::PrintToString(sink.lines);
    EXPECT_EQ(dir.Read("IDE\\Deutsch.dic"), "content of Deutsch.dic");
    EXPECT_EQ(dir.Read("IDE\\Preferences\\Default\\Default.ini"), set);
    EXPECT_TRUE(stdfs::is_symlink(link));
    // Clears the way for the next case, whose install would otherwise meet this link.
    stdfs::remove(link);
  }
}

// An installed file the desk user swapped for a link to a file elsewhere holding the same
// bytes: the undo reads nothing through it, so it tells nothing of that file, and leaves it.
TEST_F(InstallOnDisk, TheUndoLeavesAnInstalledFileThatBecameALinkUnread) {
  namespace stdfs = std::filesystem;
  TempDir other;
  // The bytes equal those installed, so a comparison made through the link would find the file
  // unchanged. That the undo leaves it must therefore come from the link.
  other.Write("Elsewhere\\same.dic", "content of Deutsch.dic");
  ASSERT_TRUE(Run(Everything()).ok()) << testing::PrintToString(sink.failures);
  const stdfs::path link = platform::ToNativePath(dir.core("IDE\\Deutsch.dic"));
  stdfs::remove(link);
  std::error_code error;
  stdfs::create_symlink(other.native() / "Elsewhere" / "same.dic", link, error);
  if (error) GTEST_SKIP() << "this system makes no links: " << error.message();
  sink = RecordingSink();

  const auto undone = Undo({{dir.core("IDE"), "Deutsch"}}, sink, fs());

  // A file left behind does not make the undo fail: the result is ok, and the file shows in the
  // count and in a line with the reason.
  ASSERT_TRUE(undone.ok()) << undone.message();
  EXPECT_EQ(undone.value().left, 1) << testing::PrintToString(sink.failures);
  EXPECT_EQ(sink.failures.front(), "Left " + dir.core("IDE\\Deutsch.dic") + ": " + platform::kLinkOnTheWay);
  EXPECT_TRUE(stdfs::is_symlink(link));
  EXPECT_EQ(other.Read("Elsewhere\\same.dic"), "content of Deutsch.dic");
}

// Nothing stands in a folder the run made but what the run wrote, so its copies there keep
// nothing of what they replace: a link planted there meanwhile is replaced, never written
// through, and the undo takes the copy and the folder away.
TEST_F(InstallOnDisk, ALinkPlantedInAFolderTheRunMadeIsReplacedNotWrittenThrough) {
  namespace stdfs = std::filesystem;
  // Plants the link the moment the run has made the link's folder.
  class Planting final : public platform::ForwardingPlatform {
   public:
    // Takes the place where the link is to appear and the file it is to name. The real platform is
    // held by the base class and does the actual work.
    Planting(platform::Platform& real, stdfs::path link, stdfs::path names)
        : ForwardingPlatform(real), link_(std::move(link)), names_(std::move(names)) {}
    // Lets the real call make the folder first, then plants the link as soon as its parent exists,
    // and once only. If linking fails, planted stays false, the next folder made tries again, and
    // error holds the latest reason. The caller gets the real status, so the run learns nothing of
    // the link.
    core::Status ForceDirectories(const platform::PathBelow& path) override {
      const core::Status made = real().ForceDirectories(path);
      if (made.ok() && !planted && stdfs::is_directory(link_.parent_path())) {
        stdfs::create_symlink(names_, link_, error);
        planted = !error;
      }
      return made;
    }
    // Hands out the real platform's copier, so the files of a folder are copied on the real disk
    // and meet the planted link there.
    std::unique_ptr<platform::FolderCopier> CopiesBetween(const platform::PathBelow& source,
                                                          const platform::PathBelow& target) override {
      return real().CopiesBetween(source, target);
    }
    bool planted = false;
    std::error_code error;

   private:
    const stdfs::path link_;
    const stdfs::path names_;
  };
  TempDir other;
  other.Write("Elsewhere\\secret.sql", "secret");
  const stdfs::path link = platform::ToNativePath(dir.core("IDE\\Deutsch\\Templates\\SQL\\select.sql"));
  Planting planting(fs(), link, other.native() / "Elsewhere" / "secret.sql");

  ASSERT_TRUE(Install(pack, pack.LanguageFilePath, Everything(), sink, planting).ok())
      << testing::PrintToString(sink.failures);
  // Can be asked only after the install, as the link is made in the middle of it. Without a link
  // the checks below would prove nothing.
  if (!planting.planted) GTEST_SKIP() << "this system makes no links: " << planting.error.message();

  EXPECT_FALSE(stdfs::is_symlink(link));
  EXPECT_EQ(dir.Read("IDE\\Deutsch\\Templates\\SQL\\select.sql"), "content of Templates\\SQL\\select.sql");
  EXPECT_EQ(other.Read("Elsewhere\\secret.sql"), "secret");
  // No backup folder at all: the planted link was not taken for a file of the user's that had to
  // be kept.
  EXPECT_FALSE(dir.Exists("IDE\\Deutsch\\Uninstall\\Backup"));
  sink = RecordingSink();
  const auto undone = Undo({{dir.core("IDE"), "Deutsch"}}, sink, fs());
  ASSERT_TRUE(undone.ok()) << undone.message();
  // Nothing is left although a foreign link once stood there, since by now a plain copy the record
  // knows has replaced it. That is why the language folder can go as a whole.
  EXPECT_EQ(undone.value().left, 0) << testing::PrintToString(sink.failures);
  EXPECT_FALSE(dir.Exists("IDE\\Deutsch"));
  EXPECT_EQ(other.Read("Elsewhere\\secret.sql"), "secret");
}

// A stop between two files of a folder whose copies went on record together: the one after
// it is on record and not taken, and the undo takes back the rest whole.
TEST_F(InstallOnDisk, AStopBetweenTheFilesOfAFolderLeavesWhatTheUndoTakesBackWhole) {
  std::stop_source stop;
  int sql_copies = 0;
  // Asks for the stop at the first tick for a file in Templates\SQL. The backslash before SQL
  // keeps the files of Templates\PLSQL from matching.
  CopyTicks ticks([&](const std::string& target) {
    if (target.find("Templates\\SQL\\") != std::string::npos && ++sql_copies == 1) stop.request_stop();
  });
  InstallChoices choices = Everything();
  choices.stop = stop.get_token();

  const InstallOutcome outcome = Install(pack, pack.LanguageFilePath, choices, sink, fs(), ticks);

  EXPECT_TRUE(outcome.cancelled);
  EXPECT_EQ(sql_copies, 1);
  // Exactly one of the two is there. Which one depends on the order in which the disk lists the
  // folder, so the test does not name it.
  EXPECT_NE(dir.Exists("IDE\\Deutsch\\Templates\\SQL\\select.sql"),
            dir.Exists("IDE\\Deutsch\\Templates\\SQL\\insert.sql"));
  // The stop came while files were being copied, so no set had been changed yet.
  EXPECT_EQ(dir.Read("IDE\\Preferences\\Default\\Default.ini"), kDefaultSet);
  sink = RecordingSink();
  const auto undone = Undo({{dir.core("IDE"), "Deutsch"}}, sink, fs());
  ASSERT_TRUE(undone.ok()) << undone.message();
  // The second SQL file is on record but was never copied. The undo must take its absence as
  // nothing to do and not count it as left.
  EXPECT_EQ(undone.value().left, 0) << testing::PrintToString(sink.failures);
  EXPECT_FALSE(dir.Exists("IDE\\Deutsch"));
  EXPECT_FALSE(dir.Exists("IDE\\Deutsch.lang"));
}

// On a disk that tells letter cases apart, a set the record spells otherwise than the undo
// names it is another file: the undo changes the one named, and only that.
TEST_F(InstallOnDisk, AnOutsideSetIsUndoneAsTheUndoNamesIt) {
  TempDir other;
  const std::string installed = Crlf({"[Preferences]", "K=installed"});
  other.Write("sets\\x.ini", installed);
  // True where paths have the POSIX form, taken here to mean that sets and SETS are two folders.
  // Elsewhere both spellings reach the one file, and a second write would add nothing.
  const bool cased = platform::ToNativePath("\\") == "/";
  if (cased) other.Write("SETS\\x.ini", installed);  // the record's spelling, a file of its own
  ASSERT_TRUE(Run(Everything()).ok()) << testing::PrintToString(sink.failures);
  // Adds an entry by hand for a set outside the IDE folder, spelled SETS, while the undo below is
  // given it as sets. The value in the file equals After, so the undo may put Before back:
  // K=installed becomes K=old.
  dir.Write("IDE\\Deutsch\\Uninstall\\Record.ini",
            dir.Read("IDE\\Deutsch\\Uninstall\\Record.ini") + "[Preference 900]\r\nSet=" + other.core("SETS\\x.ini") +
                "\r\nSection=Preferences\r\nKey=K\r\nBefore=old\r\nAfter=installed\r\n\r\n");
  sink = RecordingSink();

  const auto undone = Undo({{dir.core("IDE"), "Deutsch"}, false, {other.core("sets\\x.ini")}}, sink, fs());

  ASSERT_TRUE(undone.ok()) << undone.message();
  EXPECT_EQ(undone.value().left, 0) << testing::PrintToString(sink.failures);
  EXPECT_EQ(other.Read("sets\\x.ini"), Crlf({"[Preferences]", "K=old"}));
  // Where the two spellings are one file this check would contradict the one above, so it is made
  // only where they differ.
  if (cased) {
    EXPECT_EQ(other.Read("SETS\\x.ini"), installed);
  }
}

// The language file and the extra file are still copied, as neither belongs to an item erased
// here.
TEST_F(InstallOnDisk, UntickedItemsAreNotCopied) {
  InstallChoices choices = Everything();
  for (Item item : {Item::Help, Item::Templates, Item::Preferences}) choices.items.erase(item);
  Run(choices);
  const std::string ide = dir.core("IDE");
  EXPECT_EQ(sink.lines, (Lines{ide + "\\Deutsch.lang", ide + "\\Deutsch.dic", ide + "\\Deutsch\\Handbuch.pdf",
                               ide + "\\Reports\\"}));
  EXPECT_FALSE(dir.Exists("IDE\\Deutsch\\Deutsch.chm"));
  EXPECT_FALSE(dir.Exists("IDE\\Deutsch\\Templates"));
  // Language is written even with the pack's preferences unticked, because it comes from the
  // language file and not from the pack's preference file. None of the pack's own keys may appear.
  EXPECT_EQ(dir.Read("IDE\\Preferences\\user\\Mine.ini"),
            Crlf({"[General]", "Name=Mine", "", "[Preferences]", "Language=Deutsch.lang", ""}));
}

TEST_F(InstallOnDisk, ALanguageFileThatDidNotArriveIsNotWrittenAndTheSetStaysUntouched) {
  // Taken away after the fixture loaded the pack, so loading succeeds and the loss first shows
  // when the run tries to copy the file.
  std::filesystem::remove(dir.native() / "Pack" / "Data" / "Deutsch.lang");
  const auto set = dir.native() / "IDE" / "Preferences" / "Default" / "Default.ini";
  // Set back an hour so that a save would show in the time stamp even if it wrote the very same
  // bytes.
  std::filesystem::last_write_time(set, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  const auto stamp = std::filesystem::last_write_time(set);  // as the file system keeps it

  InstallChoices choices = Everything();
  // With the pack's preferences off, the Language key would be the one change to a set. As the
  // file it names did not arrive, nothing is left to write.
  choices.items.erase(Item::Preferences);
  const InstallOutcome outcome = Run(choices);

  EXPECT_EQ(outcome.failed_copies, 1);
  ASSERT_GE(sink.lines.size(), 2u);
  // The target is told before the copy is tried, so the failure stands on the line right after it
  // and names the source.
  EXPECT_EQ(sink.lines[0], dir.core("IDE\\Deutsch.lang"));
  EXPECT_TRUE(sink.lines[1].starts_with("Copy failed: ")) << sink.lines[1];
  EXPECT_NE(sink.lines[1].find(dir.core("Pack\\Data\\Deutsch.lang")), std::string::npos) << sink.lines[1];
  // One failed copy is enough to end the run with errors. The sets that were passed over count as
  // no failed save.
  EXPECT_EQ(sink.lines.back(), "Install finished with errors: 1 failed copy, 0 failed saves.");
  EXPECT_EQ(dir.Read("IDE\\Preferences\\Default\\Default.ini"), kDefaultSet);
  EXPECT_EQ(std::filesystem::last_write_time(set), stamp);
}

}  // namespace
