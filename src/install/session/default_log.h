#pragma once
// The default log of Setup.exe keeps the runs before this one, so that a retry does not
// overwrite the failure an administrator is looking for: each run is appended below a
// header line with its start time, and the oldest runs go once the file has grown too big.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "common/status.h"
#include "platform/log_file.h"

// Past this size at the start of a run, the file keeps only the newest runs that fit in
// half of it: a year of daily runs stays, a loop of retries cannot fill the disk.
inline constexpr size_t kDefaultLogLimit = size_t{1} << 20;

// The line a run starts with in the default log: "===== <start time> =====".
std::string RunHeader(std::string_view started);

// The newest runs of a default log's text that fit in `room` bytes: the text from the
// earliest run header on that leaves no more than that. Runs are kept whole; the text
// before the first header is never kept. Empty when not even the last run fits.
std::string_view NewestRuns(std::string_view text, size_t room);

// Opens the default log for a run that started at `started`: the file trimmed first when it
// holds more than `limit` bytes (replaced whole, so a kill leaves the old or the trimmed
// file), then the run's header appended, below a blank line when runs come before it.
core::Result<std::unique_ptr<platform::LogFile>> OpenDefaultLog(const std::string& path, std::string_view started,
                                                                platform::LogFiles& files,
                                                                size_t limit = kDefaultLogLimit);
