// Setup.exe has no console. The C++ runtime's default terminate handler would demangle the
// type of the exception that ended the program to print it to a standard error nobody sees,
// and links a whole demangler and stdio formatting to do so: a tenth of the program. Every
// exception is caught at the window's boundary (window/exception_boundary.h); a terminate
// that still comes ends the program as the default handler does after its message.

#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler();

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
