#pragma once
// The way down from a chosen folder to a file below it, one folder at a time, each held open
// so that none can be renamed or deleted and a link or junction put in its place while a
// copy or a creation goes through it.
//
// Walks that pass through the same folder at the same time share its hold: while any of
// them holds it, it is still the real folder it was when it was entered, and where it
// leads is known, so a later walk goes on from it instead of opening it again.

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win32/opened_entry.h"
#include "platform/win32/scoped_handles.h"

namespace platform::win32 {

// A folder entered below a root and held open, for as long as a walk holds it.
struct HeldLevel {
  std::string root;
  std::string rest;         // below the root, as the core names it
  std::wstring final_path;  // where it leads
  ScopedFile handle;
  int holders = 0;
  HeldLevel* next = nullptr;  // among the levels held now
};

// One hold of a level, or of none; the last to let go closes the folder.
class LevelHold {
 public:
  explicit LevelHold(HeldLevel* level) : level_(level) {}
  explicit operator bool() const { return level_ != nullptr; }
  ~LevelHold();
  LevelHold(LevelHold&& other) noexcept : level_(std::exchange(other.level_, nullptr)) {}
  LevelHold& operator=(LevelHold&& other) noexcept {
    std::swap(level_, other.level_);
    return *this;
  }
  LevelHold(const LevelHold&) = delete;
  LevelHold& operator=(const LevelHold&) = delete;
  const HeldLevel* operator->() const { return level_; }

 private:
  HeldLevel* level_;
};

// The folders along `rest` (empty or ending in "\") below `root` that some walk holds now,
// outermost first, up to the first one none holds. Kept by a caller about to walk there,
// they spare its walk the opens.
std::vector<LevelHold> HeldAlong(const std::string& root, std::string_view rest);

class HeldFolders {
 public:
  enum class Found { Folder, Missing, NotFolder, Link, Failed };

  // The root is taken as it stands, links and all: the user chose it. Where it leads is read
  // once a run, when a walk first opens something in it itself.
  explicit HeldFolders(std::string root) : root_(std::move(root)) {}

  // Opens `part` below the folders entered so far and says what it is; only a real folder
  // is entered and held. With `create`, a missing folder is made first.
  Found Enter(std::string_view part, bool create);

  // Opens an entry of the folder entered last, as it is.
  OpenedEntry Open(std::string_view name, DWORD access, DWORD share) const;

  // The root and the parts up to the one tried last, as the core names it.
  const std::string& path() const { return path_; }
  // Why the part tried last could not be opened or made.
  DWORD error() const { return error_; }

 private:
  std::string Below(std::string_view name) const;
  // The final path of the folder entered last.
  const std::wstring& Final() const;

  std::string root_;
  std::string rest_;
  mutable std::wstring root_final_;  // taken when first needed
  std::string path_;
  DWORD error_ = ERROR_SUCCESS;
  std::vector<LevelHold> held_;
};

}  // namespace platform::win32
