#pragma once
// The PO context (msgctxt) that names each item of a language file for translators' tools:
// "Message:KEY" for a message entry, "FORM.COMPONENT" for any other, the form empty for an
// item of no form (".COMPONENT"), in the file's own bytes. A context that an earlier item
// has already, as the PO file spells it (in UTF-8, where bytes the code page leaves
// undefined read alike), is followed by "#2", "#3", ... (the second, third item with it,
// counting in file order), passing over any that another item's context is; computed the
// same way over the same file, the contexts name the same items, and an item keeps its
// context across versions of a file as long as the items that share it keep their order.

#include <string>
#include <vector>

#include "formats/code_page.h"
#include "formats/language_file.h"

// One context per item of the file, in item order; each differs from every other in the
// page's UTF-8.
std::vector<std::string> ItemContexts(const TLanguageFile& file, const code_page::Table& page);
