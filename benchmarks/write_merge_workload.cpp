// Writes the merge job's files for the contenders that run outside this build (Python's
// configparser): write_merge_workload FOLDER makes FOLDER/set.ini and FOLDER/pack.ini.

#include <cstdio>
#include <fstream>
#include <string>

#include "merge_workload.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_merge_workload FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::ofstream(folder + "/set.ini", std::ios::binary) << merge_workload::Text(merge_workload::PreferenceSetLines());
  std::ofstream(folder + "/pack.ini", std::ios::binary) << merge_workload::PackText();
  return 0;
}
