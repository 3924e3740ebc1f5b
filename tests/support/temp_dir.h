#pragma once
// A fresh folder for one test, removed with everything in it when the test ends.

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  // A folder below base rather than below the system's temporary folder.
  explicit TempDir(const std::filesystem::path& base);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& native() const { return root_; }
  // The folder in the core's path form, without a trailing separator.
  std::string core() const;
  // The core path of a file or folder below the root ("a\b.txt").
  std::string core(std::string_view relative) const;

  // Creates the file (and its folders) with the given bytes.
  void Write(std::string_view relative, std::string_view bytes) const;
  void MakeDir(std::string_view relative) const;
  std::string Read(std::string_view relative) const;
  bool Exists(std::string_view relative) const;

 private:
  std::filesystem::path Resolve(std::string_view relative) const;
  std::filesystem::path root_;
};

}  // namespace testing_support
