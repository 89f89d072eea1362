#!/usr/bin/env bash
# Speed of radiata-yield, measured with public tools: bash and GNU time (/usr/bin/time). Grows 20,000
# stands for about 40 years under two regimes (one unthinned, one thinned twice), with one job and
# with every core, and prints the rows and bytes written per second; the time per row against the
# interactive program's long run per row on one processor (as one job), measured in the same
# run, and one job's processor time a row against the long run's, both on one processor; the
# speed-up of all cores over one; the peak memory for 2,000, 20,000 and 200,000
# stands, which should not grow with their number; and the whole run with a plot (PNG) of 1,000
# stands under four regimes, gnuplot included.
# Usage: bench/yield.sh [RUNS]   (default 5 rounds; times and ratios are medians over the rounds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
build="$root/build-bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRADIATA_TESTS=OFF \
  -DRADIATA_YIELD=ON >/dev/null
cmake --build "$build" --target radiata radiata-yield >/dev/null
yield="$build/radiata-yield"
program="$build/radiata"
cores=$(nproc)

# shellcheck source=bench/inputs.sh
source "$root/bench/inputs.sh"
stands 20000 >"$work/stands.csv"
stands 2000 >"$work/stands_small.csv"
stands 200000 >"$work/stands_large.csv"
stands 1000 >"$work/stands_estate.csv"
regimes >"$work/regimes.toml"
four_regimes >"$work/four_regimes.toml"
long_run >"$work/long_run"

# The wall-clock time, in seconds, of one run of the command.
seconds() {
  local start end
  start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || true
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }'
}
median() { sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }
peak() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1; }

"$yield" run "$work/stands.csv" "$work/regimes.toml" -o "$work/yield.csv" --jobs 1
rows=$(($(wc -l <"$work/yield.csv") - 1))
bytes=$(wc -c <"$work/yield.csv")
"$program" <"$work/long_run" >"$work/long_run.out" || true
long_rows=$(grep -c $'^ *%\\?[0-9]\\+  .*\r$' "$work/long_run.out" || true)

# The four commands in turn in every round, so that a drift of the machine's speed touches them
# alike; each ratio is taken within a round, and its median over the rounds is quoted.
grow() { seconds "$yield" run "$work/stands.csv" "$work/regimes.toml" -o "$work/y$1.csv" --jobs "$1"; }
# The interactive long run on one processor, as one job of radiata-yield runs. This shell is kept to that processor while it runs, and what it starts with it.
all_cpus=$(taskset -pc $$ | sed 's/.*: *//')
one_cpu=$(echo "$all_cpus" | sed 's/[-,].*//')
long_run_on_one() {
  taskset -pc "$one_cpu" "$BASHPID" >/dev/null
  seconds sh -c "exec '$program' <'$work/long_run' >'$work/long.out'"
  taskset -pc "$all_cpus" "$BASHPID" >/dev/null
}
: >"$work/rounds"
for ((i = 0; i < runs; i++)); do
  echo "$(grow 1) $(grow 8) $(grow "$cores") $(long_run_on_one)" >>"$work/rounds"
done
cmp -s "$work/y1.csv" "$work/y8.csv" && cmp -s "$work/y1.csv" "$work/y$cores.csv" ||
  { echo "the yield tables of 1, 8 and $cores jobs differ"; exit 1; }
one=$(awk '{ print $1 }' "$work/rounds" | median)
eight=$(awk '{ print $2 }' "$work/rounds" | median)
all=$(awk '{ print $3 }' "$work/rounds" | median)
long=$(awk '{ print $4 }' "$work/rounds" | median)
speedup8=$(awk '{ print $1 / $2 }' "$work/rounds" | median)
speedupAll=$(awk '{ print $1 / $3 }' "$work/rounds" | median)
perRow=$(awk -v r="$rows" -v lr="$long_rows" '{ print ($1 / r) / ($4 / lr) }' "$work/rounds" | median)
# One job's processor time a row against the interactive long run's, each on one processor, the
# two in turn in every round.
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
"$compiler" -O2 -o "$work/processor_time" "$root/bench/processor_time.cpp"
on_one() { taskset -c "$one_cpu" "$work/processor_time" "$@" | cut -d' ' -f3; }
for ((i = 0; i < runs; i++)); do
  echo "$(on_one /dev/null "$work/cpu.log" "$yield" run "$work/stands.csv" "$work/regimes.toml"     -o "$work/cpu.csv" --jobs 1) $(on_one "$work/long_run" "$work/cpu_long.out" "$program")"
done >"$work/cpu_rounds"
cpu_one=$(awk '{ print $1 }' "$work/cpu_rounds" | median)
cpu_long=$(awk '{ print $2 }' "$work/cpu_rounds" | median)
cpuPerRow=$(awk -v r="$rows" -v lr="$long_rows" '{ print ($1 / r) / ($2 / lr) }' "$work/cpu_rounds" | median)
small_peak=$(peak "$yield" run "$work/stands_small.csv" "$work/regimes.toml" -o "$work/ys.csv" --jobs 1)
large_peak=$(peak "$yield" run "$work/stands.csv" "$work/regimes.toml" -o "$work/yl.csv" --jobs 1)
# The run with its plot: wall-clock and processor seconds (this program's and gnuplot's), medians
# over the rounds.
plot_run() {
  /usr/bin/time -f '%e %U %S' "$yield" run "$work/stands_estate.csv" "$work/four_regimes.toml" \
    -o "$work/estate.csv" --plot "$work/estate.png" 2>&1 >/dev/null | tail -n 1
}
: >"$work/plot_rounds"
for ((i = 0; i < runs; i++)); do plot_run >>"$work/plot_rounds"; done
[ -s "$work/estate.png" ] || { echo "no plot drawn"; exit 1; }
plot_wall=$(awk '{ print $1 }' "$work/plot_rounds" | median)
plot_cpu=$(awk '{ print $2 + $3 }' "$work/plot_rounds" | median)
# 200,000 stands' 1.6 GB of yield table go to /dev/null rather than a file: the memory is the same.
largest_peak=$(peak "$yield" run "$work/stands_large.csv" "$work/regimes.toml" -o /dev/null --jobs 1)

echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $cores cores"
echo "yield table: 20,000 stands under 2 regimes, $rows rows, $bytes bytes"
report() { awk -v t="$2" -v r="$rows" -v b="$bytes" -v n="$1" 'BEGIN { printf "  %2d jobs: %.3f s, %.0f rows/s, %.1f MB/s\n", n, t, r / t, b / t / 1e6 }'; }
report 1 "$one"
report 8 "$eight"
report "$cores" "$all"
echo "  speed-up over 1 job: $speedup8 with 8 jobs (target: at least 5), $speedupAll with $cores"
awk -v t="$one" -v r="$rows" -v lt="$long" -v lr="$long_rows" -v q="$perRow" 'BEGIN {
  printf "  time per row, 1 job: %.2f us; the interactive long run on one processor: %.2f us a row (%d rows in %.3f s)\n", t / r * 1e6, lt / lr * 1e6, lr, lt
  printf "  ratio of the two: %.2f\n", q }'
awk -v t="$cpu_one" -v r="$rows" -v lt="$cpu_long" -v lr="$long_rows" -v q="$cpuPerRow" 'BEGIN {
  printf "  processor time a row on one processor, 1 job: %.2f us; the interactive long run: %.2f us\n", t / r, lt / lr
  printf "  ratio of the two: %.2f   (goal: at most 1)\n", q }'
echo "  peak memory, 1 job: $small_peak KiB for 2,000 stands, $large_peak KiB for 20,000, $largest_peak KiB for 200,000"
echo "plot: 1,000 stands under 4 regimes to age 45, yield table and PNG: $plot_wall s (target: under 2 s), $plot_cpu s of processor time"
