#include "install/record/record_reading.h"

#include <algorithm>

#include "common/display_text.h"
#include "common/paths.h"
#include "common/text.h"
#include "install/record/entry_at_path.h"

namespace {

using ReadEntries = core::Result<std::optional<std::vector<RecordEntry>>>;

ReadEntries Present(core::Result<std::vector<RecordEntry>> entries) {
  if (!entries.ok()) return entries.status();
  return std::optional(std::move(entries).value());
}

// Where the text after the last blank line begins: every append ends with one, after its
// last entry. Line breaks count as any editor may have left them.
size_t AfterLastBlankLine(std::string_view text) {
  const size_t crlf = text.rfind("\n\r\n");
  const size_t lf = text.rfind("\n\n");
  return std::max(crlf == std::string_view::npos ? 0 : crlf + 3, lf == std::string_view::npos ? 0 : lf + 2);
}

// An append of many entries is more than one write for the system, and a process killed in
// the middle of one leaves the record cut off at any byte, even where the entry cut short
// still reads as one: what follows the last blank line then belongs to steps that were
// never taken, and is no fault of the record.
ReadEntries Read(platform::Platform& fs, const RecordPlace& place, bool cut_torn_end) {
  const std::string path = place.Record().Full();
  // Read as the undo writes: a link at the record, its folder or the language folder would
  // have the undo act on what a file elsewhere says.
  auto text = fs.ReadFileBelow(place.Record());
  // Only a record that is not there is no record; one that cannot be read is a failure.
  if (!text.ok() && text.status().not_found()) return std::optional<std::vector<RecordEntry>>();
  if (!text.ok() && text.status().link_refused())
    return core::Status::Fail(text::Cat({"Cannot use the install record ", display::Quoted(path), ": ",
                                         display::Quoted(text.status().link()), ": ", text.message()}));
  if (!text.ok()) return text.status();
  const std::string_view all = text.value();
  const size_t whole_end = AfterLastBlankLine(all);
  if (whole_end == all.size()) return Present(ParseRecord(all, path));
  // Without a blank line only the first append can have been cut short, and one that reads
  // whole was not.
  if (whole_end == 0)
    if (auto entries = ParseRecord(all, path); entries.ok()) return Present(std::move(entries));
  auto entries = ParseRecord(all.substr(0, whole_end), path);
  if (!entries.ok()) return entries.status();
  // The next append must not go after the cut-off end, which would join it.
  if (cut_torn_end)
    if (core::Status cut = fs.WriteFileAtomic(path, all.substr(0, whole_end)); !cut.ok()) return cut;
  return Present(std::move(entries));
}

}  // namespace

ReadEntries ReadRecord(platform::Platform& fs, const RecordPlace& place) { return Read(fs, place, false); }

ReadEntries ReadRecordToAppend(platform::Platform& fs, const RecordPlace& place) { return Read(fs, place, true); }

core::Result<std::vector<std::string>> LanguageFoldersWithRecords(platform::Platform& fs,
                                                                      const std::string& ide_folder) {
  auto found = fs.FindFiles(paths::Join(ide_folder, "*.*"), platform::SearchMask::FoldersAndFiles);
  if (!found.ok()) return found.status();
  std::vector<std::string> folders;
  for (const platform::DirEntry& entry : found.value()) {
    if (!entry.is_folder || entry.is_link || entry.name.starts_with('.')) continue;
    const auto record_folder = FindEntry(fs, RecordPlace{ide_folder, entry.name}.Folder());
    if (!record_folder.ok()) return record_folder.status();
    if (record_folder.value() && record_folder.value()->is_folder) folders.push_back(entry.name);
  }
  return folders;
}
