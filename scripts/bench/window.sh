#!/bin/sh
# The window benchmark: each scene of the game in the real window under one Xvfb at 1280x720, with SDL's software
# renderer and with GL, for a fixed number of frames paced at 60 a second and driven by an input script, one
# process per scene. Prints a table of CPU per frame, CPU as % of one core (whole process, and its main thread),
# frame time p50/p99 and peak resident memory. With --supertux it also measures SuperTux 0.6.3 (Debian package
# supertux, a different platformer used as a yardstick) in the same Xvfb, in a level and in its menu, by the
# CPU time and peak memory the kernel counts for its process. It reports figures; it never fails on one.
#
#   scripts/bench/window.sh [--frames N] [--scenes "menu levelselect ..."] [--renderers "software opengl"]
#                           [--supertux] [--supertux-seconds S]
#
# Needs a built tree (build/bench_window_bench; cmake with -DCMAKE_BUILD_TYPE=RelWithDebInfo or Release).
set -eu
cd "$(dirname "$0")/../.."

FRAMES=900
SCENES="menu levelselect store level castle wide"
RENDERERS="software opengl"
SUPERTUX=0
ST_SECONDS=20
while [ $# -gt 0 ]; do
  case "$1" in
    --frames) FRAMES=$2; shift 2 ;;
    --scenes) SCENES=$2; shift 2 ;;
    --renderers) RENDERERS=$2; shift 2 ;;
    --supertux) SUPERTUX=1; shift ;;
    --supertux-seconds) ST_SECONDS=$2; shift 2 ;;
    *) echo "window.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

# Everything runs under one X server: start it once, unless we are already inside it.
if [ -z "${LEAPLING_BENCH_X:-}" ]; then
  export LEAPLING_BENCH_X=1
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" --frames "$FRAMES" --scenes "$SCENES" --renderers "$RENDERERS" \
    $( [ "$SUPERTUX" = 1 ] && echo --supertux ) --supertux-seconds "$ST_SECONDS"
fi

BENCH=build/bench_window_bench
[ -x "$BENCH" ] || { echo "window.sh: $BENCH is not built (cmake --build build)" >&2; exit 2; }
OUT="${TMPDIR:-/tmp}/leapling-winbench-$$"
mkdir -p "$OUT"
trap 'rm -rf "$OUT"' EXIT
WIDE=bench/maps/wide.tmx

# scene -> the game's arguments and the game second from which frames are measured (after the script has
# reached the scene).
scene_args() {
  case "$1" in
    menu) echo "1.0 --scene MenuScene --input bench/window/menu.txt" ;;
    levelselect) echo "1.5 --scene MenuScene --input bench/window/levelselect.txt" ;;
    store) echo "2.5 --level 1 --input bench/window/store.txt" ;;
    level) echo "1.0 --level 1 --input tests/fixtures/levels/level1.txt" ;;
    castle) echo "1.0 --level 10 --input tests/fixtures/levels/level10.txt" ;;
    wide) echo "1.0 --map $WIDE --input tests/fixtures/levels/level1.txt" ;;
    *) echo "window.sh: no such scene $1 (menu levelselect store level castle wide)" >&2; exit 2 ;;
  esac
}

# "key=value ..." -> the value of one key
field() { echo "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"; }

echo "Leapling, $FRAMES frames a scene at 60 a second, window 1280x720 under Xvfb"
echo
echo "| scene | renderer | CPU ms/frame | CPU % of a core | main thread % | frame p50 ms | frame p99 ms | peak RSS MB |"
echo "|---|---|---|---|---|---|---|---|"
for renderer in $RENDERERS; do
  for scene in $SCENES; do
    set -- $(scene_args "$scene")
    from=$1; shift
    if [ "$scene" = wide ] && [ ! -e "$WIDE" ]; then
      echo "| $scene | $renderer | (no $WIDE: python3 tools/maps/bench_map.py) | | | | | |"
      continue
    fi
    if line=$(SDL_RENDER_DRIVER=$renderer SDL_AUDIODRIVER=dummy \
        "$BENCH" --from "$from" --label "$scene" "$@" --input-via keyboard --real-time --frames "$FRAMES" \
        --window 1280x720 --save-dir "$OUT/save-$scene-$renderer" 2>"$OUT/err"); then
      echo "| $scene | $renderer | $(field "$line" cpu_ms_per_frame) | $(field "$line" cpu_pct) | $(field "$line" main_pct) |" \
           "$(field "$line" p50_ms) | $(field "$line" p99_ms) | $(field "$line" peak_rss_mb) |"
    else
      echo "| $scene | $renderer | failed: $(grep -v '^ALSA' "$OUT/err" | tail -1) | | | | | |"
    fi
  done
done

[ "$SUPERTUX" = 1 ] || exit 0
ST=/usr/games/supertux2
[ -x "$ST" ] || { echo; echo "SuperTux is not installed (sudo apt-get install supertux)"; exit 0; }
ST_LEVEL=/usr/share/games/supertux2/levels/world1/welcome_antarctica.stl
HZ=$(getconf CLK_TCK)

# CPU (user + system ticks of every thread) of a process, from /proc/PID/stat (fields 14 and 15 after the name).
ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

echo
echo "SuperTux 0.6.3, measured over $ST_SECONDS s after 8 s to start, window 1280x720 under the same Xvfb"
echo
echo "| scene | renderer | CPU % of a core | peak RSS MB |"
echo "|---|---|---|---|"
for renderer in $RENDERERS; do
  st_renderer=$renderer
  [ "$renderer" = software ] && st_renderer=sdl
  for where in level menu; do
    level=$ST_LEVEL
    [ "$where" = menu ] && level=
    mkdir -p "$OUT/st-$where-$renderer"
    SDL_AUDIODRIVER=dummy SUPERTUX2_USER_DIR="$OUT/st-$where-$renderer" \
      "$ST" --renderer "$st_renderer" --geometry 1280x720 --window --disable-sound --disable-music $level \
      >"$OUT/st.log" 2>&1 &
    pid=$!
    sleep 8
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "| $where | $renderer | did not start: $(tail -1 "$OUT/st.log") | |"
      continue
    fi
    t0=$(ticks "$pid")
    sleep "$ST_SECONDS"
    t1=$(ticks "$pid")
    peak=$(awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "| $where | $renderer | $(awk -v a="$t0" -v b="$t1" -v hz="$HZ" -v s="$ST_SECONDS" \
      'BEGIN { printf "%.1f", 100 * (b - a) / hz / s }') | $peak |"
  done
done
