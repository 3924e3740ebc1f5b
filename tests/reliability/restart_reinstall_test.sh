#!/usr/bin/env bash
# Undo, then install again before the restart, under Wine: the undo leaves its uninstaller
# and folders for the system to remove at the next start, the new install puts its own
# uninstaller there, and after the restart that uninstaller must still be there and undo
# the install. A restart runs every removal pending in the prefix, and other tests keep
# theirs pending in the shared one: this test boots a prefix of its own, with its own
# wineserver, and removes both at the end.
#   restart_reinstall_test.sh WINE_RUN SETUP_EXE EXAMPLE_PACK EXAMPLE_IDE
set -euo pipefail
wine_run=$1 setup=$2 example_pack=$3 example_ide=$4
work=$(mktemp -d)
prefix=$work/prefix
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
source "$(dirname "$0")/wine_script.sh"
source "$(dirname "$0")/uninstall_entries.sh"
pending() {
  "$wine_run" "$prefix" reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' \
    /v PendingFileRenameOperations 2>/dev/null | tr -d '\r' || true
}
# The entry's quiet command, run as the system splits it: the quoted program, then its switches.
quiet_uninstall() {
  local quiet program switches
  quiet=$(value_of QuietUninstallString "$(entries_at "$ide")")
  [ -n "$quiet" ] || { echo 99; return; }
  program=${quiet#\"}
  program=${program%%\"*}
  switches=${quiet##*\" }
  # shellcheck disable=SC2086 # the switches are separate words
  run "$(winepath -u "$program" 2>/dev/null)" $switches "/LOG=$(windows "$work/$1")"
}

# Wine boots, and so runs the pending removals, whenever a program starts with no
# wineserver running: one server holds the prefix up from its first boot to the restart.
mkdir -p "$prefix"
wineboot -i >/dev/null 2>&1
wineserver -w
wineserver -p

lay_pack "$work/pack"
user=$(wine_user)
lay_ide "$work/ide" "$user"
tree() { (cd "$work/ide" && find . -type f -exec md5sum {} + | sort); }
before=$(tree)
ide=$(windows "$work/ide")
uninstaller="$work/ide/Deutsch/Uninstall/Uninstall.exe"

# A removal of another program's, pending before any of ours: the restart must take it and
# so prove that it ran the removals, and the install must leave it.
sentinel="$work/other-program.tmp"
touch "$sentinel"
# A REGEDIT4 file gives hex(7) in the ANSI code page.
bytes=$(printf '\\??\\%s\0\0\0' "$(windows "$sentinel")" | od -An -v -tx1 |
  tr -s ' \n' ',' | sed 's/^,//; s/,$//')
{
  printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Session Manager]\r\n'
  printf '"PendingFileRenameOperations"=hex(7):%s\r\n' "$bytes"
} >"$work/pending.reg"
"$wine_run" "$prefix" regedit /s "$(windows "$work/pending.reg")" >/dev/null 2>&1
pending | grep -qiF 'other-program.tmp' || fail "the other program's removal could not be set up"

install() {
  local code
  code=$(run "$work/pack/Setup.exe" /VERYSILENT "/DIR=$ide" /ITEMS=help,templates,preferences /SETS=all \
    "/LOG=$(windows "$work/$1")")
  [ "$code" = 0 ] || fail "Setup.exe /VERYSILENT ($1) exited $code"
}

install install-1.log
# Wine runs every program in the one session of its user, whose sets these are.
grep -qF "Personal preference sets: of $user, the user of this session" "$work/install-1.log" ||
  fail "the install log does not say whose personal sets it took"
code=$(quiet_uninstall undo-1.log)
[ "$code" = 0 ] || fail "the first quiet uninstall exited $code"
pending | grep -qiF "$(windows "$uninstaller")" || fail "the undo left no removal of its uninstaller to the restart"

install install-2.log
[ -f "$uninstaller" ] || fail "the second install left no Uninstall.exe"
pending | grep -qiF 'Deutsch\Uninstall' && fail "the second install left the undo's removals pending"
pending | grep -qiF 'other-program.tmp' || fail "the second install dropped the other program's removal"

# The restart, then the end of the session it ran in.
wineboot -r >/dev/null 2>&1
wineserver -k
wineserver -w
[ ! -e "$sentinel" ] || fail "the restart ran no removals: the other program's file stays"
[ -f "$uninstaller" ] || fail "the restart removed the uninstaller of the second install"
cmp -s "$setup" "$uninstaller" || fail "Uninstall.exe after the restart is not a copy of Setup.exe"

code=$(quiet_uninstall undo-2.log)
[ "$code" = 0 ] || fail "the quiet uninstall after the restart exited $code"
grep -qF 'Exit code: 0' "$work/undo-2.log" 2>/dev/null || fail "the undo log after the restart does not end in exit 0"
[ "$(tree | grep -v '\./Deutsch/Uninstall/Uninstall\.exe$')" = "$before" ] ||
  fail "after the last undo the IDE folder or its preference sets differ from before the first install"
[ -z "$(entries_at "$ide")" ] || fail "the entry stayed in the list of installed programs"

[ "$failures" = 0 ] && echo "undo, install again, restart: the uninstaller stays and undoes the install"
exit $((failures > 0))
