/*
 * Parses PO text into catalog entries in one pass. Read checks the encoding of the whole text,
 * then hands each line to ReadLine, which tells blank, comment, obsolete and keyword lines apart;
 * a quoted line goes by field_, the value last begun. The entry being built is entry_, with
 * has_id_ and has_str_ telling how far it has come. Finish moves it to the catalog once a blank
 * line, a comment or the next msgctxt or msgid follows its msgstr, or the text ends. The first
 * error stops the reading and is then the whole result.
 */
#include "formats/po_reader.h"

#include <algorithm>
#include <optional>

#include "common/text.h"
#include "common/utf8.h"
#include "formats/po_string.h"

namespace po {

namespace {

// What a quoted line that follows a keyword's value continues.
enum class Field { None, Context, Id, IdPlural, Str, OtherStr, PreviousId, PreviousOther };

std::string_view SkipBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// The offset of the first byte that is no UTF-8, or none.
std::optional<size_t> FirstNonUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const auto c = utf8::Decode(text, at);
    if (!c) return at;
    at += c->length;
  }
  return std::nullopt;
}

// One Reader reads one text: its state is not reset between calls, and name_ is a reference, so
// the name must outlive it.
class Reader {
 public:
  explicit Reader(const std::string& name) : name_(name) {}

  core::Result<Catalog> Read(std::string_view text) {
    if (text.starts_with(utf8::kByteOrderMark)) text.remove_prefix(utf8::kByteOrderMark.size());
    if (const auto bad = FirstNonUtf8(text)) {
      line_ = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(*bad), '\n'));
      return Fail("a byte that is no UTF-8 (langpack reads PO files in UTF-8)");
    }
    // A text that ends in a break gives one more, empty line: "a\n" reads "a" at 0, then "" at 2,
    // and begin = 3 ends the loop.
    for (size_t begin = 0; begin <= text.size() && error_.empty();) {
      size_t end = text.find('\n', begin);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(begin, end - begin);
      if (line.ends_with('\r')) line.remove_suffix(1);
      ++line_;
      ReadLine(line);
      begin = end + 1;
    }
    if (error_.empty()) Finish();
    if (!error_.empty()) return core::Status::Fail(error_);
    return std::move(catalog_);
  }

 private:
  // Keeps the first error: callers such as those of Append carry on to the end of their line, and
  // what fails after that must not replace the message.
  core::Status Fail(const std::string& reason) {
    if (error_.empty()) error_ = name_ + ", line " + std::to_string(line_) + ": " + reason;
    return core::Status::Fail(error_);
  }

  // Lines count from 1, so a line of 0 marks an entry that has at most comments, flags or a
  // previous msgid so far.
  bool Started() const { return entry_.line != 0; }

  // An entry ends where its msgstr is followed by anything but its own quoted lines.
  void FinishComplete() {
    if (has_str_) Finish();
  }

  void Finish() {
    if (Started() && !has_str_) {
      // This is reached only at the end of the text, so the line is set back to the entry's first
      // keyword for the message.
      line_ = entry_.line;
      Fail("msgid without msgstr");
      return;
    }
    if (Started()) catalog_.entries.push_back(std::move(entry_));
    // Comments and flags that no entry followed are dropped here as well.
    entry_ = {};
    has_id_ = false;
    has_str_ = false;
    field_ = Field::None;
  }

  void ReadLine(std::string_view line) {
    line = SkipBlanks(line);
    if (line.empty()) {
      // An entry without its msgstr stays open over a blank line, but a quoted line after the
      // blank can no longer continue its value.
      FinishComplete();
      field_ = Field::None;
      return;
    }
    if (line.starts_with("#~")) {
      line = SkipBlanks(line.substr(2));
      if (line.starts_with('|')) return;  // an obsolete entry's previous source
      obsolete_ = true;
      ReadValueLine(line);
      return;
    }
    if (line.starts_with('#')) {
      ReadComment(line);
      return;
    }
    obsolete_ = false;
    ReadValueLine(line);
  }

  void ReadComment(std::string_view line) {
    // A comment after a complete entry belongs to the next one.
    FinishComplete();
    // A lone "#" is one byte long, and substr past the end would throw.
    std::string_view rest = line.substr(std::min<size_t>(2, line.size()));
    if (rest.starts_with(' ')) rest.remove_prefix(1);
    if (line.starts_with("#.")) {
      entry_.comments.emplace_back(rest);
      field_ = Field::None;
    } else if (line.starts_with("#,")) {
      for (std::string_view flags = line.substr(2); !flags.empty();) {
        const size_t comma = std::min(flags.find(','), flags.size());
        // The format flags (c-format, ...) mean nothing to a language file.
        if (text::TrimView(flags.substr(0, comma)) == "fuzzy") entry_.fuzzy = true;
        flags.remove_prefix(std::min(comma + 1, flags.size()));
      }
      field_ = Field::None;
    } else if (line.starts_with("#|")) {
      ReadPrevious(SkipBlanks(line.substr(2)));
    } else {
      field_ = Field::None;
    }
  }

  void ReadPrevious(std::string_view line) {
    if (line.starts_with('"')) {
      if (field_ == Field::PreviousId) Append(*entry_.previous_id, line);
      else if (field_ != Field::PreviousOther) Fail("a quoted line that continues nothing");
      return;
    }
    const std::string_view keyword = line.substr(0, line.find_first_of(" \t"));
    const std::string_view value = SkipBlanks(line.substr(keyword.size()));
    if (keyword == "msgid") {
      entry_.previous_id.emplace();
      Append(*entry_.previous_id, value);
      field_ = Field::PreviousId;
    } else if (keyword == "msgctxt" || keyword == "msgid_plural") {
      // Unquoted only so that a malformed part still fails; the text is dropped.
      std::string ignored;
      Append(ignored, value);
      field_ = Field::PreviousOther;
    } else {
      field_ = Field::None;
    }
  }

  void Start() {
    if (!Started()) {
      entry_.line = line_;
      entry_.obsolete = obsolete_;
    }
  }

  void ReadValueLine(std::string_view line) {
    if (line.starts_with('"')) {
      ReadContinuation(line);
      return;
    }
    // The quote ends a keyword too, so msgid"text" without a blank reads as well.
    const std::string_view keyword = line.substr(0, line.find_first_of(" \t\""));
    const std::string_view value = SkipBlanks(line.substr(keyword.size()));
    if (!value.starts_with('"')) {
      Fail(keyword.empty() || !keyword.starts_with("msg") ? "not a line of a PO file: '" + std::string(line) + "'"
                                                          : std::string(keyword) + " without its quoted text");
      return;
    }
    if (keyword == "msgctxt") {
      // A complete entry ends here, so that entries need no blank line between them; what is still
      // open afterwards lacks its msgstr.
      FinishComplete();
      if (entry_.context || HasId()) {
        Fail(HasId() ? "msgctxt after msgid" : "a second msgctxt");
        return;
      }
      Start();
      entry_.context.emplace();
      Append(*entry_.context, value);
      field_ = Field::Context;
    } else if (keyword == "msgid") {
      FinishComplete();
      if (HasId()) {
        Fail("a second msgid without msgstr");
        return;
      }
      Start();
      has_id_ = true;
      Append(entry_.id, value);
      field_ = Field::Id;
    } else if (keyword == "msgid_plural") {
      if (!HasId() || has_str_) {
        Fail("msgid_plural without msgid");
        return;
      }
      entry_.plural = true;
      std::string ignored;
      Append(ignored, value);
      field_ = Field::IdPlural;
    } else if (keyword == "msgstr" || keyword == "msgstr[0]") {
      if (!HasId() || has_str_) {
        Fail("msgstr without msgid");
        return;
      }
      has_str_ = true;
      entry_.str_parts.push_back({entry_.str.size(), line_});
      Append(entry_.str, value);
      field_ = Field::Str;
    } else if (keyword.starts_with("msgstr[")) {
      if (!has_str_) {
        Fail(std::string(keyword) + " without msgstr[0]");
        return;
      }
      std::string ignored;
      Append(ignored, value);
      field_ = Field::OtherStr;
    } else {
      Fail("unknown keyword '" + std::string(keyword) + "'");
    }
  }

  bool HasId() const { return Started() && has_id_; }

  void ReadContinuation(std::string_view line) {
    switch (field_) {
      case Field::Context: Append(*entry_.context, line); break;
      case Field::Id: Append(entry_.id, line); break;
      case Field::Str:
        entry_.str_parts.push_back({entry_.str.size(), line_});
        Append(entry_.str, line);
        break;
      case Field::IdPlural:
      case Field::OtherStr: {
        std::string ignored;
        Append(ignored, line);
        break;
      }
      default: Fail("a quoted line that continues nothing");
    }
  }

  void Append(std::string& to, std::string_view part) {
    const Unquoted read = Unquote(part);
    if (!read.error.empty()) {
      Fail(read.error);
      return;
    }
    to += read.text;
  }

  const std::string& name_;
  Catalog catalog_;
  Entry entry_;
  bool has_id_ = false;
  bool has_str_ = false;
  bool obsolete_ = false;
  Field field_ = Field::None;
  size_t line_ = 0;
  std::string error_;
};

}  // namespace

core::Result<Catalog> ReadCatalog(std::string_view text, const std::string& name) { return Reader(name).Read(text); }

}  // namespace po
