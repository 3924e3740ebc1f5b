#pragma once
// The steps of an install run as the run tells them, each at the moment it is about to be
// taken or has been: what keeps the record for undo and what moves a progress bar listen
// here, so that neither has to stand in for the platform and see writes that are not the
// run's own steps.

#include <functional>
#include <string>
#include <utility>

#include "install/run/progress_sink.h"
#include "platform/platform.h"

// Takes note of nothing: the events of a run without a record and without a bar.
class InstallEvents {
 public:
  virtual ~InstallEvents() = default;

  // A step whose event fails is not taken; the failure stands for the step's own.
  // Before the folders of the path are created.
  virtual core::Status FoldersToCreate(const platform::PathBelow&) { return core::Status::Ok(); }
  // Before a copy writes its target, with what it is about to write; told only where
  // ReadsCopies, since a copy that need not read its source into memory leaves it to the
  // system.
  virtual core::Status FileToCopy(const platform::PathBelow& /*target*/, const platform::CopyToWrite&) {
    return core::Status::Ok();
  }
  virtual bool ReadsCopies() const { return false; }
  // Once one or more copies were told (FileToCopy), before the first of them writes; then
  // right before each of them writes its target.
  virtual core::Status CopiesToWrite() { return core::Status::Ok(); }
  virtual core::Status FileToWrite(const platform::PathBelow& /*target*/) { return core::Status::Ok(); }
  // Before a preference set is saved.
  virtual core::Status SetToSave() { return core::Status::Ok(); }

  // After a copy was attempted, whatever its outcome, unless a link refused it before
  // anything was read or written: one for each copy the run counts.
  virtual void FileCopied(const std::string& /*target*/) {}
  // After a preference was written into a set in memory.
  virtual void PreferenceChanged(const PreferenceChange&) {}
};

// The events of a run that keeps no record and moves no bar: one for every such run, as it
// keeps nothing.
inline InstallEvents& NoInstallEvents() {
  static InstallEvents none;
  return none;
}

// The run's events told to two listeners in turn; a step the first refuses is not told to
// the second, since it will not be taken.
class BothEvents : public InstallEvents {
 public:
  BothEvents(InstallEvents& first, InstallEvents& second) : first_(first), second_(second) {}

  core::Status FoldersToCreate(const platform::PathBelow& folder) override {
    const core::Status first = first_.FoldersToCreate(folder);
    return first.ok() ? second_.FoldersToCreate(folder) : first;
  }
  core::Status FileToCopy(const platform::PathBelow& target, const platform::CopyToWrite& copy) override {
    const core::Status first = first_.ReadsCopies() ? first_.FileToCopy(target, copy) : core::Status::Ok();
    return first.ok() && second_.ReadsCopies() ? second_.FileToCopy(target, copy) : first;
  }
  bool ReadsCopies() const override { return first_.ReadsCopies() || second_.ReadsCopies(); }
  core::Status CopiesToWrite() override {
    const core::Status first = first_.ReadsCopies() ? first_.CopiesToWrite() : core::Status::Ok();
    return first.ok() && second_.ReadsCopies() ? second_.CopiesToWrite() : first;
  }
  core::Status FileToWrite(const platform::PathBelow& target) override {
    const core::Status first = first_.ReadsCopies() ? first_.FileToWrite(target) : core::Status::Ok();
    return first.ok() && second_.ReadsCopies() ? second_.FileToWrite(target) : first;
  }
  core::Status SetToSave() override {
    const core::Status first = first_.SetToSave();
    return first.ok() ? second_.SetToSave() : first;
  }
  void FileCopied(const std::string& target) override {
    first_.FileCopied(target);
    second_.FileCopied(target);
  }
  void PreferenceChanged(const PreferenceChange& change) override {
    first_.PreferenceChanged(change);
    second_.PreferenceChanged(change);
  }

 private:
  InstallEvents& first_;
  InstallEvents& second_;
};

// What a progress bar follows: which target each counted copy was.
class CopyTicks : public InstallEvents {
 public:
  explicit CopyTicks(std::function<void(const std::string& target)> copied) : copied_(std::move(copied)) {}
  void FileCopied(const std::string& target) override { copied_(target); }

 private:
  std::function<void(const std::string&)> copied_;
};
