#pragma once
// A file or folder opened as it is: a link or junction is opened itself, never what it names.

#include <windows.h>

#include <string>

#include "platform/win32/scoped_handles.h"

namespace platform::win32 {

class OpenedEntry {
 public:
  // `expected` is the final path the open must lead to; empty when it is not known.
  OpenedEntry(const std::string& path, DWORD access, DWORD share, const std::wstring& expected);

  bool opened() const { return error_ == ERROR_SUCCESS; }
  // Why it could not be opened or its attributes not read.
  DWORD error() const { return error_; }
  bool missing() const { return error_ == ERROR_FILE_NOT_FOUND || error_ == ERROR_PATH_NOT_FOUND; }
  bool is_link() const { return led_elsewhere_ || (attributes_ & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
  bool is_folder() const { return (attributes_ & FILE_ATTRIBUTE_DIRECTORY) != 0; }
  bool is_read_only() const { return (attributes_ & FILE_ATTRIBUTE_READONLY) != 0; }
  HANDLE handle() const { return file_.get(); }
  const std::wstring& final_path() const { return final_path_; }
  ScopedFile Take() { return std::move(file_); }

 private:
  ScopedFile file_;
  DWORD error_ = ERROR_SUCCESS;
  DWORD attributes_ = 0;
  std::wstring final_path_;
  bool led_elsewhere_ = false;
};

}  // namespace platform::win32
