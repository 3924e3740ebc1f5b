# Sourced by the script tests that run Windows programs under Wine: the failure count they
# exit with, Windows paths of the Unix side, and runs that give the exit code as text.
# Needs $wine_run and $prefix.

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
windows() { printf 'Z:%s' "${1//\//\\}"; }
run() { "$wine_run" "$prefix" "$@" >/dev/null 2>&1 && echo 0 || echo $?; }

# Whether Setup.exe's own window of the example pack shows: the wizard tests may show
# theirs, of the same title, meanwhile.
setup_window() {
  local id
  for id in $(xdotool search --onlyvisible --name ' - Deutsch$' 2>/dev/null); do
    xprop -id "$id" WM_CLASS 2>/dev/null | grep -qF '"setup.exe"' && return 0
  done
  return 1
}

# Waits up to TRIES looks, DELAY seconds apart, for that window; fails when it never shows.
wait_for_setup_window() {
  local _
  for _ in $(seq 1 "$1"); do
    setup_window && return 0
    sleep "$2"
  done
  return 1
}

# The whole exit code of a Windows program, as a deployment tool reads it: Wine hands a Unix
# parent only its low 8 bits (1618 would arrive as 82), so cmd tells it. Wine passes cmd's
# line with its quotes escaped, which cmd does not undo: no argument may hold a blank, a
# quote or any of % ! & < > ^ |.
full_exit_code() {
  local line
  line="$(windows "$1")"
  shift
  [ "$#" = 0 ] || line+=" $*"
  # cmd itself ends with that code, which is no failure of the call.
  { "$wine_run" "$prefix" cmd /v:on /c "$line >nul 2>nul & echo exit=!errorlevel!" 2>/dev/null || true; } |
    tr -d '\r' | sed -n 's/^exit=//p'
}
