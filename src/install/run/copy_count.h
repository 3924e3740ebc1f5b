#pragma once
// What a progress bar over an install needs: how many files the run will copy, and a word
// after each copy.

#include <functional>
#include <string>

#include "install/run/install_run.h"
#include "install/pack/setup_pack.h"
#include "platform/forwarding_platform.h"

// The copies the run would make with these choices, found by walking the pack: nothing is
// copied, read beyond the walk, or saved.
int CountCopies(SetupPack& pack, const std::string& language_file_path, const InstallChoices& choices,
                platform::Platform& fs);

// Passes every operation on, and tells after each copy, whatever its outcome, which
// target it was.
class CopyWatch : public platform::ForwardingPlatform {
 public:
  CopyWatch(platform::Platform& real, std::function<void(const std::string& target)> copied)
      : ForwardingPlatform(real), copied_(std::move(copied)) {}

  core::Status CopyFile(const platform::PathBelow& source, const platform::PathBelow& target) override {
    core::Status status = ForwardingPlatform::CopyFile(source, target);
    if (!status.link_refused()) copied_(target.Full());
    return status;
  }

 private:
  std::function<void(const std::string&)> copied_;
};
