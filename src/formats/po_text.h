#pragma once
// A language file's text as a PO file holds it, and back: the pack's code page against
// UTF-8, and the CR LF that joins a field's lines against gettext's "\n".

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/code_page.h"

namespace po {

std::string FromPack(std::string_view pack_text, const code_page::Table& page);

struct PackLines {
  std::vector<std::string> lines;  // in the page, each without its break
  // Where the conversion stopped: the offset in the PO text of a character the page lacks
  // (or of a zero byte, which would end the language file's text); none when it did not.
  std::optional<size_t> failed_at;
};
// The lines of a PO text, split at "\n" (and at CR, which a field cannot hold either),
// each in the page.
PackLines ToPackLines(std::string_view po_text, const code_page::Table& page);

}  // namespace po
