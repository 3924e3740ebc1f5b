#include "install/record/record_format.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "common/display_text.h"
#include "common/overloaded.h"
#include "common/text.h"
#include "formats/ini_string_list.h"
#include "install/pack/item_grammar.h"
#include "install/record/record_place.h"

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

bool StoredAsItIs(unsigned char byte) { return byte != '%' && byte >= 0x20 && byte != 0x7f; }

// The most a value takes as stored: every byte escaped.
constexpr size_t MostStored(std::string_view value) { return 3 * value.size(); }

// Whether any of the eight bytes of a word is one StoredAsItIs refuses: below 0x20, "%" or
// DEL. Subtracting n from each byte sets the top bit of one below n whose own is clear; a
// byte equal to c is the one that xor c leaves below 1.
bool AnyToEscape(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101, kTops = 0x8080808080808080;
  const auto below = [&](uint64_t bytes, uint64_t n) { return (bytes - n * kOnes) & ~bytes & kTops; };
  return (below(word, 0x20) | below(word ^ ('%' * kOnes), 1) | below(word ^ (0x7f * kOnes), 1)) != 0;
}

uint64_t WordAt(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Writes the value as stored at out, which has room for MostStored; returns its end. Most
// values need no escape at all: they go eight bytes at a time, the last few with the eight
// that end the value, whose first ones, needing no escape either, were already written so.
char* PutEscaped(char* out, std::string_view value) {
  const char* at = value.data();
  const char* const end = at + value.size();
  while (at != end) {
    if (end - at >= 8 && !AnyToEscape(WordAt(at))) {
      out = std::copy(at, at + 8, out);
      at += 8;
      continue;
    }
    if (const auto back = 8 - (end - at); back > 0 && at - value.data() >= back && !AnyToEscape(WordAt(end - 8))) {
      std::copy(end - 8, end, out - back);
      return out + (end - at);
    }
    const auto byte = static_cast<unsigned char>(*at++);
    if (StoredAsItIs(byte)) {
      *out++ = static_cast<char>(byte);
      continue;
    }
    out[0] = '%';
    out[1] = kHexDigits[byte >> 4];
    out[2] = kHexDigits[byte & 15];
    out += 3;
  }
  return out;
}

// Text written straight into the end of a string: room for the most it can take is made
// first, and what was not taken is given back at the end.
class Room {
 public:
  Room(std::string& text, size_t most) : text_(text) {
    const size_t start = text.size();
    text.resize(start + most);
    end_ = text.data() + start;
  }
  ~Room() { text_.resize(static_cast<size_t>(end_ - text_.data())); }
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  Room& Bytes(std::string_view bytes) {
    end_ = std::copy(bytes.begin(), bytes.end(), end_);
    return *this;
  }
  // Bytes known when the program is built, copied without a call: an entry is made of many
  // short ones.
  template <size_t Size>
  Room& Literal(const char (&bytes)[Size]) {
    std::memcpy(end_, bytes, Size - 1);
    end_ += Size - 1;
    return *this;
  }
  Room& Escaped(std::string_view value) {
    end_ = PutEscaped(end_, value);
    return *this;
  }
  Room& Number(int number) {
    end_ = std::to_chars(end_, end_ + kMostDigits, number).ptr;
    return *this;
  }
  static constexpr size_t kMostDigits = 11;

 private:
  std::string& text_;
  char* end_;
};

void AppendEscaped(std::string& stored, std::string_view value) { Room(stored, MostStored(value)).Escaped(value); }

// The whole text must be the number: "12x" stops early and is refused, as are an empty text, a
// leading blank or "+", and a value too large for Number. A signed Number still takes "-3".
template <class Number>
std::optional<Number> ParseNumber(std::string_view text, int base) {
  Number value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::string> Unescape(std::string_view stored) {
  std::string value;
  value.reserve(stored.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] != '%') {
      value += stored[i];
      continue;
    }
    // Two characters must follow the "%". In "%41" the index 0 + 2 is below the size 3 and gives
    // "A"; in "%4" it is not below 2, so the value is refused.
    const auto byte = i + 2 < stored.size() ? ParseNumber<unsigned char>(stored.substr(i + 1, 2), 16) : std::nullopt;
    if (!byte) return std::nullopt;
    value += static_cast<char>(*byte);
    i += 2;
  }
  return value;
}

std::string HashText(uint64_t hash) { return text::HexDigits(hash, 16); }

// The paths of a record are what undo writes to and deletes, and the record is anyone's
// text: each must be one an install could have recorded. Windows reads ":" as a drive or a
// stream and cuts a name at NUL, and no file name an install writes holds a control
// character.
std::string CharacterReason(std::string_view path, bool drive_allowed) {
  if (std::string reason = ControlCharacterReason(path); !reason.empty()) return reason;
  for (size_t i = 0; i < path.size(); ++i) {
    const bool letter = (path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z';
    // Only a colon right after a first letter and before a separator is a drive. "C:\a.ini"
    // passes; "C:a.ini" and the second colon of "C:\a:b" do not. Setting bit 0x20 folds capitals
    // to small letters.
    const bool drive = drive_allowed && i == 1 && letter && path.size() > 2 &&
                       (path[2] == '\\' || path[2] == '/');
    if (path[i] == ':' && !drive) return "it holds \":\" (a drive or a stream)";
  }
  return std::string();
}

// A [File] or [Folder] path: relative to the IDE folder, staying inside it, and outside
// every language folder's record folder, which only the record's own steps touch.
std::string InstalledPathReason(std::string_view path) {
  if (std::string reason = EscapeReason(path); !reason.empty()) return reason;
  if (std::string reason = CharacterReason(path, false); !reason.empty()) return reason;
  // A path such as "." passes both checks above and yet leaves no part.
  const std::vector<std::string_view> parts = NamedParts(path);
  // Nothing an install writes is the IDE folder itself: undo would try to remove it each time.
  if (parts.empty()) return "it names the IDE folder itself";
  if (InRecordFolder(path)) return "it lies in the record folder of a language folder";
  return std::string();
}

// A Backup: a file of the record folder's Backup folder, a plain name at every level.
std::string BackupPathReason(std::string_view path) {
  if (std::string reason = CharacterReason(path, false); !reason.empty()) return reason;
  const size_t first = path.find_first_of("\\/");
  if (first == path.npos || !text::EqualsIgnoreCase(path.substr(0, first), kBackupFolderName))
    return std::string("it lies outside the folder ") + kBackupFolderName;
  // Running up to and including the size makes a trailing separator yield an empty last name,
  // which is refused.
  for (size_t start = first + 1; start <= path.size();) {
    const size_t end = std::min(path.find_first_of("\\/", start), path.size());
    const std::string_view name = path.substr(start, end - start);
    // The test for dots and blanks is needed beside EntryNameReason, which lets ".." through
    // because it holds no separator, colon or control character.
    if (name.find_first_not_of(". ") == name.npos || !EntryNameReason(name).empty())
      return display::Quoted(name) + " is no plain name";
    start = end + 1;
  }
  return std::string();
}

// A section's header line, "[Kind N]".
constexpr size_t MostHeader(std::string_view kind) { return kind.size() + Room::kMostDigits + 5; }
void PutHeader(Room& room, std::string_view kind, int number) {
  room.Bytes("[").Bytes(kind).Bytes(" ").Number(number).Bytes("]").Bytes(text::CRLF);
}

// The lines of one entry's section, added to a text.
class EntryLines {
 public:
  EntryLines(std::string& text, std::string_view kind, int number) : text_(text) {
    Room room(text, MostHeader(kind));
    PutHeader(room, kind, number);
  }
  EntryLines& Field(std::string_view key, std::string_view value) {
    Room(text_, key.size() + MostStored(value) + 3).Bytes(key).Bytes("=").Escaped(value).Bytes(text::CRLF);
    return *this;
  }
  EntryLines& Flag(std::string_view key, bool set) { return set ? Field(key, "1") : *this; }
  void End() { text_.append(text::CRLF); }

 private:
  std::string& text_;
};

// The fields of one section as read, with the first thing wrong with them.
class EntryFields {
 public:
  explicit EntryFields(std::string header) : header_(std::move(header)) {}

  // When a key is repeated in a section, the last value wins.
  void Add(std::string key, std::string stored) { fields_.insert_or_assign(std::move(key), std::move(stored)); }

  std::optional<std::string> Optional(const char* key) {
    const auto it = fields_.find(key);
    if (it == fields_.end()) return std::nullopt;
    auto value = Unescape(it->second);
    if (!value) Fault(std::string(key) + " holds a \"%\" that is not followed by two hex digits");
    return value;
  }
  // A field that undo only shows and compares: one that does not read back is none, and no
  // fault of the record.
  std::string Informative(const char* key) const {
    const auto it = fields_.find(key);
    return it == fields_.end() ? std::string() : Unescape(it->second).value_or("");
  }
  std::string Text(const char* key) {
    auto value = Optional(key);
    if (!value && fields_.find(key) == fields_.end()) Fault(std::string("has no ") + key);
    return value.value_or("");
  }
  std::string NonEmpty(const char* key) {
    std::string value = Text(key);
    if (value.empty()) Fault(std::string(key) + " is empty");
    return value;
  }
  // A path, with why no install could have recorded it; shown as the record holds it, so
  // that a control character stays visible.
  std::string Path(const char* key, std::string (*reason)(std::string_view)) {
    std::string path = NonEmpty(key);
    if (const std::string why = path.empty() ? std::string() : reason(path); !why.empty()) {
      std::string stored;
      AppendEscaped(stored, path);
      Fault(text::Cat({key, " ", display::Quoted(stored), ": ", why}));
    }
    return path;
  }
  template <class Number>
  Number Parsed(const char* key, int base, const char* form) {
    const std::string text = Text(key);
    const auto number = ParseNumber<Number>(text, base);
    if (!number) Fault(text::Cat({key, " ", display::Quoted(text), " is not ", form}));
    return number.value_or(0);
  }
  bool Flag(const char* key) {
    const auto value = Optional(key);
    if (value && *value != "0" && *value != "1") Fault(std::string(key) + " is neither 0 nor 1");
    return value == "1";
  }
  void Fault(std::string what) {
    if (fault_.empty()) fault_ = header_ + " " + std::move(what);
  }
  const std::string& fault() const { return fault_; }

 private:
  std::string header_;
  std::map<std::string, std::string, std::less<>> fields_;
  std::string fault_;
};

RecordedFile ReadFileStep(EntryFields& f) {
  // Braces evaluate from left to right, so a bad Path is reported before a bad Size.
  RecordedFile file{f.Path("Path", InstalledPathReason), f.Parsed<uint64_t>("Size", 10, "a size"), 0, ""};
  const std::string hash_text = f.Text("Hash");
  // The length is checked apart, because ParseNumber alone would also take "1f".
  const auto hash = hash_text.size() == 16 ? ParseNumber<uint64_t>(hash_text, 16) : std::nullopt;
  if (!hash) f.Fault("Hash " + display::Quoted(hash_text) + " is not 16 hex digits");
  file.hash = hash.value_or(0);
  // Backup is read only for a replaced file, and must then be there and not empty. An empty backup
  // in the step therefore means the file was new.
  if (f.Flag("Replaced")) file.backup = f.Path("Backup", BackupPathReason);
  return file;
}

RecordedPreference ReadPreferenceStep(EntryFields& f) {
  RecordedPreference change{f.Path("Set", SetPathReason), f.NonEmpty("Section"), f.NonEmpty("Key"), std::nullopt, false, ""};
  // An empty key or a header would make undo clear or create a whole section.
  if (change.key.find('=') != std::string::npos || change.key.front() == '[' || change.key != text::Trim(change.key))
    f.Fault("Key " + display::Quoted(change.key) + " is no key");
  // A key that was absent leaves "before" without a value, while "Before=" gives it an empty one.
  // Without BeforeAbsent the Before field is required, and SectionAbsent is not looked at.
  if (f.Flag("BeforeAbsent")) {
    change.section_absent = f.Flag("SectionAbsent");
  } else {
    change.before = f.Text("Before");
  }
  change.after = f.Text("After");
  return change;
}

std::optional<RecordStep> ReadStep(std::string_view kind, EntryFields& f) {
  if (kind == "Install")
    return RecordedInstall{f.Text("Title"), f.Text("LanguageName"), f.Text("LanguageFile"), f.Text("IDEFolder"),
                           f.Text("Time"), f.Informative("Version"), f.Informative("Publisher")};
  if (kind == "Folder") return RecordedFolder{f.Path("Path", InstalledPathReason)};
  if (kind == "File") return ReadFileStep(f);
  if (kind == "Preference") return ReadPreferenceStep(f);
  if (kind == "Uninstaller") return RecordedUninstaller{f.NonEmpty("Key")};
  return std::nullopt;
}

class RecordParser {
 public:
  explicit RecordParser(const std::string& path) : path_(path) {}

  core::Result<std::vector<RecordEntry>> Parse(std::string_view text) {
    TINIStringList lines;
    lines.SetText(text);
    std::string key, value;
    for (bool more = lines.FirstPair(key, value); more; more = lines.NextPair(key, value)) {
      if (key.empty() || key.front() != '[') {
        if (!fields_) return Fail("the line " + display::Quoted(key + "=" + value) + " stands before the first entry");
        fields_->Add(key, value);
        continue;
      }
      // The open section is closed first, because Close still needs the kind and number that Open
      // overwrites.
      if (core::Status closed = Close(); !closed.ok()) return closed;
      if (core::Status opened = Open(text::Trim(key)); !opened.ok()) return opened;
    }
    // No header follows the last section, so it is closed here. A text without any pair gives an
    // empty list.
    if (core::Status closed = Close(); !closed.ok()) return closed;
    return std::move(entries_);
  }

 private:
  core::Status Open(const std::string& header) {
    // In "[File 12]" the last blank is at 5 and the size is 9, so the number is the 9 - 5 - 2 = 2
    // characters from 6, and the kind the 4 characters from 1.
    const size_t blank = header.rfind(' ');
    // 0 for a header without a number: entries count from 1.
    const int number =
        blank == std::string::npos || header.back() != ']'
            ? 0
            : ParseNumber<int>(std::string_view(header).substr(blank + 1, header.size() - blank - 2), 10).value_or(0);
    if (number <= 0) return Fail(header + " is no entry");
    const int last = entries_.empty() ? 0 : entries_.back().number;
    // Numbers must rise, so a repeated or reordered entry is refused, but gaps are allowed.
    if (number <= last) return Fail(header + " follows entry " + std::to_string(last));
    kind_ = header.substr(1, blank - 1);
    number_ = number;
    fields_.emplace(header);
    return core::Status::Ok();
  }

  core::Status Close() {
    if (!fields_) return core::Status::Ok();
    std::optional<RecordStep> step = ReadStep(kind_, *fields_);
    if (!step) fields_->Fault("is no kind of entry an install writes");
    if (!fields_->fault().empty()) return Fail(fields_->fault());
    entries_.push_back({number_, std::move(*step)});
    fields_.reset();
    return core::Status::Ok();
  }

  core::Status Fail(const std::string& reason) const {
    return core::Status::Fail(text::Cat({"Cannot use the install record ", display::Quoted(path_), ": ", reason, "."}));
  }

  const std::string& path_;
  std::vector<RecordEntry> entries_;
  std::optional<EntryFields> fields_;
  std::string kind_;
  int number_ = 0;
};

}  // namespace

// A Set may lie anywhere the install was told to write (which undo checks against its own
// request), but it names a file: no device, and ":" only for the drive of an absolute path.
std::string SetPathReason(std::string_view path) {
  // Unlike an installed path, a Set may be absolute or climb with "..", so EscapeReason is not
  // asked.
  if (std::string reason = CharacterReason(path, true); !reason.empty()) return reason;
  for (const std::string_view part : NamedParts(path))
    if (NamesDevice(part)) return display::Quoted(part) + " names a device, not a file";
  return std::string();
}

const RecordedInstall* LastRun(const std::vector<RecordEntry>& entries) {
  const RecordedInstall* last = nullptr;
  for (const RecordEntry& entry : entries)
    if (const auto* run = std::get_if<RecordedInstall>(&entry.step)) last = run;
  return last;
}

// Title "Pack" with no language name and the file "de.lang" gives "Pack - de.lang"; without a
// title it is "de.lang" alone.
std::string PackDisplayName(const RecordedInstall& run) {
  const std::string& language = run.language_name.empty() ? run.language_file : run.language_name;
  return run.title.empty() ? language : run.title + " - " + language;
}

const std::string& PreferenceEntryText::LinesNaming(std::string_view set, std::string_view section) {
  for (size_t i = 0, at = last_; i < named_.size(); ++i, ++at) {
    if (at == named_.size()) at = 0;
    if (named_[at].section == section && named_[at].set == set) {
      last_ = at + 1;
      return named_[at].lines;
    }
  }
  std::string lines;
  Room(lines, MostStored(set) + MostStored(section) + 16)  // the keys, "=" and line ends
      .Bytes("Set=").Escaped(set).Bytes(text::CRLF).Bytes("Section=").Escaped(section).Bytes(text::CRLF);
  named_.push_back({std::string(set), std::string(section), std::move(lines)});
  last_ = named_.size();
  return named_.back().lines;
}

void PreferenceEntryText::Append(std::string& text, int number, const PreferenceChange& change) {
  static constexpr std::string_view kKind = "Preference";
  const std::string& named = LinesNaming(change.set_path, change.section);
  const size_t fields = MostStored(change.key) + MostStored(change.old_value) + MostStored(change.new_value);
  Room room(text, MostHeader(kKind) + named.size() + fields + 64);  // the keys, flags and line ends
  room.Literal("[Preference ").Number(number).Literal("]\r\n").Bytes(named).Literal("Key=").Escaped(change.key);
  if (change.key_was_absent)
    room.Literal("\r\nBeforeAbsent=1");
  else
    room.Literal("\r\nBefore=").Escaped(change.old_value);
  if (change.section_was_absent) room.Literal("\r\nSectionAbsent=1");
  room.Literal("\r\nAfter=").Escaped(change.new_value).Literal("\r\n\r\n");
}

void AppendEntryText(std::string& text, const RecordEntry& entry) {
  const int n = entry.number;
  std::visit(Overloaded{
                 [&](const RecordedInstall& s) {
                   EntryLines lines(text, "Install", n);
                   lines.Field("Title", s.title)
                       .Field("LanguageName", s.language_name)
                       .Field("LanguageFile", s.language_file)
                       .Field("IDEFolder", s.ide_folder)
                       .Field("Time", s.time);
                   if (!s.version.empty()) lines.Field("Version", s.version);
                   if (!s.publisher.empty()) lines.Field("Publisher", s.publisher);
                   lines.End();
                 },
                 [&](const RecordedFolder& s) { EntryLines(text, "Folder", n).Field("Path", s.path).End(); },
                 [&](const RecordedFile& s) {
                   EntryLines lines(text, "File", n);
                   lines.Field("Path", s.path).Field("Size", std::to_string(s.size)).Field("Hash", HashText(s.hash));
                   lines.Field("Replaced", s.backup.empty() ? "0" : "1");
                   if (!s.backup.empty()) lines.Field("Backup", s.backup);
                   lines.End();
                 },
                 [&](const RecordedPreference& s) {
                   const std::string_view before = s.before ? std::string_view(*s.before) : std::string_view();
                   PreferenceEntryText().Append(text, n, {s.set, s.section, s.key, before, s.after, !s.before,
                                                          s.section_absent});
                 },
                 [&](const RecordedUninstaller& s) { EntryLines(text, "Uninstaller", n).Field("Key", s.key).End(); },
             },
             entry.step);
}

std::string EntryText(const RecordEntry& entry) {
  std::string text;
  AppendEntryText(text, entry);
  return text;
}

core::Result<std::vector<RecordEntry>> ParseRecord(std::string_view text, const std::string& record_path) {
  return RecordParser(record_path).Parse(text);
}
