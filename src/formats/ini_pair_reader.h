#pragma once
// The pair reader of the INI list: hands out the key lines and section headers of a line
// scan as key/value pairs. Keys are views into the list; a value is only assembled when
// asked for, so a search that compares keys allocates nothing.
//
// A key line's value is the text after its first "=", followed for each continuation
// line ("=" first) by CR LF and that line without its "="; empty and comment lines between
// them do not end the value. A header comes by with the whole line as its key and an
// empty value.

#include <string>
#include <string_view>

#include "formats/ini_line_scan.h"

namespace ini {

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
