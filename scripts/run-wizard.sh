#!/usr/bin/env bash
# The main job: Setup.exe on the example pack, installing into a fresh copy of the example
# IDE folder inside a private Wine prefix (build/main-job/wineprefix).
#
# On a usable display the wizard waits for you. Without one it runs under Xvfb and steps
# through its pages with keystrokes, saving a screenshot of each page into
# build/main-job/screenshots/DPI. Either way it ends by listing what was installed.
#
# WIZARD_DPI=144 bash scripts/run-wizard.sh runs the wizard at that DPI (96 unless set): the
# prefix's screen then has that many pixels per inch, as a scaled Windows display has.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
source "$root/scripts/lib/builds.sh"
source "$root/scripts/lib/display.sh"

# The Windows build also stages the example pack, scrambling its language file with
# langpack.exe under Wine.
configure_and_build windows
windows=$(build_dir windows)

dpi=${WIZARD_DPI:-96}
[[ $dpi =~ ^[0-9]+$ ]] && ((dpi >= 96 && dpi <= 480)) || { echo "WIZARD_DPI must be from 96 to 480" >&2; exit 1; }
job=$build_root/main-job
prefix=$job/wineprefix
pack=$job/pack
shots=$job/screenshots/$dpi
ide_windows='C:\Program Files\Morvane'
ide=$prefix/drive_c/Program\ Files/Morvane
window_name='Morvane Sprachpaket - Deutsch'

interactive=false
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then interactive=true; fi
ensure_display
start_wineserver "$prefix"

# The personal preference sets live in a folder named after the Windows user, which Wine
# takes from the Unix user.
wine_user=$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r\n')
[ -n "$wine_user" ] || { echo "Wine reports no user name" >&2; exit 1; }

# Read by every program started from now on; set each time, so no earlier run's DPI lingers.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
echo "== screen: $dpi DPI"

echo "== IDE folder: $ide_windows (personal sets of $wine_user)"
rm -rf "$ide"
mkdir -p "$(dirname "$ide")"
cp -r "$root/examples/ide" "$ide"
cp "$windows/example-ide/Morvane.exe" "$ide/"
mv "$ide/Preferences/USER" "$ide/Preferences/$wine_user"
wine reg add 'HKCR\Morvane\Shell\Open\Command' /ve /d "\"$ide_windows\\Morvane.exe\" \"%1\"" /f >/dev/null

echo "== pack: $pack"
rm -rf "$pack"
mkdir -p "$pack"
cp -r "$windows/example-pack/." "$pack/"
cp "$windows/src/app/Setup.exe" "$pack/"

wait_for_window() {
  local id i
  for i in $(seq 1 150); do
    id=$(xdotool search --onlyvisible --name "$window_name" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return; fi
    sleep 0.2
  done
  echo "the wizard did not show" >&2
  return 1
}

shoot() {
  sleep 0.5  # let the page paint
  import -window "$window" "$shots/$1.png"
  echo "   screenshot $shots/$1.png"
}

press() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key "$1"
  echo "   pressed $1"
}

# The install run saves the ticked sets last; once the default set names the language,
# the run is over and page 4's Close button is enabled.
wait_for_install() {
  local i
  for i in $(seq 1 150); do
    grep -qs '^Language=Deutsch.lang' "$ide/Preferences/Default/Default.ini" && return
    sleep 0.2
  done
  echo "the install run did not finish" >&2
  return 1
}

wait_for_exit() {
  local i
  for i in $(seq 1 50); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.2
  done
  return 1
}

if $interactive; then
  echo "== the wizard is on your display ($DISPLAY); it ends when you close it"
  (cd "$pack" && wine Setup.exe)
else
  echo "== no display: the wizard runs under Xvfb ($DISPLAY) and is driven by keystrokes"
  # Xvfb has no window manager, so Wine draws the window frames itself and the
  # screenshots show the caption.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
  rm -rf "$shots"
  mkdir -p "$shots"
  (cd "$pack" && exec wine Setup.exe) &
  setup_pid=$!
  cleanup_actions+=("kill $setup_pid 2>/dev/null")
  window=$(wait_for_window)
  echo "   page 1: the IDE folder"
  shoot page1
  press Return
  echo "   page 2: the items"
  shoot page2
  press Return
  echo "   page 3: the preference sets"
  shoot page3
  press Return
  echo "   page 4: the install run"
  wait_for_install
  shoot page4
  press Escape
  wait_for_exit "$setup_pid" || { echo "the wizard did not close" >&2; exit 1; }
  echo "   the wizard closed"
fi

echo "== installed into $ide_windows"
echo "-- the IDE folder:"
(cd "$ide" && find . -maxdepth 1 -type f | sort)
echo "-- the language folder Deutsch:"
(cd "$ide" && find Deutsch -type f 2>/dev/null | sort) || echo "   (none)"
echo "-- the Language key of each preference set:"
for set in "$ide"/Preferences/*/*.ini; do
  language=$(grep -m 1 '^Language=' "$set" | tr -d '\r' || true)
  echo "   ${set#"$ide"/}: ${language:-no Language key}"
done
