#!/usr/bin/env bash
# A pack unpacked on a POSIX disk can hold names that Windows cannot: "\" inside a name,
# which the core would take for a separator, and device names. langpack install must
# refuse them by name, copy the rest, and write nothing outside the IDE folder.
#   posix_names_test.sh LANGPACK
set -euo pipefail
langpack=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

mkdir -p pack/Data/Templates ide/Preferences/Default outside
printf 'DataDir=Data\r\nTemplates=Templates\r\n' >pack/setup.ini
printf 'language' >pack/Data/Odd.lang
printf '[General]\r\nName=Default\r\n' >ide/Preferences/Default/Default.ini
printf 'fine' >pack/Data/Templates/letter.txt
for name in 'x\..\..\..\..\outside\evil.txt' 'nul.txt' 'Com1' 'a:b.txt'; do printf 'evil' >"pack/Data/Templates/$name"; done

status=0
"$langpack" install --pack pack --ide-dir ide --items templates >out.log 2>err.log || status=$?
[ "$status" -eq 1 ] || { echo "exit status $status, not 1" >&2; cat err.log >&2; exit 1; }
for name in 'x\..\..\..\..\outside\evil.txt' 'nul.txt' 'Com1' 'a:b.txt'; do
  grep -qF "Refused \"Templates\\$name\"" err.log || { echo "no refusal of $name" >&2; cat err.log >&2; exit 1; }
done
cmp pack/Data/Templates/letter.txt ide/Odd/Templates/letter.txt
strays=$(find . -path ./pack -prune -o -type f -name '*evil*' -print -o -type f -name 'nul.txt' -print | wc -l)
[ "$strays" -eq 0 ] || { echo "copied where it must not be:" >&2; find . -path ./pack -prune -o -type f -print >&2; exit 1; }
