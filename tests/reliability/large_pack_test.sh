#!/usr/bin/env bash
# langpack install of a pack with FILES template files (100,000 unless given) in 100
# folders: every file must arrive, and nothing temporary may stay.
#   large_pack_test.sh LANGPACK [FILES]
set -euo pipefail
langpack=$1
files=${2:-100000}
per_folder=$((files / 100))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

mkdir -p pack/Data/Templates ide/Preferences/Default
printf 'DataDir=Data\r\nTemplates=Templates\r\n' >pack/setup.ini
printf 'language' >pack/Data/Big.lang
printf '[General]\r\nName=Default\r\n' >ide/Preferences/Default/Default.ini
for ((group = 0; group < 100; group++)); do
  folder=pack/Data/Templates/G$group
  mkdir "$folder"
  (cd "$folder" && for ((i = 0; i < per_folder; i++)); do echo "template $group-$i" >"t$i.sql"; done)
done

start=$(date +%s)
"$langpack" install --pack pack --ide-dir ide --items templates >install.log
echo "installed $((per_folder * 100)) files in $(($(date +%s) - start))s"
copied=$(find ide/Big/Templates -type f | wc -l)
[ "$copied" -eq $((per_folder * 100)) ] || { echo "copied $copied files, not $((per_folder * 100))" >&2; exit 1; }
last=G99/t$((per_folder - 1)).sql
cmp "pack/Data/Templates/$last" "ide/Big/Templates/$last"
grep -q $'^Language=Big.lang\r$' ide/Preferences/Default/Default.ini
left=$(find ide -name '*.tmp-*' | wc -l)
[ "$left" -eq 0 ] || { echo "$left temporary files left" >&2; exit 1; }
