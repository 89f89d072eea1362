#!/usr/bin/env bash
# The processor time (user and system) of this work tree's programs against those of an earlier
# commit, on one processor, measured side by side: each round runs both builds once, in an order
# that alternates round by round, and the ratio is taken within each round; the medians over the
# rounds are printed. Measured:
#   - the long run of the interactive program (site index 30 from age 5 to age 32767: 32,763 rows,
#     ending at the default target's failure), output to a file;
#   - radiata-yield growing 2,000 stands under two regimes (one unthinned, one thinned twice) with
#     one job, output to a file.
# Both builds' outputs must be the same bytes. Needs git, a compiler, CMake, Ninja, CLI11 and
# toml++, and taskset.
# Usage: bench/against.sh BASE [ROUNDS]   (default 41 rounds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
base=$1
rounds=${2:-41}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Builds radiata and radiata-yield from a source tree into DIR/build.
build() {
  cmake -S "$1/src" -B "$1/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRADIATA_TESTS=OFF \
    -DRADIATA_PYTHON=OFF -DRADIATA_YIELD=ON >"$1/log" 2>&1
  cmake --build "$1/build" --target radiata radiata-yield >>"$1/log" 2>&1
}
mkdir -p "$work/base/src" "$work/now/src"
git -C "$root" archive "$base" | tar -x -C "$work/base/src"
(cd "$root" && git ls-files -co --exclude-standard -z | xargs -0 cp --parents -t "$work/now/src")
build "$work/base" && build "$work/now" || { tail -n 20 "$work"/*/log; exit 1; }
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$work/now/build/CMakeCache.txt")
"$compiler" -O2 -o "$work/processor_time" "$root/bench/processor_time.cpp"

# shellcheck source=bench/inputs.sh
source "$root/bench/inputs.sh"
long_run >"$work/long_run"
stands 2000 >"$work/stands.csv"
regimes >"$work/regimes.toml"

one_cpu=$(taskset -pc $$ | sed 's/.*: *//; s/[-,].*//')
# Prints the processor time in microseconds of BUILD's MEASURE, on one processor.
run() {
  local build=$work/$1/build
  case $2 in
    long) taskset -c "$one_cpu" "$work/processor_time" "$work/long_run" "$work/$1.long" \
      "$build/radiata" | cut -d' ' -f3 ;;
    yield) taskset -c "$one_cpu" "$work/processor_time" /dev/null "$work/$1.log" \
      "$build/radiata-yield" run "$work/stands.csv" "$work/regimes.toml" -o "$work/$1.csv" \
      --jobs 1 | cut -d' ' -f3 ;;
  esac
}
for measure in long yield; do
  for ((r = 0; r < rounds; r++)); do
    if ((r % 2)); then
      b=$(run base "$measure") n=$(run now "$measure")
    else
      n=$(run now "$measure") b=$(run base "$measure")
    fi
    echo "$b $n"
  done >"$work/$measure.rounds"
done
cmp -s "$work/base.long" "$work/now.long" || { echo "the long runs' outputs differ"; exit 1; }
cmp -s "$work/base.csv" "$work/now.csv" || { echo "the yield tables differ"; exit 1; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "processor time on one processor, user and system; medians of $rounds rounds side by side"
echo "(base $(git -C "$root" rev-parse --short "$base"), load $(cut -d' ' -f1-3 /proc/loadavg))"
for measure in long yield; do
  label=$([ "$measure" = long ] && echo "long run, 32,763 rows" || echo "radiata-yield, 2,000 stands x 2 regimes, 1 job")
  b=$(cut -d' ' -f1 "$work/$measure.rounds" | median)
  n=$(cut -d' ' -f2 "$work/$measure.rounds" | median)
  ratio=$(awk '{ print $2 / $1 }' "$work/$measure.rounds" | median)
  awk -v l="$label" -v b="$b" -v n="$n" -v r="$ratio" \
    'BEGIN { printf "  %s: base %.2f ms, this tree %.2f ms; ratio %.3f\n", l, b / 1000, n / 1000, r }'
done
