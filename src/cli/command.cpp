#include "cli/command.h"

#include <algorithm>
#include <ostream>

#include "cli/shown_text.h"
#include "cli/text_options.h"

namespace cli {

KnownPaths::KnownPaths() { Add(platform::ToCorePath("/")); }

std::string KnownPaths::Core(std::string_view native_path) {
  std::string core = platform::ToCorePath(native_path);
  Add(core);
  return core;
}

void KnownPaths::Add(std::string core_path) {
  // A folder is found in a line with or without its closing "\"; "\" and "C:\" keep theirs.
  if (core_path.size() > 1 && core_path.ends_with('\\') && !core_path.ends_with(":\\")) core_path.pop_back();
  if (core_path.empty() || std::ranges::find(roots_, core_path) != roots_.end()) return;
  // Longest first, so that a path below another is taken whole.
  roots_.insert(std::ranges::find_if(roots_, [&](const std::string& r) { return r.size() < core_path.size(); }),
                std::move(core_path));
}

bool WantsHelp(const Arguments& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

int RunCommand(const Command& command, const Arguments& args, Streams& io) {
  if (WantsHelp(args)) {
    io.out << command.help;
    return kExitOk;
  }
  try {
    return command.run(TakeTextOptions(args, io.text), io);
  } catch (const UsageError& e) {
    io.err << "langpack " << command.name << ": " << ShownText::Err(io).Line(e.what(), TextSource::System) << "\n";
    return kExitUsage;
  }
}

void RequireOk(const core::Status& status) {
  if (!status.ok()) throw UsageError(status.message());
}

}  // namespace cli
