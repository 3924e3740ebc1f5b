#pragma once
// What an install session and an undo session share: the log, kept from the session's
// first moment to its last, the running-Morvane guard, the IDE folder's lock, and the end
// that logs the outcome.

#include <chrono>
#include <functional>
#include <memory>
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

// How long a session waits for another install or undo of its IDE folder to end. A run
// takes seconds, and a deployment tool that starts two at once (an install and the
// uninstall of an older assignment, two assignments of one pack) is better served when the
// second waits for the first than when it fails; a minute stays far inside the time those
// tools give an install (Intune and Configuration Manager wait an hour or more), and a run
// that holds the folder longer is better told as "try again later" than waited for.
inline constexpr std::chrono::milliseconds kFolderLockWait{60'000};

// Where a session takes its IDE folder's lock, and how long it waits for it.
struct FolderLocking {
  platform::System* system = &platform::TheSystem();
  std::chrono::milliseconds wait = kFolderLockWait;
};

class LoggedSession {
 public:
  // `shown`: the front end's progress, which the log passes every line on to.
  LoggedSession(ProgressSink& shown, std::string_view program, SessionOperation operation,
                RunningIdeLookup running_ide, FolderLocking locking);

  InstallLog& Log() { return log_; }
  bool Ended() const { return ended_.has_value(); }
  // The session's end once it has one.
  const std::optional<SessionResult>& Result() const { return ended_; }

  // Ends the session: a reason ("Not installed: ...") and the outcome go to the log. The
  // IDE folder's lock, if held, is given up.
  SessionResult End(SessionEnd end, std::string reason = {});
  SessionResult Refuse(std::string reason) { return End(SessionEnd::Refused, std::move(reason)); }

  // Ends the session busy while Morvane runs from the IDE folder: it would write its
  // preferences back when it ends. force_option names the switch that goes on anyway.
  std::optional<SessionResult> RefuseWhileRunning(const std::string& ide_folder, const std::string& force_option);

  // Takes the IDE folder's lock for the rest of the session, so that no other install or
  // undo of the folder runs meanwhile; while another holds it, the log and the front end
  // hear that the session waits. False when the session ended instead: busy when the wait
  // ran out, refused when the system could not lock. Call it on the thread that ends the
  // session (FolderLock).
  bool HoldFolder(const std::string& ide_folder);

 private:
  SessionOperation operation_;
  InstallLog log_;
  RunningIdeLookup running_ide_;
  FolderLocking locking_;
  std::unique_ptr<platform::FolderLock> lock_;
  std::optional<SessionResult> ended_;
};
