#include "platform/command_line.h"

#include <windows.h>

#include "common/command_line.h"
#include "common/display_text.h"
#include "common/text.h"
#include "platform/win32/ansi_text.h"

namespace platform {

ProgramArguments ReadProgramArguments(int, char**) {
  const std::vector<std::wstring> parts = command_line::Split(::GetCommandLineW());
  ProgramArguments arguments;
  for (size_t i = 1; i < parts.size(); ++i) {
    std::optional<std::string> ansi = win32::AnsiText(parts[i]);
    if (!ansi) {
      ansi = win32::AnsiTextToShow(parts[i]);
      if (arguments.status.ok())
        arguments.status = Status::Fail(text::Cat({"The argument ", display::Quoted(*ansi),
                                                   " holds a character, shown as \"?\", that the system's code page (",
                                                   std::to_string(::GetACP()),
                                                   ") lacks: a name holding it cannot be given on the command line."}));
    }
    arguments.values.push_back(std::move(*ansi));
  }
  return arguments;
}

}  // namespace platform
