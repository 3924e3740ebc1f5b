#pragma once
// The platform an install run writes through when it keeps a record: every folder it
// creates, file it copies and set it saves is recorded by the journal before the real
// platform is asked to do it. A step the journal cannot record fails and is not taken.

#include "install/record/record_journal.h"
#include "platform/forwarding_platform.h"

class RecordingPlatform : public platform::ForwardingPlatform {
 public:
  RecordingPlatform(platform::Platform& real, RecordJournal& journal) : ForwardingPlatform(real), journal_(journal) {}

  core::Status WriteFileAtomic(const std::string& path, std::string_view bytes) override;
  core::Status SaveFileBelow(const platform::PathBelow& path, std::string_view bytes) override;
  core::Status CopyFile(const platform::PathBelow& source, const platform::PathBelow& target) override;
  core::Status ForceDirectories(const platform::PathBelow& path) override;

 private:
  RecordJournal& journal_;
};

// Passes every progress line on and hands each preference change to the journal.
class PreferenceRecorder : public ProgressSink {
 public:
  PreferenceRecorder(ProgressSink& shown, RecordJournal& journal) : shown_(shown), journal_(journal) {}

  void AddToLog(const std::string& line) override { shown_.AddToLog(line); }
  void LogFailure(const std::string& line) override { shown_.LogFailure(line); }
  void ReportFailure(const std::string& message) override { shown_.ReportFailure(message); }
  void PreferenceChanged(const PreferenceChange& change) override {
    journal_.PreferenceChanged(change);
    shown_.PreferenceChanged(change);
  }

 private:
  ProgressSink& shown_;
  RecordJournal& journal_;
};
