/*
 * Keeps log files as strings in a map and hands out log objects that write straight into them;
 * their appends go through the owner's Added, where they can be made to fail.
 */
#include "support/memory_log_files.h"

namespace testing_support {

class MemoryLogFile : public platform::LogFile {
 public:
  MemoryLogFile(MemoryLogFiles& files, std::string& file) : files_(files), file_(file) {}
  core::Status Append(std::string_view bytes) override { return files_.Added(file_, bytes); }
  core::Result<std::string> Contents() override { return file_; }

 private:
  MemoryLogFiles& files_;
  std::string& file_;  // a map's element stays where it is while others come and go
};

core::Result<std::unique_ptr<platform::LogFile>> MemoryLogFiles::Open(const std::string& path, Start start) {
  if (links_.contains(path)) return platform::LogNotPlainFile(path);
  std::string& file = files_[path];
  if (start == Start::Fresh) file.clear();
  return std::unique_ptr<platform::LogFile>(std::make_unique<MemoryLogFile>(*this, file));
}

core::Status MemoryLogFiles::Replace(const std::string& path, std::string_view bytes) {
  ++replaces_;
  links_.erase(path);  // a link there goes itself
  files_[path] = std::string(bytes);
  return core::Status::Ok();
}

core::Status MemoryLogFiles::Added(std::string& file, std::string_view bytes) {
  // The count runs over all files and includes failed additions: with fail_from_ 3 the first two
  // succeed, while the third and later ones fail and leave the file's bytes as they were.
  if (++appends_ >= fail_from_ && fail_from_ > 0) return core::Status::Fail("Cannot write file: the disk is full.");
  file.append(bytes);
  return core::Status::Ok();
}

}  // namespace testing_support
