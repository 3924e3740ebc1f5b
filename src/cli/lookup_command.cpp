// langpack lookup: answers as Setup.exe's two lookups answer, so an author can check what
// a caption or a dialog title becomes with a pack.
#include <ostream>
#include <string>

#include "cli/language_commands.h"
#include "cli/shown_text.h"

namespace cli {

namespace {

constexpr char kHelp[] =
    "usage: langpack lookup FILE --item FORM COMPONENT [--fallback TEXT]\n"
    "       langpack lookup FILE --message KEY\n"
    "\n"
    "--item     prints the translation of COMPONENT of FORM, compared exactly; an\n"
    "           empty translation gives the first two lines of the multi-line text\n"
    "           joined by \" / \", and no item gives TEXT (empty unless given).\n"
    "           An empty FORM (written \"\") names the entries of no form.\n"
    "--message  prints the text of the message entry KEY, whatever its letter case,\n"
    "           or an empty line when there is none.\n"
    "Control characters in the text, the line breaks of a message among them, show\n"
    "as \\xHH, so that the answer is one line.\n";

// One request serves both lookups: with message set, form and fallback stay empty and are not
// read.
struct LookupRequest {
  std::string file;
  bool message = false;
  std::string form;
  std::string key;  // the component for --item
  std::string fallback;
};

// An empty argument, or the two quote characters themselves when a shell passed them on.
std::string FormArgument(const std::string& arg) { return arg == "\"\"" ? std::string() : arg; }

// Arguments are read by position, not in any order: the first is taken as FILE whatever it looks
// like, and the second selects the lookup. The size test comes first because both are indexed
// below.
LookupRequest ParseLookup(const Arguments& args) {
  if (args.size() < 2) throw UsageError("takes FILE, then --item or --message (see 'langpack lookup --help')");
  LookupRequest request;
  request.file = args[0];
  if (args[1] == "--message") {
    if (args.size() != 3) throw UsageError("--message takes one KEY");
    request.message = true;
    request.key = args[2];
  } else if (args[1] == "--item") {
    // The full form is FILE --item FORM COMPONENT --fallback TEXT, six arguments with --fallback
    // at index 4 and TEXT at index 5. Testing the size first keeps args[4] within range, and five
    // arguments, a --fallback without its TEXT, fail the check that follows.
    const bool with_fallback = args.size() == 6 && args[4] == "--fallback";
    if (args.size() != 4 && !with_fallback)
      throw UsageError("--item takes FORM and COMPONENT, then optionally --fallback TEXT");
    // The form alone gets the quote treatment; a component or fallback of two quote characters is
    // taken literally.
    request.form = FormArgument(args[2]);
    request.key = args[3];
    if (with_fallback) request.fallback = args[5];
  } else {
    throw UsageError("unknown option '" + args[1] + "'");
  }
  return request;
}

int RunLookup(const Arguments& args, Streams& io) {
  // Parsing comes before loading, so a malformed command line is reported without the file being
  // read.
  const LookupRequest request = ParseLookup(args);
  TLanguageFile file;
  LoadLanguageArgument(file, request.file, io);
  io.out << ShownText::Out(io).Pack(request.message ? file.FindMessage(request.key)
                                                    : file.Translate(request.form, request.key, request.fallback))
         << "\n";
  return kExitOk;
}

}  // namespace

// A const at namespace scope is private to its source file by default; the extern declaration in
// language_commands.h is what lets the command table in main.cpp refer to this one.
const Command kLookupCommand = {"lookup", "look up a caption or a message in a language file", kHelp, RunLookup};

}  // namespace cli
