#!/usr/bin/env bash
# Runs our program and another that does the same work in turn, ROUNDS times (ours,
# theirs, ours, theirs, ...; each round runs each of them RUNS times, by default once), so
# both see the same machine load. Prints each round's figures and its ratio (ours over
# theirs, in steps per second: above 1 is faster), then the per-round ratios' median and
# range, and the ratio of the medians.
#
#   bash bench/rounds.sh ROUNDS PEER_COMMAND...
#
# Ours is build/bench/peer_workload unless OURS gives another command (for instance
# OURS="build/bench/bench_level --only QL_PARTY_TIME:60" beside the same program of
# another build as the peer). A program prints a RESULT line with steps_per_s=R (the first
# one counts), or a summary with "median R steps/s". Build first (bash scripts/build.sh);
# BUILD_DIR picks another build folder for the default OURS.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:?usage: bash bench/rounds.sh ROUNDS PEER_COMMAND...}"
shift
[ $# -gt 0 ] || { echo "usage: bash bench/rounds.sh ROUNDS PEER_COMMAND..." >&2; exit 2; }
runs="${RUNS:-1}"
if [ -n "${OURS:-}" ]; then
  read -r -a ours <<< "$OURS"
else
  ours=("${BUILD_DIR:-build}/bench/peer_workload")
fi
command -v "${ours[0]}" > /dev/null || [ -x "${ours[0]}" ] || { echo "no ${ours[0]}: build first (bash scripts/build.sh)" >&2; exit 1; }

rate() {   # the steps per second in a program's output
  sed -n -e 's/.*steps_per_s=\([0-9.]*\).*/\1/p' -e 's/.*median \([0-9.]*\) steps\/s.*/\1/p' | head -n 1
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

mine=() theirs=() ratios=()
line=""
for round in $(seq "$rounds"); do
  a_round=() b_round=()
  for run in $(seq "$runs"); do
    line="$("${ours[@]}")"
    a="$(printf '%s\n' "$line" | rate)"
    b="$("$@" | rate)"
    [ -n "$a" ] && [ -n "$b" ] || { echo "round $round: no steps per second in the output" >&2; exit 1; }
    a_round+=("$a") b_round+=("$b")
  done
  a="$(printf '%s\n' "${a_round[@]}" | median)"
  b="$(printf '%s\n' "${b_round[@]}" | median)"
  r="$(ratio "$a" "$b")"
  mine+=("$a") theirs+=("$b") ratios+=("$r")
  printf 'round %d: ours %s steps/s, peer %s steps/s, ratio %s\n' "$round" "$a" "$b" "$r"
done
ma="$(printf '%s\n' "${mine[@]}" | median)"
mb="$(printf '%s\n' "${theirs[@]}" | median)"
lo="$(printf '%s\n' "${ratios[@]}" | sort -g | head -n 1)"
hi="$(printf '%s\n' "${ratios[@]}" | sort -g | tail -n 1)"
printf 'per-round ratio over %d rounds: median %s, range %s to %s\n' "$rounds" \
  "$(printf '%s\n' "${ratios[@]}" | median)" "$lo" "$hi"
printf 'medians: ours %s steps/s, peer %s steps/s, ratio %s\n' "$ma" "$mb" "$(ratio "$ma" "$mb")"
checksum="$(printf '%s\n' "$line" | sed -n 's/.* \(x=.*\)/\1/p')"
[ -z "$checksum" ] || printf 'our checksum: %s\n' "$checksum"
