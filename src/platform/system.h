#pragma once
// The system's services beside the file system: the list of installed programs, the
// running programs, the program itself and the removals the system makes at its next
// start. Apart from Platform so that a test of the uninstaller can fake them without a
// disk of its own, and no test leaves an entry in the real list or a removal pending.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

// The entry of the system's list of installed programs ("Apps & features") through which
// a user removes what Setup.exe installed: a key below
// Software\Microsoft\Windows\CurrentVersion\Uninstall.
struct UninstallEntry {
  std::string key;  // the name of the entry's own key
  std::string display_name;
  std::string display_version;
  std::string publisher;
  std::string install_location;
  std::string uninstall_string;
  std::string quiet_uninstall_string;
  uint32_t estimated_size_kb = 0;
  // The pack version's first two parts (VersionMajor, VersionMinor), where the pack has a
  // version; both or neither.
  std::optional<uint32_t> version_major = {};
  std::optional<uint32_t> version_minor = {};
  bool operator==(const UninstallEntry&) const = default;
};

// A folder's lock, held until destroyed, on the thread that took it: Windows releases a
// mutex only on its owner's thread (and a thread that ends holding one gives it up).
class FolderLock {
 public:
  virtual ~FolderLock() = default;
};

class System {
 public:
  virtual ~System() = default;

  // Writes the entry for every user (HKEY_LOCAL_MACHINE) where the process may, as an
  // elevated Setup.exe may, and else for the user alone (HKEY_CURRENT_USER). NoModify and
  // NoRepair are set: the entry can only remove. A system without a registry has no such
  // list; there the call does nothing and succeeds.
  virtual Status WriteUninstallEntry(const UninstallEntry& entry) = 0;
  // Whether WriteUninstallEntry writes the machine's list, as only an elevated process may;
  // never where there is no list.
  virtual bool WritesForEveryUser() = 0;
  // Claims the key for an entry of install_location in the list WriteUninstallEntry writes:
  // a key not there is made at once holding that InstallLocation, in one step, so that an
  // install of another folder that looks at the key a moment later finds it taken. Gives
  // the InstallLocation the key then holds (empty for an entry without one); absent where
  // there is no list, or the key could be neither made nor read.
  virtual std::optional<std::string> ClaimUninstallEntry(const std::string& key,
                                                         const std::string& install_location) = 0;
  // Removes the entry wherever it is; an entry that is not there is no failure. With
  // install_location, an entry whose InstallLocation names another folder (in any letter
  // case, a trailing "\" or not) is left where it is, as no entry of that folder.
  virtual Status DeleteUninstallEntry(const std::string& key, const std::optional<std::string>& install_location) = 0;

  // The image path, in core form, of a running process whose program is the very file at
  // program_path (the same file, however either path spells it), among the processes this
  // one may look at; absent when none runs or no file is there.
  virtual std::optional<std::string> RunningImageOf(const std::string& program_path) = 0;

  // The running program's own path, in core form; empty when the system cannot tell.
  virtual std::string ProgramPath() = 0;
  // Puts the bytes of the running program at `target`, whose folders must be there, none
  // of them a link, as Platform's copies do. On Windows the bytes come from the image held
  // since the start (win32/running_program.h), not from whatever stands at its path now.
  virtual Status CopyRunningProgram(const PathBelow& target) = 0;

  // Has the system delete the file or empty folder at `path` when it next starts: a running
  // program can delete neither itself nor the folder it runs from. Removals happen in the
  // order asked for. Windows allows it to administrators only.
  virtual Status DeleteAtRestart(const std::string& path) = 0;

  // Takes the lock of the folder at `path`, which every process of every user shares:
  // the same folder, however spelled, has the same lock. Waits up to `wait` while another
  // holds it; a null lock when the other holds it still. A process that dies holding the
  // lock gives it up. The folder need not exist yet; nothing is left on the disk for it.
  virtual Result<std::unique_ptr<FolderLock>> LockFolder(const std::string& path,
                                                         std::chrono::milliseconds wait) = 0;
  // Takes back the removals at the next start that DeleteAtRestart asked for at these paths
  // (the letter case ignored): a file put there since must outlive the restart. Every other
  // removal and rename the system has pending stays exactly as it was.
  virtual Status KeepAtRestart(const std::vector<std::string>& paths) = 0;
};

// The services of the running system.
System& TheSystem();

}  // namespace platform
