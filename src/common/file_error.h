#pragma once
// The error a load, save or folder creation raises; its text names the file and the reason,
// ready to be shown to the user as it stands.

#include <stdexcept>
#include <string>

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
