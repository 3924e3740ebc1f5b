#include "install/session/install_session.h"

#include <utility>

#include "install/ide/morvane_folder.h"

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
  return !RefuseWhileRunning(choices.ide_folder, *force_option);
}

InstallSessionResult InstallSession::Run(SetupPack& pack, const InstallChoices& choices,
                                         platform::Platform& engine_fs, InstallEvents& watch) {
  // A run that keeps no record writes nothing another run could meet.
  if (choices.keep_record && !HoldFolder(choices.ide_folder)) return {*Result(), {.stopped = true}};
  const InstallOutcome outcome = Install(pack, pack.LanguageFilePath, choices, Log(), engine_fs, watch);
  if (hooks_.after_install) hooks_.after_install(choices, pack.LanguageFilePath, Log());
  return {End(EndOf(outcome)), outcome};
}
