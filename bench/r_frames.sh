#!/usr/bin/env bash
# The R package's yield table against radiata-yield's CSV read back by R, measured with public
# tools: 20,000 stands under two regimes (bench/inputs.sh), each way in an R process of its own on
# one processor with one job, the two in turn in every round: radiata::yield_table on the stands
# read by read.csv, and radiata-yield writing YIELD.csv then read.csv. Prints each way's processor
# time (user plus system, R's and radiata-yield's) and peak memory, and their ratio.
# Usage: bench/r_frames.sh [ROUNDS]   (default 3; times are medians over the rounds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-3}
build="$root/build-bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRADIATA_TESTS=OFF \
  -DRADIATA_YIELD=ON -DRADIATA_R=ON >/dev/null
cmake --build "$build" --target radiata-yield radiata_r >/dev/null
mkdir -p "$work/library"
R CMD INSTALL -l "$work/library" "$build"/r/radiata_*.tar.gz >"$work/install.log" 2>&1

# shellcheck source=bench/inputs.sh
source "$root/bench/inputs.sh"
stands 20000 >"$work/stands.csv"
regimes >"$work/regimes.toml"

cat >"$work/way.R" <<'R'
# One way: prints its processor time (s), the process's peak memory (KiB) and the table's rows.
args <- commandArgs(trailingOnly = TRUE)
way <- args[1]; stands_csv <- args[2]; regimes_toml <- args[3]; program <- args[4]
library(radiata)
stands <- read.csv(stands_csv)
regimes <- read_regimes(regimes_toml)
start <- proc.time()
if (way == "package") {
  rows <- nrow(yield_table(stands, regimes, jobs = 1))
} else {
  table <- tempfile(fileext = ".csv")
  system2(program, c("run", stands_csv, regimes_toml, "-o", table, "--jobs", "1"), stderr = FALSE)
  rows <- nrow(read.csv(table))
  unlink(table)
}
used <- proc.time() - start
seconds <- used[["user.self"]] + used[["sys.self"]] + used[["user.child"]] + used[["sys.child"]]
status <- readLines("/proc/self/status")
peak <- as.numeric(gsub("[^0-9]", "", grep("^VmHWM", status, value = TRUE)))
cat(sprintf("%.3f %.0f %d\n", seconds, peak, rows))
R

one_cpu=$(taskset -pc $$ | sed 's/.*: *//; s/[-,].*//')
way() {
  R_LIBS="$work/library" taskset -c "$one_cpu" Rscript "$work/way.R" "$1" "$work/stands.csv" \
    "$work/regimes.toml" "$build/radiata-yield"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/rounds"
for ((i = 0; i < rounds; i++)); do
  echo "$(way package) $(way csv)" >>"$work/rounds"
done
echo "$(R --version | head -n 1 | cut -d' ' -f1-3), one processor" \
  "($(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //')), one job, $rounds rounds"
echo "20000 stands x 2 regimes: $(awk '{ print $3 }' "$work/rounds" | head -n 1) rows"
printf '  radiata::yield_table         %6.2f s, peak memory %5.0f MB\n' \
  "$(awk '{ print $1 }' "$work/rounds" | median)" \
  "$(awk '{ print $2 / 1024 }' "$work/rounds" | median)"
printf '  radiata-yield, then read.csv %6.2f s, peak memory %5.0f MB (R'"'"'s own)\n' \
  "$(awk '{ print $4 }' "$work/rounds" | median)" \
  "$(awk '{ print $5 / 1024 }' "$work/rounds" | median)"
echo "  yield_table against the CSV way: $(awk '{ print $1 / $4 }' "$work/rounds" | median) of its time"
