#!/usr/bin/env bash
# Builds the fuzz targets (the `fuzz` preset: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) — a reply, the whole dialogue, the input layer (lines, keys and the
# line editor), and radiata-yield's stand list and regime file — and runs each for a bounded time
# from the committed corpus, with the target's dictionary if it has one. A crash, a sanitizer
# report, a broken rule or an input that takes more than a second fails the run; the input is then
# left in build-fuzz/findings/ to be added to tests/fuzz/corpus/.
# Usage: tests/fuzz/run.sh [SECONDS_PER_TARGET]   a campaign of that long a target (default 60)
#        tests/fuzz/run.sh --gate                 the check CI runs: each target replays its corpus,
#                                                 then a fixed number of inputs from a fixed seed,
#                                                 the same inputs on every machine
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
gate=false
seconds=60
if [ "${1:-}" = "--gate" ]; then
  gate=true
else
  seconds=${1:-60}
fi

cd "$root"
cmake --preset fuzz
cmake --build --preset fuzz

findings="$root/build-fuzz/findings"
mkdir -p "$findings"
for target in reply dialogue input_layer stand_list regime_file; do
  # New inputs go to a scratch corpus; the committed one is only read.
  scratch=$(mktemp -d)
  case $target in
    reply) max_len=1024 runs=1000000 ;;
    dialogue) max_len=4096 runs=40000 ;;
    input_layer) max_len=80 runs=100000 ;;
    stand_list) max_len=4096 runs=500000 ;;
    regime_file) max_len=4096 runs=500000 ;;
  esac
  if $gate; then
    # A slow machine takes longer, but runs the same inputs; an input only fails by its time when
    # it hangs.
    budget=(-runs="$runs" -seed=1 -timeout=20)
    echo "fuzzing $target: its corpus, then $runs inputs from seed 1"
  else
    budget=(-max_total_time="$seconds" -timeout=1)
    echo "fuzzing $target for ${seconds}s"
  fi
  # A target's dictionary: the byte sequences its inputs are made of.
  dictionary=()
  if [ -f "$root/tests/fuzz/$target.dict" ]; then
    dictionary=(-dict="$root/tests/fuzz/$target.dict")
  fi
  status=0
  "$root/build-fuzz/tests/fuzz/${target}_fuzzer" "${budget[@]}" "${dictionary[@]}" \
    -max_len="$max_len" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" "$scratch" "$root/tests/fuzz/corpus/$target" \
    >"$findings/$target.log" 2>&1 || status=$?
  rm -rf "$scratch"
  grep -E "^Done|stat::" "$findings/$target.log" || true
  if ((status != 0)); then
    echo "the $target fuzzer failed (status $status); see $findings/$target.log"
    exit 1
  fi
done
if $gate; then
  echo "every fuzz target ran its corpus and its fixed inputs without a finding"
else
  echo "every fuzz target ran ${seconds}s without a finding"
fi
