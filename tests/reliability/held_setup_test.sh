#!/usr/bin/env bash
# Setup.exe runs elevated from a downloads folder that others may write to, and at the end of
# an install copies itself as the registered uninstaller. It holds its own image from its
# start, shared for reading only: while it runs nobody can rename it away or write over it,
# so no file planted at its path becomes Uninstall.exe. Shown on the wizard, which runs
# until closed; the copy made from the held image is checked by the uninstaller tests.
#   held_setup_test.sh WINE_RUN PREFIX SETUP_EXE EXAMPLE_PACK
set -euo pipefail
wine_run=$1 prefix=$2 setup=$3 example_pack=$4
work=$(mktemp -d)
trap 'kill "${setup_pid:-}" 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
source "$(dirname "$0")/wine_script.sh"

lay_pack "$work/pack"
printf 'MZ planted\n' >"$work/planted.exe"
program=$(windows "$work/pack/Setup.exe")

"$wine_run" "$prefix" "$work/pack/Setup.exe" >/dev/null 2>&1 &
setup_pid=$!
# The wizard's window exists only after the image is held, the first thing Setup.exe does.
wait_for_setup_window 300 0.1 || fail "the wizard never showed its window"

# Through Wine, whose server keeps the sharing rules, as a Windows process would try.
"$wine_run" "$prefix" cmd /c move /y "$program" "$(windows "$work/pack/Setup-away.exe")" >/dev/null 2>&1 || true
[ ! -e "$work/pack/Setup-away.exe" ] || fail "the running Setup.exe could be renamed away"
"$wine_run" "$prefix" cmd /c copy /y "$(windows "$work/planted.exe")" "$program" >/dev/null 2>&1 || true
cmp -s "$setup" "$work/pack/Setup.exe" || fail "the running Setup.exe could be written over"
kill -0 "$setup_pid" 2>/dev/null || fail "the wizard ended before the tries were done, so they prove nothing"

kill "$setup_pid" 2>/dev/null || true
wait "$setup_pid" 2>/dev/null || true
setup_pid=
[ "$failures" = 0 ] && echo "the running Setup.exe can be neither renamed away nor written over"
exit $((failures > 0))
