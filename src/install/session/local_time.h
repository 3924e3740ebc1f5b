#pragma once
// The time logs and records are stamped with: the local time, as the user reads it.

#include <string>

// "YYYY-MM-DD HH:MM:SS"; "?" when the system cannot tell the local time.
std::string LocalTimeText();
