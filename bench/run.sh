#!/usr/bin/env bash
# Speed and size of a release build, measured with public tools: bash, GNU time (/usr/bin/time),
# strace when it is there. Prints, for the long run (a young stand grown to age 32767, about
# 32,766 rows and 2 MB of output, written to a file): the whole-process time and the peak memory,
# and the bytes per write system call; and the time from start to the first prompt. A minimal C++
# program that reads a line and prints it, built with the same compiler and flags, is the
# yardstick for start-up and memory.
# Usage: bench/run.sh [RUNS]   (default 30; times are the best and the median of RUNS runs)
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

printf '29,10,0\n800\n18\n32767\nn\n' >"$work/long_run"
printf 'a line\n' >"$work/one_line"
: >"$work/no_replies"  # the program stops at its first prompt when input ends there

# Best and median wall-clock time, in milliseconds, of RUNS runs of PROGRAM < INPUT > OUTPUT.
timed() {
  local program=$1 input=$2 output=$3 times=() start end
  for ((i = 0; i < runs; i++)); do
    start=$EPOCHREALTIME
    "$program" <"$input" >"$output" || true
    end=$EPOCHREALTIME
    times+=("$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", (e - s) * 1000 }')")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.2f %.2f\n", t[1], t[int((NR + 1) / 2)] }'
}

# Peak resident memory in KiB.
peak() { /usr/bin/time -f '%M' "$1" <"$2" 2>&1 >/dev/null | tail -n 1; }

read -r long_best long_median < <(timed "$program" "$work/long_run" "$work/long_run.out")
read -r start_best start_median < <(timed "$program" "$work/no_replies" "$work/no_replies.out")
read -r minimal_best minimal_median < <(timed "$minimal" "$work/one_line" "$work/one_line.out")
long_peak=$(peak "$program" "$work/long_run")
minimal_peak=$(peak "$minimal" "$work/one_line")
rows=$(grep -c $'^ *%\\?[0-9]\\+  .*\r$' "$work/long_run.out" || true)
bytes=$(wc -c <"$work/long_run.out")

echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $(nproc) cores; $("$compiler" --version | head -n 1)"
echo "long run: $rows rows, $bytes bytes of output to a file"
echo "  whole-process time: best $long_best ms, median $long_median ms   (target: under 50 ms)"
echo "  peak memory: $long_peak KiB; the minimal program: $minimal_peak KiB   (target: within 1024 KiB)"
if command -v strace >/dev/null; then
  strace -f -e trace=write -o "$work/writes" "$program" <"$work/long_run" >"$work/long_run.out"
  sed -n 's/^.*write(1, .*) *= \([0-9]*\)$/\1/p' "$work/writes" | sort -n >"$work/sizes"
  count=$(wc -l <"$work/sizes")
  small=$(awk '$1 < 4096' "$work/sizes" | wc -l)
  echo "  write system calls: $count, $((bytes / count)) bytes each on average, the largest $(tail -n 1 "$work/sizes");"
  echo "    $small of them under 4 KiB, each sent at a prompt before its reply is read or at the end   (target: rows in blocks of 4 KiB or more)"
else
  echo "  write system calls: strace is not installed"
fi
echo "start-up to the first prompt (input ending there): best $start_best ms, median $start_median ms"
echo "  the minimal program's whole run: best $minimal_best ms, median $minimal_median ms   (target: within 1.2 times that)"
awk -v a="$start_median" -v b="$minimal_median" 'BEGIN { printf "  ratio of the medians: %.2f\n", a / b }'
if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 3 --input "$work/long_run" --output "$work/long_run.out" "$program"
fi
