#!/bin/sh
# A level played to the flag and through its results while the game is killed at each save write in turn (strace's fault injection): after
# every kill the save is intact, each event's result is all there or not at all, and the game opens it again.
set -eu
cd "$(dirname "$0")/../.."
OUT="${TMPDIR:-/tmp}/leapling-durability-$$"
mkdir -p "$OUT"
trap 'umount "$OUT/full" 2>/dev/null || true; rm -rf "$OUT"' EXIT
PY=/usr/bin/python3
[ -x "$PY" ] || PY=python3
LEVEL=1
ROUTE=tests/fixtures/levels/level$LEVEL.txt
kills=0
n=1
while :; do
  save="$OUT/save-$n"
  set +e
  strace -f -o /dev/null -e inject=pwrite64:signal=SIGKILL:when=$n \
    build/leapling --headless --level $LEVEL --input "$ROUTE" --seconds 30 --save-dir "$save" \
    >"$OUT/log" 2>&1
  status=$?
  set -e
  if [ $status -eq 0 ]; then
    break  # no write number $n: the run went to its end
  fi
  if [ $status -ne 137 ]; then
    echo "durability: the run killed at write $n ended with status $status"; tail -3 "$OUT/log"; exit 1
  fi
  kills=$((kills + 1))
  $PY tools/checks/save_check.py "$save" $LEVEL || { echo "durability: after a kill at write $n"; exit 1; }
  if ! build/leapling --headless --level $LEVEL --frames 2 --save-dir "$save" >"$OUT/reopen" 2>&1; then
    echo "durability: the save left by a kill at write $n does not open"; tail -3 "$OUT/reopen"; exit 1
  fi
  if grep -q "damaged" "$OUT/reopen"; then
    echo "durability: the save left by a kill at write $n was taken for damaged"; exit 1
  fi
  rm -rf "$save"
  n=$((n + 1))
  [ $n -le 500 ] || { echo "durability: more than 500 writes in one level"; exit 1; }
done
$PY tools/checks/save_check.py "$OUT/save-$n" $LEVEL
echo "durability: killed at each of $kills save writes of level $LEVEL; every save intact and whole"

# A full disk under an existing save: the game names the cause (not "disk I/O error") and the save is left as it
# was. Needs a small tmpfs, so only where one can be mounted (as root).
full="$OUT/full"
mkdir -p "$full"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=2m tmpfs "$full" 2>/dev/null; then
  build/leapling --headless --level $LEVEL --frames 2 --save-dir "$full/save" >/dev/null 2>&1
  cp "$full/save/prefs.sqlite3" "$OUT/before.sqlite3"
  dd if=/dev/zero of="$full/fill" bs=4k >/dev/null 2>&1 || true
  build/leapling --headless --level $LEVEL --input "$ROUTE" --seconds 30 --save-dir "$full/save" >"$OUT/full.log" 2>&1 || true
  if ! grep -q "no space left on the disk" "$OUT/full.log"; then
    echo "durability: a full disk was not named as such:"; tail -3 "$OUT/full.log"; exit 1
  fi
  cmp -s "$OUT/before.sqlite3" "$full/save/prefs.sqlite3" || { echo "durability: a full disk changed the save"; exit 1; }
  umount "$full"
  echo "durability: a full disk is named as such and the save is left as it was"
else
  echo "durability: the full-disk case needs a tmpfs (root); skipped here"
fi
