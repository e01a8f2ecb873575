#!/bin/sh
# Screenshots of each scene in a real window under Xvfb, into docs/screenshots/:
# the start-up scene, the main menu, the level selection, the options screen, level 1 at its start, levels 1 to 3
# part-way along (the HUD with its numbers beside the bars) and level 1 at its end on the pole; a bumped block, a
# mushroom out of its block and level 3's clouds area; level 4 on its lift; level 5's creatures in its grotto; the
# store (and a toast in it, and the coins of its watch-video item), the rate dialog and the "break..." loading
# screen; a boss fight in the first castle and the game-complete screen after the last boss; an interstitial over
# the second game-over screen in a row, and a rewarded video part-way through.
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
# The options screen as a keyboard player sees it: the focus (the orange frame) moved onto a key binding.
printf '1.0 tap @OptionsButton\n1.4 tap Right\n1.6 tap Down\n1.8 tap Right\n' > "$SAVE/options.txt"
shot options --scene MenuScene --input "$SAVE/options.txt" --seconds 2.5
for n in 1 2 3; do shot "level$n" --level "$n" --seconds 3; done
# Each shipped level part-way along its route, played through the window's keyboard events in fixed frames so
# it follows the same course as in the tests: level 2 in its water grotto, the others mid-course.
for lv in 1:10 2:10.5 3:12; do
  n=${lv%%:*}
  shot "level$n-mid" --level "$n" --input "tests/fixtures/levels/level$n.txt" --input-via keyboard --seconds "${lv#*:}"
done
# Level 5 in its grotto: an octopus, two sea bombs and two sea fish in view.
shot level5-creatures --level 5 --input tests/fixtures/levels/level5.txt --input-via keyboard --seconds 29.6
# Level 1 at its end: the hero has slid down the pole onto its plinth, under the flag score he took.
shot level1-end --level 1 --input tests/fixtures/levels/level1.txt --input-via keyboard --seconds 21.4
# Level 1's first blocks: the coin block just bumped, its coin in the air; then the mushroom out of the next
# power-up block, walking along the row, while the hero steps back from the worm.
printf '0.5 down Right\n1.80 up Right\n1.90 down Space\n2.00 up Space\n2.30 down Right\n2.46 up Right\n2.60 down Space\n2.70 up Space\n2.85 down Left\n3.30 up Left\n' \
  > "$SAVE/blocks.txt"
shot level1-block-bump --level 1 --input "$SAVE/blocks.txt" --input-via keyboard --seconds 2.1
shot level1-mushroom --level 1 --input "$SAVE/blocks.txt" --input-via keyboard --seconds 4.0
# Level 3's clouds area, reached by the balloon of its second route.
shot level3-clouds --level 3 --input tests/fixtures/levels/level3-bonus.txt --input-via keyboard --seconds 11.2
# The store from the pause panel, then the same with the toast a purchase without enough coins puts up.
printf '1.0 tap @PauseButton\n1.3 tap @StoreButton\n' > "$SAVE/store.txt"
shot store --level 1 --input "$SAVE/store.txt" --seconds 2
printf '1.0 tap @PauseButton\n1.3 tap @StoreButton\n1.6 tap @Shield\n' > "$SAVE/toast.txt"
shot toast --level 1 --input "$SAVE/toast.txt" --seconds 2.3
# The store's watch-video item: its rewarded video watched to the end and closed, the 30 coins in the balance
# with their toast.
printf '1.0 tap @PauseButton\n1.3 tap @StoreButton\n1.6 tap @WatchVideoCoins\n7.6 tap @AdClose\n' > "$SAVE/video-coins.txt"
shot store-video --level 1 --input "$SAVE/video-coins.txt" --seconds 8.3
# After the flag: the "break..." panel over the world's loading picture, then the level-complete screen of a
# player whose tenth finished level this is, with the rate dialog over it.
shot loading --level 1 --input tests/fixtures/levels/level1.txt --input-via keyboard --seconds 25
RATE="$SAVE/rate"
mkdir -p "$RATE"
/usr/bin/python3 - "$RATE/prefs.sqlite3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute('CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)')
db.executemany('INSERT INTO prefs VALUES (?, ?)', [('RATE_DIALOG_SHOW_COUNT', 9), ('COOKIES_DISPLAYED', 1)])
db.commit()
PY
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x800x24" "$BIN" --save-dir "$RATE" --screenshot "$OUT/rate-dialog.png" \
  --level 1 --input tests/fixtures/levels/level1.txt --input-via keyboard --seconds 31
echo "screenshots: $OUT/rate-dialog.png"
# The first castle's boss fight, the skeleton knight throwing a bone; the results after the dragon of level 80.
shot boss-level10 --level 10 --input tests/fixtures/levels/level10.txt --input-via keyboard --seconds 4.6
shot game-complete --level 80 --input tests/fixtures/levels/level80.txt --input-via keyboard --seconds 33
# Level 4: the hero rides the lift up the cliff, the first fire chain turning behind him.
shot level4-mid --level 4 --input tests/fixtures/levels/level4.txt --input-via keyboard --seconds 12.1
# The second death in a row: an AdMob interstitial over the game-over screen, its close button still counting.
shot advert-interstitial --level 1 --input tests/fixtures/ads/die_twice.txt --input-via keyboard --seconds 20.2
# A rewarded video half played, on the advert stage (the game's data with one more scene).
STAGE="$SAVE/stage"
mkdir -p "$STAGE/scenes"
for d in data/*; do [ "$(basename "$d")" = scenes ] || ln -s "$(pwd)/$d" "$STAGE/"; done
cp tests/fixtures/ads/scenes/AdShowcase.xml "$STAGE/scenes/"
printf '1.0 tap @ShowVideo\n' > "$SAVE/video.txt"
shot advert-rewarded --data "$STAGE" --scene AdShowcase --input "$SAVE/video.txt" --input-via touch --seconds 3.6
