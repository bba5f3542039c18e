#!/usr/bin/env bash
# Runs peer_workload and another program that does the same workload in turn, ROUNDS
# times (ours, theirs, ours, theirs, ...), so both see the same machine load; prints each
# round's steps per second, the medians and the ratio of the medians.
#
#   bash bench/rounds.sh ROUNDS PEER_COMMAND...
#
# The peer prints a RESULT line with steps_per_s=R, or a summary with "median R steps/s".
# Build first (bash scripts/build.sh); BUILD_DIR picks another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:?usage: bash bench/rounds.sh ROUNDS PEER_COMMAND...}"
shift
[ $# -gt 0 ] || { echo "usage: bash bench/rounds.sh ROUNDS PEER_COMMAND..." >&2; exit 2; }
ours="${BUILD_DIR:-build}/bench/peer_workload"
[ -x "$ours" ] || { echo "no $ours: build first (bash scripts/build.sh)" >&2; exit 1; }

rate() {   # the steps per second in a program's output
  sed -n -e 's/.*steps_per_s=\([0-9.]*\).*/\1/p' -e 's/.*median \([0-9.]*\) steps\/s.*/\1/p' | head -n 1
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

mine=() theirs=()
for round in $(seq "$rounds"); do
  line="$("$ours")"
  a="$(printf '%s\n' "$line" | rate)"
  b="$("$@" | rate)"
  [ -n "$a" ] && [ -n "$b" ] || { echo "round $round: no steps per second in the output" >&2; exit 1; }
  mine+=("$a") theirs+=("$b")
  printf 'round %d: ours %s steps/s, peer %s steps/s, ratio %.2f\n' "$round" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { print a / b }')"
done
ma="$(printf '%s\n' "${mine[@]}" | median)"
mb="$(printf '%s\n' "${theirs[@]}" | median)"
printf 'medians over %d rounds: ours %s steps/s, peer %s steps/s, ratio %.2f\n' "$rounds" "$ma" "$mb" \
  "$(awk -v a="$ma" -v b="$mb" 'BEGIN { print a / b }')"
printf 'our checksum: %s\n' "$(printf '%s\n' "$line" | sed -n 's/.* \(x=.*\)/\1/p')"
