// langpack check: reads a pack as the install would and names everything a pack author
// should fix before shipping it.
#include "cli/check_command.h"

#include <ostream>
#include <string>

#include "cli/language_text_check.h"
#include "cli/shown_text.h"
#include "formats/language_file.h"
#include "formats/translation_coverage.h"
#include "install/pack/pack_check.h"
#include "install/pack/setup_pack.h"

namespace cli {

namespace {

constexpr char kHelp[] =
    "usage: langpack check [--pack DIR]\n"
    "\n"
    "Reads the pack in DIR (default: the folder of langpack) as the install would:\n"
    "setup.ini, the data folder, the language file, every item's files and folders\n"
    "(with the number of files a folder copies) and every pack preference file. Lines\n"
    "the install would refuse or that look like mistakes are findings, printed after\n"
    "\"problem: \", one per line. So is a language file whose text looks like UTF-8, or\n"
    "holds bytes its code page leaves undefined: the wizard and the IDE read it in\n"
    "the pack's code page (--codepage N, default 1252).\n"
    "It counts the language file's items with a source text or a translation: those\n"
    "translated, untranslated, and those whose translation equals the source text.\n"
    "\n"
    "Exit status: 0 without findings, 1 with findings, 2 when the pack cannot be read\n"
    "(no setup.ini or no language file).\n";

std::string CoverageNote(const TranslationCoverage& coverage) {
  return "translations: " + std::to_string(coverage.items) + (coverage.items == 1 ? " item, " : " items, ") +
         std::to_string(coverage.translated) + " translated, " + std::to_string(coverage.untranslated) +
         " untranslated, " + std::to_string(coverage.equal_to_source) + " equal to the source";
}

// How much of the language file is translated, and the findings about its code page. A pack
// or file that cannot be read, and a file that reads as no language file (scrambled with
// another key), have their findings from CheckPack already; the code page cannot help such
// a text, nor is there a translation to count.
std::vector<PackNote> LanguageNotes(const std::string& pack_dir, platform::Platform& fs, int page_number) {
  SetupPack pack;
  if (!LoadSetupPack(pack, pack_dir, fs).ok() || pack.LanguageFilePath.empty()) return {};
  const auto text = ReadLanguageText(pack.LanguageFilePath, fs);
  if (!text.ok()) return {};
  TLanguageFile language;
  language.LoadFromBuffer(text.value(), /*scrambled=*/false);
  if (language.LanguageName.empty() && language.Count() == 0) return {};
  std::vector<PackNote> notes{{false, CoverageNote(CoverageOf(language))}};
  for (const std::string& finding : CodePageFindings(text.value(), *Required(code_page::TableOf(page_number))))
    notes.push_back({true, "language file: " + finding});
  return notes;
}

}  // namespace

int RunCheck(const Arguments& args, Streams& io, platform::Platform& fs, std::string_view program_dir) {
  std::string pack_dir(program_dir);
  io.paths.Add(pack_dir);
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--pack") throw UsageError("unknown argument '" + args[i] + "' (see 'langpack check --help')");
    if (i + 1 == args.size()) throw UsageError("--pack needs a value");
    pack_dir = io.paths.Core(args[++i]);
  }
  std::vector<PackNote> notes = Required(CheckPack(pack_dir, fs));
  for (PackNote& note : LanguageNotes(pack_dir, fs, io.text.code_page)) notes.push_back(std::move(note));
  const ShownText shown = ShownText::Out(io);
  int problems = 0;
  for (const PackNote& note : notes) {
    io.out << (note.problem ? "problem: " : "") << shown.Line(note.text, TextSource::Pack) << '\n';
    problems += note.problem;
  }
  if (problems == 0)
    io.out << "No problems found.\n";
  else
    io.out << problems << (problems == 1 ? " problem" : " problems") << " found.\n";
  return problems == 0 ? kExitOk : kExitFailed;
}

namespace {

int Run(const Arguments& args, Streams& io) {
  return RunCheck(args, io, platform::SystemPlatform(), platform::ProgramDir());
}

}  // namespace

const Command kCheckCommand = {"check", "check a language pack before shipping it", kHelp, Run};

}  // namespace cli
