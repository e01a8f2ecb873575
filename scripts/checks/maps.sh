#!/bin/sh
# Every shipped map opens and re-exports in the real Tiled, and passes our map check
# (the checks the level builder makes) both as stored and as Tiled re-saved it.
set -eu
cd "$(dirname "$0")/../.."
OUT="${TMPDIR:-/tmp}/leapling-maps-$$"
mkdir -p "$OUT"
trap 'rm -rf "$OUT"' EXIT
set -- data/maps/*.tmx
if [ ! -e "$1" ]; then
  echo "maps: no maps in data/maps yet"
  exit 0
fi
for m in "$@"; do
  # Re-exported beside the original so that its relative tileset paths still resolve.
  copy="data/maps/.reexport-$(basename "$m")"
  QT_QPA_PLATFORM=offscreen tiled --export-map tmx "$m" "$copy" || { rm -f "$copy"; echo "maps: Tiled cannot open $m"; exit 1; }
  build/mapcheck "$m" "$copy" || { rm -f "$copy"; exit 1; }
  rm -f "$copy"
done
echo "maps: $# maps open in Tiled and pass the map check"
