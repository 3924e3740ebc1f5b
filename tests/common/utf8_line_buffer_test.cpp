/*
 * Writes through a std::ostream into a line buffer and checks which pieces reach Show, and when. A
 * line break releases the line at once, a flush releases the rest except an unfinished character,
 * and destruction releases even that.
 */
#include "common/utf8_line_buffer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

// Keeps what the buffer shows, one piece per call.
class KeptPieces : public utf8::LineBuffer {
 public:
  explicit KeptPieces(Pieces& pieces) : pieces_(pieces) {}
  // Flush has to run here: once the base destructor runs, a virtual call no longer reaches this
  // Show.
  ~KeptPieces() override { Flush(); }

 private:
  void Show(std::string_view utf8) override { pieces_.emplace_back(utf8); }
  Pieces& pieces_;
};

TEST(Utf8LineBuffer, ShowsWholeLinesAndNeverCutsACharacter) {
  Pieces pieces;
  KeptPieces buffer(pieces);
  std::ostream out(&buffer);
  out << "first line\nsecond ";
  EXPECT_EQ(pieces, Pieces{"first line\n"});
  out << "\xC3";  // the first byte of "ü"
  out.flush();
  EXPECT_EQ(pieces, (Pieces{"first line\n", "second "}));
  // Written as two literals because b and e are hex digits and would extend the escape.
  out << "\xBC" << "ber\n";
  EXPECT_EQ(pieces, (Pieces{"first line\n", "second ", "\xC3\xBC" "ber\n"}));
}

TEST(Utf8LineBuffer, ShowsWhatIsLeftWhenItEndsEvenACutCharacter) {
  Pieces pieces;
  {
    KeptPieces buffer(pieces);
    std::ostream out(&buffer);
    out << "no break \xE2\x82";
    out.flush();
    EXPECT_EQ(pieces, Pieces{"no break "});
  }
  EXPECT_EQ(pieces, (Pieces{"no break ", "\xE2\x82"}));
}

}  // namespace
