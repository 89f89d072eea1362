#!/usr/bin/env bash
# Speed and size of a release build, measured with public tools: bash, GNU time (/usr/bin/time),
# cat, and strace and valgrind when they are there. Prints:
#   - the long run (site index 30 from age 5 to age 32767: 32,763 rows and 2 MB of output, written
#     to a file, ending at the default target's failure): its whole-process time against cat
#     writing the same bytes to a file, the two run in turn and the ratio taken pair by pair, so
#     that the ratio holds while the machine's speed drifts; the same on one processor (taskset);
#     the processor time of both; its peak memory; the bytes
#     per write system call; the instructions a row on one processor (the long run less a run of 6
#     rows, over the difference in rows) and those of a run with no input, counted by valgrind's
#     callgrind;
#   - the start-up to the first prompt against a minimal C++ program that reads a line and prints
#     it, built with the same compiler and flags, in turn in the same way; the peak memory of both;
#   - many simulations in one run through a pipe: 2,000 and 20,000 simulations of ten rows each,
#     their times in turn, the ratio of the times and the peak memory of each.
# Usage: bench/run.sh [RUNS]   (default 30 pairs; figures are the medians of the pairs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-30}
build="$root/build-bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRADIATA_TESTS=OFF >/dev/null
cmake --build "$build" --target radiata >/dev/null
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
flags=$(sed -n 's/^CMAKE_CXX_FLAGS_RELEASE:[A-Z]*=//p' "$build/CMakeCache.txt")
# shellcheck disable=SC2086  # the flags are separate words
"$compiler" -std=c++20 $flags -o "$build/minimal_echo" "$root/bench/minimal_echo.cpp"
program="$build/radiata"
minimal="$build/minimal_echo"
# One processor of those this script may run on.
one_cpu=$(taskset -pc $$ | sed 's/.*: *//; s/[-,].*//')

# shellcheck source=bench/inputs.sh
source "$root/bench/inputs.sh"
long_run >"$work/long_run"
printf '30,5,0\n800\n5\n10\nn\n' >"$work/six_rows"
printf 'a line\n' >"$work/one_line"
: >"$work/no_replies"  # the program stops at its first prompt when input ends there
# N simulations: a stand grown from age 10 to 20, then another simulation; the last one ends.
simulations() {
  awk -v n="$1" 'BEGIN { for (i = 1; i <= n; i++) printf "29,10,0\n800\n18\n20\nS\n%s\n", i < n ? "Y" : "N" }'
}
simulations 2000 >"$work/sims_2000"
simulations 20000 >"$work/sims_20000"
"$program" <"$work/long_run" >"$work/long_run.out" || true

# Wall-clock milliseconds of one run of a command line.
once() {
  local start end
  start=$EPOCHREALTIME
  eval "$1" || true
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", (e - s) * 1000 }'
}
# RUNS pairs of A and B run in turn; prints the medians of A, of B and of A/B pair by pair.
pairs() {
  local a=$1 b=$2 n=${3:-$runs}
  for ((i = 0; i < n; i++)); do echo "$(once "$a") $(once "$b")"; done |
    awk '{ a[NR] = $1; b[NR] = $2; r[NR] = $1 / $2 }
      function median(v, n,   i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
        return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
      }
      END { printf "%.2f %.2f %.2f\n", median(a, NR), median(b, NR), median(r, NR) }'
}
# Peak resident memory in KiB of PROGRAM < INPUT.
peak() { { /usr/bin/time -f '%M' "$1" <"$2" 2>&1 >/dev/null || true; } | tail -n 1; }

read -r long_ms cat_ms long_ratio < <(pairs "'$program' <'$work/long_run' >'$work/a.out'" \
  "cat '$work/long_run.out' >'$work/b.out'")
# This shell kept to one processor for a while: what it starts is kept there too.
all_cpus=$(taskset -pc $$ | sed 's/.*: *//')
taskset -pc "$one_cpu" $$ >/dev/null
read -r single_ms single_cat_ms single_ratio < <(pairs "'$program' <'$work/long_run' >'$work/a.out'" \
  "cat '$work/long_run.out' >'$work/b.out'")
taskset -pc "$all_cpus" $$ >/dev/null
read -r start_ms minimal_ms start_ratio < <(pairs "'$program' <'$work/no_replies' >'$work/a.out'" \
  "'$minimal' <'$work/one_line' >'$work/b.out'")
sims_runs=$(((runs + 4) / 5))
read -r sims_small_ms sims_large_ms sims_ratio < <(pairs \
  "cat '$work/sims_2000' | '$program' | cat >/dev/null" \
  "cat '$work/sims_20000' | '$program' | cat >/dev/null" "$sims_runs")
long_peak=$(peak "$program" "$work/long_run")
# User and system processor milliseconds of a run on the long run's replies, the median of nine,
# as bash's own `time` reports them.
cpu_time() {
  local TIMEFORMAT='%3U %3S'
  for ((i = 0; i < 9; i++)); do
    { time "$@" <"$work/long_run" >/dev/null 2>&1 || true; } 2>&1
  done | awk '{ printf "%.1f\n", ($1 + $2) * 1000 }' | sort -n | sed -n 5p
}
long_cpu=$(cpu_time "$program")
single_cpu=$(cpu_time taskset -c "$one_cpu" "$program")
start_peak=$(peak "$program" "$work/no_replies")
minimal_peak=$(peak "$minimal" "$work/one_line")
sims_small_peak=$(peak "$program" "$work/sims_2000")
sims_large_peak=$(peak "$program" "$work/sims_20000")
rows=$(grep -c $'^ *%\\?[0-9]\\+  .*\r$' "$work/long_run.out" || true)
bytes=$(wc -c <"$work/long_run.out")
sims_rows=$("$program" <"$work/sims_20000" | grep -c $'^ *%\\?[0-9]\\+  .*\r$' || true)

echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $(nproc) cores; $("$compiler" --version | head -n 1)"
echo "long run: $rows rows, $bytes bytes of output to a file; medians of $runs pairs run in turn"
echo "  whole-process time: $long_ms ms; cat writing the same bytes to a file: $cat_ms ms"
echo "  ratio to cat, pair by pair: $long_ratio"
echo "  on one processor: $single_ms ms; cat $single_cat_ms ms; ratio $single_ratio"
echo "  processor time (user and system, median of 9): $long_cpu ms; on one processor $single_cpu ms"
echo "  peak memory: $long_peak KiB"
if command -v strace >/dev/null; then
  strace -f -e trace=write -o "$work/writes" "$program" <"$work/long_run" >"$work/long_run.out" || true
  sed -n 's/^.*write(1, .*) *= \([0-9]*\)$/\1/p' "$work/writes" | sort -n >"$work/sizes"
  count=$(wc -l <"$work/sizes")
  small=$(awk '$1 < 4096' "$work/sizes" | wc -l)
  echo "  write system calls: $count, $((bytes / count)) bytes each on average, the largest $(tail -n 1 "$work/sizes");"
  echo "    $small of them under 4 KiB, each sent at a prompt before its reply is read or at the end"
else
  echo "  write system calls: strace is not installed"
fi
if command -v valgrind >/dev/null; then
  # The instructions of a run of the program on INPUT, as callgrind counts them.
  instructions() {
    { taskset -c "$one_cpu" valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" \
      <"$1" 2>&1 >/dev/null ||
      true; } | sed -n 's/.*Collected : *//p'
  }
  long_count=$(instructions "$work/long_run")
  six_count=$(instructions "$work/six_rows")
  empty_count=$(instructions "$work/no_replies")
  six=$("$program" <"$work/six_rows" | grep -c $'^ *%\\?[0-9]\\+  .*\r$' || true)
  echo "  instructions a row: $(((long_count - six_count) / (rows - six))); a run with no input: $empty_count"
else
  echo "  instructions a row: valgrind is not installed"
fi
echo "start-up to the first prompt (input ending there): $start_ms ms; the minimal program's whole run: $minimal_ms ms"
echo "  ratio, pair by pair: $start_ratio   (target: at most 1.1)"
echo "  peak memory: $start_peak KiB; the minimal program: $minimal_peak KiB   (target: no more)"
echo "many simulations through a pipe (medians of $sims_runs pairs): 2,000 in $sims_small_ms ms, 20,000 in $sims_large_ms ms ($sims_rows rows)"
awk -v r="$sims_ratio" 'BEGIN { printf "  time of 20,000 over time of 2,000, pair by pair: %.2f   (target: about 10)\n", 1 / r }'
echo "  peak memory: $sims_small_peak KiB for 2,000, $sims_large_peak KiB for 20,000   (target: the same)"
