#!/usr/bin/python3
"""Plays a recorded winning run through levelrun and checks that it wins its level:

    test_replays.py LEVELRUN levels/replays/<n>.txt       one player
    test_replays.py LEVELRUN levels/replays/<n>-2p.txt    two players (--players 2)
    test_replays.py --cover     every level source has its one-player run, every run a level

The run is played from content/ with the runner's defaults (seed 1, normal mode); a win is the
summary line `level <n> frames F levelexit 2`. On a level with a boss the run must also be a fight
on the move: from the boss's first lost hit point to its fall, every kiwi's x must span at least
half the boss's arena (the open stretch of the boss's row in the level source, between the solid
cells that turn it), so a kiwi that wins from one spot fails."""

import os
import re
import subprocess
import sys

ROOT = os.environ.get("GLIMMERFEN_SOURCE_DIR") or os.path.dirname(
    os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RUN_NAME = re.compile(r"^([1-9][0-9]*)(-2p)?\.txt$")
SOLID = set("#%k")  # the legend's solid terrain; ledges, steps and decoration let a boss through


def layers(level):
    """The rows of layers 0 and 1 of a level source."""
    rows, current, height = {}, None, 0
    with open(os.path.join(ROOT, "levels", f"{level}.txt")) as f:
        for line in f:
            line = line.rstrip("\n")
            if current is not None and len(rows[current]) < height:
                rows[current].append(line)  # a layer's rows may start with '#' (ground)
            elif line.startswith("size "):
                height = int(line.split()[2])
            elif line.startswith("layer "):
                current = int(line.split()[1])
                rows[current] = []
    return rows.get(0, []), rows.get(1, [])


def arena(level):
    """(first, last) pixel x of the boss's arena, or None on a level without a boss."""
    terrain, objects = layers(level)
    for y, row in enumerate(objects):
        x = row.find("B")
        if x < 0:
            continue
        first = last = x
        while first > 0 and terrain[y][first - 1] not in SOLID:
            first -= 1
        while last + 1 < len(terrain[y]) and terrain[y][last + 1] not in SOLID:
            last += 1
        return first * 32, (last + 1) * 32
    return None


def fight_spans(trace, players):
    """Each kiwi's (min x, max x) over the frames from the boss's first lost hit point until it
    leaves the list; None when the boss was never hurt."""
    spans, full = None, None
    for line in trace:
        words = line.split()
        if "boss" not in words:
            if spans is not None:
                break
            continue
        health = int(words[-1])
        full = health if full is None else full
        if health >= full:
            continue
        xs = [float(words[3 + 3 * p]) for p in range(players)]
        spans = [(x, x) for x in xs] if spans is None else [
            (min(lo, x), max(hi, x)) for (lo, hi), x in zip(spans, xs)]
    return spans


def check_fight(name, level, players, trace):
    bounds = arena(level)
    if bounds is None:
        return 0
    need = (bounds[1] - bounds[0]) / 2
    spans = fight_spans(trace, players)
    if spans is None:
        print(f"{name}: the boss is never hurt")
        return 1
    status = 0
    for p, (lo, hi) in enumerate(spans, 1):
        verdict = "crosses" if hi - lo >= need else "does not cross"
        print(f"{name}: kiwi {p} {verdict} half the arena in the fight "
              f"(x {lo:.0f} to {hi:.0f}, arena x {bounds[0]} to {bounds[1]})")
        if hi - lo < need:
            status = 1
    return status


def play(levelrun, path):
    name = os.path.basename(path)
    m = RUN_NAME.match(name)
    if not m:
        print(f"{name}: not a run name (<n>.txt or <n>-2p.txt)")
        return 1
    level, two = m.group(1), m.group(2) is not None
    args = [levelrun, "--trace", "--input", os.path.abspath(path)]
    if two:
        args += ["--players", "2"]
    args.append(level)
    result = subprocess.run(args, cwd=os.path.join(ROOT, "content"), capture_output=True,
                            text=True)
    lines = result.stdout.splitlines()
    trace = [line for line in lines if line.startswith("frame ")]
    summary = [line for line in lines if not line.startswith("frame ")]
    first = summary[0] if summary else ""
    m_sum = re.match(r"^level (\d+) frames (\d+) levelexit (-?\d+)$", first)
    if result.returncode != 0 or not m_sum or m_sum.group(1) != level or m_sum.group(3) != "2":
        print(f"{name}: the run does not win level {level}")
        print("\n".join(summary) + "\n" + result.stderr[-2000:])
        return 1
    print(f"{name}: wins level {level} in {m_sum.group(2)} frames")
    return check_fight(name, level, 2 if two else 1, trace)


def cover():
    levels = {int(n[:-4]) for n in os.listdir(os.path.join(ROOT, "levels"))
              if re.match(r"^[0-9]+\.txt$", n)}
    folder = os.path.join(ROOT, "levels", "replays")
    runs = os.listdir(folder) if os.path.isdir(folder) else []
    status = 0
    for n in sorted(levels):
        if f"{n}.txt" not in runs:
            print(f"level {n} has no winning run levels/replays/{n}.txt")
            status = 1
    for name in sorted(runs):
        m = RUN_NAME.match(name)
        if not m or int(m.group(1)) not in levels:
            print(f"levels/replays/{name} names no level")
            status = 1
    return status


def main(argv):
    if argv == ["--cover"]:
        return cover()
    if len(argv) != 2:
        print(__doc__)
        return 2
    return play(argv[0], argv[1])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
