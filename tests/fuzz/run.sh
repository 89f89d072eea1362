#!/usr/bin/env bash
# Builds the fuzz targets (the `fuzz` preset: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) — a reply, the whole dialogue, the input layer (lines, keys and the
# line editor), radiata-yield's stand list and regime file, and a whole radiata-yield run on both —
# and runs each from its committed corpus, with its dictionary of the input's pieces where it has
# one (tests/fuzz/dictionaries/TARGET.dict). A crash,
# a sanitizer report, a broken rule or an input that takes more than a second (five for a whole
# run; twenty in the gate) fails the run; the input is then left in build-fuzz/findings/ to be
# added to tests/fuzz/corpus/.
# Usage: tests/fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]
#            a campaign of that long a target (default 60)
#        tests/fuzz/run.sh --runs N [--workers W] [TARGET...]
#            a campaign of N inputs a target, shared among W processes (default 1)
#        tests/fuzz/run.sh --gate
#            the check CI runs: each target replays its corpus, then a fixed number of inputs
#            from a fixed seed, the same inputs on every machine
#        tests/fuzz/run.sh --minimize TARGET [DIRECTORY...]
#            replaces the committed corpus of TARGET by the smallest set of its inputs and those
#            of the directories that reaches all that they reach together
# The campaigns' corpora are kept in build-fuzz/campaign/TARGET, so that a second campaign goes on
# from where the first stopped; --minimize takes them in too.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
all_targets=(reply dialogue input_layer stand_list regime_file yield_run)
mode=time
seconds=60
runs=0
workers=1
case "${1:-}" in
  --gate) mode=gate; shift ;;
  --runs) mode=runs; runs=$2; shift 2 ;;
  --minimize) mode=minimize; shift ;;
  [0-9]*) seconds=$1; shift ;;
esac
if [ "$mode" = runs ] && [ "${1:-}" = --workers ]; then
  workers=$2
  shift 2
fi

cd "$root"
cmake --preset fuzz
cmake --build --preset fuzz

findings="$root/build-fuzz/findings"
mkdir -p "$findings"

# The options every run of a target shares: its longest input and its dictionary.
target_options() {
  local target=$1
  case $target in
    reply) echo "-max_len=1024" ;;
    # Short inputs: the line editor and its screen are checked after every key.
    input_layer) echo "-max_len=80" ;;
    yield_run) echo "-max_len=2048" ;;
    *) echo "-max_len=4096" ;;
  esac
  local dictionary="$root/tests/fuzz/dictionaries/$target.dict"
  if [ -f "$dictionary" ]; then echo "-dict=$dictionary"; fi
}

# The seconds an input may take in a campaign before it counts as a hang: a whole run grows stands
# a year at a time, the others only read.
campaign_timeout() {
  if [ "$1" = yield_run ]; then echo 5; else echo 1; fi
}

if [ "$mode" = minimize ]; then
  target=$1
  shift
  fresh=$(mktemp -d)
  campaign="$root/build-fuzz/campaign/$target"
  mkdir -p "$campaign"
  # The first folder is the one merged into: every input that adds to what the others reach.
  "$root/build-fuzz/tests/fuzz/${target}_fuzzer" -merge=1 $(target_options "$target") \
    -rss_limit_mb=2048 -timeout=20 "$fresh" "$root/tests/fuzz/corpus/$target" "$campaign" "$@" \
    >"$findings/$target-merge.log" 2>&1
  committed="$root/tests/fuzz/corpus/$target"
  before=$(ls "$committed" | wc -l)
  # The merge names each input by the SHA-1 of its bytes; an input the corpus had keeps its name.
  for input in "$committed"/*; do
    kept="$fresh/$(sha1sum <"$input" | cut -d' ' -f1)"
    if [ -f "$kept" ]; then mv "$kept" "$fresh/$(basename "$input")"; fi
  done
  rm -rf "$committed"
  mkdir -p "$committed"
  cp "$fresh"/* "$committed/"
  rm -rf "$fresh"
  after=$(ls "$root/tests/fuzz/corpus/$target" | wc -l)
  echo "the $target corpus: $before inputs before, $after after minimizing"
  exit 0
fi

targets=("$@")
if ((${#targets[@]} == 0)); then targets=("${all_targets[@]}"); fi
for target in "${targets[@]}"; do
  case $target in
    reply) gate_runs=1000000 ;;
    dialogue) gate_runs=100000 ;;
    input_layer) gate_runs=100000 ;;
    stand_list) gate_runs=500000 ;;
    regime_file) gate_runs=500000 ;;
    yield_run) gate_runs=50000 ;;
    *) echo "no fuzz target $target (the targets: ${all_targets[*]})"; exit 2 ;;
  esac
  parallel=()
  case $mode in
    gate)
      # A scratch corpus takes the new inputs; the committed one is only read. A slow machine takes
      # longer, but runs the same inputs; an input only fails by its time when it hangs.
      corpus=$(mktemp -d)
      budget=(-runs="$gate_runs" -seed=1 -timeout=20)
      echo "fuzzing $target: its corpus, then $gate_runs inputs from seed 1"
      ;;
    runs)
      corpus="$root/build-fuzz/campaign/$target"
      budget=(-runs=$(((runs + workers - 1) / workers)) -timeout="$(campaign_timeout "$target")")
      if ((workers > 1)); then parallel=(-jobs="$workers" -workers="$workers"); fi
      echo "fuzzing $target: $runs inputs in $workers processes"
      ;;
    time)
      corpus="$root/build-fuzz/campaign/$target"
      budget=(-max_total_time="$seconds" -timeout="$(campaign_timeout "$target")")
      echo "fuzzing $target for ${seconds}s"
      ;;
  esac
  mkdir -p "$corpus"
  status=0
  # With several processes, each writes its own log (fuzz-N.log) in the folder it runs in.
  logs="$findings/$target-logs"
  rm -rf "$logs"
  mkdir -p "$logs"
  (cd "$logs" && "$root/build-fuzz/tests/fuzz/${target}_fuzzer" "${budget[@]}" "${parallel[@]}" \
    $(target_options "$target") -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" "$corpus" "$root/tests/fuzz/corpus/$target") \
    >"$findings/$target.log" 2>&1 || status=$?
  if [ "$mode" = gate ]; then rm -rf "$corpus"; fi
  grep -hE "^Done|stat::" "$findings/$target.log" "$logs"/*.log 2>/dev/null || true
  if ((status != 0)); then
    echo "the $target fuzzer failed (status $status); see $findings/$target.log"
    exit 1
  fi
done
case $mode in
  gate) echo "every fuzz target ran its corpus and its fixed inputs without a finding" ;;
  runs) echo "every fuzz target ran $runs inputs without a finding" ;;
  time) echo "every fuzz target ran ${seconds}s without a finding" ;;
esac
