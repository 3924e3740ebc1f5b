#!/usr/bin/env bash
# The walk of docs/translating.md as a translator types it: every command of its sh blocks,
# in order, with langpack, gettext's tools and python3 on the PATH, against the example
# language file, a new version's file made from it and a copy of the example pack. Then
# what the walk says it does: the translation made in step 2 carried over to the new
# version, the fuzzy one accepted, the new item untranslated, and the check's count.
#   translating_doc_test.sh LANGPACK EXAMPLE_LANGUAGE_TXT EXAMPLE_PACK DOC
set -euo pipefail
langpack=$1 example=$2 example_pack=$3 doc=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/bin" "$work/walk"
ln -s "$langpack" "$work/bin/langpack"
# The Debian package's polib, also where another python3 comes first on the PATH.
python3 -c 'import polib' 2>/dev/null || ln -s /usr/bin/python3 "$work/bin/python3"
export PATH=$work/bin:$PATH
python3 -c 'import polib' || fail "polib is missing (scripts/install-deps.sh installs python3-polib)"

cd "$work/walk"
langpack scramble "$example" Deutsch.lang >/dev/null
python3 "$here/next_version_template.py" "$example" next.txt
langpack scramble next.txt Morvane-5.3.lang >/dev/null
cp -r "$example_pack" MyPack

awk '/^```sh$/ { inside = 1; next } /^```$/ { inside = 0 } inside' "$doc" >"$work/walk.sh"
[ "$(grep -c 'langpack po' "$work/walk.sh")" -ge 3 ] || fail "the page gives no walk: $(cat "$work/walk.sh")"
bash -euo pipefail -x "$work/walk.sh" >"$work/walk.out" 2>&1 || { cat "$work/walk.out" >&2; fail "the walk stopped"; }

lookup() { langpack lookup Deutsch.lang --item MorvaneForm "$1" --encoding utf-8; }
[ "$(langpack lookup Deutsch.lang --item AboutForm SystemInfoButton)" = 'System&informationen...' ] ||
  fail "step 2's translation did not reach the new version"
[ "$(lookup FileMenu.FileOpenItem)" = 'Ö&ffnen...' ] || fail "the fuzzy translation was not accepted"
[ "$(lookup FileMenu.FileNewDiagramItem)" = '' ] || fail "the new item is not untranslated"
grep -q 'MorvaneForm.FileMenu.FileNewReportWindowItem: gone from the new file' "$work/walk.out" ||
  fail "the gone item was not named"
grep -qx 'translations: 325 items, 313 translated, 2 untranslated, 10 equal to the source' "$work/walk.out" ||
  fail "the check's count: $(grep translations: "$work/walk.out")"
echo PASS
