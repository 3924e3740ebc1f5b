#include "platform/win32/folder_walk.h"

#include <utility>

#include "platform/platform.h"
#include "platform/win32/final_path.h"

namespace platform::win32 {

namespace {

// Listing is asked for along with the attributes because only an open that asks for some
// access to the contents takes part in sharing; an attributes-only handle would let the
// folder be renamed while held. FILE_SHARE_DELETE is left out for the same reason.
constexpr DWORD kHoldAccess = FILE_READ_ATTRIBUTES | FILE_LIST_DIRECTORY;
constexpr DWORD kHoldShare = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Every level some walk holds, of every thread, so that a walk finds what another holds.
SRWLOCK levels_lock = SRWLOCK_INIT;
HeldLevel* first_level = nullptr;

// A hold of the level of `rest` below `root` that a walk holds now, or of none.
LevelHold FindHeld(const std::string& root, std::string_view rest) {
  ::AcquireSRWLockExclusive(&levels_lock);
  HeldLevel* level = first_level;
  while (level && (level->rest != rest || level->root != root)) level = level->next;
  if (level) ++level->holders;
  ::ReleaseSRWLockExclusive(&levels_lock);
  return LevelHold(level);
}

// Adds a level, held once.
HeldLevel* Add(const std::string& root, const std::string& rest, const std::wstring& final_path, ScopedFile handle) {
  auto* held = new HeldLevel{root, rest, final_path, std::move(handle), 1};
  ::AcquireSRWLockExclusive(&levels_lock);
  held->next = std::exchange(first_level, held);
  ::ReleaseSRWLockExclusive(&levels_lock);
  return held;
}

}  // namespace

LevelHold::~LevelHold() {
  if (!level_) return;
  ::AcquireSRWLockExclusive(&levels_lock);
  const bool last = --level_->holders == 0;
  if (last) {
    HeldLevel** link = &first_level;
    while (*link != level_) link = &(*link)->next;
    *link = level_->next;
  }
  ::ReleaseSRWLockExclusive(&levels_lock);
  if (last) delete level_;
}

std::vector<LevelHold> HeldAlong(const std::string& root, std::string_view rest) {
  std::vector<LevelHold> along;
  for (size_t end = rest.find('\\'); end != std::string_view::npos; end = rest.find('\\', end + 1)) {
    LevelHold level = FindHeld(root, rest.substr(0, end));
    if (!level) break;
    along.push_back(std::move(level));
  }
  return along;
}

std::string HeldFolders::Below(std::string_view name) const {
  return rest_.empty() ? std::string(name) : rest_ + "\\" + std::string(name);
}

const std::wstring& HeldFolders::Final() const {
  if (!held_.empty()) return held_.back()->final_path;
  if (!root_final_.empty()) return root_final_;
  // A root is read once a run and kept as a level of its own that nothing holds open: the
  // user chose it, and the run names it absolutely from its start.
  if (const LevelHold read = FindHeld(root_, "")) return root_final_ = read->final_path;
  const ScopedFile folder(::CreateFileA(root_.empty() ? "." : root_.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (folder.valid()) root_final_ = FinalPath(folder.get());
  if (!root_final_.empty()) Add(root_, std::string(), root_final_, ScopedFile(INVALID_HANDLE_VALUE));
  return root_final_;
}

OpenedEntry HeldFolders::Open(std::string_view name, DWORD access, DWORD share) const {
  const std::wstring expected = name.empty() || Final().empty() ? std::wstring() : FinalPathBelow(Final(), name);
  return OpenedEntry(PathBelow{root_, Below(name)}.Full(), access, share, expected);
}

HeldFolders::Found HeldFolders::Enter(std::string_view part, bool create) {
  std::string below = Below(part);
  path_ = PathBelow{root_, below}.Full();
  LevelHold held = FindHeld(root_, below);
  if (!held) {
    OpenedEntry entry = Open(part, kHoldAccess, kHoldShare);
    if (!entry.opened() && entry.missing() && create) {
      if (!::CreateDirectoryA(path_.c_str(), nullptr)) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS) {
          error_ = error;
          return Found::Failed;
        }
      }
      entry = Open(part, kHoldAccess, kHoldShare);
    }
    if (!entry.opened()) {
      error_ = entry.error();
      return entry.missing() ? Found::Missing : Found::Failed;
    }
    if (entry.is_link()) return Found::Link;
    if (!entry.is_folder()) return Found::NotFolder;
    held = LevelHold(Add(root_, below, entry.final_path(), entry.Take()));
  }
  held_.push_back(std::move(held));
  rest_ = std::move(below);
  return Found::Folder;
}

}  // namespace platform::win32
