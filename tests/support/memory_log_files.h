#pragma once
// Log files in memory, for the tests of what a log writes and when: every addition is in
// the file the moment Append returns, as on a disk that outlives a killed process.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/log_file.h"

namespace testing_support {

class MemoryLogFiles : public platform::LogFiles {
 public:
  // --- set-up ---
  void Put(const std::string& path, std::string bytes) { files_[path] = std::move(bytes); }
  // Something that is not a plain file with one name (a link, a second hard link) at path.
  void PlantLink(const std::string& path) { links_.insert(path); }
  // Every Append from the nth on (counting from 1) fails.
  void FailAppendsFrom(int nth) { fail_from_ = nth; }

  // --- what happened ---
  bool Has(const std::string& path) const { return files_.contains(path); }
  const std::string& Of(const std::string& path) const { return files_.at(path); }
  int replaces() const { return replaces_; }

  core::Result<std::unique_ptr<platform::LogFile>> Open(const std::string& path, Start start) override;
  core::Status Replace(const std::string& path, std::string_view bytes) override;

 private:
  friend class MemoryLogFile;
  core::Status Added(std::string& file, std::string_view bytes);

  std::map<std::string, std::string> files_;
  std::set<std::string> links_;
  int appends_ = 0;
  int fail_from_ = 0;  // 0: none fails
  int replaces_ = 0;
};

}  // namespace testing_support
