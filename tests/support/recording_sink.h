#pragma once
// A progress sink that keeps everything the install run tells it.

#include <string>
#include <vector>

#include "install/run/progress_sink.h"

namespace testing_support {

class RecordingSink : public ProgressSink {
 public:
  std::vector<std::string> lines;     // the whole progress text, failure lines included
  std::vector<std::string> failures;  // the lines logged as failures
  std::vector<std::string> reports;   // what the user would see in a message box
  std::vector<PreferenceChange> changes;

  void AddToLog(const std::string& line) override { lines.push_back(line); }
  void LogFailure(const std::string& line) override {
    lines.push_back(line);
    failures.push_back(line);
  }
  void ReportFailure(const std::string& message) override { reports.push_back(message); }
  void PreferenceChanged(const PreferenceChange& change) override { changes.push_back(change); }
};

}  // namespace testing_support
