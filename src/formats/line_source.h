#pragma once
// The lines of a text, handed out one at a time as views into it, split the way the
// language file splits them: at CR LF, a lone CR or a lone LF, a break at the very end
// adding no empty line. Lets a loader keep only a window of lines instead of a list of
// all of them.

#include <string_view>

class LineSource {
 public:
  explicit LineSource(std::string_view text) : text_(text) {}

  // The next line, or false at the end of the text.
  bool Next(std::string_view& line);
  bool AtEnd() const { return position_ >= text_.size(); }

 private:
  std::string_view text_;
  size_t position_ = 0;
};
