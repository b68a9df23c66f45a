#!/usr/bin/python3
"""Checks that what levels.dat names is delivered: a map file for every named level and none
other, and the backdrops and music track of every level."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_data_files import CONTENT, table  # noqa: E402


class Links(unittest.TestCase):
    def test_level_files_exist_for_named_levels_only(self):
        folder = os.path.join(CONTENT, "data", "levels")
        maps = set()
        if os.path.isdir(folder):
            maps = {int(n[:-4]) for n in os.listdir(folder) if n.endswith(".fmp")}
        self.assertEqual(maps, set(table("levels.dat")))

    def test_pictures_and_music_of_levels_exist(self):
        for level, row in table("levels.dat").items():
            with self.subTest(level=level):
                for key in ("fg", "mg", "bg"):
                    if row[key] >= 0:
                        path = os.path.join(CONTENT, "media", "backdrops",
                                            f"{key}{row[key]}.png")
                        self.assertTrue(os.path.isfile(path), path)
                path = os.path.join(CONTENT, "media", "sounds", f"music{row['music']}.ogg")
                self.assertTrue(os.path.isfile(path), path)


if __name__ == "__main__":
    unittest.main(verbosity=2)
