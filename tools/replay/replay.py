#!/usr/bin/python3
"""Writes and reads the level runner's input files (levels/replays/<n>.txt) as short scripts.

    replay.py compile SCRIPT [OUT]    script -> input events (FRAME CONTROL down|up)
    replay.py decompile INPUT [OUT]   input events -> script
    replay.py check LEVEL INPUT [--players 2]   plays the run from content/, prints the summary

A script is a list of segments, one a line or separated by commas:

    right 120            hold p1.right for 120 frames
    jump+right 30        hold jump and right for 30 frames
    wait 10              hold nothing for 10 frames (also: -)
    p2.left+right 40     controls are p1.* unless prefixed with p2.

A control held in two segments in a row stays down; put `wait 1` between them to press it again
(a jump starts when jump goes down). '#' starts a comment. To search for a winning run over the
real game, see tools/replay/replaysearch (build/bin/replaysearch)."""

import os
import re
import subprocess
import sys

CONTROLS = ("left", "right", "up", "down", "shoot", "jump")
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def control_name(word):
    word = word.strip()
    if "." not in word:
        word = "p1." + word
    player, _, control = word.partition(".")
    if player not in ("p1", "p2") or control not in CONTROLS:
        raise ValueError(f"unknown control {word}")
    return word


def parse_script(text):
    """[(set of controls, frames)] from a script."""
    segments = []
    for number, line in enumerate(text.splitlines(), 1):
        line = line.split("#", 1)[0]
        for part in line.split(","):
            words = part.split()
            if not words:
                continue
            if len(words) != 2 or not re.fullmatch(r"[0-9]+", words[1]):
                raise ValueError(f"line {number}: {part.strip()} (expected CONTROLS FRAMES)")
            held = set()
            if words[0] not in ("wait", "-"):
                held = {control_name(w) for w in words[0].split("+")}
            segments.append((held, int(words[1])))
    return segments


def compile_script(segments):
    """Input event lines from segments."""
    lines, down, frame = [], set(), 0
    for held, frames in segments:
        for c in sorted(down - held):
            lines.append(f"{frame} {c} up")
        for c in sorted(held - down):
            lines.append(f"{frame} {c} down")
        down = set(held)
        frame += frames
    for c in sorted(down):
        lines.append(f"{frame} {c} up")
    return "\n".join(lines) + "\n"


def decompile(text):
    """A script from input event lines (held controls between the frames where they change)."""
    changes = {}
    for line in text.splitlines():
        words = line.split("#", 1)[0].split()
        if len(words) != 3:
            continue
        changes.setdefault(int(words[0]), []).append((words[1], words[2] == "down"))
    out, down, last = [], set(), 0
    for frame in sorted(changes):
        if frame > last:
            out.append(("+".join(sorted(c[3:] if c.startswith("p1.") else c for c in down))
                        or "wait") + f" {frame - last}")
        for c, is_down in changes[frame]:
            (down.add if is_down else down.discard)(c)
        last = frame
    return "\n".join(out) + "\n"


def check(level, path, players):
    levelrun = os.path.join(ROOT, "build", "bin", "levelrun")
    args = [levelrun, "--input", os.path.abspath(path)]
    if players == 2:
        args += ["--players", "2"]
    result = subprocess.run(args + [str(level)], cwd=os.path.join(ROOT, "content"),
                            capture_output=True, text=True)
    sys.stdout.write(result.stdout)
    return 0 if " levelexit 2" in result.stdout.split("\n", 1)[0] else 1


def write(text, out):
    if out:
        with open(out, "w") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


def main(argv):
    try:
        if len(argv) in (2, 3) and argv[0] == "compile":
            with open(argv[1]) as f:
                write(compile_script(parse_script(f.read())), argv[2] if len(argv) == 3 else None)
            return 0
        if len(argv) in (2, 3) and argv[0] == "decompile":
            with open(argv[1]) as f:
                write(decompile(f.read()), argv[2] if len(argv) == 3 else None)
            return 0
        if len(argv) in (3, 5) and argv[0] == "check":
            players = 2 if argv[3:] == ["--players", "2"] else 1
            return check(int(argv[1]), argv[2], players)
    except (OSError, ValueError) as e:
        print(f"replay.py: {e}", file=sys.stderr)
        return 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
