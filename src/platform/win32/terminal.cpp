/*
 * Sends UTF-8 text to the console as UTF-16, and turns text in the ANSI code page into UTF-8; both
 * ways go through Widen(). TerminalBuffer() looks its handle up once, when the buffer is made, and
 * what is written reaches the console in Show(). WriteConsoleW works on a console only, which is
 * what IsTerminal() finds out.
 */
#include "platform/terminal.h"

#include <windows.h>

#include <algorithm>

#include "common/utf8_line_buffer.h"

namespace platform {

namespace {

HANDLE Handle(StandardStream stream) {
  return ::GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

std::wstring Widen(UINT code_page, std::string_view text) {
  // A length of 0 makes MultiByteToWideChar fail, so empty text never gets there.
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  std::wstring wide(static_cast<size_t>(::MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0)), L'\0');
  ::MultiByteToWideChar(code_page, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

// The console shows UTF-16 whatever its code page; bytes written to it would be read in
// the OEM code page.
class ConsoleBuffer : public utf8::LineBuffer {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}
  // Flushed here, since in the base's destructor a call would no longer reach this class's Show().
  ~ConsoleBuffer() override { Flush(); }

 private:
  void Show(std::string_view utf8) override {
    const std::wstring wide = Widen(CP_UTF8, utf8);
    for (size_t done = 0; done < wide.size();) {
      DWORD written = 0;
      // 20000 units go out as 8192, 8192 and 3616. A call that fails or writes nothing drops the
      // rest, or the loop would not end.
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(wide.size() - done, 8192));
      if (!::WriteConsoleW(console_, wide.data() + done, chunk, &written, nullptr) || written == 0) return;
      done += written;
    }
  }

  HANDLE console_;
};

}  // namespace

bool IsTerminal(StandardStream stream) {
  DWORD mode = 0;
  return ::GetConsoleMode(Handle(stream), &mode) != 0;
}

std::unique_ptr<std::streambuf> TerminalBuffer(StandardStream stream) {
  return std::make_unique<ConsoleBuffer>(Handle(stream));
}

std::string SystemTextToUtf8(std::string_view text) {
  const std::wstring wide = Widen(CP_ACP, text);
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  std::string utf8(static_cast<size_t>(::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr)), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
  return utf8;
}

}  // namespace platform
