#pragma once
// The files the runs of a record wrote, by path. A file that still holds the bytes an
// earlier run wrote is that run's to take back: a run over it needs no copy of it kept,
// and an undo that finds it where a later run stopped short leaves it to that run's entry.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "install/record/record_format.h"

class WrittenFiles {
 public:
  void Add(int number, const RecordedFile& file);
  void AddAll(const std::vector<RecordEntry>& entries);
  // Whether an entry numbered below `before` wrote exactly these bytes at the path.
  bool WroteBefore(const std::string& path, std::string_view bytes, int before) const;
  // Whether an entry numbered below `before` wrote the path at all.
  bool WroteAnyBefore(const std::string& path, int before) const;

 private:
  struct Written {
    int number;
    uint64_t size;
    uint64_t hash;
  };
  std::map<std::string, std::vector<Written>> by_path_;  // upper-cased, as Windows compares names
};
