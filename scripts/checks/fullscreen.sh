#!/bin/sh
# F11 in the real window under Xvfb, with both renderers, on a bare X server (no window manager: nothing carries
# out a fullscreen request there, so the game covers the screen itself) and under openbox when it is installed
# (as on a desktop). Fullscreen must cover the whole screen with the game's picture at that size, and leaving it
# must bring back the window's size and place; a run started with --fullscreen likewise.
set -eu
cd "$(dirname "$0")/../.."
BIN="$PWD/build/leapling"
OUT="${TMPDIR:-/tmp}/leapling-fullscreen-$$"
mkdir -p "$OUT"
trap 'rm -rf "$OUT"' EXIT
for tool in Xvfb xdotool xwininfo convert; do
  command -v "$tool" >/dev/null || { echo "fullscreen check: $tool is missing (scripts/deps.sh installs it)"; exit 1; }
done

geometry() {  # DISPLAY -> "X Y W H" of the game's window
  wid=$(DISPLAY=$1 xdotool search --name '^Leapling$' | head -1)
  DISPLAY=$1 xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

# one DISPLAYNUM WM RENDERER: prints failures, one line each
one() {
  d=":$1"; wm=$2; renderer=$3; dir="$OUT/$1"
  mkdir -p "$dir"
  Xvfb "$d" -screen 0 1920x1080x24 >/dev/null 2>&1 &
  xpid=$!
  sleep 1
  wmpid=""
  if [ "$wm" = openbox ]; then DISPLAY=$d openbox >/dev/null 2>&1 & wmpid=$!; sleep 1; fi
  drv=""
  [ "$renderer" = software ] && drv=software
  run() {  # NAME ARGS...: the game for 7 s, F11 pressed at 2.5 s; the window measured before and after
    name=$1
    shift
    DISPLAY=$d SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=$drv "$BIN" --save-dir "$dir/save-$name" --level 1 \
      --window 1280x740 --seconds 7 --screenshot "$dir/$name.png" "$@" >"$dir/$name.log" 2>&1 &
    gpid=$!
    sleep 2
    geometry "$d" >"$dir/$name.before"
    DISPLAY=$d xdotool key --window "$(DISPLAY=$d xdotool search --name '^Leapling$' | head -1)" F11
    sleep 2
    geometry "$d" >"$dir/$name.after"
    wait "$gpid" || echo "$wm/$renderer $name: the game failed ($(tail -1 "$dir/$name.log"))"
    set -- $(cat "$dir/$name.after")
    shot=$(convert "$dir/$name.png" -format '%w %h' info: 2>/dev/null || echo none)
    [ "$shot" = "$3 $4" ] || echo "$wm/$renderer $name: the picture is $shot but the window $3 $4"
  }
  run on
  set -- $(cat "$dir/on.before")
  [ "$3 $4" = "1280 740" ] || echo "$wm/$renderer: the window opened at $3x$4, not 1280x740"
  windowed="$*"
  set -- $(cat "$dir/on.after")
  [ "$*" = "0 0 1920 1080" ] || echo "$wm/$renderer: F11 left the window at $* (not the whole screen)"
  run off --fullscreen
  set -- $(cat "$dir/off.before")
  [ "$*" = "0 0 1920 1080" ] || echo "$wm/$renderer: --fullscreen opened the window at $* (not the whole screen)"
  set -- $(cat "$dir/off.after")
  [ "$3 $4" = "1280 740" ] || echo "$wm/$renderer: F11 out of --fullscreen left the window at $*"
  [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null || true
  kill "$xpid" 2>/dev/null || true
  echo "$wm/$renderer: windowed at $windowed, fullscreen checked both ways" >"$dir/ok"
}

wms="none"
command -v openbox >/dev/null && wms="none openbox"
n=0
for wm in $wms; do
  for renderer in gl software; do
    n=$((n + 1))
    one $((140 + n + $$ % 50 * 4)) "$wm" "$renderer" >"$OUT/fail-$n" &
  done
done
wait
status=0
for f in "$OUT"/fail-*; do
  if [ -s "$f" ]; then cat "$f"; status=1; fi
done
cat "$OUT"/*/ok 2>/dev/null | sed 's/^/fullscreen check: /'
[ "$wms" = none ] && echo "fullscreen check: openbox is not installed, checked without a window manager only"
[ $status -eq 0 ] && echo "fullscreen check: passed" || echo "fullscreen check: FAILED"
exit $status
