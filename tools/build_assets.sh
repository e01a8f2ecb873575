#!/bin/sh
# Rebuilds every generated asset in data/ from its sources in tools/.
set -eu
cd "$(dirname "$0")/.."
PY=/usr/bin/python3
[ -x "$PY" ] || PY=python3
$PY tools/audio/build.py
$PY tools/art/build_chars.py
$PY tools/art/world/build_world.py
$PY tools/art/app_icon.py
echo "assets rebuilt"
