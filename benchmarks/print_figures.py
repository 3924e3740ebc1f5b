"""Prints the figures of one scripts/bench.sh run as a table: each of our figures, the peer
or limit it is held against, both values, their ratio, and whether the goal is met; then
how the ratios hold as the work grows, which merge keeps which lines, and the raw runs.

    python3 print_figures.py RESULTS_FOLDER

RESULTS_FOLDER holds what bench.sh collected: Google Benchmark JSON files (medians of
repeated runs, CPU time), the JSON lines of the fresh-process loads and of the merge job's
heap, the Python peers and the Windows programs, and in kept/ the set each merge saved.
"""

import json
import os
import statistics
import sys
from collections import Counter

MERGE_SCALES = (1, 10, 100)  # times the 10,000-line job
INSTALL_SCALES = (1, 4, 16)  # times the 2,000 files and 10,000-line sets
# A ratio counts as flat while its largest and smallest value stay within this factor, and
# a step as linear while its cost grows by at most this factor more than its work.
FLAT = 1.25
LINEAR = 1.25


def load(folder, name):
    with open(os.path.join(folder, name)) as f:
        return json.load(f)


def load_lines(folder, name):
    with open(os.path.join(folder, name)) as f:
        return [json.loads(line) for line in f if line.strip()]


def median_of(benchmark_json, name):
    """The median aggregate of a repeated benchmark (a single run stands for itself)."""
    # A run name carries its fixed settings after its name and arguments
    # ("BM_RawCopy/4/iterations:3").
    def plain(run_name):
        return "/".join(part for part in run_name.split("/") if ":" not in part)

    runs = [b for b in benchmark_json["benchmarks"] if plain(b["run_name"]) == name]
    medians = [b for b in runs if b.get("aggregate_name") == "median"]
    if medians:
        return medians[0]
    if not runs:
        sys.exit(f"no figures for {name}")
    return runs[0]


def cpu_ms(benchmark):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[benchmark["time_unit"]]
    return benchmark["cpu_time"] * scale


def at_most(limit):
    return lambda r: r <= limit


class Table:
    def __init__(self):
        self.rows = []

    def add(self, figure, ours, peer, theirs, unit, goal, met_when=None):
        """Without met_when the row only shows the ratio, against no goal."""
        ratio = ours / theirs
        verdict = goal if met_when is None else f"{goal}: {'met' if met_when(ratio) else 'NOT met'}"
        self.rows.append((figure, f"{ours:,.2f} {unit}", peer, f"{theirs:,.2f} {unit}", f"{ratio:.3g}", verdict))
        return ratio

    def print(self):
        header = ("Figure", "Ours", "Peer or limit", "Theirs", "Ratio", "Goal")
        widths = [max(len(str(row[i])) for row in self.rows + [header]) for i in range(len(header))]
        line = "| " + " | ".join(h.ljust(w) for h, w in zip(header, widths)) + " |"
        print(line)
        print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
        for row in self.rows:
            print("| " + " | ".join(str(c).ljust(w) for c, w in zip(row, widths)) + " |")


class Growth:
    """How each ratio holds as the work grows, and how our cost grows step by step."""

    def __init__(self):
        self.lines = []

    def ratios(self, what, scales, ratios):
        spread = max(ratios) / min(ratios)
        # A ratio that falls as the work grows is our cost growing slower than the peer's
        # (fixed costs spread over more work), not a step worse than linear.
        if spread <= FLAT:
            verdict = "flat"
        elif max(ratios) / ratios[0] <= FLAT:
            verdict = "falls as the work grows, never above the smallest size's"
        else:
            verdict = "NOT flat"
        shown = ", ".join(f"{s}x {r:.3g}" for s, r in zip(scales, ratios))
        self.lines.append(f"{what}: ratio {shown}: {verdict} (largest/smallest {spread:.2f}, flat up to {FLAT})")

    def steps(self, what, scales, costs):
        parts, linear = [], True
        for (s0, c0), (s1, c1) in zip(zip(scales, costs), zip(scales[1:], costs[1:])):
            work, cost = s1 / s0, c1 / c0
            linear &= cost <= work * LINEAR
            parts.append(f"{s0}x to {s1}x: work x{work:g}, cost x{cost:.1f}")
        self.lines.append(f"{what}: {'; '.join(parts)}: {'no step worse than linear' if linear else 'a step WORSE than linear'}")

    def print(self):
        print("How cost grows (each ratio against the same peer at 1x, 10x, 100x or 1x, 4x, 16x of the work):")
        for line in self.lines:
            print(f"- {line}")


def text_lines(path):
    with open(path, encoding="latin-1", newline="") as f:
        return f.read().replace("\r\n", "\n").replace("\r", "\n").split("\n")


def kept_lines(folder):
    """Which of the 1x set's lines each merge's saved set still holds, as they stood."""
    kept = os.path.join(folder, "kept")
    original = Counter(text_lines(os.path.join(folder, "workload", "1", "set.ini")))
    kinds = (("comment", lambda l: l.startswith(";")), ("blank", lambda l: not l.strip()),
             ("continuation", lambda l: l.startswith("=")),
             ("other", lambda l: l.strip() and l[0] not in ";="))
    print("Lines of the 1x set that each merge's saved set keeps as they stood (line ends aside):")
    for name in ("TINIStringList", "SimpleIni", "configparser", "iniparse"):
        saved = Counter(text_lines(os.path.join(kept, f"{name}.ini")))
        parts, every = [], True
        for kind, is_kind in kinds:
            total = sum(n for line, n in original.items() if is_kind(line))
            held = sum(min(n, saved[line]) for line, n in original.items() if is_kind(line))
            every &= held == total
            parts.append(f"{kind} {held:,}/{total:,}")
        print(f"- {name}: {'keeps every line' if every else 'does NOT keep every line'} ({', '.join(parts)})")


def merge_rows(folder, table, growth):
    ours = {s: cpu_ms(median_of(load(folder, "ini_merge.json"), f"BM_MergeAndSave/{s}")) for s in MERGE_SCALES}
    simpleini_json = load(folder, "simpleini_merge.json")
    peers = {
        "SimpleIni (map)": {s: cpu_ms(median_of(simpleini_json, f"BM_SimpleIniMergeAndSave/{s}")) for s in MERGE_SCALES},
        "Python configparser": {s: load(folder, f"configparser_merge_{s}.json")["median_ms"] for s in MERGE_SCALES},
        "Python iniparse": {s: load(folder, f"iniparse_merge_{s}.json")["median_ms"] for s in MERGE_SCALES},
    }
    job = "Merge job + save, CPU"
    goals = {"SimpleIni (map)": "as fast or faster"}
    for peer, theirs in peers.items():
        table.add(job, ours[1], peer, theirs[1], "ms", goals.get(peer, "faster"), at_most(1.0))
    profile_api = load(folder, "profile_api_merge.json")
    table.add(job, ours[1], "profile API, Wine (1 run)", profile_api["cpu_ms"], "ms", "faster", at_most(1.0))
    table.add(job, ours[1], "limit 15 ms", 15.0, "ms", "at most", at_most(1.0))
    for scale in MERGE_SCALES[1:]:
        figure = f"Merge job + save, {scale * 10_000:,} lines, CPU"
        for peer, theirs in peers.items():
            first = ours[1] / theirs[1]
            table.add(figure, ours[scale], peer, theirs[scale], "ms", f"ratio at most {FLAT}x 1x's",
                      lambda r, first=first: r / first <= FLAT)
    for peer, theirs in peers.items():
        growth.ratios(f"Merge job against {peer}", MERGE_SCALES, [ours[s] / theirs[s] for s in MERGE_SCALES])
    growth.steps("Merge job, ours", MERGE_SCALES, [ours[s] for s in MERGE_SCALES])
    # Linear from 100,000 to 1,000,000 lines: the cost grows by at most 11 for the work's 10.
    table.add("Merge job + save, 1,000,000 lines against 100,000", ours[MERGE_SCALES[-1]], "10x the 100,000-line job",
              10 * ours[MERGE_SCALES[-2]], "ms", "cost at most x11 for x10 work", at_most(1.1))
    return profile_api


def fresh_load_rows(folder, table):
    runs = load_lines(folder, "fresh_load.jsonl")
    by_mode = {mode: [r for r in runs if r["mode"] == mode] for mode in ("list", "split")}
    cpu = {mode: statistics.median(r["cpu_ms"] for r in rs) for mode, rs in by_mode.items()}
    faults = {mode: statistics.median(r["minor_faults"] for r in rs) for mode, rs in by_mode.items()}
    table.add("First load of a 10,000-line set, fresh process, CPU", cpu["list"], "read + split into views",
              cpu["split"], "ms", "within 2x", at_most(2.0))
    table.add("First load, page faults", faults["list"], "read + split into views", faults["split"], "faults",
              "within 2x", at_most(2.0))
    return by_mode


def install_rows(folder, table, growth):
    install = load(folder, "install_run.json")
    engine = {s: cpu_ms(median_of(install, f"BM_EngineWholeRun/{s}")) for s in INSTALL_SCALES}
    raw = {s: cpu_ms(median_of(install, f"BM_RawCopy/{s}")) for s in INSTALL_SCALES}
    for scale in INSTALL_SCALES:
        table.add(f"Install run ({2000 * scale:,} files, 4 sets of {10_000 * scale:,} lines), with the record",
                  engine[scale], "plain recursive copy", raw[scale], "ms", "at most 1.3x", at_most(1.3))
    without_record = cpu_ms(median_of(install, "BM_EngineWholeRunWithoutRecord"))
    table.add("Install run (2,000 files, 4 sets) without the record", without_record, "plain recursive copy", raw[1],
              "ms", "at most 1.1x", at_most(1.1))
    table.add("Install run (2,000 files, 4 sets), with the record undo works from", engine[1],
              "the same run without the record", without_record, "ms", "the record's cost (no goal of its own)")
    sets_alone = cpu_ms(median_of(install, "BM_EnginePreferencesOnlyWithoutRecord"))
    table.add("Install run without templates (4 sets' load, merge, save)", sets_alone, "limit 2 ms", 2.0, "ms",
              "within", at_most(1.0))
    table.add("Install run without templates, with the record of every change",
              cpu_ms(median_of(install, "BM_EnginePreferencesOnly")), "the same without the record", sets_alone,
              "ms", "at most 10% on top", at_most(1.1))
    growth.ratios("Install run against a plain copy", INSTALL_SCALES, [engine[s] / raw[s] for s in INSTALL_SCALES])
    growth.steps("Install run, ours", INSTALL_SCALES, [engine[s] for s in INSTALL_SCALES])


def undo_rows(folder, table):
    install = load(folder, "install_run.json")
    table.add("Undo of the install over 2,000 earlier files", cpu_ms(median_of(install, "BM_Undo")),
              "delete them, copy the backups back", cpu_ms(median_of(install, "BM_DeleteAndCopyBack")), "ms",
              "at most 1.5x", at_most(1.5))


def merge_memory_rows(folder, table):
    """The 1,000,000-line job's peak heap as a row; every scale's in a line for after the table."""
    runs = {r["scale"]: r for r in load_lines(folder, "merge_memory.jsonl")}
    largest = runs[MERGE_SCALES[-1]]
    table.add(f"Merge job + save, {MERGE_SCALES[-1] * 10_000:,} lines: peak heap", largest["peak_heap_bytes"] / 1e6,
              "the set's size", largest["set_bytes"] / 1e6, "MB", "bytes per byte of the set (no goal of its own)")
    def per_byte(key):
        return ", ".join(f"{s}x {runs[s][key] / runs[s]['set_bytes']:.2f}" for s in MERGE_SCALES)
    return (f"Merge job memory, heap per byte of the set: peak of load, merge and save {per_byte('peak_heap_bytes')};"
            f" the loaded set alone {per_byte('loaded_heap_bytes')}.")


def windows_rows(folder, table):
    setup = load(folder, "setup_exe.json")
    # The limit is the size the features so far came to (570,368 bytes): what comes next may
    # not make the download grow.
    table.add("Setup.exe size", setup["size_bytes"] / 1024, "limit 557 KB", 557.0, "KB", "at most", at_most(1.0))
    starts = {s["label"]: s["runs_ms"] for s in setup["starts"]}

    def percentile_90(runs):  # the time nine in ten runs stay within
        return statistics.quantiles(runs, n=10, method="inclusive")[-1]

    for figure, of in (("median", statistics.median), ("90th percentile", percentile_90)):
        table.add(f"Setup.exe start to first page (Wine, wall), {figure}", of(starts["Setup.exe"]),
                  "NSIS MUI2 installer, same pack", of(starts["NSIS MUI2"]), "ms", "as fast or faster", at_most(1.0))
    table.add("Setup.exe start to first page (Wine, wall), median", statistics.median(starts["Setup.exe"]),
              "least window (Morvane.exe)", statistics.median(starts["Morvane.exe"]), "ms", "within 1.5x",
              at_most(1.5))
    silent = {s["label"]: s["median_ms"] for s in setup["silent"]}
    table.add("Silent install, fresh IDE folder, langpack.exe install (Wine, wall)", silent["langpack.exe install"],
              "NSIS /S, same job", silent["NSIS /S"], "ms", "at most 0.6x", at_most(0.6))
    table.add("Silent install, fresh IDE folder, Setup.exe /VERYSILENT with its uninstaller registered (Wine, wall)",
              silent["Setup.exe /VERYSILENT"], "NSIS /S, same job", silent["NSIS /S"], "ms", "as fast or faster",
              at_most(1.0))
    for who in ("langpack.exe install", "Setup.exe /VERYSILENT"):
        table.add(f"Silent re-install over the last, {who} (Wine, wall)", silent[f"{who}, re-install"],
                  "NSIS /S, the same", silent["NSIS /S, re-install"], "ms", "no goal")
    return setup


def main():
    folder = sys.argv[1]
    table, growth = Table(), Growth()
    profile_api = merge_rows(folder, table, growth)
    fresh = fresh_load_rows(folder, table)

    load_json = load(folder, "language_load.json")
    memcpy = median_of(load_json, "BM_Memcpy")["bytes_per_second"] / 1e9
    unscramble = median_of(load_json, "BM_Unscramble")["bytes_per_second"] / 1e9
    load_file = median_of(load_json, "BM_LoadFromFile")
    table.add("Language file load, 5 MB", load_file["bytes_per_second"] / 1e6, "limit 250 MB/s", 250.0, "MB/s",
              "at least", lambda r: r >= 1.0)
    table.add("Unscramble pass", unscramble, "memcpy", memcpy, "GB/s", "half or more", lambda r: r >= 0.5)
    table.add("Load peak heap / file size", load_file["peak_heap_x_file"], "limit 3x", 3.0, "x", "at most",
              at_most(1.0))

    install_rows(folder, table, growth)
    undo_rows(folder, table)
    merge_memory = merge_memory_rows(folder, table)
    setup = windows_rows(folder, table)

    table.print()
    print()
    growth.print()
    print()
    kept_lines(folder)
    print()
    print(merge_memory)
    print(f"Profile API job, wall time under Wine: {profile_api['wall_ms']:,.0f} ms.")
    print("Fresh-process loads (CPU ms / page faults): " + "; ".join(
        f"{mode} " + ", ".join(f"{r['cpu_ms']:.2f}/{r['minor_faults']}" for r in runs) for mode, runs in fresh.items()))
    print("Start runs (ms): " + "; ".join(
        f"{s['label']} " + ", ".join(f"{t:.0f}" for t in s["runs_ms"]) for s in setup["starts"]))
    print("Silent install runs (ms): " + "; ".join(
        f"{s['label']} " + ", ".join(f"{t:.0f}" for t in s["runs_ms"]) for s in setup["silent"]))


if __name__ == "__main__":
    main()
