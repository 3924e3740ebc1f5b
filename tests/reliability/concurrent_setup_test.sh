#!/usr/bin/env bash
# Two deployments of one pack into one IDE folder at once, as two assignments of a
# deployment tool start them: Setup.exe /VERYSILENT twice, the folder spelled two ways.
# The second waits for the first (its log says so) and then installs too, or ends 1618 if
# the wait ran out; the record holds each install whole, one after the other, and the
# entry's quiet uninstall puts everything back.
#   concurrent_setup_test.sh WINE_RUN PREFIX SETUP_EXE EXAMPLE_PACK EXAMPLE_IDE
set -euo pipefail
wine_run=$1 prefix=$2 setup=$3 example_pack=$4 example_ide=$5
work=$(mktemp -d)
trap 'remove_entries_at "$(windows "$work")"; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
source "$(dirname "$0")/wine_script.sh"
source "$(dirname "$0")/uninstall_entries.sh"

# Enough templates that the first run still copies when the second starts.
lay_pack "$work/pack"
for g in $(seq 1 10); do
  mkdir -p "$work/pack/Data/Templates/Bulk$g"
  for f in $(seq 1 80); do head -c 20000 /dev/zero >"$work/pack/Data/Templates/Bulk$g/t$f.sql"; done
done
user=$(wine_user)
lay_ide "$work/ide" "$user"
tree() { (cd "$work/ide" && find . -type f -exec md5sum {} + | sort); }
before=$(tree)
ide=$(windows "$work/ide")

spellings=("$ide" "$(windows "$work/ide/Preferences/..")")
for i in 0 1; do
  full_exit_code "$work/pack/Setup.exe" /VERYSILENT "/DIR=${spellings[$i]}" /ITEMS=all /SETS=all \
    "/LOG=$(windows "$work/run$i.log")" >"$work/code$i" &
done
wait
codes=("$(cat "$work/code0")" "$(cat "$work/code1")")
installed=0
for i in 0 1; do
  case "${codes[$i]}" in
    0) installed=$((installed + 1)) ;;
    1618)
      grep -qF 'is still running; try again later' "$work/run$i.log" || fail "run $i ended 1618 without saying why" ;;
    *) fail "run $i exited ${codes[$i]}: $(tail -5 "$work/run$i.log" 2>/dev/null)" ;;
  esac
done
[ "$installed" -ge 1 ] || fail "neither run installed (exit codes ${codes[*]})"
waited=$({ grep -lF 'Waiting for another install or undo of' "$work/run0.log" "$work/run1.log" 2>/dev/null || true; } |
  wc -l)
[ "$waited" = 1 ] || fail "$waited logs tell of a wait for the other run, not one"

# Each install whole, one after the other: a section per run, every step numbered in
# order, and the first run's registration, its last step, before the second run's start.
record="$work/ide/Deutsch/Uninstall/Record.ini"
runs=$(grep -c '^\[Install ' "$record" || true)
[ "$runs" = "$installed" ] || fail "the record holds $runs installs, not $installed"
numbers=$(sed -n 's/^\[[A-Za-z]* \([0-9]*\)\]\r\{0,1\}$/\1/p' "$record")
[ "$numbers" = "$(seq 1 "$(wc -l <<<"$numbers")")" ] || fail "the record's steps are not numbered 1, 2, ... in order"
if [ "$installed" = 2 ]; then
  second=$(grep -n '^\[Install ' "$record" | sed -n '2s/:.*//p')
  sed -n "1,${second}p" "$record" | grep -q '^\[Uninstaller ' ||
    fail "the first install's registration is not before the second's start"
fi
[ "$(tail -c 4 "$record" | od -An -tx1 | tr -d ' \n')" = 0d0a0d0a ] || fail "the record does not end with a whole entry"

entry=$(entries_at "$ide")
[ "$(grep -c '^Key=' <<<"$entry")" = 1 ] || fail "not one entry for the folder: $entry"
quiet=$(value_of QuietUninstallString "$entry")
program=${quiet#\"}
program=${program%%\"*}
switches=${quiet##*\" }
# shellcheck disable=SC2086 # the switches are separate words, as the system splits them
code=$(run "$(WINEPREFIX=$prefix winepath -u "$program" 2>/dev/null)" $switches "/LOG=$(windows "$work/undo.log")")
[ "$code" = 0 ] || fail "the quiet uninstall exited $code: $(tail -5 "$work/undo.log" 2>/dev/null)"
[ "$(tree | grep -v '\./Deutsch/Uninstall/Uninstall\.exe$')" = "$before" ] ||
  fail "the IDE folder or its preference sets differ from before the installs"
[ -z "$(entries_at "$ide")" ] || fail "the entry stayed in the list of installed programs"

[ "$failures" = 0 ] && echo "two Setup.exe runs at once: exit codes ${codes[*]}, one waited, undone whole"
exit $((failures > 0))
