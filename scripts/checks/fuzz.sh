#!/bin/sh
# The fuzz harnesses (libFuzzer with ASan and UBSan, built by clang), each for a short while from seed corpora of the
# shipped and fixture maps, tilesets, templates and scripts. A crash, a leak, a hang or undefined behaviour fails
# the check and leaves the input that caused it in build-asan/findings/.
#   FUZZ_SECONDS=600 sh scripts/checks/fuzz.sh    # a longer run: seconds per harness (default 12)
set -eu
cd "$(dirname "$0")/../.."
SECONDS_EACH="${FUZZ_SECONDS:-12}"
JOBS="$(nproc)"
[ "$JOBS" -gt 4 ] && JOBS=4
scripts/sanitizer-build.sh "$JOBS" >/dev/null
OUT="${TMPDIR:-/tmp}/leapling-fuzz-$$"
mkdir -p "$OUT" build-asan/findings
trap 'rm -rf "$OUT"' EXIT

seed() {  # seed NAME FILES...: a corpus folder of copies of these files
  dir="$OUT/corpus-$1"
  shift
  mkdir -p "$dir"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/$(echo "$f" | tr '/' '_')"; done
}
seed maps data/maps/*.tmx $(find tests/fixtures -name '*.tmx')
seed tilesets data/tilesets/*.tsx $(find tests/fixtures -name '*.tsx' -o -name '*.tx')
# The tileset harness reads its first byte as the choice of file: odd for a tileset, even for a template.
for f in "$OUT"/corpus-tilesets/*; do
  case "$f" in *.tsx) printf '\001' | cat - "$f" >"$f.seed" ;; *) printf '\000' | cat - "$f" >"$f.seed" ;; esac
  rm "$f"
done
seed scripts $(find tests/fixtures -name '*.txt')

status=0
for pair in tmx_map_fuzz:maps tmx_tileset_fuzz:tilesets level_fuzz:maps input_script_fuzz:scripts; do
  harness=${pair%%:*}
  corpus="$OUT/corpus-${pair#*:}"
  work="$OUT/work-$harness"
  mkdir -p "$work"
  cp "$corpus"/* "$work"/ 2>/dev/null || true
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 SDL_AUDIODRIVER=dummy \
      build-asan/$harness -max_total_time="$SECONDS_EACH" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
      -close_fd_mask=1 -artifact_prefix=build-asan/findings/$harness- "$work" >"$OUT/$harness.log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$OUT/$harness.log" | grep -o '[0-9]*$' || true)
    [ -n "$runs" ] || runs=$(grep -oE '#[0-9]+' "$OUT/$harness.log" | tail -1 | tr -d '#')
    echo "fuzz: $harness ran ${runs:-?} inputs in ${SECONDS_EACH} s without a fault"
  else
    echo "fuzz: $harness FOUND A FAULT (input kept in build-asan/findings/):"
    grep -E 'ERROR|SUMMARY|runtime error|deadly signal|Test unit written' "$OUT/$harness.log" | head -10
    status=1
  fi
done
exit $status
