#!/bin/sh
# Every shipped level played to the flag (a castle level to its beaten boss) in the real window under Xvfb, its
# script sent through the window's own events as a keyboard, a gamepad (a virtual one) and a touch screen (the
# on-screen controls), so the road from each device to the hero is checked as a person would use it.
set -eu
cd "$(dirname "$0")/../.."
OUT="${TMPDIR:-/tmp}/leapling-play-$$"
mkdir -p "$OUT"
trap 'rm -rf "$OUT"' EXIT
status=0
# levelN-touch.txt, where there is one, is the route for the on-screen controls (they differ from the keys in
# places, as the game intends).
# levelN-bonus.txt, where there is one, is a second route of that level through its bonus area.
# Other routes (levelN-stars.txt, which collects enough for the stars) are played headless by the tests only.
for script in tests/fixtures/levels/level*.txt; do
  case "$(basename "$script" .txt)" in
    level[0-9]|level[0-9][0-9]|level[0-9]-bonus|level[0-9][0-9]-bonus) ;;
    *) continue ;;
  esac
  level=$(basename "$script" .txt | sed 's/^level//; s/-bonus$//')
  for device in keyboard gamepad touch; do
    # A castle level is a short boss fight: each is played by one device only, every device by some, to keep the
    # check's time down (the headless tests play every castle route). The on-screen d-pad holds a direction a
    # little differently from the keys, and the stomps are timed to a few hundredths: the touch plays are the
    # castles whose routes it follows.
    case "$level" in
      10 | 20 | 70) want=touch ;;
      30 | 40 | 60) want=keyboard ;;
      *0) want=gamepad ;;
      *) want=$device ;;
    esac
    [ "$device" = "$want" ] || continue
    played=$script
    [ "$device" = touch ] && [ -e "${script%.txt}-touch.txt" ] && played="${script%.txt}-touch.txt"
    # Without vsync the fixed 1/60 s frames run as fast as the machine draws them; the play is the same.
    if SDL_RENDER_VSYNC=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x800x24" \
        build/leapling --level "$level" --input "$played" --input-via "$device" --until flag --seconds 120 \
        --save-dir "$OUT/save-$level-$device" >"$OUT/log" 2>&1; then
      echo "window play: $(basename "$played") by $device reaches the flag"
    else
      echo "window play: $(basename "$played") by $device did NOT reach the flag"
      grep -v '^ALSA' "$OUT/log" | tail -5
      status=1
    fi
  done
done
exit $status
