#!/usr/bin/env bash
# Plants faults in the program one at a time, in a scratch copy of the tree, and replays the
# committed dialogue corpus and the golden transcripts through the dialogue fuzz target's rules
# (the DialogueCorpus and golden-transcript tests): each fault must be caught, and the rule that
# catches it is printed. Nothing here changes the tree it is run from. Takes a few minutes; not
# part of CI.
# Usage: tests/fuzz/planted_faults.sh [JOBS]   (build jobs, default 6)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${1:-6}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

git -C "$root" ls-files -z | (cd "$root" && xargs -0 cp --parents -t "$scratch")
cd "$scratch"
cmake --preset test >/dev/null
cmake --build --preset test -j"$jobs" --target fuzz_corpus_tests >/dev/null

# Each fault: a name, the file, the text replaced and its replacement.
faults=(
  "the last row of every run lost|model/run_of_years.cpp|? next > endAge_ : next < endAge_;|? next >= endAge_ : next <= endAge_;"
  "line 535 reported as 540|dialogue/statement_lines.cpp|      return 535;|      return 540;"
  "line 565 reported as 570|dialogue/statement_lines.cpp|      return 565;|      return 570;"
  "error 11 reported as 6|arithmetic/arithmetic.h|error::overflow : error::divisionByZero|error::overflow : error::overflow"
  "the mean diameter halved|model/stand_measures.cpp|sqrt(s.basalArea / d) * 200|sqrt(s.basalArea / d) * 100"
  "input treated as ended early (an empty reply as its end)|console/line_reader.h|return length_ > 0 \|\| complete_;|return length_ > 0;"
  "the removal report not printed|dialogue/thinning_dialogue.cpp|  printRemovalReport(out, simulation.current.stand, thinning);|"
)

missed=0
for fault in "${faults[@]}"; do
  IFS='|' read -r name file from to <<<"${fault//\\|/$'\x1f'}"
  from=${from//$'\x1f'/|}
  to=${to//$'\x1f'/|}
  cp "$file" "$file.orig"
  FROM=$from TO=$to python3 - "$file" <<'PY'
import os, sys
path = sys.argv[1]
text = open(path).read()
if os.environ["FROM"] not in text:
    sys.exit(f"the text to change is not in {path}")
open(path, "w").write(text.replace(os.environ["FROM"], os.environ["TO"], 1))
PY
  cmake --build --preset test -j"$jobs" --target fuzz_corpus_tests >/dev/null
  result=$(./build-test/tests/fuzz/fuzz_corpus_tests \
    --gtest_filter='DialogueCorpus.*:DialogueRules.EveryGoldenTranscriptKeepsThem' 2>&1 || true)
  rule=$(grep -m1 -A1 'Which is: ' <<<"$result" | grep -o '"[^"]*"' | head -1 || true)
  if grep -q '^\[  FAILED  \]' <<<"$result"; then
    echo "caught:  $name"
    echo "         ${rule:-(see the test output)}"
  else
    echo "MISSED:  $name"
    missed=$((missed + 1))
  fi
  mv "$file.orig" "$file"
  touch "$file"  # newer than the objects built from the fault, so that they are built again
done
cmake --build --preset test -j"$jobs" --target fuzz_corpus_tests >/dev/null
if ((missed > 0)); then
  echo "$missed planted faults were not caught"
  exit 1
fi
echo "every planted fault was caught"
