// No access lists to set or read: the folder keeps its modes and is trusted (see the header).
#include "platform/record_folder_access.h"

namespace platform {

Status KeepToAdministrators(const PathBelow&) { return Status::Ok(); }

Status CheckKeptToAdministrators(const std::string&) { return Status::Ok(); }

}  // namespace platform
