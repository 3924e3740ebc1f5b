"""The language file of a next IDE version, as Morvane ships it for translators, made from a
plain language file: every translation emptied, the source text of FileMenu.FileOpenItem
changed, FileMenu.FileNewReportWindowItem gone, FileMenu.FileNewDiagramItem new.

    next_version_template.py OLD.txt NEW.txt
"""
import sys

lines = open(sys.argv[1], "rb").read().decode("cp1252").split("\r\n")
out, i = [], 0
while i < len(lines):
    if not lines[i].startswith("||"):
        out.append(lines[i])
        i += 1
        continue
    counts = [int(lines[i][2 + 2 * k:4 + 2 * k]) for k in range(11)]
    fields, i = [], i + 1
    for count in counts:
        fields.append(lines[i:i + count])
        i += count
    if fields[2] == ["FileMenu.FileNewReportWindowItem"]:
        continue
    if fields[2] == ["FileMenu.FileOpenItem"]:
        fields[5] = ["&Open File..."]
    fields[8] = fields[10] = []
    out.append("||" + "".join("%02d" % len(f) for f in fields))
    for f in fields:
        out.extend(f)
    if fields[2] == ["FileMenu.FileNewItem"]:
        out += ["||0100010100010000000000", "MorvaneForm", "FileMenu.FileNewDiagramItem", "Caption", "&Diagram Window"]
open(sys.argv[2], "wb").write("\r\n".join(out).encode("cp1252"))
