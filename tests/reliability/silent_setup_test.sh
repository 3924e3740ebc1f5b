#!/usr/bin/env bash
# Setup.exe unattended under Wine, as a software-distribution tool starts it: /VERYSILENT
# installs exactly what langpack install does, /SILENT shows a window that goes by itself,
# every run leaves its log, bad switches exit 2, a relative /DIR is recorded and registered
# absolute, and a running Morvane of the folder stops the install (exit 1618, try again
# later, nothing written) however the folder is spelled, and the quiet undo too, unless /FORCE.
#   silent_setup_test.sh WINE_RUN PREFIX SETUP_EXE LANGPACK_EXE MORVANE_EXE EXAMPLE_PACK EXAMPLE_IDE
set -euo pipefail
wine_run=$1 prefix=$2 setup=$3 langpack=$4 morvane=$5 example_pack=$6 example_ide=$7
work=$(mktemp -d)
source "$(dirname "$0")/uninstall_entries.sh"
trap 'kill "${ide_pid:-}" 2>/dev/null || true; remove_entries_at "$(windows "$work")"; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
source "$(dirname "$0")/wine_script.sh"

# A pack of the example's items plus a few hundred templates, so the /SILENT window stays
# long enough to be seen; Setup.exe beside its setup.ini.
lay_pack "$work/pack"
for g in $(seq 1 6); do
  mkdir -p "$work/pack/Data/Templates/Bulk$g"
  for f in $(seq 1 60); do head -c 20000 /dev/zero >"$work/pack/Data/Templates/Bulk$g/t$f.sql"; done
done
fresh_ide() {
  lay_ide "$work/$1" "$user"
  cp "$morvane" "$work/$1/Morvane.exe"
}
user=$(wine_user)
# The install record names its own IDE folder and time, so it is left out of comparisons.
tree() { (cd "$work/$1" && find . -type f -not -path '*/Uninstall/*' -exec md5sum {} + | sort); }

# Same words, same result: langpack install and Setup.exe /VERYSILENT.
fresh_ide by-langpack
fresh_ide by-setup
code=$(run "$langpack" install --pack "$(windows "$work/pack")" --ide-dir "$(windows "$work/by-langpack")" \
  --items help,templates,preferences --sets all)
[ "$code" = 0 ] || fail "langpack install exited $code"
code=$(run "$work/pack/Setup.exe" /VERYSILENT "/DIR=$(windows "$work/by-setup")" /ITEMS=help,templates,preferences \
  /SETS=all "/LOG=$(windows "$work/setup.log")")
[ "$code" = 0 ] || fail "Setup.exe /VERYSILENT exited $code"
[ "$(tree by-langpack)" = "$(tree by-setup)" ] || fail "Setup.exe /VERYSILENT and langpack install differ"
for line in 'Setup.exe ' 'Started: ' "IDE folder: $(windows "$work/by-setup")" 'Items: help, templates, preferences' \
  'Preference: ' 'Outcome: installed' 'Exit code: 0'; do
  grep -qF "$line" "$work/setup.log" || fail "the log lacks '$line'"
done

# /SILENT: a window while it runs, gone at the end; without /LOG the log goes to %TEMP%.
fresh_ide silent
"$wine_run" "$prefix" "$work/pack/Setup.exe" /silent "-dir=$(windows "$work/silent")" &
setup_pid=$!
seen=false
wait_for_setup_window 200 0.05 && seen=true
wait "$setup_pid" && code=0 || code=$?
[ "$code" = 0 ] || fail "Setup.exe /SILENT exited $code"
$seen || fail "Setup.exe /SILENT showed no window"
setup_window && fail "the /SILENT window stayed"
[ -f "$work/silent/Deutsch/Templates/Bulk6/t60.sql" ] || fail "Setup.exe /SILENT installed no templates"
temp=$("$wine_run" "$prefix" cmd /c 'echo %TEMP%' 2>/dev/null | tr -d '\r')
temp_unix=$(WINEPREFIX=$prefix winepath -u "$temp" 2>/dev/null)
ls "$temp_unix"/*Deutsch.log >/dev/null 2>&1 || fail "no default log in $temp"

# Bad switches: exit 2, a log naming the switch, and with a quiet switch no box (the run
# would hang on it), wherever the quiet switch stands.
for case in '/QUIETLY|/QUIETLY' '/DIR=|/DIR' '/SILENT=1|/SILENT' "/ITEMS=movies|'movies'" '/NORESTART=1|/NORESTART'; do
  bad=${case%%|*} named=${case#*|}
  rm -f "$work/bad.log"
  code=$(timeout 60 "$wine_run" "$prefix" "$work/pack/Setup.exe" "$bad" /SUPPRESSMSGBOXES "/DIR=$(windows "$work/silent")" \
    "/LOG=$(windows "$work/bad.log")" /VERYSILENT && echo 0 || echo $?)
  [ "$code" = 2 ] || fail "Setup.exe /VERYSILENT $bad exited $code, not 2"
  grep -qF "$named" "$work/bad.log" 2>/dev/null || fail "the log of Setup.exe $bad does not name it"
  grep -qF 'Exit code: 2' "$work/bad.log" 2>/dev/null || fail "the log of Setup.exe $bad has no exit code"
done
# Without /LOG= the refusal goes to the default log; /S is /VERYSILENT, so no box either.
rm -f "$temp_unix"/*Deutsch.log
code=$(timeout 60 "$wine_run" "$prefix" "$work/pack/Setup.exe" /S /BOGUS && echo 0 || echo $?)
[ "$code" = 2 ] || fail "Setup.exe /S /BOGUS exited $code, not 2"
grep -qF 'Not installed: Unknown switch: /BOGUS' "$temp_unix"/*Deutsch.log 2>/dev/null ||
  fail "the default log does not name the bad switch"

# The lines winget and Chocolatey write for Inno Setup installers, and NSIS's /S: installed,
# the switches that do nothing named in the log.
fresh_ide inno
code=$(run "$work/pack/Setup.exe" /SP- /VERYSILENT /SUPPRESSMSGBOXES /NORESTART "/DIR=$(windows "$work/inno")" \
  "/LOG=$(windows "$work/inno.log")")
[ "$code" = 0 ] || fail "Setup.exe /SP- /VERYSILENT /SUPPRESSMSGBOXES /NORESTART exited $code"
for line in 'Switch /SP-: nothing to do' 'Switch /NORESTART: nothing to do' 'Outcome: installed'; do
  grep -qF "$line" "$work/inno.log" || fail "the log of the Inno Setup line lacks '$line'"
done
fresh_ide nsis
code=$(run "$work/pack/Setup.exe" /S "/DIR=$(windows "$work/nsis")")
[ "$code" = 0 ] || fail "Setup.exe /S exited $code"
[ -f "$work/nsis/Deutsch.lang" ] || fail "Setup.exe /S installed nothing"

# A folder that is no Morvane folder, missing or of something else, is refused where no one
# can be asked: exit 2, nothing made, the log says why; /FORCE installs into it.
mkdir -p "$work/foreign"
touch "$work/foreign/notes.txt"
for folder in missing foreign; do
  code=$(run "$work/pack/Setup.exe" /VERYSILENT "/DIR=$(windows "$work/$folder")" "/LOG=$(windows "$work/$folder.log")")
  [ "$code" = 2 ] || fail "Setup.exe /VERYSILENT into the $folder folder exited $code, not 2"
  grep -qF 'does not look like a Morvane folder' "$work/$folder.log" || fail "the log of the $folder folder says not why"
done
[ ! -e "$work/missing" ] || fail "Setup.exe made the missing folder"
[ "$(ls -A "$work/foreign")" = notes.txt ] || fail "Setup.exe wrote into the foreign folder"
code=$(run "$work/pack/Setup.exe" /VERYSILENT /FORCE "/DIR=$(windows "$work/foreign")")
[ "$code" = 0 ] || fail "Setup.exe /VERYSILENT /FORCE into the foreign folder exited $code"
[ -f "$work/foreign/Deutsch.lang" ] || fail "Setup.exe /FORCE installed nothing into the foreign folder"

# A relative /DIR, taken from the current folder: the record, its sets and the entry name the
# folder absolute, so that an undo started from anywhere finds the same one.
fresh_ide relative
code=$(cd "$work" && run "$work/pack/Setup.exe" /VERYSILENT /DIR=relative /SETS=all)
[ "$code" = 0 ] || fail "Setup.exe /VERYSILENT /DIR=relative exited $code"
ide=$(windows "$work/relative")
record=$(tr -d '\r' <"$work/relative/Deutsch/Uninstall/Record.ini")
grep -qxF "IDEFolder=$ide" <<<"$record" || fail "the record's folder is not absolute: $(grep IDEFolder <<<"$record")"
grep '^Set=' <<<"$record" | grep -vqF "Set=$ide\\Preferences\\" && fail "a set in the record is not absolute"
grep -q '^Set=' <<<"$record" || fail "the record holds no preference change"
entry=$(entries_at "$ide")
[ -n "$entry" ] || fail "no entry whose InstallLocation is $ide"
[ "$(sed -n 's/^UninstallString=//p' <<<"$entry")" = "\"$ide\\Deutsch\\Uninstall\\Uninstall.exe\" /UNINSTALL" ] ||
  fail "the entry's UninstallString is $(sed -n 's/^UninstallString=//p' <<<"$entry")"

# A running Morvane of the folder: nothing written, exit 1618, however the folder is spelled;
# /FORCE installs.
fresh_ide running
before=$(tree running)
"$wine_run" "$prefix" "$work/running/Morvane.exe" &
ide_pid=$!
for _ in $(seq 1 100); do xdotool search --name 'Morvane \(example IDE\)' >/dev/null 2>&1 && break; sleep 0.1; done
code=$(full_exit_code "$work/pack/Setup.exe" /VERYSILENT "/DIR=$(windows "$work/running")" \
  "/LOG=$(windows "$work/running.log")")
[ "$code" = 1618 ] || fail "with Morvane running Setup.exe exited $code, not 1618"
[ "$(tree running)" = "$before" ] || fail "with Morvane running Setup.exe wrote into the folder"
grep -qF 'Morvane is running' "$work/running.log" || fail "the log does not name the running Morvane"
grep -qF 'Exit code: 1618' "$work/running.log" || fail "the log does not end with exit code 1618"
for spelling in "Z:$work/running" "$(windows "$work/running")\\." '.\running' running; do
  code=$(cd "$work" && full_exit_code "$work/pack/Setup.exe" /VERYSILENT "/DIR=$spelling")
  [ "$code" = 1618 ] || fail "with Morvane running Setup.exe /DIR=$spelling exited $code, not 1618"
done
[ "$(tree running)" = "$before" ] || fail "with Morvane running a spelling of the folder installed"
code=$(run "$work/pack/Setup.exe" /VERYSILENT /FORCE "/DIR=$(windows "$work/running")")
[ "$code" = 0 ] || fail "Setup.exe /FORCE exited $code"
[ -f "$work/running/Deutsch.lang" ] || fail "Setup.exe /FORCE installed nothing"
# The undo too: the IDE would write its Language setting back after it.
code=$(full_exit_code "$work/running/Deutsch/Uninstall/Uninstall.exe" /UNINSTALL /VERYSILENT \
  "/LOG=$(windows "$work/undo.log")")
[ "$code" = 1618 ] || fail "with Morvane running Uninstall.exe /UNINSTALL /VERYSILENT exited $code, not 1618"
[ -f "$work/running/Deutsch/Uninstall/Record.ini" ] || fail "with Morvane running /UNINSTALL undid the install"
grep -qF 'Not undone: Morvane is running' "$work/undo.log" || fail "the undo log does not name the running Morvane"
grep -qF 'Exit code: 1618' "$work/undo.log" || fail "the undo log does not end with exit code 1618"
# Only the Morvane this test started: a taskkill by image name would also end the running
# Morvane another test of the same prefix keeps for its own checks.
kill "$ide_pid" 2>/dev/null || true
wait "$ide_pid" 2>/dev/null || true

[ "$failures" = 0 ] && echo "Setup.exe unattended: same as langpack, logs, guard and exit codes as promised"
exit $((failures > 0))
