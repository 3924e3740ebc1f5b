#include <optional>

#include "app/uninstall/uninstaller.h"
#include "common/display_text.h"
#include "common/paths.h"
#include "common/text.h"
#include "install/session/exit_code.h"
#include "install/undo/undo_run.h"
#include "platform/record_folder_access.h"

namespace uninstall {

namespace {

void Fail(ProgressSink& progress, const std::string& message) {
  progress.LogFailure(message);
  progress.ReportFailure(message);
}

}  // namespace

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

int RunUninstaller(const std::string& program_dir, ProgressSink& progress, platform::Platform& fs,
                   platform::System& system) {
  const std::optional<RecordPlace> place = RecordPlaceOfFolder(program_dir);
  if (!place) {
    Fail(progress, "Setup.exe /UNINSTALL undoes the install recorded in the folder it runs from, and " +
                       display::Quoted(program_dir) + " is no record folder.");
    return kExitUsage;
  }
  // A record others can change is no record of what an administrator's run did.
  if (system.WritesForEveryUser())
    if (const core::Status kept = platform::CheckKeptToAdministrators(program_dir); !kept.ok()) {
      Fail(progress, kept.message());
      return kExitUsage;
    }
  const auto outcome = Undo({*place, /*uninstaller_running=*/true}, progress, fs);
  if (!outcome.ok()) {
    Fail(progress, outcome.message());
    return kExitUsage;
  }
  int code = outcome.value().ok() ? kExitOk : kExitFailed;
  if (!outcome.value().record_gone) return code;
  for (const std::string& key : outcome.value().uninstall_keys) {
    if (const core::Status removed = system.DeleteUninstallEntry(key); !removed.ok()) {
      Fail(progress, "Left the uninstall entry: " + removed.message());
      code = kExitFailed;
    }
  }
  if (const core::Status scheduled = RemoveAtRestart(outcome.value().remove_later, system); !scheduled.ok()) {
    Fail(progress, "Left the uninstaller: " + scheduled.message());
    code = kExitFailed;
  }
  return code;
}

core::Status RemoveAtRestart(const std::vector<std::string>& paths, platform::System& system) {
  for (const std::string& path : paths)
    if (core::Status scheduled = system.DeleteAtRestart(path); !scheduled.ok()) return scheduled;
  return core::Status::Ok();
}

}  // namespace uninstall
