#!/usr/bin/env bash
# Builds and runs the exhaustive check of the quick rounding of table fields against the exact
# decimal rounding: every float below 2^35 in magnitude, both signs, to the table's decimals (or to
# those given). It takes a few minutes; CI runs it on every processor.
# Usage: bench/rounding_check.sh [THREADS [DECIMALS...]]   (default 6 threads; decimals 0 and 1)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRADIATA_TESTS=OFF \
  -DRADIATA_BENCH=ON >/dev/null
cmake --build "$build" --target rounding_check >/dev/null
"$build/bench/rounding_check" "$@"
