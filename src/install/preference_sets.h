#pragma once
// Discovery of the IDE's preference sets: Preferences\Default and Preferences\<user>.

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

// Appends AddBackslash(folder) + name for every *.ini file of the folder, in search order.
// A missing folder adds nothing; a folder that cannot be searched is a failure.
platform::Status ListIniFiles(std::string_view folder, std::vector<std::string>& list, platform::Platform& fs);

struct PreferenceSets {
  std::vector<std::string> DefaultPrefSets;
  std::vector<std::string> UserPrefSets;  // empty when the user name is unknown
};
// Fails when a folder cannot be searched, or the IDE folder is too long to join a name to
// (255 characters or more).
platform::Result<PreferenceSets> FindPreferenceSets(std::string_view ide_folder, platform::Platform& fs);

// The set's display name: [General] Name, "?" when missing. Fails when the file cannot be
// read.
platform::Result<std::string> ReadPreferenceSetName(const std::string& path, platform::Platform& fs);

// One entry of the preference-set list on page 3.
struct PreferenceSetEntry {
  std::string name;
  std::string path;
  bool checked = false;
};
// The default sets (ticked) then the user's own (unticked), each named by its file.
// Fails when a set cannot be read, or as FindPreferenceSets does.
platform::Result<std::vector<PreferenceSetEntry>> ListPreferenceSets(std::string_view ide_folder,
                                                                     platform::Platform& fs);
