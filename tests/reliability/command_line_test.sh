#!/usr/bin/env bash
# The command line as Setup.exe and langpack read it under Wine: split from the system's
# UTF-16 text, so a character the ANSI code page lacks is refused (exit 2, naming the
# argument) rather than passed on as a look-alike, and a "\" before the closing quote of
# /DIR="...\" is refused rather than swallowing the switches after it.
#   command_line_test.sh WINE_RUN PREFIX SETUP_EXE LANGPACK_EXE EXAMPLE_PACK
set -euo pipefail
wine_run=$1 prefix=$2 setup=$3 langpack=$4 example_pack=$5
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
source "$(dirname "$0")/wine_script.sh"

# A Morvane folder by its Preferences folder: anything else in it was written by a run.
mkdir -p "$work/ide/Preferences"
lay_pack "$work/pack"
program=$(windows "$work/pack/Setup.exe")
log=$(windows "$work/setup.log")

# "id" and a "ē", which no Western code page holds and best fit makes an "e": the IDE folder
# "ide" must not be taken for it.
code=$(run "$work/pack/Setup.exe" /VERYSILENT "/DIR=$(windows "$work/id")"$'\xc4\x93' "/LOG=$log")
[ "$code" = 2 ] || fail "Setup.exe with a folder its code page lacks exited $code, not 2"
[ "$(ls -A "$work/ide")" = Preferences ] || fail "Setup.exe took a folder its code page lacks for a look-alike"
message=$("$wine_run" "$prefix" "$langpack" install --ide-dir "C:\\"$'\xc4\x93' 2>&1 >/dev/null | tr -d '\r') &&
  code=0 || code=$?
[ "$code" = 2 ] || fail "langpack with an argument its code page lacks exited $code, not 2"
grep -qF 'holds a character' <<<"$message" || fail "langpack did not say why: $message"

# The line as a distribution tool writes it, from a batch file, which passes it on as it stands.
run_line() {
  printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$work/run.bat"
  run cmd /c "$(windows "$work/run.bat")"
}
ide=$(windows "$work/ide")
code=$(run_line "$program /VERYSILENT /DIR=\"$ide\\\" /LOG=$log")
[ "$code" = 2 ] || fail "Setup.exe with /DIR=\"...\\\" exited $code, not 2"
[ "$(ls -A "$work/ide")" = Preferences ] || fail "Setup.exe with /DIR=\"...\\\" wrote into the IDE folder"
code=$(run_line "$program /VERYSILENT /DIR=\"$ide\\\\\" /ITEMS=help /LOG=$log")
[ "$code" = 0 ] || fail "Setup.exe with /DIR=\"...\\\\\" exited $code, not 0"
[ -e "$work/ide/Deutsch.lang" ] || fail "Setup.exe with /DIR=\"...\\\\\" installed nothing"

[ "$failures" = 0 ] && echo "Setup.exe and langpack: arguments split from UTF-16, look-alikes and stray quotes refused"
exit $((failures > 0))
