#pragma once
// What an install session and an undo session share: the log, kept from the session's
// first moment to its last, the running-Morvane guard, and the end that logs the outcome.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "install/run/progress_sink.h"
#include "install/session/install_log.h"
#include "install/session/session_end.h"
#include "platform/system.h"

// The image of a Morvane running from the IDE folder, if one does (RunningIde).
using RunningIdeLookup = std::function<std::optional<std::string>(const std::string& ide_folder)>;

// The lookup that asks the system which programs run.
RunningIdeLookup SystemRunningIde(platform::System& system);

class LoggedSession {
 public:
  // `shown`: the front end's progress, which the log passes every line on to.
  LoggedSession(ProgressSink& shown, std::string_view program, SessionOperation operation,
                RunningIdeLookup running_ide);

  InstallLog& Log() { return log_; }
  bool Ended() const { return ended_.has_value(); }
  // The session's end once it has one.
  const std::optional<SessionResult>& Result() const { return ended_; }

  // Ends the session: a reason ("Not installed: ...") and the outcome go to the log.
  SessionResult End(SessionEnd end, std::string reason = {});
  SessionResult Refuse(std::string reason) { return End(SessionEnd::Refused, std::move(reason)); }

  // Refuses the session while Morvane runs from the IDE folder: it would write its
  // preferences back when it ends. force_option names the switch that goes on anyway.
  std::optional<SessionResult> RefuseWhileRunning(const std::string& ide_folder, const std::string& force_option);

 private:
  SessionOperation operation_;
  InstallLog log_;
  RunningIdeLookup running_ide_;
  std::optional<SessionResult> ended_;
};
