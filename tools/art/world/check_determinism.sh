#!/bin/sh
# Builds the world and UI art twice into scratch folders and compares every
# file byte for byte, with each other and with what is in the repository.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../../.." && pwd)
a=$(mktemp -d /tmp/leap_world_a.XXXXXX)
b=$(mktemp -d /tmp/leap_world_b.XXXXXX)
trap 'rm -rf "$a" "$b"' EXIT
/usr/bin/python3 "$here/build_world.py" --out "$a"
/usr/bin/python3 "$here/build_world.py" --out "$b"
diff -r "$a" "$b"
echo "two builds are identical"
status=0
for f in $(cd "$a" && find . -type f | sort); do
  if ! cmp -s "$a/$f" "$repo/$f"; then
    echo "differs from the repository: $f"
    status=1
  fi
done
[ $status -eq 0 ] && echo "the repository holds exactly what the generator makes"
exit $status
