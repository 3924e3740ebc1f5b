// What a platform does where it does not open folders or files for many operations: each
// operation on its own, through the platform's single calls, so that a test platform which
// watches or fails those calls sees every one of them.

#include <utility>

#include "platform/platform.h"

namespace platform {

namespace {

class CopierThroughCopyFile final : public FolderCopier {
 public:
  CopierThroughCopyFile(Platform& fs, PathBelow source_folder, PathBelow target_folder)
      : fs_(fs), source_folder_(std::move(source_folder)), target_folder_(std::move(target_folder)) {}

  Status CopyAs(std::string_view source_name, std::string_view target_name, const BeforeWrite& before_write) override {
    // The name is joined to rest with no separator, so a non-empty rest must end in a slash: "a/"
    // and "b.txt" give "a/b.txt".
    const PathBelow source{source_folder_.root, source_folder_.rest + std::string(source_name)};
    const PathBelow target{target_folder_.root, target_folder_.rest + std::string(target_name)};
    if (before_write) {
      // The bytes are read only to be shown to before_write; CopyFile gets just the two paths.
      // Without before_write this read is skipped.
      const auto bytes = fs_.ReadFileBelow(source);
      // Nothing to read: the copy fails in its own words, and nothing was told.
      if (!bytes.ok() && !bytes.status().not_found()) return bytes.status();
      // A refusal from before_write returns before CopyFile is called, so the target is not
      // touched.
      if (bytes.ok())
        if (Status told = before_write({bytes.value()}); !told.ok()) return told;
    }
    return fs_.CopyFile(source, target);
  }

 private:
  // Held by reference, so the platform must outlive each copier, held folder and appender made
  // from it.
  Platform& fs_;
  const PathBelow source_folder_;
  const PathBelow target_folder_;
};

class FolderThroughSingleCalls final : public HeldFolder {
 public:
  FolderThroughSingleCalls(Platform& fs, PathBelow folder) : fs_(fs), folder_(std::move(folder)) {}
  Result<std::string> ReadFile(std::string_view name) override { return fs_.ReadFileBelow(Below(name)); }
  Status DeleteFile(std::string_view name) override { return fs_.DeleteFile(Below(name)); }

 private:
  PathBelow Below(std::string_view name) const { return {folder_.root, folder_.rest + std::string(name)}; }

  Platform& fs_;
  const PathBelow folder_;
};

class AppenderThroughAppendToFile final : public FileAppender {
 public:
  AppenderThroughAppendToFile(Platform& fs, std::string path) : fs_(fs), path_(std::move(path)) {}
  Status Append(std::string_view bytes) override { return fs_.AppendToFile(path_, bytes); }

 private:
  Platform& fs_;
  const std::string path_;
};

// The pieces as one text.
std::string Gathered(const PieceWriter& pieces) {
  std::string bytes;
  pieces([&bytes](std::string_view piece) {
    bytes.append(piece);
    return true;
  });
  return bytes;
}

}  // namespace

// All the pieces are held in memory at once, so that the platform sees a single WriteFileAtomic
// call with the full content.
Status Platform::WritePiecesAtomic(const std::string& path, const PieceWriter& pieces) {
  return WriteFileAtomic(path, Gathered(pieces));
}

Status Platform::SavePiecesBelow(const PathBelow& path, const PieceWriter& pieces) {
  return SaveFileBelow(path, Gathered(pieces));
}

// Takes the copies one at a time, in order: told, ready, writing, then the write itself, then
// done. The first step to fail becomes the copy's outcome and skips the later ones, but done is
// still called and the next copy still runs. With three copies where told fails for the second,
// that one gets no ready, writing or write, and the third goes ahead as usual.
void FolderCopier::CopyEach(std::span<FolderCopy> copies, const CopySteps& steps) {
  for (FolderCopy& copy : copies) {
    // CopyAs may fail before it calls this, as CopierThroughCopyFile does for a missing source;
    // then done is the only step that copy gets.
    copy.outcome = CopyAs(copy.source_name, copy.target_name, [&](const CopyToWrite& bytes) {
      Status step = steps.told(copy, bytes);
      if (step.ok()) step = steps.ready();
      return step.ok() ? steps.writing(copy) : step;
    });
    steps.done(copy);
  }
}

std::unique_ptr<FolderCopier> Platform::CopiesBetween(const PathBelow& source_folder, const PathBelow& target_folder) {
  return std::make_unique<CopierThroughCopyFile>(*this, source_folder, target_folder);
}

std::unique_ptr<HeldFolder> Platform::HoldFolder(const PathBelow& folder) {
  return std::make_unique<FolderThroughSingleCalls>(*this, folder);
}

std::unique_ptr<FileAppender> Platform::AppenderOf(const std::string& path) {
  return std::make_unique<AppenderThroughAppendToFile>(*this, path);
}

}  // namespace platform
