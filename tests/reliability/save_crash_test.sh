#!/usr/bin/env bash
# Kills `langpack ini set` at random moments while it saves a preference set of a few MB,
# round after round: the set must hold its old or its new content whole every time, and
# only the killed runs may leave a temporary file behind.
#   save_crash_test.sh LANGPACK [ROUNDS]
set -euo pipefail
source "$(dirname "$0")/kill_at_random.sh"
langpack=$1
rounds=${2:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Long lines make parsing cheap next to writing, so that many kills land in the save itself.
awk 'BEGIN {
  printf "[General]\r\nName=Big\r\n[Preferences]\r\n"
  padding = sprintf("%2000s", "")
  for (i = 0; i < 2000; i++) printf "Key%04d=%d%s\r\n", i, i, padding
}' >old.ini
cp old.ini new.ini
"$langpack" ini set new.ini Preferences Language Deutsch.lang
if cmp -s old.ini new.ini; then echo "the set did not change" >&2; exit 1; fi

# How long one whole save takes, so that the kills fall before, during and after it.
cp old.ini set.ini
start=$(date +%s%N)
"$langpack" ini set set.ini Preferences Language Deutsch.lang
micros=$((($(date +%s%N) - start) / 1000))
rm -f set.ini.tmp-*

torn=0
for ((round = 0; round < rounds; round++)); do
  cp old.ini set.ini
  kill_at_random "$micros" "$langpack" ini set set.ini Preferences Language Deutsch.lang
  if ! cmp -s set.ini old.ini && ! cmp -s set.ini new.ini; then
    torn=$((torn + 1))
    echo "round $round: the set holds neither its old nor its new content" >&2
  fi
done
left=$(find . -maxdepth 1 -name 'set.ini.tmp-*' | wc -l)
echo "$rounds rounds of a $(stat -c %s old.ini)-byte save taking ${micros}us: $killed killed, $completed completed," \
  "$torn torn, $left temporary files left"
[ "$torn" -eq 0 ] || exit 1
if [ "$left" -gt "$killed" ]; then
  echo "more temporary files than killed saves" >&2
  exit 1
fi
