/*
 * Writes each entry as comments, fuzzy flag, previous msgid, context, msgid and msgstr, in that
 * order, with a blank line between entries.
 */
#include "formats/po_writer.h"

#include "formats/po_string.h"

namespace po {

namespace {

void WriteEntry(const Entry& entry, std::string& out) {
  for (const std::string& comment : entry.comments) out += "#. " + comment + "\n";
  if (entry.fuzzy) out += "#, fuzzy\n";
  if (entry.previous_id) out += "#| msgid " + QuotedParts(*entry.previous_id, "#| ");
  // Passed as the indent too, so that the continuation lines of an obsolete entry are also
  // commented out.
  const std::string prefix = entry.obsolete ? "#~ " : "";
  if (entry.context) out += prefix + "msgctxt " + QuotedParts(*entry.context, prefix);
  out += prefix + "msgid " + QuotedParts(entry.id, prefix);
  out += prefix + "msgstr " + QuotedParts(entry.str, prefix);
}

}  // namespace

std::string WriteCatalog(const Catalog& catalog) {
  std::string out;
  for (const Entry& entry : catalog.entries) {
    if (!out.empty()) out += '\n';
    WriteEntry(entry, out);
  }
  return out;
}

}  // namespace po
