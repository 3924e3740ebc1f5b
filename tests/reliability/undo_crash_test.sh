#!/usr/bin/env bash
# Kills `langpack install` at random moments of a real install of a pack of a few hundred
# files, then undoes it with `langpack uninstall`, round after round: the IDE folder and
# its preference sets must come back byte for byte every time. Every other round installs
# again after the kill before the undo, which must then take back both runs.
#   undo_crash_test.sh LANGPACK [ROUNDS]
set -euo pipefail
source "$(dirname "$0")/kill_at_random.sh"
langpack=$1
rounds=${2:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

mkdir -p pack/Data ide.before/Preferences/Default
printf 'Title=Crash\r\nDataDir=Data\r\nFiles=readme.txt\r\nHelp=help.chm\r\nTemplates=Templates\r\nPreferences=prefs.ini\r\n' \
  >pack/setup.ini
printf 'language' >pack/Data/Crash.lang
printf 'the pack readme' >pack/Data/readme.txt
printf 'help' >pack/Data/help.chm
awk 'BEGIN { printf "[Preferences]\r\n"; for (i = 0; i < 200; i++) printf "Key%04d=translated %d\r\n", i, i }' \
  >pack/Data/prefs.ini
for ((group = 0; group < 10; group++)); do
  mkdir -p "pack/Data/Templates/Group$group"
  for ((i = 0; i < 30; i++)); do echo "template $group-$i" >"pack/Data/Templates/Group$group/t$i.sql"; done
done
# The IDE folder as its user has it: a readme of its own the pack replaces, a set with
# values the pack leaves alone, and one without the section the pack writes.
printf 'the IDE readme' >ide.before/readme.txt
printf '[General]\r\nName=Default\r\n[Preferences]\r\nLanguage=English.lang\r\nKey0001=mine\r\nKey0002=\r\n' \
  >ide.before/Preferences/Default/Default.ini
printf '; kept as it is\r\n[General]\r\nName=Other\r\n' >ide.before/Preferences/Default/Other.ini

# Every folder and file of a tree, with the files' bytes, as one comparable text.
tree() { (cd "$1" && find . -printf '%y %p\n' | LC_ALL=C sort && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha1sum); }
before=$(tree ide.before)
install() { "$langpack" install --pack pack --ide-dir ide --sets all; }

# How long one whole install takes, so that the kills fall before, during and after it.
cp -a ide.before ide
start=$(date +%s%N)
install >/dev/null
micros=$((($(date +%s%N) - start) / 1000))
"$langpack" uninstall --ide-dir ide >/dev/null
[ "$(tree ide)" = "$before" ] || { echo "an install that was not killed did not come off whole" >&2; exit 1; }

rerun=0 no_record=0 failed=0
for ((round = 0; round < rounds; round++)); do
  rm -rf ide
  cp -a ide.before ide
  kill_at_random "$micros" "$langpack" install --pack pack --ide-dir ide --sets all
  if ((round % 2)); then
    install >/dev/null
    rerun=$((rerun + 1))
  fi
  status=0
  # Named, as a kill between making the language folder and its record folder leaves an
  # empty folder that no record points to.
  "$langpack" uninstall --ide-dir ide --language Crash >uninstall.log 2>&1 || status=$?
  # A kill before the record's first entry leaves nothing to undo, and nothing installed.
  if [ "$status" -eq 2 ] && grep -qi 'there is no install record' uninstall.log; then
    no_record=$((no_record + 1))
  elif [ "$status" -ne 0 ]; then
    echo "round $round: langpack uninstall exited $status" >&2
    cat uninstall.log >&2
  fi
  if [ "$(tree ide)" != "$before" ]; then
    failed=$((failed + 1))
    echo "round $round: the IDE folder differs from before the install after ${delay}us" >&2
    diff <(echo "$before") <(tree ide) >&2 || true
  fi
done
echo "$rounds rounds of an install of $(find pack/Data -type f | wc -l) files taking ${micros}us: $killed killed," \
  "$completed completed, $rerun installed again, $no_record without a record; $failed not undone whole"
[ "$failed" -eq 0 ]
