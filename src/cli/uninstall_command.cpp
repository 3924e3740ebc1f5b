// langpack uninstall: undoes the installs recorded in a language folder, as Setup.exe
// /UNINSTALL does, for unattended removal and for packs installed by langpack itself.
#include "cli/uninstall_command.h"

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_session.h"
#include "cli/options.h"
#include "cli/shown_text.h"
#include "common/paths.h"
#include "install/run/dry_run_platform.h"
#include "install/session/choice_lists.h"
#include "install/run/item_copy.h"
#include "install/record/record_place.h"
#include "install/record/record_reading.h"
#include "install/pack/setup_pack.h"
#include "install/ide/absolute_paths.h"
#include "install/session/undo_session.h"
#include "platform/system.h"

namespace cli {

namespace {

// Undoes recorded installs from parsed options to exit code. UninstallLogged finds the Morvane
// folder, then the language folder in it, then the place of the record, and passes that to
// UndoSession::Run; a failure on the way refuses the session instead of throwing. RunUninstall
// wraps this between starting and ending the log and turns the session's result into the exit
// code. Progress comes back through UndoConsole, and IdeFolder adds the folder to io.paths so that
// later lines can show it as a path.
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
    "usage or when there is no install record to undo or it cannot be used, 1618 to\n"
    "try again later while Morvane runs from the folder or another install or undo of\n"
    "it runs (waited for up to a minute); nothing was changed for 2 and 1618. On\n"
    "Linux, where a status has 8 bits, 1618 is 75 (EX_TEMPFAIL).\n";

// Without language the records in the folder decide, and without ide_dir the choice is left to
// ChosenIdeFolder. An unset sets stands for an empty list.
struct Request {
  std::optional<std::string> ide_dir;
  std::optional<std::string> language;
  std::optional<std::string> log;
  std::optional<std::string> sets;
  bool dry_run = false;
  bool force = false;
};

// The pointers handed to ParseOptions lead into request, which is returned only after they have
// been filled.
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
  // One ShownText for each stream, since whether text is converted depends on where that stream
  // leads.
  explicit UndoConsole(Streams& io) : io_(io), out_(ShownText::Out(io)), err_(ShownText::Err(io)) {}
  void AddToLog(const std::string& line) override { io_.out << out_.Line(line, TextSource::Pack) << '\n'; }
  // Written to both streams, so that the output alone still tells the whole undo and the error
  // stream shows just what was left.
  void LogFailure(const std::string& line) override {
    AddToLog(line);
    io_.err << err_.Line(line, TextSource::Pack) << '\n';
  }
  void ReportFailure(const std::string&) override {}  // its line went to both streams already

 private:
  Streams& io_;
  const ShownText out_, err_;
};

// Fails without touching io.paths; the caller turns the status into a refusal. On success the
// folder is added at once, because the next steps already name it in their messages.
core::Result<std::string> IdeFolder(const Request& request, Streams& io, platform::Platform& fs) {
  auto absolute = ChosenIdeFolder(request.ide_dir ? std::optional(io.paths.Core(*request.ide_dir)) : std::nullopt,
                                  "--ide-dir", fs);
  if (absolute.ok()) io.paths.Add(absolute.value());
  return absolute;
}

// The language folder named, or the one folder with a record.
core::Result<std::string> LanguageFolder(const Request& request, const std::string& ide_folder,
                                         platform::Platform& fs) {
  // Only the last part of the name counts, so a bare name and a full path to the language folder
  // or file lead to the same folder. The folder is not checked for a record here, unlike in the
  // search below.
  if (request.language) return LanguageFolderName(paths::ExtractFileName(platform::ToCorePath(*request.language)));
  const auto folders = LanguageFoldersWithRecords(fs, ide_folder);
  if (!folders.ok()) return folders.status();
  // An empty list has to be ruled out here, since the code below it takes at least one folder for
  // granted.
  if (folders.value().empty()) return core::Status::Fail("there is no install record in " + ide_folder);
  // A single record needs no --language; with several, nothing is guessed and the user has to
  // choose.
  if (folders.value().size() == 1) return folders.value().front();
  std::string names;
  // The separator goes before each name but the first: German and French become "German, French".
  for (const std::string& folder : folders.value()) names += (names.empty() ? "" : ", ") + folder;
  return core::Status::Fail(ide_folder + " holds the records of several installs (" + names +
                            "): name one with --language");
}

// Named as --ide-dir is, so that they compare with the sets the install recorded.
core::Result<std::vector<std::string>> AbsoluteSets(const Request& request, Streams& io, platform::Platform& fs) {
  // The first set that cannot be made absolute fails the whole list, so the undo does not start
  // with only some of the sets that were named.
  std::vector<std::string> sets;
  for (const std::string& set : CommaList(request.sets.value_or(""))) {
    auto absolute = AbsoluteFile(io.paths.Core(set), fs);
    if (!absolute.ok()) return absolute.status();
    sets.push_back(std::move(absolute).value());
  }
  return sets;
}

// The session up to its end; what stops it before the undo ends it refused.
void UninstallLogged(const Request& request, UndoSession& session, Streams& io, platform::Platform& fs) {
  // Each lookup needs the result of the one before it, so their order is fixed. The cast to void
  // drops what Refuse returns: the session keeps its own result, which RunUninstall reads at the
  // end.
  const auto ide_folder = IdeFolder(request, io, fs);
  if (!ide_folder.ok()) return (void)session.Refuse(ide_folder.message());
  const auto language_folder = LanguageFolder(request, ide_folder.value(), fs);
  if (!language_folder.ok()) return (void)session.Refuse(language_folder.message());
  const auto place = RecordPlaceFor(ide_folder.value(), language_folder.value());
  if (!place.ok()) return (void)session.Refuse(place.message());
  // Noted ahead of the check for a running Morvane, so that the log of a session ending there
  // still says which folder and record it was about.
  session.Log().Note("IDE folder: " + ide_folder.value());
  session.Log().Note("Install record: " + place.value().Record().Full());
  // A true result means the session has already ended, so there is nothing left but to return.
  // Neither --force nor --dry-run asks for the check.
  if (!request.force && !request.dry_run && session.RefuseWhileRunning(ide_folder.value(), "--force")) return;
  session.Log().Note("--- progress");
  // Resolved before Run, so a bad --sets refuses the session while nothing has been changed yet.
  auto sets = AbsoluteSets(request, io, fs);
  if (!sets.ok()) return (void)session.Refuse(sets.message());
  // Built for a real undo too, where it goes unused; it must live until Run returns, as Run may be
  // working through it.
  DryRunPlatform dry_run(fs);
  // --dry-run acts twice: it puts the wrapper in place of fs, and it is told to the session as a
  // flag. The two must agree.
  const SessionResult ended =
      session.Run({place.value(), false, std::move(sets).value()}, request.dry_run ? dry_run : fs, request.dry_run);
  // A refused session never got to show any steps; its reason comes from EndedSession instead.
  if (request.dry_run && ended.end != SessionEnd::Refused) io.out << "Dry run: nothing was changed.\n";
}

// The entries registered for the record, once it is gone.
}  // namespace

// Takes the platform as a parameter, as RunInstall does, so the command can work on another one
// than the real system.
int RunUninstall(const Arguments& args, Streams& io, platform::Platform& fs) {
  const Request request = Parse(args);
  UndoConsole console(io);
  // The session calls this back with the undo's outcome. It works on platform::TheSystem() and not
  // on fs, so a caller that passes its own platform does not redirect this step.
  UndoSession session(console, "langpack", {.running_ide = KnownRunningIde(io), .after_undo = [](const UndoOutcome& outcome) {
                                  return RemoveUninstallEntries(outcome, platform::TheSystem());
                                }});
  // The log is written whatever happens, a usage error included, which is then shown.
  StartLog(session.Log(), request.log, io);
  UninstallLogged(request, session, io, fs);
  // Comes before EndedSession, which throws for a refused session and would leave the log without
  // its end.
  EndLog(session.Log(), request.log, "uninstall", io);
  // Relies on the session having ended: each return in UninstallLogged comes after Refuse,
  // RefuseWhileRunning or Run.
  return EndedSession(*session.Result(), "uninstall", io);
}

namespace {

// Binds the command to the real file system; the signature is the one that Command calls.
int Run(const Arguments& args, Streams& io) { return RunUninstall(args, io, platform::SystemPlatform()); }

}  // namespace

const Command kUninstallCommand = {"uninstall", "undo the installs recorded in a Morvane folder", kHelp, Run};

}  // namespace cli
