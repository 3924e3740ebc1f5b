# Display and Wine helpers; sourced by the scripts. What they start ends with the script.

cleanup_actions=()
run_cleanup() {
  local a
  for a in "${cleanup_actions[@]}"; do eval "$a" || true; done
}
trap run_cleanup EXIT

# Windows programs need an X display; without one, a private Xvfb serves.
ensure_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return; fi
  local n
  for n in $(seq 91 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    cleanup_actions+=("kill $!")
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && return; sleep 0.1; done
    echo "Xvfb did not start on :$n" >&2
    return 1
  done
  echo "no free X display number" >&2
  return 1
}

# One persistent wineserver for the whole run, so each Windows program starts quickly.
start_wineserver() {
  local prefix=$1
  export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$prefix"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
  fi
  wineserver -p
  # Wine's own services start with the first program and outlive it; started here with
  # no inherited output, they cannot hold a test runner's pipes open.
  wine wineboot </dev/null >/dev/null 2>&1 || true
  cleanup_actions+=("WINEPREFIX='$prefix' wineserver -k")
}
