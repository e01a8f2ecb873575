#!/bin/sh
# Screenshots of each scene in a real window under Xvfb, into docs/screenshots/:
# the start-up scene, the main menu, the level selection, level 1 at its start and levels 1 to 3 part-way along.
set -eu
cd "$(dirname "$0")/.."
BIN=${BIN:-build/leapling}
OUT=docs/screenshots
SAVE="${TMPDIR:-/tmp}/leapling-shots-$$"
mkdir -p "$OUT" "$SAVE"
trap 'rm -rf "$SAVE"' EXIT
shot() {  # NAME ARGS...
  name=$1
  shift
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x800x24" "$BIN" --save-dir "$SAVE" --screenshot "$OUT/$name.png" "$@"
  echo "screenshots: $OUT/$name.png"
}
# A first visit asks for consent once; answer it so the later pictures show the screens themselves.
printf '0.8 tap @OkButton\n' > "$SAVE/consent.txt"
"$BIN" --headless --save-dir "$SAVE" --scene MenuScene --input "$SAVE/consent.txt" --seconds 1.5
shot loadgame --scene LoadGame --seconds 0.6
shot menu --scene MenuScene --seconds 1.5
printf '1.0 tap @PlayButton\n' > "$SAVE/select.txt"
shot level-select --scene MenuScene --input "$SAVE/select.txt" --seconds 2.5
shot level1 --level 1 --seconds 3
# Each shipped level part-way along its route: the hero among the walkers and coins of the middle of the course.
for lv in 1:1.9 2:1.7 3:1.4; do
  n=${lv%%:*}
  shot "level$n-mid" --level "$n" --input "tests/fixtures/levels/level$n.txt" --seconds "${lv#*:}"
done
