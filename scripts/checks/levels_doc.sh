#!/bin/sh
# docs/levels.md, the level overview, is what tools/levels_overview.py makes of the shipped maps and routes now
# (it plays every route headless, three at a time).
set -eu
cd "$(dirname "$0")/../.."
exec python3 tools/levels_overview.py --check
