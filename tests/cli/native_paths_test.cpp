// Every path langpack prints, in the system's form: on POSIX "/" where the core says "\",
// on Windows as the core says it.
#include <gtest/gtest.h>

#include "cli/check_command.h"
#include "cli/command_fixture.h"
#include "cli/ini_command.h"
#include "cli/install_command.h"
#include "cli/language_commands.h"

namespace {

// Plants a pack, an IDE folder with one default set and a plain language file, so that each
// command has something to succeed on. The folders Sub and Nowhere are left out on purpose:
// reading or writing below them has to fail with a message that names the path.
class NativePaths : public CommandFixture {
 protected:
  NativePaths() {
    const std::pair<const char*, const char*> files[] = {
        {"Pack\\setup.ini", "DataDir=Data\r\nHelp=help.chm\r\n"},
        {"Pack\\Data\\Deutsch.lang", "lang"},
        {"Pack\\Data\\help.chm", "chm"},
        {"IDE\\Preferences\\Default\\Default.ini", "[Preferences]\r\nLanguage=\r\n"},
        {"de.txt", ":Deutsch\r\n"},
    };
    for (const auto& [path, bytes] : files) dir_.Write(path, bytes);
  }
  // Gives the absolute path as a user of this system would type it, for use as a command argument.
  std::string Native(std::string_view relative) const { return platform::ToNativePath(dir_.core(relative)); }
};

TEST_F(NativePaths, EveryCommandPrintsPathsInTheSystemsForm) {
  struct Case {
    const cli::Command& command;
    cli::Arguments args;
    // Chooses the one stream that is searched: failures name their path on the error stream,
    // results on the output.
    bool on_error_stream;
    std::vector<std::string> paths;  // relative to the test folder, as the core writes them
  };
  const Case cases[] = {
      {cli::kShowCommand, {Native("de.txt")}, false, {"de.txt"}},
      {cli::kShowCommand, {Native("Sub\\missing.lang")}, true, {"Sub\\missing.lang"}},
      {cli::kLookupCommand, {Native("Sub\\missing.lang"), "--message", "K"}, true, {"Sub\\missing.lang"}},
      {cli::kScrambleCommand, {Native("Sub\\missing.txt"), Native("out.lang")}, true, {"Sub\\missing.txt"}},
      {cli::kScrambleCommand, {Native("de.txt"), Native("Sub\\out.lang")}, true, {"Sub\\out.lang"}},
      {cli::kIniCommand, {"get", Native("Sub\\missing.ini"), "Key"}, true, {"Sub\\missing.ini"}},
      {cli::kIniCommand, {"set", Native("Sub\\p.ini"), "S", "K", "V"}, true, {"Sub\\p.ini"}},
      {cli::kCheckCommand, {"--pack", Native("Pack")}, false,
       {"Pack\\setup.ini", "Pack\\Data\\", "Pack\\Data\\Deutsch.lang"}},
      {cli::kCheckCommand, {"--pack", Native("Nowhere")}, true, {"Nowhere\\setup.ini"}},
      {cli::kInstallCommand, {"--pack", Native("Pack"), "--ide-dir", Native("IDE"), "--dry-run"}, false,
       {"IDE\\Deutsch.lang", "IDE\\Deutsch\\help.chm", "Would set " + dir_.core("IDE\\Preferences\\Default\\Default.ini"),
        "Would save " + dir_.core("IDE\\Preferences\\Default\\Default.ini")}},
      {cli::kInstallCommand, {"--pack", Native("Nowhere"), "--ide-dir", Native("IDE")}, true, {"Nowhere\\setup.ini"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command.name) + " " + c.args.front());
    RunAsLangpack(c.command, c.args);
    const std::string printed = c.on_error_stream ? Errors() : Output();
    for (const std::string& path : c.paths) {
      // Entries starting with "Would" already contain the full path behind the words of a dry-run
      // line, so prefixing the test folder again would spoil them. The others are still relative.
      const std::string core = path.starts_with("Would") ? path : dir_.core(path);
      EXPECT_NE(printed.find(platform::ToNativePath(core)), std::string::npos) << core << " in\n" << printed;
      // Where both forms are equal, as on Windows, the path just found would also count as the
      // core's form, so its absence can be demanded only where they differ.
      if (platform::ToNativePath(core) != core) {
        EXPECT_EQ(printed.find(core), std::string::npos) << printed;
      }
    }
  }
}

}  // namespace
