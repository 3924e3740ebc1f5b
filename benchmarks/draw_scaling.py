"""Draws the scaling rows of one scripts/bench.sh run as a chart: the cost of the install
run and of the merge job against their peers at each size of the work, on log-log axes,
with a line of linear growth from our cost at the smallest size, so that a cost growing
faster than the work shows as a line steeper than it.

    python3 draw_scaling.py RESULTS_FOLDER OUT.png

RESULTS_FOLDER is the one print_figures.py reads.
"""

import sys

import matplotlib

matplotlib.use("Agg")  # no display: the chart goes to a file
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.ticker import NullLocator  # noqa: E402

from print_figures import INSTALL_SCALES, MERGE_SCALES, cpu_ms, load, median_of  # noqa: E402


def install_series(folder):
    install = load(folder, "install_run.json")
    return {
        "install run (ours)": [cpu_ms(median_of(install, f"BM_EngineWholeRun/{s}")) for s in INSTALL_SCALES],
        "plain recursive copy": [cpu_ms(median_of(install, f"BM_RawCopy/{s}")) for s in INSTALL_SCALES],
    }


def merge_series(folder):
    simpleini = load(folder, "simpleini_merge.json")
    return {
        "TINIStringList (ours)": [cpu_ms(median_of(load(folder, "ini_merge.json"), f"BM_MergeAndSave/{s}"))
                                  for s in MERGE_SCALES],
        "SimpleIni": [cpu_ms(median_of(simpleini, f"BM_SimpleIniMergeAndSave/{s}")) for s in MERGE_SCALES],
        "Python configparser": [load(folder, f"configparser_merge_{s}.json")["median_ms"] for s in MERGE_SCALES],
        "Python iniparse": [load(folder, f"iniparse_merge_{s}.json")["median_ms"] for s in MERGE_SCALES],
    }


def panel(axes, title, xlabel, work, series):
    for i, (label, costs) in enumerate(series.items()):
        ours = i == 0
        axes.plot(work, costs, marker="o", linewidth=2.5 if ours else 1.5, label=label, zorder=3 if ours else 2)
    first = next(iter(series.values()))[0]
    axes.plot(work, [first * w / work[0] for w in work], linestyle=":", color="grey", label="linear from ours")
    axes.set_xscale("log")
    axes.set_yscale("log")
    axes.set_xticks(work, [f"{w:,}" for w in work])
    axes.xaxis.set_minor_locator(NullLocator())  # the sizes alone, as the table names them
    axes.set_title(title)
    axes.set_xlabel(xlabel)
    axes.set_ylabel("CPU time, ms (median)")
    axes.grid(True, which="major", alpha=0.3)
    axes.legend(fontsize="small")


def main():
    folder, out = sys.argv[1], sys.argv[2]
    figure, (install, merge) = plt.subplots(1, 2, figsize=(12, 5))
    panel(install, "Install run against a plain copy", "template files (the sets growing alike)",
          [2000 * s for s in INSTALL_SCALES], install_series(folder))
    panel(merge, "Merge job + save against its peers", "lines of the preference set",
          [10_000 * s for s in MERGE_SCALES], merge_series(folder))
    figure.tight_layout()
    figure.savefig(out, dpi=100)


if __name__ == "__main__":
    main()
