#!/usr/bin/env bash
# Installs every Debian package that building, testing, benchmarking and running the demo need.
# Idempotent: when everything is there it prints nothing and touches nothing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  zlib1g-dev libjpeg-dev libpng-dev libfreetype-dev libfontconfig-dev
  libxml2-dev libxml2-utils libicu-dev libcurl4-openssl-dev libsdl2-dev libx11-dev
  nlohmann-json3-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-wqy-microhei fontconfig
  xvfb xauth xdotool openbox imagemagick wget curl time nginx-light
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

run_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
run_as_root apt-get update -qq
run_as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
