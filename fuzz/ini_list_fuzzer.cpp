// The INI line list under any text and any sequence of reads and edits chosen by the
// input. Nothing may crash, an extract holds only lines of its list, and an entry written
// with WriteValue reads back as written (line breaks as CR LF, less a final one) wherever
// the line grammar lets it: right after the write, and after a save and a load.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "common/text.h"
#include "formats/ini_string_list.h"
#include "fuzz_check.h"
#include "fuzz_texts.h"
#include "support/memory_platform.h"

namespace {

constexpr char kAbsent[] = "\x01 absent \x01";

std::string Section(FuzzedDataProvider& in) {
  return PickJoined(in, {"", "Preferences", "preferences", "General", "A", "a", " A", "A ", "[A]", "A]", "x\r\ny"});
}

std::string Key(FuzzedDataProvider& in) {
  return PickJoined(in, {"", "k", "K", "Name", "Language", " k", "k ", "=", "a=b", "[A]", ";c", "\t", "k\r\nz"});
}

std::string Value(FuzzedDataProvider& in) {
  return PickJoined(in, {"", "v", " v ", "=", "=x", "\r\n", "\n", "\r", "a\r\n\r\nb", "[A]", ";c", "x=y", "\r\n=z"},
                    64);
}

bool HoldsBreakOrNul(std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos; }

// A key that WriteValue writes under that very key and the reader finds again.
bool ReadableKey(std::string_view key) {
  return !key.empty() && key.find('=') == key.npos && key.front() != '[' && key.front() != ';' &&
         text::TrimView(key) == key && !HoldsBreakOrNul(key);
}

// A continuation line after a header, or at the top, belongs to no key: an entry written in
// front of it takes it into its value.
bool HasStrayContinuation(const TINIStringList& list) {
  bool after_header = true;  // the top counts as one
  for (const std::string& line : list.Lines()) {
    if (line.empty() || line.front() == ';') continue;
    if (after_header && line.front() == '=') return true;
    after_header = line.front() == '[';
  }
  return false;
}

bool AnyLineHoldsBreakOrNul(const TINIStringList& list) {
  for (const std::string& line : list.Lines())
    if (HoldsBreakOrNul(line)) return true;
  return false;
}

bool IsSubsequence(const TINIStringList& part, const TINIStringList& whole) {
  int at = 0;
  for (const std::string& line : part.Lines()) {
    while (at < whole.Count() && whole.Line(at) != line) ++at;
    if (at++ == whole.Count()) return false;
  }
  return true;
}

VariantValue Default(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: return VariantValue::Integer(in.ConsumeIntegral<int32_t>());
    case 1: return VariantValue::Float(in.ConsumeFloatingPoint<double>());
    case 2: return VariantValue::Bool(in.ConsumeBool());
    case 3: {
      const int last_kind = static_cast<int>(VariantKind::Nested);
      return VariantValue::OfKind(static_cast<VariantKind>(in.ConsumeIntegralInRange(0, last_kind)));
    }
    default: return VariantValue::Text(Value(in));
  }
}

// The written entries whose read-back is promised, by upper-cased section and key.
using Written = std::map<std::pair<std::string, std::string>, std::string>;

void Write(TINIStringList& list, Written& written, const std::string& section, const std::string& key,
           const std::string& value) {
  const bool promised = ReadableKey(key) && !HoldsBreakOrNul(section) && value.find('\0') == value.npos &&
                        !HasStrayContinuation(list);
  list.WriteValue(section, key, value);
  const auto slot = std::make_pair(text::UpperCase(section), key);
  if (!promised) {
    // Such a line may stand in front of any entry, or end a section early.
    written.clear();
    return;
  }
  const std::string expected = text::JoinLines(text::SplitLines(value));
  Require(list.ReadSectionValue(section, key, kAbsent) == expected, "a written entry reads back as written");
  written[slot] = expected;
}

void Forget(Written& written, const std::string& section, const std::string& key) {
  const std::string upper = text::UpperCase(section);
  if (!key.empty()) {
    written.erase({upper, key});
    return;
  }
  for (auto it = written.begin(); it != written.end();) it = it->first.first == upper ? written.erase(it) : ++it;
}

void Step(FuzzedDataProvider& in, TINIStringList& list, Written& written) {
  std::string key, value;
  switch (in.ConsumeIntegralInRange(0, 13)) {
    case 0: list.ReadValue(Key(in), Value(in)); break;
    case 1: list.ReadValue(Key(in), Default(in)); break;
    case 2: list.ReadSectionValue(Section(in), Key(in), Default(in)); break;
    case 3:
      for (int n = in.ConsumeIntegralInRange(0, 64), more = list.FirstPair(key, value); more && n > 0; --n)
        more = list.NextPair(key, value);
      break;
    case 4: list.NextPair(key, value); break;
    case 5: list.FindSection(Section(in)); break;
    case 6: list.FindSectionPair(Section(in), key, value); break;
    case 7: {
      const auto extract = list.ExtractSection(Section(in), in.ConsumeBool());
      Require(IsSubsequence(*extract, list), "an extract holds lines of its list in their order");
      break;
    }
    case 8: {
      const std::string section = Section(in), deleted = Key(in);
      list.DeleteEntry(section, deleted);
      Forget(written, section, deleted);
      if (HoldsBreakOrNul(section)) written.clear();
      break;
    }
    case 9: {
      const int at = list.EnsureSection(Section(in));
      Require(at >= 0 && at <= list.Count(), "EnsureSection gives an index of the list");
      break;
    }
    case 10: {
      const std::string section = Section(in), written_key = Key(in);
      Write(list, written, section, written_key, Value(in));
      break;
    }
    case 11: {
      const std::string section = Section(in), written_key = Key(in);
      const VariantValue typed = Default(in);
      Write(list, written, section, written_key, typed.AsText());
      break;
    }
    case 12:
      // Lines inserted or deleted under the cursors leave them beyond the end or astray.
      if (in.ConsumeBool() || list.Count() == 0)
        list.Insert(in.ConsumeIntegralInRange(0, list.Count()), Value(in));
      else
        list.Delete(in.ConsumeIntegralInRange(0, list.Count() - 1));
      written.clear();
      break;
    default:
      list.SetText(in.ConsumeRandomLengthString(256));
      written.clear();
      break;
  }
  Require(list.FCursor() >= 0, "the cursor never stands before the first line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  TINIStringList list;
  list.SetText(in.ConsumeRandomLengthString(512));
  Written written;
  for (int steps = 0; steps < 64 && in.remaining_bytes() > 0; ++steps) Step(in, list, written);

  testing_support::MemoryPlatform fs;
  Require(list.SaveToFile("C:\\set.ini", fs).ok(), "an in-memory save succeeds");
  TINIStringList loaded;
  Require(loaded.LoadFromFile("C:\\set.ini", fs).ok(), "a saved list loads");
  if (AnyLineHoldsBreakOrNul(list)) return 0;  // such a line is more than one once saved
  Require(loaded.Lines() == list.Lines(), "a saved list loads as the same lines");
  for (const auto& [slot, expected] : written) {
    // The section's letter case does not matter, so the upper-cased name finds it.
    Require(loaded.ReadSectionValue(slot.first, slot.second, kAbsent) == expected,
            "a written entry reads back as written after a save and a load");
  }
  return 0;
}
