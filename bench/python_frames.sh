#!/usr/bin/env bash
# The Python module's tables of columns against the other ways to a pandas.DataFrame, measured with
# public tools: 20,000 and 200,000 stands under two regimes (bench/inputs.sh), each way in a
# process of its own on one processor with one job (bench/python_frames.py): radiata.yield_frame,
# pandas.DataFrame(radiata.yield_table(...)), and radiata-yield to CSV then pandas.read_csv. Prints
# each way's processor time, the frame's time against the CSV way's (goal: at most 0.5), and its
# peak memory a row above the interpreter's (goal: at most 200 bytes); and the peak memory of
# radiata.iter_yield_frames over 20,000 and 200,000 stands, which should not grow with their
# number. The list of dicts is not made for 200,000 stands: at the bytes a row it takes for
# 20,000, it would need more memory than the machine has.
# Usage: bench/python_frames.sh [ROUNDS]   (default 3; times are medians over the rounds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-3}
build="$root/build-bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRADIATA_TESTS=OFF \
  -DRADIATA_YIELD=ON -DRADIATA_PYTHON=ON >/dev/null
cmake --build "$build" --target radiata-yield radiata_python >/dev/null
python=$(sed -n 's/^_Python3_EXECUTABLE:INTERNAL=//p' "$build/CMakeCache.txt")
export PYTHONPATH="$build/bindings/python"

# shellcheck source=bench/inputs.sh
source "$root/bench/inputs.sh"
stands 20000 >"$work/stands_20000.csv"
stands 200000 >"$work/stands_200000.csv"
regimes >"$work/regimes.toml"

one_cpu=$(taskset -pc $$ | sed 's/.*: *//; s/[-,].*//')
# One way on one processor: "seconds peak_kib rows".
way() {
  taskset -c "$one_cpu" "$python" "$root/bench/python_frames.py" "$1" "$work/stands_$2.csv" \
    "$work/regimes.toml" "$build/radiata-yield"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "Python $("$python" -c 'import sys; print(sys.version.split()[0])'), pandas" \
  "$("$python" -c 'import pandas; print(pandas.__version__)'), one processor" \
  "($(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //')), one job, $rounds rounds"
for stands in 20000 200000; do
  ways=(frame csv)
  ((stands == 20000)) && ways+=(dicts)
  : >"$work/rounds"
  for ((i = 0; i < rounds; i++)); do
    line="$(way baseline "$stands")"
    for w in "${ways[@]}"; do line="$line $(way "$w" "$stands")"; done
    echo "$line" >>"$work/rounds"
  done
  # Each round: baseline seconds, peak, rows, then the same three for each way in turn.
  rows=$(awk '{ print $6 }' "$work/rounds" | head -n 1)
  echo "$stands stands x 2 regimes: $rows rows"
  for k in "${!ways[@]}"; do
    col=$((4 + 3 * k))
    secs=$(awk -v c="$col" '{ print $c }' "$work/rounds" | median)
    above=$(awk -v c="$((col + 1))" -v r="$rows" '{ print ($c - $2) * 1024 / r }' "$work/rounds" |
      median)
    printf '  %-6s %7.2f s, peak memory %6.0f bytes a row above the interpreter'"'"'s\n' \
      "${ways[k]}" "$secs" "$above"
  done
  ratio=$(awk '{ print $4 / $7 }' "$work/rounds" | median)
  echo "  yield_frame against the CSV way: $ratio of its time (goal: at most 0.5)"
done
# The dicts' bytes a row at 20,000 stands, against the machine's memory, is why they are not made
# for 200,000.
flat20=$(way chunks 20000)
flat200=$(way chunks 200000)
base20=$(way baseline 20000)
base200=$(way baseline 200000)
echo "iter_yield_frames, 10,000 stands a frame: peak memory above the interpreter's" \
  "$(($(echo "$flat20" | cut -d' ' -f2) - $(echo "$base20" | cut -d' ' -f2))) KiB for 20,000 stands," \
  "$(($(echo "$flat200" | cut -d' ' -f2) - $(echo "$base200" | cut -d' ' -f2))) KiB for 200,000"
