/*
 * Carries one install from request to logged end in steps the front end calls in turn: Prepare
 * yields pack and choices, Start logs them and guards the folder, CheckVersion compares versions,
 * and Run installs. A step that refuses has already ended the session through the inherited End;
 * Run does not look at that, so the front end must stop at a false or an empty return. Without a
 * force option Start only logs, and an older pack is noted and let through.
 */
#include "install/session/install_session.h"

#include <utility>

#include "install/ide/morvane_folder.h"
#include "install/session/version_rule.h"

// The base is built before hooks_, so it copies its two hooks while the parameter is still whole;
// the move comes after.
InstallSession::InstallSession(ProgressSink& shown, std::string_view program, InstallHooks hooks)
    : LoggedSession(shown, program, SessionOperation::Install, hooks.running_ide, hooks.folder_lock),
      hooks_(std::move(hooks)) {}

std::optional<PreparedInstall> InstallSession::Prepare(const UnattendedRequest& request, platform::Platform& fs) {
  auto prepared = PrepareInstall(request, fs);
  if (!prepared.ok()) {
    Refuse(prepared.message());
    return std::nullopt;
  }
  return std::move(prepared).value();
}

bool InstallSession::Start(const std::string& pack_folder, const InstallChoices& choices,
                           const std::optional<std::string>& force_option, platform::Platform& fs) {
  Log().Settings(pack_folder, choices);
  if (!force_option) return true;
  // Where no one can be asked, as page 1 asks, a mistyped folder would be made and filled.
  if (const std::string why = NotMorvaneFolderReason(choices.ide_folder, fs); !why.empty()) {
    Refuse(why + ". Name the Morvane folder, or install into this one anyway with " + *force_option + ".");
    return false;
  }
  // A result here means the session has already ended busy.
  return !RefuseWhileRunning(choices.ide_folder, *force_option);
}

bool InstallSession::CheckVersion(SetupPack& pack, const InstallChoices& choices, platform::Platform& fs,
                                  const std::optional<std::string>& force_option) {
  const std::string publisher = PackPublisher(pack);
  Log().Note("Pack publisher: " + (publisher.empty() ? std::string("none") : publisher));
  const auto decided = DecideVersionFor(pack, choices.ide_folder, fs);
  if (!decided.ok()) {
    Refuse(decided.message());
    return false;
  }
  const VersionDecision& d = decided.value();
  Log().Note("Pack version: " + (d.pack ? d.pack->text : std::string("none")));
  if (d.pack) Log().Note("Installed version: " + (d.installed ? d.installed->text : std::string("none recorded")));
  switch (d.step) {
    case VersionStep::Unversioned:
      Log().Note(d.pack ? "Version: not compared, the folder's record names none"
                        : "Version: not compared, the pack has none");
      return true;
    case VersionStep::Repair:
      Log().Note("Version: repair, the same version " + d.installed->text + " again");
      return true;
    case VersionStep::Update:
      Log().Note("Version: update from " + d.installed->text + " to " + d.pack->text);
      return true;
    // Left for the code below the switch, which reads both versions unchecked, so this step must
    // come with both set.
    case VersionStep::Older: break;
  }
  const std::string reason = OlderVersionReason(*d.installed, *d.pack, choices.ide_folder);
  if (!force_option) {
    Log().Note("Version: " + reason + "; installed anyway");
    return true;
  }
  Log().Note("Version: refused");
  End(SessionEnd::NewerInstalled, reason + "; install it anyway with " + *force_option + ".");
  return false;
}

// HoldFolder returns false only after ending the session, so Result() has a value to dereference
// there.
InstallSessionResult InstallSession::Run(SetupPack& pack, const InstallChoices& choices,
                                         platform::Platform& engine_fs, InstallEvents& watch) {
  // A run that keeps no record writes nothing another run could meet.
  if (choices.keep_record && !HoldFolder(choices.ide_folder)) return {*Result(), {.stopped = true}};
  InstallOutcome outcome = Install(pack, pack.LanguageFilePath, choices, Log(), engine_fs, watch);
  if (hooks_.after_install)
    for (const std::string& line : hooks_.after_install(choices, pack.LanguageFilePath, Log())) {
      Log().LogFailure(line);
      Log().ReportFailure(line);
      ++outcome.failed_after;
    }
  // End gives the folder's lock up, so it comes after the hook, when failed_after holds its final
  // count.
  return {End(EndOf(outcome)), outcome};
}
