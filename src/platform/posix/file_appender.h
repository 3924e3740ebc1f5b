#pragma once
// Additions at the end of a file, through one descriptor opened for them all.

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/posix/posix_io.h"

namespace platform::posix {

class PosixFileAppender final : public FileAppender {
 public:
  explicit PosixFileAppender(std::string path) : path_(std::move(path)) {}

  // Opens the file on the first addition, creating it when missing; a failed open is
  // tried again by the next addition. Each addition is one write: a process killed
  // meanwhile leaves it whole or absent.
  Status Append(std::string_view bytes) override;

 private:
  const std::string path_;
  FileDescriptor fd_{-1};
};

}  // namespace platform::posix
