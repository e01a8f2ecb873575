#!/bin/sh
# No clipping at any moment of play: every shipped level's route played to the flag in the real window at the
# pace of the wall clock, its sound captured by SDL's disk audio driver, and no sample of the capture may reach
# full scale, as shipped (the mix's headroom and the limiter after it). Captures take the wall clock's time, so the
# castles, which share one arena and one music, are sampled by the first and the last; LEAPLING_AUDIO_LIMITERS="on
# off" also captures every route with the limiter off, to see that the headroom alone keeps the mix clear.
set -eu
cd "$(dirname "$0")/../.."
OUT="${TMPDIR:-/tmp}/leapling-audio-$$"
mkdir -p "$OUT"
trap 'rm -rf "$OUT"' EXIT
PY=/usr/bin/python3
[ -x "$PY" ] || PY=python3
status=0
# The keyboard routes, bonus-area routes (levelN-bonus.txt) included; the touch variants sound the same, and the
# high-score routes (levelN-stars.txt) are played headless by the tests only.
for script in tests/fixtures/levels/level*.txt; do
  case "$(basename "$script" .txt)" in
    level[0-9]|level[0-9][0-9]|level[0-9]-bonus|level[0-9][0-9]-bonus) ;;
    *) continue ;;
  esac
  case "$(basename "$script")" in level[2-7]0.txt) continue ;; esac
  level=$(basename "$script" .txt | sed 's/^level//; s/-bonus$//')
  route=$(basename "$script" .txt)
  for limiter in ${LEAPLING_AUDIO_LIMITERS:-on}; do
    raw="$OUT/$route-limiter-$limiter.raw"
    if ! SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" LEAPLING_AUDIO_LIMITER=$limiter SDL_RENDER_VSYNC=0 \
        xvfb-run -a -s "-screen 0 1280x800x24" build/leapling --level "$level" --input "$script" \
        --input-via keyboard --real-time --until flag --seconds 120 --save-dir "$OUT/save-$route-$limiter" \
        >"$OUT/log" 2>&1; then
      echo "audio: $route (limiter $limiter) did NOT reach the flag"
      grep -v '^ALSA' "$OUT/log" | tail -5
      status=1
      continue
    fi
    if line=$($PY scripts/checks/audio_peaks.py "$raw"); then
      echo "audio: ${line#"$OUT/"}"
    else
      echo "audio: ${line#"$OUT/"}"
      status=1
    fi
  done
done
exit $status
