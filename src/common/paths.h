#pragma once
// Windows path helpers. The core speaks Windows paths ("\" separators, optional drive);
// nothing here touches the file system and nothing is normalised.

#include <string>
#include <string_view>
#include <vector>

namespace paths {

// Works on a copy of at most 255 characters, so a path of exactly 255 gets no backslash.
std::string AddBackslash(std::string_view path);
std::string RemoveBackslash(std::string_view path);  // at most one trailing "\" goes

// Split at the last "\" or ":".
std::string ExtractFilePath(std::string_view path);  // up to and including the separator
std::string_view FolderPart(std::string_view path);  // the same, as a view of the path
std::string ExtractFileName(std::string_view path);  // after the separator
std::string ExtractFileExt(std::string_view path);   // from the last "." of the name on

// AddBackslash(folder) + name: an empty folder leaves the name alone.
std::string Join(std::string_view folder, std::string_view name);

// Whether Join keeps the whole folder. AddBackslash cuts a folder of 255 characters or more,
// so a name joined to it would land beside the folder or above it.
bool JoinKeepsFolder(std::string_view folder);

// The non-empty parts of a "\\"-separated path, in order: what a path below a chosen folder
// is walked by.
std::vector<std::string> PathParts(std::string_view rest);

}  // namespace paths
