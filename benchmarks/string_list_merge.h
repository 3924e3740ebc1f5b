#pragma once
// The merge job's merge (merge_workload.h) as TINIStringList does it: for the benchmark
// that times it and the program that weighs its memory.

#include <vector>

#include "formats/ini_string_list.h"
#include "merge_workload.h"

inline void MergePack(TINIStringList& set, const std::vector<merge_workload::PackValue>& pack) {
  for (const merge_workload::PackValue& p : pack)
    if (set.ReadSectionValue(merge_workload::kSection, p.key, "").empty())
      set.WriteValue(merge_workload::kSection, p.key, p.value);
}
