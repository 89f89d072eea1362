#!/usr/bin/env bash
# Runs the program itself on the replies of a golden transcript, with standard input and output
# redirected to files, and compares its output byte for byte (CR LF line ends included) and its
# exit status with the transcript's. Transcripts with escapes in their replies are for the
# in-process runner; this one takes replies as they stand.
# Usage: run_transcript.sh PROGRAM TRANSCRIPT BANNER
set -euo pipefail
program=$1 transcript=$2 banner=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sed -n 's/.*«\(.*\)»$/\1/p' "$transcript" >"$work/input"
{
  sed 's/$/\r/' "$banner"
  sed -e '/^#/d' -e 's/«.*»$//' -e 's/$/\r/' "$transcript"
} >"$work/expected"
expected_status=$(sed -n 's/^# exit status \([0-9]*\)$/\1/p' "$transcript")

status=0
"$program" <"$work/input" >"$work/output" || status=$?

if ! cmp -s "$work/expected" "$work/output"; then
  echo "output differs from $transcript:"
  diff <(cat -A "$work/expected") <(cat -A "$work/output") || true
  exit 1
fi
if [ "$status" -ne "${expected_status:-0}" ]; then
  echo "exit status $status, expected ${expected_status:-0}"
  exit 1
fi
echo "output and exit status match $transcript"
