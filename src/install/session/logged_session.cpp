#include "install/session/logged_session.h"

#include <utility>

#include "install/session/unattended_install.h"

namespace {

std::string_view RunName(SessionOperation operation) {
  return operation == SessionOperation::Install ? "language pack install" : "language pack undo";
}

}  // namespace

RunningIdeLookup SystemRunningIde(platform::System& system) {
  return [&system](const std::string& ide_folder) { return RunningIde(ide_folder, system); };
}

LoggedSession::LoggedSession(ProgressSink& shown, std::string_view program, SessionOperation operation,
                             RunningIdeLookup running_ide)
    : operation_(operation), log_(shown, program, RunName(operation)), running_ide_(std::move(running_ide)) {}

SessionResult LoggedSession::End(SessionEnd end, std::string reason) {
  if (!reason.empty())
    log_.Note((operation_ == SessionOperation::Install ? "Not installed: " : "Not undone: ") + reason);
  SessionResult result{end, ExitCodeOf(end), WordOf(operation_, end), std::move(reason)};
  log_.Outcome(result.word, result.exit_code);
  ended_ = result;
  return result;
}

std::optional<SessionResult> LoggedSession::RefuseWhileRunning(const std::string& ide_folder,
                                                               const std::string& force_option) {
  const auto image = running_ide_(ide_folder);
  if (!image) return std::nullopt;
  return Refuse(RunningIdeMessage(*image, force_option, operation_ == SessionOperation::Install ? "install" : "undo"));
}
