#!/usr/bin/env bash
# Writes one screenshot of every screen the menu walks mark with "# screen STEP NAME":
# DIR/NAME.png, as the window shows it. Each walk is played once from an empty save
# folder (or from the one its "# after WALK" walk left). Needs the default build.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:?usage: scripts/menu-shots.sh DIR}"
mkdir -p "$out"
bin=build/ritmo
[ -x "$bin" ] || { echo "menu-shots: build first (bash scripts/build.sh)" >&2; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# play WALK SAVE [extra arguments]: the walk's "# after" walk first, into the same folder.
play() {
    local walk="$1" save="$2"; shift 2
    local file="tests/walks/$walk.txt"
    local after steps args
    after="$(sed -n 's/^# after \(.*\)$/\1/p' "$file" | head -1)"
    [ -n "$after" ] && play "$after" "$save"
    steps="$(sed -n 's/^# steps \([0-9]*\)$/\1/p' "$file" | head -1)"
    args="$(sed -n 's/^# args \(.*\)$/\1/p' "$file" | head -1)"
    # shellcheck disable=SC2086
    "$bin" --headless --steps "$steps" --input "$file" --save-dir "$save" $args "$@" > /dev/null
}

shots=0
for file in tests/walks/*.txt; do
    walk="$(basename "$file" .txt)"
    marks=()
    while read -r step name; do
        [ -e "$out/$name.png" ] && continue
        marks+=(--screenshot "$step:$out/$name.png")
        shots=$((shots + 1))
    done < <(sed -n 's/^# screen \([0-9]*\) \(.*\)$/\1 \2/p' "$file")
    [ ${#marks[@]} -eq 0 ] && continue
    save="$scratch/$walk"
    mkdir -p "$save"
    play "$walk" "$save" "${marks[@]}"
done
echo "menu-shots: $shots screenshots in $out"
