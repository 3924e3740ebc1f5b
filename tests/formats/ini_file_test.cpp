#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/ini_string_list.h"
#include "ini_test_lists.h"
#include "support/temp_dir.h"

namespace {

using ini_test::Lines;
using ini_test::ListOf;
using testing_support::TempDir;

// Every kind of line, CR LF after each: loaded and saved, not one byte changes.
const std::string kEveryLineKind =
    "; comment\r\n"
    "\r\n"
    "=orphan continuation\r\n"
    "top = value with blanks \r\n"
    "[General]  \r\n"
    "Name=Foo\r\n"
    "=second line\r\n"
    "\r\n"
    ";between\r\n"
    "=third line\r\n"
    "   \r\n"
    "no equals sign\r\n"
    "  ; a=b\r\n"
    "[a=b]\r\n"
    "k==x=y\r\n"
    "\t\xC4\xE4=\x01\xFF\r\n";

TEST(IniFile, LoadAndSaveKeepEveryByte) {
  TempDir dir;
  dir.Write("prefs.ini", kEveryLineKind);
  TINIStringList list;
  ASSERT_TRUE(list.LoadFromFile(dir.core("prefs.ini")).ok());
  EXPECT_EQ(list.Count(), 16);
  // The value is gathered from indexes 5, 6 and 9: the empty line and the comment between them do
  // not end it. The section is found despite its letter case and the blanks after its header.
  EXPECT_EQ(list.ReadSectionValue("general", "Name", ""), "Foo\r\nsecond line\r\nthird line");
  ASSERT_TRUE(list.SaveToFile(dir.core("saved.ini")).ok());
  EXPECT_EQ(dir.Read("saved.ini"), kEveryLineKind);
}

// A set saved in pieces: many lines across the pieces' edges, and lines longer than a piece,
// give on disk exactly the bytes of the text, also to a failing put that stops the pieces.
TEST(IniFile, ASetSavedInPiecesHoldsEveryByteOfItsText) {
  TempDir dir;
  TINIStringList list;
  for (int i = 0; i < 20000; ++i) list.Add("Key" + std::to_string(i) + "=" + std::string(i % 37, 'v'));
  list.Insert(5000, std::string(200 * 1024, 'x'));
  list.Add(std::string(64 * 1024 - 2, 'y'));
  list.Add(std::string(64 * 1024 - 1, 'z'));
  ASSERT_TRUE(list.SaveToFile(dir.core("big.ini")).ok());
  EXPECT_EQ(dir.Read("big.ini"), list.Text());
  ASSERT_TRUE(list.SaveToFile(platform::PathBelow{dir.core(""), "below.ini"}, platform::SystemPlatform()).ok());
  EXPECT_EQ(dir.Read("below.ini"), list.Text());
  int pieces = 0;
  EXPECT_FALSE(list.PutText([&pieces](std::string_view) { return ++pieces < 3; }));
  EXPECT_EQ(pieces, 3);
}

// A loaded set goes out in runs of its own text, with what edits left and lines broken
// otherwise than by CR LF between them: the bytes are those of its text all the same, and
// an untouched set broken by CR LF throughout goes out in runs of 1 MiB at most.
TEST(IniFile, ALoadedSetSavedInRunsOfItsTextHoldsEveryByte) {
  std::string text;
  for (int i = 0; i < 50000; ++i) text += "Key" + std::to_string(i) + "=" + std::string(i % 37, 'v') + "\r\n";
  TINIStringList list;
  list.SetText(text);
  std::string saved;
  int pieces = 0;
  size_t largest = 0;
  const auto gather = [&](std::string_view piece) {
    saved.append(piece);
    ++pieces;
    largest = std::max(largest, piece.size());
    return true;
  };
  ASSERT_TRUE(list.PutText(gather));
  constexpr size_t kRun = 1024 * 1024;
  EXPECT_EQ(pieces, static_cast<int>((text.size() + kRun - 1) / kRun));
  EXPECT_LE(largest, kRun);
  EXPECT_EQ(saved, text);

  text.insert(text.size() / 2, "\r\n\r\nlone LF\nlone CR\r\r\n");
  list.SetText(text + "last line without a break");
  list.Delete(7);
  list.Delete(7);
  list.Insert(100, "");
  list.Insert(100, "inserted");
  list.WriteValue("", "Key30", "one\r\ntwo");
  list.Insert(list.Count() - 1, std::string(70 * 1024, 'x'));
  saved.clear();
  ASSERT_TRUE(list.PutText(gather));
  EXPECT_EQ(saved, list.Text());
  TempDir dir;
  ASSERT_TRUE(list.SaveToFile(dir.core("runs.ini")).ok());
  EXPECT_EQ(dir.Read("runs.ini"), list.Text());
}

TEST(IniFile, LineBreaksOfAnyKindAndTheFinalOne) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  // Two inputs are built with explicit lengths because a string made from a plain literal would
  // already end at the first NUL. Loading stops at that NUL, so c=3 is dropped, and a file that
  // starts with NUL gives no lines.
  const Case cases[] = {
      {"a=1\r\nb=2", {"a=1", "b=2"}},
      {"a=1\nb=2\n", {"a=1", "b=2"}},
      {"a=1\rb=2\r\n\r\n", {"a=1", "b=2", ""}},
      {std::string("a=1\r\nb=2\0c=3\r\n", 15), {"a=1", "b=2"}},
      {std::string("\0a=1", 4), {}},
      {"", {}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    dir.Write("in.ini", c.bytes);
    // The list starts with a line of its own to show that loading replaces the contents, even when
    // the file gives no lines.
    TINIStringList list = ListOf({"old"});
    ASSERT_TRUE(list.LoadFromFile(dir.core("in.ini")).ok());
    EXPECT_EQ(list.Lines(), c.lines) << c.bytes;
    ASSERT_TRUE(list.SaveToFile(dir.core("out.ini")).ok());
    EXPECT_EQ(dir.Read("out.ini"), list.Text()) << "every line followed by CR LF";
  }
}

// A loaded list views its lines in the loaded text: they must outlive moves and copies of
// the list, short texts included, and a text taken from the list's own lines.
TEST(IniFile, LoadedLinesSurviveMovesCopiesAndTheirOwnReload) {
  // The first text is short enough for common string implementations to keep inside the string
  // object, where a move changes its address. The second is over 200 characters long and needs a
  // heap block.
  const std::string texts[] = {"a=1\r\nb=2", "[Preferences]\r\nLanguage=Deutsch.lang\r\n" + std::string(200, ';')};
  for (const std::string& text : texts) {
    TINIStringList loaded;
    loaded.SetText(text);
    const Lines lines = loaded.Lines();
    std::vector<TINIStringList> moved;
    moved.push_back(std::move(loaded));
    moved.emplace_back();  // makes the vector move its first list again
    const TINIStringList copy = moved.front();
    // Edits the list that the copy was taken from; the copy must not see the new line.
    moved.front().Insert(1, "x=3");
    EXPECT_EQ(copy.Lines(), lines) << text;
    // Text ends the last line with CR LF even if the input did not, so the expected text has its
    // final breaks cut off and one added.
    EXPECT_EQ(copy.Text(), text.substr(0, text.find_last_not_of("\r\n") + 1) + "\r\n") << text;

    TINIStringList reloaded = copy;
    // The argument may point into the very text being replaced, so SetText has to take it over
    // before the old text goes.
    reloaded.SetText(reloaded.Line(1));
    EXPECT_EQ(reloaded.Lines(), (Lines{lines[1]})) << text;
  }
  // A copy made after a lookup edits its own lines, not those of the list it came from.
  TINIStringList original;
  original.SetText("[A]\r\nk=1");
  EXPECT_EQ(original.ReadSectionValue("A", "k", ""), "1");
  TINIStringList copy = original;
  copy.WriteValue("A", "k", "2");
  EXPECT_EQ(copy.ReadSectionValue("A", "k", ""), "2");
  EXPECT_EQ(original.ReadSectionValue("A", "k", ""), "1");
  EXPECT_EQ(original.Lines(), (Lines{"[A]", "k=1"}));
}

TEST(IniFile, TextPutsCrLfAfterEveryLine) {
  // Four lines give four breaks; the empty last line accounts for the second CR LF at the end.
  EXPECT_EQ(ListOf({"", "[A]", "k=v", ""}).Text(), "\r\n[A]\r\nk=v\r\n\r\n");
  EXPECT_EQ(TINIStringList().Text(), "");
}

TEST(IniFile, LoadFailureNamesTheFileAndKeepsTheLines) {
  TempDir dir;
  TINIStringList list = ListOf({"kept=1"});
  const core::Status loaded = list.LoadFromFile(dir.core("missing.ini"));
  ASSERT_FALSE(loaded.ok());
  EXPECT_NE(loaded.message().find(dir.core("missing.ini")), std::string::npos) << loaded.message();
  EXPECT_EQ(list.Lines(), (Lines{"kept=1"}));
}

TEST(IniFile, SaveFailureNamesTheFile) {
  TempDir dir;
  // The parent folder does not exist, and saving to a plain path does not create it, so the write
  // fails.
  const std::string target = dir.core("no folder\\prefs.ini");
  const core::Status saved = ListOf({"k=1"}).SaveToFile(target);
  ASSERT_FALSE(saved.ok());
  EXPECT_NE(saved.message().find(target), std::string::npos) << saved.message();
}

// Stands in for the file system: remembers what it was asked to write, or refuses.
class WriteRecorder : public platform::Platform {
 public:
  std::string path, bytes;
  bool refuse = false;

  core::Status WriteFileAtomic(const std::string& p, std::string_view b) override {
    // A refusal returns before path and bytes are set, so they keep the values of the last
    // accepted write.
    if (refuse) return core::Status::Fail("Cannot create file \"" + p + "\". Disk full");
    path = p;
    // Copies the bytes, since the view need not outlive the call.
    bytes = b;
    return core::Status::Ok();
  }
  core::Status SaveFileBelow(const platform::PathBelow& p, std::string_view b) override {
    // Root and rest are joined into a distinct text, so the test can tell which of the two save
    // functions was called. Going through WriteFileAtomic makes refuse apply here as well.
    return WriteFileAtomic("below " + p.root + " as " + p.rest, b);
  }
  core::Result<std::string> ReadFile(const std::string&) override { return Unused(); }
  core::Result<std::string> ReadFileBelow(const platform::PathBelow&) override { return Unused(); }
  core::Result<std::vector<platform::DirEntry>> FindFiles(const std::string&, platform::SearchMask) override {
    return Unused();
  }
  core::Status CopyFile(const platform::PathBelow&, const platform::PathBelow&) override { return Unused(); }
  core::Status ForceDirectories(const platform::PathBelow&) override { return Unused(); }
  core::Status CheckNoLinks(const platform::PathBelow&) override { return Unused(); }
  core::Status AppendToFile(const std::string&, std::string_view) override { return Unused(); }
  core::Status DeleteFile(const platform::PathBelow&) override { return Unused(); }
  core::Status RemoveFolder(const platform::PathBelow&) override { return Unused(); }
  core::Result<std::optional<std::string>> ReadClassesRootDefault(const std::string&) override { return Unused(); }
  std::optional<std::string> CurrentUserName() override { return std::nullopt; }
  core::Result<std::string> AbsolutePath(const std::string&) override { return Unused(); }

 private:
  // The calls a save does not need report failure, so a save that came to depend on one of their
  // results would show up in the test.
  static core::Status Unused() { return core::Status::Fail("not used by a save"); }
};

TEST(IniFile, SaveReplacesTheFileAsAWhole) {
  WriteRecorder fs;
  ASSERT_TRUE(ListOf({"[A]", "k=v"}).SaveToFile("C:\\prefs.ini", fs).ok());
  EXPECT_EQ(fs.path, "C:\\prefs.ini");
  EXPECT_EQ(fs.bytes, "[A]\r\nk=v\r\n");

  ASSERT_TRUE(ListOf({"k=w"}).SaveToFile(platform::PathBelow{"C:\\IDE", "Preferences\\p.ini"}, fs).ok());
  EXPECT_EQ(fs.path, "below C:\\IDE as Preferences\\p.ini");
  EXPECT_EQ(fs.bytes, "k=w\r\n");

  fs.refuse = true;
  const core::Status refused = ListOf({"k=v"}).SaveToFile("C:\\prefs.ini", fs);
  ASSERT_FALSE(refused.ok());
  // The platform's message must reach the caller unchanged, with nothing added by SaveToFile.
  EXPECT_EQ(refused.message(), "Cannot create file \"C:\\prefs.ini\". Disk full");
}

}  // namespace
