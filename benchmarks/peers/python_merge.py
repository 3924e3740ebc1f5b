"""The peer of ini_merge_benchmark in Python: the same merge job done with configparser.

    python3 configparser_merge.py FOLDER REPETITIONS

FOLDER holds set.ini and pack.ini (write_merge_workload makes them). Each repetition parses
the set (not timed), then merges the pack and saves the set (timed in CPU time, as the
C++ benchmarks are). Prints one JSON object: the median and every run in milliseconds.
"""

import configparser
import json
import os
import statistics
import sys
import time

SECTION = "Preferences"


def parse(text):
    # Keys keep their letter case; values are taken as they stand. The set's continuation
    # lines ("=..." lines) are no grammar of configparser: it reports them after reading
    # everything else, which is kept.
    parser = configparser.ConfigParser(strict=False, interpolation=None)
    parser.optionxform = str
    try:
        parser.read_string(text)
    except configparser.ParsingError:
        pass
    return parser


def main():
    folder, repetitions = sys.argv[1], int(sys.argv[2])
    with open(os.path.join(folder, "set.ini"), encoding="latin-1") as f:
        set_text = f.read()
    pack = parse(open(os.path.join(folder, "pack.ini"), encoding="latin-1").read())
    pack_values = list(pack[SECTION].items())
    target = os.path.join(folder, "configparser-merged.ini")
    runs = []
    for _ in range(repetitions):
        preference_set = parse(set_text)
        start = time.process_time()
        written = 0
        for key, value in pack_values:
            if not preference_set.get(SECTION, key, fallback=""):
                preference_set.set(SECTION, key, value)
                written += 1
        with open(target, "w", encoding="latin-1") as f:
            preference_set.write(f)
        runs.append((time.process_time() - start) * 1000)
        if written != len(pack_values) // 2:
            sys.exit(f"configparser wrote {written} keys, not {len(pack_values) // 2}")
    os.remove(target)
    print(json.dumps({"median_ms": statistics.median(runs), "runs_ms": runs}))


if __name__ == "__main__":
    main()
