/*
 * Gives a test a folder of its own and reads and writes files in it by relative path. The
 * constructor creates the folder under a fresh name and the destructor removes it. File access
 * goes through Resolve, which turns the core's path form into the native one.
 */
#include "support/temp_dir.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/platform.h"

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir() : TempDir(fs::temp_directory_path()) {}

TempDir::TempDir(const fs::path& base) {
  static std::atomic<int> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  // The counter keeps folders of one process apart, the clock value those of different processes.
  // create_directory returns false for a folder that already exists, and the next attempt then has
  // a new number.
  for (int attempt = 0; attempt < 100; ++attempt) {
    root_ = base /
            ("langpack-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    if (fs::create_directory(root_)) return;
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ignored;
  // A test may have taken rights away from the folder, which would stop its removal. The
  // error_code overloads report failures without throwing, as a destructor must not throw.
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(root_, ignored);
}

std::string TempDir::core() const { return platform::ToCorePath(root_.string()); }

std::string TempDir::core(std::string_view relative) const { return core() + "\\" + std::string(relative); }

fs::path TempDir::Resolve(std::string_view relative) const {
  return fs::path(platform::ToNativePath(core(relative)));
}

void TempDir::Write(std::string_view relative, std::string_view bytes) const {
  const fs::path p = Resolve(relative);
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file that could not be opened is caught here too, since the failed open leaves the stream in
  // a failed state.
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

void TempDir::MakeDir(std::string_view relative) const { fs::create_directories(Resolve(relative)); }

std::string TempDir::Read(std::string_view relative) const {
  std::ifstream in(Resolve(relative), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + std::string(relative));
  std::ostringstream s;
  // For an empty file this sets the failure state of s, but str() still gives the right empty
  // string.
  s << in.rdbuf();
  return s.str();
}

bool TempDir::Exists(std::string_view relative) const { return fs::exists(Resolve(relative)); }

}  // namespace testing_support
