/*
 * Runs one undo from taking the folder's lock to the session's end, where a failure in either the
 * engine or the steps after it decides the result.
 */
#include "install/session/undo_session.h"

#include <utility>

std::vector<std::string> RemoveUninstallEntries(const UndoOutcome& outcome, platform::System& system) {
  std::vector<std::string> left;
  for (const RecordedEntryKey& entry : outcome.uninstall_keys)
    if (const core::Status removed = system.DeleteUninstallEntry(entry.key, entry.only_of_folder); !removed.ok())
      left.push_back("Left the uninstall entry: " + removed.message());
  return left;
}

// The base is built before hooks_, so it gets its two hooks before the move empties the parameter.
UndoSession::UndoSession(ProgressSink& shown, std::string_view program, UndoHooks hooks)
    : LoggedSession(shown, program, SessionOperation::Undo, hooks.running_ide, hooks.folder_lock),
      hooks_(std::move(hooks)) {}

SessionResult UndoSession::Run(const UndoRequest& request, platform::Platform& engine_fs, bool dry_run) {
  if (!dry_run && !HoldFolder(request.place.ide_folder)) return *Result();
  const auto outcome = Undo(request, Log(), engine_fs);
  if (!outcome.ok()) return Refuse(outcome.message());
  bool left = !outcome.value().ok();
  // The record can be gone while a folder is still left, so left may already be true here.
  if (outcome.value().record_gone && !dry_run && hooks_.after_undo)
    for (const std::string& line : hooks_.after_undo(outcome.value())) {
      Log().LogFailure(line);
      Log().ReportFailure(line);
      left = true;
    }
  return End(left ? SessionEnd::Failed : SessionEnd::Done);
}
