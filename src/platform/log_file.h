#pragma once
// The run's log file: the one file the product adds to as it goes rather than replacing
// whole, so that a run killed or timed out leaves every line up to its last. Apart from
// Platform, whose many stand-ins have no log to keep.
//
// The default log lives in the temporary folder, which for an elevated run or SYSTEM may
// be one every user can plant a file in: a link there would carry the run's lines, and its
// rights, onto a file the planter chose. So the file is opened only as a plain file with
// one name.

#include <memory>
#include <string>
#include <string_view>

#include "common/display_text.h"
#include "platform/platform.h"

namespace platform {

// Why a log file was not opened although something stands at its path: LinkRefused
// naming the path, with a message that names it too, as the backends' failures do.
inline Status LogNotPlainFile(const std::string& path) {
  return Status::LinkRefused(path, "Cannot open file " + display::Quoted(path) +
                                       ". It is a link, a junction, a file with more than one name or not a plain "
                                       "file; no log is written through it.");
}

// An opened log file. Each addition reaches the system at once, unbuffered: a process
// killed after it returns leaves it in the file.
class LogFile {
 public:
  virtual ~LogFile() = default;
  virtual Status Append(std::string_view bytes) = 0;
  // What the file holds now, from its start.
  virtual Result<std::string> Contents() = 0;
};

class LogFiles {
 public:
  // Added to, or this run's own (emptied once opened).
  enum class Start { Append, Fresh };

  virtual ~LogFiles() = default;
  // Opens the file to add to, creating it with the folder's default rights when missing. A
  // link, junction or any reparse point at the path, a file with more than one hard link,
  // or anything but a plain file is refused (LogNotPlainFile) and left
  // as it is.
  virtual Result<std::unique_ptr<LogFile>> Open(const std::string& path, Start start) = 0;
  // Replaces the file whole, as WriteFileAtomic does: a link standing there goes itself.
  virtual Status Replace(const std::string& path, std::string_view bytes) = 0;
};

// The log files of the running system.
LogFiles& SystemLogFiles();

}  // namespace platform
