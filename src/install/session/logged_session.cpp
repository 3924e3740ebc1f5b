/*
 * Keeps one log, one folder lock and one end for a session. RefuseWhileRunning and HoldFolder call
 * End themselves when they stop a session, so their callers only need to return. End does not
 * check for an earlier end: a second call logs another outcome and replaces the stored result.
 */
#include "install/session/logged_session.h"

#include <string>
#include <utility>

#include "common/text.h"
#include "install/session/unattended_install.h"

namespace {

std::string_view RunName(SessionOperation operation) {
  return operation == SessionOperation::Install ? "language pack install" : "language pack undo";
}

}  // namespace

RunningIdeLookup SystemRunningIde(platform::System& system) {
  // Holds the system by reference, so the system must outlive the lookup.
  return [&system](const std::string& ide_folder) { return RunningIde(ide_folder, system); };
}

LoggedSession::LoggedSession(ProgressSink& shown, std::string_view program, SessionOperation operation,
                             RunningIdeLookup running_ide, FolderLocking locking)
    : operation_(operation),
      log_(shown, program, RunName(operation)),
      running_ide_(std::move(running_ide)),
      locking_(locking) {}

SessionResult LoggedSession::End(SessionEnd end, std::string reason) {
  if (!reason.empty())
    log_.Note((operation_ == SessionOperation::Install ? "Not installed: " : "Not undone: ") + reason);
  SessionResult result{end, ExitCodeOf(end), WordOf(operation_, end), std::move(reason)};
  log_.Outcome(result.word, result.exit_code);
  ended_ = result;
  // Given up only after the outcome is logged, so a run waiting for the folder starts once this
  // one has told its end.
  lock_.reset();
  return result;
}

std::optional<SessionResult> LoggedSession::RefuseWhileRunning(const std::string& ide_folder,
                                                               const std::string& force_option) {
  const auto image = running_ide_(ide_folder);
  if (!image) return std::nullopt;
  return End(SessionEnd::Busy,
             RunningIdeMessage(*image, force_option, operation_ == SessionOperation::Install ? "install" : "undo"));
}

// The first try does not wait, so the waiting line is logged only when another run holds the
// folder. Success with a null lock means held; a failed status means locking itself did not work.
bool LoggedSession::HoldFolder(const std::string& ide_folder) {
  auto lock = locking_.system->LockFolder(ide_folder, std::chrono::milliseconds::zero());
  if (lock.ok() && !lock.value()) {
    // Rounded up so that a short wait is not understated: 1500 ms reads 2 s, 60000 ms reads 60 s.
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(locking_.wait).count();
    log_.AddToLog(text::Cat({"Waiting for another install or undo of ", ide_folder, " to end (up to ",
                             std::to_string(seconds), " s)..."}));
    lock = locking_.system->LockFolder(ide_folder, locking_.wait);
  }
  if (!lock.ok()) {
    Refuse(lock.message());
    return false;
  }
  lock_ = std::move(lock).value();
  if (lock_) return true;
  End(SessionEnd::Busy, "another install or undo of " + ide_folder + " is still running; try again later.");
  return false;
}
