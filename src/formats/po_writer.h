#pragma once
// Writes a PO file that gettext's tools and PO editors read: entries separated by blank
// lines, a text with inner line breaks as one quoted line per line.

#include <string>

#include "formats/po_catalog.h"

namespace po {

std::string WriteCatalog(const Catalog& catalog);

}  // namespace po
