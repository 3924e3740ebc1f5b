// langpack scramble / unscramble: the key stream is an XOR, so one operation serves both;
// two names keep an author's scripts readable. Scramble also takes a source written in a
// UTF-8 editor and writes it in the pack's code page, which the wizard and the IDE read.
#include <ostream>
#include <string>
#include <utility>

#include "cli/language_commands.h"
#include "formats/code_page.h"
#include "common/text_position.h"
#include "common/utf8.h"
#include "formats/key_stream.h"
#include "platform/platform.h"

namespace cli {

namespace {

constexpr char kScrambleHelp[] =
    "usage: langpack scramble IN OUT [--raw] [--codepage N]\n"
    "\n"
    "Scrambles the plain-text language file IN into OUT, the form in which packs ship\n"
    "it (*.lang). OUT is replaced as a whole or left as it was.\n"
    "IN in UTF-8 (with a byte order mark, or valid UTF-8 with characters beyond ASCII)\n"
    "is converted to code page N first (default 1252), which the wizard and the IDE\n"
    "read; a character the code page lacks is an error that names its line and\n"
    "column, and nothing is written.\n"
    "--raw  takes the bytes of IN as they are, whatever they look like\n";

constexpr char kUnscrambleHelp[] =
    "usage: langpack unscramble IN OUT\n"
    "\n"
    "Turns the scrambled language file IN back into plain text in OUT (for example\n"
    "Deutsch.txt), which loads as it is. OUT gets the bytes as stored, in the pack's\n"
    "code page, and is replaced as a whole or left as it was.\n";

// A UTF-8 source in the page, or a usage error naming the first character it lacks.
std::string InCodePage(std::string_view source, const std::string& source_name, int number) {
  // Required turns a number without a table into an error here, before any text is converted.
  const code_page::Table& page = *Required(code_page::TableOf(number));
  // The mark is no part of the text and would itself fail as a character the page lacks. Only this
  // function's view is shortened, so the offsets below, and the line and column made from them,
  // count from behind the mark.
  if (source.starts_with(utf8::kByteOrderMark)) source.remove_prefix(utf8::kByteOrderMark.size());
  std::string converted;
  // The result is the offset of the first character that did not convert, or nothing when the
  // whole text did.
  const auto failed_at = code_page::FromUtf8(source, page, converted);
  if (!failed_at) return converted;
  // PositionOf steps through the text by these lengths. A byte that does not decode counts as one,
  // so the walk still moves forward over broken input.
  const auto length_at = [&](size_t at) {
    const auto c = utf8::Decode(source, at);
    return c ? c->length : 1;
  };
  // Decoding again at the failed offset tells the two causes apart: a character that decodes is
  // missing from the page, while one that does not is broken UTF-8.
  const auto c = utf8::Decode(source, *failed_at);
  throw UsageError(source_name + ", " + PositionOf(source, *failed_at, length_at).Text() + ": " +
                   (c ? utf8::CodePointName(c->code) + " is not in code page " + std::to_string(number)
                      : std::string("a byte that is no UTF-8")) +
                   "; nothing was written (--raw takes the bytes as they are)");
}

struct Files {
  std::string in;
  std::string out;
};

// Both commands share this check; Scramble takes --raw out first, so the flag does not count as a
// file.
Files FileArguments(const Arguments& args) {
  if (args.size() != 2) throw UsageError("takes IN and OUT");
  return {args[0], args[1]};
}

std::string ReadFile(const std::string& native_path, Streams& io) {
  return Required(platform::SystemPlatform().ReadFile(io.paths.Core(native_path)));
}

// The bytes come by value because the key stream is applied in place. The same call scrambles
// plain text and unscrambles scrambled text, and by then the input is wholly in memory.
void WriteThroughKeyStream(std::string bytes, const std::string& native_path, Streams& io) {
  ApplyKeyStream(bytes.data(), bytes.size());
  RequireOk(platform::SystemPlatform().WriteFileAtomic(io.paths.Core(native_path), bytes));
}

int Scramble(const Arguments& args, Streams& io) {
  Arguments files;
  bool raw = false;
  // The flag may stand anywhere; whatever else is given, a misspelt option included, counts as a
  // file name, and the count check then rejects it when IN and OUT are there as well.
  for (const std::string& arg : args) {
    if (arg == "--raw")
      raw = true;
    else
      files.push_back(arg);
  }
  const auto [in, out] = FileArguments(files);
  std::string bytes = ReadFile(in, io);
  // The decision is made on the bytes as read and kept, because after the conversion they can no
  // longer be asked whether they were UTF-8, and the message below needs to know.
  const bool convert = !raw && utf8::LooksLikeUtf8(bytes);
  // Converting before the write is what leaves OUT untouched when a character does not fit the
  // page: the error is thrown before OUT is opened.
  if (convert) bytes = InCodePage(bytes, in, io.text.code_page);
  WriteThroughKeyStream(std::move(bytes), out, io);
  // Reported after the write, so a failed write is not preceded by a claim of success.
  if (convert) io.out << "Converted from UTF-8 to code page " << io.text.code_page << ".\n";
  return kExitOk;
}

int Unscramble(const Arguments& args, Streams& io) {
  const auto [in, out] = FileArguments(args);
  // No conversion back to UTF-8 happens here: OUT holds the code page bytes that were scrambled.
  WriteThroughKeyStream(ReadFile(in, io), out, io);
  return kExitOk;
}

}  // namespace

const Command kScrambleCommand = {"scramble", "scramble a plain-text language file into a .lang file",
                                  kScrambleHelp, Scramble};
const Command kUnscrambleCommand = {"unscramble", "turn a .lang file back into plain text", kUnscrambleHelp,
                                    Unscramble};

}  // namespace cli
