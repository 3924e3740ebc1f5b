#pragma once
// The system's own icons (the error sign...) at a size of the form's choosing.

#include <windows.h>

#include "app/gdi/scoped_gdi.h"

namespace wizard {

// The icon IDI_ERROR (or one of its kin) at side x side pixels, scaled down from the
// system's largest image of it; none when the system has no such icon.
ScopedIcon SystemIconAt(const char* icon_id, int side);

}  // namespace wizard
