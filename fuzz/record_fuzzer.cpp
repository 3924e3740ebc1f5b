// The undo over any install record, planted in a small IDE folder on an in-memory disk with
// a preference set inside it and one outside, which the undo's request names or not. The
// record is anyone's text: whatever it says, nothing outside the IDE folder changes but the
// set the request named, no uninstall entry is handed back for removal but the one
// registered for the place, and a record the undo refuses leaves the disk as it was.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/text.h"
#include "fuzz_check.h"
#include "install/record/record_place.h"
#include "install/undo/undo_run.h"
#include "path_scope.h"
#include "support/memory_platform.h"
#include "support/recording_sink.h"

namespace {

using testing_support::MemoryPlatform;

constexpr char kIdeDir[] = "C:\\IDE";
constexpr char kOutsideSet[] = "C:\\Sets\\mine.ini";

// What seeds name: the files an install of the pack would have written and kept, their
// bytes, and a set on either side of the IDE folder's edge.
void AddDisk(MemoryPlatform& disk, const RecordPlace& place, const std::string& record) {
  disk.AddFile("C:\\IDE\\Morvane.exe", "the IDE");
  disk.AddFile("C:\\IDE\\readme.txt", "readme");
  disk.AddFile("C:\\IDE\\Deutsch.lang", "language");
  disk.AddFile("C:\\IDE\\Deutsch\\help.chm", "help");
  disk.AddFile("C:\\IDE\\Preferences\\Default\\Default.ini",
               "[General]\r\nName=Default\r\n[Preferences]\r\nLanguage=Deutsch.lang\r\nGrid=1\r\n");
  disk.AddFile(place.Below("Backup\\3.bak").Full(), "the IDE's readme");
  disk.AddFile(place.Record().Full(), record);
  disk.AddFile(kOutsideSet, "[Preferences]\r\nLanguage=Deutsch.lang\r\n");
  disk.AddFile("C:\\Windows\\win.ini", "[Preferences]\r\nLanguage=Deutsch.lang\r\n");
  disk.AddFile("C:\\Other\\Uninstall\\Record.ini", "[Install 1]\r\n");
}

bool MayChange(const std::string& path, bool set_named) {
  return StaysWithin(kIdeDir, path) || (set_named && text::EqualsIgnoreCase(path, kOutsideSet));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const bool set_named = in.ConsumeBool();
  const bool uninstaller_running = in.ConsumeBool();
  const std::string record = in.ConsumeRemainingBytesAsString();

  const RecordPlace place{kIdeDir, "Deutsch"};
  MemoryPlatform disk;
  AddDisk(disk, place, record);
  const std::map<std::string, std::string> before = disk.Tree("C:\\");

  testing_support::RecordingSink sink;
  UndoRequest request{place, uninstaller_running, {}};
  if (set_named) request.sets.push_back(text::LowerCase(kOutsideSet));
  const auto outcome = Undo(request, sink, disk);

  const std::map<std::string, std::string> after = disk.Tree("C:\\");
  if (!outcome.ok() && !outcome.message().starts_with("There is no install record"))
    Require(after == before, "a record the undo refuses leaves the disk as it was", outcome.message());
  for (const auto* tree : {&before, &after})
    for (const auto& [relative, bytes] : *tree) {
      const std::string path = "C:\\" + relative;
      if (MayChange(path, set_named)) continue;
      const auto then = before.find(relative), now = after.find(relative);
      Require(then != before.end() && now != after.end() && then->second == now->second,
              "nothing outside the IDE folder and the named set changes", path);
    }
  for (const MemoryPlatform::WriteAttempt& write : disk.WriteAttempts())
    Require(MayChange(write.path, set_named), "no write is attempted outside the IDE folder and the named set",
            write.path);
  // The plain name is any folder's of the language: it is handed back only to be removed
  // where it is the record's own folder's.
  if (outcome.ok())
    for (const RecordedEntryKey& entry : outcome.value().uninstall_keys)
      Require(KeyFormFor(entry.key, place) == UninstallKeyForm::Hashed ||
                  (KeyFormFor(entry.key, place) == UninstallKeyForm::Plain && entry.only_of_folder == place.ide_folder),
              "only the place's own uninstall entry is handed back for removal", entry.key);
  return 0;
}
