#include "formats/language_file.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <iterator>
#include <optional>
#include <span>

#include "common/paths.h"
#include "common/text.h"

namespace {

constexpr size_t kFixedHeaderLines = 10;
constexpr std::string_view kSettingsMarker = " [SETTINGS] ";
constexpr std::string_view kItemLineStart = "||";
constexpr size_t kFirstCountOffset = kItemLineStart.size();
constexpr size_t kCountWidth = 2;

std::string_view TTranslateItem::* const kItemFields[] = {
    &TTranslateItem::FormName,    &TTranslateItem::Text2,  &TTranslateItem::ComponentName,
    &TTranslateItem::Kind,        &TTranslateItem::Text5,  &TTranslateItem::SourceText,
    &TTranslateItem::Text7,       &TTranslateItem::Text8,  &TTranslateItem::Translation,
    &TTranslateItem::Text10,      &TTranslateItem::MultiLineText,
};

// The largest count two characters can give ("99"), and so the most lines one item takes.
constexpr int32_t kMaxCount = 99;
constexpr size_t kMaxItemLines = 1 + std::size(kItemFields) * kMaxCount;
// Lines held at a time while scanning items: views into the text, not copies.
constexpr size_t kWindowLines = 4 * kMaxItemLines;

bool IsItemLine(std::string_view line) { return line.starts_with(kItemLineStart); }

// The lines that begin with "||", an upper bound on the items. Counted first so that the
// item list is allocated once: growing it would hold the old and the new list at once.
size_t CountItemLines(std::string_view text) {
  size_t count = 0;
  for (size_t at = text.find(kItemLineStart); at != std::string_view::npos; at = text.find(kItemLineStart, at + 1)) {
    if (at == 0 || text::IsBreak(text[at - 1])) ++count;
  }
  return count;
}

// The header's lines: the ten fixed ones and the free-text run after them, up to the line
// that ends the run, which the header reader has to see.
void FillHeaderWindow(text::LineSource& source, std::vector<std::string_view>& lines) {
  std::string_view line;
  while ((lines.size() <= kFixedHeaderLines || lines.back().starts_with(':')) && source.Next(line))
    lines.push_back(line);
}

// Drops the lines before index and tops the window up, so that it holds every line an
// item from index on can take, or the rest of the text.
void SlideWindow(text::LineSource& source, std::vector<std::string_view>& lines, size_t& index) {
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(index));
  index = 0;
  std::string_view line;
  while (lines.size() < kWindowLines && source.Next(line)) lines.push_back(line);
}

// Two decimal digits, the count of every ordinary item, need no general conversion.
std::optional<int32_t> ConvertCount(std::string_view count) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (count.size() == 2 && digit(count[0]) && digit(count[1])) return (count[0] - '0') * 10 + (count[1] - '0');
  return text::StrToInt(count);
}

// Takes `count` lines from index on, joined with CR LF; a text that is still empty takes
// no break, so empty lines at the start of a field are lost. Running out of lines ends
// the field, after the break already put in for the missing line.
std::string_view ReadFieldLines(const std::vector<std::string_view>& lines, size_t& index, int32_t count,
                                FieldTexts& texts) {
  const size_t available = lines.size() - std::min(index, lines.size());
  const size_t taken = count > 0 ? std::min(static_cast<size_t>(count), available) : 0;
  size_t first = index;
  index += taken;
  while (first < index && lines[first].empty()) ++first;
  const bool ran_out = taken < static_cast<size_t>(std::max(count, 0));
  return texts.Join(std::span(lines).subspan(first, index - first), ran_out);
}

// The offset right after a line of the text and its break (none at the end of the text).
size_t AfterLine(std::string_view text, std::string_view line) {
  size_t at = static_cast<size_t>(line.data() - text.data()) + line.size();
  if (at < text.size() && text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') return at + 2;
  return at < text.size() && text::IsBreak(text[at]) ? at + 1 : at;
}

}  // namespace

bool IsPlainLanguageFileName(std::string_view path) {
  return text::LowerCase(paths::ExtractFileExt(path)) == ".txt";
}

FieldTexts::FieldTexts(std::string bytes) : bytes_(std::move(bytes)) {
  text_ = std::string_view(bytes_).substr(0, bytes_.find('\0'));
}

bool FieldTexts::InText(std::string_view part) const {
  // std::less orders pointers into different arrays too, where < would not.
  const std::less_equal<const char*> not_after;
  return not_after(text_.data(), part.data()) && not_after(part.data() + part.size(), text_.data() + text_.size());
}

bool FieldTexts::JoinedInText(std::span<const std::string_view> lines, bool trailing_break) const {
  const auto break_at = [this](size_t offset) { return text_.substr(offset, text::CRLF.size()) == text::CRLF; };
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!InText(lines[i])) return false;
    const size_t end = Offset(lines[i]) + lines[i].size();
    const bool last = i + 1 == lines.size();
    if (!last && !(break_at(end) && InText(lines[i + 1]) && Offset(lines[i + 1]) == end + text::CRLF.size()))
      return false;
    if (last && trailing_break && !break_at(end)) return false;
  }
  return true;
}

std::string_view FieldTexts::Join(std::span<const std::string_view> lines, bool trailing_break) {
  if (lines.empty()) return {};
  if (lines.size() == 1 && !trailing_break) return lines.front();
  if (JoinedInText(lines, trailing_break)) {
    const size_t begin = Offset(lines.front());
    const size_t end = Offset(lines.back()) + lines.back().size() + (trailing_break ? text::CRLF.size() : 0);
    return text_.substr(begin, end - begin);
  }
  std::string& joined = joined_.emplace_back();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += text::CRLF;
    joined += lines[i];
  }
  if (trailing_break) joined += text::CRLF;
  return joined;
}

core::Result<std::string> ReadLanguageText(const std::string& path, platform::Platform& fs) {
  auto read = fs.ReadFile(path);
  if (!read.ok() || IsPlainLanguageFileName(path)) return read;
  std::string text = std::move(read).value();
  ApplyKeyStream(text.data(), text.size());
  return text;
}

TLanguageFile::TLanguageFile() { Clear(); }

void TLanguageFile::Clear() {
  ClearItems();
  SourceMessages = false;
  for (std::string* field : {&LanguageName, &Credits, &HeaderText, &Header2, &SettingsText, &Header4, &Header9,
                             &Header5, &Header8, &Header7, &Header6, &FileName})
    field->clear();
  Header3 = false;
}

void TLanguageFile::ClearItems() {
  items_.clear();
  texts_.reset();
  header_end_ = 0;
}

bool TLanguageFile::LoadFromFile(const std::string& path, platform::Platform& fs) {
  return TryLoadFromFile(path, fs).ok();
}

core::Status TLanguageFile::TryLoadFromFile(const std::string& path, platform::Platform& fs) {
  FileName = path;
  ClearItems();
  try {
    auto read = ReadLanguageText(path, fs);
    if (!read.ok()) return read.status();
    LoadFromBuffer(std::move(read).value(), false);
    return core::Status::Ok();
  } catch (const std::exception& e) {
    // Only running out of memory gets here; what was parsed by then stays.
    return core::Status::Fail("Cannot load language file \"" + path + "\". " + e.what());
  }
}

std::string_view TLanguageFile::Text() const { return texts_ ? texts_->Text() : std::string_view(); }

void TLanguageFile::LoadFromBuffer(std::string bytes, bool scrambled, std::vector<ItemPlace>* places) {
  ClearItems();
  if (places) places->clear();
  if (scrambled) ApplyKeyStream(bytes.data(), bytes.size());
  texts_ = std::make_unique<FieldTexts>(std::move(bytes));
  const std::string_view text = texts_->Text();
  items_.reserve(CountItemLines(text));
  text::LineSource source(text);
  std::vector<std::string_view> lines;
  FillHeaderWindow(source, lines);
  size_t index = 0;
  ReadHeader(lines, index);
  for (;;) {
    if (lines.size() - index < kMaxItemLines && !source.AtEnd()) SlideWindow(source, lines, index);
    if (index >= lines.size()) break;
    if (IsItemLine(lines[index])) {
      items_.emplace_back().ReadItem(lines, index, *texts_, places ? &places->emplace_back() : nullptr);
    } else {
      ++index;
    }
  }
}

void TLanguageFile::ReadHeader(const std::vector<std::string_view>& lines, size_t& index) {
  // A header line counts only when it begins with ":"; index follows the last one that did.
  const auto header_line = [&lines, &index](size_t n) -> std::string_view {
    if (n >= lines.size() || !lines[n].starts_with(':')) return {};
    index = n;
    return lines[n].substr(1);
  };
  LanguageName = header_line(0);
  Credits = header_line(1);
  Header2 = header_line(2);
  Header3 = header_line(3) == "1";
  Header4 = header_line(4);
  Header5 = header_line(5);
  Header6 = header_line(6);
  Header7 = header_line(7);
  Header8 = header_line(8);
  Header9 = header_line(9);

  // The free-text run goes on while each line is accepted; the line that ends it adds an
  // empty value, which the trim below removes with the other surrounding breaks.
  std::string header_text;
  std::string settings_text;
  bool marker_seen = false;
  size_t n = kFixedHeaderLines;
  do {
    const std::string_view value = header_line(n);
    if (value == kSettingsMarker) {
      marker_seen = true;
    } else {
      (marker_seen ? settings_text : header_text).append(value).append(text::CRLF);
    }
    ++n;
  } while (index == n - 1);
  // The line that ended the run was read too.
  const size_t last_read = n - 1;
  header_end_ = last_read < lines.size() ? AfterLine(texts_->Text(), lines[last_read]) : texts_->Text().size();
  HeaderText = text::Trim(header_text);
  SettingsText = text::Trim(settings_text);
}

bool TTranslateItem::ReadItem(const std::vector<std::string_view>& lines, size_t& index, FieldTexts& texts,
                              ItemPlace* place) {
  if (index >= lines.size()) return true;
  const std::string_view item_line = lines[index++];
  const std::string_view text = texts.Text();
  size_t cursor = 0;
  if (place) {
    place->line_end = static_cast<size_t>(item_line.data() - text.data()) + item_line.size();
    cursor = AfterLine(text, item_line);
  }
  size_t position = kFirstCountOffset;
  for (size_t f = 0; f < std::size(kItemFields); ++f) {
    std::string_view TTranslateItem::* const field = kItemFields[f];
    // A count that does not convert leaves the position where it is, so every later
    // count fails the same way: the rest of the item stays empty and takes no lines.
    const std::string_view count_text =
        position < item_line.size() ? item_line.substr(position, kCountWidth) : std::string_view();
    const auto count = ConvertCount(count_text);
    if (!count) break;
    const size_t first = index;
    this->*field = ReadFieldLines(lines, index, *count, texts);
    if (place) {
      ItemPlace::Field& at = place->fields[f];
      at.count_at = place->line_end - item_line.size() + position;
      at.count_length = count_text.size();
      at.begin = cursor;
      if (index > first) cursor = AfterLine(text, lines[index - 1]);
      at.end = cursor;
      if (*count > 0 && index - first < static_cast<size_t>(*count)) place->complete = false;
    }
    position += kCountWidth;
    if (field == &TTranslateItem::Text2 && Text2 == FormName) Text2 = {};
  }
  return true;
}
