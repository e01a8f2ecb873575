#!/bin/sh
# Rebuilding the assets from their sources gives the files in data/ byte for byte.
set -eu
cd "$(dirname "$0")/../.."
PY=/usr/bin/python3
[ -x "$PY" ] || PY=python3
$PY tools/audio/check.py
$PY tools/art/build_chars.py --check
$PY tools/art/app_icon.py --check
$PY -m unittest discover -s tools/art/tests -q
sh tools/art/world/check_determinism.sh
QT_QPA_PLATFORM=offscreen $PY tools/art/world/check_tilesets.py
echo "assets: rebuild matches data/"
