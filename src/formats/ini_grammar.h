#pragma once
// The grammar of INI lines as the list reads them: the kind of a line, told by its first
// character as stored (no blanks skipped); which lines belong to a section; and how key
// lines and continuation lines make key/value pairs. Everything works on views into the
// list's lines, so a scan over a large preference set costs no copies.

#include <optional>
#include <string>
#include <string_view>

#include "common/text.h"
#include "formats/ini_line_store.h"

namespace ini {

// --- line kinds ---

inline bool StartsWith(std::string_view line, char c) { return !line.empty() && line.front() == c; }

inline bool IsCommentLine(std::string_view line) { return StartsWith(line, ';'); }
// A header comes by as a pair whose key is the whole line.
inline bool IsHeaderLine(std::string_view line) { return StartsWith(line, '['); }
// After a key line it adds a line to that key's value; anywhere else it is passed over.
inline bool IsContinuationLine(std::string_view line) { return StartsWith(line, '='); }

// A line that begins a pair of its own: its key trimmed, its value's first line as stored.
struct KeyLine {
  std::string_view key;
  std::string_view value_head;
};

// A key line is any line that is not empty, a comment, a header or a continuation line
// and holds an "=" after its first character; every other line has no key.
inline std::optional<KeyLine> AsKeyLine(std::string_view line) {
  if (IsCommentLine(line) || IsHeaderLine(line)) return std::nullopt;
  const size_t equals = line.find('=');
  // No "=" (an empty line included), or "=" first: a continuation line.
  if (equals == std::string_view::npos || equals == 0) return std::nullopt;
  return KeyLine{text::TrimView(line.substr(0, equals)), line.substr(equals + 1)};
}

// --- sections ---

// True for a line that begins with "[" and, trimmed, is "[" + section + "]" up to the
// case of the letters a-z only; a header may carry blanks after its "]". The section name
// itself is taken as passed, not trimmed.
bool IsSectionHeader(std::string_view line, std::string_view section);

// Follows the lines of a list in order and tells which of them a section's extract holds:
// every line of every occurrence of the section, its later header lines included, but
// not its first header line.
class SectionFilter {
 public:
  explicit SectionFilter(std::string_view section) : section_(section) {}
  // Call once per line, in order. Inline: section reads run it for every line.
  bool Admits(std::string_view line) {
    if (IsHeaderLine(line)) inside_ = IsSectionHeader(line, section_);
    if (!inside_) return false;
    if (!entered_) {
      entered_ = true;  // the first header opens the extract but is not part of it
      return false;
    }
    return true;
  }
  // The first header of the section has gone by.
  bool Entered() const { return entered_; }

 private:
  std::string_view section_;
  bool inside_ = false;
  bool entered_ = false;
};

// --- pairs ---

// The lines the pair reader walks: either every line of a list from a starting index, or
// only the lines of one section's extract, picked out of the list as the walk goes (so a
// read within a section needs no copy of it).
class LineScan {
 public:
  // Every line from index `from` on.
  LineScan(const LineStore& lines, int from) : lines_(&lines), next_(from) {}
  // The lines that ExtractSection(section, false) would copy, in order.
  static LineScan OfSection(const LineStore& lines, std::string_view section);

  // Lines may be left; a section scan can still find none of them in its section.
  bool More() const { return next_ < Count(); }
  // The next line that is neither empty nor a comment (";" first); the empty text when
  // none is left. Inline: every search runs it once per line.
  std::string_view NextLine() {
    while (next_ < Count()) {
      const std::string_view line = (*lines_)[next_++];
      if (section_ && !section_->Admits(line)) continue;
      if (line.empty() || IsCommentLine(line)) continue;
      last_ = next_ - 1;
      return line;
    }
    return {};
  }
  // Makes the line NextLine returned last the next one again.
  void StepBack() { next_ = last_; }
  // The index in the list of the line after the one NextLine examined last.
  int Position() const { return next_; }

 private:
  int Count() const { return lines_->Count(); }

  const LineStore* lines_;
  int next_;
  int last_ = 0;
  std::optional<SectionFilter> section_;
};

// Hands out the key lines and section headers of a line scan as key/value pairs. Keys are
// views into the list; a value is only assembled when asked for, so a search that
// compares keys allocates nothing.
//
// A key line's value is the text after its first "=", followed for each continuation
// line ("=" first) by CR LF and that line without its "="; empty and comment lines between
// them do not end the value. A header comes by with the whole line as its key and an
// empty value.
class PairReader {
 public:
  // entry_index: the index to report when no line is examined.
  PairReader(LineScan scan, int entry_index) : scan_(scan), entry_index_(entry_index) {}

  // Reads on to the next pair, passing over what is left of the previous one's value;
  // false at the end of the lines, with an empty key.
  bool NextKey(std::string_view& key);
  // The value of the pair NextKey gave last. Call it at most once per pair.
  std::string TakeValue();
  // Reads what is left of the last pair's value without keeping it.
  void PassValue() { ReadContinuation(nullptr); }

  // Where the walk stands: the next line to examine, and the line the last pair began on.
  int Cursor() const { return scan_.Position(); }
  int EntryIndex() const { return entry_index_; }

 private:
  void ReadContinuation(std::string* value);

  LineScan scan_;
  int entry_index_;
  std::string_view value_head_;     // the key line's text after its "="
  bool continuation_due_ = false;   // the last pair was a key line whose value is unread
};

}  // namespace ini
