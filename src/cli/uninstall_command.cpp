// langpack uninstall: undoes the installs recorded in a language folder, as Setup.exe
// /UNINSTALL does, for unattended removal and for packs installed by langpack itself.
#include "cli/uninstall_command.h"

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/options.h"
#include "cli/shown_text.h"
#include "common/paths.h"
#include "install/run/dry_run_platform.h"
#include "install/session/choice_lists.h"
#include "install/session/install_log.h"
#include "install/run/item_copy.h"
#include "install/record/record_place.h"
#include "install/pack/setup_pack.h"
#include "install/ide/absolute_paths.h"
#include "install/session/unattended_install.h"
#include "install/undo/undo_run.h"
#include "platform/system.h"

namespace cli {

namespace {

constexpr char kHelp[] =
    "usage: langpack uninstall [--ide-dir DIR] [--language NAME] [--sets FILES] [--force]\n"
    "                          [--dry-run] [--log FILE]\n"
    "\n"
    "Undoes the installs recorded in a language folder of the Morvane folder, newest\n"
    "first: removes the files they wrote and the folders they created, brings back the\n"
    "files they replaced and the preference values they changed. A file or value changed\n"
    "since is left, and named. Once everything is back, the record goes too; while\n"
    "something is left, it stays, and the undo can be run again.\n"
    "--ide-dir DIR    the Morvane folder (default: the one registered for Morvane)\n"
    "--language NAME  the language folder or language file of the install to undo,\n"
    "                 when the Morvane folder holds the records of several\n"
    "--sets FILES     the preference files outside the Morvane folder's Preferences\n"
    "                 folder that the install was given with --sets (or /SETS=),\n"
    "                 separated by commas: their changes are undone too; those of a\n"
    "                 set not named are left\n"
    "--force          undo even while Morvane runs from the folder\n"
    "--dry-run        print the steps of the undo, and change nothing\n"
    "--log FILE       write a log of the undo: its settings, every step and failure,\n"
    "                 its outcome and exit status\n"
    "\n"
    "Only what an install of the record could have written is undone: a record naming\n"
    "anything else is refused whole, before anything changes.\n"
    "\n"
    "Exit status: 0 when everything was put back, 1 when something was left, 2 for bad\n"
    "usage, when there is no install record to undo or it cannot be used, or while\n"
    "Morvane runs from the folder (nothing was changed).\n";

struct Request {
  std::optional<std::string> ide_dir;
  std::optional<std::string> language;
  std::optional<std::string> log;
  std::optional<std::string> sets;
  bool dry_run = false;
  bool force = false;
};

Request Parse(const Arguments& args) {
  Request request;
  ParseOptions(args, "uninstall", {{"--dry-run", &request.dry_run}, {"--force", &request.force}},
               {{"--ide-dir", &request.ide_dir}, {"--language", &request.language}, {"--log", &request.log},
                {"--sets", &request.sets}});
  return request;
}

// Progress on standard output; a step left goes to standard error as well. The lines name
// paths below the folder the command handed the core and quote the sets' values, which are
// the pack's text.
class UndoConsole : public ProgressSink {
 public:
  explicit UndoConsole(Streams& io) : io_(io), out_(ShownText::Out(io)), err_(ShownText::Err(io)) {}
  void AddToLog(const std::string& line) override { io_.out << out_.Line(line, TextSource::Pack) << '\n'; }
  void LogFailure(const std::string& line) override {
    AddToLog(line);
    io_.err << err_.Line(line, TextSource::Pack) << '\n';
  }
  void ReportFailure(const std::string&) override {}  // its line went to both streams already

 private:
  Streams& io_;
  const ShownText out_, err_;
};

std::string IdeFolder(const Request& request, Streams& io, platform::Platform& fs) {
  std::string folder;
  if (request.ide_dir) {
    if (request.ide_dir->empty()) throw UsageError("--ide-dir must name a folder");
    folder = io.paths.Core(*request.ide_dir);
  } else {
    folder = Required(ProposedIdeFolder(fs));
    if (folder.empty()) throw UsageError("no Morvane folder is registered; name one with --ide-dir");
  }
  std::string absolute = Required(AbsoluteFolder(folder, fs));
  io.paths.Add(absolute);
  return absolute;
}

// The language folder named, or the one folder with a record.
std::string LanguageFolder(const Request& request, const std::string& ide_folder, platform::Platform& fs) {
  if (request.language) return LanguageFolderName(paths::ExtractFileName(platform::ToCorePath(*request.language)));
  const std::vector<std::string> folders = Required(LanguageFoldersWithRecords(fs, ide_folder));
  if (folders.empty()) throw UsageError("there is no install record in " + ide_folder);
  if (folders.size() == 1) return folders.front();
  std::string names;
  for (const std::string& folder : folders) names += (names.empty() ? "" : ", ") + folder;
  throw UsageError(ide_folder + " holds the records of several installs (" + names + "): name one with --language");
}

int UninstallLogged(const Request& request, InstallLog& log, Streams& io, platform::Platform& fs) {
  const std::string ide_folder = IdeFolder(request, io, fs);
  const RecordPlace place = Required(RecordPlaceFor(ide_folder, LanguageFolder(request, ide_folder, fs)));
  log.Note("IDE folder: " + ide_folder);
  log.Note("Install record: " + place.Record().Full());
  if (!request.force && !request.dry_run)
    if (const auto ide = RunningIde(ide_folder, platform::TheSystem())) {
      io.paths.Add(*ide);
      throw UsageError(RunningIdeMessage(*ide, "--force", "undo"));
    }
  log.Note("--- progress");
  DryRunPlatform dry_run(fs);
  std::vector<std::string> sets;
  // Named as --ide-dir is, so that they compare with the sets the install recorded.
  for (const std::string& set : CommaList(request.sets.value_or("")))
    sets.push_back(Required(AbsoluteFile(io.paths.Core(set), fs)));
  const UndoOutcome outcome =
      Required(Undo({place, false, std::move(sets)}, log, request.dry_run ? dry_run : fs));
  int code = outcome.ok() ? kExitOk : kExitFailed;
  if (request.dry_run) {
    io.out << "Dry run: nothing was changed.\n";
  } else if (outcome.record_gone) {
    for (const std::string& key : outcome.uninstall_keys) {
      if (const core::Status removed = platform::TheSystem().DeleteUninstallEntry(key); !removed.ok()) {
        log.LogFailure("Left the uninstall entry: " + removed.message());
        code = kExitFailed;
      }
    }
  }
  log.Outcome(code == kExitOk ? "undone" : "finished with errors", code);
  return code;
}

}  // namespace

int RunUninstall(const Arguments& args, Streams& io, platform::Platform& fs) {
  const Request request = Parse(args);
  UndoConsole console(io);
  InstallLog log(console, "langpack", "language pack undo");
  // The log is written whatever happens, a usage error included, which then goes on to be shown.
  std::optional<UsageError> refused;
  int code = kExitUsage;
  try {
    code = UninstallLogged(request, log, io, fs);
  } catch (const UsageError& e) {
    refused = e;
    log.Note(std::string("Not undone: ") + e.what());
    log.Outcome("not undone", kExitUsage);
  }
  if (request.log)
    if (const core::Status saved = log.Save(io.paths.Core(*request.log), fs); !saved.ok())
      io.err << "langpack uninstall: the log was not written: "
             << ShownText::Err(io).Line(saved.message(), TextSource::System) << '\n';
  if (refused) throw *refused;
  return code;
}

namespace {

int Run(const Arguments& args, Streams& io) { return RunUninstall(args, io, platform::SystemPlatform()); }

}  // namespace

const Command kUninstallCommand = {"uninstall", "undo the installs recorded in a Morvane folder", kHelp, Run};

}  // namespace cli
