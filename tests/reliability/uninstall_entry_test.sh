#!/usr/bin/env bash
# Setup.exe's undo under Wine, as Apps & features runs it: an unattended install registers
# the copied uninstaller in the list of installed programs, and the entry's quiet command
# puts the IDE folder and its preference sets back byte for byte, removes the entry, and
# leaves only the running uninstaller, for the system to remove at the next start.
#   uninstall_entry_test.sh WINE_RUN PREFIX SETUP_EXE EXAMPLE_PACK EXAMPLE_IDE
set -euo pipefail
wine_run=$1 prefix=$2 setup=$3 example_pack=$4 example_ide=$5
work=$(mktemp -d)
trap 'remove_entries_at "$(windows "$work")"; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
source "$(dirname "$0")/wine_script.sh"
source "$(dirname "$0")/uninstall_entries.sh"

lay_pack "$work/pack"
user=$(wine_user)
lay_ide "$work/ide" "$user"
tree() { (cd "$work/ide" && find . -type f -exec md5sum {} + | sort); }
before=$(tree)
ide=$(windows "$work/ide")

code=$(run "$work/pack/Setup.exe" /VERYSILENT "/DIR=$ide" /ITEMS=help,templates,preferences /SETS=all \
  "/LOG=$(windows "$work/install.log")")
[ "$code" = 0 ] || fail "Setup.exe /VERYSILENT exited $code"
[ "$(tree)" != "$before" ] || fail "the install changed nothing, so the undo proves nothing"
grep -qF 'Uninstaller registered in the list of installed programs' "$work/install.log" ||
  fail "the install log does not tell of the registration"

entry=$(entries_at "$ide")
[ -n "$entry" ] || fail "no entry in the list of installed programs for $ide"
[ -n "$(value_of DisplayName "$entry")" ] || fail "the entry has no DisplayName"
uninstaller="$ide\\Deutsch\\Uninstall\\Uninstall.exe"
[ "$(value_of UninstallString "$entry")" = "\"$uninstaller\" /UNINSTALL" ] ||
  fail "UninstallString is '$(value_of UninstallString "$entry")'"
quiet=$(value_of QuietUninstallString "$entry")
[ "$quiet" = "\"$uninstaller\" /UNINSTALL /VERYSILENT" ] || fail "QuietUninstallString is '$quiet'"
cmp -s "$setup" "$work/ide/Deutsch/Uninstall/Uninstall.exe" || fail "Uninstall.exe is not a copy of Setup.exe"

# Started from anywhere but its record folder, /UNINSTALL has nothing to undo.
code=$(run "$work/pack/Setup.exe" /UNINSTALL /VERYSILENT "/LOG=$(windows "$work/nowhere.log")")
[ "$code" = 2 ] || fail "Setup.exe /UNINSTALL from the pack folder exited $code, not 2"

# A bad switch beside the quiet ones: nothing undone, exit 2, and the undo's log names it.
code=$(run "$work/ide/Deutsch/Uninstall/Uninstall.exe" /UNINSTALL /VERYSILENT /NORESTART /BOGUS \
  "/LOG=$(windows "$work/bad.log")")
[ "$code" = 2 ] || fail "Uninstall.exe /UNINSTALL /VERYSILENT /BOGUS exited $code, not 2"
grep -qF 'Not undone: Unknown switch: /BOGUS' "$work/bad.log" || fail "the undo's log does not name the bad switch"
grep -qF 'Switch /NORESTART: nothing to do' "$work/bad.log" || fail "the undo's log does not name /NORESTART"
[ -f "$work/ide/Deutsch/Uninstall/Record.ini" ] || fail "Uninstall.exe with a bad switch undid the install"

# The quiet command as the entry holds it: the quoted program, then its switches.
program=${quiet#\"}
program=${program%%\"*}
switches=${quiet##*\" }
# shellcheck disable=SC2086 # the switches are separate words, as the system splits them
code=$(run "$(WINEPREFIX=$prefix winepath -u "$program" 2>/dev/null)" $switches "/LOG=$(windows "$work/undo.log")")
[ "$code" = 0 ] || fail "the quiet uninstall exited $code"
for line in 'language pack undo' "IDE folder: $ide" 'Outcome: undone' 'Exit code: 0'; do
  grep -qF "$line" "$work/undo.log" || fail "the undo log lacks '$line'"
done
# What stays until the next start: the uninstaller, in its folders.
left=$(cd "$work/ide" && find Deutsch -type f 2>/dev/null | sort)
[ "$left" = "Deutsch/Uninstall/Uninstall.exe" ] || fail "the undo left, besides folders: ${left:-nothing}"
[ "$(tree | grep -v '\./Deutsch/Uninstall/Uninstall\.exe$')" = "$before" ] ||
  fail "the IDE folder or its preference sets differ from before the install"
[ -z "$(entries_at "$ide")" ] || fail "the entry stayed in the list of installed programs"
"$wine_run" "$prefix" reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations \
  2>/dev/null | grep -qiF "$uninstaller" || fail "the uninstaller is not left to the next start"

[ "$failures" = 0 ] && echo "Setup.exe's uninstaller: registered, undone by its quiet command, entry gone"
exit $((failures > 0))
