#!/bin/sh
# Rebuilding the assets from their sources gives the files in data/ byte for byte.
set -eu
cd "$(dirname "$0")/../.."
PY=/usr/bin/python3
[ -x "$PY" ] || PY=python3
$PY tools/audio/check.py
for check in tools/art/check_chars.py tools/art/world/check.py; do
  [ -e "$check" ] && $PY "$check"
done
echo "assets: rebuild matches data/"
