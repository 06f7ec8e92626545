#!/usr/bin/env bash
# windows-deps.sh: builds the libraries the Windows build links, from Debian's own source
# packages, with Debian's mingw-w64 compilers, into a prefix outside the work tree:
#   $ALBUMORA_WINDOWS_DEPS (default /var/cache/albumora-windows)/<key>
# The key is made of the source package versions, the compiler's version and the recipe
# number below, so a machine builds each combination once and every later build and CI run
# reuses it; each library is marked done on its own, so an interrupted run goes on where it
# stopped. Raise the recipe number when a library's build options change.
# Prints the prefix on standard output (progress goes to standard error).
#
# The libraries that decide what a user sees and reads (FreeType, libpng, libjpeg-turbo,
# libxml2, libexif) are the same versions and Debian patches the Linux build uses, built static; zlib
# is Debian's mingw-w64 package. libcurl is built as a DLL on Windows' own TLS (Schannel), so
# that the program loads it on first use as it does on Linux and ships no certificate store.
# GoogleTest and Google Benchmark are built for the tests and the benchmarks.
set -euo pipefail

root=${ALBUMORA_WINDOWS_DEPS:-/var/cache/albumora-windows}
host=x86_64-w64-mingw32
cc=$host-gcc-posix
cxx=$host-g++-posix
recipe=1
packages=(freetype libpng1.6 libjpeg-turbo libxml2 curl libexif benchmark googletest cpp-httplib nlohmann-json3)

log() { echo "windows-deps: $*" >&2; }

# Every version of a source package apt knows, newest first.
source_versions() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -Vr | uniq
}

# Unpacks a source package, with Debian's patches applied, into $root/src (once) and prints
# its folder. A mirror may list a version whose files it does not hold yet: the newest
# version that downloads is taken.
fetch() {
  local package=$1 version folder
  for version in $(source_versions "$package"); do
    folder=$root/src/$package-$version
    if [ -f "$folder/.unpacked" ]; then
      echo "$folder"
      return 0
    fi
    rm -rf "$folder"
    mkdir -p "$folder"
    if (cd "$folder" && apt-get source -qq "$package=$version" >/dev/null 2>&1); then
      touch "$folder/.unpacked"
      echo "$folder"
      return 0
    fi
    rm -rf "$folder"
  done
  log "no source of '$package' could be fetched (is the deb-src entry from scripts/setup.sh there, and apt-get update run?)"
  return 1
}

declare -A sources
versions=""
for package in "${packages[@]}"; do
  sources[$package]=$(fetch "$package")
  versions+="$(basename "${sources[$package]}") "
done
key=$( { echo "$versions"; $cxx --version | head -1; echo "recipe $recipe"; } | sha256sum | cut -c1-16)
prefix=$root/$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

log "building into $prefix ($versions)"
work=$(mktemp -d "${TMPDIR:-/tmp}/albumora-windows-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$prefix"
jobs=$(nproc)

# The unpacked source tree of a package, copied so that builds never touch the kept one.
unpack() {
  local tree
  tree=$(find "${sources[$1]}" -mindepth 1 -maxdepth 1 -type d | head -1)
  cp -a "$tree" "$work/"
  echo "$work/$(basename "$tree")"
}

toolchain=$work/toolchain.cmake
cat >"$toolchain" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $cc)
set(CMAKE_CXX_COMPILER $cxx)
set(CMAKE_RC_COMPILER $host-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$host $prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF

cmake_build() {  # cmake_build SOURCE_DIR [cmake options...]
  local source=$1
  shift
  cmake -S "$source" -B "$source/build-windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" >/dev/null
  cmake --build "$source/build-windows" -j "$jobs" >/dev/null
  cmake --install "$source/build-windows" >/dev/null
}

configure_build() {  # configure_build SOURCE_DIR [configure options...]
  local source=$1
  shift
  (cd "$source" && ./configure -q --host=$host --prefix="$prefix" CC=$cc CXX=$cxx \
      CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" \
      PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:/usr/$host/lib/pkgconfig" "$@" >/dev/null &&
    make -s -j "$jobs" >/dev/null 2>&1 && make -s install >/dev/null)
}

build_libpng() {
  configure_build "$(unpack libpng1.6)" --disable-shared --enable-static --with-zlib-prefix=/usr/$host
}

build_libjpeg_turbo() {
  cmake_build "$(unpack libjpeg-turbo)" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=ON
}

# FreeType as Debian configures it (no bzip2, HarfBuzz or Brotli; its patches turn subpixel
# rendering on), so that glyphs rasterise alike on both systems.
build_freetype() {
  configure_build "$(unpack freetype)" --disable-shared --enable-static \
    --without-bzip2 --without-harfbuzz --without-brotli --without-librsvg --with-zlib=yes --with-png=yes
}

# libxml2 without iconv (there is none for mingw-w64): the program registers handlers for the
# code pages documents declare on Windows' own conversion.
build_libxml2() {
  cmake_build "$(unpack libxml2)" -DBUILD_SHARED_LIBS=OFF -DLIBXML2_WITH_ICONV=OFF -DLIBXML2_WITH_ICU=OFF \
    -DLIBXML2_WITH_LZMA=OFF -DLIBXML2_WITH_PYTHON=OFF -DLIBXML2_WITH_HTTP=OFF -DLIBXML2_WITH_FTP=OFF \
    -DLIBXML2_WITH_ZLIB=ON -DLIBXML2_WITH_TESTS=OFF -DLIBXML2_WITH_PROGRAMS=OFF -DLIBXML2_WITH_THREADS=ON
}

# libcurl as a DLL on Schannel: the program loads it on first use, as it does on Linux.
build_curl() {
  cmake_build "$(unpack curl)" -DBUILD_SHARED_LIBS=ON -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF \
    -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBPSL=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF \
    -DUSE_LIBIDN2=OFF -DCURL_DISABLE_LDAP=ON -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF \
    -DCURL_STATIC_CRT=OFF -DCMAKE_SHARED_LINKER_FLAGS="-static-libgcc"
}

# libexif, static, without translations (the program shows none of its messages).
# Its source package ships no configure script: it is made as Debian's build makes it.
build_libexif() {
  local source
  source=$(unpack libexif)
  (cd "$source" && autoreconf -fi >/dev/null 2>&1)
  configure_build "$source" --disable-shared --enable-static --disable-nls --disable-docs
}

build_googletest() {
  cmake_build "$(unpack googletest)" -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=OFF
}

build_benchmark() {
  # Its version comes from git, which a source package is not: Debian passes it in too.
  local upstream=${sources[benchmark]##*/benchmark-}
  upstream=${upstream%-*}
  cmake_build "$(unpack benchmark)" -DGIT_VERSION="$upstream" -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
    -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_INSTALL=ON
}

# Header-only libraries: cpp-httplib's single header as its authors ship it (Debian's own
# package splits it into a header and a Linux library), and nlohmann-json's headers.
build_cpp_httplib() {
  install -D -m 644 "$(unpack cpp-httplib)/httplib.h" "$prefix/include/httplib.h"
}

build_nlohmann_json() {
  mkdir -p "$prefix/include"
  cp -r "$(unpack nlohmann-json3)/single_include/nlohmann" "$prefix/include/"
}

for library in libpng libjpeg_turbo freetype libxml2 curl libexif googletest benchmark cpp_httplib nlohmann_json; do
  [ -f "$prefix/.done-$library" ] && continue
  log "$library"
  "build_$library"
  touch "$prefix/.done-$library"
done

touch "$prefix/.complete"
log "done"
echo "$prefix"
