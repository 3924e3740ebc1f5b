#pragma once
// The words unattended installs use for what to install, shared by Setup.exe's switches
// and langpack's options so that both take the same lists and say the same when a word is
// wrong: items as "help,manual,...", "all" or "none"; preference sets as "default", "all",
// "users", "none", set names and paths of preference files, separated by commas.

#include <string>
#include <string_view>
#include <vector>

#include "install/pack/items.h"
#include "install/ide/preference_set_list.h"
#include "platform/platform.h"

// The items a list names; "all" takes every item the pack provides. Naming an item the pack
// does not provide, or an unknown word, is a failure.
core::Result<ItemSet> ChooseItems(std::string_view list, const ItemSet& provided);

// The IDE folder's sets with the list's choice ticked, each word adding its sets: "default"
// the default sets, "all" those and the desk user's, "users" the personal sets of every
// user of the folder (all of them listed then), a name or file that set. A named file that
// no set is called and that cannot be read (or is a link) is a failure, as is a set that
// cannot be read while listing. The IDE folder is absolute, and so is a named file's path in
// the list returned. The notes say whose personal sets were taken and which passed over.
core::Result<PreferenceSetList> ChooseSets(std::string_view list, const std::string& ide_folder,
                                              platform::Platform& fs);

// The trimmed, non-empty words of a comma-separated list, in order: the undo takes the
// sets it may change in the same form.
std::vector<std::string> CommaList(std::string_view list);
