#pragma once
// The install record: every step an install run takes below the IDE folder and in the
// preference sets, so that undo can put back what was there before. It is an INI text
// that TINIStringList reads, one numbered section per step in the order of the steps;
// runs append their steps to it, so a second install continues the record of the first.
//
//   [Install 1]      Title, LanguageName, LanguageFile, IDEFolder, Time: one per run;
//                    Version and Publisher where the pack has them
//   [Folder 2]       Path: a folder the run created, relative to the IDE folder
//   [File 3]         Path (relative to the IDE folder), Size, Hash (ContentHash, 16 hex
//                    digits), Replaced (1 when a file stood there), Backup (where that file
//                    was kept, relative to the record folder)
//   [Preference 4]   Set, Section, Key, Before or BeforeAbsent=1, SectionAbsent=1 (the
//                    write made the section), After
//   [Uninstaller 5]  Key: the uninstall entry Setup.exe registered for the record
//
// Values are stored with "%", control characters and DEL as "%" and two hex digits, so
// every value, line breaks and all, stays on its line and reads back exactly.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "install/run/progress_sink.h"
#include "platform/platform.h"

struct RecordedInstall {
  std::string title;
  std::string language_name;  // empty when the front end did not know it
  std::string language_file;
  std::string ide_folder;  // absolute, as the install ran
  std::string time;
  // The pack's, empty when it had none (as in every record of the installs before packs
  // had them). Read back as the record holds it: a version is only as good as
  // VersionOrNone finds it.
  std::string version = {};
  std::string publisher = {};
};

struct RecordedFolder {
  std::string path;
};

struct RecordedFile {
  std::string path;
  uint64_t size = 0;
  uint64_t hash = 0;
  std::string backup;  // empty: the file was new
};

struct RecordedPreference {
  std::string set;
  std::string section;
  std::string key;
  std::optional<std::string> before;  // absent: the set had no such key
  bool section_absent = false;        // nor the section
  std::string after;
};

struct RecordedUninstaller {
  std::string key;
};

using RecordStep = std::variant<RecordedInstall, RecordedFolder, RecordedFile, RecordedPreference, RecordedUninstaller>;

struct RecordEntry {
  int number = 0;
  RecordStep step;
};

// The latest run of a record: the pack the record is shown under, and the version installed;
// none in a record without one.
const RecordedInstall* LastRun(const std::vector<RecordEntry>& entries);

// How a run's pack is named to the user: "<Title> - <LanguageName>", with the language
// file's name for a language name not known, and without a title the pack has not.
std::string PackDisplayName(const RecordedInstall& run);

// The entry's section as the record holds it, CR LF after every line and a blank line last.
std::string EntryText(const RecordEntry& entry);

// The same, added at the end of a text.
void AppendEntryText(std::string& text, const RecordEntry& entry);

// The entries of a run's preference changes, each added at the end of a text as
// AppendEntryText adds its RecordedPreference. A run records thousands, key after key with
// each set in turn, so the lines naming a set and section are escaped once and copied,
// and each entry is written straight into the text, never into a string of its own.
class PreferenceEntryText {
 public:
  void Append(std::string& text, int number, const PreferenceChange& change);

 private:
  struct Named {
    std::string set;
    std::string section;
    std::string lines;  // "Set=" and "Section=", as stored
  };
  const std::string& LinesNaming(std::string_view set, std::string_view section);

  std::vector<Named> named_;
  // Where the search for the next starts: after the last found, as the sets take turns.
  size_t last_ = 0;
};

// Why a record's preference set path is none an install could have written, which makes
// undo refuse the whole record: a control character or DEL, a ":" but for the drive, a
// part that names a device; empty when there is nothing wrong with it.
std::string SetPathReason(std::string_view path);

// The entries of a record in their order; fails, naming the file (record_path) and the
// entry, for a record that was not written by an install: an unknown section, a field
// missing or malformed, a path that would leave its folder, numbers out of order.
core::Result<std::vector<RecordEntry>> ParseRecord(std::string_view text, const std::string& record_path);
