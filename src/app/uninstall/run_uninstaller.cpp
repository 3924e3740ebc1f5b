#include <windows.h>

#include <optional>

#include "app/uninstall/uninstaller.h"
#include "common/display_text.h"
#include "common/paths.h"
#include "common/text.h"
#include "platform/record_folder_access.h"
#include "platform/uninstall_entry.h"
#include "platform/win32/system_message.h"

namespace uninstall {

// The record folder is "<IDE folder>\<language folder>\Uninstall".
std::optional<RecordPlace> RecordPlaceOfFolder(const std::string& program_dir) {
  const std::string record_folder = paths::RemoveBackslash(program_dir);
  const std::string language_folder = paths::RemoveBackslash(paths::ExtractFilePath(record_folder));
  const RecordPlace place{paths::RemoveBackslash(paths::ExtractFilePath(language_folder)),
                          paths::ExtractFileName(language_folder)};
  if (!text::EqualsIgnoreCase(paths::ExtractFileName(record_folder), kRecordFolderName) ||
      place.language_folder.empty() || place.ide_folder.empty())
    return std::nullopt;
  return place;
}

SessionResult RunUninstaller(const std::string& program_dir, UndoSession& session, ProgressSink& shown,
                             platform::Platform& fs) {
  const auto refuse = [&](const std::string& why) {
    shown.LogFailure(why);
    shown.ReportFailure(why);
    return session.Refuse(why);
  };
  const std::optional<RecordPlace> place = RecordPlaceOfFolder(program_dir);
  if (!place)
    return refuse("Setup.exe /UNINSTALL undoes the install recorded in the folder it runs from, and " +
                  display::Quoted(program_dir) + " is no record folder.");
  // A record others can change is no record of what an administrator's run did.
  if (platform::WritesForEveryUser())
    if (const core::Status kept = platform::CheckKeptToAdministrators(program_dir); !kept.ok())
      return refuse(kept.message());
  const SessionResult ended = session.Run({*place, /*uninstaller_running=*/true}, fs);
  if (ended.end == SessionEnd::Refused) {
    shown.LogFailure(ended.reason);
    shown.ReportFailure(ended.reason);
  }
  return ended;
}

UndoHooks UninstallerHooks() {
  return {.after_undo = [](const UndoOutcome& outcome) {
    std::vector<std::string> left;
    for (const std::string& key : outcome.uninstall_keys)
      if (const core::Status removed = UnregisterUninstaller(key); !removed.ok())
        left.push_back("Left the uninstall entry: " + removed.message());
    if (const core::Status scheduled = RemoveAtRestart(outcome.remove_later); !scheduled.ok())
      left.push_back("Left the uninstaller: " + scheduled.message());
    return left;
  }};
}

core::Status RemoveAtRestart(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    if (!::MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) {
      const DWORD error = ::GetLastError();
      return core::Status::Fail("Cannot have " + display::Quoted(path) + " removed at the next start. " +
                                    platform::win32::SystemMessage(error));
    }
  }
  return core::Status::Ok();
}

}  // namespace uninstall
