# Sourced by the script tests that run Windows programs under Wine: the failure count they
# exit with, Windows paths of the Unix side, runs that give the exit code as text, and the
# example pack and IDE folder laid out for a run. Needs $wine_run and $prefix.

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
windows() { printf 'Z:%s' "${1//\//\\}"; }
run() { "$wine_run" "$prefix" "$@" >/dev/null 2>&1 && echo 0 || echo $?; }

# The example pack at the folder, Setup.exe beside its setup.ini; needs $example_pack and $setup.
lay_pack() {
  mkdir -p "$1"
  cp -r "$example_pack/." "$1/"
  cp "$setup" "$1/Setup.exe"
}

# The user Wine runs programs as, after whom the personal preference folders are named.
wine_user() { "$wine_run" "$prefix" cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r\n'; }

# A fresh copy of the example IDE folder at the folder, its personal sets those of the
# user given; needs $example_ide.
lay_ide() {
  rm -rf "$1"
  cp -r "$example_ide" "$1"
  mkdir -p "$1/Preferences/$2"
  cp "$1/Preferences/USER/"*.ini "$1/Preferences/$2/" 2>/dev/null || true
}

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
