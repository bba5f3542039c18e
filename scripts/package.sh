#!/usr/bin/env bash
# The .deb for Linux players, made by CPack from the default build (build/):
# build/ritmo_VERSION_ARCH.deb with the game in /usr/bin, its data in /usr/share/ritmo, a
# menu entry and the painted icon. With --check, also installs it with apt-get, starts the
# installed game from another folder, and removes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh package
cmake --preset default >/dev/null
cmake --build --preset default -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target ritmo ritmo_icon_png
rm -f build/ritmo_*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/ritmo_*.deb)
echo "package: wrote $deb ($(du -k "$deb" | cut -f1) KB)"
if [ "${1:-}" = "--check" ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "./$deb" >/dev/null
  # The screenshot opens the window backend from where the package puts it.
  shot="$(mktemp -d)/shot.png"
  out=$(cd / && env -u RITMO_DATA HOME="$(mktemp -d)" ritmo --headless --steps 10 --screenshot "10:$shot")
  [ -s "$shot" ] || { echo "package: the installed game wrote no screenshot" >&2; exit 1; }
  echo "package: the installed game says: $out"
  $sudo apt-get remove -y -qq ritmo >/dev/null
  case "$out" in "ritmo headless: 10 steps"*) ;; *) echo "package: the installed game did not run" >&2; exit 1;; esac
fi
