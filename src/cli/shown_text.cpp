#include "cli/shown_text.h"

#include <optional>

#include "platform/terminal.h"

namespace cli {

namespace {

// The end of the path that `root` starts at `begin`, where the character before it opens
// it; none where the root is only the start of a longer name or word.
std::optional<size_t> PathEnd(std::string_view line, size_t begin, std::string_view root, char opener) {
  const size_t after = begin + root.size();
  const char closer = opener == '"' ? '"' : opener == '(' ? ')' : '\0';
  const size_t end = closer ? line.find(closer, begin) : line.size();
  if (end == std::string_view::npos || end < after) return std::nullopt;
  if (after != end && line[after] != '\\' && !root.ends_with('\\')) return std::nullopt;
  return end;
}

// The end of the path that starts at `at`, if a known path does.
std::optional<size_t> PathStartingAt(std::string_view line, size_t at, bool quoted, const KnownPaths& paths) {
  const char before = at == 0 ? '\0' : line[at - 1];
  const bool may_start = quoted ? before == '"' : at == 0 || before == ' ' || before == '(';
  if (!may_start) return std::nullopt;
  for (const std::string& root : paths.roots()) {
    if (!line.substr(at).starts_with(root)) continue;
    if (const auto end = PathEnd(line, at, root, quoted || before == '(' ? before : '\0')) return end;
  }
  return std::nullopt;
}

}  // namespace

ShownText::ShownText(const Streams& io, bool terminal) : paths_(io.paths) {
  if (terminal || io.text.utf8) page_ = Required(code_page::TableOf(io.text.code_page));
}

std::string ShownText::Text(std::string_view text, TextSource source, display::LineBreaks breaks) const {
  if (!page_) return display::Escaped(text, breaks);
  // UTF-8 may hold C1 controls (a file name; Windows maps the bytes 1252 leaves undefined
  // to them), which a terminal's own encoding passes on as they are.
  const std::string utf8 = source == TextSource::Pack   ? code_page::ToUtf8(text, *page_)
                           : source == TextSource::System ? platform::SystemTextToUtf8(text)
                                                          : std::string(text);
  return display::Escaped(utf8, breaks, display::Encoding::Utf8);
}

std::string ShownText::Pack(std::string_view text, display::LineBreaks breaks) const {
  return Text(text, TextSource::Pack, breaks);
}

std::string ShownText::Path(std::string_view core_path) const {
  return Text(platform::ToNativePath(core_path), TextSource::System);
}

std::string ShownText::Line(std::string_view line, TextSource rest) const {
  std::string shown;
  size_t text_from = 0;
  bool quoted = false;
  for (size_t at = 0; at < line.size();) {
    if (const auto end = PathStartingAt(line, at, quoted, paths_)) {
      shown += Text(line.substr(text_from, at - text_from), rest);
      shown += Path(line.substr(at, *end - at));
      text_from = at = *end;
      continue;
    }
    if (line[at] == '"') quoted = !quoted;
    ++at;
  }
  return shown + Text(line.substr(text_from), rest);
}

}  // namespace cli
