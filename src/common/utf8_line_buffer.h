#pragma once
// The buffering of every terminal backend on every system: UTF-8 goes on a line at a time
// (and on every flush), never with a character cut in two.

#include <streambuf>
#include <string>
#include <string_view>

namespace utf8 {

class LineBuffer : public std::streambuf {
 protected:
  // Whole characters; bytes that are no UTF-8 come as they are. A backend's destructor
  // calls Flush, which the base cannot: its Show is gone by then.
  virtual void Show(std::string_view utf8) = 0;
  void Flush();

  int sync() override;
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  // Shows the pending text up to `end`, less a character the end would cut.
  void ShowUpTo(size_t end);
  std::string pending_;
};

}  // namespace utf8
