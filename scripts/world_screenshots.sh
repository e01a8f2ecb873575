#!/bin/sh
# A picture of each world's first level part-way along its route, in a real window under Xvfb, into
# docs/screenshots/worldW-levelN.png: levels 1, 21, 41 and 61 unless levels are named
# (scripts/world_screenshots.sh 21 41). A level without a map or a route yet is left out with a line saying so.
# SECONDS_IN (10 unless told) is how far along the route the picture is taken.
set -eu
cd "$(dirname "$0")/.."
BIN=${BIN:-build/leapling}
OUT=docs/screenshots
SECONDS_IN=${SECONDS_IN:-10}
SAVE="${TMPDIR:-/tmp}/leapling-world-shots-$$"
mkdir -p "$OUT" "$SAVE"
trap 'rm -rf "$SAVE"' EXIT
[ $# -gt 0 ] || set -- 1 21 41 61
for level in "$@"; do
  route=tests/fixtures/levels/level$level.txt
  if [ ! -e "data/maps/level$level.tmx" ] || [ ! -e "$route" ]; then
    echo "world screenshots: level $level has no map or no route yet; no picture"
    continue
  fi
  world=$(( (level - 1) / 20 + 1 ))
  # Played through the window's keyboard events in fixed frames, so the picture shows the course the tests play.
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x800x24" "$BIN" --save-dir "$SAVE/$level" \
    --screenshot "$OUT/world$world-level$level.png" --level "$level" --input "$route" --input-via keyboard \
    --seconds "$SECONDS_IN"
  echo "world screenshots: $OUT/world$world-level$level.png"
done
