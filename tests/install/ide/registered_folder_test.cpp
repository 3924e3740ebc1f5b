// The IDE folder proposed from Morvane's registered open command.

#include "install/ide/registered_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/memory_platform.h"

namespace {

using testing_support::MemoryPlatform;

// The value is the registry text, with nullopt for no value at all; command is what
// ReadOpenCommand must make of it, and folder what ProposedIdeFolder must give.
struct OpenCommandCase {
  std::optional<std::string> value;
  const char* command;
  const char* folder;
};

class OpenCommand : public testing::TestWithParam<OpenCommandCase> {};

TEST_P(OpenCommand, GivesTheProposedIdeFolder) {
  MemoryPlatform memory;
  memory.SetRegistryDefault("Morvane\\Shell\\Open\\Command", GetParam().value);
  EXPECT_EQ(ReadOpenCommand("Morvane", memory).value(), GetParam().command);
  EXPECT_EQ(ProposedIdeFolder(memory).value(), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenCommand,
    testing::Values(OpenCommandCase{std::nullopt, "", ""},
                    OpenCommandCase{"C:\\Tools\\IDE\\ide.exe %1", "C:\\Tools\\IDE\\ide.exe %1", "C:\\Tools\\IDE"},
                    OpenCommandCase{"\"C:\\Tools\\IDE\\ide.exe\"", "C:\\Tools\\IDE\\ide.exe", "C:\\Tools\\IDE"},
                    OpenCommandCase{"\"C:\\Tools\\IDE\\ide.exe\" \"%1\"", "C:\\Tools\\IDE\\ide.exe\" \"%1",
                                    "C:\\Tools\\IDE"},
                    OpenCommandCase{"\"C:\\Tools\\IDE\\ide.exe\" %1", "\"C:\\Tools\\IDE\\ide.exe\" %1",
                                    "\"C:\\Tools\\IDE"},
                    OpenCommandCase{"\"", "\"", ""}));

TEST(OpenCommand, AValueThatIsNotTextIsAnError) {
  MemoryPlatform memory;
  // The message must come through unchanged, and the failure must not turn into the empty folder
  // that a missing value gives.
  memory.SetRegistryFailure("Morvane\\Shell\\Open\\Command", "Invalid data type for ''");
  const auto proposed = ProposedIdeFolder(memory);
  ASSERT_FALSE(proposed.ok());
  EXPECT_EQ(proposed.message(), "Invalid data type for ''");
}

}  // namespace
