#pragma once
// Text for the clipboard, as the user copies the record of a run.

#include <windows.h>

#include <string>

namespace wizard {

// Puts the text on the clipboard in place of what was there; false when the clipboard
// is held by another program or there is no memory for the text.
bool CopyToClipboard(HWND owner, const std::string& text);

}  // namespace wizard
