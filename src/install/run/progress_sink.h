#pragma once
// Where the install run reports to: the wizard's progress text, or langpack's output.

#include <string>
#include <string_view>

// One preference written into a set: which set, where, and the value before and after.
// Told while the change is made: the texts are the run's own and last only as long as the
// call, so a merge of thousands of keys copies none of them for listeners that keep none.
struct PreferenceChange {
  std::string_view set_path;
  std::string_view section;
  std::string_view key;
  std::string_view old_value;
  std::string_view new_value;
  // What undo needs to put the set back line for line: a key that was absent goes again
  // (old_value is then empty), and so does a section the write had to add.
  bool key_was_absent = false;
  bool section_was_absent = false;
};

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  // One line of the progress text.
  virtual void AddToLog(const std::string& line) = 0;
  // A line of the progress text that tells of a failure; a console front end also sends it
  // to its error stream.
  virtual void LogFailure(const std::string& line) { AddToLog(line); }
  // A failure the user must see beyond the progress text (a set that could not be saved,
  // a run that had to stop). Its text has already been logged through LogFailure.
  virtual void ReportFailure(const std::string& message) = 0;
  // Every write into a preference set, for front ends that show what changes.
  virtual void PreferenceChanged(const PreferenceChange&) {}
};

// Progress that goes nowhere: a run no window shows, or a walk that only counts.
class NoProgress : public ProgressSink {
 public:
  void AddToLog(const std::string&) override {}
  void ReportFailure(const std::string&) override {}
};
