#!/usr/bin/env bash
# Builds the fuzz harnesses (preset "fuzz", folder build-fuzz/) and runs each for SECONDS
# (default 30) on its corpus: the seeds of tests/fuzz/corpus/FORMAT/ and what earlier runs
# found in build-fuzz/corpus/NAME/. Harness names after SECONDS pick some of them.
#   bash scripts/fuzz.sh                 every harness for 30 seconds
#   bash scripts/fuzz.sh 3600 room ini   two of them for an hour each
# Hours-long runs: give the seconds and the harnesses, and run it where it may go on
# after the shell closes; what each run finds stays in build-fuzz/corpus/NAME/ and the
# next run starts from there, so a night can be split into several runs:
#   nohup bash scripts/fuzz.sh 28800 world startup > fuzz-night.log 2>&1 &
#   RITMO_FUZZ_JOBS=1 bash scripts/fuzz.sh 14400      every harness, one after another
#   RITMO_FUZZ_FLAGS=-runs=1000000 bash scripts/fuzz.sh 36000 world_light   stop at a million runs
# Each harness's log is build-fuzz/logs/NAME.log; the line printed at its end gives the
# runs made and the runs a second.
# RITMO_FUZZ_JOBS harnesses run at once (default: the cores, at most 5); RITMO_FUZZ_FLAGS
# adds libFuzzer options. An input that breaks a harness is kept in build-fuzz/crashes/
# and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
all=(ini save_file startup room input_script world world_light level_file)
# The harnesses that read another's format share its seeds and its dictionary.
format_of() {
  case "$1" in
    startup) echo save_file ;;
    world_light) echo world ;;
    *) echo "$1" ;;
  esac
}
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=("${all[@]}")
for h in "${harnesses[@]}"; do
  [[ " ${all[*]} " == *" $h "* ]] || { echo "fuzz: no harness named $h (have: ${all[*]})" >&2; exit 2; }
done

bash scripts/deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

jobs_at_once="${RITMO_FUZZ_JOBS:-$(( $(nproc) < 5 ? $(nproc) : 5 ))}"
out=build-fuzz
mkdir -p "$out/crashes" "$out/logs"

run_one() {
  local h="$1" f
  f="$(format_of "$h")"
  mkdir -p "$out/corpus/$h"
  # -close_fd_mask=2 keeps the game's own messages (unknown kinds and the like) out of the
  # log; the harness's and the sanitizers' reports still come through.
  # shellcheck disable=SC2086
  "$out/fuzz/fuzz_$h" -max_total_time="$seconds" -timeout=10 -max_len=4096 -close_fd_mask=2 \
    -print_final_stats=1 -dict="tests/fuzz/$f.dict" -artifact_prefix="$out/crashes/$h-" \
    ${RITMO_FUZZ_FLAGS:-} "$out/corpus/$h" "tests/fuzz/corpus/$f" >"$out/logs/$h.log" 2>&1
}

pids=()
names=()
for h in "${harnesses[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do sleep 1; done
  run_one "$h" &
  pids+=($!)
  names+=("$h")
done

failed=0
for i in "${!pids[@]}"; do
  h="${names[$i]}"
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/logs/$h.log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$out/logs/$h.log")
    printf 'fuzz %-13s %10s runs %8s runs/s  no fault\n' "$h" "${runs:-?}" "${rate:-?}"
  else
    failed=1
    printf 'fuzz %-13s FAULT, log %s\n' "$h" "$out/logs/$h.log"
    grep -E -A1 'fuzz property broken' "$out/logs/$h.log" | head -2 | sed 's/^/    /'
    grep -E 'runtime error|ERROR: AddressSanitizer|SUMMARY: ' "$out/logs/$h.log" | head -3 | sed 's/^/    /'
    kept=$(sed -n 's/.*Test unit written to //p' "$out/logs/$h.log" | tail -1)
    echo "    run it again: $out/fuzz/fuzz_$h ${kept:-FILE}"
  fi
done
exit "$failed"
