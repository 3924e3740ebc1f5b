#pragma once
// The sample install (sample_install.h) on a disk of either kind, so that one table of
// install and undo scenarios runs on the in-memory disk and on a real folder alike.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "install/run/install_run.h"
#include "install/undo/undo_run.h"
#include "platform/platform.h"

namespace testing_support {

class ScenarioDisk {
 public:
  virtual ~ScenarioDisk() = default;
  virtual platform::Platform& fs() = 0;
  // The core path of a file or folder below the disk's root folder.
  virtual std::string Path(std::string_view relative) const = 0;
  virtual void Write(std::string_view relative, std::string_view bytes) = 0;
  virtual void Remove(std::string_view relative) = 0;
  // Everything below a folder, by path relative to it: a folder with a trailing "\" and no
  // bytes, a file with its bytes. Trees of one disk compare; the memory disk upper-cases.
  virtual std::map<std::string, std::string> Tree(std::string_view relative) const = 0;

  std::string Read(std::string_view relative);
};

std::unique_ptr<ScenarioDisk> MakeMemoryDisk();
std::unique_ptr<ScenarioDisk> MakeRealDisk();

// Puts the sample's pack and IDE folder on the disk.
void AddSample(ScenarioDisk& disk);
// Installs the sample with every item into every set of its IDE folder.
InstallOutcome InstallSample(ScenarioDisk& disk, ProgressSink& progress);
// Undoes the install recorded in the sample's language folder.
core::Result<UndoOutcome> UndoSample(ScenarioDisk& disk, ProgressSink& progress);

}  // namespace testing_support
