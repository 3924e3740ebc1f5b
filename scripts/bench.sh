#!/usr/bin/env bash
# Benchmarks: builds the release build and the Windows build, measures every figure and
# the peer or limit it is held against in this one run, and prints them as a table
# (benchmarks/print_figures.py). Timed work is measured in CPU time, as the median of
# repeated runs; the load average is printed, since other work on the machine shows in it.
# Work under Wine (program starts, silent installs) is measured in wall time, the
# contenders taking turns.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The peers beside the build's own packages: the NSIS compiler and Python's iniparse; and
# matplotlib, which draws the chart of the scaling rows.
"$root/scripts/install-deps.sh" nsis python3-iniparse python3-matplotlib
source "$root/scripts/lib/builds.sh"
source "$root/scripts/lib/display.sh"

repetitions=7
start_runs=20
fresh_runs=21
merge_scales=(1 10 100)
# Debian's Python, which has the peers that come as Debian packages (python3-iniparse);
# another python3 may stand first on the PATH.
peer_python=/usr/bin/python3

# The release build serves the benchmarks alone: its tests are not built.
configure_and_build release -DLANGPACK_TESTS=OFF
configure_and_build windows -DLANGPACK_BENCHMARKS=ON
release=$(build_dir release)/benchmarks
windows=$(build_dir windows)
results=$build_root/bench
rm -rf "$results"
mkdir -p "$results/kept"

load_average() { cut -d ' ' -f 1-3 /proc/loadavg; }
echo "== load average at the start: $(load_average) ($(nproc) cores)"

# NAME PROGRAM [ARGS...]: the medians of repeated Google Benchmark runs, as JSON; what the
# program prints goes to NAME.log beside it. The repetitions of all the program's
# benchmarks take turns in random order, so that a change in the machine's load falls on
# each of them alike.
google_benchmark() {
  local name=$1 program=$2
  shift 2
  echo "== $name"
  "$release/$program" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true \
    --benchmark_out="$results/$name.json" --benchmark_out_format=json "$@" >"$results/$name.log" 2>&1
}

# The merge job at every scale; each contender leaves the set it saved at 1x in kept/.
export MERGE_OUTPUT_FOLDER=$results/kept
google_benchmark ini_merge ini_merge_benchmark --benchmark_filter=BM_MergeAndSave
google_benchmark simpleini_merge simpleini_merge_benchmark
for scale in "${merge_scales[@]}"; do
  workload=$results/workload/$scale
  mkdir -p "$workload"
  "$release/write_merge_workload" "$workload" "$scale"
  # A Python parse of the largest set takes seconds: fewer repetitions there.
  runs=$repetitions
  [ "$scale" -lt 100 ] || runs=3
  keep=()
  [ "$scale" -ne 1 ] || keep=(KEEP)
  for peer in configparser iniparse; do
    echo "== ${peer}_merge at ${scale}x"
    "$peer_python" "$root/benchmarks/peers/python_merge.py" "$peer" "$workload" "$runs" ${keep[@]+"${keep[@]}"} \
      >"$results/${peer}_merge_$scale.json"
  done
done
mv "$results/workload/1/configparser.ini" "$results/workload/1/iniparse.ini" "$results/kept/"
unset MERGE_OUTPUT_FOLDER

# The heap of the merge job at every scale, a fresh process each, against the set's size.
echo "== merge_memory at each scale"
for scale in "${merge_scales[@]}"; do
  "$release/merge_memory" "$results/workload/$scale" "$scale"
done >"$results/merge_memory.jsonl"

echo "== fresh_load, $fresh_runs fresh processes each, taking turns"
for _ in $(seq "$fresh_runs"); do
  "$release/fresh_load" list "$results/workload/1/set.ini"
  "$release/fresh_load" split "$results/workload/1/set.ini"
done >"$results/fresh_load.jsonl"

google_benchmark language_load language_load_benchmark --benchmark_filter='BM_Memcpy|BM_Unscramble|BM_LoadFromFile'
# On tmpfs: on ext4 every file created scans past the inodes deleted in the last half
# minute, so of two copies of the same tree the one that runs later is the slower.
if [ -d /dev/shm ]; then install_temp=/dev/shm; else install_temp=${TMPDIR:-/tmp}; fi
TMPDIR=$install_temp google_benchmark install_run install_run_benchmark \
  --benchmark_filter='BM_RawCopy|BM_EngineWholeRun|BM_EnginePreferencesOnly|BM_Undo|BM_DeleteAndCopyBack'

ensure_display
start_wineserver "$windows/wineprefix"
echo "== profile_api_merge under Wine, once (about half a minute)"
wine "$windows/benchmarks/profile_api_merge.exe" >"$results/profile_api_merge.json"

# The NSIS installer of the same pack (benchmarks/peers/example_pack.nsi), alone in its folder.
echo "== NSIS installer of the example pack"
nsis=$results/nsis
mkdir -p "$nsis"
makensis -V2 -INPUTCHARSET UTF8 "-DPACK=$windows/example-pack" "-DOUTFILE=$nsis/MorvaneSprachpaket.exe" \
  "$root/benchmarks/peers/example_pack.nsi"
nsis_exe=$(winepath -w "$nsis/MorvaneSprachpaket.exe")

echo "== Setup.exe start against the NSIS installer and a least window, $start_runs runs each"
pack=$results/setup-pack
trivial=$results/trivial-window
cp -r "$windows/example-pack" "$pack"
cp "$windows/src/app/Setup.exe" "$pack/"
mkdir -p "$trivial"
cp "$windows/example-ide/Morvane.exe" "$trivial/"
# NSIS's wizard is a dialog (class #32770) whose pages are dialogs inside it: its first
# page is up once the frame holds a visible page.
wine "$windows/benchmarks/start_watcher.exe" "$start_runs" \
  Setup.exe TSetupForm "\"$(winepath -w "$pack/Setup.exe")\"" "$(winepath -w "$pack")" \
  "NSIS MUI2" "#32770/#32770" "\"$nsis_exe\"" "$(winepath -w "$nsis")" \
  Morvane.exe MorvaneExampleIde "\"$(winepath -w "$trivial/Morvane.exe")\"" "$(winepath -w "$trivial")" \
  >"$results/starts.jsonl"

echo "== silent install: langpack.exe install and Setup.exe /VERYSILENT against NSIS /S, $start_runs runs each"
# Each run of each contender into a fresh copy of the example IDE folder (silent/WHO/RUN,
# {run} in the command line), as an install on a machine meets it; and a re-install row,
# every run into one more copy over the last, where every target is replaced.
# Setup.exe's runs include registering its uninstaller, which langpack does not do.
for who in langpack setup nsis; do
  mkdir -p "$results/silent/$who"
  for run in $(seq 0 "$start_runs") again; do cp -r "$root/examples/ide" "$results/silent/$who/$run"; done
done
ide() { winepath -w "$results/silent/$1/$2"; }
langpack_exe=$(winepath -w "$windows/src/langpack.exe")
setup_exe=$(winepath -w "$pack/Setup.exe")
pack_dir=$(winepath -w "$pack")
langpack_install() { echo "\"$langpack_exe\" install --pack \"$pack_dir\" --ide-dir \"$1\""; }
wine "$windows/benchmarks/start_watcher.exe" "$start_runs" \
  "langpack.exe install" exit "$(langpack_install "$(ide langpack '{run}')")" "$pack_dir" \
  "Setup.exe /VERYSILENT" exit "\"$setup_exe\" /VERYSILENT \"/DIR=$(ide setup '{run}')\"" "$pack_dir" \
  "NSIS /S" exit "\"$nsis_exe\" /S /D=$(ide nsis '{run}')" "$(winepath -w "$nsis")" \
  "langpack.exe install, re-install" exit "$(langpack_install "$(ide langpack again)")" "$pack_dir" \
  "Setup.exe /VERYSILENT, re-install" exit "\"$setup_exe\" /VERYSILENT \"/DIR=$(ide setup again)\"" "$pack_dir" \
  "NSIS /S, re-install" exit "\"$nsis_exe\" /S /D=$(ide nsis again)" "$(winepath -w "$nsis")" \
  >"$results/silent.jsonl"

python3 - "$results" "$(stat -c %s "$windows/src/app/Setup.exe")" <<'EOF'
import json, sys
folder, size = sys.argv[1], int(sys.argv[2])
def lines(name):
    return [json.loads(line) for line in open(f"{folder}/{name}") if line.strip()]
json.dump({"size_bytes": size, "starts": lines("starts.jsonl"), "silent": lines("silent.jsonl")},
          open(f"{folder}/setup_exe.json", "w"))
EOF

echo "== load average at the end: $(load_average)"
echo
python3 "$root/benchmarks/print_figures.py" "$results"

# The scaling rows as a chart beside the table, drawn by Debian's matplotlib.
"$peer_python" "$root/benchmarks/draw_scaling.py" "$results" "$results/scaling.png"
echo
echo "Chart of the scaling rows: $results/scaling.png"
