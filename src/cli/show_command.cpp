// langpack show: what Setup.exe reads from a language file, for checking a pack.
#include <ostream>
#include <string>
#include <string_view>

#include "cli/language_commands.h"
#include "cli/shown_text.h"
#include "common/display_text.h"

namespace cli {

namespace {

constexpr char kHelp[] =
    "usage: langpack show FILE [--items]\n"
    "\n"
    "Prints the header fields of the language FILE by name and the number of items.\n"
    "FILE is read plain when its extension is .txt and unscrambled otherwise.\n"
    "--items adds one line per item: form, component, kind and translation,\n"
    "separated by tabs; an empty form shows as \"\", line breaks as \\n and other\n"
    "control characters (a tab among them) as \\xHH.\n"
    "The texts are in the pack's code page (--codepage N, default 1252): a terminal\n"
    "shows them in its own encoding, a file or pipe gets them as stored unless\n"
    "--encoding utf-8 asks for UTF-8.\n";


// OneLine runs before Pack on purpose: it has already turned line breaks into \n when Pack escapes
// the control characters that are left, so a value with several lines stays on its own output
// line.
void PrintHeader(const TLanguageFile& file, const ShownText& shown, std::ostream& out) {
  const auto line = [&](const char* name, std::string_view value) {
    out << name << ": " << shown.Pack(display::OneLine(value)) << "\n";
  };
  // The file name is a core path, not text of the pack, so it goes through Path and takes the
  // system's form.
  out << "File: " << shown.Path(file.FileName) << "\n";
  line("LanguageName", file.LanguageName);
  line("Credits", file.Credits);
  line("Header2", file.Header2);
  // This field is a truth value, unlike the texts around it, and is spelled out as a word.
  line("Header3", file.Header3 ? "true" : "false");
  line("Header4", file.Header4);
  line("Header5", file.Header5);
  line("Header6", file.Header6);
  line("Header7", file.Header7);
  line("Header8", file.Header8);
  line("Header9", file.Header9);
  line("HeaderText", file.HeaderText);
  line("SettingsText", file.SettingsText);
  out << "Items: " << file.Count() << "\n";
}

void PrintItems(const TLanguageFile& file, const ShownText& shown, std::ostream& out) {
  // Field by field, so that the tabs between them stay tabs.
  const auto field = [&](std::string_view text) { return shown.Pack(display::OneLine(text)); };
  for (int i = 0; i < file.Count(); ++i) {
    const TTranslateItem& item = file.Items(i);
    // Two quote characters mark an empty form so that the first column is never blank. The lookup
    // command accepts the same two characters as an empty FORM, so a value copied from here works
    // there.
    out << (item.FormName.empty() ? "\"\"" : field(item.FormName)) << '\t' << field(item.ComponentName) << '\t'
        << field(item.Kind) << '\t' << field(item.Translation) << "\n";
  }
}

int RunShow(const Arguments& args, Streams& io) {
  std::string path;
  bool items = false;
  // Options and FILE may come in either order. The test for two leading hyphens comes before the
  // one for a path, so a file whose name starts that way is refused as an unknown option, while
  // "-x" passes as a path.
  for (const std::string& arg : args) {
    if (arg == "--items") {
      items = true;
    } else if (arg.starts_with("--")) {
      throw UsageError("unknown option '" + arg + "'");
    } else if (path.empty()) {
      path = arg;
    } else {
      throw UsageError("takes one FILE");
    }
  }
  // An empty argument ends here too, as it leaves the path empty.
  if (path.empty()) throw UsageError("missing FILE");
  TLanguageFile file;
  // The load comes before any output, so a file that cannot be read leaves no partial header
  // behind.
  LoadLanguageArgument(file, path, io);
  // One converter serves header and items, so both come out in the same encoding. It keeps a
  // reference to the known paths in io, which must outlive it.
  const ShownText shown = ShownText::Out(io);
  PrintHeader(file, shown, io.out);
  if (items) PrintItems(file, shown, io.out);
  return kExitOk;
}

}  // namespace

const Command kShowCommand = {"show", "print the header and items of a language file", kHelp, RunShow};

}  // namespace cli
