/*
 * Finds a stopped write's file by deriving its temporary name from the target's again.
 */
#include "install/undo/leftover.h"

#include "platform/temp_name.h"

core::Status RemoveLeftover(platform::HeldFolder& folder, std::string_view name) {
  const core::Status removed = folder.DeleteFile(platform::TempNameFor(name));
  return removed.not_found() ? core::Status::Ok() : removed;
}
