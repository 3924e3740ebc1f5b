// langpack install: the install run of Setup.exe without its windows, for unattended
// installs and for trying a pack (--dry-run).
#include "cli/install_command.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_session.h"
#include "cli/options.h"
#include "cli/shown_text.h"
#include "common/display_text.h"
#include "common/paths.h"
#include "common/text.h"
#include "install/run/dry_run_platform.h"
#include "install/session/install_session.h"
#include "install/ide/preference_set_list.h"

namespace cli {

namespace {

// Runs one unattended install from parsed options to exit code. RunInstall builds the sink and the
// session, and InstallLogged takes the session through Prepare, Start, CheckVersion and Run in
// that order, where each of the first three can end it early. Progress comes back through
// ConsoleSink, which writes it to the command's streams. The steps share io.paths: a folder has to
// be added there before a line naming it is printed, or the line shows it as plain text instead of
// as a path of the system.
constexpr char kHelp[] =
    "usage: langpack install [--pack DIR] [--ide-dir DIR] [--items LIST] [--sets LIST]\n"
    "                        [--log FILE] [--force] [--dry-run]\n"
    "\n"
    "Installs the language pack as Setup.exe does and prints its progress lines.\n"
    "--pack DIR     the folder holding setup.ini (default: the folder of langpack)\n"
    "--ide-dir DIR  the Morvane folder (default: the one registered for Morvane)\n"
    "--items LIST   help, manual, templates, reports, preferences, separated by\n"
    "               commas, or all or none (default: every item the pack provides)\n"
    "--sets LIST    the preference sets to update: default (the IDE's default sets),\n"
    "               all (those and the desk user's), users (the personal sets of\n"
    "               every user of the folder), none, set names and paths of\n"
    "               preference files, separated by commas and combined\n"
    "               (default: default)\n"
    "--log FILE     write a log of the run: its settings, every progress line,\n"
    "               failure and preference change, its outcome and exit status\n"
    "--force        install even while Morvane runs from the folder, into a folder\n"
    "               that holds neither Morvane.exe nor a Preferences folder, or\n"
    "               over a newer version of the pack\n"
    "--dry-run      print the progress lines and every preference change, and the\n"
    "               sets that would be saved, and change nothing\n"
    "\n"
    "A pack with a Version in setup.ini repairs the same version, updates an older\n"
    "one and is refused over a newer one (exit status 1638, nothing written).\n"
    "\n"
    "An install keeps a record of what it writes in <language folder>\\Uninstall of\n"
    "the Morvane folder; 'langpack uninstall' undoes it.\n"
    "\n"
    "Exit status: 0 when everything was installed, 1 when a copy or a save failed,\n"
    "2 for bad usage or a pack that cannot be read, 1618 to try again later while\n"
    "Morvane runs from the folder or another install or undo of it runs (waited for\n"
    "up to a minute), 1638 when the folder holds a newer version of the pack\n"
    "(--force installs anyway); nothing was written for 2, 1618 and 1638. On Linux,\n"
    "where a status has 8 bits, 1618 is 75 (EX_TEMPFAIL) and 1638 is 65 (EX_DATAERR).\n";

// An unset optional means the option was not given, which is not the same as an empty value:
// InstallLogged and the session pick the defaults from that difference.
struct Request {
  std::optional<std::string> pack;
  std::optional<std::string> ide_dir;
  std::optional<std::string> items;
  std::optional<std::string> sets;
  std::optional<std::string> log;
  bool dry_run = false;
  bool force = false;
};

// ParseOptions writes through the pointers into request, so request must outlive the call. A
// UsageError leaves from here before RunInstall has made a session or started a log.
Request Parse(const Arguments& args) {
  Request request;
  ParseOptions(args, "install", {{"--dry-run", &request.dry_run}, {"--force", &request.force}},
               {{"--pack", &request.pack},
                {"--ide-dir", &request.ide_dir},
                {"--items", &request.items},
                {"--sets", &request.sets},
                {"--log", &request.log}});
  return request;
}

// The run's lines name paths the command handed the core and quote lines of setup.ini,
// which are the pack's text.
class ConsoleSink : public ProgressSink {
 public:
  // Each stream gets its own ShownText because one may reach a terminal while the other is
  // redirected, and only the terminal one may need converting.
  ConsoleSink(Streams& io, bool show_changes)
      : io_(io), out_(ShownText::Out(io)), err_(ShownText::Err(io)), show_changes_(show_changes) {}
  void AddToLog(const std::string& line) override { io_.out << out_.Line(line, TextSource::Pack) << '\n'; }
  // A failure goes to both streams, so redirected output stays a complete account of the run while
  // the error stream holds the failures alone.
  void LogFailure(const std::string& line) override {
    AddToLog(line);
    io_.err << err_.Line(line, TextSource::Pack) << '\n';
  }
  void ReportFailure(const std::string&) override {}  // its line went to both streams already
  // RunInstall sets show_changes_ from --dry-run, so a real install prints nothing here.
  void PreferenceChanged(const PreferenceChange& c) override {
    if (!show_changes_) return;
    // The path and the rest are converted separately: the path takes the system's form, while
    // section, key and values are in the pack's code page. OneLine comes before Quoted so that a
    // value of several lines stays within its quotes on one line.
    io_.out << "Would set " << out_.Path(c.set_path) << " "
            << out_.Pack(std::string("[")
                             .append(c.section)
                             .append("] ")
                             .append(c.key)
                             .append(": ")
                             .append(display::Quoted(display::OneLine(c.old_value)))
                             .append(" -> ")
                             .append(display::Quoted(display::OneLine(c.new_value))))
            << '\n';
  }
  // Not part of ProgressSink: InstallLogged calls it itself, once the run is over.
  void SavedOnDryRun(const std::string& path) { io_.out << "Would save " << out_.Path(path) << '\n'; }

 private:
  Streams& io_;
  const ShownText out_, err_;
  bool show_changes_;
};

// The session up to its end; failures before the run end it refused.
void InstallLogged(const Request& request, InstallSession& session, ConsoleSink& console, Streams& io,
                   platform::Platform& fs, std::string_view program_dir) {
  // Added before Prepare, since the program folder is the default pack folder and may be named in
  // Prepare's messages.
  io.paths.Add(std::string(program_dir));
  // Only the two folders are turned into core paths here; the item and set lists go on as typed.
  // Without --ide-dir the folder stays nullopt, which leaves the choice to the session.
  const UnattendedRequest unattended{request.pack ? io.paths.Core(*request.pack) : std::string(program_dir),
                                     request.ide_dir ? std::optional(io.paths.Core(*request.ide_dir)) : std::nullopt,
                                     request.items, request.sets, "--ide-dir"};
  std::optional<PreparedInstall> prepared = session.Prepare(unattended, fs);
  if (!prepared) return;
  // The folder and the sets are known only after Prepare, and must be added before Start and Run
  // report lines that name them.
  io.paths.Add(prepared->choices.ide_folder);
  for (const PreferenceSetEntry& set : prepared->choices.pref_sets) io.paths.Add(set.path);
  prepared->choices.keep_record = !request.dry_run;
  // Start gets the name of the overriding option when its check applies and nullopt when it does
  // not. A plain install is guarded; --force or --dry-run alone is enough to lift it. CheckVersion
  // below is lifted by --force only, so a dry run without it can still end there.
  const bool guarded = !request.force && !request.dry_run;
  if (!session.Start(prepared->pack.SetupDir, prepared->choices,
                     guarded ? std::optional<std::string>("--force") : std::nullopt, fs))
    return;
  // A dry run tells what the install would do, the refusal of an older pack too.
  if (!session.CheckVersion(prepared->pack, prepared->choices, fs,
                            request.force ? std::nullopt : std::optional<std::string>("--force")))
    return;
  // The wrapper is built in both cases, but a real install hands fs itself to Run, so the wrapper
  // then has no saved files for the loop below.
  DryRunPlatform dry_run(fs);
  session.Run(prepared->pack, prepared->choices, request.dry_run ? dry_run : fs);
  for (const std::string& saved : dry_run.SavedFiles()) console.SavedOnDryRun(saved);
}

}  // namespace

// The platform and the program folder are parameters, so the whole command can run over another
// platform than the real one. The log belongs to the session, hence the session is made before
// StartLog.
int RunInstall(const Arguments& args, Streams& io, platform::Platform& fs, std::string_view program_dir) {
  const Request request = Parse(args);
  ConsoleSink console(io, request.dry_run);
  InstallSession session(console, "langpack", {.running_ide = KnownRunningIde(io)});
  StartLog(session.Log(), request.log, io);
  InstallLogged(request, session, console, io, fs, program_dir);
  // The log has to be ended before EndedSession, which raises a refused session's reason as a
  // UsageError and would skip whatever follows.
  EndLog(session.Log(), request.log, "install", io);
  // Result is dereferenced unchecked: every early return in InstallLogged must therefore leave a
  // session that has ended.
  return EndedSession(*session.Result(), "install", io);
}

namespace {

int Run(const Arguments& args, Streams& io) {
  return RunInstall(args, io, platform::SystemPlatform(), platform::ProgramDir());
}

}  // namespace

const Command kInstallCommand = {"install", "install the language pack into a Morvane folder", kHelp, Run};

}  // namespace cli
