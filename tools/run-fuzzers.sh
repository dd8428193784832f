#!/usr/bin/env bash
# Runs each fuzz entry of a fuzz build (make fuzz) for SECONDS, starting from
# the seeds in the tree and the corpus it grew before (kept in the build
# folder). Exits non-zero on the first entry that finds a crash, a leak, a
# timeout or an out-of-memory, after printing where the input was saved.
# Every input found that way belongs in tests/fuzz/seeds/<entry>/ once its
# fault is fixed, so that the replay tests run it from then on.
#   tools/run-fuzzers.sh BUILD_DIR SECONDS ENTRY...
set -euo pipefail
build=$1 seconds=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
declare -A seeds=(
  [scene_loader_fuzz]="$root/scenes $root/tests/fuzz/seeds/scene_loader"
  [prefs_format_fuzz]="$root/tests/fuzz/seeds/prefs_format"
  [project_settings_fuzz]="$root/tests/fuzz/seeds/project_settings"
  [script_parser_fuzz]="$root/tests/play $root/tests/script_errors"
)
declare -A dicts=(
  [scene_loader_fuzz]="$root/tests/fuzz/scene.dict"
  [prefs_format_fuzz]="$root/tests/fuzz/scene.dict"
  [project_settings_fuzz]="$root/tests/fuzz/scene.dict"
)
passed=0
for entry in "$@"; do
  corpus="$build/fuzz-corpus/$entry" crashes="$build/fuzz-crashes/$entry"
  mkdir -p "$corpus" "$crashes"
  dict=${dicts[$entry]:-}
  echo "fuzz: $entry for ${seconds} s"
  # Leaks and slow inputs count as failures; the corpus folder comes first, so new inputs land there.
  if ! ASAN_OPTIONS=detect_leaks=1 "$build/$entry" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$crashes/" ${dict:+-dict="$dict"} \
      "$corpus" ${seeds[$entry]} >"$build/fuzz-$entry.log" 2>&1; then
    tail -n 40 "$build/fuzz-$entry.log"
    echo "fuzz: $entry found a fault; the input is in $crashes/ (add it to tests/fuzz/seeds/ once fixed)" >&2
    echo "fuzz: $passed passed, 1 failed"
    exit 1
  fi
  grep -E "^stat::(number_of_executed_units|new_units_added)|cov: " "$build/fuzz-$entry.log" | tail -n 3
  passed=$((passed + 1))
done
echo "fuzz: $passed passed, 0 failed"
