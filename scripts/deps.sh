#!/bin/sh
# Installs the Debian packages the build, the tests and the tools need, when
# any of them is missing. Uses sudo when not run as root.
set -eu
PKGS="build-essential cmake pkg-config
libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
libbox2d-dev libpugixml-dev zlib1g-dev libzstd-dev libpolyclipping-dev
libsqlite3-dev libcurl4-openssl-dev libgtest-dev libgmock-dev libbenchmark-dev
xvfb xauth x11-apps x11-utils xdotool openbox imagemagick tiled python3 python3-pil python3-numpy fonts-dejavu-core vorbis-tools
strace clang libclang-rt-14-dev"
[ "${1:-}" = "--runtime-only" ] && PKGS="build-essential cmake pkg-config
libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
libbox2d-dev libpugixml-dev zlib1g-dev libzstd-dev libpolyclipping-dev
libsqlite3-dev libcurl4-openssl-dev libgtest-dev libgmock-dev libbenchmark-dev"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
