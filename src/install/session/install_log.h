#pragma once
// The log of one run: what an administrator keeps of an unattended install, and what a
// user sends when something went wrong. It passes every line on to the front end and
// keeps it, with the run's settings before it and its outcome after it. A line holds names
// and values from outside (the pack, the record, the files below the IDE folder); the log
// keeps it escaped (display::Escaped), so that no line break but the log's own starts a line.
//
// Once told its file, the log writes each line there as it comes: a run killed or timed
// out leaves every line up to its last. The lines before (the file's name may need the
// pack's title and language) go there first.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "install/run/install_run.h"
#include "install/run/progress_sink.h"
#include "platform/log_file.h"
#include "platform/platform.h"

// Where a run's log goes.
struct LogPlace {
  std::string path;
  // A file the user named (/LOG=, --log) is the run's own, started empty; the default log
  // keeps the runs before (default_log.h).
  bool named = false;
};

class InstallLog : public ProgressSink {
 public:
  // `program` names the front end ("Setup.exe", "langpack") and `run` what it does; the
  // time is taken now.
  InstallLog(ProgressSink& shown, std::string_view program, std::string_view run = "language pack install");

  // The settings of the run; where a run ends before them, the log goes without.
  void Settings(const std::string& pack_folder, const InstallChoices& choices);
  // A line of the log's own, not shown: a start-up failure the front end shows its way.
  void Note(std::string_view line);
  void Outcome(std::string_view outcome, int exit_code);

  // The log's lines joined with CR LF, as a Windows text file.
  std::string Text() const;
  // From now on the log goes to the file at `place`, the lines so far first. Told once: a
  // second place is not taken, and the first one's answer is given again. A file that
  // cannot be opened leaves the run as it is; only the log is lost.
  core::Status WriteTo(const LogPlace& place, platform::LogFiles& files = platform::SystemLogFiles());
  // How the file fared: a failure once a line could not be written (no line is written
  // after it, so the file holds no gap), or when the log was never told its place.
  core::Status Written() const;

  void AddToLog(const std::string& line) override;
  void LogFailure(const std::string& line) override;
  void ReportFailure(const std::string& message) override { shown_.ReportFailure(message); }
  void PreferenceChanged(const PreferenceChange& change) override;

 private:
  void Keep(std::string_view line);
  void Write(std::string_view bytes);

  ProgressSink& shown_;
  std::string started_;
  std::vector<std::string> lines_;
  std::unique_ptr<platform::LogFile> file_;
  std::optional<core::Status> written_;  // none: not told its place yet
};

// The file /LOG= names, else the default log of the pack's title and language.
LogPlace SetupLogPlace(const std::optional<std::string>& named, std::string_view title,
                       std::string_view language_name);

// The default log of Setup.exe: "<Title> - <LanguageName>.log" ("<Title>.log" before the
// language is known) in the user's temporary folder, with characters Windows refuses in a
// name replaced.
std::string DefaultLogPath(std::string_view title, std::string_view language_name);
