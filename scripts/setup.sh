#!/usr/bin/env bash
# setup.sh [run]: installs the Debian packages the project needs.
#   (no argument)  everything: building, testing, fuzzing, benchmarking, the Windows build
#   run            only what building and running the program needs (scripts/run.sh)
# Idempotent: when everything is there it prints nothing and touches nothing.
set -euo pipefail
purpose=${1:-all}

# Building the program and running it on a desktop: compilers, the libraries it links, fonts.
packages=(
  build-essential cmake ninja-build pkg-config
  zlib1g-dev libjpeg-dev libpng-dev libfreetype-dev libfontconfig-dev
  libxml2-dev libicu-dev libcurl4-openssl-dev libsdl2-dev libx11-dev nettle-dev libexif-dev libdbus-1-dev
  nlohmann-json3-dev libcpp-httplib-dev
  fonts-liberation2 fonts-wqy-microhei fontconfig
)
case "$purpose" in
  run) ;;
  all)
    packages+=(
      # Tests, sanitizers, fuzzing and benchmarks, and the tools they drive.
      clang libclang-rt-14-dev libxml2-utils
      libgtest-dev libgmock-dev libbenchmark-dev
      xvfb xauth xdotool openbox imagemagick wget curl time nginx-light
      # The desktop program read through the accessibility registry (tests/app/atspi_bridge_test.py).
      dbus at-spi2-core python3-pyatspi python3-dbus
      # The Windows build: Debian's mingw-w64 cross compilers and zlib, wine to run its programs
      # and tests, and what scripts/windows-deps.sh needs to build the other libraries from
      # Debian's source packages; NSIS makes the Windows installer (scripts/package-windows.sh).
      mingw-w64 libz-mingw-w64-dev wine wine64 nasm dpkg-dev nsis autoconf automake libtool autopoint gettext
    ) ;;
  *) echo "setup.sh: unknown purpose '$purpose' (run, or nothing for everything)" >&2; exit 2 ;;
esac

# Debian's source packages, for the libraries of the Windows build (scripts/windows-deps.sh):
# the same suites and keys as the binary entries.
source_list=/etc/apt/sources.list.d/albumora-deb-src.sources
need_sources=
if [ "$purpose" = all ] && [ ! -f "$source_list" ] && ! apt-cache showsrc zlib 2>/dev/null | grep -q '^Package:'; then
  need_sources=1
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && [ -z "$need_sources" ] && exit 0

run_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
if [ -n "$need_sources" ]; then
  echo "setup: adding Debian's source packages ($source_list)"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources
  else
    grep -h '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' | awk '{ print "Types: deb-src\nURIs: " $2 "\nSuites: " $3 "\nComponents: main\n" }'
  fi | run_as_root tee "$source_list" >/dev/null
fi
export DEBIAN_FRONTEND=noninteractive
run_as_root apt-get update -qq
[ ${#missing[@]} -eq 0 ] && exit 0
echo "setup: installing ${missing[*]}"
run_as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
