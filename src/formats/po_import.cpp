/*
 * Writes the translations of a PO catalog back into the text of a language file, leaving the bytes
 * around them as they are. ImportPo first refuses a charset other than UTF-8, then hands each
 * entry to Importer::Take, which finds the item by its context and either leaves the entry out
 * with a reason or records splices and the change they should cause. Finish must come last: it
 * applies the splices in one pass, then parses the result again and compares it with the recorded
 * changes. The offsets come from the parse in the constructor and refer to the original text
 * throughout.
 */
#include "formats/po_import.h"

#include <algorithm>
#include <map>
#include <optional>

#include "common/text.h"
#include "common/utf8.h"
#include "formats/item_translation.h"
#include "formats/language_file.h"
#include "formats/po_context.h"
#include "formats/po_export.h"
#include "formats/po_text.h"

namespace {

// The most lines a field can take: its count is two decimal digits.
constexpr size_t kMostFieldLines = 99;

// Puts bytes in place of the range from begin up to, not including, end; equal offsets insert.
// Both are offsets into the original text, so one splice never shifts another.
struct Splice {
  size_t begin;
  size_t end;
  std::string bytes;
};

// The break the item's own line ends with, so that new lines look like their neighbours.
std::string_view LineBreakAfter(std::string_view text, size_t line_end) {
  if (text.substr(line_end, 2) == text::CRLF) return text::CRLF;
  if (line_end < text.size() && text::IsBreak(text[line_end])) return text.substr(line_end, 1);
  return text::CRLF;
}

// The field's new lines in place of its old ones, which run from `begin` to `end` of the
// text: each line with its break, but where the old lines ended the text without a final
// break, or the field starts right after a last line that had none.
std::string FieldBytes(const std::vector<std::string>& lines, std::string_view text, size_t begin, size_t end,
                       std::string_view line_break) {
  // Example: where the text ends in "Old" without a break, the lines A and B replace it as A,
  // break, B, again without a final break. Where the field had no lines and its item line ends the
  // text, a break goes first, or A would run on into the item line.
  const bool at_unended_end = end == text.size() && end > 0 && !text::IsBreak(text[end - 1]);
  std::string bytes(begin == end && at_unended_end ? line_break : std::string_view());
  for (size_t i = 0; i < lines.size(); ++i) {
    bytes += lines[i];
    if (i + 1 < lines.size() || !at_unended_end) bytes += line_break;
  }
  return bytes;
}

// Two digits, zero-padded: 7 gives "07". Holds for 0 to 99 only, which Take ensures by checking
// kMostFieldLines first.
std::string CountText(size_t count) { return {static_cast<char>('0' + count / 10), static_cast<char>('0' + count % 10)}; }

class Importer {
 public:
  Importer(const std::string& language_text, const std::string& po_name, const code_page::Table& page,
           bool take_fuzzy)
      : bytes_(language_text), po_name_(po_name), page_(page), take_fuzzy_(take_fuzzy) {
    // Loaded as plain text, so that the places are offsets that also fit bytes_, which Finish cuts
    // up. places_ runs parallel to the file's items.
    file_.LoadFromBuffer(language_text, false, &places_);
    const std::vector<std::string> contexts = ItemContexts(file_, page_);
    for (size_t i = 0; i < contexts.size(); ++i) items_.emplace(po::FromPack(contexts[i], page_), static_cast<int>(i));
  }

  // Fails only for a character the code page cannot hold, which ends the whole import; any other
  // obstacle leaves out this one entry and returns Ok.
  core::Status Take(const po::Entry& entry) {
    if (entry.obsolete || (!entry.context && entry.id.empty())) return core::Status::Ok();
    const auto leave_out = [&](const std::string& why) {
      result_.left_out.push_back(Described(entry) + ": " + why);
      return core::Status::Ok();
    };
    if (!entry.context) return leave_out("no msgctxt, which names the item");
    if (entry.plural) return leave_out("plural forms, which a language file does not have");
    const auto found = items_.find(*entry.context);
    if (found == items_.end()) return leave_out("no item of the language file has this context");
    // Noted before the msgid is checked, so a first entry that is then left out still bars a
    // second one. This also keeps an item to one changed field.
    if (const auto [first, added] = seen_.emplace(*entry.context, entry.line); !added)
      return leave_out("a second entry for this context (the first is on line " + std::to_string(first->second) + ")");
    const size_t index = static_cast<size_t>(found->second);
    const TTranslateItem& item = file_.Items(found->second);
    if (entry.id != po::FromPack(item.SourceText, page_))
      return leave_out("its msgid is no longer the item's source text");
    if (entry.str.empty()) {
      ++result_.untranslated;
      return core::Status::Ok();
    }
    const bool multi_line = std::ranges::any_of(
        entry.comments, [](const std::string& comment) { return text::TrimView(comment) == kMultiLineComment; });
    const TranslationField field = multi_line ? TranslationField::MultiLineText : TranslationField::Translation;
    // Compared before the fuzzy test, so a fuzzy entry whose text the item already has counts as
    // taken and needs no splice.
    if (entry.str == po::FromPack(FieldText(item, field), page_)) {
      ++result_.taken;
      return core::Status::Ok();
    }
    if (entry.fuzzy && !take_fuzzy_) return leave_out("fuzzy (--fuzzy takes it)");
    po::PackLines lines = po::ToPackLines(entry.str, page_);
    if (lines.failed_at) return NotInPage(entry, *lines.failed_at);
    if (lines.lines.front().empty()) return leave_out("the translation begins with a line break, which an item loses");
    if (lines.lines.size() > kMostFieldLines)
      return leave_out("the translation has more than " + std::to_string(kMostFieldLines) + " lines, which an item cannot hold");
    const ItemPlace& place = places_[index];
    const ItemPlace::Field& at = place.fields[FieldNumber(field)];
    if (!place.complete) return leave_out("the item runs past the end of the language file");
    if (at.begin < file_.HeaderEnd())
      return leave_out("the item stands among the lines the language file's header is read from, which its new lines would move");
    if (at.count_length == 0) return leave_out("the item's line gives no count for this field");
    // A change takes two splices, the count in the item line and the field's lines, and they must
    // agree: three new lines in place of one write "03" and swap the old line's range for all
    // three. A count that differs from the lines would make the parser read field lines as items
    // or the reverse.
    changes_.push_back({static_cast<int>(index), FieldNumber(field), text::JoinLines(lines.lines), Described(entry)});
    splices_.push_back({at.count_at, at.count_at + at.count_length, CountText(lines.lines.size())});
    const std::string_view text = file_.Text();
    splices_.push_back({at.begin, at.end, FieldBytes(lines.lines, text, at.begin, at.end, LineBreakAfter(text, place.line_end))});
    ++result_.taken;
    ++result_.changed;
    return core::Status::Ok();
  }

  PoImport Finish() && {
    // The pass copies the original bytes between splices, so they must be in order and must not
    // overlap; otherwise splice.begin - at would wrap around.
    std::ranges::sort(splices_, {}, &Splice::begin);
    size_t at = 0;
    for (const Splice& splice : splices_) {
      result_.text.append(bytes_, at, splice.begin - at).append(splice.bytes);
      at = splice.end;
    }
    result_.text.append(bytes_, at);
    // Read back as the IDE reads it, the new text must differ in the taken fields alone. A
    // field's new lines could otherwise let other lines be read as what they were not; the
    // file then keeps every item as it was.
    if (!ReadsAsPlanned(result_.text)) {
      result_.text = bytes_;
      for (const Change& change : changes_)
        result_.left_out.push_back(change.described +
                                   ": its new lines would change how other lines of the language file read");
      // Entries whose text already stood in the file stay counted: 10 taken with 3 changes becomes
      // 7 taken and 0 changed.
      result_.taken -= changes_.size();
      result_.changed = 0;
    }
    return std::move(result_);
  }

 private:
  struct Change {
    int item;
    size_t field;      // among the eleven
    std::string text;  // as the field reads
    std::string described;
  };

  std::string Described(const po::Entry& entry) const {
    return po_name_ + ", line " + std::to_string(entry.line) + ": " +
           (entry.context ? "msgctxt \"" + *entry.context + "\"" : "msgid \"" + entry.id + "\"");
  }

  bool ReadsAsPlanned(const std::string& text) const {
    TLanguageFile check;
    check.LoadFromBuffer(text, false);
    // Equal item counts come first, since the loop below uses one index for both files.
    if (!SameHeader(check, file_) || check.Count() != file_.Count()) return false;
    std::map<std::pair<int, size_t>, std::string_view> planned;
    // The map views the strings in changes_, which stays untouched while it is in use.
    for (const Change& change : changes_) planned[{change.item, change.field}] = change.text;
    for (int i = 0; i < check.Count(); ++i) {
      const auto before = FieldsOf(file_.Items(i));
      const auto after = FieldsOf(check.Items(i));
      for (size_t f = 0; f < before.size(); ++f) {
        const auto change = planned.find({i, f});
        if (after[f] != (change == planned.end() ? before[f] : change->second)) return false;
      }
    }
    return true;
  }

  core::Status NotInPage(const po::Entry& entry, size_t offset) const {
    // Bytes that do not decode are reported as U+FFFD, the replacement character.
    const auto c = utf8::Decode(entry.str, offset);
    const std::string what = entry.str[offset] == '\0' ? std::string("a zero byte, which would end the language file")
                                                       : utf8::CodePointName(c ? c->code : 0xFFFD) +
                                                             " is not in code page " + std::to_string(page_.number());
    return core::Status::Fail(po_name_ + ", line " + std::to_string(entry.LineOfStr(offset)) + ": " + what);
  }

  // The text, the name and the page are held by reference, so the caller's objects must outlive
  // the importer.
  const std::string& bytes_;
  const std::string& po_name_;
  const code_page::Table& page_;
  const bool take_fuzzy_;
  TLanguageFile file_;
  std::vector<ItemPlace> places_;
  // From an item's context in UTF-8, as the PO file spells it, to the item's index.
  std::map<std::string, int> items_;
  std::map<std::string, size_t> seen_;
  std::vector<Splice> splices_;
  std::vector<Change> changes_;
  PoImport result_;
};

// A catalog that names no charset passes as UTF-8; charset is set only when one is named, for the
// caller's message.
bool IsUtf8Charset(const po::Catalog& catalog, std::string& charset) {
  const auto content_type = catalog.HeaderField("Content-Type");
  if (!content_type) return true;
  const size_t at = text::LowerCase(*content_type).find("charset=");
  if (at == std::string::npos) return true;
  charset = text::Trim(content_type->substr(at + 8));
  const std::string lower = text::LowerCase(charset);
  return lower == "utf-8" || lower == "utf8";
}

}  // namespace

core::Result<PoImport> ImportPo(const std::string& language_text, const po::Catalog& catalog,
                                const std::string& po_name, const code_page::Table& page, bool take_fuzzy) {
  if (std::string charset; !IsUtf8Charset(catalog, charset))
    return core::Status::Fail(po_name + ": its charset is " + charset +
                              "; langpack reads PO files in UTF-8 (msgconv --to-code=UTF-8 converts one)");
  Importer importer(language_text, po_name, page, take_fuzzy);
  for (const po::Entry& entry : catalog.entries)
    if (const core::Status taken = importer.Take(entry); !taken.ok()) return taken;
  return std::move(importer).Finish();
}
