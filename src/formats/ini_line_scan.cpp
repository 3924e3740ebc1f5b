/*
 * Builds a scan limited to one section, whose name must outlive it.
 */
#include "formats/ini_line_scan.h"

namespace ini {

LineScan LineScan::OfSection(const LineStore& lines, std::string_view section) {
  LineScan scan(lines, 0);
  scan.section_.emplace(section);
  return scan;
}

}  // namespace ini
