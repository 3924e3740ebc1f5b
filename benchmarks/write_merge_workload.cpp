// Writes the merge job's files for the contenders that run outside this build (Python's
// configparser and iniparse): write_merge_workload FOLDER SCALE makes FOLDER/set.ini and
// FOLDER/pack.ini of the job at that scale.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "merge_workload.h"

int main(int argc, char** argv) {
  const int scale = argc == 3 ? std::atoi(argv[2]) : 0;
  if (scale < 1) {
    std::fprintf(stderr, "usage: write_merge_workload FOLDER SCALE\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::ofstream(folder + "/set.ini", std::ios::binary) << merge_workload::Text(merge_workload::PreferenceSetLines(scale));
  std::ofstream(folder + "/pack.ini", std::ios::binary) << merge_workload::PackText(scale);
  return 0;
}
