#!/bin/sh
# A sample of the shipped levels played to the flag (a castle level to its beaten boss) in the real window under
# Xvfb, each script sent through the window's own events as a keyboard, a gamepad (a virtual one) or a touch
# screen (the on-screen controls), so the road from each device to the hero is checked as a person would use it.
# The headless tests play every route of every level; this check plays enough of them to cover every device,
# every world and every castle:
#   - the first two levels of each world (not castles) and the hand-made levels 1-5 by all three devices, with
#     level 3's balloon route;
#   - each castle by one device, every device by some;
#   - a few more levels and a few of the bonus routes, each by the keys or a gamepad, chosen
#     by a rotation: 0 unless WINDOW_PLAY_ROTATION=N picks another, so that CI plays the same sample for the
#     same tree (a check that passed yesterday passes today); other rotations play other routes.
# WINDOW_PLAY_ALL=1 plays every level and bonus route by every device (castles still by one), as a sweep.
# The plays run WINDOW_PLAY_JOBS at a time (2 unless told), each worker on an X server of its own.
# WINDOW_PLAY_PLAN=1 only lists the plays (level, route, device).
set -eu
cd "$(dirname "$0")/../.."
. scripts/checks/lib/xvfb_pool.sh
OUT="${TMPDIR:-/tmp}/leapling-play-$$"
mkdir -p "$OUT"
XPIDS=""
cleanup() {
  for p in $XPIDS; do kill "$p" 2>/dev/null || true; done
  rm -rf "$OUT"
}
trap cleanup EXIT
JOBS=${WINDOW_PLAY_JOBS:-2}
ROTATION=${WINDOW_PLAY_ROTATION:-0}
ROTATION=${ROTATION:-0}
ALL=${WINDOW_PLAY_ALL:-0}
EXTRA_LEVELS=3   # rotating levels beyond the fixed sample
EXTRA_BONUS=2    # rotating bonus routes

# levelN-touch.txt (levelN-bonus-touch.txt), where there is one, is the route for the on-screen controls (they
# differ from the keys in places, as the game intends). levelN-stars.txt routes are played headless only.
levels=$(ls tests/fixtures/levels/ | sed -n 's/^level\([0-9][0-9]*\)\.txt$/\1/p' | sort -n)
bonus=$(ls tests/fixtures/levels/ | sed -n 's/^level\([0-9][0-9]*\)-bonus\.txt$/\1/p' | sort -n)
# A castle level is a short boss fight: each is played by one device only. The on-screen d-pad holds a direction
# a little differently from the keys, and the stomps are timed to a few hundredths: the touch plays are the
# castles whose routes it follows.
castle_device() {
  case "$1" in
    10 | 20 | 70) echo touch ;;
    30 | 40 | 60) echo keyboard ;;
    *) echo gamepad ;;
  esac
}

plan="$OUT/plan"
: >"$plan"
add() { echo "$1 $2 $3" >>"$plan"; }  # LEVEL ROUTE(main|bonus) DEVICE
others=""
for level in $levels; do
  if [ $((level % 10)) -eq 0 ]; then
    add "$level" main "$(castle_device "$level")"
    continue
  fi
  in_world=$(( (level - 1) % 20 + 1 ))
  # Levels 1-5 are drawn by hand, their routes made for every device (level 4's with a touch route of its own).
  if [ "$ALL" = 1 ] || [ "$in_world" -le 2 ] || [ "$level" -le 5 ]; then
    for device in keyboard gamepad touch; do add "$level" main "$device"; done
  else
    others="$others $level"
  fi
done
# The first two levels' places are where a world's first two levels stand; a world whose first levels are not
# shipped yet is still covered by its castle and by the rotation.
pick() {  # COUNT LIST...: COUNT entries of LIST, evenly spread, starting where the rotation points
  count=$1
  shift
  n=$#
  [ "$n" -gt 0 ] || return 0
  [ "$count" -gt "$n" ] && count=$n
  i=0
  for item in "$@"; do
    # item i is taken when it falls on one of the count evenly spaced slots shifted by the rotation
    slot=$(( (i * count + ROTATION % n * count) / n ))
    next=$(( ((i + 1) * count + ROTATION % n * count) / n ))
    [ "$slot" -ne "$next" ] && echo "$item"
    i=$((i + 1))
  done
}
# The further levels by the keys or a gamepad: the generated routes' waits are timed to the keys, and the
# on-screen d-pad does not always follow them (touch plays the first two levels of every world above).
i=0
for level in $(pick "$EXTRA_LEVELS" $others); do
  if [ $(( (level + i + ROTATION) % 2 )) -eq 0 ]; then add "$level" main keyboard; else add "$level" main gamepad; fi
  i=$((i + 1))
done
if [ "$ALL" = 1 ]; then
  for level in $bonus; do for device in keyboard gamepad touch; do add "$level" bonus "$device"; done; done
else
  # The hand-made bonus routes (level 3's balloon over the clouds) by every device; the generated ones by the
  # keys or a gamepad: their waits for the hero are timed to the keys, which the on-screen d-pad does not always
  # follow (touch is covered by the levels above).
  generated=""
  for level in $bonus; do
    if [ "$level" -le 5 ]; then
      for device in keyboard gamepad touch; do add "$level" bonus "$device"; done
    else
      generated="$generated $level"
    fi
  done
  for level in $(pick "$EXTRA_BONUS" $generated); do
    if [ $(( (level + ROTATION) % 2 )) -eq 0 ]; then add "$level" bonus keyboard; else add "$level" bonus gamepad; fi
  done
fi

if [ "${WINDOW_PLAY_PLAN:-0}" = 1 ]; then  # only say what would be played
  cat "$plan"
  exit 0
fi

# Each worker plays every JOBS-th line of the plan on an X server of its own.
worker() {  # INDEX DISPLAY
  n=0
  while read -r level route device; do
    n=$((n + 1))
    [ $(( (n - 1) % JOBS )) -eq "$1" ] || continue
    script=tests/fixtures/levels/level$level.txt
    [ "$route" = bonus ] && script=tests/fixtures/levels/level$level-bonus.txt
    played=$script
    [ "$device" = touch ] && [ -e "${script%.txt}-touch.txt" ] && played="${script%.txt}-touch.txt"
    log="$OUT/log-$n"
    # Without vsync the fixed 1/60 s frames run as fast as the machine draws them; the play is the same.
    if DISPLAY=":$2" SDL_RENDER_VSYNC=0 SDL_AUDIODRIVER=dummy \
        build/leapling --level "$level" --input "$played" --input-via "$device" --until flag --seconds 200 \
        --save-dir "$OUT/save-$n" >"$log" 2>&1; then
      echo "window play: $(basename "$played") by $device reaches the flag" >"$OUT/result-$n"
    else
      { echo "window play: $(basename "$played") by $device did NOT reach the flag"
        grep -v '^ALSA' "$log" | tail -5; } >"$OUT/result-$n"
    fi
  done <"$plan"
}
start=$(date +%s)
run_on_xvfb_pool worker "$JOBS" "$OUT" || { echo "window play: Xvfb did not start"; exit 1; }

status=0
n=0
while read -r _; do
  n=$((n + 1))
  if [ ! -e "$OUT/result-$n" ]; then
    echo "window play: play $n of the plan left no result"
    status=1
    continue
  fi
  cat "$OUT/result-$n"
  if grep -q "did NOT" "$OUT/result-$n"; then status=1; fi
done <"$plan"
echo "window play: $n plays (rotation $ROTATION) in $(( $(date +%s) - start )) s"
exit $status
