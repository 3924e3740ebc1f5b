/*
 * Finds the install record from the folder the program runs from and undoes it through an
 * UndoSession. RunUninstaller works out the place and, for a system that writes for every user,
 * checks the folder's rights, both before the session changes anything. It does not set the hooks
 * itself: the caller builds the session with UninstallerHooks.
 */
#include <optional>

#include "app/uninstall/uninstaller.h"
#include "common/display_text.h"
#include "common/paths.h"
#include "common/text.h"
#include "platform/record_folder_access.h"

namespace uninstall {

// The record folder is "<IDE folder>\<language folder>\Uninstall".
std::optional<RecordPlace> RecordPlaceOfFolder(const std::string& program_dir) {
  // For "C:\Morvane\German\Uninstall\" this gives the language folder "German" and the IDE folder
  // "C:\Morvane".
  const std::string record_folder = paths::RemoveBackslash(program_dir);
  const std::string language_folder = paths::RemoveBackslash(paths::ExtractFilePath(record_folder));
  const RecordPlace place{paths::RemoveBackslash(paths::ExtractFilePath(language_folder)),
                          paths::ExtractFileName(language_folder)};
  // The folder's name is compared without regard to case; a path with too few folders above it
  // leaves a part empty and gives none.
  if (!text::EqualsIgnoreCase(paths::ExtractFileName(record_folder), kRecordFolderName) ||
      place.language_folder.empty() || place.ide_folder.empty())
    return std::nullopt;
  return place;
}

SessionResult RunUninstaller(const std::string& program_dir, UndoSession& session, ProgressSink& shown,
                             platform::Platform& fs, platform::System& system) {
  const auto show = [&shown](const std::string& why) {
    shown.LogFailure(why);
    shown.ReportFailure(why);
  };
  const auto refuse = [&](const std::string& why) {
    show(why);
    return session.Refuse(why);
  };
  const std::optional<RecordPlace> place = RecordPlaceOfFolder(program_dir);
  if (!place)
    return refuse("Setup.exe /UNINSTALL undoes the install recorded in the folder it runs from, and " +
                  display::Quoted(program_dir) + " is no record folder.");
  // A record others can change is no record of what an administrator's run did.
  if (system.WritesForEveryUser())
    if (const core::Status kept = platform::CheckKeptToAdministrators(program_dir); !kept.ok())
      return refuse(kept.message());
  // Other ends than the two below are returned without a mark from here.
  const SessionResult ended = session.Run({*place, /*uninstaller_running=*/true}, fs);
  // Refused by the record, or another install or undo of the folder kept it past the wait.
  if (ended.end == SessionEnd::Refused || ended.end == SessionEnd::Busy) show(ended.reason);
  return ended;
}

UndoHooks UninstallerHooks(platform::System& system) {
  // The hooks keep a reference to the system, so it must outlive the session that holds them.
  return {.running_ide = SystemRunningIde(system),
          .folder_lock = {.system = &system},
          .after_undo = [&system](const UndoOutcome& outcome) {
            std::vector<std::string> left = RemoveUninstallEntries(outcome, system);
            // A failed scheduling is added to what is left; the entries stay removed.
            if (const core::Status scheduled = RemoveAtRestart(outcome.remove_later, system); !scheduled.ok())
              left.push_back("Left the uninstaller: " + scheduled.message());
            return left;
          }};
}

core::Status RemoveAtRestart(const std::vector<std::string>& paths, platform::System& system) {
  // Stops at the first failure: paths before it stay scheduled, later ones are not tried.
  for (const std::string& path : paths)
    if (core::Status scheduled = system.DeleteAtRestart(path); !scheduled.ok()) return scheduled;
  return core::Status::Ok();
}

}  // namespace uninstall
