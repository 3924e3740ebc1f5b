#pragma once
// The record read back: by the undo, and by an install about to append to it.

#include <optional>
#include <string>
#include <vector>

#include "install/record/record_format.h"
#include "install/record/record_place.h"
#include "platform/platform.h"

// The entries of the record at the place; absent when no record file stands there. Fails
// for a record that cannot be read or was not written by an install. An end that a killed
// append cut off is left out: the steps it was to record were not taken.
core::Result<std::optional<std::vector<RecordEntry>>> ReadRecord(platform::Platform& fs, const RecordPlace& place);
// The same for a caller about to append: a cut-off end is cut from the file too.
core::Result<std::optional<std::vector<RecordEntry>>> ReadRecordToAppend(platform::Platform& fs,
                                                                             const RecordPlace& place);

// The folders of the IDE folder that hold a record folder: the language folders of the
// installs that can be undone there.
core::Result<std::vector<std::string>> LanguageFoldersWithRecords(platform::Platform& fs,
                                                                      const std::string& ide_folder);
