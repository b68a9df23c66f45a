#!/usr/bin/python3
"""Finds a winning run of a boss level, where the kiwi has to keep moving: a beam search over
moves of 16 frames (stand, walk, hop or jump, each with one shot or none) played through the
level runner, keeping the runs that hurt the boss most while every kiwi keeps all its lives.

    bosssearch.py LEVEL PREFIX OUT [--players 2] [--beam 6] [--probe 30] [--lane LO HI]

PREFIX is a script of tools/replay/replay.py that brings the kiwi to the arena; OUT receives the
level runner's input file of the winning run (the prefix and the moves). A move is kept only if
the kiwis still live --probe frames later while they stand and shoot. Among equal damage the
search prefers kiwis inside the boss's lane (x from LO to HI, pixels) and spreads the beam over
different places. Run it from anywhere; it plays build/bin/levelrun from content/."""

import argparse
import os
import random
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import replay  # noqa: E402

SEGMENT = 16  # frames of a move: the seed shooter's reload and one more
# A move: controls held, whether it shoots at its start, and for how many frames jump is held.
MOVES = {
    "stand": (set(), True, 0), "left": ({"left"}, True, 0), "right": ({"right"}, True, 0),
    "walk-left": ({"left"}, False, 0), "walk-right": ({"right"}, False, 0),
    "hop": (set(), True, 8), "hop-left": ({"left"}, True, 8), "hop-right": ({"right"}, True, 8),
    "jump": (set(), True, 16), "jump-left": ({"left"}, True, 16),
    "jump-right": ({"right"}, True, 16),
    "turn-left": ({"left"}, True, 1), "turn-right": ({"right"}, True, 1),
}


class Search:
    def __init__(self, args):
        self.args = args
        self.players = int(args.players)
        with open(args.prefix) as f:
            self.prefix = replay.parse_script(f.read())
        self.start = sum(frames for _, frames in self.prefix)
        self.events_path = f"{args.out}.try"

    def events(self, moves, probe):
        """Input events of the prefix, the moves and the probe (standing and shooting)."""
        out, held = [], set()

        def hold(frame, want):
            nonlocal held
            for c in sorted(held - want):
                out.extend((frame, f"p{p}.{c}", "up") for p in range(1, self.players + 1))
            for c in sorted(want - held):
                out.extend((frame, f"p{p}.{c}", "down") for p in range(1, self.players + 1))
            held = set(want)

        def shoot(frame):
            for p in range(1, self.players + 1):
                out.extend([(frame, f"p{p}.shoot", "down"), (frame + 2, f"p{p}.shoot", "up")])

        frame = 0
        for controls, frames in self.prefix:
            hold(frame, {c.split(".", 1)[1] for c in controls})
            frame += frames
        for name in moves:
            controls, shoots, jump = MOVES[name]
            hold(frame, controls | {"jump"} if jump else controls)
            if jump:
                hold(frame + jump, controls)
            if name.startswith("turn-"):
                hold(frame + 1, set())
            if shoots:
                shoot(frame)
            frame += SEGMENT
        hold(frame, set())
        for t in range(frame, frame + probe, SEGMENT):
            shoot(t)
        out.sort(key=lambda e: (e[0], e[2] == "down"))
        return out, frame

    def play(self, moves, probe):
        """(won with every life kept, every kiwi alive with all its lives, boss health, kiwi 1's
        x, events)."""
        events, end = self.events(moves, probe)
        with open(self.events_path, "w") as f:
            f.write("".join(f"{a} {b} {c}\n" for a, b, c in events))
        args = [os.path.join(ROOT, "build", "bin", "levelrun"), "--fast", "--trace", "--frames",
                str(end + probe), "--input", self.events_path]
        if self.players == 2:
            args += ["--players", "2"]
        result = subprocess.run(args + [self.args.level], cwd=os.path.join(ROOT, "content"),
                                capture_output=True, text=True, check=True)
        lines = result.stdout.splitlines()
        trace = [line.split() for line in lines if line.startswith("frame ")]
        summary = [line.split() for line in lines if not line.startswith("frame ")]
        won = summary[0][5] == "2"
        # Every kiwi keeps its lives; a won level may have no kiwi standing any more.
        kept = all(int(s[7]) == 3 and (won or s[11] == "alive")
                   for s in summary[1:1 + self.players])
        health = next((int(w[-1]) for w in reversed(trace) if "boss" in w), 0)
        x = float(trace[min(end, len(trace) - 1)][3])
        return won and kept, kept, health, x, events

    def run(self):
        beam = [[]]
        for step in range(self.args.steps):
            found, seen = [], set()
            for moves in beam:
                for name in MOVES:
                    tried = moves + [name]
                    won, alive, health, x, _ = self.play(tried, self.args.probe)
                    if won:
                        won, _, _, _, events = self.play(tried, 0)
                        if not won:  # the probe's last shots are part of the run
                            _, _, _, _, events = self.play(tried, self.args.probe)
                        with open(self.args.out, "w") as f:
                            f.write("".join(f"{a} {b} {c}\n" for a, b, c in events))
                        print(f"wins: {' '.join(tried)}")
                        return 0
                    place = (health, round(x / 24))
                    if not alive or place in seen:
                        continue
                    seen.add(place)
                    lane = self.args.lane[0] <= x <= self.args.lane[1]
                    found.append((-health * 10 + (5 if lane else 0) + random.random(), tried,
                                  health, x))
            if not found:
                print(f"every move loses a life at step {step}", file=sys.stderr)
                return 1
            found.sort(key=lambda c: -c[0])
            beam = [c[1] for c in found[:self.args.beam]]
            print(f"frame {self.start + SEGMENT * (step + 1)}: boss health {found[0][2]}, "
                  f"kiwi x {found[0][3]:.0f}", file=sys.stderr)
        return 1


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("level")
    parser.add_argument("prefix")
    parser.add_argument("out")
    parser.add_argument("--players", default="1", choices=("1", "2"))
    parser.add_argument("--beam", type=int, default=6)
    parser.add_argument("--probe", type=int, default=30)
    parser.add_argument("--steps", type=int, default=200)
    parser.add_argument("--lane", type=float, nargs=2, default=(-1e9, 1e9))
    parser.add_argument("--seed", type=int, default=1, help="of the search's tie-breaks")
    args = parser.parse_args()
    random.seed(args.seed)
    search = Search(args)
    try:
        return search.run()
    finally:
        if os.path.exists(search.events_path):
            os.remove(search.events_path)


if __name__ == "__main__":
    sys.exit(main())
