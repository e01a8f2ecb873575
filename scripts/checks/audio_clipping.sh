#!/bin/sh
# No clipping at any moment of play: routes played to the flag in the real window at the pace of the wall clock,
# their sound captured by SDL's disk audio driver, and no sample of a capture may reach full scale, as shipped (the
# mix's headroom and the limiter after it). Captures take the wall clock's time, so a sample is captured, three at a
# time: the hand-made levels 1-5 with level 3's bonus area, each world's first level (its music and sounds) with a
# bonus route of each kind of bonus area (underground, water, clouds), and the first and last castle.
# LEAPLING_AUDIO_ALL=1 captures every route; LEAPLING_AUDIO_LIMITERS="on off" also captures with the limiter off,
# to see that the headroom alone keeps the mix clear.
set -eu
cd "$(dirname "$0")/../.."
. scripts/checks/lib/xvfb_pool.sh
OUT="${TMPDIR:-/tmp}/leapling-audio-$$"
mkdir -p "$OUT"
XPIDS=""
cleanup() {
  for p in $XPIDS; do kill "$p" 2>/dev/null || true; done
  rm -rf "$OUT"
}
trap cleanup EXIT
PY=/usr/bin/python3
[ -x "$PY" ] || PY=python3
JOBS=${LEAPLING_AUDIO_JOBS:-3}
R=tests/fixtures/levels

# The bonus route of the first generated level with each kind of bonus area (the map's bonus marker names it).
bonus_of_kind() {  # KIND
  for s in $(ls $R | sed -n 's/^level\([0-9][0-9]*\)-bonus\.txt$/\1/p' | sort -n); do
    [ "$s" -gt 5 ] || continue
    if grep -A1 'value="isHiddenBonus"' "data/maps/level$s.tmx" 2>/dev/null | grep -q "value=\"$1\""; then
      echo "level$s-bonus"
      return
    fi
  done
}
plan="$OUT/plan"
: >"$plan"
if [ "${LEAPLING_AUDIO_ALL:-0}" = 1 ]; then
  ls $R | sed -n 's/^\(level[0-9][0-9]*\(-bonus\)\{0,1\}\)\.txt$/\1/p' >"$plan"
else
  for route in level1 level2 level3 level3-bonus level4 level5 level10 level80 level21 level41 level61 \
      $(bonus_of_kind under) $(bonus_of_kind water) $(bonus_of_kind cloud); do
    [ -e "$R/$route.txt" ] && echo "$route" >>"$plan"
  done
fi

worker() {  # INDEX DISPLAY
  n=0
  while read -r route; do
    n=$((n + 1))
    [ $(( (n - 1) % JOBS )) -eq "$1" ] || continue
    level=$(echo "$route" | sed 's/^level//; s/-bonus$//')
    for limiter in ${LEAPLING_AUDIO_LIMITERS:-on}; do
      raw="$OUT/$route-limiter-$limiter.raw"
      res="$OUT/result-$n-$limiter"
      if ! DISPLAY=":$2" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" LEAPLING_AUDIO_LIMITER=$limiter \
          SDL_RENDER_VSYNC=0 build/leapling --level "$level" --input "$R/$route.txt" --input-via keyboard \
          --real-time --until flag --seconds 200 --save-dir "$OUT/save-$route-$limiter" >"$OUT/log-$n" 2>&1; then
        { echo "audio: $route (limiter $limiter) did NOT reach the flag"; grep -v '^ALSA' "$OUT/log-$n" | tail -5; } >"$res"
        echo FAIL >>"$res"
        continue
      fi
      if line=$($PY scripts/checks/audio_peaks.py "$raw"); then
        echo "audio: ${line#"$OUT/"}" >"$res"
      else
        { echo "audio: ${line#"$OUT/"}"; echo FAIL; } >"$res"
      fi
      rm -f "$raw"
    done
  done <"$plan"
}
run_on_xvfb_pool worker "$JOBS" "$OUT" || { echo "audio: Xvfb did not start"; exit 1; }

status=0
n=0
while read -r route; do
  n=$((n + 1))
  for limiter in ${LEAPLING_AUDIO_LIMITERS:-on}; do
    res="$OUT/result-$n-$limiter"
    if [ ! -e "$res" ]; then
      echo "audio: $route (limiter $limiter) left no result"
      status=1
      continue
    fi
    grep -v '^FAIL$' "$res"
    if grep -q '^FAIL$' "$res"; then status=1; fi
  done
done <"$plan"
exit $status
