#pragma once
// A gettext PO file as translators' tools write it, in the parts langpack reads and writes:
// each entry's context, source and translation, its extracted comments, whether it is
// fuzzy or obsolete, and the source it had before (msgmerge's "#| msgid"). Texts are UTF-8
// with "\n" for a line break, as the PO file means them (unescaped).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace po {

struct Entry {
  std::optional<std::string> context;  // msgctxt: absent and empty differ
  std::string id;                      // msgid
  std::string str;                     // msgstr, or msgstr[0] of a plural entry
  bool plural = false;                 // has msgid_plural
  bool fuzzy = false;
  bool obsolete = false;               // "#~": kept for translation memory, not in use
  std::optional<std::string> previous_id;  // "#| msgid"
  std::vector<std::string> comments;       // "#." extracted comments, one a line

  // Where it was read: the line of its first keyword, and where each quoted part of msgstr
  // begins, by the offset in str it starts at; none for an entry made in memory.
  size_t line = 0;
  struct Part {
    size_t offset;
    size_t line;
  };
  std::vector<Part> str_parts;

  // The line of the PO file that holds the byte at `offset` of str.
  size_t LineOfStr(size_t offset) const;
};

// The header is the entry without a context whose msgid is empty; its msgstr holds the
// "Name: value" lines.
struct Catalog {
  std::vector<Entry> entries;

  const Entry* Header() const;
  // A header field's value, or none.
  std::optional<std::string> HeaderField(std::string_view name) const;
};

}  // namespace po
