# Sourced by the script tests that run Windows programs under Wine: the failure count they
# exit with, Windows paths of the Unix side, and a run that gives the exit code as text.
# Needs $wine_run and $prefix.

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
windows() { printf 'Z:%s' "${1//\//\\}"; }
run() { "$wine_run" "$prefix" "$@" >/dev/null 2>&1 && echo 0 || echo $?; }
