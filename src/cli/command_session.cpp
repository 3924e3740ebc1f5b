#include "cli/command_session.h"

#include <ostream>

#include "cli/shown_text.h"
#include "install/session/unattended_install.h"
#include "platform/system.h"

namespace cli {

RunningIdeLookup KnownRunningIde(Streams& io) {
  // The lookup captures io by reference and must not outlive those streams, even when a session
  // stores it.
  return [&io](const std::string& ide_folder) {
    std::optional<std::string> image = RunningIde(ide_folder, platform::TheSystem());
    if (image) io.paths.Add(*image);
    return image;
  };
}

void StartLog(InstallLog& log, const std::optional<std::string>& path, Streams& io) {
  if (path) (void)log.WriteTo({io.paths.Core(*path), true});
}

void EndLog(const InstallLog& log, const std::optional<std::string>& path, std::string_view command, Streams& io) {
  if (!path) return;
  if (const core::Status written = log.Written(); !written.ok())
    io.err << "langpack " << command << ": the log was not written: "
           << ShownText::Err(io).Line(written.message(), TextSource::System) << '\n';
}

int EndedSession(const SessionResult& ended, std::string_view command, Streams& io) {
  if (ended.end == SessionEnd::Refused) throw UsageError(ended.reason);
  // Nothing ran: the reason is all there is to tell. A newer version is named by the pack's text.
  if (ended.end == SessionEnd::Busy || ended.end == SessionEnd::NewerInstalled)
    io.err << "langpack " << command << ": "
           << ShownText::Err(io).Line(ended.reason, ended.end == SessionEnd::Busy ? TextSource::System : TextSource::Pack)
           << '\n';
  return ended.exit_code;
}

}  // namespace cli
