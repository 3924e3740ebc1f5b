/*
 * Maps two codes that do not fit the eight bits a POSIX parent normally sees, where 1618 would
 * arrive as 82; others pass unchanged.
 */
#include "platform/exit_status.h"

#include <sysexits.h>

namespace platform {

int ProcessExitStatus(int exit_code) {
  switch (exit_code) {
    case 1618: return EX_TEMPFAIL;
    case 1638: return EX_DATAERR;
    default: return exit_code;
  }
}

}  // namespace platform
