#!/usr/bin/env bash
# Setup.exe's default log under Wine, as a deployment tool meets it: a /VERYSILENT install
# killed in the middle (a timeout) leaves a log with the run's start and every file copied
# until then, each line whole; the runs after it go below it, a failed one kept with its
# failure when the retry succeeds.
#   killed_log_test.sh WINE_RUN PREFIX SETUP_EXE EXAMPLE_PACK EXAMPLE_IDE
set -euo pipefail
wine_run=$1 prefix=$2 setup=$3 example_pack=$4 example_ide=$5
work=$(mktemp -d)
source "$(dirname "$0")/uninstall_entries.sh"
trap 'kill -9 "${setup_pid:-}" 2>/dev/null || true; remove_entries_at "$(windows "$work")"
  rm -f "${log:-}"; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
source "$(dirname "$0")/wine_script.sh"

# A pack whose help is thousands of small files, each named in the log as it is copied,
# so the install is still copying when it is killed; its own title names its own default
# log, and its own program name is the one killed, apart from the Setup.exe of the tests
# that run beside this one.
mkdir -p "$work/pack/Data/HelpBulk"
cp -r "$example_pack/." "$work/pack/"
cp "$setup" "$work/pack/KilledLogSetup.exe"
for f in $(seq 1 4000); do printf 'page %d\r\n' "$f" >"$work/pack/Data/HelpBulk/h$f.txt"; done
awk -v title="Killed log $$" '
  /^Title=/ { print "Title=" title "\r"; next }
  /^Help=/ { print; for (f = 1; f <= 4000; f++) print "=HelpBulk\\h" f ".txt\r"; next }
  { print }' "$example_pack/setup.ini" >"$work/pack/setup.ini"
cp -r "$example_ide" "$work/ide"
temp=$("$wine_run" "$prefix" cmd /c 'echo %TEMP%' 2>/dev/null | tr -d '\r')
log="$(WINEPREFIX=$prefix winepath -u "$temp" 2>/dev/null)/Killed log $$ - Deutsch.log"
rm -f "$log"
copied() { local n; n=$(grep -c '\\HelpBulk\\h' "$log" 2>/dev/null) || true; echo "${n:-0}"; }

"$wine_run" "$prefix" "$work/pack/KilledLogSetup.exe" /VERYSILENT "/DIR=$(windows "$work/ide")" /ITEMS=help \
  >/dev/null 2>&1 &
setup_pid=$!
for _ in $(seq 1 600); do
  [ "$(copied)" -ge 100 ] && break
  sleep 0.05
done
"$wine_run" "$prefix" taskkill /f /im KilledLogSetup.exe >/dev/null 2>&1 || kill -9 "$setup_pid" 2>/dev/null || true
# Wine's taskkill ends the process with exit code 0: the log and the folder tell the kill.
wait "$setup_pid" 2>/dev/null || true
[ -f "$log" ] || fail "the killed run left no log at $log"
killed=$(copied)
on_disk=$(find "$work/ide" -path '*HelpBulk*' -name 'h*.txt' | wc -l)
[ "$killed" -ge 100 ] || fail "the killed run's log names $killed copied files, not 100 or more"
# A file is named just before it is copied; the kill may land between the two.
[ "$killed" -le $((on_disk + 1)) ] || fail "the log names $killed copies, the folder holds $on_disk"
[ "$on_disk" -lt 4000 ] || fail "all help files were copied before the kill"
head -c 6 "$log" | grep -qF '===== ' || fail "the log does not start with a run's header"
for line in 'Setup.exe ' 'Started: ' "IDE folder: $(windows "$work/ide")" 'Items: help' '--- progress'; do
  grep -qF -- "$line" "$log" || fail "the killed run's log lacks '$line'"
done
grep -q '^Outcome: ' "$log" && fail "the killed run's log has an outcome"
[ "$(tail -c 1 "$log" | od -An -c | tr -d ' ')" = '\n' ] || fail "the killed run's log ends in the middle of a line"

# A run that fails (the pack's manual is gone), then its retry: both below the killed one.
mv "$work/pack/Data/Benutzerhandbuch.pdf" "$work/manual.pdf"
failed=$(run "$work/pack/KilledLogSetup.exe" /VERYSILENT "/DIR=$(windows "$work/ide")" /ITEMS=manual)
mv "$work/manual.pdf" "$work/pack/Data/Benutzerhandbuch.pdf"
[ "$failed" != 0 ] || fail "the install without its manual exited 0"
retried=$(run "$work/pack/KilledLogSetup.exe" /VERYSILENT "/DIR=$(windows "$work/ide")" /ITEMS=manual)
[ "$retried" = 0 ] || fail "the retry exited $retried"
runs=$(tr -d '\r' <"$log" | grep -E '^(===== |Exit code: )' | sed 's/^===== .* =====$/header/' | paste -sd' ')
[ "$runs" = "header header Exit code: $failed header Exit code: 0" ] || fail "the default log's runs are: $runs"
tr -d '\r' <"$log" | awk 'NR > 1 && /^===== / && previous != "" { bad = 1 } { previous = $0 } END { exit bad }' ||
  fail "a run's header does not follow a blank line"
[ "$(tr -d '\r' <"$log" | grep -c 'Not installed: \|^FAILED: ')" -ge 1 ] || fail "the failed run's reason is not kept"

[ "$failures" = 0 ] && echo "Setup.exe's log: a killed run leaves its lines so far, the default log keeps every run"
exit $((failures > 0))
