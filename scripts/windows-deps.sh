#!/usr/bin/env bash
# Builds the libraries the Windows build links (zlib, libpng, FreeType, SDL2, libcurl with
# Schannel, GoogleTest) from Debian's own source packages with the MinGW-w64 toolchain, as
# static libraries, into build-windows/deps/prefix (RITMO_WINDOWS_PREFIX to put it
# elsewhere). Names on the command line build those alone, with the zlib they link
# (`windows-deps.sh freetype googletest`, what the test build takes); with none, all six.
# Each library has a stamp in the prefix keyed by its source's version, its recipe below
# and the toolchain file (and the key of the zlib it links): a library whose stamp is
# current is not built again, and a changed recipe builds that library alone again. With
# RITMO_WINDOWS_CACHE=DIR every library built is also kept in DIR/NAME-KEY, and later runs
# (a fresh build folder, another clone) take it from there.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
deps="$root/build-windows/deps"
prefix="${RITMO_WINDOWS_PREFIX:-$deps/prefix}"
cache="${RITMO_WINDOWS_CACHE:-}"
triple=x86_64-w64-mingw32
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

all=(zlib libpng freetype sdl2 curl googletest)
# Each library's source package, and the installed Linux package whose version it must match.
declare -A source_of=([zlib]=zlib [libpng]=libpng1.6 [freetype]=freetype [sdl2]=libsdl2 [curl]=curl
                      [googletest]=googletest)
declare -A linux_of=([zlib]=zlib1g-dev [libpng]=libpng-dev [freetype]=libfreetype-dev [sdl2]=libsdl2-dev
                     [curl]=libcurl4-openssl-dev [googletest]=googletest)
declare -A links=([libpng]=zlib [freetype]=zlib)

src="$deps/src"
work="$deps/work"
unpacked() {  # the unpacked tree of source package $1
  find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | sort | tail -1
}

# ---- The recipes. Each installs into $stage$prefix (DESTDIR), so that what it installs is
# known and can be kept apart; the libraries it links are in $prefix already.
cmake_lib() {  # source folder, then its options; its output goes to the library's log
  local dir="$1"; shift
  local build
  build="$work/$(basename "$dir")"
  cmake -S "$dir" -B "$build" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DRITMO_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_CROSSCOMPILING_EMULATOR= "$@" &&
    cmake --build "$build" -j "$jobs" &&
    DESTDIR="$stage" cmake --install "$build"
}
build_zlib() {
  # Debian's zlib source has no Windows makefile; the library is its C files in one archive.
  local z c
  z=$(unpacked zlib)
  mkdir -p "$work/zlib" "$stage$prefix/include" "$stage$prefix/lib"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
           uncompr zutil; do
    $triple-gcc-posix -O2 -c "$z/$c.c" -o "$work/zlib/$c.o" || return 1
  done
  $triple-gcc-ar-posix rcs "$stage$prefix/lib/libz.a" "$work"/zlib/*.o &&
    cp "$z/zlib.h" "$z/zconf.h" "$stage$prefix/include/"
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
build_curl() {
  # The game makes one kind of request, an https (or http) GET with no cookies, no log-in
  # and no body: every other protocol and feature is left out, with Windows' own TLS,
  # Schannel.
  cmake_lib "$(unpacked curl)" -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_ZLIB=OFF -DUSE_LIBIDN2=OFF \
            -DCURL_USE_LIBSSH2=OFF -DUSE_NGHTTP2=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DCURL_USE_LIBPSL=OFF \
            -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF -DHTTP_ONLY=ON -DCURL_DISABLE_LDAP=ON \
            -DCURL_DISABLE_LDAPS=ON -DUSE_WIN32_LDAP=OFF -DENABLE_UNIX_SOCKETS=OFF -DCURL_DISABLE_ALTSVC=ON \
            -DCURL_DISABLE_COOKIES=ON -DCURL_DISABLE_DOH=ON -DCURL_DISABLE_HSTS=ON -DCURL_DISABLE_MIME=ON \
            -DCURL_DISABLE_NETRC=ON -DCURL_DISABLE_HTTP_AUTH=ON -DCURL_DISABLE_CRYPTO_AUTH=ON \
            -DCURL_DISABLE_NTLM=ON -DCURL_DISABLE_GETOPTIONS=ON -DCURL_DISABLE_PROGRESS_METER=ON
}
build_googletest() {
  cmake_lib "$(unpacked googletest)" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}

# ---- Which libraries, and which of them need building.
version_of() { dpkg-query -W -f='${Version}' "${linux_of[$1]}"; }
key_of() {
  local name="$1" linked=""
  [ -z "${links[$name]:-}" ] || linked=$(key_of "${links[$name]}")
  { echo "$name ${source_of[$name]}=$(version_of "$name") $linked"; declare -f "build_$name" cmake_lib; cat "$toolchain"; } |
    sha256sum | cut -c1-16
}

asked=("$@")
[ ${#asked[@]} -gt 0 ] || asked=("${all[@]}")
wanted=()
for name in "${asked[@]}"; do
  [ -n "${source_of[$name]:-}" ] || { echo "windows-deps: no library called $name (${all[*]})" >&2; exit 2; }
done
for name in "${all[@]}"; do   # in the order they are built, with what they link
  for one in "${asked[@]}"; do
    if [ "$one" = "$name" ] || [ "${links[$one]:-}" = "$name" ]; then
      wanted+=("$name")
      break
    fi
  done
done

mkdir -p "$prefix"
# Moves a library's files (TREE, laid out as the prefix) into the prefix, in place of
# those of its earlier build, and stamps it.
take_in() {
  local name="$1" key="$2" tree="$3" list="$prefix/.ritmo-lib-$name.files"
  if [ -e "$list" ]; then
    (cd "$prefix" && xargs -d '\n' rm -f <"$list")
  fi
  rm -f "$prefix/.ritmo-lib-$name"-*
  (cd "$tree" && find . -type f -o -type l) >"$list"
  cp -a "$tree/." "$prefix/"
  touch "$prefix/.ritmo-lib-$name-$key"
}
# The text files under DIR (CMake's package files, pkg-config's, curl-config) that name
# the prefix FROM a library was built for name TO instead.
relocate() {
  local dir="$1" from="$2" to="$3"
  [ "$from" != "$to" ] || return 0
  { grep -rlIF -- "$from" "$dir" || true; } | while IFS= read -r f; do sed -i "s|$from|$to|g" "$f"; done
}

to_build=()
for name in "${wanted[@]}"; do
  key=$(key_of "$name")
  if [ -e "$prefix/.ritmo-lib-$name-$key" ]; then
    echo "windows-deps: $name up to date"
  elif [ -n "$cache" ] && [ -e "$cache/$name-$key/prefix" ]; then
    tree="$work/$name-kept"
    rm -rf "$tree" && mkdir -p "$work"
    cp -a "$cache/$name-$key/tree" "$tree"
    relocate "$tree" "$(cat "$cache/$name-$key/prefix")" "$prefix"
    take_in "$name" "$key" "$tree"
    rm -rf "$tree"
    echo "windows-deps: $name taken from $cache/$name-$key"
  else
    to_build+=("$name")
  fi
done
if [ ${#to_build[@]} -eq 0 ]; then
  echo "windows-deps: libraries up to date in $prefix"
  exit 0
fi

# ---- The sources of those to build.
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
mkdir -p "$src"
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
for name in "${to_build[@]}"; do
  package=${source_of[$name]}
  if [ -z "$(find "$src" -maxdepth 1 -name "${package}_*.dsc")" ]; then
    (cd "$src" && fetch_source "$package" "$(version_of "$name")")
  fi
done

# ---- The builds. Most of a library's time goes to its configure checks, one small compile
# and link after another, so the libraries are built side by side: zlib and then what
# links it (libpng, FreeType) in one line, SDL2, curl and GoogleTest each in a line of its own.
built() {  # the libraries named, one after another, each timed, its output in its log
  local name key start stage
  for name in "$@"; do
    start=$SECONDS
    key=$(key_of "$name")
    stage="$work/$name-stage"
    rm -rf "$stage" && mkdir -p "$stage"
    if ! "build_$name" >"$work/$name.log" 2>&1; then
      echo "windows-deps: $name failed; the end of $work/$name.log:"
      tail -30 "$work/$name.log"
      return 1
    fi
    take_in "$name" "$key" "$stage$prefix"
    if [ -n "$cache" ]; then
      rm -rf "$cache/$name-$key.tmp" && mkdir -p "$cache/$name-$key.tmp"
      cp -a "$stage$prefix" "$cache/$name-$key.tmp/tree" && echo "$prefix" >"$cache/$name-$key.tmp/prefix" &&
        rm -rf "$cache/$name-$key" && mv "$cache/$name-$key.tmp" "$cache/$name-$key"
    fi
    echo "windows-deps: $name built ($((SECONDS - start)) s)"
  done
}
rm -rf "$work"
mkdir -p "$work"
pids=()
for line in "zlib libpng freetype" sdl2 curl googletest; do
  names=()
  for name in $line; do
    [[ " ${to_build[*]} " == *" $name "* ]] && names+=("$name")
  done
  [ ${#names[@]} -gt 0 ] || continue
  built "${names[@]}" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
[ "$failed" -eq 0 ] || exit 1
rm -rf "$work"
[ -z "$cache" ] || echo "windows-deps: kept a copy of each in $cache"
echo "windows-deps: libraries built into $prefix"
