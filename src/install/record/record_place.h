#pragma once
// Where an install keeps its record: the folder "Uninstall" of the language folder, which
// nothing else of the product writes to or walks. It holds the record, the files the runs
// replaced ("Backup") and, once Setup.exe has registered itself, the uninstaller.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "install/record/record_format.h"
#include "platform/platform.h"

inline constexpr char kRecordFolderName[] = "Uninstall";
inline constexpr char kRecordFileName[] = "Record.ini";
inline constexpr char kBackupFolderName[] = "Backup";
inline constexpr char kUninstallerName[] = "Uninstall.exe";

struct RecordPlace {
  std::string ide_folder;       // the root of every path of the record
  std::string language_folder;  // its name, below the IDE folder

  // The record folder, or a path below it.
  platform::PathBelow Folder() const;
  platform::PathBelow Below(std::string_view rest) const;
  platform::PathBelow Record() const { return Below(kRecordFileName); }
};

// What an undo run by the uninstaller itself leaves to the system to remove at its next
// start, in that order: the uninstaller, the record folder, the language folder. An
// install there before that start takes these removals back, or loses its uninstaller.
std::vector<std::string> RemovedAtRestart(const RecordPlace& place);

// The place of the record of an install of the language file `language_file_name` into the
// IDE folder. Fails when the name gives no folder a record can be kept in: no name before
// its first ".", a device name, or paths too long to join names to.
core::Result<RecordPlace> RecordPlaceFor(const std::string& ide_folder, std::string_view language_file_name);

// The names of the key of the list of installed programs that Setup.exe registers the
// uninstaller of the record at the place under, one per IDE folder and language folder, so
// a second install of the same pack replaces the entry of the first. The plain name is the
// one an administrator can type into a detection rule; it is a language's across the
// machine, so the first IDE folder of that language takes it, and another folder's install
// takes the name that holds a hash of its folder.
std::string PlainUninstallKey(const RecordPlace& place);
std::string HashedUninstallKey(const RecordPlace& place);

enum class UninstallKeyForm { Plain, Hashed, Foreign };
// Which of the place's names the key is, in any letter case (as the registry compares
// them); Foreign for any other key, which no install of the record registered.
UninstallKeyForm KeyFormFor(std::string_view key, const RecordPlace& place);

// Whether an entry's InstallLocation names the IDE folder, as Windows compares names: the
// plain name may be another IDE folder's entry.
bool SameIdeFolder(std::string_view install_location, std::string_view ide_folder);

// Whether a path relative to the IDE folder lies in a language folder's record folder, the
// one folder whose files undo trusts: its second part, as Windows names parts, is the
// record folder by its name or by the short alias Windows may give it.
bool InRecordFolder(std::string_view relative);

