#!/usr/bin/python3
"""Writes the game's data files, language files and end credits from the readable tables.

    /usr/bin/python3 tools/data/make_data.py            # write into content/
    /usr/bin/python3 tools/data/make_data.py --check    # compare content/ with a fresh build
    /usr/bin/python3 tools/data/make_data.py --out DIR  # write into DIR (same layout as content/)

Output: data/actors.dat, data/levels.dat, data/weapons.dat, data/vehicles.dat, data/endgame.dat and
language/language.<code>. Text files of the game are one byte per character (Latin-1) with CR LF
line ends. Level positions on the level-selection map come from levels/map_stops.txt.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import languages  # noqa: E402
import tables  # noqa: E402

CRLF = "\r\n"
# Level 16's name is drawn from x 515 on the level-selection map in the 8-pixel small font; the
# map's scroll (tools/art/worldmap.py) holds 13 letters there with room on both sides.
MAX_LEVEL_NAME = 13


def number(value, kind):
    """Formats one value the way its key is read: whole numbers plain, fractions without noise."""
    if kind == "int":
        if value != int(value):
            raise ValueError(f"whole-number value {value!r} has a fraction")
        return str(int(value))
    if kind == "float":
        text = repr(float(value))
        if "e" in text or "E" in text:
            raise ValueError(f"value {value!r} needs an exponent")
        return text[:-2] if text.endswith(".0") else text
    return str(value)


def encode(lines):
    """Joins lines with CR LF (a line end after every line) and encodes them as Latin-1."""
    return "".join(line + CRLF for line in lines).encode("latin-1")


def table_file(selector, keys, rows):
    lines = []
    for row_id in sorted(rows):
        row = rows[row_id]
        lines.append(f"{selector}={row_id}")
        for key, kind in keys:
            if key not in row:
                raise KeyError(f"row {row_id} lacks key {key}")
            lines.append(f"{key}={number(row[key], kind)}")
        lines.append("")
    return encode(lines)


def read_map_stops(path):
    stops = {}
    with open(path, encoding="ascii") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3:
                stops[int(parts[0])] = (int(parts[1]), int(parts[2]))
    return stops


def level_rows():
    stops = read_map_stops(os.path.join(ROOT, "levels", "map_stops.txt"))
    rows = {}
    for level, spec in tables.LEVELS.items():
        if not 1 <= level <= 16:
            raise ValueError(f"level {level} outside 1..16")
        if len(spec["name"]) > MAX_LEVEL_NAME:
            raise ValueError(f"level {level} name longer than {MAX_LEVEL_NAME}")
        if level not in stops:
            raise KeyError(f"levels/map_stops.txt has no stop for level {level}")
        mood = tables.LOOKS[level][1] if level in tables.LOOKS else tables.MOODS[spec["backdrop"]]
        x, y = stops[level]
        rows[level] = dict(name=spec["name"], levelx=x, levely=y, fg=mood, mg=mood, bg=mood,
                           time=spec["time"], music=tables.MUSIC[spec["music"]])
    return rows


def language_file(code):
    lines = [languages.LANGUAGES[code]]
    for key, texts in languages.STRINGS.items():
        if ":" in key:
            raise ValueError(f"key {key!r} holds a colon")
        lines.append(f"{key}:{texts[code]}")
    return encode(lines)


def credits_file():
    if len(languages.CREDITS) > 100:
        raise ValueError("more than 100 credit lines")
    for line in languages.CREDITS:
        if line.startswith("$") and line[1:] not in languages.STRINGS:
            raise KeyError(f"credit key {line} has no text")
    return encode(languages.CREDITS)


def build():
    """Returns {relative path: bytes} of every file this tool makes."""
    files = {
        "data/actors.dat": table_file("actorid", tables.ACTOR_KEYS, tables.ACTORS),
        "data/levels.dat": table_file("id", tables.LEVEL_KEYS, level_rows()),
        "data/weapons.dat": table_file("id", tables.WEAPON_KEYS, tables.WEAPONS),
        "data/vehicles.dat": table_file("id", tables.VEHICLE_KEYS, tables.VEHICLES),
        "data/endgame.dat": credits_file(),
    }
    for code in languages.LANGUAGES:
        files[f"language/language.{code}"] = language_file(code)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "content"))
    parser.add_argument("--check", action="store_true",
                        help="compare the files in --out with a fresh build; write nothing")
    args = parser.parse_args()
    files = build()
    stale = []
    for rel, data in sorted(files.items()):
        path = os.path.join(args.out, rel)
        if args.check:
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        stale.append(rel)
            except FileNotFoundError:
                stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if stale:
        print("out of date (run tools/data/make_data.py): " + ", ".join(stale))
        return 1
    if args.check:
        print(f"{len(files)} files up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main())
