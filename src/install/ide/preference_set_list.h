#pragma once
// Discovery of the IDE's preference sets: Preferences\Default and Preferences\<user>, and
// for an unattended install that names them, those of every user of the folder.
// Everything below the IDE folder is the desk user's to change, so the sets are found as
// copies are made: through real folders only, and a set that is a link is not taken.

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

// One set file, or a folder of them, that the listing passed over: a link or junction.
struct PassedOverSet {
  std::string path;
  std::string reason;
};

// Appends the path below the root of every *.ini file of the folder, in search order. A
// missing folder adds nothing; a folder that cannot be searched is a failure. A folder on
// the way, a file that is a link, or one whose name EntryNameReason refuses adds nothing
// of its own and is passed over.
core::Status ListIniFiles(const platform::PathBelow& folder, std::vector<platform::PathBelow>& list,
                              std::vector<PassedOverSet>& passed_over, platform::Platform& fs);

struct PreferenceSets {
  std::vector<platform::PathBelow> DefaultPrefSets;
  std::vector<platform::PathBelow> UserPrefSets;  // empty when the user name is unknown or unusable
  std::vector<PassedOverSet> PassedOver;
  platform::DeskUser DeskUser;  // whose UserPrefSets are
};
// Fails when a folder cannot be searched, or the IDE folder is too long to join a name to
// (255 characters or more).
core::Result<PreferenceSets> FindPreferenceSets(std::string_view ide_folder, platform::Platform& fs);

// The personal sets of one user, below Preferences\<user>.
struct UserPrefSets {
  std::string user;  // the folder's name
  std::vector<platform::PathBelow> files;
};
// The sets of every folder below Preferences but Default and `except_user` (the desk
// user's, listed already), each listed as ListIniFiles lists; a folder that is a link is
// passed over, one whose name names no user's folder is left out. With `unsearched`, a
// user's folder that cannot be searched adds its reason there, and the others are listed
// all the same; without it, it fails the listing.
core::Status ListEveryUsersSets(const std::string& ide_folder, std::string_view except_user,
                                std::vector<UserPrefSets>& users, std::vector<PassedOverSet>& passed_over,
                                platform::Platform& fs, std::vector<std::string>* unsearched = nullptr);

// The set's display name: [General] Name, "?" when missing. Fails when the file cannot be
// read.
core::Result<std::string> ReadPreferenceSetName(const platform::PathBelow& path, platform::Platform& fs);

// One entry of the preference-set list on page 3.
struct PreferenceSetEntry {
  std::string name;
  std::string path;          // in full: as page 3, the log and the record name it
  platform::PathBelow file;  // as it is read and saved
  bool checked = false;
  std::string user = {};  // whose personal set it is; empty for a default set or a named file
};
// A set named by its file alone, such as one given on the command line: its own folder is
// taken as the user named it.
PreferenceSetEntry SetNamedByFile(std::string name, const std::string& path);

// What the listing found: the default sets (ticked) then the user's own (unticked), each
// named by its file, and what it passed over.
struct PreferenceSetList {
  std::vector<PreferenceSetEntry> entries;
  std::vector<PassedOverSet> passed_over;
  platform::DeskUser desk_user = {};
  // What the choice of sets tells the log: whose personal sets it took, and which it passed over.
  std::vector<std::string> notes = {};
};
// Fails when a set cannot be read, or as FindPreferenceSets does.
core::Result<PreferenceSetList> ListPreferenceSets(std::string_view ide_folder, platform::Platform& fs);
// Adds the named user's sets to the list, unticked, as ListPreferenceSets adds the desk
// user's; fails when a set cannot be read.
core::Status AddUserSets(const UserPrefSets& sets, PreferenceSetList& list, platform::Platform& fs);

// The progress line of a passed-over set.
std::string PassedOverLine(const PassedOverSet& set);
