#!/usr/bin/env bash
# The PO round trip through gettext's own tools and a PO library rather than langpack's own
# reader checking itself: the example language file and generated ones exported, checked by
# msgfmt --check, re-wrapped by msgcat, saved by polib (as a PO editor saves), edited, and
# imported, the language file compared byte for byte and looked up; the update across a
# changed file as msgmerge makes it; and bad PO input, which writes nothing.
#   po_tools_test.sh LANGPACK EXAMPLE_LANGUAGE_TXT
set -euo pipefail
langpack=$1 example=$2
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
# The Debian package's polib, also where another python3 comes first on the PATH.
python=python3
"$python" -c 'import polib' 2>/dev/null || python=/usr/bin/python3
"$python" -c 'import polib' || fail "polib is missing (scripts/install-deps.sh installs python3-polib)"

check_po() {
  msgfmt --check -o /dev/null "$1" 2>msgfmt.err || { cat msgfmt.err >&2; fail "msgfmt --check rejects $1"; }
  ! grep -q 'warning' msgfmt.err || { cat msgfmt.err >&2; fail "msgfmt --check warns about $1"; }
}

# A PO file saved by polib as it read it, the way a PO editor rewrites a whole file.
polib_save() {
  "$python" -c 'import polib, sys; polib.pofile(sys.argv[1], wrapwidth=40).save(sys.argv[2])' "$1" "$2"
}

# Exports LANGFILE, runs the PO through gettext and polib and imports each form back: every
# one gives LANGFILE byte for byte.
round_trip() {
  local lang=$1 name=$2 form
  "$langpack" po export "$lang" -o "$name.po" --language de >/dev/null
  check_po "$name.po"
  msgcat --width=30 "$name.po" -o "$name.cat.po"
  polib_save "$name.cat.po" "$name.polib.po"
  for form in "$name.po" "$name.cat.po" "$name.polib.po"; do
    # Written scrambled or plain as the input is, by the extension.
    "$langpack" po import "$lang" "$form" -o "$name.back.${lang##*.}" >/dev/null || fail "$form does not import"
    cmp -s "$lang" "$name.back.${lang##*.}" || fail "$form does not give $lang back byte for byte"
  done
}

# The example language file.
"$langpack" scramble "$example" Deutsch.lang >/dev/null
round_trip Deutsch.lang example

# Edited by a PO library: a translation changed, one added, a multi-line text rewritten.
"$python" - example.cat.po edited.po <<'PY'
import polib, sys
po = polib.pofile(sys.argv[1])
edits = {
    "MorvaneForm.FileMenu": "&Datei (neu)",
    "AboutForm.SystemInfoButton": "System&informationen...",
    "AboutForm.CopyrightLabel": "Alle Rechte vorbehalten.\nÜbersetzt von Katrin Vogel",
}
for entry in po:
    if entry.msgctxt in edits:
        entry.msgstr = edits.pop(entry.msgctxt)
assert not edits, edits
po.save(sys.argv[2])
PY
check_po edited.po
"$langpack" po import Deutsch.lang edited.po -o Edited.lang >import.out || fail "the edited PO does not import"
grep -q 'Took 324 translations (3 changed), 1 untranslated, 0 left out' import.out || fail "import: $(cat import.out)"
lookup() { "$langpack" lookup Edited.lang --item "$@" --encoding utf-8; }
[ "$(lookup MorvaneForm FileMenu)" = '&Datei (neu)' ] || fail "the changed translation: $(lookup MorvaneForm FileMenu)"
[ "$(lookup AboutForm SystemInfoButton)" = 'System&informationen...' ] || fail "the added translation"
[ "$(lookup AboutForm CopyrightLabel)" = 'Alle Rechte vorbehalten. / Übersetzt von Katrin Vogel' ] ||
  fail "the multi-line text: $(lookup AboutForm CopyrightLabel)"
"$langpack" unscramble Deutsch.lang before.txt
"$langpack" unscramble Edited.lang after.txt
[ "$(diff before.txt after.txt | grep -c '^[<>]')" = 10 ] || fail "more changed than the three items: $(diff before.txt after.txt)"

# Generated language files: line ends of every kind, fields of several lines and empty ones,
# empty lines a field loses, counts spelt otherwise, bytes the code page leaves undefined,
# repeated names, text past the last item.
"$python" - <<'PY'
import random
rng = random.Random(25)
words = ["Open", "Save", "&File", "Zeile", "\xe4\xf6\xfc", "50 %", "\x81", "a\tb", "\"q\"", "\\", "#2", " x "]
def text(lines):
    return [" ".join(rng.choice(words) for _ in range(rng.randint(1, 3))) if rng.random() > 0.2 else ""
            for _ in range(lines)]
for n in range(12):
    brk = rng.choice(["\r\n", "\n", "\r"])
    out = [":Deutsch", ":generated %d" % n] + [":"] * 8 + [":free", ": [SETTINGS] ", ":a=1"]
    for i in range(rng.randint(1, 60)):
        fields = [[rng.choice(["F", "G", "", "Messages"])], [], [rng.choice(["A", "B", "A.B", "MN-X"])],
                  [rng.choice(["Caption", "Hint", "Message"])], [], text(rng.choice([0, 1, 1, 2])), [], [],
                  text(rng.choice([0, 1, 1, 3])), [], text(rng.choice([0, 0, 2]))]
        counts = ["%02d" % len(f) for f in fields]
        if rng.random() < 0.2:
            k = rng.randrange(11)
            counts[k] = rng.choice([" %d", "x%d", "+%d", "$%d"]) % len(fields[k])
        out.append("||" + "".join(counts) + rng.choice(["", " ignored"]))
        for f in fields:
            out.extend(f)
    data = brk.join(out) + rng.choice(["", brk])
    open("gen%d.txt" % n, "wb").write(data.encode("latin-1"))
PY
for n in $(seq 0 11); do
  "$langpack" scramble --raw "gen$n.txt" "gen$n.lang" >/dev/null
  round_trip "gen$n.lang" "gen$n"
  round_trip "gen$n.txt" "gen$n-plain"
done

# A new version of the file: one source text changed, one item gone, one new, every
# translation emptied, as a template of the next IDE version comes.
"$python" "$here/next_version_template.py" before.txt template.txt
"$langpack" scramble template.txt Template.lang >/dev/null
"$langpack" po export Template.lang --previous Deutsch.lang -o update.po --language de >update.out
check_po update.po
grep -qx 'MorvaneForm.FileMenu.FileNewReportWindowItem: gone from the new file; kept as an obsolete entry' update.out ||
  fail "the gone item is not named: $(cat update.out)"
grep -q '323 unchanged, 1 with a changed source text (fuzzy), 1 new, 1 gone' update.out || fail "update: $(cat update.out)"
# As msgmerge carries the old PO over to the new file's; but for the new item, where
# msgmerge guesses a translation from similar sources and langpack leaves it untranslated.
"$langpack" po export Template.lang -o template.pot >/dev/null
msgmerge --quiet --previous example.po template.pot -o merged.po
"$python" - update.po merged.po example.po <<'PY'
import polib, sys
ours, theirs, old = (polib.pofile(p) for p in sys.argv[1:])
known = {e.msgctxt for e in old}
def state(po):
    return {(e.msgctxt, e.obsolete): (e.msgid, e.msgstr, e.fuzzy, e.previous_msgid) for e in po if e.msgctxt in known}
a, b = state(ours), state(theirs)
assert a == b, [(k, a.get(k), b.get(k)) for k in set(a) | set(b) if a.get(k) != b.get(k)]
changed = ours.find("&Open File...", msgctxt="MorvaneForm.FileMenu.FileOpenItem")
assert changed.fuzzy and changed.previous_msgid == "&Open..." and changed.msgstr == "Ö&ffnen...", changed
assert ours.find("&Diagram Window", msgctxt="MorvaneForm.FileMenu.FileNewDiagramItem").msgstr == ""
# The translator finishes: the fuzzy entry reviewed, the new one translated.
changed.msgstr, changed.flags = "&Datei öffnen...", []
ours.find("&Diagram Window", msgctxt="MorvaneForm.FileMenu.FileNewDiagramItem").msgstr = "&Diagrammfenster"
ours.save("finished.po")
PY
"$langpack" po import Template.lang finished.po -o Updated.lang >/dev/null || fail "the finished update does not import"
lookup() { "$langpack" lookup Updated.lang --item MorvaneForm "$1" --encoding utf-8; }
[ "$(lookup FileMenu.FileOpenItem)" = '&Datei öffnen...' ] || fail "the reviewed translation"
[ "$(lookup FileMenu.FileNewDiagramItem)" = '&Diagrammfenster' ] || fail "the new translation"
[ "$(lookup FileMenu)" = '&Datei' ] || fail "a carried translation: $(lookup FileMenu)"
"$langpack" po import Template.lang update.po -o Unreviewed.lang >unreviewed.out && fail "a fuzzy entry left out exits 0"
grep -q 'msgctxt "MorvaneForm.FileMenu.FileOpenItem": fuzzy (--fuzzy takes it)' unreviewed.out || fail "$(cat unreviewed.out)"

# Bad PO input: named with its line, and nothing written, not even over an existing file.
bad() {
  local what=$1 expected=$2 code=0
  cp Deutsch.lang Kept.lang
  "$langpack" po import Deutsch.lang bad.po -o Kept.lang 2>bad.err >/dev/null || code=$?
  [ "$code" = 2 ] || fail "$what: exit $code"
  grep -qF "$expected" bad.err || fail "$what: $(cat bad.err)"
  grep -q 'nothing was written' bad.err || fail "$what: $(cat bad.err)"
  cmp -s Deutsch.lang Kept.lang || fail "$what: the output was written"
  "$langpack" po import Deutsch.lang bad.po -o New.lang 2>/dev/null >/dev/null || true
  [ ! -e New.lang ] || fail "$what: a new file was written"
}
sed '0,/^msgstr "&Datei"$/s//msgstr "\&Datei/' example.po >bad.po
bad "a broken entry" "bad.po, line $(grep -n '^msgstr "&Datei$' bad.po | cut -d: -f1): no closing quote"
sed '0,/^msgstr "&Datei"$/s//msgstr "\&Datei 运"/' example.po >bad.po
bad "a character the code page lacks" "bad.po, line $(grep -n '运' bad.po | cut -d: -f1): U+8FD0 is not in code page 1252"
echo "PASS"
