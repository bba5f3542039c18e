#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the window need, when they are
# missing. With "fuzz", also what the fuzz harnesses need: clang and its libFuzzer runtime;
# with "windows", what the Windows cross build needs: MinGW-w64, Wine, dpkg-dev and zip;
# with "package", what CPack needs for the .deb.
set -euo pipefail
packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libfreetype-dev
          libcurl4-openssl-dev libssl-dev libpng-dev fonts-dejavu-core libsdl2-dev xvfb xauth)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-dev)
fi
if [ "${1:-}" = windows ]; then
  packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 dpkg-dev zip)
fi
if [ "${1:-}" = package ]; then
  packages+=(dpkg-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
