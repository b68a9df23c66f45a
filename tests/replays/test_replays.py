#!/usr/bin/python3
"""Plays a recorded winning run through levelrun and checks that it wins its level:

    test_replays.py LEVELRUN levels/replays/<n>.txt       one player
    test_replays.py LEVELRUN levels/replays/<n>-2p.txt    two players (--players 2)
    test_replays.py --cover     every level source has its one-player run, every run a level

The run is played from content/ with the runner's defaults (seed 1, normal mode); a win is the
summary line `level <n> frames F levelexit 2`."""

import os
import re
import subprocess
import sys

ROOT = os.environ.get("GLIMMERFEN_SOURCE_DIR") or os.path.dirname(
    os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RUN_NAME = re.compile(r"^([1-9][0-9]*)(-2p)?\.txt$")


def play(levelrun, path):
    name = os.path.basename(path)
    m = RUN_NAME.match(name)
    if not m:
        print(f"{name}: not a run name (<n>.txt or <n>-2p.txt)")
        return 1
    level, two = m.group(1), m.group(2) is not None
    args = [levelrun, "--input", os.path.abspath(path)]
    if two:
        args += ["--players", "2"]
    args.append(level)
    result = subprocess.run(args, cwd=os.path.join(ROOT, "content"), capture_output=True,
                            text=True)
    summary = result.stdout.splitlines()
    first = summary[0] if summary else ""
    m_sum = re.match(r"^level (\d+) frames (\d+) levelexit (-?\d+)$", first)
    if result.returncode != 0 or not m_sum or m_sum.group(1) != level or m_sum.group(3) != "2":
        print(f"{name}: the run does not win level {level}")
        print(result.stdout + result.stderr[-2000:])
        return 1
    print(f"{name}: wins level {level} in {m_sum.group(2)} frames")
    return 0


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
