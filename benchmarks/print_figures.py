"""Prints the figures of one scripts/bench.sh run as a table: each of our figures, the peer
or limit it is held against, both values, their ratio, and whether the goal is met.

    python3 print_figures.py RESULTS_FOLDER

RESULTS_FOLDER holds what bench.sh collected: Google Benchmark JSON files (medians of
repeated runs, CPU time), and the JSON lines of the Python and Windows programs.
"""

import json
import os
import sys


def load(folder, name):
    with open(os.path.join(folder, name)) as f:
        return json.load(f)


def median_of(benchmark_json, name):
    """The median aggregate of a repeated benchmark (a single run stands for itself)."""
    # A run name carries its fixed settings after the name ("BM_RawCopy/iterations:10").
    runs = [b for b in benchmark_json["benchmarks"] if b["run_name"].split("/")[0] == name]
    medians = [b for b in runs if b.get("aggregate_name") == "median"]
    if medians:
        return medians[0]
    if not runs:
        sys.exit(f"no figures for {name}")
    return runs[0]


def cpu_ms(benchmark):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[benchmark["time_unit"]]
    return benchmark["cpu_time"] * scale


class Table:
    def __init__(self):
        self.rows = []

    def add(self, figure, ours, peer, theirs, unit, goal, met_when):
        ratio = ours / theirs
        self.rows.append((figure, f"{ours:,.2f} {unit}", peer, f"{theirs:,.2f} {unit}", f"{ratio:.3g}",
                          f"{goal}: {'met' if met_when(ratio) else 'NOT met'}"))

    def print(self):
        header = ("Figure", "Ours", "Peer or limit", "Theirs", "Ratio", "Goal")
        widths = [max(len(str(row[i])) for row in self.rows + [header]) for i in range(len(header))]
        line = "| " + " | ".join(h.ljust(w) for h, w in zip(header, widths)) + " |"
        print(line)
        print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
        for row in self.rows:
            print("| " + " | ".join(str(c).ljust(w) for c, w in zip(row, widths)) + " |")


def main():
    folder = sys.argv[1]
    table = Table()

    merge = median_of(load(folder, "ini_merge.json"), "BM_MergeAndSave")
    ours_merge = cpu_ms(merge)
    simpleini = cpu_ms(median_of(load(folder, "simpleini_merge.json"), "BM_SimpleIniMergeAndSave"))
    configparser = load(folder, "configparser_merge.json")["median_ms"]
    profile_api = load(folder, "profile_api_merge.json")
    job = "Merge job + save, CPU"
    table.add(job, ours_merge, "SimpleIni (map)", simpleini, "ms", "as fast or faster", lambda r: r <= 1.0)
    table.add(job, ours_merge, "Python configparser", configparser, "ms", "faster", lambda r: r <= 1.0)
    table.add(job, ours_merge, "profile API, Wine (1 run)", profile_api["cpu_ms"], "ms", "faster", lambda r: r <= 1.0)
    table.add(job, ours_merge, "limit 15 ms", 15.0, "ms", "at most", lambda r: r <= 1.0)

    load_json = load(folder, "language_load.json")
    memcpy = median_of(load_json, "BM_Memcpy")["bytes_per_second"] / 1e9
    unscramble = median_of(load_json, "BM_Unscramble")["bytes_per_second"] / 1e9
    load_file = median_of(load_json, "BM_LoadFromFile")
    table.add("Language file load, 5 MB", load_file["bytes_per_second"] / 1e6, "limit 250 MB/s", 250.0, "MB/s",
              "at least", lambda r: r >= 1.0)
    table.add("Unscramble pass", unscramble, "memcpy", memcpy, "GB/s", "half or more", lambda r: r >= 0.5)
    table.add("Load peak heap / file size", load_file["peak_heap_x_file"], "limit 3x", 3.0, "x", "at most",
              lambda r: r <= 1.0)

    install = load(folder, "install_run.json")
    table.add("Install run (2,000 files, 4 sets)", cpu_ms(median_of(install, "BM_EngineWholeRun")),
              "plain recursive copy", cpu_ms(median_of(install, "BM_RawCopy")), "ms", "within 10%",
              lambda r: r <= 1.1)

    setup = load(folder, "setup_exe.json")
    table.add("Setup.exe size", setup["size_bytes"] / 1e6, "limit 1 MB", 1.0, "MB", "at most", lambda r: r <= 1.0)
    starts = {s["class"]: s["median_ms"] for s in setup["starts"]}
    table.add("Setup.exe start to first page (Wine)", starts["TSetupForm"], "trivial window", starts["MorvaneExampleIde"],
              "ms", "within 1.3x", lambda r: r <= 1.3)

    table.print()
    print()
    print(f"Profile API job, wall time under Wine: {profile_api['wall_ms']:,.0f} ms.")
    print("Start runs (ms): " + "; ".join(
        f"{s['class']} " + ", ".join(f"{t:.0f}" for t in s["runs_ms"]) for s in setup["starts"]))


if __name__ == "__main__":
    main()
