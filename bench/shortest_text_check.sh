#!/usr/bin/env bash
# Builds and runs the exhaustive check of the yield table's shortest texts against std::to_chars:
# every float there is. It takes minutes, and is not part of CI.
# Usage: bench/shortest_text_check.sh [THREADS]   (default 6 threads)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRADIATA_TESTS=OFF \
  -DRADIATA_BENCH=ON >/dev/null
cmake --build "$build" --target shortest_text_check >/dev/null
"$build/bench/shortest_text_check" "$@"
