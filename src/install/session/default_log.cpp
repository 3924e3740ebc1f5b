#include "install/session/default_log.h"

#include <utility>

#include "common/text.h"

namespace {

// The mark a header line starts with; no line of a run starts with it, each starting with
// one of the log's own words or an absolute path, and the names from outside in it being
// escaped onto one line.
constexpr std::string_view kHeaderMark = "===== ";

}  // namespace

std::string RunHeader(std::string_view started) { return std::string(kHeaderMark) + std::string(started) + " ====="; }

std::string_view NewestRuns(std::string_view text, size_t room) {
  for (size_t at = 0; at < text.size();) {
    if (text.substr(at).starts_with(kHeaderMark) && text.size() - at <= room) return text.substr(at);
    const size_t end = text.find('\n', at);
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return {};
}

core::Result<std::unique_ptr<platform::LogFile>> OpenDefaultLog(const std::string& path, std::string_view started,
                                                                platform::LogFiles& files, size_t limit) {
  using Start = platform::LogFiles::Start;
  auto opened = files.Open(path, Start::Append);
  if (!opened.ok()) return opened.status();
  std::unique_ptr<platform::LogFile> file = std::move(opened).value();
  auto contents = file->Contents();
  if (!contents.ok()) return contents.status();
  std::string_view kept = contents.value();
  if (kept.size() > limit) {
    kept = NewestRuns(kept, limit / 2);
    // Closed first: Wine will not replace a file while anyone has it open.
    file.reset();
    if (const core::Status replaced = files.Replace(path, kept); !replaced.ok()) return replaced;
    auto reopened = files.Open(path, Start::Append);
    if (!reopened.ok()) return reopened.status();
    file = std::move(reopened).value();
  }
  std::string header;
  // A run cut off in the middle of a line still ends its line before the blank one.
  if (!kept.empty()) header.append(kept.ends_with('\n') ? "" : text::CRLF).append(text::CRLF);
  header.append(RunHeader(started)).append(text::CRLF);
  if (const core::Status added = file->Append(header); !added.ok()) return added;
  return file;
}
