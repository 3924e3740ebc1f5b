#include "platform/terminal.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cerrno>

#include "common/utf8_line_buffer.h"

namespace platform {

namespace {

// The encoding of the user's locale (LANG, LC_ALL, LC_CTYPE), read once without changing
// the program's own locale.
const std::string& LocaleEncoding() {
  static const std::string encoding = [] {
    const locale_t user = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (!user) return std::string("ANSI_X3.4-1968");
    std::string name = ::nl_langinfo_l(CODESET, user);
    ::freelocale(user);
    return name;
  }();
  return encoding;
}

bool IsUtf8(const std::string& encoding) { return encoding == "UTF-8" || encoding == "utf8"; }

// Converts as far as it can; where a character does not convert, `replacement` stands for
// it and the conversion goes on after the input byte that failed.
std::string Convert(const std::string& from, const std::string& to, std::string_view text,
                    std::string_view replacement) {
  const iconv_t converter = ::iconv_open(to.c_str(), from.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  std::string input(text), out;
  char* in = input.data();
  size_t in_left = input.size();
  char chunk[256];
  while (in_left > 0) {
    char* put = chunk;
    size_t room = sizeof chunk;
    const size_t done = ::iconv(converter, &in, &in_left, &put, &room);
    out.append(chunk, static_cast<size_t>(put - chunk));
    if (done == static_cast<size_t>(-1) && errno != E2BIG) {
      out += replacement;
      ++in;
      --in_left;
      // The bytes that follow a failed lead byte and continue it go with it.
      while (in_left > 0 && IsUtf8(from) && (static_cast<unsigned char>(*in) & 0xC0) == 0x80) {
        ++in;
        --in_left;
      }
    }
  }
  char* put = chunk;
  size_t room = sizeof chunk;
  ::iconv(converter, nullptr, nullptr, &put, &room);
  out.append(chunk, static_cast<size_t>(put - chunk));
  ::iconv_close(converter);
  return out;
}

class PosixTerminalBuffer : public utf8::LineBuffer {
 public:
  explicit PosixTerminalBuffer(int fd) : fd_(fd) {}
  ~PosixTerminalBuffer() override { Flush(); }

 private:
  void Show(std::string_view utf8) override {
    const std::string& encoding = LocaleEncoding();
    const std::string shown = IsUtf8(encoding) ? std::string(utf8) : Convert("UTF-8", encoding + "//TRANSLIT", utf8, "?");
    for (size_t done = 0; done < shown.size();) {
      const ssize_t n = ::write(fd_, shown.data() + done, shown.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;  // a terminal that takes nothing more loses the rest, as stdio would
      done += static_cast<size_t>(n);
    }
  }

  int fd_;
};

int Descriptor(StandardStream stream) { return stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO; }

}  // namespace

bool IsTerminal(StandardStream stream) { return ::isatty(Descriptor(stream)) == 1; }

std::unique_ptr<std::streambuf> TerminalBuffer(StandardStream stream) {
  return std::make_unique<PosixTerminalBuffer>(Descriptor(stream));
}

std::string SystemTextToUtf8(std::string_view text) {
  const std::string& encoding = LocaleEncoding();
  return IsUtf8(encoding) ? std::string(text) : Convert(encoding, "UTF-8", text, "\xEF\xBF\xBD");
}

}  // namespace platform
