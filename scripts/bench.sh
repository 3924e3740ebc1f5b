#!/usr/bin/env bash
# Benchmarks: builds the release build and the Windows build, measures every figure and
# the peer or limit it is held against in this one run, and prints them as a table
# (benchmarks/print_figures.py). Timed work is measured in CPU time, as the median of
# repeated runs; the load average is printed, since other work on the machine shows in it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
source "$root/scripts/lib/builds.sh"
source "$root/scripts/lib/display.sh"

repetitions=7
start_runs=10

configure_and_build release
configure_and_build windows -DLANGPACK_BENCHMARKS=ON
release=$(build_dir release)/benchmarks
windows=$(build_dir windows)
results=$build_root/bench
rm -rf "$results"
mkdir -p "$results/workload"

load_average() { cut -d ' ' -f 1-3 /proc/loadavg; }
echo "== load average at the start: $(load_average) ($(nproc) cores)"

# NAME PROGRAM [ARGS...]: the medians of repeated Google Benchmark runs, as JSON; what the
# program prints goes to NAME.log beside it.
google_benchmark() {
  local name=$1 program=$2
  shift 2
  echo "== $name"
  "$release/$program" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_out="$results/$name.json" --benchmark_out_format=json "$@" >"$results/$name.log" 2>&1
}

google_benchmark ini_merge ini_merge_benchmark --benchmark_filter=BM_MergeAndSave
google_benchmark simpleini_merge simpleini_merge_benchmark
echo "== configparser_merge"
"$release/write_merge_workload" "$results/workload"
python3 "$root/benchmarks/peers/configparser_merge.py" "$results/workload" "$repetitions" \
  >"$results/configparser_merge.json"
google_benchmark language_load language_load_benchmark --benchmark_filter='BM_Memcpy|BM_Unscramble|BM_LoadFromFile'
# On tmpfs: on ext4 every file created scans past the inodes deleted in the last half
# minute, so of two copies of the same tree the one that runs later is the slower.
if [ -d /dev/shm ]; then install_temp=/dev/shm; else install_temp=${TMPDIR:-/tmp}; fi
TMPDIR=$install_temp google_benchmark install_run install_run_benchmark --benchmark_filter='BM_RawCopy|BM_EngineWholeRun'

ensure_display
start_wineserver "$windows/wineprefix"
echo "== profile_api_merge under Wine, once (about half a minute)"
wine "$windows/benchmarks/profile_api_merge.exe" >"$results/profile_api_merge.json"

echo "== Setup.exe start against a trivial window, $start_runs runs each"
pack=$results/setup-pack
trivial=$results/trivial-window
cp -r "$windows/example-pack" "$pack"
cp "$windows/src/app/Setup.exe" "$pack/"
mkdir -p "$trivial"
cp "$windows/example-ide/Morvane.exe" "$trivial/"
wine "$windows/benchmarks/start_watcher.exe" "$start_runs" \
  TSetupForm "$(winepath -w "$pack/Setup.exe")" "$(winepath -w "$pack")" \
  MorvaneExampleIde "$(winepath -w "$trivial/Morvane.exe")" "$(winepath -w "$trivial")" \
  >"$results/starts.jsonl"
python3 - "$results" "$(stat -c %s "$windows/src/app/Setup.exe")" <<'EOF'
import json, sys
folder, size = sys.argv[1], int(sys.argv[2])
starts = [json.loads(line) for line in open(f"{folder}/starts.jsonl") if line.strip()]
json.dump({"size_bytes": size, "starts": starts}, open(f"{folder}/setup_exe.json", "w"))
EOF

echo "== load average at the end: $(load_average)"
echo
python3 "$root/benchmarks/print_figures.py" "$results"
