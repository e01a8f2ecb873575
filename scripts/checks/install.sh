#!/bin/sh
# The install: cmake --install into a fresh prefix puts the program, its data, the desktop entry and the icons
# where desktops look, and the installed program plays from its installed data; the Debian package builds.
set -eu
cd "$(dirname "$0")/../.."
PREFIX="${TMPDIR:-/tmp}/leapling-install-$$"
trap 'rm -rf "$PREFIX"' EXIT
cmake --install build --prefix "$PREFIX" >/dev/null
for f in bin/leapling share/applications/leapling.desktop share/leapling/data/project.xml \
         share/icons/hicolor/16x16/apps/leapling.png share/icons/hicolor/48x48/apps/leapling.png \
         share/icons/hicolor/256x256/apps/leapling.png; do
  [ -e "$PREFIX/$f" ] || { echo "install: $f is missing"; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$PREFIX/share/applications/leapling.desktop"; fi
"$PREFIX/bin/leapling" --version | grep -qx "data: $PREFIX/share/leapling/data" ||
  { echo "install: the installed program does not use its installed data"; "$PREFIX/bin/leapling" --version; exit 1; }
"$PREFIX/bin/leapling" --headless --level 1 --seconds 2 --save-dir "$PREFIX/save" >/dev/null
rm -f build/leapling_*.deb
(cd build && cpack -G DEB >/dev/null)
ls build/leapling_*.deb >/dev/null 2>&1 || { echo "install: no Debian package"; exit 1; }
echo "install: prefix layout, installed play and the Debian package are fine"
