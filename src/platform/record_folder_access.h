#pragma once
// Who may change a record folder. Registered for every user, the uninstaller runs with an
// administrator's rights and acts on the record beside it, so both must be beyond the reach
// of anyone else, whatever rights the IDE folder hands down: a user who could write there
// could swap the program or the record under the machine's entry. A system without access
// lists (POSIX) has no such entry; there the folder is left as it is and always trusted,
// as langpack undoes with its own user's rights.

#include <string>

#include "platform/platform.h"

namespace platform {

// Gives the folder Administrators as owner and a protected access list of full control for
// Administrators and SYSTEM alone, which everything below it takes on, the files already
// there too. No link or junction may stand on the way.
Status KeepToAdministrators(const PathBelow& folder);

// Fails, saying why, where anyone but Administrators, SYSTEM, TrustedInstaller or the
// account the process runs as may write or add files in the folder, delete it or in it, or
// change its access list or owner.
Status CheckKeptToAdministrators(const std::string& folder);

}  // namespace platform
