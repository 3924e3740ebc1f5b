// The line list itself: changes to the lines, and their load and save.
#include "formats/ini_string_list.h"

#include <stdexcept>

#include "common/file_error.h"
#include "common/text.h"

namespace {

void CheckIndex(int index, int limit) {
  if (index < 0 || index > limit)
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

int TINIStringList::Add(std::string line) {
  lines_.push_back(std::move(line));
  return Count() - 1;
}

void TINIStringList::Insert(int index, std::string line) {
  CheckIndex(index, Count());
  lines_.insert(lines_.begin() + index, std::move(line));
}

void TINIStringList::Delete(int index) {
  CheckIndex(index, Count() - 1);
  lines_.erase(lines_.begin() + index);
}

void TINIStringList::Erase(int first, int last) {
  CheckIndex(first, Count());
  CheckIndex(last, Count());
  if (first < last) lines_.erase(lines_.begin() + first, lines_.begin() + last);
}

void TINIStringList::Clear() { lines_.clear(); }

void TINIStringList::SetText(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  lines_.clear();
  text::ForEachLine(text, [this](std::string_view line) { lines_.emplace_back(line); });
}

std::string TINIStringList::Text() const {
  size_t size = 0;
  for (const std::string& line : lines_) size += line.size() + text::CRLF.size();
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines_) text.append(line).append(text::CRLF);
  return text;
}

void TINIStringList::LoadFromFile(const std::string& path, platform::Platform& fs) {
  auto content = fs.ReadFile(path);
  if (!content.ok()) throw FileError(content.message());
  SetText(content.value());
}

void TINIStringList::SaveToFile(const std::string& path, platform::Platform& fs) const {
  const platform::Status saved = fs.WriteFileAtomic(path, Text());
  if (!saved.ok()) throw FileError(saved.message());
}
