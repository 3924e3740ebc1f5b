#pragma once
// What every top-level window of Setup.exe shares: one window procedure that hands each
// message to its object inside the exception boundary, the move to a monitor of another DPI,
// the place centred on the window's own monitor, and the loop that runs its messages.

#include <windows.h>

#include <string>

namespace wizard {

class TopLevelWindow {
 public:
  TopLevelWindow() = default;
  virtual ~TopLevelWindow();
  TopLevelWindow(const TopLevelWindow&) = delete;
  TopLevelWindow& operator=(const TopLevelWindow&) = delete;

  HWND handle() const { return window_; }
  bool Closed() const { return window_ == nullptr; }

  // One message as the window's loop runs it: the dialog keys (Tab, Enter, Esc) for the
  // window, everything else to its window.
  virtual void ProcessMessage(MSG& msg);
  // Runs the messages until the window is gone (or the program is asked to quit).
  void RunUntilClosed();
  // Runs what waits in the queue now, and returns.
  void AnswerWaitingMessages();

 protected:
  // Registers the class with the shared procedure and makes the window, hidden, at no size
  // yet; handle() is known to Handle from WM_NCCREATE on. False when the system refuses it.
  bool CreateTopLevel(const char* class_name, const char* icon, DWORD style, DWORD ex_style, const std::string& title);
  // Sizes the window for a client area of width by height, where it stands.
  void SetClientSize(int client_width, int client_height);
  // Centres the window on the work area of the monitor it is on (the one it mostly covers),
  // not the primary one: its DPI is that monitor's.
  void CentreOnMonitor();
  // Both of the above in one move, for a window not shown yet: each move is a round trip to
  // the window server, and the monitor is the one of the DPI the size was taken for.
  void SizeAndCentre(int client_width, int client_height);

  // The window's messages; what it does not handle goes to DefaultHandling. WM_DPICHANGED
  // never comes here: the window takes the place the system suggests, then DpiChanged.
  virtual LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam) = 0;
  virtual void DpiChanged(int dpi) = 0;
  LRESULT DefaultHandling(UINT message, WPARAM wparam, LPARAM lparam);

  HWND window_ = nullptr;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Dispatch(UINT message, WPARAM wparam, LPARAM lparam);
};

}  // namespace wizard
