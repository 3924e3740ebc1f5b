// The line list itself: changes to the lines, and their load and save.
#include "formats/ini_string_list.h"

#include <stdexcept>

#include "common/text.h"

namespace {

// The limit is inclusive: Count() - 1 where a line must exist, Count() where a position just past
// the end is allowed. On an empty list the former is -1, so every index throws.
void CheckIndex(int index, int limit) {
  if (index < 0 || index > limit)
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

std::string_view TINIStringList::Line(int index) const {
  CheckIndex(index, Count() - 1);
  return lines_[index];
}

int TINIStringList::Add(std::string line) {
  // The index holds line numbers gathered before the edit, which this path does not move along, so
  // they are dropped and gathered anew on the next use.
  index_.Forget();
  lines_.Insert(Count(), std::move(line));
  return Count() - 1;
}

void TINIStringList::Insert(int index, std::string line) {
  CheckIndex(index, Count());
  index_.Forget();
  lines_.Insert(index, std::move(line));
}

void TINIStringList::Delete(int index) {
  CheckIndex(index, Count() - 1);
  index_.Forget();
  lines_.Erase(index, index + 1);
}

void TINIStringList::Erase(int first, int last) {
  CheckIndex(first, Count());
  CheckIndex(last, Count());
  index_.Forget();
  // An empty or reversed range deletes nothing.
  if (first < last) lines_.Erase(first, last);
}

void TINIStringList::Clear() {
  index_.Forget();
  lines_.Clear();
}

// The store keeps the text its lines point into, so the caller's view is copied first.
void TINIStringList::SetText(std::string_view text) { Assign(std::string(text)); }

void TINIStringList::Assign(std::string text) {
  // The cut comes before the split into lines: "a=1", NUL, "b=2" leaves the one line "a=1".
  if (const size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  index_.Forget();
  lines_.Assign(std::move(text));
}

std::string TINIStringList::Text() const {
  // Summing the sizes first lets the appends below run without reallocating.
  size_t size = 0;
  for (int i = 0; i < Count(); ++i) size += lines_[i].size() + text::CRLF.size();
  std::string text;
  text.reserve(size);
  for (int i = 0; i < Count(); ++i) text.append(lines_[i]).append(text::CRLF);
  return text;
}

platform::Status TINIStringList::LoadFromFile(const std::string& path, platform::Platform& fs) {
  auto content = fs.ReadFile(path);
  if (!content.ok()) return content.status();
  Assign(std::move(content).value());
  return platform::Status::Ok();
}

platform::Status TINIStringList::SaveToFile(const std::string& path, platform::Platform& fs) const {
  return fs.WriteFileAtomic(path, Text());
}
