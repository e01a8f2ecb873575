#!/bin/sh
# The include arrows point one way: the engine (src/platform) includes nothing of the game, the app or the
# harness; the game's folders include nothing of the app or the harness; no source file sits directly in
# src/platform but the engine itself.
set -eu
cd "$(dirname "$0")/../.."
status=0
bad=$(grep -rnE '#include "(config|state|level|player|enemies|objects|ui|ads|audio|app|harness)/' src/platform || true)
if [ -n "$bad" ]; then
  echo "layering: the engine includes game, app or harness headers:"; echo "$bad"; status=1
fi
bad=$(grep -rnE '#include "(app|harness)/' src/config src/state src/level src/player src/enemies src/objects src/ui \
  src/ads src/audio || true)
if [ -n "$bad" ]; then
  echo "layering: game code includes app or harness headers:"; echo "$bad"; status=1
fi
loose=$(find src/platform -maxdepth 1 -type f ! -name 'engine.h' ! -name 'engine.cpp')
if [ -n "$loose" ]; then
  echo "layering: files directly in src/platform besides the engine:"; echo "$loose"; status=1
fi
[ $status -eq 0 ] && echo "layering: include arrows point one way"
exit $status
