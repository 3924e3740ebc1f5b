/*
 * Gathers what an install needs when nobody can be asked, filling in defaults for what the request
 * leaves out and handing back the status of the first step that fails. PrepareInstall loads the
 * pack first and then makes the choices, using ChosenIdeFolder for the folder. RunningIde and
 * RunningIdeMessage serve the guard against a running Morvane.
 */
#include "install/session/unattended_install.h"

#include <utility>

#include "common/paths.h"
#include "common/text.h"
#include "formats/language_file.h"
#include "install/ide/absolute_paths.h"
#include "install/ide/registered_folder.h"
#include "install/session/choice_lists.h"

core::Result<PreparedInstall> PrepareInstall(const UnattendedRequest& request, platform::Platform& fs) {
  PreparedInstall prepared;
  if (core::Status loaded = LoadSetupPack(prepared.pack, request.pack_folder, fs); !loaded.ok()) return loaded;
  if (core::Status found = RequireLanguageFile(prepared.pack); !found.ok()) return found;
  // The version itself is dropped; it is read only so that a bad one fails here, before the
  // choices are made.
  if (const auto version = ReadPackVersion(prepared.pack); !version.ok()) return version.status();
  auto items = ChooseItems(request.items.value_or("all"), ReadProvidedItems(prepared.pack));
  if (!items.ok()) return items.status();
  prepared.choices.items = items.value();

  // The folder comes before the sets, because ChooseSets needs it.
  auto absolute = ChosenIdeFolder(request.ide_folder, request.dir_option, fs);
  if (!absolute.ok()) return absolute.status();
  prepared.choices.ide_folder = std::move(absolute).value();
  auto sets = ChooseSets(request.sets.value_or("default"), prepared.choices.ide_folder, fs);
  if (!sets.ok()) return sets.status();
  PreferenceSetList chosen = std::move(sets).value();
  prepared.choices.pref_sets = std::move(chosen.entries);
  prepared.choices.passed_over_sets = std::move(chosen.passed_over);
  prepared.choices.set_notes = std::move(chosen.notes);
  // The install record names the pack by its language.
  TLanguageFile language;
  if (core::Status loaded = language.TryLoadFromFile(prepared.pack.LanguageFilePath, fs); !loaded.ok())
    return loaded;
  prepared.choices.language_name = language.LanguageName;
  return prepared;
}

// An absent name asks for the registered folder; a name that is present but empty is an error, not
// a request for the default. Either way the folder goes through AbsoluteFolder last.
core::Result<std::string> ChosenIdeFolder(const std::optional<std::string>& named, const std::string& dir_option,
                                          platform::Platform& fs) {
  std::string folder;
  if (named) {
    if (named->empty()) return core::Status::Fail(dir_option + " must name a folder");
    folder = *named;
  } else {
    auto proposed = ProposedIdeFolder(fs);
    if (!proposed.ok()) return proposed.status();
    // An empty proposal is a successful answer that found nothing, so it needs its own message.
    if (proposed.value().empty()) return core::Status::Fail("no Morvane folder is registered; name one with " + dir_option);
    folder = std::move(proposed).value();
  }
  return AbsoluteFolder(folder, fs);
}

std::optional<std::string> RunningIde(const std::string& ide_folder, platform::System& system) {
  return system.RunningImageOf(paths::Join(paths::RemoveBackslash(ide_folder), "Morvane.exe"));
}

// The word in run serves as noun and verb: "undo" reads "start the undo again, or undo anyway with
// ...".
std::string RunningIdeMessage(const std::string& image, const std::string& force_option, const std::string& run) {
  return text::Cat({"Morvane is running (", image,
                    "): it would overwrite the preferences when it ends and holds the language file open. Close it "
                    "and start the ",
                    run, " again, or ", run, " anyway with ", force_option, "."});
}
