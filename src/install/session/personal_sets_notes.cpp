/*
 * Boils the entry list down to log lines in one pass: which users have a checked set, and whether
 * the desk user has sets and had one taken. The first line says whose sets were taken; up to two
 * warnings follow, independent of each other.
 */
#include "install/session/personal_sets_notes.h"

#include <algorithm>

namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  // The separator goes in before each name but the first: A and B give "A, B".
  for (const std::string& name : names) (joined += joined.empty() ? "" : ", ") += name;
  return joined;
}

std::string Whose(const platform::DeskUser& user) {
  switch (user.origin) {
    case platform::UserOrigin::Session:
      return user.name + ", the user of this session";
    case platform::UserOrigin::Console:
      return user.name + ", the user at the console";
    case platform::UserOrigin::Process:
      return user.name + ", the account this runs as";
    case platform::UserOrigin::OutsidePage:
      return "none: the user's name is not in the ANSI code page";
    case platform::UserOrigin::Nobody:
      break;
  }
  return "none: no user is logged on";
}

}  // namespace

std::vector<std::string> PersonalSetsNotes(const PreferenceSetList& list, bool every_user,
                                           const std::vector<std::string>& others_passed_over) {
  std::vector<std::string> chosen;
  bool desk_has_sets = false, desk_chosen = false;
  const std::string& desk = list.desk_user.name;
  for (const PreferenceSetEntry& entry : list.entries) {
    // Entries without a user are not personal and count for nothing here.
    if (entry.user.empty()) continue;
    const bool of_desk = !desk.empty() && entry.user == desk;
    desk_has_sets = desk_has_sets || of_desk;
    if (!entry.checked) continue;
    desk_chosen = desk_chosen || of_desk;
    // A user with several checked sets is named once, in list order.
    if (std::find(chosen.begin(), chosen.end(), entry.user) == chosen.end()) chosen.push_back(entry.user);
  }
  std::vector<std::string> notes;
  const std::string head = "Personal preference sets: ";
  if (every_user)
    notes.push_back(head + "of every user: " + (chosen.empty() ? std::string("none has any") : Joined(chosen)));
  else if (desk.empty())
    notes.push_back(head + Whose(list.desk_user));
  else
    notes.push_back(head + (desk_chosen ? "of " : "none chosen of ") + Whose(list.desk_user));
  // With desk user B, a checked set of A and an unchecked one of B, desk_has_sets is true and
  // desk_chosen false: the first line says "none chosen of B" and this warning follows. A desk
  // user without sets gets no warning.
  if (!every_user && desk_has_sets && !desk_chosen)
    notes.push_back("Warning: the personal preference sets of " + Whose(list.desk_user) +
                    ", were passed over (the word 'all' or 'users' in the list of sets chooses them)");
  if (!others_passed_over.empty())
    notes.push_back("Warning: the personal preference sets of other users were passed over: " +
                    Joined(others_passed_over) + " (the word 'users' in the list of sets chooses them)");
  return notes;
}
