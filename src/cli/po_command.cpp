// langpack po: a language file as a gettext PO file for translators, whose tools all read
// PO, and the translations of a PO file back into the language file. With --previous, the
// export carries a translation over to a new version of the IDE's language file.
#include <chrono>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

#include "cli/language_commands.h"
#include "cli/options.h"
#include "cli/shown_text.h"
#include "common/paths.h"
#include "common/version.h"
#include "formats/key_stream.h"
#include "formats/po_export.h"
#include "formats/po_import.h"
#include "formats/po_reader.h"
#include "formats/po_writer.h"

namespace cli {

namespace {

// Converts a language file to a PO catalog and puts a catalog's translations back into a language
// file. RunPo picks Export or Import by the first argument. Both separate file names from options,
// read their inputs, do the conversion in memory and write the result last, so an input that fails
// leaves no output file behind. Pack text is taken in the code page of io.text, while the PO side
// is UTF-8.
constexpr char kHelp[] =
    "usage: langpack po export LANGFILE [-o FILE.po] [--language CODE]\n"
    "                          [--previous OLD]\n"
    "       langpack po import LANGFILE FILE.po -o NEW [--fuzzy]\n"
    "\n"
    "export writes the language file LANGFILE as a gettext PO file (to FILE.po, or to\n"
    "the output), in UTF-8, for any PO editor or translation tool: one entry per item\n"
    "with a source text or a translation. msgctxt names the item (\"FORM.COMPONENT\",\n"
    "\".COMPONENT\" without a form, \"Message:KEY\" for a message entry, \"#2\" after a\n"
    "name an earlier item has already), msgid is its source text and msgstr its\n"
    "translation, or its multi-line text where it has that alone. CODE goes into the\n"
    "header's Language (de, pt_BR, ...). An entry whose source and translation differ\n"
    "in a final line break, which gettext rejects, is exported fuzzy and named.\n"
    "--previous OLD  carries the translations of OLD, the language file of an earlier\n"
    "        IDE version, over to LANGFILE, the new one: an item whose context and\n"
    "        source text stayed gets its old translation; one whose source text\n"
    "        changed gets it fuzzy, with the previous source as \"#| msgid\"; a new\n"
    "        item is untranslated; an item gone is named and kept as an obsolete\n"
    "        entry.\n"
    "\n"
    "import writes NEW (scrambled, or plain where its name ends in .txt): LANGFILE\n"
    "with each translation of FILE.po put into its item, every other byte as it was.\n"
    "An entry without a translation leaves its item as it is. An entry whose context\n"
    "no item has, whose msgid is no longer its item's source text, or that is fuzzy\n"
    "(unless --fuzzy) is named and left out. A character the code page lacks, and a\n"
    "PO file that does not read, is an error naming its line, and nothing is written.\n"
    "Texts are in the pack's code page (--codepage N, default 1252).\n"
    "\n"
    "Exit status: 0 when every translation was taken, 1 when some were left out, 2\n"
    "for bad usage or input that cannot be read.\n";

// PO-Revision-Date, which PO editors and msgfmt --check expect filled in.
std::string CurrentUtcTime() {
  using namespace std::chrono;
  // The clock is read once and both parts come from that value, so the date and the time cannot
  // fall on different sides of midnight.
  const auto now = floor<minutes>(system_clock::now());
  const auto day = floor<days>(now);
  const year_month_day date(day);
  // What is left after taking off the whole days is the time since midnight, from 00:00 to 23:59
  // UTC.
  const hh_mm_ss time(now - day);
  // A four-digit year gives 21 characters and the terminating zero, 22 of the 32 bytes; snprintf
  // would cut a longer text instead of writing past the end.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d+0000", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
  return text;
}

// For the PO file, whose bytes go to the PO reader as stored. Language files are read through
// LanguageText instead.
std::string ReadArgumentFile(const std::string& native_path, Streams& io) {
  return Required(platform::SystemPlatform().ReadFile(io.paths.Core(native_path)));
}

// Gives the language file's text, which Export loads into a TLanguageFile and Import keeps as
// text, since it has to preserve the bytes it does not translate.
std::string LanguageText(const std::string& native_path, Streams& io) {
  return Required(ReadLanguageText(io.paths.Core(native_path), platform::SystemPlatform()));
}

TLanguageFile LanguageFromText(std::string text) {
  TLanguageFile file;
  file.LoadFromBuffer(std::move(text), false);
  return file;
}

// The positional arguments, apart from the options, which ParseOptions takes.
Arguments Positionals(const Arguments& args, Arguments& options, std::initializer_list<const char*> with_values) {
  Arguments positionals;
  for (size_t i = 0; i < args.size(); ++i) {
    // Whatever starts with '-' counts as an option, unknown ones too, which ParseOptions then
    // rejects. A file whose name starts with '-' has to be given with a folder in front, as in
    // ./-name.
    if (!args[i].starts_with('-')) {
      positionals.push_back(args[i]);
      continue;
    }
    options.push_back(args[i]);
    // An option's value moves along with its name, or it would be counted as a file. From "a.txt
    // -o b.po --fuzzy" the positionals are a.txt, and the options are -o, b.po and --fuzzy. An
    // option at the very end goes over without a value, and ParseOptions reports that.
    for (const char* name : with_values)
      if (args[i] == name && i + 1 < args.size()) options.push_back(args[++i]);
  }
  return positionals;
}

int Export(const Arguments& args, Streams& io) {
  Arguments option_args;
  // This list must name the same options as the value options given to ParseOptions below; one
  // missing here would have its value taken for a second LANGFILE.
  const Arguments files = Positionals(args, option_args, {"-o", "--language", "--previous"});
  if (files.size() != 1) throw UsageError("po export takes one LANGFILE (see 'langpack po --help')");
  std::optional<std::string> out, language, previous_path;
  ParseOptions(option_args, "po", {}, {{"-o", &out}, {"--language", &language}, {"--previous", &previous_path}});
  const code_page::Table& page = *Required(code_page::TableOf(io.text.code_page));
  const TLanguageFile file = LanguageFromText(LanguageText(files[0], io));
  // Kept in this scope because ExportPo gets a pointer to it; without --previous that pointer is
  // null and nothing is carried over.
  std::optional<TLanguageFile> previous;
  if (previous_path) previous.emplace(LanguageFromText(LanguageText(*previous_path, io)));
  // The header gets the bare file name, so the PO does not tell in which folder the translator's
  // source lay.
  const PoHeader header{paths::ExtractFileName(io.paths.Core(files[0])), language.value_or(""), CurrentUtcTime(),
                        std::string("langpack ") + kProductVersion};
  const PoExport exported = ExportPo(file, page, header, previous ? &*previous : nullptr);
  const std::string po_text = po::WriteCatalog(exported.catalog);
  // Without -o the PO goes to the output, and what the translator is told to the error stream.
  std::ostream& told = out ? io.out : io.err;
  // Has to be made for the same stream as told, since the two streams can differ in whether they
  // convert text.
  const ShownText shown = out ? ShownText::Out(io) : ShownText::Err(io);
  if (out)
    RequireOk(platform::SystemPlatform().WriteFileAtomic(io.paths.Core(*out), po_text));
  else
    io.out << po_text;
  for (const std::string& note : exported.notes) told << shown.Pack(note) << '\n';
  // The catalog's entries include the header entry and the obsolete ones, which are no items of
  // LANGFILE: 120 entries with 3 gone are reported as 120 - 1 - 3 = 116.
  const size_t entries = exported.catalog.entries.size() - 1 - exported.gone;
  if (out) told << "Exported " << entries << (entries == 1 ? " entry" : " entries") << " to " << shown.Path(io.paths.Core(*out)) << ".\n";
  if (previous)
    told << "From the previous file: " << exported.unchanged << " unchanged, " << exported.changed
         << " with a changed source text (fuzzy), " << exported.added << " new, " << exported.gone << " gone.\n";
  return kExitOk;
}

// Works on the language file's text and not on a loaded TLanguageFile, so that everything outside
// the translated items stays byte for byte.
int Import(const Arguments& args, Streams& io) {
  Arguments option_args;
  const Arguments files = Positionals(args, option_args, {"-o"});
  if (files.size() != 2) throw UsageError("po import takes LANGFILE and FILE.po (see 'langpack po --help')");
  std::optional<std::string> out;
  bool fuzzy = false;
  ParseOptions(option_args, "po", {{"--fuzzy", &fuzzy}}, {{"-o", &out}});
  // Export can fall back to the output stream, but import has no default target, so this is
  // settled before any file is read.
  if (!out) throw UsageError("po import needs -o NEW, the language file it writes");
  const code_page::Table& page = *Required(code_page::TableOf(io.text.code_page));
  const std::string language_text = LanguageText(files[0], io);
  const std::string po_name = io.paths.Core(files[1]);
  // The added "nothing was written" holds only while each use of fail stands before
  // WriteFileAtomic.
  const auto fail = [](const core::Status& status) {
    if (!status.ok()) throw UsageError(status.message() + "; nothing was written");
  };
  const auto catalog = po::ReadCatalog(ReadArgumentFile(files[1], io), po_name);
  // Must come before catalog.value(), which is there only when the reading succeeded; the same
  // goes for imported below.
  fail(catalog.status());
  const auto imported = ImportPo(language_text, catalog.value(), po_name, page, fuzzy);
  fail(imported.status());
  const std::string out_path = io.paths.Core(*out);
  // A copy, because the key stream changes the buffer in place and imported is const.
  std::string bytes = imported.value().text;
  // The output's name alone decides between plain and scrambled, whichever form LANGFILE had.
  if (!IsPlainLanguageFileName(out_path)) ApplyKeyStream(bytes.data(), bytes.size());
  RequireOk(platform::SystemPlatform().WriteFileAtomic(out_path, bytes));
  const ShownText shown = ShownText::Out(io);
  // These lines are shown as UTF-8 text, the encoding of the PO file, not as pack text.
  for (const std::string& line : imported.value().left_out)
    io.out << "left out: " << shown.Line(line, TextSource::Utf8) << '\n';
  const PoImport& done = imported.value();
  io.out << "Took " << done.taken << (done.taken == 1 ? " translation" : " translations") << " (" << done.changed
         << " changed), " << done.untranslated << " untranslated, " << done.left_out.size() << " left out; wrote "
         << shown.Path(out_path) << ".\n";
  // Only translations left out make the status 1; untranslated entries are counted in the summary
  // but do not affect it.
  return done.left_out.empty() ? kExitOk : kExitFailed;
}

// The action is taken off before the rest is parsed, so it must be the first argument: an option
// in front of it is reported as an unknown action.
int RunPo(const Arguments& args, Streams& io) {
  if (args.empty()) throw UsageError("needs export or import (see 'langpack po --help')");
  const Arguments rest(args.begin() + 1, args.end());
  if (args[0] == "export") return Export(rest, io);
  if (args[0] == "import") return Import(rest, io);
  throw UsageError("unknown action '" + args[0] + "': export or import (see 'langpack po --help')");
}

}  // namespace

// The extern declaration in language_commands.h gives this constant external linkage, which a
// const at namespace scope would lack otherwise and which the command table in main.cpp needs.
const Command kPoCommand = {"po", "export a language file as a PO file for translators, import one back", kHelp,
                            RunPo};

}  // namespace cli
