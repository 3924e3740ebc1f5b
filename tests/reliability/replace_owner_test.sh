#!/usr/bin/env bash
# An install run as root replaces files that belong to a user: the user's preference set
# and a help file the user had put in place. Each must keep its owner, group and mode, and
# so must the help file its undo puts back, or the user can no longer read their own files.
#   replace_owner_test.sh LANGPACK
set -euo pipefail
langpack=$1
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: giving a file to another user needs root"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

mkdir -p pack/Data ide/Preferences/Default ide/Deutsch
printf 'DataDir=Data\r\nHelp=Deutsch.chm\r\n' >pack/setup.ini
printf 'language' >pack/Data/Deutsch.lang
printf 'help' >pack/Data/Deutsch.chm
printf '[General]\r\nName=Default\r\n' >ide/Preferences/Default/Default.ini
printf 'old help' >ide/Deutsch/Deutsch.chm
chown 65534:65533 ide/Preferences/Default/Default.ini ide/Deutsch/Deutsch.chm
chmod 640 ide/Preferences/Default/Default.ini
chmod 604 ide/Deutsch/Deutsch.chm

# WHEN: each file as the user had it, but for its bytes.
owners_kept() {
  for file in ide/Preferences/Default/Default.ini ide/Deutsch/Deutsch.chm; do
    expected=$([ "$file" = ide/Deutsch/Deutsch.chm ] && echo '65534:65533 604' || echo '65534:65533 640')
    seen=$(stat -c '%u:%g %a' "$file")
    [ "$seen" = "$expected" ] || { echo "$1: $file is $seen, not $expected" >&2; exit 1; }
  done
}

# The undo puts the kept help file back over the installed one, and the set's value before.
"$langpack" install --pack pack --ide-dir ide --items help >/dev/null
owners_kept install
"$langpack" uninstall --ide-dir ide >/dev/null
owners_kept undo
! grep -q 'Language=' ide/Preferences/Default/Default.ini
[ "$(cat ide/Deutsch/Deutsch.chm)" = 'old help' ]

for round in 1 2; do
  "$langpack" install --pack pack --ide-dir ide --items help >/dev/null
  owners_kept "round $round"
done
grep -q 'Language=Deutsch.lang' ide/Preferences/Default/Default.ini
[ "$(cat ide/Deutsch/Deutsch.chm)" = help ]

# One undo takes back both installs: the second wrote over the first's help file and kept
# nothing, so the help file the first replaced comes back over the installed one.
"$langpack" uninstall --ide-dir ide >/dev/null
owners_kept "undo of two installs"
[ "$(cat ide/Deutsch/Deutsch.chm)" = 'old help' ]
echo "owner, group and mode kept over an install, its undo, two installs and their undo"
