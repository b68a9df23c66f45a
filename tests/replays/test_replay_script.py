#!/usr/bin/python3
"""Checks tools/replay/replay.py: scripts become the level runner's input events and back."""

import os
import sys
import unittest

ROOT = os.environ.get("GLIMMERFEN_SOURCE_DIR") or os.path.dirname(
    os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "replay"))
import replay  # noqa: E402


class Script(unittest.TestCase):
    def test_held_controls_go_down_and_up_at_segment_edges(self):
        events = replay.compile_script(replay.parse_script(
            "right 10, jump+right 5\nwait 1  # press jump anew\njump 2\np2.left 3"))
        self.assertEqual(events.split("\n")[:-1], [
            "0 p1.right down", "10 p1.jump down", "15 p1.jump up", "15 p1.right up",
            "16 p1.jump down", "18 p1.jump up", "18 p2.left down", "21 p2.left up"])

    def test_decompile_gives_back_the_script(self):
        script = "right 10\njump+right 5\nwait 1\njump 2\np2.left 3\n"
        events = replay.compile_script(replay.parse_script(script))
        self.assertEqual(replay.decompile(events), script)

    def test_bad_segments_are_refused(self):
        for text in ("right", "right ten", "fly 10", "p3.left 4", "right 10 20"):
            with self.subTest(text=text), self.assertRaises(ValueError):
                replay.parse_script(text)


if __name__ == "__main__":
    unittest.main(verbosity=2)
