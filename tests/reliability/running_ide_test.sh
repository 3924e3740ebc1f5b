#!/usr/bin/env bash
# A Morvane running from the IDE folder stops langpack install and uninstall with "try
# again later" (75, EX_TEMPFAIL, as a POSIX status holds 1618) however the folder is spelled (doubled or "." parts, a trailing "/.", relative, through a link), since
# the guard takes the running program by the file it is; --force goes on. A relative folder
# is recorded absolute, so an undo started from elsewhere puts back the same sets. The
# running Morvane is a copy of sleep (a file of its own, not a link to /bin/sleep).
#   running_ide_test.sh LANGPACK EXAMPLE_PACK EXAMPLE_IDE
set -euo pipefail
langpack=$1 example_pack=$2 example_ide=$3
work=$(mktemp -d)
trap 'kill "${ide_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
cd "$work"
cp -r "$example_pack" pack
cp -r "$example_ide" ide
mkdir -p "ide/Preferences/$(id -un)" other
cp ide/Preferences/USER/*.ini "ide/Preferences/$(id -un)/" 2>/dev/null || true
cp "$(readlink -f "$(command -v sleep)")" ide/Morvane.exe
ln -s ide linked
printf '[Preferences]\r\nLanguage=English.lang\r\n' >other/extra.ini
tree() { (find ide other -type f -not -path ide/Morvane.exe -exec md5sum {} + | sort); }
before=$(tree)
core() { printf '%s' "${1//\//\\}"; }
status() { "$@" >/dev/null 2>"$work/err.log" && echo 0 || echo $?; }

spellings=("/$work/ide" "$work/./ide" "/.$work/ide" "$work/ide/." "$work/ide/" "$work/other/../ide" ide ./ide ide/. linked)
ide/Morvane.exe 600 &
ide_pid=$!
for spelling in "${spellings[@]}"; do
  code=$(status "$langpack" install --pack pack --ide-dir "$spelling")
  [ "$code" = 75 ] || fail "install --ide-dir $spelling exited $code while Morvane ran, not 75"
  grep -qF "Morvane is running ($work/ide/Morvane.exe)" err.log || fail "install --ide-dir $spelling: $(cat err.log)"
done
[ "$(tree)" = "$before" ] || fail "an install wrote into the folder while Morvane ran"

# Installed for the undo while Morvane runs, from a relative folder and set file; the set
# outside the folder is named again to the undo, relative to where it starts.
code=$(status "$langpack" install --pack pack --ide-dir ide --force \
  --sets ide/Preferences/Default/Default.ini,./ide/Preferences/Default/Developer.ini,other/extra.ini)
[ "$code" = 0 ] || fail "install --force exited $code: $(cat err.log)"
record=ide/Deutsch/Uninstall/Record.ini
grep -qxF "IDEFolder=$(core "$work/ide")"$'\r' "$record" || fail "the record's IDEFolder is not absolute: $(grep IDEFolder "$record")"
sets=$(grep '^Set=' "$record" | sort -u | tr -d '\r')
[ "$(wc -l <<<"$sets")" = 3 ] || fail "the record does not name the three sets once each: $sets"
while read -r set; do
  case "$set" in
    "Set=$(core "$work/ide/Preferences/Default/")"*.ini | "Set=$(core "$work/other/extra.ini")") ;;
    *) fail "a relative or other set in the record: $set" ;;
  esac
done <<<"$sets"
for spelling in "${spellings[@]}"; do
  code=$(status "$langpack" uninstall --ide-dir "$spelling")
  [ "$code" = 75 ] || fail "uninstall --ide-dir $spelling exited $code while Morvane ran, not 75"
  grep -qF "Morvane is running ($work/ide/Morvane.exe)" err.log || fail "uninstall --ide-dir $spelling: $(cat err.log)"
done
[ -f "$record" ] || fail "an uninstall refused still undid the install"
(cd other && "$langpack" uninstall --ide-dir "$work/ide" --force --sets extra.ini >/dev/null 2>"$work/err.log") ||
  fail "uninstall --force from another folder: $(cat err.log)"
[ "$(tree)" = "$before" ] || fail "the undo started from another folder left the folder changed"
kill "$ide_pid"
wait "$ide_pid" 2>/dev/null || true

# Nothing runs: every spelling installs, and undoes.
for spelling in "${spellings[@]}"; do
  code=$(status "$langpack" install --pack pack --ide-dir "$spelling")
  [ "$code" = 0 ] || fail "install --ide-dir $spelling exited $code with no Morvane running: $(cat err.log)"
done
code=$(status "$langpack" uninstall --ide-dir ide/.)
[ "$code" = 0 ] || fail "uninstall with no Morvane running exited $code: $(cat err.log)"
rm ide/Morvane.exe
code=$(status "$langpack" install --pack pack --ide-dir ide)
[ "$code" = 0 ] || fail "install into a folder without Morvane.exe exited $code: $(cat err.log)"

[ "$failures" = 0 ] && echo "a running Morvane stops install and uninstall however the folder is spelled"
exit $((failures > 0))
