#!/usr/bin/env bash
# The Windows build, from this machine: installs what is missing, builds the libraries
# once (scripts/windows-deps.sh), cross-builds ritmo.exe, the tools and the test programs
# with MinGW-w64 (preset "windows", build-windows/), writes build-windows/ritmo-windows.zip,
# runs the tests under Wine and plays a sample of levels against the Linux build.
# Arguments after "--" go to ctest; a further "--" starts another ctest run under the same
# Wine server ("-- -E X -- -R Y": everything but X, then Y).
# With --ci, the shorter stage CI runs: the test build (preset "windows-ci",
# build-windows-ci/: no window backend, no libcurl, no benchmarks, so of the libraries only
# zlib, FreeType and GoogleTest), no zip, then the same tests and level sample.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=windows
if [ "${1:-}" = "--ci" ]; then
  preset=windows-ci
  shift
fi
if [ "${1:-}" = "--" ]; then shift; fi
build="build-$preset"

bash scripts/deps.sh windows
if [ "$preset" = windows-ci ]; then
  bash scripts/windows-deps.sh freetype googletest
else
  bash scripts/windows-deps.sh
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

if [ "$preset" = windows ]; then
  # The players' zip: the game, its data, the font's licence and a few words.
  stage=build-windows/zip/ritmo
  rm -rf build-windows/zip build-windows/ritmo-windows.zip
  mkdir -p "$stage"
  x86_64-w64-mingw32-strip -o "$stage/ritmo.exe" build-windows/ritmo.exe
  cp -r data "$stage/data"
  rm -rf "$stage/data/replays"
  cp data/fonts/LICENSE-DejaVu.txt "$stage/LICENSE-DejaVu.txt"
  cat > "$stage/README.txt" <<'TXT'
ritmo
=====

Unzip the folder anywhere and start ritmo.exe. Keep the data folder beside it.

Your progress is saved in %APPDATA%\ritmo (type that into the Explorer's address bar to
find it). To keep it somewhere else, start the game with --save-dir FOLDER.

The fonts are DejaVu; their licence is in LICENSE-DejaVu.txt.
TXT
  sed -i 's/$/\r/' "$stage/README.txt"
  (cd build-windows/zip && zip -qr ../ritmo-windows.zip ritmo)
  echo "windows: wrote build-windows/ritmo-windows.zip ($(du -k build-windows/ritmo-windows.zip | cut -f1) KB)"
fi

# Wine keeps its own Windows under build-windows/, made once: in a folder apart, taken into
# place only once it runs a program. A prefix whose making was cut short (its server
# stopped while wineboot was still copying, on a busy machine) lacks half its system and
# fails every program after, so it is never used.
export WINEDEBUG=-all
wine_prefix="$PWD/build-windows/wine"
if [ ! -e "$wine_prefix/.ritmo-ready" ]; then
  rm -rf "$wine_prefix" "$wine_prefix.new"
  mkdir -p "$wine_prefix.new"
  (
    export WINEPREFIX="$wine_prefix.new"
    wineboot --init </dev/null >/dev/null 2>&1 || true
    wineserver -w || true
    runs=no
    [ -e "$WINEPREFIX/drive_c/windows/system32/user32.dll" ] && wine cmd /c exit </dev/null >/dev/null 2>&1 && runs=yes
    wineserver -w || true
    [ "$runs" = yes ]
  ) || { echo "windows: Wine could not make its prefix in $wine_prefix" >&2; exit 1; }
  touch "$wine_prefix.new/.ritmo-ready"
  mv "$wine_prefix.new" "$wine_prefix"
fi
export WINEPREFIX="$wine_prefix"
# One Wine server (and its services) for the whole run, started here with its output
# elsewhere: one that the first test started would keep that test's output open, and its
# place among ctest's parallel jobs, until the last test ended.
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true' EXIT
status=0
selection=()
run_tests() {
  ctest --preset "$preset" -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" "${selection[@]}" || status=1
  selection=()
}
for arg in "$@"; do
  if [ "$arg" = "--" ]; then run_tests; else selection+=("$arg"); fi
done
run_tests

# The same run on both systems: a sample of level rooms (every pack and vehicle) played
# from their committed inputs at both rates by ritmo.exe under Wine and by the Linux
# build, which must print the same summary line and write the same data.ini.
[ -x build/ritmo ] || { cmake --preset default >/dev/null && cmake --build --preset default --target ritmo >/dev/null; }
sample=(LVL_01_WORLD_01 LVL_01_WORLD_08 LVL_DORADO_01 QL_WILDFIRE BR_NIVEL_53 QL_LULLABY DN_HUNTER SP_GRAVITY
        QL_PARTY_TIME)
same=0 differ=0
for room in "${sample[@]}"; do
  for rate in 60 30; do
    input="data/replays/$room.txt"
    [ "$rate" = 30 ] && input="data/replays/$room-30.txt"
    [ -e "$input" ] || continue
    steps=$(sed -n 's/^# steps \([0-9]*\).*/\1/p' "$input" | tail -1)
    runs=$build/same-run/$room-$rate
    rm -rf "$runs" && mkdir -p "$runs/linux" "$runs/windows"
    args=(--headless --room "$room" --fps "$rate" --input "$input" --steps "$steps")
    linux=$(build/ritmo "${args[@]}" --save-dir "$runs/linux" 2>/dev/null || true)
    windows=$(wine "$build/ritmo.exe" "${args[@]}" --save-dir "$runs/windows" 2>/dev/null | tr -d '\r' || true)
    if [ -n "$linux" ] && [ "$linux" = "$windows" ] && cmp -s "$runs/linux/data.ini" "$runs/windows/data.ini"; then
      same=$((same + 1))
    else
      differ=$((differ + 1))
      echo "windows: $room at $rate differs:"
      echo "  linux:   $linux"
      echo "  windows: $windows"
      cmp "$runs/linux/data.ini" "$runs/windows/data.ini" || true
    fi
  done
done
echo "windows: $same level runs the same on both systems, $differ different"
[ "$differ" -eq 0 ] || status=1
exit "$status"
