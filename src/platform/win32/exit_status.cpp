#include "platform/exit_status.h"

namespace platform {

int ProcessExitStatus(int exit_code) { return exit_code; }

}  // namespace platform
