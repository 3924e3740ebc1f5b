/*
 * Turns the current time into 19 characters of local text, within the 32-byte buffer.
 */
#include "install/session/local_time.h"

#include <ctime>

std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  char stamp[32] = "?";
  if (const std::tm* local = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", local);
  return stamp;
}
