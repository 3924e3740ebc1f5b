#include "cli/ini_command.h"

namespace cli {

namespace {

int RunIni(const Arguments&, Streams&) { throw UsageError("not yet available"); }

}  // namespace

const Command kIniCommand = {"ini", "read and write INI files, keeping every line", "usage: langpack ini\n", RunIni};

}  // namespace cli
