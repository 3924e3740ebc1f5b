#include "formats/po_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Item(std::string_view form, std::string_view component, std::string_view kind) {
  return "||0100010100000000000000\r\n" + std::string(form) + "\r\n" + std::string(component) + "\r\n" +
         std::string(kind) + "\r\n";
}

TEST(PoContext, NamesMessageEntriesFormItemsAndFormlessItemsApartAndNumbersRepeats) {
  const code_page::Table& page = *code_page::TableOf(1252).value();
  TLanguageFile file;
  file.LoadFromBuffer(Item("Messages", "MN-SAVE", "Message") + Item("F", "A.B", "Caption") +
                          Item("", "A.B", "Caption") + Item("F.A", "B", "Caption") + Item("F", "A.B", "Hint") +
                          Item("F", "A.B#2", "Caption") + Item("F", "A.B", "Caption") + Item("G", "MN-SAVE", "Message") +
                          Item("F\x81", "X", "Caption") + Item("F\x8D", "X", "Caption"),
                      false);
  // The fourth and fifth items' "F.A.B" repeats the second's; "#2" is the sixth item's own.
  // 0x81 and 0x8D, both undefined in code page 1252, read alike in a PO file.
  EXPECT_EQ(ItemContexts(file, page),
            (std::vector<std::string>{"Message:MN-SAVE", "F.A.B", ".A.B", "F.A.B#3", "F.A.B#4", "F.A.B#2", "F.A.B#5",
                                      "Message:MN-SAVE#2", "F\x81.X", "F\x8D.X#2"}));
}

}  // namespace
