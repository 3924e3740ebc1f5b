/*
 * Imitates a disk and a registry in memory, with failures that a test can place at a chosen
 * operation. Files, folders and links are nodes stored under the path's Key, while the node itself
 * keeps the spelling to show. The set-up methods change nodes directly; the file, folder and
 * registry operations first pass Gate, which counts them and returns planned failures, and then
 * check links, parents and names before they change a node. Methods that take a PathBelow look for
 * links on the way to the target through LinkOnTheWay.
 */
#include "support/memory_platform.h"

#include <algorithm>

#include "common/paths.h"
#include "common/text.h"
#include "common/wildcard.h"

namespace testing_support {

namespace {

using core::Result;
using core::Status;

// A path as Windows takes it: a run of "\\" is one, and a "." part names the folder it
// stands in.
std::string Normal(std::string_view path) {
  std::string normal;
  for (const char c : path)
    if (c != '\\' || normal.empty() || normal.back() != '\\') normal += c;
  // The search resumes at the same place because the backslash left there can begin the next
  // match: "a\.\.\b" becomes "a\.\b" and then "a\b". A ".." part is not resolved.
  for (size_t dot = normal.find("\\.\\"); dot != std::string::npos; dot = normal.find("\\.\\", dot))
    normal.erase(dot, 2);
  if (normal.ends_with("\\.")) normal.resize(normal.size() - 2);
  return normal;
}

// Two spellings that differ in case, doubled backslashes or a trailing one must meet in the same
// key, so lookups go through here. Registry keys and planned faults use the same form.
std::string Key(std::string_view path) { return text::UpperCase(paths::RemoveBackslash(Normal(path))); }

// Windows takes a ":" for a drive after the first character and a stream anywhere else, and
// has no names with control characters, so a name with one cannot be created.
bool BadName(std::string_view path) {
  // The search for ":" starts at index 2, so "C:\a" passes and "C:\a:b" does not. Where char is
  // signed, bytes from 0x80 up are negative, and c > 0 keeps them from counting as control
  // characters.
  return path.find(':', 2) != std::string_view::npos ||
         std::any_of(path.begin(), path.end(), [](char c) { return c > 0 && c < ' '; });
}

// The top of a relative path and a drive always exist.
bool IsRoot(std::string_view key) { return key.empty() || key.back() == ':'; }

std::string ParentKey(std::string_view key) { return paths::RemoveBackslash(paths::ExtractFilePath(key)); }

const char* Describe(MemoryPlatform::Op op) {
  // There is no default, so a compiler can warn when a new Op lacks a case.
  switch (op) {
    case MemoryPlatform::Op::ReadFile: return "Cannot open file";
    case MemoryPlatform::Op::WriteFileAtomic: return "Cannot write file";
    case MemoryPlatform::Op::WriteTemp: return "Cannot write file";
    case MemoryPlatform::Op::FlushTemp: return "Cannot write file";
    case MemoryPlatform::Op::ReplaceTarget: return "Cannot replace file";
    case MemoryPlatform::Op::FindFiles: return "Cannot search";
    case MemoryPlatform::Op::CopyFile: return "Cannot copy file";
    case MemoryPlatform::Op::ForceDirectories: return "Cannot create folder";
    case MemoryPlatform::Op::ReadClassesRootDefault: return "Cannot read key";
    case MemoryPlatform::Op::AppendToFile: return "Cannot write file";
    case MemoryPlatform::Op::DeleteFile: return "Cannot delete file";
    case MemoryPlatform::Op::RemoveFolder: return "Cannot remove folder";
  }
  return "Cannot";
}

Status Failure(const char* what, std::string_view path, std::string_view reason) {
  return Status::Fail(std::string(what) + " \"" + std::string(path) + "\". " + std::string(reason));
}

// These are the texts Windows gives for its errors 2, 3 and 123.
constexpr std::string_view kNotFound = "The system cannot find the file specified.";
constexpr std::string_view kNoPath = "The system cannot find the path specified.";
constexpr std::string_view kBadName = "The filename, directory name, or volume label syntax is incorrect.";

}  // namespace

void MemoryPlatform::AddFolder(std::string_view path) {
  const std::string key = Key(path);
  if (IsRoot(key)) return;
  const std::string normal = paths::RemoveBackslash(Normal(path));
  // Parents are added first, up to a root, so a node added by a set-up method has its whole chain
  // of folders.
  AddFolder(paths::ExtractFilePath(normal));
  // An entry already under the key stays as it is: a folder keeps its first spelling, and a file
  // or link is not turned into a folder.
  nodes_.try_emplace(key, Node{normal, true, ""});
}

// Paths are kept without a trailing "\\", which a search would list as an empty name.
void MemoryPlatform::AddFile(std::string_view path, std::string_view bytes) {
  const std::string normal = paths::RemoveBackslash(Normal(path));
  AddFolder(paths::ExtractFilePath(normal));
  nodes_[Key(path)] = Node{normal, false, std::string(bytes)};
}

void MemoryPlatform::AddLink(std::string_view path, bool names_folder) {
  const std::string normal = paths::RemoveBackslash(Normal(path));
  AddFolder(paths::ExtractFilePath(normal));
  nodes_[Key(path)] = Node{normal, names_folder, "", true};
}

// An empty optional reads back as success without a value, the same answer as for a key that was
// never set.
void MemoryPlatform::SetRegistryDefault(std::string_view key, std::optional<std::string> value) {
  registry_.insert_or_assign(Key(key), Result<std::optional<std::string>>(std::move(value)));
}

void MemoryPlatform::SetRegistryFailure(std::string_view key, std::string message) {
  registry_.insert_or_assign(Key(key), Result<std::optional<std::string>>(Status::Fail(std::move(message))));
}

void MemoryPlatform::FailOn(Op op, std::string_view path, std::string reason) {
  faults_.push_back({op, Key(path), std::move(reason)});
}

void MemoryPlatform::FailOperation(int n, std::string reason) {
  // Counts from now: after 5 operations, n = 1 sets 6, and Gate raises its count to 6 before
  // comparing, so the very next operation fails. The one after it goes through again.
  failing_operation_ = operations_ + n;
  failing_reason_ = std::move(reason);
  injected_failure_.reset();
}

void MemoryPlatform::FailFrom(int n, std::string reason) {
  // Unlike FailOperation, this fails the nth operation from now and all after it, like a disk that
  // has gone away. Both share failing_reason_, so the later call sets the text for both.
  dead_from_ = operations_ + n;
  failing_reason_ = std::move(reason);
  injected_failure_.reset();
}

bool MemoryPlatform::HasFile(std::string_view path) const {
  const Node* n = Find(path);
  return n && !n->folder && !n->link;
}

bool MemoryPlatform::HasFolder(std::string_view path) const {
  const Node* n = Find(path);
  // A root exists without a node. A link to a folder does not count as a folder, so nothing can be
  // written below it.
  return IsRoot(Key(path)) || (n && n->folder && !n->link);
}

bool MemoryPlatform::HasLink(std::string_view path) const {
  const Node* n = Find(path);
  return n && n->link;
}

std::string MemoryPlatform::Bytes(std::string_view path) const {
  return HasFile(path) ? Find(path)->bytes : std::string();
}

std::vector<std::string> MemoryPlatform::FilesBelow(std::string_view folder) const {
  // The closing backslash keeps "IDE2\a" out of a listing of "IDE".
  const std::string prefix = paths::AddBackslash(Key(folder));
  std::vector<std::string> files;
  // The match is made on the key but the name is cut from node.path to keep its spelling, which
  // relies on the prefix having the same length in both.
  for (const auto& [key, node] : nodes_)
    if (!node.folder && key.starts_with(prefix)) files.push_back(node.path.substr(prefix.size()));
  return files;
}

std::map<std::string, std::string> MemoryPlatform::Tree(std::string_view folder) const {
  const std::string prefix = paths::AddBackslash(Key(folder));
  std::map<std::string, std::string> tree;
  for (const auto& [key, node] : nodes_) {
    if (!key.starts_with(prefix)) continue;
    const std::string name = key.substr(prefix.size());
    // The link test comes first because a link to a folder has the folder flag set too.
    if (node.link)
      tree[name] = "-> link";
    else if (node.folder)
      tree[name + "\\"] = "";
    else
      tree[name] = node.bytes;
  }
  return tree;
}

Status MemoryPlatform::Gate(Op op, const std::string& path) {
  // The count goes up even when the operation then fails, so numbers given to FailOperation
  // include failed operations.
  ++operations_;
  if (operations_ == failing_operation_ || (dead_from_ > 0 && operations_ >= dead_from_)) {
    Status injected = Failure(Describe(op), path, failing_reason_);
    // Only failures placed by count are remembered here; one planned with FailOn is returned
    // without a trace.
    injected_failure_ = injected.message();
    return injected;
  }
  const std::string key = Key(path);
  for (const Fault& f : faults_)
    if (f.op == op && f.key == key) return Failure(Describe(op), path, f.reason);
  return Status::Ok();
}

const MemoryPlatform::Node* MemoryPlatform::Find(std::string_view path) const {
  const auto it = nodes_.find(Key(path));
  return it == nodes_.end() ? nullptr : &it->second;
}

bool MemoryPlatform::ParentExists(std::string_view path) const {
  return HasFolder(ParentKey(Key(path)));
}

Result<std::string> MemoryPlatform::ReadFile(const std::string& path) {
  if (Status s = Gate(Op::ReadFile, path); !s.ok()) return s;
  const Node* n = Find(path);
  // A link names nothing here, as a dangling one on a disk.
  if (!n || n->link) return Status::NotFound(Failure("Cannot open file", path, kNotFound).message());
  // A folder gives the same text as a missing file but not the NotFound status, so a caller can
  // tell the two apart.
  if (n->folder) return Failure("Cannot open file", path, kNotFound);
  return n->bytes;
}

Status MemoryPlatform::WriteFileAtomic(const std::string& path, std::string_view bytes) {
  Status written = WriteSteps(path, bytes);
  // Failed writes are recorded too, with the bytes they were meant to store.
  write_attempts_.push_back({path, std::string(bytes), written.ok()});
  return written;
}

// Each step names the target, as the real backends' messages do.
Status MemoryPlatform::WriteSteps(const std::string& path, std::string_view bytes) {
  // A full write passes Gate four times, so a test can stop it at each step. After 5 operations,
  // FailOperation(4) hits ReplaceTarget as number 9: the temporary file goes and the target keeps
  // its old bytes.
  if (Status s = Gate(Op::WriteFileAtomic, path); !s.ok()) return s;
  const Node* n = Find(path);
  if (!ParentExists(path) || (n && n->folder && !n->link)) return Failure("Cannot write file", path, kNoPath);
  const std::string temp = path + ".tmp-" + std::to_string(++temp_files_made_);
  // Both n and temp_node are used after further inserts, so nodes_ must not move its elements when
  // it grows.
  Node& temp_node = nodes_[Key(temp)] = Node{temp, false, ""};
  temp_files_.insert(Key(temp));
  const auto remove_temp = [&] {
    nodes_.erase(Key(temp));
    temp_files_.erase(Key(temp));
  };
  // The clean-up does not pass Gate, so the temporary file goes even when FailFrom has stopped all
  // operations.
  const auto abandon = [&](Status failed) {
    remove_temp();
    return failed;
  };
  if (Status s = Gate(Op::WriteTemp, path); !s.ok()) return abandon(s);
  temp_node.bytes = bytes;
  if (Status s = Gate(Op::FlushTemp, path); !s.ok()) return abandon(s);
  if (Status s = Gate(Op::ReplaceTarget, path); !s.ok()) return abandon(s);
  // The target changes only here, after the last Gate. An existing entry keeps its spelling, and a
  // link is replaced by a plain file. The bytes are moved out of the temporary node, so it may be
  // removed only afterwards.
  nodes_[Key(path)] = Node{n ? n->path : path, false, std::move(temp_node.bytes), false};
  remove_temp();
  return Status::Ok();
}

Result<std::string> MemoryPlatform::ReadFileBelow(const platform::PathBelow& path) {
  if (auto link = LinkOnTheWay(path, true)) {
    // Passing Gate on this branch too keeps the operation counted, and a planned failure comes
    // before the refusal.
    if (Status s = Gate(Op::ReadFile, path.Full()); !s.ok()) return s;
    return Status::LinkRefused(*link, platform::kLinkOnTheWay);
  }
  return ReadFile(path.Full());
}

Status MemoryPlatform::SaveFileBelow(const platform::PathBelow& path, std::string_view bytes) {
  if (auto link = LinkOnTheWay(path, true)) {
    Status refused = Gate(Op::WriteFileAtomic, path.Full());
    if (refused.ok()) refused = Status::LinkRefused(*link, platform::kLinkOnTheWay);
    write_attempts_.push_back({path.Full(), std::string(bytes), false});
    return refused;
  }
  return WriteFileAtomic(path.Full(), bytes);
}

Result<std::vector<platform::DirEntry>> MemoryPlatform::FindFiles(const std::string& pattern,
                                                                    platform::SearchMask mask) {
  // The fault is looked up by the whole pattern, so FailOn must name "IDE\*.ini", not the folder.
  if (Status s = Gate(Op::FindFiles, pattern); !s.ok()) return s;
  std::vector<platform::DirEntry> entries;
  const std::string folder = Key(paths::ExtractFilePath(pattern));
  const std::string name_pattern = paths::ExtractFileName(pattern);
  // A missing folder is an empty result, not a failure.
  if (!HasFolder(folder)) return entries;
  const bool with_folders = mask == platform::SearchMask::FoldersAndFiles;
  // The Windows search delivers "." and ".." first in every folder but a drive's top.
  if (with_folders && !IsRoot(folder))
    for (const char* dots : {".", ".."})
      if (paths::MatchesWildcard(name_pattern, dots)) entries.push_back({dots, true});
  for (const auto& [key, node] : nodes_) {
    if (ParentKey(key) != folder || (node.folder && !with_folders)) continue;
    const std::string name = paths::ExtractFileName(node.path);
    if (paths::MatchesWildcard(name_pattern, name)) entries.push_back({name, node.folder, node.link});
  }
  return entries;
}

std::optional<std::string> MemoryPlatform::LinkOnTheWay(const platform::PathBelow& path, bool last_part) const {
  const std::vector<std::string> parts = paths::PathParts(path.rest);
  std::string reached = paths::RemoveBackslash(path.root);
  // For the rest "Deutsch\help.chm" the loop checks both parts with last_part, else just
  // "Deutsch". An empty rest subtracts nothing, since 0 - 1 would wrap around in size_t. The root
  // itself is not checked.
  for (size_t i = 0; i < parts.size() - (last_part || parts.empty() ? 0 : 1); ++i) {
    reached = paths::Join(reached, parts[i]);
    if (HasLink(reached)) return reached;
  }
  return std::nullopt;
}

Status MemoryPlatform::CopyFile(const platform::PathBelow& source_below, const platform::PathBelow& target_below) {
  const std::string source = source_below.Full();
  const std::string target = target_below.Full();
  if (Status s = Gate(Op::CopyFile, source); !s.ok()) return s;
  // One copy counts as two operations, and a fault planned on either path stops it.
  if (Status s = Gate(Op::CopyFile, target); !s.ok()) return s;
  if (auto link = LinkOnTheWay(source_below, true)) return Status::LinkRefused(*link, platform::kLinkInPack);
  // The target's last part may be a link: the copy then takes the place of the link itself.
  if (auto link = LinkOnTheWay(target_below, false)) return Status::LinkRefused(*link, platform::kLinkOnTheWay);
  const Node* from = Find(source);
  if (!from || from->folder) return Failure("Cannot open file", source, kNotFound);
  const Node* to = Find(target);
  if (!ParentExists(target) || (to && to->folder && !to->link)) return Failure("Cannot create file", target, kNoPath);
  if (BadName(target)) return Failure("Cannot create file", target, kBadName);
  nodes_[Key(target)] = Node{to ? to->path : Normal(target), false, from->bytes, false};
  return Status::Ok();
}

Status MemoryPlatform::ForceDirectories(const platform::PathBelow& below) {
  const std::string path = below.Full();
  if (path.empty()) return Status::Fail("Unable to create directory");
  if (Status s = Gate(Op::ForceDirectories, path); !s.ok()) return s;
  if (auto link = LinkOnTheWay(below, true)) return Status::LinkRefused(*link, platform::kLinkOnTheWay);
  if (BadName(path)) return Failure("Cannot create folder", path, kBadName);
  // Checks the folder and all its parents before anything is created: for "A\B\C" that is A\B\C,
  // A\B and A. AddFolder would leave a file in the way and still add folders below it.
  for (std::string key = Key(path); !IsRoot(key); key = ParentKey(key))
    if (const Node* n = Find(key); n && !n->folder) return Failure("Cannot create folder", path, "A file is in the way.");
  AddFolder(path);
  return Status::Ok();
}

// Does not pass Gate, so it neither counts as an operation nor fails by plan.
Status MemoryPlatform::CheckNoLinks(const platform::PathBelow& path) {
  if (auto link = LinkOnTheWay(path, true)) return Status::LinkRefused(*link, platform::kLinkOnTheWay);
  return Status::Ok();
}

Status MemoryPlatform::AppendToFile(const std::string& path, std::string_view bytes) {
  if (Status s = Gate(Op::AppendToFile, path); !s.ok()) return s;
  const Node* n = Find(path);
  // A link is refused here, whereas WriteFileAtomic replaces it.
  if (!ParentExists(path) || (n && (n->folder || n->link))) return Failure("Cannot open file", path, kNoPath);
  if (BadName(path)) return Failure("Cannot open file", path, kBadName);
  // The lookup creates a missing entry, so n, taken before it, tells whether the node still has to
  // be filled in.
  Node& node = nodes_[Key(path)];
  if (!n) node = Node{Normal(path), false, "", false};
  node.bytes += bytes;
  return Status::Ok();
}

Status MemoryPlatform::DeleteFile(const platform::PathBelow& below) {
  const std::string path = below.Full();
  if (Status s = Gate(Op::DeleteFile, path); !s.ok()) return s;
  // The last part is left out so that a link can be deleted itself, even one that names a folder.
  if (auto link = LinkOnTheWay(below, false)) return Status::LinkRefused(*link, platform::kLinkOnTheWay);
  const Node* n = Find(path);
  if (!n) return Status::NotFound(Failure("Cannot delete file", path, kNotFound).message());
  if (n->folder && !n->link) return Failure("Cannot delete file", path, kNotFound);
  nodes_.erase(Key(path));
  return Status::Ok();
}

Status MemoryPlatform::RemoveFolder(const platform::PathBelow& below) {
  const std::string path = below.Full();
  if (Status s = Gate(Op::RemoveFolder, path); !s.ok()) return s;
  if (auto link = LinkOnTheWay(below, true)) return Status::LinkRefused(*link, platform::kLinkOnTheWay);
  if (!HasFolder(path) || IsRoot(Key(path))) return Failure("Cannot remove folder", path, kNotFound);
  // Any key below the folder means it is not empty; the backslash keeps a neighbour such as "IDE2"
  // from counting as content of "IDE".
  const std::string prefix = Key(path) + "\\";
  for (const auto& [key, node] : nodes_)
    if (key.starts_with(prefix)) return Failure("Cannot remove folder", path, "The directory is not empty.");
  nodes_.erase(Key(path));
  return Status::Ok();
}

Result<std::optional<std::string>> MemoryPlatform::ReadClassesRootDefault(const std::string& key) {
  if (Status s = Gate(Op::ReadClassesRootDefault, key); !s.ok()) return s;
  const auto it = registry_.find(Key(key));
  return it == registry_.end() ? Result<std::optional<std::string>>(std::optional<std::string>()) : it->second;
}

}  // namespace testing_support
