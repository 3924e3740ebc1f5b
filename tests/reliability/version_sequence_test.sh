#!/usr/bin/env bash
# A deployment tool's version sequence under Wine, with packs made from the example pack
# with other Version lines: 1.0 installs and the README's detection rule holds; 0.9 over
# it exits 1638 and changes nothing on disk or in the registry; 1.0 again repairs; 1.1
# updates the one entry (DisplayVersion, VersionMajor, VersionMinor); the entry's quiet
# command undoes it, and the detection rule no longer holds, before any restart.
#   version_sequence_test.sh WINE_RUN PREFIX SETUP_EXE EXAMPLE_PACK EXAMPLE_IDE
set -euo pipefail
wine_run=$1 prefix=$2 setup=$3 example_pack=$4 example_ide=$5
work=$(mktemp -d)
trap 'remove_entries_at "$(windows "$work")"; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
source "$(dirname "$0")/wine_script.sh"
source "$(dirname "$0")/uninstall_entries.sh"

# The other script tests install the example pack's Deutsch into this prefix at the same
# time; a language folder of this test's own keeps the plain key its own.
language=VersionSequence
make_pack() {
  local dir="$work/pack-$1"
  lay_pack "$dir"
  mv "$dir/Data/Deutsch.lang" "$dir/Data/$language.lang"
  sed -i "s/^Version=.*/Version=$1\r/" "$dir/setup.ini"
  grep -q "^Version=$1"$'\r'"$" "$dir/setup.ini" || fail "the example pack has no Version line to change"
}
for version in 1.0 0.9 1.1; do make_pack "$version"; done

user=$(wine_user)
lay_ide "$work/ide" "$user"
ide=$(windows "$work/ide")
tree() { (cd "$work/ide" && find . -exec sh -c 'for f; do if [ -f "$f" ]; then md5sum "$f"; else echo "$f/"; fi; done' _ {} + | sort); }

# The Unix side sees an exit code modulo 256 (1638 as 102): a batch file tells the whole
# code, as a deployment tool reads it.
install() {  # VERSION LOG: the exit code
  printf '@echo off\r\n"%s" /VERYSILENT "/DIR=%s" /SETS=all "/LOG=%s"\r\necho exit=%%ERRORLEVEL%%\r\n' \
    "$(windows "$work/pack-$1/Setup.exe")" "$ide" "$(windows "$work/$2")" >"$work/install.bat"
  # cmd exits with the batch file's last code, which is no failure of the script.
  { "$wine_run" "$prefix" cmd /c "$(windows "$work/install.bat")" 2>/dev/null || true; } | tr -d '\r' |
    sed -n 's/^exit=//p'
}

# The rule as the README writes it: the hive the entry is in, the plain key, DisplayVersion
# at least the version.
hive() { entries_at "$ide" | sed -n 's/^Key=\(HKEY_[A-Z_]*\)\\.*/\1/p' | head -1; }
detected() {  # HIVE VERSION
  local shown
  shown=$("$wine_run" "$prefix" reg query "$1\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Morvane language pack $language" \
    /v DisplayVersion 2>/dev/null | tr -d '\r' | sed -n 's/^ *DisplayVersion *REG_SZ *//p') || true
  [ -n "$shown" ] && [ "$(printf '%s\n%s\n' "$2" "$shown" | sort -V | head -1)" = "$2" ]
}

code=$(install 1.0 install-1.0.log)
[ "$code" = 0 ] || fail "installing 1.0 exited $code"
entry=$(entries_at "$ide")
[ "$(value_of DisplayVersion "$entry")" = 1.0 ] || fail "after 1.0 the entry's DisplayVersion is '$(value_of DisplayVersion "$entry")'"
[ "$(value_of Publisher "$entry")" = "Morvane Community Translations" ] ||
  fail "the entry's Publisher is '$(value_of Publisher "$entry")'"
where=$(hive)
[ -n "$where" ] || fail "no entry for $ide"
key=$(value_of Key "$entry")
expected="$where\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Morvane language pack $language"
[ "${key,,}" = "${expected,,}" ] || fail "the entry's key is '$key'"
detected "$where" 1.0 || fail "the detection rule does not hold after installing 1.0"

# The entry's own key read as it stands, not found by a walk of the list that other tests
# change meanwhile.
entry_values() { "$wine_run" "$prefix" reg query "$key" 2>/dev/null | tr -d '\r'; }
tree_before=$(tree)
entry_before=$(entry_values)
[ -n "$entry_before" ] || fail "the entry's key $key cannot be read"
code=$(install 0.9 install-0.9.log)
[ "$code" = 1638 ] || fail "installing 0.9 over 1.0 exited $code, not 1638"
[ "$(tree)" = "$tree_before" ] || fail "the refused install of 0.9 changed the IDE folder"
[ "$(entry_values)" = "$entry_before" ] || fail "the refused install of 0.9 changed the entry"
grep -qF 'Outcome: not installed: a newer version is installed' "$work/install-0.9.log" ||
  fail "the log of 0.9 does not say why"
grep -qF 'Exit code: 1638' "$work/install-0.9.log" || fail "the log of 0.9 has no exit code 1638"

code=$(install 1.0 repair.log)
[ "$code" = 0 ] || fail "installing 1.0 again exited $code"
grep -qF 'Version: repair, the same version 1.0 again' "$work/repair.log" || fail "the log of 1.0 again says no repair"

code=$(install 1.1 install-1.1.log)
[ "$code" = 0 ] || fail "installing 1.1 exited $code"
grep -qF 'Version: update from 1.0 to 1.1' "$work/install-1.1.log" || fail "the log of 1.1 says no update"
entry=$(entries_at "$ide")
[ "$(grep -c '^Key=' <<<"$entry")" = 1 ] || fail "after 1.1 the folder has these entries: $(grep '^Key=' <<<"$entry")"
[ "$(value_of DisplayVersion "$entry")" = 1.1 ] || fail "after 1.1 the entry's DisplayVersion is '$(value_of DisplayVersion "$entry")'"
[ "$(value_of VersionMajor "$entry")" = 0x1 ] || fail "VersionMajor is '$(value_of VersionMajor "$entry")'"
[ "$(value_of VersionMinor "$entry")" = 0x1 ] || fail "VersionMinor is '$(value_of VersionMinor "$entry")'"
detected "$where" 1.1 || fail "the detection rule for 1.1 does not hold after installing 1.1"
detected "$where" 1.2 && fail "the detection rule for 1.2 holds after installing 1.1"

# The quiet command as the entry holds it: the quoted program, then its switches.
quiet=$(value_of QuietUninstallString "$entry")
program=${quiet#\"}
program=${program%%\"*}
switches=${quiet##*\" }
# shellcheck disable=SC2086 # the switches are separate words, as the system splits them
code=$(run "$(WINEPREFIX=$prefix winepath -u "$program" 2>/dev/null)" $switches "/LOG=$(windows "$work/undo.log")")
[ "$code" = 0 ] || fail "the quiet uninstall exited $code"
detected "$where" 1.0 && fail "the detection rule still holds after the undo"
[ -z "$(entries_at "$ide")" ] || fail "the entry stayed in the list of installed programs"

[ "$failures" = 0 ] && echo "Version sequence: 1.0 installed and detected, 0.9 refused with 1638, 1.0 repaired, 1.1 updated, undone and no longer detected"
exit $((failures > 0))
