/*
 * Each override asks the journal first and calls the forwarding base only on its ok, so the
 * journal may have heard of a step that then fails on disk.
 */
#include "install/record/recording_platform.h"

// The only files an install run saves are the preference sets.
core::Status RecordingPlatform::WriteFileAtomic(const std::string& path, std::string_view bytes) {
  if (core::Status recorded = journal_.SetToSave(); !recorded.ok()) return recorded;
  return ForwardingPlatform::WriteFileAtomic(path, bytes);
}

core::Status RecordingPlatform::SaveFileBelow(const platform::PathBelow& path, std::string_view bytes) {
  if (core::Status recorded = journal_.SetToSave(); !recorded.ok()) return recorded;
  return ForwardingPlatform::SaveFileBelow(path, bytes);
}

// The journal is told while the target is still as it was before the copy overwrites it.
core::Status RecordingPlatform::CopyFile(const platform::PathBelow& source, const platform::PathBelow& target) {
  if (core::Status recorded = journal_.FileToCopy(source, target); !recorded.ok()) return recorded;
  return ForwardingPlatform::CopyFile(source, target);
}

// Told afterwards, the journal could no longer see which folders had been missing.
core::Status RecordingPlatform::ForceDirectories(const platform::PathBelow& path) {
  if (core::Status recorded = journal_.FoldersToCreate(path); !recorded.ok()) return recorded;
  return ForwardingPlatform::ForceDirectories(path);
}
