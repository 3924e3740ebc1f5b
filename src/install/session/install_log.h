#pragma once
// The log of one run: what an administrator keeps of an unattended install, and what a
// user sends when something went wrong. It passes every line on to the front end and
// keeps it, with the run's settings before it and its outcome after it. A line holds names
// and values from outside (the pack, the record, the files below the IDE folder); the log
// keeps it escaped (display::Escaped), so that no line break but the log's own starts a line.

#include <string>
#include <string_view>
#include <vector>

#include "install/run/install_run.h"
#include "install/run/progress_sink.h"
#include "platform/platform.h"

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
  core::Status Save(const std::string& path, platform::Platform& fs) const;

  void AddToLog(const std::string& line) override;
  void LogFailure(const std::string& line) override;
  void ReportFailure(const std::string& message) override { shown_.ReportFailure(message); }
  void PreferenceChanged(const PreferenceChange& change) override;

 private:
  void Keep(std::string_view line);

  ProgressSink& shown_;
  std::vector<std::string> lines_;
};

// The default log of Setup.exe: "<Title> - <LanguageName>.log" ("<Title>.log" before the
// language is known) in the user's temporary folder, with characters Windows refuses in a
// name replaced.
std::string DefaultLogPath(std::string_view title, std::string_view language_name);
