#!/usr/bin/env bash
# Builds the libraries the Windows build links (SDL2, FreeType, libpng, zlib, libcurl with
# Schannel, GoogleTest) from Debian's own source packages with the MinGW-w64 toolchain, as
# static libraries, into PREFIX (default build-windows/deps/prefix). A stamp keyed by the
# package versions and this script says when PREFIX is up to date; then nothing is built.
# With RITMO_WINDOWS_CACHE=DIR, a finished prefix is also kept in DIR/KEY and taken from
# there by later runs (a fresh clone reuses it).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
deps="$root/build-windows/deps"
prefix="${1:-$deps/prefix}"
triple=x86_64-w64-mingw32
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

# Source package name, and the installed Linux package whose version it must match.
sources=(zlib:zlib1g-dev libpng1.6:libpng-dev freetype:libfreetype-dev libsdl2:libsdl2-dev
         curl:libcurl4-openssl-dev googletest:googletest)

versions=""
for s in "${sources[@]}"; do
  versions+="${s%%:*}=$(dpkg-query -W -f='${Version}' "${s#*:}") "
done
key=$( { echo "$versions"; cat "$0" cmake/mingw-w64-x86_64.cmake; } | sha256sum | cut -c1-16)
stamp="$prefix/.ritmo-deps-$key"
if [ -e "$stamp" ]; then
  echo "windows-deps: libraries up to date in $prefix"
  exit 0
fi
cache="${RITMO_WINDOWS_CACHE:-}"
if [ -n "$cache" ] && [ -e "$cache/$key/.ritmo-deps-$key" ]; then
  echo "windows-deps: reusing the libraries kept in $cache/$key"
  rm -rf "$prefix"
  mkdir -p "$(dirname "$prefix")"
  cp -a "$cache/$key" "$prefix"
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# apt-get source needs a deb-src line for the release this machine runs.
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  list=/etc/apt/sources.list.d/ritmo-deb-src.sources
  echo "windows-deps: no deb-src line found; adding $list for $codename"
  $sudo tee "$list" >/dev/null <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  $sudo apt-get update -qq
fi

src="$deps/src"
work="$deps/work"
rm -rf "$prefix" "$work"
mkdir -p "$src" "$work" "$prefix"
unpacked() {  # the unpacked tree of source package $1
  find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | sort | tail -1
}
# The installed version's source, or else another version of this release, newest first
# (an update may have taken the installed one off the archive, or a mirror may lack the
# newest): the same upstream version with other patches.
fetch_source() {
  local name="$1" version="$2" v
  apt-get source -qq "$name=$version" 2>/dev/null && return 0
  for v in $(apt-cache showsrc "$name" | sed -n 's/^Version: //p' | sort -rV); do
    [ "$v" = "$version" ] && continue
    echo "windows-deps: no source of $name $version here; taking $v"
    apt-get source -qq "$name=$v" 2>/dev/null && return 0
  done
  echo "windows-deps: no source package of $name could be fetched" >&2
  return 1
}
for s in "${sources[@]}"; do
  name=${s%%:*}
  if [ -z "$(find "$src" -maxdepth 1 -name "${name}_*.dsc")" ]; then
    (cd "$src" && fetch_source "$name" "$(dpkg-query -W -f='${Version}' "${s#*:}")")
  fi
done

toolchain="$root/cmake/mingw-w64-x86_64.cmake"
cmake_lib() {  # source folder, then its options; its output goes to $work/NAME.log
  local dir="$1"; shift
  local build="$work/$(basename "$dir")"
  cmake -S "$dir" -B "$build" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DRITMO_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_CROSSCOMPILING_EMULATOR= "$@" &&
    cmake --build "$build" -j "$jobs" &&
    cmake --install "$build"
}

build_zlib() {
  # Debian's zlib source has no Windows makefile; the library is its C files in one archive.
  local z c
  z=$(unpacked zlib)
  mkdir -p "$work/zlib" "$prefix/include" "$prefix/lib"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
           uncompr zutil; do
    $triple-gcc-posix -O2 -c "$z/$c.c" -o "$work/zlib/$c.o" || return 1
  done
  $triple-gcc-ar-posix rcs "$prefix/lib/libz.a" "$work"/zlib/*.o &&
    cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"
}
build_libpng() {
  cmake_lib "$(unpacked libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
            -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_freetype() {
  # With the zlib above: its own copy would define zlib's names a second time in the exe.
  cmake_lib "$(unpacked freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
            -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
            -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_sdl2() {
  cmake_lib "$(unpacked libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
}
build_curl() {  # with Windows' own TLS, Schannel
  cmake_lib "$(unpacked curl)" -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_ZLIB=OFF -DUSE_LIBIDN2=OFF \
            -DCURL_USE_LIBSSH2=OFF -DUSE_NGHTTP2=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DCURL_USE_LIBPSL=OFF \
            -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF -DHTTP_ONLY=ON -DCURL_DISABLE_LDAP=ON
}
build_googletest() {
  cmake_lib "$(unpacked googletest)" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}

# Most of a library's time goes to its configure checks, one small compile and link after
# another, so the libraries are built side by side: zlib and then what links it (libpng,
# FreeType) in one line, SDL2, curl and GoogleTest each in a line of its own.
built() {  # the libraries named, one after another, each timed, its output in its log
  local name start
  for name in "$@"; do
    start=$SECONDS
    if ! "build_$name" >"$work/$name.log" 2>&1; then
      echo "windows-deps: $name failed; the end of $work/$name.log:"
      tail -30 "$work/$name.log"
      return 1
    fi
    echo "windows-deps: $name built ($((SECONDS - start)) s)"
  done
}
lines=("zlib libpng freetype" sdl2 curl googletest)
pids=()
for line in "${lines[@]}"; do
  # shellcheck disable=SC2086  # a line is a list of names
  built $line &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
[ "$failed" -eq 0 ] || exit 1

rm -rf "$work"
touch "$stamp"
if [ -n "$cache" ]; then
  mkdir -p "$cache"
  rm -rf "$cache/$key.tmp"
  cp -a "$prefix" "$cache/$key.tmp" && mv "$cache/$key.tmp" "$cache/$key"
  echo "windows-deps: kept a copy in $cache/$key"
fi
echo "windows-deps: libraries built into $prefix"
