#pragma once
// Whether a window of this process can be seen and answered by anyone. A deployment tool
// runs Setup.exe as SYSTEM in session 0, or as a service on a window station of its own:
// a message box there waits for an answer that never comes, until the tool gives up.

namespace wizard {

bool OnInteractiveDesktop();

}  // namespace wizard
