#!/bin/sh
# Rebuilds every generated asset in data/ from its sources in tools/.
set -eu
cd "$(dirname "$0")/.."
PY=/usr/bin/python3
[ -x "$PY" ] || PY=python3
$PY tools/audio/build.py
for gen in tools/art/build_chars.py tools/art/world/build.py; do
  [ -e "$gen" ] && $PY "$gen"
done
echo "assets rebuilt"
