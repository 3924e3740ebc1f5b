#pragma once
// What the log of an unattended install says of personal preference sets: whose it took,
// and a warning for those it passed over. Run as SYSTEM by a deployment tool, the desk
// user is the one at the console, or no one; an administrator reading the log must see
// which users' sets the run left as they were, and the word that would have taken them.

#include <string>
#include <vector>

#include "install/ide/preference_set_list.h"

// The lines for the choice made in `list`; `every_user` when the list named every user's
// sets, `others_passed_over` the users besides the desk user whose sets stayed unlisted.
std::vector<std::string> PersonalSetsNotes(const PreferenceSetList& list, bool every_user,
                                           const std::vector<std::string>& others_passed_over);
