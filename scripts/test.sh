#!/usr/bin/env bash
# Builds and runs every test: natively, natively under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the Windows build under Wine (with Xvfb for windows).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
source "$root/scripts/lib/builds.sh"
source "$root/scripts/lib/display.sh"

configure_and_build native
configure_and_build asan
configure_and_build windows

run_ctest() {
  echo "== tests: $1"
  ctest --test-dir "$(build_dir "$1")" --output-on-failure -j"$(nproc)"
}

run_ctest native
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest asan

ensure_display
start_wineserver "$(build_dir windows)/wineprefix"
run_ctest windows

# The fuzz targets, briefly, from their seeds; `bash scripts/fuzz.sh SECONDS` runs them longer.
bash "$root/scripts/fuzz.sh" 45
