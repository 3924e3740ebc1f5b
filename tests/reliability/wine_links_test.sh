#!/usr/bin/env bash
# The Windows langpack under Wine against Unix links planted in the pack and below the IDE
# folder, seen through Z:. A Windows program cannot make links under Wine, so the links are
# made here. Nothing outside the IDE folder may change, and every link on the way is named;
# nor is a log written through a link at its path.
#   wine_links_test.sh WINE_RUN PREFIX LANGPACK_EXE
set -euo pipefail
wine_run=$1 prefix=$2 langpack=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

windows() { printf 'Z:%s' "${1//\//\\}"; }

layout() {
  rm -rf "$work/t"
  mkdir -p "$work/t/Pack/Data/sub" "$work/t/Pack/Data/Templates/Group1" "$work/t/Pack/Data/Templates/Group2" \
    "$work/t/IDE/Preferences/Default" "$work/t/IDE/sub" "$work/t/Elsewhere"
  cd "$work/t"
  printf 'DataDir=Data\r\nHelp=Deutsch.chm\r\nTemplates=Templates\r\nFiles=sub\\extra.txt\r\n' >Pack/setup.ini
  printf language >Pack/Data/Deutsch.lang
  printf help >Pack/Data/Deutsch.chm
  printf extra >Pack/Data/sub/extra.txt
  printf a >Pack/Data/Templates/Group1/a.sql
  printf b >Pack/Data/Templates/Group1/b.sql
  printf c >Pack/Data/Templates/Group2/c.sql
  printf '[General]\r\nName=Default\r\n' >IDE/Preferences/Default/Default.ini
  printf secret >Elsewhere/secret.txt
  printf '[General]\r\nName=Default\r\n' >Elsewhere/set.ini
}

snapshot() { (cd "$1" && find . -printf '%p %y %l\n' | sort && find . -type f -exec md5sum {} + | sort); }

install() {
  "$wine_run" "$prefix" "$langpack" install --pack "$(windows "$work/t/Pack")" --ide-dir "$(windows "$work/t/$1")" \
    --items all >"$work/out" 2>"$work/err" && echo 0 || echo $?
}

fail() {
  echo "FAIL: $*" >&2
  sed 's/^/  | /' "$work/err" >&2
  failures=$((failures + 1))
}

# link below the test folder, what it names, the path the refusal names, a file still installed.
# Wine's search shows a link to a file as a plain file, so the copy is what refuses such a
# link in a template folder, and it names the link in full.
while read -r link names refused still; do
  layout
  rm -rf "$link"
  ln -s "$work/t/$names" "$link"
  before=$(snapshot Elsewhere)
  code=$(install IDE)
  [ "$code" = 1 ] || fail "$link: exit $code, not 1"
  [[ "$refused" == IDE* || "$refused" == Pack* ]] && refused=$(windows "$work/t/$refused")
  grep -qF "Refused \"$refused\": a link or junction" "$work/err" || fail "$link: no refusal of $refused"
  [ "$(snapshot Elsewhere)" = "$before" ] || fail "$link: Elsewhere changed"
  [ -f "$still" ] || fail "$link: $still not installed"
  ! grep -rqs secret IDE || fail "$link: a secret reached the IDE folder"
done <<'CASES'
IDE/sub Elsewhere IDE\sub IDE/Deutsch/Deutsch.chm
Pack/Data/Templates/Group1/evil.sql Elsewhere/secret.txt Pack\Data\Templates\Group1\evil.sql IDE/Deutsch/Templates/Group1/a.sql
Pack/Data/Templates/Group2/loop Pack Templates\Group2\loop IDE/Deutsch/Templates/Group2/c.sql
Pack/Data/Deutsch.chm Elsewhere/secret.txt Pack\Data\Deutsch.chm IDE/Deutsch/Templates/Group1/a.sql
Pack/Data/sub Elsewhere Pack\Data\sub IDE/Deutsch/Deutsch.chm
CASES

# The install record lives in the language folder: where that folder is a link, the install
# stops before it writes anything, and says why.
layout
rm -rf IDE/Deutsch
ln -s "$work/t/Elsewhere" IDE/Deutsch
before=$(snapshot Elsewhere)
ide_before=$(snapshot IDE)
code=$(install IDE)
[ "$code" = 1 ] || fail "IDE/Deutsch: exit $code, not 1"
grep -qF "Install stopped: Cannot record the step for undo: \"$(windows "$work/t/IDE/Deutsch")\": a link or junction" \
  "$work/err" || fail "IDE/Deutsch: the stop does not name the link"
[ "$(snapshot Elsewhere)" = "$before" ] || fail "IDE/Deutsch: Elsewhere changed"
[ "$(snapshot IDE)" = "$ide_before" ] || fail "IDE/Deutsch: the IDE folder changed"

# Targets that are links to files are replaced; what they name stays as it was.
for target in IDE/Deutsch.lang IDE/sub/extra.txt; do
  layout
  mkdir -p "$(dirname "$target")"
  rm -f "$target"
  ln -s "$work/t/Elsewhere/secret.txt" "$target"
  before=$(snapshot Elsewhere)
  code=$(install IDE)
  [ "$code" = 0 ] || fail "$target: exit $code, not 0"
  [ ! -L "$target" ] || fail "$target: still a link"
  [ "$(snapshot Elsewhere)" = "$before" ] || fail "$target: Elsewhere changed"
done

# A preference set, or a folder of sets, that is a link is passed over and named: neither
# read nor written through, nor replaced; the run ends as for a refused line of the pack.
for link in IDE/Preferences/Default/Default.ini IDE/Preferences/Default; do
  layout
  rm -rf "$link"
  names=$work/t/Elsewhere/set.ini
  [ "$link" = IDE/Preferences/Default ] && names=$work/t/Elsewhere
  ln -s "$names" "$link"
  before=$(snapshot Elsewhere)
  code=$(install IDE)
  [ "$code" = 1 ] || fail "$link: exit $code, not 1"
  [ -L "$link" ] || fail "$link: no longer a link"
  grep -qF "Preference set passed over: \"$(windows "$work/t/$link")\": a link or junction" "$work/err" ||
    fail "$link: not named as passed over"
  [ "$(snapshot Elsewhere)" = "$before" ] || fail "$link: Elsewhere changed"
done

# The IDE folder itself may be a link.
layout
ln -s "$work/t/IDE" IdeLink
code=$(install IdeLink)
[ "$code" = 0 ] || fail "IdeLink: exit $code, not 0"
[ "$(cat IDE/Deutsch/Templates/Group2/c.sql 2>/dev/null)" = c ] || fail "IdeLink: templates not installed"

# A log whose path is a link, one naming nothing too, or a second name of another file, is
# not written: what it names keeps its bytes, nothing is made where it points, the install
# goes on, and langpack says the log was not written.
for kind in symbolic dangling hard; do
  layout
  case $kind in
    symbolic) ln -s "$work/t/Elsewhere/secret.txt" run.log ;;
    dangling) ln -s "$work/t/Elsewhere/made.txt" run.log ;;
    hard) ln Elsewhere/secret.txt run.log ;;
  esac
  before=$(snapshot Elsewhere)
  code=$("$wine_run" "$prefix" "$langpack" install --pack "$(windows "$work/t/Pack")" --ide-dir \
    "$(windows "$work/t/IDE")" --items all --log "$(windows "$work/t/run.log")" >"$work/out" 2>"$work/err" &&
    echo 0 || echo $?)
  [ "$code" = 0 ] || fail "log at a $kind link: exit $code, not 0"
  grep -qF "langpack install: the log was not written: " "$work/err" || fail "log at a $kind link: not told"
  [ "$(snapshot Elsewhere)" = "$before" ] || fail "log at a $kind link: Elsewhere changed"
  [ -f IDE/Deutsch/Deutsch.chm ] || fail "log at a $kind link: nothing installed"
done

[ "$failures" = 0 ] && echo "links under Wine: nothing written through them"
exit $((failures > 0))
