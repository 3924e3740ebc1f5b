// langpack install: the install run of Setup.exe without its windows, for unattended
// installs and for trying a pack (--dry-run).
#include "cli/install_command.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/text.h"
#include "install/dry_run_platform.h"
#include "install/install_choices.h"
#include "install/install_run.h"
#include "install/preference_sets.h"
#include "install/setup_pack.h"

namespace cli {

namespace {

constexpr char kHelp[] =
    "usage: langpack install [--pack DIR] [--ide-dir DIR] [--items LIST] [--sets LIST] [--dry-run]\n"
    "\n"
    "Installs the language pack as Setup.exe does and prints its progress lines.\n"
    "--pack DIR     the folder holding setup.ini (default: the folder of langpack)\n"
    "--ide-dir DIR  the Morvane folder (default: the one registered for Morvane)\n"
    "--items LIST   help, manual, templates, reports, preferences, separated by\n"
    "               commas, or all or none (default: every item the pack provides)\n"
    "--sets LIST    the preference sets to update: default (the IDE's default sets),\n"
    "               all, none, or set names and paths of preference files separated\n"
    "               by commas (default: default)\n"
    "--dry-run      print the progress lines and every preference change, and the\n"
    "               sets that would be saved, and change nothing\n"
    "\n"
    "Exit status: 0 when everything was installed, 1 when a copy or a save failed,\n"
    "2 for bad usage or a pack that cannot be read.\n";

struct Request {
  std::optional<std::string> pack;
  std::optional<std::string> ide_dir;
  std::optional<std::string> items;
  std::optional<std::string> sets;
  bool dry_run = false;
};

Request Parse(const Arguments& args) {
  Request request;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--dry-run") {
      request.dry_run = true;
      continue;
    }
    std::optional<std::string>* value = arg == "--pack"      ? &request.pack
                                        : arg == "--ide-dir" ? &request.ide_dir
                                        : arg == "--items"   ? &request.items
                                        : arg == "--sets"    ? &request.sets
                                                             : nullptr;
    if (!value) throw UsageError("unknown argument '" + arg + "' (see 'langpack install --help')");
    if (i + 1 == args.size()) throw UsageError(arg + " needs a value");
    *value = args[++i];
  }
  return request;
}

std::string IdeFolder(const std::optional<std::string>& given, platform::Platform& fs) {
  if (given) {
    if (given->empty()) throw UsageError("--ide-dir must name a folder");
    return platform::ToCorePath(*given);
  }
  std::string proposed = Required(ProposedIdeFolder(fs));
  if (proposed.empty()) throw UsageError("no Morvane folder is registered; name one with --ide-dir");
  return proposed;
}


class ConsoleSink : public ProgressSink {
 public:
  ConsoleSink(Streams& io, bool show_changes) : io_(io), show_changes_(show_changes) {}
  void AddToLog(const std::string& line) override { io_.out << line << '\n'; }
  void LogFailure(const std::string& line) override {
    io_.out << line << '\n';
    io_.err << line << '\n';
  }
  void ReportFailure(const std::string&) override {}  // its line went to both streams already
  void PreferenceChanged(const PreferenceChange& c) override {
    if (show_changes_)
      io_.out << "Would set " << c.set_path << " [" << c.section << "] " << c.key << ": " << paths::Quoted(OneLine(c.old_value))
              << " -> " << paths::Quoted(OneLine(c.new_value)) << '\n';
  }

 private:
  Streams& io_;
  bool show_changes_;
};

}  // namespace

int RunInstall(const Arguments& args, Streams& io, platform::Platform& fs, std::string_view program_dir) {
  const Request request = Parse(args);
  SetupPack pack;
  InstallChoices choices;
  RequireOk(LoadSetupPack(pack, request.pack ? platform::ToCorePath(*request.pack) : std::string(program_dir), fs));
  RequireOk(RequireLanguageFile(pack));
  choices.items = Required(ChooseItems(request.items.value_or("all"), ReadProvidedItems(pack)));
  choices.ide_folder = IdeFolder(request.ide_dir, fs);
  choices.pref_sets = Required(ChooseSets(request.sets.value_or("default"), choices.ide_folder, fs));

  ConsoleSink sink(io, request.dry_run);
  if (!request.dry_run) return Install(pack, pack.LanguageFilePath, choices, sink, fs).ok() ? kExitOk : kExitFailed;
  DryRunPlatform dry_run(fs);
  const InstallOutcome outcome = Install(pack, pack.LanguageFilePath, choices, sink, dry_run);
  for (const std::string& saved : dry_run.SavedFiles()) io.out << "Would save " << saved << '\n';
  return outcome.ok() ? kExitOk : kExitFailed;
}

namespace {

int Run(const Arguments& args, Streams& io) {
  return RunInstall(args, io, platform::SystemPlatform(), platform::ProgramDir());
}

}  // namespace

const Command kInstallCommand = {"install", "install the language pack into a Morvane folder", kHelp, Run};

}  // namespace cli
