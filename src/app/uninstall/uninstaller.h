#pragma once
// Setup.exe as the uninstaller of the packs it installed. After an install, Setup.exe
// copies itself into the record folder and registers that copy in the system's list of
// installed programs; started from there with /UNINSTALL (and /VERYSILENT for the quiet
// form), it needs no pack: the record names everything it undoes.

#include <optional>
#include <string>
#include <vector>

#include "install/run/progress_sink.h"
#include "install/record/record_format.h"
#include "install/record/record_place.h"
#include "install/session/undo_session.h"
#include "platform/platform.h"
#include "platform/system.h"

namespace uninstall {

// Who may change the record folder once the uninstaller is registered.
enum class RecordFolderRights {
  AsHandedDown,        // the IDE folder's: the entry is the user's own
  AdministratorsOnly,  // the entry is every user's, and runs with an administrator's rights
};

struct RegisteredUninstaller {
  std::string key;  // the entry's
  RecordFolderRights rights = RecordFolderRights::AsHandedDown;
};

// The key an install registers the record at the place under: the plain name, which a
// detection rule can name, unless the entry there is another IDE folder's; then the name
// with the folder's hash. Both are the core's (record_place.h), so that an undo removes no
// other. The plain name is claimed in one step (System::ClaimUninstallEntry): two installs
// of the language into two folders at once cannot both take it.
std::string ChosenUninstallKey(const RecordPlace& place, platform::System& system);

// After an install that kept its record, with the IDE folder and language file name the
// install had: puts the running program, as held since its start, into the record folder
// as the uninstaller and registers it, under ChosenUninstallKey, with the version and
// publisher of the record's latest run (Setup's own where it has none). The record names
// the entry before it is written, so an undo removes it even when registering stopped half
// way; the entries the record registered under its other name go once the new one stands.
// An entry for every user gets a record folder kept to administrators before anything is
// put in it.
core::Result<RegisteredUninstaller> RegisterUninstaller(const std::string& ide_folder, const std::string& language_file_name,
                                                     platform::Platform& fs, platform::System& system);
// The same for the record at the place as its caller has just read it (no entries: none).
core::Result<RegisteredUninstaller> RegisterUninstaller(const RecordPlace& place, const std::vector<RecordEntry>& record,
                                                     platform::Platform& fs, platform::System& system);

// Setup.exe /UNINSTALL: the session's undo of the record of the folder the program runs
// from (program_dir, with its trailing "\"); with UninstallerHooks, it unregisters the
// record once it is gone and has the system remove the program and its folders at the next
// start. Everything left is named on the progress text. Refused when there is no record to
// undo, or, run with an administrator's rights, when others than administrators can change
// the record folder: `shown` (the session's own progress) marks why.
SessionResult RunUninstaller(const std::string& program_dir, UndoSession& session, ProgressSink& shown,
                             platform::Platform& fs, platform::System& system);

// What the uninstaller asks of the system: whether Morvane runs, the IDE folder's lock, and,
// once the record is gone, its entries in the list of installed programs removed and itself
// at the next start.
UndoHooks UninstallerHooks(platform::System& system);

// The place of the record whose record folder is program_dir (with or without its trailing
// "\"): none when the folder is no record folder.
std::optional<RecordPlace> RecordPlaceOfFolder(const std::string& program_dir);

// A running program cannot delete itself, nor the folder it runs from: the system deletes
// each path, in the order given, when it next starts (MoveFileEx with
// MOVEFILE_DELAY_UNTIL_REBOOT). Windows allows that to administrators only; for anyone else
// it fails, and the paths stay.
core::Status RemoveAtRestart(const std::vector<std::string>& paths, platform::System& system);

}  // namespace uninstall
