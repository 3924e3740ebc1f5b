// Setup.exe: the language pack wizard, or with switches an unattended install.

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/silent/silent_install.h"
#include "app/uninstall/front_end/setup_uninstall.h"
#include "app/window/interactive_desktop.h"
#include "app/wizard/setup_form.h"
#include "install/session/exit_code.h"
#include "install/session/setup_switches.h"
#include "platform/command_line.h"
#include "platform/platform.h"
#include "platform/win32/running_program.h"

namespace {

// Setup.exe is typically started from a downloads folder, where any DLL planted beside it
// would otherwise be loaded in place of a system one: restrict DLL loading to System32
// before anything loads one. Looked up by name, as systems before Windows 8 without
// KB2533623 lack the function.
void LoadDllsFromSystemOnly() {
  using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
  HMODULE kernel32 = GetModuleHandleA("kernel32.dll");
  if (!kernel32) return;
  const auto set_default_dll_directories = reinterpret_cast<SetDefaultDllDirectoriesFn>(
      reinterpret_cast<void*>(GetProcAddress(kernel32, "SetDefaultDllDirectories")));
  if (set_default_dll_directories) set_default_dll_directories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

void UseCommonControls() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES;
  InitCommonControlsEx(&controls);
}

int RunWizard(const SetupSwitches& switches) {
  wizard::TSetupForm form(wizard::WizardOptions{switches.log, switches.force, switches.without_effect});
  if (!form.Create()) return form.ExitCode();
  form.Show();
  form.RunUntilClosed();
  return form.ExitCode();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  LoadDllsFromSystemOnly();
  // Held from the first moment, for the uninstaller's copy; a program that cannot be held
  // still installs, and registering its uninstaller says why it did not.
  (void)platform::win32::HoldRunningProgram();

  const platform::ProgramArguments args = platform::ReadProgramArguments(__argc, __argv);
  SetupSwitches switches = ParseSetupSwitches(args.values);
  // Values of such a line are look-alikes of what was typed: none of them is followed.
  if (!args.status.ok()) switches.refusal = args.status.message();
  // user32 and comctl32 are loaded at their first call (delay-loaded), which a run without
  // a window never makes: only the wizard asks for the desktop, and only runs that show
  // something make the common controls.
  if (switches.mode != SetupMode::VerySilent) UseCommonControls();
  const bool interactive = switches.mode == SetupMode::Wizard && wizard::OnInteractiveDesktop();
  const bool may_ask = interactive && switches.MayShowBoxes();
  if (!interactive && switches.mode == SetupMode::Wizard && switches.refusal.empty() && !switches.help)
    switches.refusal = "No one can answer Setup.exe here: there is no interactive desktop (a service, or "
                       "session 0). Add /VERYSILENT or /SILENT.";
  if (!switches.refusal.empty() && may_ask)
    MessageBoxA(nullptr, switches.refusal.c_str(), "Setup", MB_ICONERROR | MB_OK);
  if (switches.help && switches.refusal.empty()) {
    if (may_ask) MessageBoxA(nullptr, SetupSwitchesHelp(), "Setup", MB_ICONINFORMATION | MB_OK);
    return kExitOk;
  }
  // Each session logs a refused command line as its own refusal, at /LOG= or its default place.
  if (switches.uninstall)
    return uninstall::RunSetupUninstall(switches, platform::ProgramDir(), platform::SystemPlatform());
  if (switches.mode != SetupMode::Wizard || !switches.refusal.empty())
    return silent::RunSilentInstall(switches, platform::ProgramDir(), platform::SystemPlatform());
  return RunWizard(switches);
}
