/*
 * Each override passes its arguments to the wrapped platform and returns the answer unchanged, so
 * a derived class overrides just the calls it cares about. The calls for pieces, held folders,
 * appenders and folder copiers are not forwarded: they keep Platform's defaults, which work
 * through the single calls of this object. A derived CopyFile therefore also sees the copies made
 * through CopiesBetween.
 */
#pragma once
// A platform that hands every operation to another one: the base of the platforms that
// watch, count or hold back some operations and leave the rest as they are.

#include "platform/platform.h"

namespace platform {

class ForwardingPlatform : public Platform {
 public:
  explicit ForwardingPlatform(Platform& real) : real_(real) {}

  Result<std::string> ReadFile(const std::string& path) override { return real_.ReadFile(path); }
  Status WriteFileAtomic(const std::string& path, std::string_view bytes) override {
    return real_.WriteFileAtomic(path, bytes);
  }
  Result<std::string> ReadFileBelow(const PathBelow& path) override { return real_.ReadFileBelow(path); }
  Status SaveFileBelow(const PathBelow& path, std::string_view bytes) override {
    return real_.SaveFileBelow(path, bytes);
  }
  Result<std::vector<DirEntry>> FindFiles(const std::string& pattern, SearchMask mask) override {
    return real_.FindFiles(pattern, mask);
  }
  Status CopyFile(const PathBelow& source, const PathBelow& target) override { return real_.CopyFile(source, target); }
  Status ForceDirectories(const PathBelow& path) override { return real_.ForceDirectories(path); }
  Status CheckNoLinks(const PathBelow& path) override { return real_.CheckNoLinks(path); }
  Status AppendToFile(const std::string& path, std::string_view bytes) override {
    return real_.AppendToFile(path, bytes);
  }
  Status DeleteFile(const PathBelow& path) override { return real_.DeleteFile(path); }
  Status RemoveFolder(const PathBelow& path) override { return real_.RemoveFolder(path); }
  Result<std::optional<std::string>> ReadClassesRootDefault(const std::string& key) override {
    return real_.ReadClassesRootDefault(key);
  }
  std::optional<std::string> CurrentUserName() override { return real_.CurrentUserName(); }
  // Forwarded because Platform's default would build the answer from CurrentUserName and lose the
  // origin the wrapped platform found. An override of CurrentUserName alone does not change this
  // answer.
  DeskUser FindDeskUser() override { return real_.FindDeskUser(); }
  Result<std::string> AbsolutePath(const std::string& path) override { return real_.AbsolutePath(path); }

 protected:
  Platform& real() { return real_; }

 private:
  // Not owned: the wrapped platform must outlive this object.
  Platform& real_;
};

}  // namespace platform
