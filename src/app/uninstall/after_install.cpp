/*
 * Turns the record an install left behind into an uninstaller entry: the IDE folder and language
 * file name give the record's place, the record is read there, and its registration ends in log
 * notes or in one failure line for the caller. The hook binds the platform and system so that the
 * session need only pass the run's own data.
 */
#include "app/uninstall/after_install.h"
#include "app/uninstall/uninstaller.h"
#include "common/display_text.h"
#include "common/paths.h"
#include "install/record/record_place.h"
#include "install/record/record_reading.h"

namespace uninstall {

std::vector<std::string> RegisterAfterInstall(const std::string& ide_folder, const std::string& language_file,
                                              InstallLog& log, platform::Platform& fs, platform::System& system) {
  const std::string file_name = paths::ExtractFileName(language_file);
  const auto place = RecordPlaceFor(ide_folder, file_name);
  // Without a place the install stopped before writing; without a record file it wrote
  // nothing. Either way there is nothing to remove.
  if (!place.ok()) return {};
  const auto record = ReadRecord(fs, place.value());
  // Only a successful read that found no record ends quietly here. A failed read goes on, and its
  // status becomes the failure line below; the null check also makes the later dereference valid.
  if (record.ok() && !record.value()) return {};
  // Read once, for both the check above and the registration.
  const auto registered = record.ok() ? RegisterUninstaller(place.value(), *record.value(), fs, system)
                                      : core::Result<RegisteredUninstaller>(record.status());
  if (!registered.ok()) return {"The uninstaller was not registered: " + registered.message()};
  if (registered.value().rights == RecordFolderRights::AdministratorsOnly)
    log.Note("The record folder " + display::Quoted(place.value().Folder().Full()) +
             " is kept to Administrators and SYSTEM (a protected access list), as the entry is every user's.");
  log.Note("Uninstaller registered in the list of installed programs: " + registered.value().key);
  return {};
}

decltype(InstallHooks::after_install) AfterInstallHook(platform::Platform& fs, platform::System& system) {
  // Both objects are captured by reference, so they must outlive the returned function.
  return [&fs, &system](const InstallChoices& choices, const std::string& language_file, InstallLog& log) {
    return RegisterAfterInstall(choices.ide_folder, language_file, log, fs, system);
  };
}

}  // namespace uninstall
