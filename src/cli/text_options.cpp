/*
 * Splits a command's arguments in two: the text options are checked and stored in the caller's
 * options, and the rest are returned in their original order for the command to parse. Options not
 * given keep the values the caller set.
 */
#include "cli/text_options.h"

#include "common/text.h"

namespace cli {

const char kTextOptionsHelp[] =
    "options of every command:\n"
    "  --codepage N  the code page of the pack's text (default 1252; 1250 to 1258,\n"
    "                874, 932, 936, 949, 950)\n"
    "  --encoding utf-8\n"
    "                converts a pack's text to UTF-8 on a file or pipe too; without it\n"
    "                they get the bytes as stored, and only a terminal gets the text\n"
    "                in its own encoding\n";

namespace {

int CodePageArgument(const std::string& value) {
  const auto number = text::StrToInt(value);
  if (!number) throw UsageError("--codepage takes the number of a code page, not '" + value + "'");
  // The table is looked up for its status alone, so an unsupported number fails while the
  // arguments are read, not later when text is first converted.
  RequireOk(code_page::TableOf(*number).status());
  return *number;
}

}  // namespace

Arguments TakeTextOptions(const Arguments& args, TextOptions& options) {
  Arguments rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg != "--codepage" && arg != "--encoding") {
      rest.push_back(arg);
      continue;
    }
    // Checked before the index moves on, since the value is read from the next position.
    if (i + 1 == args.size()) throw UsageError(arg + " needs a value");
    const std::string& value = args[++i];
    if (arg == "--codepage") {
      options.code_page = CodePageArgument(value);
    } else if (const std::string name = text::LowerCase(value); name == "utf-8" || name == "utf8") {
      options.utf8 = true;
    } else {
      throw UsageError("--encoding takes utf-8, not '" + value + "'");
    }
  }
  return rest;
}

}  // namespace cli
