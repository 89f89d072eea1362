#!/usr/bin/env bash
# Builds the fuzz targets (the `fuzz` preset: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time from the committed corpus. A crash,
# a sanitizer report, a broken rule or an input that takes more than a second fails the run; the
# input is then left in build-fuzz/findings/ to be added to tests/fuzz/corpus/.
# Usage: tests/fuzz/run.sh [SECONDS_PER_TARGET]   (default 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}

cd "$root"
cmake --preset fuzz
cmake --build --preset fuzz

findings="$root/build-fuzz/findings"
mkdir -p "$findings"
for target in reply dialogue; do
  # New inputs go to a scratch corpus; the committed one is only read.
  scratch=$(mktemp -d)
  case $target in
    reply) max_len=1024 ;;
    dialogue) max_len=4096 ;;
  esac
  echo "fuzzing $target for ${seconds}s"
  status=0
  "$root/build-fuzz/tests/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=1 \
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
echo "both fuzz targets ran ${seconds}s each without a finding"
