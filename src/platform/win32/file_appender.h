#pragma once
// Additions at the end of a file, through one handle opened for them all.

#include <string>
#include <string_view>
#include <utility>

#include "platform/platform.h"
#include "platform/win32/scoped_handles.h"

namespace platform::win32 {

class Win32FileAppender final : public FileAppender {
 public:
  explicit Win32FileAppender(std::string path) : path_(std::move(path)) {}

  // Opens the file on the first addition, creating it when missing, for others to read
  // but not to write meanwhile; a failed open is tried again by the next addition.
  Status Append(std::string_view bytes) override;

 private:
  const std::string path_;
  ScopedFile file_{INVALID_HANDLE_VALUE};
};

}  // namespace platform::win32
