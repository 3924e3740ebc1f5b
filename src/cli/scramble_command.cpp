// langpack scramble / unscramble: the key stream is an XOR, so one operation serves both;
// two names keep an author's scripts readable.
#include <string>

#include "cli/language_commands.h"
#include "formats/key_stream.h"
#include "platform/platform.h"

namespace cli {

namespace {

constexpr char kScrambleHelp[] =
    "usage: langpack scramble IN OUT\n"
    "\n"
    "Scrambles the plain-text language file IN into OUT, the form in which packs ship\n"
    "it (*.lang). OUT is replaced as a whole or left as it was.\n";

constexpr char kUnscrambleHelp[] =
    "usage: langpack unscramble IN OUT\n"
    "\n"
    "Turns the scrambled language file IN back into plain text in OUT (for example\n"
    "Deutsch.txt), which loads as it is. OUT is replaced as a whole or left as it was.\n";

int ApplyKeyStreamToFile(const Arguments& args, Streams&) {
  if (args.size() != 2) throw UsageError("takes IN and OUT");
  platform::Platform& fs = platform::SystemPlatform();
  std::string bytes = Required(fs.ReadFile(platform::ToCorePath(args[0])));
  ApplyKeyStream(bytes.data(), bytes.size());
  RequireOk(fs.WriteFileAtomic(platform::ToCorePath(args[1]), bytes));
  return kExitOk;
}

}  // namespace

const Command kScrambleCommand = {"scramble", "scramble a plain-text language file into a .lang file",
                                  kScrambleHelp, ApplyKeyStreamToFile};
const Command kUnscrambleCommand = {"unscramble", "turn a .lang file back into plain text", kUnscrambleHelp,
                                    ApplyKeyStreamToFile};

}  // namespace cli
