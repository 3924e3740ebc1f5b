/*
 * Runs a TINIStringList and a ReferenceIniList side by side through the same random operations and
 * reports where they part. FillWithRandomLines gives both the same start; each call of
 * ApplyRandomOperation then takes one step on both and compares what the calls returned, the lines
 * and the two cursors. Every random value is drawn from Choices once and handed to both sides; a
 * value drawn separately for each would report differences that are none. The steps turn results
 * into text, so only what is printed is compared.
 */
#include "support/ini_differential.h"

#include <iterator>

namespace testing_support {

namespace {

// Lines of every kind, with the near misses of each: headers with blanks or in another
// case, comments not in the first position, keys that trim to nothing or begin with "[".
constexpr std::string_view kLines[] = {
    "",      ";c",     "; k=1",  "[A]",    "[a]  ", " [A]",  "[ A ]", "[B]", "[Prefs]", "[A",   "[A=1]",
    "k=1",   " k = v ", "K=2",   "m=",     "n=3",   "=cont", "=",     "==",  "x",       "  ",   "k",
    " [x=1", "  ; a=b", "k==",   "m=a=b",  "\t",    " =e",   "k=\t",  "n=4", "=more",   "m=5",  "[PREFS]",
};
// Names in another case, with a blank or with a stray bracket sit beside the plain ones; "C" has
// no header among kLines, so searches for it can miss.
constexpr std::string_view kSections[] = {"A", "a", "B", "Prefs", "", " A", "C", "A]", "prefs"};
// "new" and "p" are keys of no line in kLines, so a write to them meets a key that is absent
// unless an earlier step wrote it.
constexpr std::string_view kKeys[] = {"k", "K", "m", "n", "", " k", "k ", "[A]", "[x", "; a", "x=1", "=k", "new", "p"};
// Several values contain line breaks, so that one write can touch more than a single line.
constexpr std::string_view kValues[] = {"", "v", "w", "a\r\nb", "a\n\nb", "=x", "x\r\n", "\r\n", "a\rb", "  "};
// Drawn anew for each line, so one text can mix all three kinds of break.
constexpr std::string_view kBreaks[] = {"\r\n", "\n", "\r"};

template <size_t N>
std::string_view PickFrom(Choices& choices, const std::string_view (&pool)[N]) {
  // Pick has to give an index from 0 to N - 1. N is deduced from the array, so a pool can grow
  // without a count to keep in step.
  return pool[choices.Pick(static_cast<int>(N))];
}

// Breaks and tabs are spelled out, so that a value such as "a\r\nb" stays on one line of the
// report and a "\r" can be told from a "\n".
std::string Quoted(std::string_view s) {
  std::string quoted = "\"";
  for (char c : s) {
    if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\t') {
      quoted += "\\t";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string Shown(const std::vector<std::string>& lines) {
  std::string shown = "{";
  // The size exceeds 1 as soon as one line has been added, even an empty one, since its quotes
  // count. No lines give {}, one empty line gives {""}.
  for (const std::string& line : lines) shown += (shown.size() > 1 ? ", " : "") + Quoted(line);
  return shown + "}";
}

// A string literal or an integer passed to Shown would convert to bool and end up here, so texts
// go through Quoted and numbers through std::to_string.
std::string Shown(bool b) { return b ? "true" : "false"; }

std::string Shown(const VariantValue& v) {
  // The kind is printed too, so that an integer 7 and the text "7" do not pass as equal.
  return "kind " + std::to_string(static_cast<int>(v.kind())) + " " + Quoted(v.AsText());
}

// The strings must stay references. Callers pass the search itself as `found` and its output
// variables beside it, and the order in which arguments are evaluated is not fixed; by value, the
// strings could be copied before the search fills them.
std::string PairShown(bool found, const std::string& key, const std::string& value) {
  return Shown(found) + " " + Quoted(key) + " " + Quoted(value);
}

std::string CursorsShown(int cursor, int entry_index) {
  return "FCursor " + std::to_string(cursor) + " FEntryIndex " + std::to_string(entry_index);
}

// What one operation gave on each side.
struct Step {
  // Names the operation with its arguments and heads the report when the sides differ.
  std::string call;
  std::string list_result;
  std::string reference_result;
};

// One pick in four gives the integer, the others a text from kValues.
VariantValue RandomDefault(Choices& choices) {
  // Text defaults are what the installer passes; an integer one makes a value that does
  // not convert end the search.
  return choices.Pick(4) == 0 ? VariantValue::Integer(7) : VariantValue::Text(std::string(PickFrom(choices, kValues)));
}

std::string RandomText(Choices& choices) {
  std::string text;
  // Up to five lines with a break after each, then perhaps one without: the text can be empty, end
  // in a break or end in an open line.
  const int count = choices.Pick(6);
  for (int i = 0; i < count; ++i) text.append(PickFrom(choices, kLines)).append(PickFrom(choices, kBreaks));
  if (choices.Pick(2) == 0) text.append(PickFrom(choices, kLines));
  return text;
}

// Searches and extracts, which may move the cursors; ApplyRandomOperation compares those after the
// step. A pick of 6 goes to the default case.
Step ReadStep(TINIStringList& list, ReferenceIniList& reference, Choices& choices) {
  std::string key, value, ref_key, ref_value;
  switch (choices.Pick(7)) {
    case 0:
      return {"NextPair", PairShown(list.NextPair(key, value), key, value),
              PairShown(reference.NextPair(ref_key, ref_value), ref_key, ref_value)};
    case 1:
      return {"FirstPair", PairShown(list.FirstPair(key, value), key, value),
              PairShown(reference.FirstPair(ref_key, ref_value), ref_key, ref_value)};
    case 2: {
      const std::string_view section = PickFrom(choices, kSections);
      return {"FindSection(" + Quoted(section) + ")", Shown(list.FindSection(section)),
              Shown(reference.FindSection(section))};
    }
    case 3: {
      const std::string_view section = PickFrom(choices, kSections);
      // The preset text shows whether a search changes its output strings when it finds nothing;
      // both sides must treat them alike.
      key = ref_key = "untouched";
      value = ref_value = "untouched";
      return {"FindSectionPair(" + Quoted(section) + ")", PairShown(list.FindSectionPair(section, key, value), key, value),
              PairShown(reference.FindSectionPair(section, ref_key, ref_value), ref_key, ref_value)};
    }
    case 4: {
      const std::string_view wanted = PickFrom(choices, kKeys);
      const VariantValue default_value = RandomDefault(choices);
      return {"ReadValue(" + Quoted(wanted) + ", " + Shown(default_value) + ")",
              Shown(list.ReadValue(wanted, default_value)), Shown(reference.ReadValue(wanted, default_value))};
    }
    case 5: {
      const std::string_view section = PickFrom(choices, kSections);
      const std::string_view wanted = PickFrom(choices, kKeys);
      const VariantValue default_value = RandomDefault(choices);
      return {"ReadSectionValue(" + Quoted(section) + ", " + Quoted(wanted) + ", " + Shown(default_value) + ")",
              Shown(list.ReadSectionValue(section, wanted, default_value)),
              Shown(reference.ReadSectionValue(section, wanted, default_value))};
    }
    default: {
      const std::string_view section = PickFrom(choices, kSections);
      const bool to_end = choices.Pick(2) == 0;
      // The extract is a list of its own, so its cursors are compared here; the check after the
      // step sees only those of the source list.
      const auto extract = list.ExtractSection(section, to_end);
      const ReferenceIniList ref_extract = reference.ExtractSection(section, to_end);
      return {"ExtractSection(" + Quoted(section) + ", " + Shown(to_end) + ")",
              Shown(extract->Lines()) + " " + CursorsShown(extract->FCursor(), extract->FEntryIndex()),
              Shown(ref_extract.lines) + " " + CursorsShown(ref_extract.cursor, ref_extract.entry_index)};
    }
  }
}

// The section is drawn before the choice because both operations need it.
Step EditStep(TINIStringList& list, ReferenceIniList& reference, Choices& choices) {
  const std::string_view section = PickFrom(choices, kSections);
  if (choices.Pick(2) == 0)
    return {"EnsureSection(" + Quoted(section) + ")", std::to_string(list.EnsureSection(section)),
            std::to_string(reference.EnsureSection(section))};
  const std::string_view key = PickFrom(choices, kKeys);
  return {"DeleteEntry(" + Quoted(section) + ", " + Quoted(key) + ")", Shown(list.DeleteEntry(section, key)),
          Shown(reference.DeleteEntry(section, key))};
}

// A write, and the value read back at once from where the list says the key now stands.
Step WriteStep(TINIStringList& list, ReferenceIniList& reference, Choices& choices) {
  const std::string_view section = PickFrom(choices, kSections);
  const std::string_view key = PickFrom(choices, kKeys);
  const std::string_view value = PickFrom(choices, kValues);
  list.WriteValue(section, key, value);
  reference.WriteValue(section, key, value);
  // This text is in none of the pools, so a key that is not found differs from one that was
  // written empty.
  const VariantValue no_value = VariantValue::Text("(none)");
  return {"WriteValue(" + Quoted(section) + ", " + Quoted(key) + ", " + Quoted(value) + ") and read back",
          Shown(list.ReadSectionValue(section, key, no_value)), Shown(reference.ReadSectionValue(section, key, no_value))};
}

// The merge of an install run: read a key of a section, write it when it is empty.
Step MergeStep(TINIStringList& list, ReferenceIniList& reference, Choices& choices) {
  const std::string_view section = PickFrom(choices, kSections);
  const std::string_view key = PickFrom(choices, kKeys);
  const std::string_view value = PickFrom(choices, kValues);
  // A missing key and an empty value both read as "", so the merge writes in either case.
  const std::string old_value = list.ReadSectionValue(section, key, "");
  const std::string ref_old_value = reference.ReadSectionValue(section, key, VariantValue::Text("")).AsText();
  // Each side decides by its own old value, so a wrong read can also show as a wrong line.
  if (old_value.empty()) list.WriteValue(section, key, value);
  if (ref_old_value.empty()) reference.WriteValue(section, key, value);
  return {"merge " + Quoted(section) + " " + Quoted(key) + " " + Quoted(value), Quoted(old_value),
          Quoted(ref_old_value)};
}

// Changes of single lines, made as other code makes them: the cursors stay.
Step LineStep(TINIStringList& list, ReferenceIniList& reference, Choices& choices) {
  const std::string_view line = PickFrom(choices, kLines);
  // Taken before the change, this is the index Add must return: 3 on a list of three lines.
  // Positions below are drawn from it too, so both lists must still hold the same number of lines
  // when the step begins.
  const int count = reference.Count();
  switch (choices.Pick(5)) {
    case 0: {
      reference.lines.emplace_back(line);
      return {"Add(" + Quoted(line) + ")", std::to_string(list.Add(std::string(line))), std::to_string(count)};
    }
    case 1:
    case 2: {
      // One more than the count lets the line also go in after the last one, and keeps the range
      // from being empty on an empty list.
      const int at = choices.Pick(count + 1);
      list.Insert(at, std::string(line));
      reference.lines.insert(reference.lines.begin() + at, std::string(line));
      return {"Insert(" + std::to_string(at) + ", " + Quoted(line) + ")", "", ""};
    }
    case 3: {
      // There is no position to draw from an empty list.
      if (count == 0) return {"Delete on an empty list: nothing", "", ""};
      const int at = choices.Pick(count);
      list.Delete(at);
      reference.lines.erase(reference.lines.begin() + at);
      return {"Delete(" + std::to_string(at) + ")", "", ""};
    }
    default: {
      const std::string text = RandomText(choices);
      list.SetText(text);
      reference.SetText(text);
      return {"SetText(" + Quoted(text) + ")", "", ""};
    }
  }
}

bool SameLines(const TINIStringList& list, const ReferenceIniList& reference) {
  // Equal counts come first, as the loop uses the list's indexes on the reference's lines.
  if (list.Count() != reference.Count()) return false;
  for (int i = 0; i < list.Count(); ++i)
    if (list.Line(i) != reference.lines[static_cast<size_t>(i)]) return false;
  return true;
}

}  // namespace

// Adds 0 to 39 lines one at a time to what the lists already hold, so both should be alike before
// the call.
void FillWithRandomLines(TINIStringList& list, ReferenceIniList& reference, Choices& choices) {
  const int count = choices.Pick(40);
  for (int i = 0; i < count; ++i) {
    const std::string_view line = PickFrom(choices, kLines);
    list.Add(std::string(line));
    reference.lines.emplace_back(line);
  }
}

// Gives back an empty string when both sides agree; otherwise the call, followed by each kind of
// difference with the list's side first and the reference's as wanted.
std::string ApplyRandomOperation(TINIStringList& list, ReferenceIniList& reference, Choices& choices) {
  // Reads, merges and writes come most often: they are what the install run does, many in
  // a row, and what the list keeps its index for.
  using StepFunction = Step (*)(TINIStringList&, ReferenceIniList&, Choices&);
  // The repeats are the weights: of nine entries three read, two merge and two write, which leaves
  // one each for edits and line changes.
  constexpr StepFunction kSteps[] = {ReadStep,  ReadStep,  ReadStep, MergeStep, MergeStep,
                                     WriteStep, WriteStep, EditStep, LineStep};
  const Step step = kSteps[choices.Pick(static_cast<int>(std::size(kSteps)))](list, reference, choices);
  std::string difference;
  if (step.list_result != step.reference_result)
    difference += "\n  result: " + step.list_result + "\n  wanted: " + step.reference_result;
  if (!SameLines(list, reference))
    difference += "\n  lines:  " + Shown(list.Lines()) + "\n  wanted: " + Shown(reference.lines);
  // Compared even when results and lines agree, since a wrong cursor would show only in a later
  // search that starts from it.
  if (list.FCursor() != reference.cursor || list.FEntryIndex() != reference.entry_index)
    difference += "\n  cursors: " + CursorsShown(list.FCursor(), list.FEntryIndex()) +
                  "\n  wanted:  " + CursorsShown(reference.cursor, reference.entry_index);
  return difference.empty() ? difference : step.call + difference;
}

}  // namespace testing_support
