// The example pack installed into a copy of the example IDE folder, against golden files:
// the progress text and every preference set byte for byte.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "install/run/install_run.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RecordingSink;
using testing_support::TempDir;

// Gives an empty path when the variable is unset, which the test checks before it joins anything
// to it. Joined to a name, an empty path would be looked up from the working directory.
fs::path SourceDir() {
  const char* source = std::getenv("LANGPACK_SOURCE_DIR");
  return source ? fs::path(source) : fs::path();
}

// Binary mode keeps each CRLF as it stands, which the byte for byte comparison needs. A golden
// file that cannot be opened comes back as empty text, so it shows as a mismatch and not as an
// error of its own.
std::string ReadGolden(const char* name) {
  std::ifstream in(SourceDir() / "tests" / "install" / "golden" / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ExampleInstall, MatchesTheGoldenProgressTextAndSets) {
  ASSERT_FALSE(SourceDir().empty()) << "LANGPACK_SOURCE_DIR is not set; ctest sets it";
  platform::Platform& system = platform::SystemPlatform();
  const std::string user = system.CurrentUserName().value_or("");
  ASSERT_FALSE(user.empty());

  TempDir dir;
  fs::copy(SourceDir() / "examples" / "pack", dir.native() / "Pack", fs::copy_options::recursive);
  fs::copy(SourceDir() / "examples" / "ide", dir.native() / "IDE", fs::copy_options::recursive);
  // The personal set is looked for under the name of the account running the test, so the
  // example's USER folder has to take that name before the sets are listed. Without it the count
  // of three below would not be met.
  fs::rename(dir.native() / "IDE" / "Preferences" / "USER", dir.native() / "IDE" / "Preferences" / user);
  // The build scrambles the real one; the install only copies it and takes its name.
  dir.Write("Pack\\Data\\Deutsch.lang", "language file");

  SetupPack pack;
  ASSERT_TRUE(LoadSetupPack(pack, dir.core("Pack"), system).ok());
  InstallChoices choices{dir.core("IDE"), ItemSet::All(), ListPreferenceSets(dir.core("IDE"), system).value().entries};
  ASSERT_EQ(choices.pref_sets.size(), 3u);
  for (PreferenceSetEntry& set : choices.pref_sets) set.checked = true;
  RecordingSink sink;
  EXPECT_TRUE(Install(pack, pack.LanguageFilePath, choices, sink, system).ok());

  // The temporary folder differs from run to run, so a leading IDE path becomes a fixed mark: the
  // line for the language file reads "<IDE>\Deutsch.lang". A path further inside a line is not
  // replaced.
  std::string progress;
  for (const std::string& line : sink.lines)
    progress += (line.starts_with(dir.core("IDE")) ? "<IDE>" + line.substr(dir.core("IDE").size()) : line) + "\n";
  EXPECT_EQ(progress, ReadGolden("example_progress.txt"));
  EXPECT_EQ(dir.Read("IDE\\Preferences\\Default\\Default.ini"), ReadGolden("Default.ini"));
  EXPECT_EQ(dir.Read("IDE\\Preferences\\Default\\Developer.ini"), ReadGolden("Developer.ini"));
  EXPECT_EQ(dir.Read("IDE\\Preferences\\" + user + "\\Personal.ini"), ReadGolden("Personal.ini"));
  EXPECT_EQ(dir.Read("IDE\\Deutsch\\Templates\\DDL\\Index anlegen.tpl"),
            dir.Read("Pack\\Data\\Templates\\DDL\\Index anlegen.tpl"));
  EXPECT_TRUE(dir.Exists("IDE\\Deutsch\\Berichte\\Tabellengroessen.rep"));
}

}  // namespace
