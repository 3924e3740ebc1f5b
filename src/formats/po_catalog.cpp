/*
 * Lookups over a parsed PO catalog: the line a byte of a translation was read from, and the header
 * entry with its fields.
 */
#include "formats/po_catalog.h"

#include "common/text.h"

namespace po {

// Relies on str_parts standing in ascending offset order: the last part that begins at or before
// the offset wins, and the entry's own line answers when none does.
size_t Entry::LineOfStr(size_t offset) const {
  size_t found = line;
  for (const Part& part : str_parts)
    if (part.offset <= offset) found = part.line;
  return found;
}

const Entry* Catalog::Header() const {
  for (const Entry& entry : entries)
    if (!entry.obsolete && !entry.context && entry.id.empty()) return &entry;
  return nullptr;
}

std::optional<std::string> Catalog::HeaderField(std::string_view name) const {
  const Entry* header = Header();
  if (!header) return std::nullopt;
  std::optional<std::string> value;
  text::ForEachLine(header->str, [&](std::string_view line) {
    const size_t colon = line.find(':');
    if (!value && colon != std::string_view::npos && text::EqualsIgnoreCase(text::TrimView(line.substr(0, colon)), name))
      value = std::string(text::TrimView(line.substr(colon + 1)));
  });
  return value;
}

}  // namespace po
