// The install record: its text reads back as written, whatever the values hold; a record
// an install did not write is refused with the file and the entry named; an install
// records every step it takes; and a language file name that gives no place for a record
// stops the install before it writes, as langpack check warns.

#include "install/record/record_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "common/text.h"
#include "install/record/content_hash.h"
#include "install/run/install_run.h"
#include "install/pack/pack_check.h"
#include "install/ide/preference_set_list.h"
#include "install/record/record_place.h"
#include "install/record/record_reading.h"
#include "install/pack/setup_pack.h"
#include "support/memory_platform.h"
#include "support/recording_sink.h"
#include "support/sample_install.h"

namespace {

using testing::HasSubstr;
using testing_support::MemoryPlatform;
using testing_support::RecordingSink;

constexpr char kRecordPath[] = "C:\\IDE\\Deutsch\\Uninstall\\Record.ini";

// Values that a plain "Key=Value" line would not carry: line breaks, the escape character
// itself, blanks at either end, what looks like a header, a comment or a continuation.
const std::string kAwkward = " Zeile 1\r\nZeile 2\n%41\t=[x]\r;y ";

std::string TextOf(const std::vector<RecordEntry>& entries) {
  std::string text;
  for (const RecordEntry& entry : entries) text += EntryText(entry);
  return text;
}

TEST(InstallRecord, EveryKindOfEntryReadsBackAsWritten) {
  const std::vector<RecordEntry> entries = {
      {1, RecordedInstall{"Sample " + kAwkward, "", "Deutsch.lang", "C:\\Program Files\\Morvane", "2024-05-01 12:00:00"}},
      {2, RecordedFolder{"Deutsch\\Templates"}},
      {3, RecordedFile{"Deutsch\\help.chm", 4, ContentHash("help"), ""}},
      {4, RecordedFile{"readme.txt", 0, 0xffffffffffffffffu, "Backup\\4.bak"}},
      {5, RecordedPreference{"C:\\Sets\\a;b.ini", "Preferences", "Hint", kAwkward, false, ""}},
      {7, RecordedPreference{"C:\\Sets\\a.ini", "Pre=ferences", "Grid", std::nullopt, true, kAwkward}},
      {9, RecordedUninstaller{"Morvane language pack Deutsch 0123"}},
  };
  const std::string text = TextOf(entries);
  const auto parsed = ParseRecord(text, kRecordPath);
  ASSERT_TRUE(parsed.ok()) << parsed.message();
  ASSERT_EQ(parsed.value().size(), entries.size());
  EXPECT_EQ(TextOf(parsed.value()), text);
  EXPECT_EQ(parsed.value()[6].number, 9);
  const auto& before = std::get<RecordedPreference>(parsed.value()[4].step);
  EXPECT_EQ(before.before, kAwkward);
  const auto& absent = std::get<RecordedPreference>(parsed.value()[5].step);
  EXPECT_FALSE(absent.before);
  EXPECT_TRUE(absent.section_absent);
  EXPECT_EQ(absent.after, kAwkward);
  EXPECT_EQ(std::get<RecordedFile>(parsed.value()[3].step).hash, 0xffffffffffffffffu);
  // Each value stays on its line.
  EXPECT_THAT(text, HasSubstr("Before= Zeile 1%0d%0aZeile 2%0a%2541%09=[x]%0d;y \r\n"));
}

// A run's preference changes are written straight into the record's text: values go eight
// bytes at a time where none needs an escape, and the lines naming a set and section are
// made once and copied. A byte to escape at any place of a value of any length, or none,
// and sets and sections taking turns, must still read back as written, each change with
// its own set and section, and leave no byte on a line that would end or hide it.
TEST(InstallRecord, PreferenceChangesReadBackWhereverTheirValuesNeedAnEscape) {
  const std::string sets[] = {"C:\\Sets\\a.ini", "C:\\Sets\\100%.ini", "C:\\Sets\\a.ini.old"};
  const std::string sections[] = {"Preferences", "Pre\tferences"};
  std::vector<RecordEntry> changes;
  for (size_t length = 0; length <= 20; ++length)
    for (size_t at = 0; at <= length; ++at)  // at length: no byte to escape
      for (const char escaped : {'%', '\r', '\n', '\x7f', '\x01'}) {
        std::string value(length, 'v');
        if (at < length) value[at] = escaped;
        const size_t n = changes.size();
        const bool absent = n % 5 == 0;
        changes.push_back({static_cast<int>(n + 1),
                           RecordedPreference{sets[n % 3], sections[n / 4 % 2], "Key" + std::to_string(n),
                                              absent ? std::nullopt : std::optional<std::string>(value + "."),
                                              absent && n % 2 == 0, value}});
      }
  PreferenceEntryText entries;
  std::string text;
  for (const RecordEntry& entry : changes) {
    const auto& change = std::get<RecordedPreference>(entry.step);
    entries.Append(text, entry.number,
                   {change.set, change.section, change.key, change.before.value_or(""), change.after, !change.before,
                    change.section_absent});
  }
  EXPECT_EQ(text, TextOf(changes));
  const auto parsed = ParseRecord(text, kRecordPath);
  ASSERT_TRUE(parsed.ok()) << parsed.message();
  ASSERT_EQ(parsed.value().size(), changes.size());
  for (size_t i = 0; i < changes.size(); ++i) {
    const auto& want = std::get<RecordedPreference>(changes[i].step);
    const auto& read = std::get<RecordedPreference>(parsed.value()[i].step);
    SCOPED_TRACE(want.key);
    EXPECT_EQ(read.set, want.set);
    EXPECT_EQ(read.section, want.section);
    EXPECT_EQ(read.before, want.before);
    EXPECT_EQ(read.section_absent, want.section_absent);
    EXPECT_EQ(read.after, want.after);
  }
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find(text::CRLF, start);
    ASSERT_NE(end, std::string::npos);
    const std::string_view line(text.data() + start, end - start);
    EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) { return (c >= 0 && c < 0x20) || c == 0x7f; }))
        << line;
    start = end + text::CRLF.size();
  }
}

// A run's Version and Publisher are written only where the pack had them, so a record of an
// install before packs had versions reads as it did; what the fields hold is only shown and
// compared, so one that does not read back is none rather than a fault of the record.
TEST(InstallRecord, VersionAndPublisherAreWrittenOnlyWhenThePackHasThemAndNeverRefuseTheRecord) {
  RecordedInstall run{"Sample", "Deutsch", "Deutsch.lang", "C:\\IDE", "2024-05-01 12:00:00"};
  const std::string plain = EntryText({1, run});
  EXPECT_THAT(plain, testing::Not(HasSubstr("Version")));
  EXPECT_THAT(plain, testing::Not(HasSubstr("Publisher")));
  run.version = "1.2.3";
  run.publisher = "Sample " + kAwkward;
  const std::string versioned = EntryText({1, run});
  EXPECT_THAT(versioned, HasSubstr("Version=1.2.3\r\n"));
  const struct {
    std::string text;
    const char* version;
    const char* publisher;
  } cases[] = {
      {plain, "", ""},
      {versioned, "1.2.3", nullptr},  // nullptr: as written
      {"[Install 1]\r\nTitle=\r\nLanguageName=\r\nLanguageFile=D.lang\r\nIDEFolder=C:\\IDE\r\nTime=t\r\n"
       "Version=%zz\r\nPublisher=%4\r\n\r\n",
       "", ""},
      {"[Install 1]\r\nTitle=\r\nLanguageName=\r\nLanguageFile=D.lang\r\nIDEFolder=C:\\IDE\r\nTime=t\r\n"
       "Version=not one\r\n\r\n",
       "not one", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseRecord(c.text, kRecordPath);
    ASSERT_TRUE(parsed.ok()) << parsed.message();
    const auto& read = std::get<RecordedInstall>(parsed.value().at(0).step);
    EXPECT_EQ(read.version, c.version);
    EXPECT_EQ(read.publisher, c.publisher ? c.publisher : run.publisher);
  }
}

TEST(InstallRecord, ARecordNotWrittenByAnInstallIsRefusedByEntry) {
  const std::string file = "[File 3]\r\nPath=a.txt\r\nSize=4\r\nHash=0123456789abcdef\r\nReplaced=0\r\n";
  const struct {
    std::string text;
    const char* reason;
  } cases[] = {
      {"Path=a.txt\r\n" + file, "the line \"Path=a.txt\" stands before the first entry"},
      {"[Files 3]\r\nPath=a.txt\r\n", "[Files 3] is no kind of entry an install writes"},
      {"[File]\r\nPath=a.txt\r\n", "[File] is no entry"},
      {"[File 0]\r\nPath=a.txt\r\n", "[File 0] is no entry"},
      {file + "[Folder 3]\r\nPath=x\r\n", "[Folder 3] follows entry 3"},
      {"[File 3]\r\nPath=a.txt\r\nSize=4\r\nReplaced=0\r\n", "[File 3] has no Hash"},
      {"[File 3]\r\nPath=a.txt\r\nSize=4\r\nHash=0123\r\nReplaced=0\r\n", "Hash \"0123\" is not 16 hex digits"},
      {"[File 3]\r\nPath=a.txt\r\nSize=-4\r\nHash=0123456789abcdef\r\n", "Size \"-4\" is not a size"},
      {"[File 3]\r\nPath=..\\a.txt\r\nSize=4\r\nHash=0123456789abcdef\r\n", "would leave the folder"},
      {"[File 3]\r\nPath=C:\\a.txt\r\nSize=4\r\nHash=0123456789abcdef\r\n", "would leave the folder"},
      {"[File 3]\r\nPath=a.txt\r\nSize=4\r\nHash=0123456789abcdef\r\nReplaced=1\r\n", "[File 3] has no Backup"},
      {"[File 3]\r\nPath=a.txt\r\nSize=4\r\nHash=0123456789abcdef\r\nReplaced=yes\r\n", "neither 0 nor 1"},
      {"[Folder 3]\r\nPath=a%4\r\n", "Path holds a \"%\" that is not followed by two hex digits"},
      {"[Preference 3]\r\nSet=s.ini\r\nSection=P\r\nKey=\r\nAfter=\r\n", "Key is empty"},
      {"[Preference 3]\r\nSet=s.ini\r\nSection=P\r\nKey=[x]\r\nBeforeAbsent=1\r\nAfter=\r\n", "is no key"},
      {"[Preference 3]\r\nSet=s.ini\r\nSection=P\r\nKey=k\r\nAfter=v\r\n", "[Preference 3] has no Before"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseRecord(c.text, kRecordPath);
    ASSERT_FALSE(parsed.ok()) << c.text;
    EXPECT_THAT(parsed.message(), HasSubstr(std::string("install record \"") + kRecordPath + "\"")) << c.text;
    EXPECT_THAT(parsed.message(), HasSubstr(c.reason)) << c.text;
  }
}

// The record of the sample install names every file and folder the run made, each with the
// bytes it wrote, and every preference change the run reported, as it was before.
TEST(InstallRecord, TheRecordOfAnInstallNamesEveryStep) {
  MemoryPlatform fs;
  testing_support::AddSampleInstall(fs);
  fs.AddFile("C:\\IDE\\readme.txt", "the IDE's own readme");
  const auto before = fs.Tree("C:\\IDE");
  SetupPack pack;
  ASSERT_TRUE(LoadSetupPack(pack, testing_support::kSamplePackDir, fs).ok());
  InstallChoices choices{testing_support::kSampleIdeDir, ItemSet::All(), {}};
  choices.pref_sets = ListPreferenceSets(choices.ide_folder, fs).value().entries;
  for (PreferenceSetEntry& entry : choices.pref_sets) entry.checked = true;
  RecordingSink sink;
  ASSERT_TRUE(Install(pack, pack.LanguageFilePath, choices, sink, fs).ok());

  const auto record = ReadRecord(fs, {testing_support::kSampleIdeDir, "Deutsch"});
  ASSERT_TRUE(record.ok() && record.value()) << record.message();
  std::map<std::string, std::string> made;  // upper-cased paths below the IDE folder
  std::vector<testing_support::KeptChange> changes;
  for (const RecordEntry& entry : *record.value()) {
    if (const auto* folder = std::get_if<RecordedFolder>(&entry.step)) made[text::UpperCase(folder->path) + "\\"] = "";
    if (const auto* file = std::get_if<RecordedFile>(&entry.step)) {
      const std::string bytes = fs.Bytes("C:\\IDE\\" + file->path);
      EXPECT_EQ(file->size, bytes.size()) << file->path;
      EXPECT_EQ(file->hash, ContentHash(bytes)) << file->path;
      EXPECT_EQ(!file->backup.empty(), file->path == "readme.txt") << file->path;
      if (!file->backup.empty()) {
        EXPECT_EQ(fs.Bytes("C:\\IDE\\Deutsch\\Uninstall\\" + file->backup), "the IDE's own readme");
      }
      made[text::UpperCase(file->path)] = bytes;
    }
    if (const auto* change = std::get_if<RecordedPreference>(&entry.step))
      changes.emplace_back(PreferenceChange{change->set, change->section, change->key,
                                            change->before ? std::string_view(*change->before) : std::string_view(),
                                            change->after, !change->before, change->section_absent});
  }
  // What the run made: everything new in the IDE folder but the record itself, and the
  // replaced readme.
  auto after = fs.Tree("C:\\IDE");
  std::erase_if(after, [&](const auto& entry) {
    return entry.first.starts_with("DEUTSCH\\UNINSTALL\\") || (before.contains(entry.first) && entry.first != "README.TXT");
  });
  EXPECT_EQ(made, after);
  ASSERT_EQ(changes.size(), sink.changes.size());
  for (size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(sink.changes[i].set_path + " " + sink.changes[i].key);
    EXPECT_EQ(changes[i].set_path, sink.changes[i].set_path);
    EXPECT_EQ(changes[i].key, sink.changes[i].key);
    EXPECT_EQ(changes[i].old_value, sink.changes[i].old_value);
    EXPECT_EQ(changes[i].new_value, sink.changes[i].new_value);
    EXPECT_EQ(changes[i].key_was_absent, sink.changes[i].key_was_absent);
    EXPECT_EQ(changes[i].section_was_absent, sink.changes[i].section_was_absent);
  }
  // Classic.ini has no [Preferences]: the first key written there made the section.
  EXPECT_TRUE(std::any_of(changes.begin(), changes.end(), [](const testing_support::KeptChange& c) {
    return c.set_path.ends_with("Classic.ini") && c.key == "Language" && c.key_was_absent && c.section_was_absent;
  }));
}

TEST(InstallRecord, ALanguageFileOrIdeFolderThatGivesNoPlaceForARecordStopsTheInstall) {
  const struct {
    std::string ide_folder;
    std::string language_file;
    const char* reason;
    bool of_the_pack = true;  // and so a problem langpack check names
  } cases[] = {
      {"C:\\IDE", ".lang", "gives no folder name"},
      {"C:\\IDE", "  .lang", "gives no folder name"},  // blanks alone: the IDE folder on Windows
      {"C:\\IDE", "CON.lang", "gives the folder name \"CON\": it names a device"},
      {"C:\\IDE", "de/x.lang", "gives the folder name \"de/x\": it holds a path separator"},
      {"C:\\IDE", "De\x1Butsch.lang", "gives the folder name \"De\x1Butsch\": it holds a control character"},
      {"C:\\IDE", std::string(240, 'L') + ".lang", "is too long"},
      {"", "Deutsch.lang", "no IDE folder is given", false},
      // The record names the sets below it by full path, which undo would refuse whole.
      {"\\opt\\a:b\\IDE", "Deutsch.lang", "the IDE folder \"\\opt\\a:b\\IDE\" cannot be named in it: it holds \":\"", false},
      {"C:\\I\x1B[2JDE", "Deutsch.lang", "cannot be named in it: it holds a control character", false},
      {"\\opt\\con\\IDE", "Deutsch.lang", "cannot be named in it: \"con\" names a device", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language_file);
    MemoryPlatform fs;
    fs.AddFile("C:\\Pack\\setup.ini", "DataDir=Data\r\nFiles=readme.txt\r\n");
    fs.AddFile("C:\\Pack\\Data\\" + c.language_file, "language");
    fs.AddFile("C:\\Pack\\Data\\readme.txt", "readme");
    fs.AddFolder("C:\\IDE");
    const auto before = fs.Tree("C:\\");
    SetupPack pack;
    ASSERT_TRUE(LoadSetupPack(pack, "C:\\Pack", fs).ok());
    RecordingSink sink;
    const InstallOutcome outcome = Install(pack, pack.LanguageFilePath, InstallChoices{c.ide_folder, {}, {}}, sink, fs);
    EXPECT_TRUE(outcome.stopped);
    ASSERT_FALSE(sink.failures.empty());
    EXPECT_THAT(sink.failures.front(), HasSubstr("Install stopped: Cannot keep the install record: "));
    EXPECT_THAT(sink.failures.front(), HasSubstr(c.reason));
    EXPECT_EQ(fs.Tree("C:\\"), before);
    if (!c.of_the_pack) continue;

    const auto notes = CheckPack("C:\\Pack", fs);
    ASSERT_TRUE(notes.ok());
    EXPECT_TRUE(std::any_of(notes.value().begin(), notes.value().end(), [&](const PackNote& note) {
      return note.problem && note.text.find(c.reason) != std::string::npos;
    }));
  }
}

TEST(InstallRecord, LangpackCheckNamesWhereTheRecordWillBe) {
  MemoryPlatform fs;
  testing_support::AddSampleInstall(fs);
  const auto notes = CheckPack(testing_support::kSamplePackDir, fs);
  ASSERT_TRUE(notes.ok());
  EXPECT_TRUE(std::any_of(notes.value().begin(), notes.value().end(), [](const PackNote& note) {
    return !note.problem && note.text.starts_with("install record: <IDE>\\Deutsch\\Uninstall\\Record.ini, ");
  }));
}

}  // namespace
