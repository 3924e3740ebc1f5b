#pragma once
// A progress sink that keeps everything the install run tells it.

#include <string>
#include <vector>

#include "install/run/progress_sink.h"

namespace testing_support {

// A change as a test keeps it: the run's texts last only as long as the call that tells it.
struct KeptChange {
  explicit KeptChange(const PreferenceChange& c)
      : set_path(c.set_path),
        section(c.section),
        key(c.key),
        old_value(c.old_value),
        new_value(c.new_value),
        key_was_absent(c.key_was_absent),
        section_was_absent(c.section_was_absent) {}
  std::string set_path;
  std::string section;
  std::string key;
  std::string old_value;
  std::string new_value;
  bool key_was_absent;
  bool section_was_absent;
};

class RecordingSink : public ProgressSink {
 public:
  std::vector<std::string> lines;     // the whole progress text, failure lines included
  std::vector<std::string> failures;  // the lines logged as failures
  std::vector<std::string> reports;   // what the user would see in a message box
  std::vector<KeptChange> changes;

  void AddToLog(const std::string& line) override { lines.push_back(line); }
  void LogFailure(const std::string& line) override {
    lines.push_back(line);
    failures.push_back(line);
  }
  void ReportFailure(const std::string& message) override { reports.push_back(message); }
  void PreferenceChanged(const PreferenceChange& change) override { changes.emplace_back(change); }
};

}  // namespace testing_support
