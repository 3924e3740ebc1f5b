#pragma once
// What langpack shows, in one place. The core speaks Windows paths and a pack's text is in
// the pack's code page; here a core path takes the system's form (on POSIX "/" for "\"),
// and where a stream converts (it reaches a terminal, or --encoding utf-8 asks) text
// becomes UTF-8: a pack's from its code page, the system's own from its encoding. Where a
// stream does not convert, text keeps its stored bytes, so scripts that compare bytes
// still can. The log file keeps the core's paths and bytes. Either way every control
// character shows escaped (display::Escaped), and so does a C1 control once text is UTF-8:
// a name or a language file holding ESC must not drive the terminal, nor a line break
// forge a line of output.

#include <string>
#include <string_view>

#include "cli/command.h"
#include "formats/code_page.h"
#include "common/display_text.h"

namespace cli {

// Where text other than paths comes from: a pack, its language file and the preference
// sets; the system and the user (messages, arguments, file names); or a file in UTF-8
// whatever the system's encoding (a translator's PO file).
enum class TextSource { Pack, System, Utf8 };

class ShownText {
 public:
  static ShownText Out(const Streams& io) { return ShownText(io, io.out_is_terminal); }
  static ShownText Err(const Streams& io) { return ShownText(io, io.err_is_terminal); }

  // `breaks` keeps the CR LF pairs of a text whose lines a command prints as they are.
  std::string Pack(std::string_view text, display::LineBreaks breaks = display::LineBreaks::Escaped) const;
  std::string Path(std::string_view core_path) const;
  // A line of the core, which names paths the command handed it (io.paths) and what lies
  // below them: quoted ("..."), in brackets ("(...)"), or running to the end of the line
  // from its start or a blank. Those show as paths, the rest as text from `rest`.
  std::string Line(std::string_view line, TextSource rest) const;

 private:
  ShownText(const Streams& io, bool terminal);
  std::string Text(std::string_view text, TextSource source,
                   display::LineBreaks breaks = display::LineBreaks::Escaped) const;

  const KnownPaths& paths_;
  const code_page::Table* page_ = nullptr;  // set where the stream converts
};

}  // namespace cli
