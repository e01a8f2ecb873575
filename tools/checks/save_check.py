#!/usr/bin/env python3
"""Checks a save folder left by a killed game: the store is intact and each event's result is all there or not
there at all.

Usage: save_check.py SAVE_DIR LEVEL
Prints one line naming what is wrong and exits 1, or exits 0.
"""
import os
import sqlite3
import sys


def main():
    folder, level = sys.argv[1], int(sys.argv[2])
    path = os.path.join(folder, "prefs.sqlite3")
    if not os.path.exists(path):
        return 0  # killed before the first write: nothing to check
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    ok = db.execute("PRAGMA integrity_check").fetchone()[0]
    if ok != "ok":
        print(f"{path}: integrity check failed: {ok[:200]}")
        return 1
    if not db.execute("SELECT 1 FROM sqlite_schema WHERE name = 'prefs'").fetchone():
        return 0  # killed while the store was being made: the game makes it again
    rows = dict(db.execute("SELECT key, value FROM prefs").fetchall())
    # The level-end result: the score, its stars, the unlock of the next level and the hero's state together.
    result = [f"POINTS{level}", f"STARS{level}", f"UNLOCKED_LEVELS{level + 1}", "PLAYER_STATE"]
    present = [k for k in result if k in rows]
    if present and len(present) != len(result):
        missing = [k for k in result if k not in rows]
        print(f"{path}: a partial level result: {', '.join(present)} without {', '.join(missing)}")
        return 1
    if present and rows.get("MAX_UNLOCKED_LVL", 0) < level + 1:
        print(f"{path}: a level result without MAX_UNLOCKED_LVL {level + 1}")
        return 1
    weapons = ["FlameVal", "LeaserVal", "BombVal", "BulletVal", "FlameDropVal", "LeaserDropVal", "BombDropVal",
               "BulletDropVal"]
    have = [k for k in weapons if k in rows]
    if have and len(have) != len(weapons):
        print(f"{path}: weapon counters saved in part: {', '.join(have)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
