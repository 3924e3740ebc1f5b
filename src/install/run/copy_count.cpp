#include "install/run/copy_count.h"

#include "platform/forwarding_platform.h"

namespace {

// Walks like the real run, but writes nothing; the run's outcome counts the copies.
class CountingPlatform : public platform::ForwardingPlatform {
 public:
  using ForwardingPlatform::ForwardingPlatform;

  core::Status CopyFile(const platform::PathBelow& source, const platform::PathBelow&) override {
    // A link the run would refuse is no copy of it.
    return real().CheckNoLinks(source);
  }
  core::Status WriteFileAtomic(const std::string&, std::string_view) override { return core::Status::Ok(); }
  core::Status ForceDirectories(const platform::PathBelow& path) override { return real().CheckNoLinks(path); }
  core::Status AppendToFile(const std::string&, std::string_view) override { return core::Status::Ok(); }
  core::Status DeleteFile(const platform::PathBelow&) override { return core::Status::Ok(); }
  core::Status RemoveFolder(const platform::PathBelow&) override { return core::Status::Ok(); }
};

}  // namespace

int CountCopies(SetupPack& pack, const std::string& language_file_path, const InstallChoices& choices,
                platform::Platform& fs) {
  CountingPlatform counting(fs);
  NoProgress silent;
  InstallChoices without_sets = choices;
  without_sets.pref_sets.clear();  // the sets play no part in what is copied
  without_sets.keep_record = false;  // nor the record: the walk writes nothing to undo
  const InstallOutcome walked = Install(pack, language_file_path, without_sets, silent, counting);
  return walked.copied_files + walked.failed_copies;
}
