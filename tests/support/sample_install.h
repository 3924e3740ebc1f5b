#pragma once
// A pack and an IDE folder on an in-memory disk whose install touches every kind of
// operation: reads of preference sets and pack preference files, folder searches, folder
// creation, copies in both places and saves. A run over it succeeds, so any fault put into
// one of its operations must show.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/memory_platform.h"

namespace testing_support {

inline constexpr char kSamplePackDir[] = "C:\\Pack";
inline constexpr char kSampleIdeDir[] = "C:\\IDE";
inline constexpr char kSampleLanguageFile[] = "C:\\IDE\\Deutsch.lang";

// The files of the pack and the IDE folder with their bytes, by path relative to the
// folder that holds both ("Pack\\setup.ini", "IDE\\Preferences\\...").
std::vector<std::pair<std::string, std::string>> SampleInstallFiles();

// Puts the pack and the IDE folder on the disk, below "C:\\".
void AddSampleInstall(MemoryPlatform& fs);

// The preference sets of the IDE folder with their bytes before any run, by path.
std::map<std::string, std::string> SampleSetsBefore();

// What a run must leave, whatever failed: every set holds the bytes of its last write that
// reported success, or its old bytes when none did; no temporary file is left; and no set
// names the language file unless it arrived whole.
void ExpectSetsWhole(const MemoryPlatform& fs);

}  // namespace testing_support
