#pragma once
// The grammar of an item specification from setup.ini: an optional kind prefix before the
// first "=" (DIR or DIRECTORY for folders, anything else for files), then one path per line.

#include <string>
#include <string_view>
#include <vector>

struct ItemSpec {
  std::string kind_prefix;         // the text before the first "=", as written; empty without "="
  bool folder_mode = false;        // the prefix, trimmed and upper-cased, is DIR or DIRECTORY
  std::vector<std::string> lines;  // the list's lines, trimmed, empty ones dropped
};

ItemSpec ParseItemSpec(std::string_view text);

// The specification the install run copies for a folder list (Templates, Reports): the
// prefix stands before the whole value, so every line is a folder.
std::string FolderListSpec(std::string_view value);

// Why a list line would leave the folder it is relative to (rooted, a drive, a ".."
// component, a ":" naming a stream, or a component that names a device such as CON or NUL);
// empty when it stays inside.
std::string EscapeReason(std::string_view line);

// The parts of a path as Windows names them: "\\" and "/" both separate, trailing dots and
// blanks go, and parts that go to nothing (".", empty) name the folder they stand in and are
// left out.
std::vector<std::string_view> NamedParts(std::string_view path);

// Why a name that a folder search delivered cannot be joined into a path as one name: it
// holds "\", "/" or ":" (a POSIX disk allows them, the core reads them as separators or a
// drive), a control character (ControlCharacterReason), or it names a device; empty when
// it is a plain name.
std::string EntryNameReason(std::string_view name);

// Why a name or path holds no file an install may write: a control character or DEL, which
// a POSIX disk allows in names but the install record refuses, so that undo would refuse
// the whole record of the install that wrote it; empty when there is none.
std::string ControlCharacterReason(std::string_view text);

// Whether Windows takes the path component for a device, in any folder: CON, PRN, AUX,
// NUL, COM0-9, LPT0-9 (with the superscript digits of the ANSI code page), CONIN$ and
// CONOUT$, in any letter case, also followed by an extension or blanks.
bool NamesDevice(std::string_view component);
