#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (default 60), starting from its seeds in
# fuzz/corpus/NAME and keeping what it learns in the fuzz build's own corpus folder, so a
# later run goes on from there. A target that breaks a promise or crashes leaves its input
# in the fuzz build folder and makes this script fail.
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
source "$root/scripts/lib/builds.sh"

configure_and_build fuzz
dir=$(build_dir fuzz)
mkdir -p "$dir/findings"
failed=()
for seeds in "$root"/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  target="$dir/fuzz/fuzz_$name"
  [ -x "$target" ] || continue
  corpus="$dir/corpus/$name"
  mkdir -p "$corpus"
  echo "== fuzz: $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/findings/$name-" "$corpus" "$seeds" >"$dir/findings/$name.log" 2>&1; then
    failed+=("$name")
    tail -n 40 "$dir/findings/$name.log"
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$dir/findings/$name.log" || true
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz targets with findings: ${failed[*]} (inputs in $dir/findings)" >&2
  exit 1
fi
