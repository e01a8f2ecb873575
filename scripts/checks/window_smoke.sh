#!/bin/sh
# The real window under Xvfb: the game starts, runs a few seconds, and a
# screenshot of its window is not blank.
set -eu
cd "$(dirname "$0")/../.."
OUT="${TMPDIR:-/tmp}/leapling-smoke-$$"
mkdir -p "$OUT"
trap 'rm -rf "$OUT"' EXIT
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x800x24" \
  build/leapling --save-dir "$OUT/save" --seconds 3 --screenshot "$OUT/shot.png"
# Not blank: the picture has more than a handful of colours.
COLOURS=$(convert "$OUT/shot.png" -format %k info:)
echo "window smoke test: screenshot has $COLOURS colours"
[ "$COLOURS" -gt 8 ] || { echo "window smoke test: the screenshot is blank"; exit 1; }
mkdir -p build/screenshots && cp "$OUT/shot.png" build/screenshots/smoke.png
