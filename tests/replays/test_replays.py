#!/usr/bin/python3
"""Plays a recorded winning run through levelrun and checks that it wins its level:

    test_replays.py LEVELRUN levels/replays/<n>.txt       one player
    test_replays.py LEVELRUN levels/replays/<n>-2p.txt    two players (--players 2)
    test_replays.py --cover     every level source has its one-player run, every run a level

The run is played from content/ with the runner's defaults (seed 1, normal mode); a win is the
summary line `level <n> frames F levelexit 2`. On a level with a boss the run must also be a fight
on the move: from the boss's first lost hit point to its fall, every kiwi's x must span at least
half the boss's arena (the open stretch of the boss's row in the level source, between the solid
cells that turn it), so a kiwi that wins from one spot fails. And the arena must not be won
standing still: the run is played up to the frame its first kiwi stands on the arena's floor,
from there the kiwis stand, shoot and hop in place for a while, and they must not win. Over the
whole run the boss's body, as drawn (its picture in boss.png, facing either way), must stay out
of the level's solid cells. On a survival level (a countdown in levels.dat) kiwis left at the start
without any input, one player's or two players', must lose the level on every seed of a range,
the last of them out at least five seconds before the countdown ends."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image

ROOT = os.environ.get("GLIMMERFEN_SOURCE_DIR") or os.path.dirname(
    os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RUN_NAME = re.compile(r"^([1-9][0-9]*)(-2p)?\.txt$")
STAND_FRAMES = 4000  # frames a kiwi stands still in a boss's arena
SOLID = set("#%k")  # the legend's solid terrain; ledges, steps and decoration let a boss through
IDLE_SEEDS = range(1, 31)  # the seeds an idle start on a survival level is played with
IDLE_MARGIN = 300  # frames (five seconds) an idle start must be lost before the countdown's end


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
    """(first, last) pixel x of the boss's arena and the y of the boss's cell, or None on a level
    without a boss."""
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
        return first * 32, (last + 1) * 32, y * 32 + 16
    return None


def boss_offsets(level):
    """(dx, dy) from the boss's centre of every pixel its body covers, facing left or right:
    boss.png holds one cell of 256 x 128 per boss kind (the toad king up to level 9, then the
    saucer), handle at the centre, and a boss facing right is drawn mirrored. The body is what
    the cell draws within 28 pixels of the centre across, from 40 above it to 16 below (the art
    test keeps it there); around it the ward and the gauge may cross a wall."""
    picture = np.array(Image.open(os.path.join(ROOT, "content", "media", "images", "boss.png"))
                       .convert("RGB")).astype(int)
    kind = 0 if int(level) <= 9 else 1
    cell = picture[kind * 128:(kind + 1) * 128, :256]
    body = (slice(64 - 40, 64 + 16), slice(128 - 28, 128 + 28))
    mask = np.zeros((128, 256), bool)
    mask[body] = (cell != (255, 0, 255)).any(axis=2)[body]
    mask |= mask[:, ::-1]
    rows, cols = np.nonzero(mask)
    return cols - 128, rows - 64


def drawn_inside(name, level, trace):
    """0 when the living boss, as drawn at its place in each frame of the run, covers no solid
    cell of the level."""
    terrain, _ = layers(level)
    solid = np.array([[c in SOLID for c in row] for row in terrain])
    dx, dy = boss_offsets(level)
    for words in (line.split() for line in trace):
        if "boss" not in words or int(words[-1]) <= 0:
            continue
        x, y = (int(float(w)) for w in words[-3:-1])
        cx, cy = (x + dx) // 32, (y + dy) // 32
        inside = (cx >= 0) & (cy >= 0) & (cx < solid.shape[1]) & (cy < solid.shape[0])
        hit = solid[cy[inside], cx[inside]]
        if hit.any():
            i = np.argmax(hit)
            print(f"{name}: the boss at x {x} y {y} (frame {words[1]}) is drawn into the solid "
                  f"cell at column {cx[inside][i]}, row {cy[inside][i]}")
            return 1
    print(f"{name}: the boss is drawn inside its arena over the whole run")
    return 0


def countdown(level):
    """The level's countdown in seconds (its time in levels.dat), or -1 when it has none."""
    with open(os.path.join(ROOT, "content", "data", "levels.dat"), encoding="latin-1") as f:
        rows = f.read().split("\n\n")
    for row in rows:
        keys = dict(line.partition("=")[::2] for line in row.splitlines() if "=" in line)
        if keys.get("id") == level:
            return int(keys["time"])
    return -1


def idle(levelrun, name, level, players, won):
    """On a survival level, kiwis that never move from the start must plainly lose: played
    without input to a while after the countdown, on every seed of IDLE_SEEDS, the level must end
    lost with its last kiwi out at least IDLE_MARGIN frames before the countdown runs out. The
    winning run (`won` frames) ends on the countdown, and a loss is wiped as long as a win, so
    the winning run's frames less the idle run's are the frames the loss came before the end
    (none for a kiwi hit just before the end and out just after it, whose loss overturns the win
    in the wipe)."""
    seconds = countdown(level)
    if seconds < 0:
        return 0
    args = [levelrun, "--fast", "--frames", str(seconds * 60 + 600), "--players", str(players)]
    margins, faults = [], []
    for seed in IDLE_SEEDS:
        result = subprocess.run(args + ["--seed", str(seed), level],
                                cwd=os.path.join(ROOT, "content"), capture_output=True, text=True)
        summary = result.stdout.splitlines()
        m = re.match(r"^level \d+ frames (\d+) levelexit (-?\d+)$", summary[0] if summary else "")
        if result.returncode != 0 or m is None or m.group(2) != "1":
            ending = f"levelexit {m.group(2)} at frame {m.group(1)}" if m else "no summary"
            faults.append(f"seed {seed}: not lost ({ending})")
            continue
        margin = won - int(m.group(1))
        margins.append((margin, seed))
        if margin < IDLE_MARGIN:
            faults.append(f"seed {seed}: lost only {margin} frames before the countdown's end")
    first = f"{IDLE_SEEDS[0]}-{IDLE_SEEDS[-1]}"
    if margins:
        margin, seed = min(margins)
        print(f"{name}: {players} idle kiwi(s) from the start, seeds {first}: lost at the latest "
              f"{margin} frames before the countdown's end (seed {seed}; countdown {seconds} s, "
              f"at least {IDLE_MARGIN} wanted)")
    for fault in faults:
        print(f"{name}: {players} idle kiwi(s): {fault}")
    return 1 if faults else 0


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


def stand_still(levelrun, path, level, players, trace, bounds):
    """Plays the run until kiwi 1 first stands on the floor of the boss's arena, then lets every kiwi stand
    there shooting and hopping in place (after a lost life, at the place it is put back): that
    must never win."""
    arrival, before = None, None
    for words in (line.split() for line in trace):
        x, y = float(words[3]), float(words[4])
        # Standing (as high as a frame before) in the arena, no higher than the boss's row.
        if bounds[0] < x < bounds[1] and y == before and y >= bounds[2] - 32:
            arrival = int(words[1])
            break
        before = y
    if arrival is None:
        print(f"{os.path.basename(path)}: kiwi 1 never enters the arena")
        return 1
    events = []
    with open(path) as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if len(words) == 3 and int(words[0]) < arrival:
                events.append(words)
    held = {}
    for frame, control, state in events:
        held[control] = state == "down"
    lines = [" ".join(e) for e in events]
    lines += [f"{arrival} {c} up" for c, down in sorted(held.items()) if down]
    for frame in range(arrival + 1, arrival + STAND_FRAMES, 16):
        for p in range(1, players + 1):
            lines += [f"{frame} p{p}.shoot down", f"{frame + 2} p{p}.shoot up"]
            if (frame - arrival) % 64 == 1:
                lines += [f"{frame} p{p}.jump down", f"{frame + 40} p{p}.jump up"]
    stand = os.path.join(tempfile.mkdtemp(), "stand.txt")
    with open(stand, "w") as f:
        f.write("\n".join(lines) + "\n")
    args = [levelrun, "--frames", str(arrival + STAND_FRAMES), "--input", stand]
    if players == 2:
        args += ["--players", "2"]
    result = subprocess.run(args + [level], cwd=os.path.join(ROOT, "content"),
                            capture_output=True, text=True)
    shutil.rmtree(os.path.dirname(stand))
    summary = result.stdout.splitlines()
    won = bool(summary) and summary[0].endswith(" levelexit 2")
    lives = [int(line.split()[7]) for line in summary if line.startswith("player ")]
    name = os.path.basename(path)
    print(f"{name}: standing still in the arena from frame {arrival}: "
          f"{'wins' if won else 'does not win'}, lives left {lives}")
    return 1 if won or not lives else 0


def check_fight(name, level, players, trace):
    bounds = arena(level)
    if bounds is None:
        return 0, None
    need = (bounds[1] - bounds[0]) / 2
    spans = fight_spans(trace, players)
    if spans is None:
        print(f"{name}: the boss is never hurt")
        return 1, bounds
    status = 0
    for p, (lo, hi) in enumerate(spans, 1):
        verdict = "crosses" if hi - lo >= need else "does not cross"
        print(f"{name}: kiwi {p} {verdict} half the arena in the fight "
              f"(x {lo:.0f} to {hi:.0f}, arena x {bounds[0]} to {bounds[1]})")
        if hi - lo < need:
            status = 1
    return status, bounds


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
    players = 2 if two else 1
    status, bounds = check_fight(name, level, players, trace)
    if bounds is not None:
        status |= drawn_inside(name, level, trace)
        status |= stand_still(levelrun, path, level, players, trace, bounds)
    # A one-player run stands for its level in both ways of playing: one idle kiwi, then two.
    for idle_players in ([1, 2] if players == 1 else [2]):
        status |= idle(levelrun, name, level, idle_players, int(m_sum.group(2)))
    return status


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
