#pragma once
// A platform that reads from the real one and records instead of writing, so a run can
// show everything it would do and touch nothing.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forwarding_platform.h"

class DryRunPlatform : public platform::ForwardingPlatform {
 public:
  explicit DryRunPlatform(platform::Platform& real) : ForwardingPlatform(real), real_(real) {}

  // The files the run would have saved (not copied), in the order of their first save.
  const std::vector<std::string>& SavedFiles() const { return saved_; }

  // Reads see what the run would have written before.
  core::Result<std::string> ReadFile(const std::string& path) override;
  core::Status WriteFileAtomic(const std::string& path, std::string_view bytes) override;
  // As those, refused where the disk shows a link on the way or at the file.
  core::Result<std::string> ReadFileBelow(const platform::PathBelow& path) override;
  core::Status SaveFileBelow(const platform::PathBelow& path, std::string_view bytes) override;
  // Succeeds when the source can be read and no link stands on either way, as far as
  // the disk shows.
  core::Status CopyFile(const platform::PathBelow& source, const platform::PathBelow& target) override;
  core::Status ForceDirectories(const platform::PathBelow& path) override;
  // A dry run writes and removes nothing.
  core::Status AppendToFile(const std::string&, std::string_view) override { return core::Status::Ok(); }
  core::Status DeleteFile(const platform::PathBelow& path) override { return real_.CheckNoLinks(path); }
  core::Status RemoveFolder(const platform::PathBelow& path) override { return real_.CheckNoLinks(path); }

 private:
  platform::Platform& real_;
  std::map<std::string, std::string> written_;  // saved or copied, by path
  std::vector<std::string> saved_;
};
