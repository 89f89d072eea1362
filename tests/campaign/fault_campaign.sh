#!/usr/bin/env bash
# A campaign of faults against radiata-yield, by hand (it mounts small tmpfs file systems, so it
# needs root, and it is not part of the test suite): signals at random moments of runs that plot,
# output and temporary folders on file systems that fill, pairs of runs on the same outputs,
# /dev/stdout appended to and closed descriptors, and inputs nested or split without bound. Each
# case checks that no output is lost, mixed or left behind and that nothing crashes, and the
# campaign prints what it found. The random moments come from a fixed seed.
# Usage: tests/campaign/fault_campaign.sh BUILD   (a build folder with radiata-yield)
set -uo pipefail
yield=$(cd "$1" && pwd)/radiata-yield
work=$(mktemp -d)
trap 'umount "$work"/small 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
RANDOM=20270102
failures=0
fail() { echo "FAULT: $*"; failures=$((failures + 1)); }

header="stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha"
{ echo "$header"; for i in $(seq 1 20000); do echo "s$i,$((20 + i % 15)),$((5 + i % 10)),,$((600 + i % 900)),$((8 + i % 10))"; done; } >stands.csv
printf '[[regime]]\nname = "a"\nend_age_yr = 45\n[[regime]]\nname = "b"\nend_age_yr = 45\n[[regime.thinning]]\ntop_height_m = 12\nstocking_sph = 500\n' >regimes.toml

earlier() { mkdir -p out; for f in yield.csv summary.csv plot.png; do echo "earlier $f" >"out/$f"; done; }
# The outputs are the earlier ones, or a complete new set from one run; nothing else is there.
outputs_whole() {
  local listing; listing=$(ls -A out | tr '\n' ' ')
  [ "$listing" = "plot.png summary.csv yield.csv " ] || { fail "$1: left beside the outputs: $listing"; return; }
  if grep -q '^earlier' out/yield.csv; then
    grep -q '^earlier' out/summary.csv && grep -q '^earlier' out/plot.png || fail "$1: outputs mixed"
  else
    [ "$(tail -c 1 out/yield.csv | od -An -c | tr -d ' ')" = '\n' ] || fail "$1: yield table cut"
    [ "$(wc -l <out/summary.csv)" -eq 40001 ] || fail "$1: summary cut"
    tail -c 12 out/plot.png | grep -q IEND || fail "$1: plot cut"
  fi
}

# 1. Signals at random moments, while the stands grow or gnuplot draws.
kills=0
for i in $(seq 1 35); do
  earlier; rm -rf tmp; mkdir tmp
  signal=$(echo INT TERM HUP | cut -d' ' -f$((RANDOM % 3 + 1)))
  CAMPAIGN_RUN=$work TMPDIR=$work/tmp "$yield" run stands.csv regimes.toml -o out/yield.csv --summary out/summary.csv \
    --plot out/plot.png 2>/dev/null &
  pid=$!
  sleep "0.$((RANDOM % 6))$((RANDOM % 10))"
  kill -s "$signal" "$pid" 2>/dev/null && kills=$((kills + 1))
  wait "$pid"
  outputs_whole "kill $i ($signal)"
  [ -z "$(ls -A tmp)" ] || fail "kill $i: left in TMPDIR: $(ls -A tmp)"
  # A gnuplot of this run (it has the run's environment) still running.
  grep -qsl "CAMPAIGN_RUN=$work" /proc/[0-9]*/environ 2>/dev/null && fail "kill $i: gnuplot still runs"
done
echo "signals: $kills runs stopped by SIGINT, SIGTERM or SIGHUP at random moments"

# 2. Output and temporary folders on file systems that fill.
mkdir -p small
fills=0
for size in 16k 64k 256k 1m 4m 16m; do
  for place in out tmp; do
    mount -t tmpfs -o size=$size tmpfs small
    earlier
    if [ $place = out ]; then mv out/* small/; rmdir out; ln -s small out; tmp=$work; else tmp=$work/small; fi
    "$yield" run stands.csv regimes.toml -o out/yield.csv --summary out/summary.csv \
      --plot out/plot.png 2>err.txt </dev/null
    status=$?
    cat stands.csv | TMPDIR=$tmp "$yield" run - regimes.toml -o out/yield.csv --summary out/summary.csv \
      2>>err.txt >/dev/null
    piped=$?
    [ $status -le 1 ] && [ $piped -le 1 ] || fail "full $place $size: exit $status, $piped"
    outputs_whole "full $place $size"
    [ $place = tmp ] && [ -n "$(ls -A small)" ] && fail "full tmp $size: left: $(ls -A small)"
    fills=$((fills + 1))
    rm -rf out; umount small
  done
done
echo "full file systems: $fills cases of 16 KiB to 16 MiB, each the output folder or TMPDIR"

# A read-only output folder: the run fails at once with the reason, the earlier outputs as they were.
mount -t tmpfs -o size=1m tmpfs small
earlier; mv out/* small/; rmdir out; ln -s small out
mount -o remount,ro small
"$yield" run stands.csv regimes.toml -o out/yield.csv --summary out/summary.csv --plot out/plot.png \
  2>err.txt
status=$?
[ $status -eq 1 ] && grep -q "Read-only file system" err.txt || fail "read-only: exit $status, $(cat err.txt)"
outputs_whole "read-only"
rm -f out; umount small
echo "a read-only output folder: refused with its reason"

# 3. Pairs of runs on the same outputs.
printf '%s\n' "$header" >north.csv; printf '%s\n' "$header" >south.csv
for i in $(seq 1 300); do echo "north$i,30,,,1000," >>north.csv; echo "south$i,25,,,800," >>south.csv; done
mixed=0
for i in $(seq 1 300); do
  "$yield" run north.csv regimes.toml -o y.csv --summary s.csv 2>/dev/null &
  "$yield" run south.csv regimes.toml -o y.csv --summary s.csv 2>/dev/null &
  wait
  [ "$(sed -n 2p y.csv | cut -c1-5)" = "$(sed -n 2p s.csv | cut -c1-5)" ] || mixed=$((mixed + 1))
done
[ $mixed -eq 0 ] || fail "pairs: $mixed of 300 mixed"
echo "concurrent pairs: 300, $mixed mixed"

# 4. /dev/stdout appended to, written between other lines, and closed descriptors.
echo "log line" >log.txt
"$yield" run north.csv regimes.toml -o /dev/stdout >>log.txt 2>/dev/null
[ "$(head -n 1 log.txt)" = "log line" ] && [ "$(wc -l <log.txt)" -gt 300 ] || fail "/dev/stdout >> log"
{ echo A; "$yield" run north.csv regimes.toml -o /dev/stdout 2>/dev/null; echo B; } >f.txt
[ "$(head -n 1 f.txt)" = A ] && [ "$(tail -n 1 f.txt)" = B ] || fail "/dev/stdout between lines"
cp north.csv kept.csv
"$yield" run kept.csv regimes.toml -o y2.csv >&- 2>&-
cmp -s north.csv kept.csv || fail "closed standard output: the stand list changed"
echo "/dev/stdout and closed descriptors: 3 cases"

# Standard output's reader gone part-way (`| head`): the run ends by SIGPIPE, the earlier outputs
# as they were and nothing beside them.
earlier
"$yield" run stands.csv regimes.toml -o out/yield.csv --plot out/plot.png --summary - 2>/dev/null |
  head -n 1 >/dev/null
status=${PIPESTATUS[0]}
[ $status -eq 141 ] || fail "| head: exit $status"
[ "$(ls -A out | tr '\n' ' ')" = "plot.png summary.csv yield.csv " ] && grep -q '^earlier' out/yield.csv ||
  fail "| head: outputs changed or left beside: $(ls -A out | tr '\n' ' ')"
rm -rf out
echo "standard output's reader gone: ended by SIGPIPE, nothing left"

# A file bind-mounted where an output goes (a container's volume): refused before the stands grow,
# the file as it was.
echo "a mounted file" >mounted.txt; echo "earlier" >bound.csv
mount --bind mounted.txt bound.csv
"$yield" run north.csv regimes.toml -o bound.csv 2>bound.err
status=$?
[ $status -eq 1 ] && grep -q "mounted there" bound.err && [ "$(cat bound.csv)" = "a mounted file" ] ||
  fail "a bind-mounted output: exit $status, $(cat bound.err)"
umount bound.csv
echo "a bind-mounted output: refused"

# 5. Inputs nested or split without bound: refused, no crash.
crashes=0
python3 -c 'print("[[regime]]\nname = \"a\"\nend_age_yr = 20\n" + ".".join(["a"] * 50000) + " = 1")' >deep1.toml
python3 -c 'print("[" + ".".join(["a"] * 100000) + "]")' >deep2.toml
python3 -c 'print("a = " + "[" * 100000 + "]" * 100000)' >deep3.toml
python3 -c 'print("a = " + "{b = " * 100000 + "1" + "}" * 100000)' >deep4.toml
for f in deep1 deep2 deep3 deep4; do
  "$yield" run north.csv $f.toml -o y3.csv 2>/dev/null
  [ $? -ge 128 ] && { crashes=$((crashes + 1)); fail "$f crashed"; }
done
echo "deep inputs: 4 regime files, $crashes crashes"

# 6. Hostile stand lists and regime files: each ends 0, 1 or 2, never by a signal; a run that ends
# 1 says so in one line that begins with the program's name and writes no output.
python3 - <<'PY'
import os, random
random.seed(20270102)
h = b"stand_id,site_index_m,age_yr,top_height_m,stocking_sph,ba_m2_ha\n"
good = h + b"a,30,,,1000,\n"
cases = {
    "empty": b"", "header_only": h, "bom": b"\xef\xbb\xbf" + good,
    "utf16": "\ufeff".encode("utf-16-le") + good.decode().encode("utf-16-le"),
    "nul_cell": h + b"a\x00b,30,,,1000,\n", "escape_cell": h + b"\x1b[2J,30,,,1000,\n",
    "huge_cell": h + b"a," + b"9" * 5_000_000 + b",,,1000,\n",
    "open_quote": h + b'"a,30,,,1000,\n' + b"x" * 3_000_000,
    "cr_only": good.replace(b"\n", b"\r"), "crlf": good.replace(b"\n", b"\r\n"),
    "no_final_newline": good[:-1], "latin1": h + b"caf\xe9,30,,,1000,\n",
    "too_many_fields": h + b"a,30,,,1000,,,,\n", "too_few_fields": h + b"a,30\n",
    "duplicate_columns": h[:-1] + b",stand_id\n" + b"a,30,,,1000,,b\n",
    "duplicate_ids": good + b"a,25,,,800,\n", "out_of_range": h + b"a,1e400,,,1000,\n",
    "tiny": h + b"a,1e-50,,,1000,\n", "negative": h + b"a,-30,,,-1000,\n",
    "decimal_comma": h + b'a,"29,5",,,1000,\n', "semicolons": good.replace(b",", b";"),
    "tabs": good.replace(b",", b"\t"), "blank_rows": good + b",,,,,\n\n",
    "na_everywhere": h + b"NA,NA,NA,NA,NA,NA\n", "feet": h + b"a,95,12,,800,18\n",
    "nan_inf": h + b"a,nan,inf,,1000,\n", "many_lines": h + b"a,30,,,1000,\n" * 200_000,
}
for k in range(60):  # random bytes after a good header, and a good list with bytes flipped
    body = bytes(random.randrange(256) for _ in range(random.randrange(1, 400)))
    cases[f"random_{k}"] = h + body
    flipped = bytearray(good * 3)
    for _ in range(random.randrange(1, 6)):
        flipped[random.randrange(len(flipped))] = random.randrange(256)
    cases[f"flipped_{k}"] = bytes(flipped)
os.makedirs("hostile", exist_ok=True)
for name, data in cases.items():
    open(f"hostile/{name}.csv", "wb").write(data)
regimes = {
    "unknown_key": b'[[regime]]\nname = "a"\nend_age = 20\n',
    "not_toml": b"[[regime]\nname = 1\n", "utf16": '[[regime]]\nname = "a"\n'.encode("utf-16"),
    "nul": b'[[regime]]\nname = "a\x00"\nend_age_yr = 20\n',
    "huge_name": b'[[regime]]\nname = "' + b"n" * 1_000_000 + b'"\nend_age_yr = 20\n',
    "escape_name": b'[[regime]]\nname = "\x1b]0;title\x07"\nend_age_yr = 20\n',
    "end_age_huge": b'[[regime]]\nname = "a"\nend_age_yr = 1e400\n',
    "thinning_not_table": b'[[regime]]\nname = "a"\nend_age_yr = 20\nthinning = 5\n',
    "deep_array": b"a = " + b"[" * 100_000 + b"]" * 100_000 + b"\n",
}
for name, data in regimes.items():
    open(f"hostile/{name}.toml", "wb").write(data)
PY
hostile=0
for f in hostile/*.csv hostile/*.toml; do
  case $f in
    *.csv) args=("$f" regimes.toml) ;;
    *) args=(north.csv "$f") ;;
  esac
  rm -f h_yield.csv
  "$yield" run "${args[@]}" -o h_yield.csv 2>h_err.txt >/dev/null
  status=$?
  hostile=$((hostile + 1))
  [ $status -le 2 ] || { fail "$f: ended $status"; continue; }
  if [ $status -eq 1 ]; then
    [ "$(wc -l <h_err.txt)" -eq 1 ] && grep -q '^radiata-yield: ' h_err.txt || fail "$f: message $(head -c 200 h_err.txt)"
    [ -e h_yield.csv ] && fail "$f: an output written on bad input"
    grep -q $'\x1b' h_err.txt && fail "$f: an escape reached the terminal"
  fi
done
echo "hostile inputs: $hostile files, each ended 0, 1 or 2 with its one line"

# 7. 50,000 stands at nine job counts: the same bytes, and memory that does not grow with them.
head -n 1 stands.csv >big.csv
for i in $(seq 1 50000); do echo "b$i,$((20 + i % 15)),$((5 + i % 10)),,$((600 + i % 900)),$((8 + i % 10))"; done >>big.csv
peaks=""
for jobs in 1 2 3 4 7 8 15 64 1024; do
  peak=$( { /usr/bin/time -f '%M' "$yield" run big.csv regimes.toml -o "big$jobs.csv" --jobs $jobs 2>&1 >/dev/null; } | tail -n 1)
  peaks="$peaks $jobs:${peak}KiB"
  cmp -s big1.csv "big$jobs.csv" || fail "50,000 stands: --jobs $jobs wrote other bytes"
  [ $jobs -eq 1 ] || rm -f "big$jobs.csv"
done
echo "50,000 stands, peak memory by jobs:$peaks"

echo "campaign: $failures faults found"
[ $failures -eq 0 ]
