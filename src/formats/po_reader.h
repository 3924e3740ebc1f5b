#pragma once
// Reads a PO file as gettext's tools and PO editors write it: wrapped or not, with LF or
// CR LF line ends, fuzzy and obsolete entries, previous sources, without a final line end.

#include <string>
#include <string_view>

#include "common/status.h"
#include "formats/po_catalog.h"

namespace po {

// The entries in file order. A file that is no PO file, or not in UTF-8, fails with a
// message naming `name`, the line and the reason.
core::Result<Catalog> ReadCatalog(std::string_view text, const std::string& name);

}  // namespace po
