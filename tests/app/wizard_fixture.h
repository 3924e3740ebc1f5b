#pragma once
// The wizard over a small pack and IDE folder of its own, driven as a user would: through
// its handlers, its buttons and the keyboard, with the program's message loop run by hand.

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <utility>

#include "app/wizard/setup_form.h"
#include "message_box_catcher.h"
#include "support/temp_dir.h"

namespace app_testing {

// The IDE's open command in the test prefix's registry for the life of the object.
class RegisteredOpenCommand {
 public:
  explicit RegisteredOpenCommand(const std::string& ide_folder);
  ~RegisteredOpenCommand();
  RegisteredOpenCommand(const RegisteredOpenCommand&) = delete;
  RegisteredOpenCommand& operator=(const RegisteredOpenCommand&) = delete;
};

// The entries in the list of installed programs that the runs into the IDE folder
// registered, removed with the object: they would outlive the folders they name.
class RegisteredUninstallers {
 public:
  explicit RegisteredUninstallers(std::string ide_folder) : ide_folder_(std::move(ide_folder)) {}
  ~RegisteredUninstallers();
  RegisteredUninstallers(const RegisteredUninstallers&) = delete;
  RegisteredUninstallers& operator=(const RegisteredUninstallers&) = delete;

 private:
  std::string ide_folder_;
};

// Runs the pending messages through the form as the program's loop does; true when the
// form asked the program to end.
bool Pump(wizard::TSetupForm& form);

// Runs the form's messages until the install run has ended; false when it has not ended
// within a minute.
bool WaitForRun(wizard::TSetupForm& form);

// A key pressed and let go on the window, as the keyboard delivers it.
void PressKey(HWND target, WPARAM key);
// Alt and a letter, as the dialog manager sees an access key.
void PressAccessKey(HWND target, char letter);

// The translated fixture language file (Deutsch, with "&Morvane-Ordner..." for page 1's
// label), scrambled as packs ship it.
std::string ScrambledLanguageFile();

class WizardTest : public testing::Test {
 protected:
  WizardTest();
  void SetUp() override { ASSERT_FALSE(user_.empty()); }

  // A form, shown, with its start-up messages handled; none when start-up failed.
  std::unique_ptr<wizard::TSetupForm> ShownForm(wizard::WizardOptions options = {});
  // From page 1 to page 3 with the registered folder and the default choices.
  static void GoToPage3(wizard::TSetupForm& form);

  static std::string Text(const wizard::TSetupForm& form, wizard::ControlId id);
  // The page whose sheet is showing, checked against the one the form says is active.
  static wizard::WizardPage ShownPage(const wizard::TSetupForm& form);

  // The personal sets live in the folder named after the user the system reports.
  const std::string user_;
  testing_support::TempDir pack_;
  testing_support::TempDir ide_;
  testing_support::TempDir logs_;
  RegisteredOpenCommand open_command_{ide_.core()};
  RegisteredUninstallers uninstallers_{ide_.core()};
  MessageBoxCatcher boxes_;
};

}  // namespace app_testing
