#pragma once
// Reading a file the POSIX backend opened: the whole of it, only a plain one, and the
// failures as every read and copy words them.

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/posix/posix_io.h"

namespace platform::posix {

// A missing file, or a file where a folder on its way belongs, is NotFound.
Status OpenFailure(const std::string& path, int error);

// Reads a file opened not blocking, and only a plain one: a pipe or a device where a file
// belongs must not hang the program or feed it without end.
Result<std::string> ReadOpened(const FileDescriptor& fd, const std::string& path);

// Reads into the string itself, sized for what the file held when it was looked at and
// grown should it have grown since; the system's reason on failure.
Result<std::string> ReadAll(int fd, size_t expected_size);
// ReadAll into `buffer` from its byte `at` on, the buffer grown where it is too small and
// never shrunk, so that one buffer serves many reads without being cleared for each; what
// was read, as a view of it.
Result<std::string_view> ReadInto(int fd, size_t expected_size, std::string& buffer, size_t at = 0);

bool IsLinkAt(int folder, const std::string& name);

}  // namespace platform::posix
