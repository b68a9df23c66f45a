#!/usr/bin/python3
"""Checks the delivered data tables, language files and end credits: they parse into the game's
tables within bounds, every row states every key it relies on, the values make a playable game,
every language has every key the game looks up, and the tool regenerates the same files."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import datafiles  # noqa: E402
from datafiles import DATA_FILES, read_language, read_table  # noqa: E402

ROOT = os.environ.get("GLIMMERFEN_SOURCE_DIR") or os.path.dirname(
    os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")

# Every key the game looks up in a language file.
GAME_KEYS = [
    "apptitle", "title", "Start1", "Start2", "EasyMode", "Options", "Quit", "Yes", "No",
    "Fullscreen", "Music", "Sound", "Control1", "Control2", "Reset", "Language", "Back", "Left",
    "Right", "Up", "Down", "Shoot", "Jump", "JoyPad", "Verdania", "SelectLevel", "PressFire",
    "Ready", "Set", "Go", "StayAlive", "Items", "map", "Resume", "Retry", "ExitTitle", "Continue",
    "GameOver",
]
LANGUAGE_CODES = ["en", "de", "fr"]
# The main font advances 16 pixels a character over a 640-pixel screen.
MAIN_FONT_COLUMNS = 40


def read(*parts):
    with open(os.path.join(CONTENT, *parts), "rb") as f:
        return f.read()


def table(name):
    selector, keys, nrows = DATA_FILES[name]
    return read_table(read("data", name), selector, keys, nrows)


class TextFileForm(unittest.TestCase):
    FILES = [("data", n) for n in list(DATA_FILES) + ["endgame.dat"]] + \
        [("language", "language." + c) for c in LANGUAGE_CODES]

    def test_crlf_line_ends(self):
        for parts in self.FILES:
            with self.subTest(file=parts[1]):
                raw = read(*parts)
                self.assertTrue(raw.endswith(b"\r\n"), "last line has no CR LF")
                self.assertEqual(raw.count(b"\n"), raw.count(b"\r\n"), "LF without CR")
                self.assertEqual(raw.count(b"\r"), raw.count(b"\r\n"), "CR without LF")

    def test_latin1_not_utf8(self):
        for parts in self.FILES:
            with self.subTest(file=parts[1]):
                raw = read(*parts)
                self.assertNotIn(b"\0", raw)
                for byte in raw:
                    self.assertTrue(byte in (13, 10) or 32 <= byte < 127 or byte >= 160,
                                    f"control character {byte}")
                if any(b >= 128 for b in raw):
                    # Accented letters in UTF-8 come as a lead byte and continuation bytes, which
                    # would show as two wrong characters in the game's one-byte fonts.
                    with self.assertRaises(UnicodeDecodeError):
                        raw.decode("utf-8")


class Reader(unittest.TestCase):
    """The reader itself refuses what the delivered files must not hold."""

    CASES = [
        (b"actorid=12\r\nspeed=1\r\n", "outside"),
        (b"actorid=-1\r\n", "outside"),
        (b"speed=1\r\n", "before the first selector"),
        (b"actorid=1\r\nSpeed =1\r\n", "unknown key"),
        (b"actorid=1\r\nhealth=2.9\r\n", "plain whole number"),
        (b"actorid=1\r\nspeed=1.5\r\nspeed=2\r\n", "twice"),
        (b"actorid=1\r\nspeed=1e3\r\n", "plain decimal"),
        (b"actorid=1\r\nnonsense\r\n", "stray text"),
    ]

    def test_refuses_bad_lines(self):
        selector, keys, nrows = DATA_FILES["actors.dat"]
        for raw, message in self.CASES:
            with self.subTest(raw=raw):
                with self.assertRaisesRegex(datafiles.DataError, message):
                    read_table(raw, selector, keys, nrows)

    def test_reads_as_the_game_does(self):
        selector, keys, nrows = DATA_FILES["levels.dat"]
        rows = read_table(b"ID=3\nNAME= Two words \r\nlevelx=40", selector, keys, nrows)
        self.assertEqual(rows, {3: {"name": " Two words ", "levelx": 40}})


class DataTables(unittest.TestCase):
    def test_every_row_states_every_key(self):
        expected_rows = {
            "actors.dat": set(range(0, 11)),
            "weapons.dat": set(range(1, 8)),
            "vehicles.dat": set(range(0, 8)),
            "levels.dat": set(self.levels()),
        }
        for name, rows_wanted in expected_rows.items():
            with self.subTest(file=name):
                rows = table(name)
                self.assertEqual(set(rows), rows_wanted)
                keys = set(DATA_FILES[name][1])
                for row_id, row in rows.items():
                    self.assertEqual(set(row), keys, f"row {row_id}")

    def levels(self):
        return sorted(table("levels.dat"))

    def test_actors(self):
        actors = table("actors.dat")
        weapons = table("weapons.dat")
        for kind, row in actors.items():
            with self.subTest(kind=kind):
                self.assertGreater(row["speed"], 0)
                self.assertIn(row["walkoffledges"], (0, 1, 2))
                self.assertTrue(row["breath"] == -1 or row["breath"] > 0)
                self.assertTrue(row["weapon"] == 0 or row["weapon"] in weapons)
                self.assertIn(row["deadly"], (0, 1))
                self.assertTrue(row["vehicle"] == -1 or 0 <= row["vehicle"] <= 7)
                self.assertGreaterEqual(row["health"], 1)
                self.assertIn(row["fly"], (0, 1))
                if kind != 0 and row["weapon"]:
                    self.assertGreater(row["minshootdelay"], 0)
                    self.assertLessEqual(row["minshootdelay"], row["maxshootdelay"])
                if row["fly"]:
                    self.assertGreater(row["yspeed"], 0)
                    self.assertGreater(row["yaccel"], 0)
        self.assertEqual(actors[0]["deadly"], 0, "the kiwi must not kill the other kiwi")
        self.assertGreater(actors[0]["weapon"], 0, "enemies fall only to shots: the kiwi is armed")
        for kind in (7, 8):
            self.assertEqual(actors[kind]["breath"], -1, "water enemies never drown")
            self.assertEqual(actors[kind]["fly"], 1, "only flyers swim up and down in water")
        for kind in (9, 10):
            self.assertEqual(actors[kind]["vehicle"], -1)
            self.assertEqual(actors[kind]["breath"], -1)

    def test_weapons(self):
        for number, row in table("weapons.dat").items():
            with self.subTest(weapon=number):
                self.assertGreater(row["reload"], 0)
                self.assertIn(row["pickup"], (0, 1))
                self.assertIn(row["explosion"], (0, 1))
                self.assertGreaterEqual(row["power"], 0)
                self.assertGreaterEqual(row["xspeed"], 0, "the shooter's facing gives the sign")
                # A shot must always move, or it would hang in the air until the level ends.
                self.assertTrue(row["xspeed"] > 0 or row["yspeed"] != 0 or row["yaccel"] != 0)
                # A negative acceleration along the flight makes a shot swing about zero for ever.
                self.assertGreaterEqual(row["xaccel"], 0)
                if row["xspeed"] == 0:
                    self.assertGreater(row["yspeed"] + row["yaccel"], 0, "a bomb falls")

    def test_vehicles(self):
        vehicles = table("vehicles.dat")
        for number, row in vehicles.items():
            with self.subTest(vehicle=number):
                self.assertTrue(row["changeto"] == -1 or row["changeto"] in vehicles)
                self.assertGreater(row["xspeed"], 0)
                self.assertGreater(row["yspeed"], 0)
                self.assertIn(row["fragile"], (0, 1))
                self.assertIn(row["fall"], (0, 1))
                self.assertIn(row["explosion"], (0, 1, 2, 3))
                self.assertEqual(row["top"], 1)
                self.assertIn(row["bot"], (0, 1))
                for key in ("topx", "topy", "botx", "boty"):
                    self.assertLessEqual(abs(row[key]), 32, "seat outside the 64-pixel picture")
                # Follow the hit chain: it must end in removal, never loop.
                seen, current = set(), number
                while current != -1:
                    self.assertNotIn(current, seen, "changeto loops")
                    seen.add(current)
                    current = vehicles[current]["changeto"]

    def test_levels(self):
        stops = {}
        with open(os.path.join(ROOT, "levels", "map_stops.txt")) as f:
            for line in f:
                parts = line.split()
                if len(parts) == 3:
                    stops[int(parts[0])] = (int(parts[1]), int(parts[2]))
        for level, row in table("levels.dat").items():
            with self.subTest(level=level):
                self.assertTrue(1 <= level <= 16)
                self.assertTrue(0 < len(row["name"]) <= 13, "the map's scroll holds 13 letters at x 515")
                self.assertEqual(row["name"], row["name"].strip())
                self.assertEqual((row["levelx"], row["levely"]), stops[level])
                for key in ("fg", "mg", "bg"):
                    self.assertTrue(row[key] == -1 or 0 <= row[key])
                self.assertTrue(row["time"] == -1 or row["time"] > 0)
                self.assertTrue(1 <= row["music"] <= 10)

class Languages(unittest.TestCase):
    def credit_keys(self):
        from datafiles import text_lines
        return [line[1:] for line in text_lines(read("data", "endgame.dat"))
                if line.startswith("$")]

    def test_every_language_has_every_key_once(self):
        wanted = GAME_KEYS + self.credit_keys()
        for code in LANGUAGE_CODES:
            with self.subTest(language=code):
                name, entries = read_language(read("language", "language." + code))
                self.assertTrue(name and ":" not in name)
                keys = [k.lower() for k, _ in entries]
                self.assertEqual(len(keys), len(set(keys)), "a key given twice")
                values = {k.lower(): v for k, v in entries}
                for key in wanted:
                    self.assertIn(key.lower(), values, key)
                    self.assertTrue(values[key.lower()], f"{key} is empty")
                    self.assertEqual(values[key.lower()], values[key.lower()].strip(), key)
                self.assertIn("Glimmerfen", values["apptitle"])
                # The map's heading names the land as the README and the map do: a proper name,
                # the same in every language.
                self.assertEqual(values["verdania"], "Verdania")
                # The caption under the logo is the subtitle, not the name again.
                self.assertNotIn("Glimmerfen", values["title"])

    def test_display_names_differ(self):
        names = [read_language(read("language", "language." + c))[0] for c in LANGUAGE_CODES]
        self.assertEqual(len(names), len(set(names)))


class Credits(unittest.TestCase):
    def test_credits(self):
        from datafiles import text_lines
        lines = text_lines(read("data", "endgame.dat"))
        self.assertLessEqual(len(lines), 100)
        text = "\n".join(lines)
        self.assertIn("DejaVu", text)
        self.assertIn("The Glimmerfen team", text)
        translations = [dict((k.lower(), v) for k, v in
                             read_language(read("language", "language." + c))[1])
                        for c in LANGUAGE_CODES]
        for line in lines:
            shown = [t[line[1:].lower()] for t in translations] if line.startswith("$") \
                else [line]
            for s in shown:
                self.assertLessEqual(len(s), MAIN_FONT_COLUMNS - 2, s)


class Regeneration(unittest.TestCase):
    def test_tool_rebuilds_the_same_files(self):
        tool = os.path.join(ROOT, "tools", "data", "make_data.py")
        result = subprocess.run([sys.executable, tool, "--check", "--out", CONTENT],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
