"""The peers of ini_merge_benchmark in Python: the same merge job done with configparser
(the standard library's map of sections and keys) or with iniparse (Debian's
python3-iniparse, which keeps the text it read).

    python3 python_merge.py configparser|iniparse FOLDER REPETITIONS [KEEP]

FOLDER holds set.ini and pack.ini (write_merge_workload makes them). Each repetition parses
the set (not timed), then merges the pack and saves the set (timed in CPU time, as the
C++ benchmarks are). Prints one JSON object: the median and every run in milliseconds.
With KEEP, the saved set of the last repetition stays there.
"""

import configparser
import io
import json
import os
import statistics
import sys
import time

SECTION = "Preferences"


class ConfigParserSet:
    def __init__(self, text):
        # Keys keep their letter case; values are taken as they stand. The set's
        # continuation lines ("=..." lines) are no grammar of configparser: it reports them
        # after reading everything else, which is kept.
        self.parser = configparser.ConfigParser(strict=False, interpolation=None)
        self.parser.optionxform = str
        try:
            self.parser.read_string(text)
        except configparser.ParsingError:
            pass

    def get(self, key):
        return self.parser.get(SECTION, key, fallback="")

    def set(self, key, value):
        self.parser.set(SECTION, key, value)

    def write(self, f):
        self.parser.write(f)


class IniParseSet:
    def __init__(self, text):
        from iniparse import INIConfig
        # Keys keep their letter case; lines it cannot read (the "=..." continuation lines)
        # are kept as they stand instead of ending the parse.
        self.config = INIConfig(io.StringIO(text), optionxformvalue=None, parse_exc=False)
        self.section = self.config[SECTION]

    def get(self, key):
        from iniparse.config import Undefined
        value = self.section[key]
        return "" if isinstance(value, Undefined) else value

    def set(self, key, value):
        self.section[key] = value

    def write(self, f):
        f.write(str(self.config))


PEERS = {"configparser": ConfigParserSet, "iniparse": IniParseSet}


def main():
    peer, folder, repetitions = PEERS[sys.argv[1]], sys.argv[2], int(sys.argv[3])
    keep = len(sys.argv) > 4 and sys.argv[4] == "KEEP"
    with open(os.path.join(folder, "set.ini"), encoding="latin-1", newline="") as f:
        set_text = f.read()
    with open(os.path.join(folder, "pack.ini"), encoding="latin-1", newline="") as f:
        pack = ConfigParserSet(f.read())
    pack_values = list(pack.parser[SECTION].items())
    target = os.path.join(folder, f"{sys.argv[1]}.ini")
    runs = []
    for _ in range(repetitions):
        preference_set = peer(set_text)
        start = time.process_time()
        written = 0
        for key, value in pack_values:
            if not preference_set.get(key):
                preference_set.set(key, value)
                written += 1
        with open(target, "w", encoding="latin-1", newline="") as f:
            preference_set.write(f)
        runs.append((time.process_time() - start) * 1000)
        if written != len(pack_values) // 2:
            sys.exit(f"{sys.argv[1]} wrote {written} keys, not {len(pack_values) // 2}")
    if not keep:
        os.remove(target)
    print(json.dumps({"median_ms": statistics.median(runs), "runs_ms": runs}))


if __name__ == "__main__":
    main()
