#!/usr/bin/python3
"""Plays a recorded winning run through levelrun with --mix and checks that its sound, mixed at
the default volumes as the game's mixer plays it, never reaches full scale:

    test_mix.py LEVELRUN levels/replays/<n>.txt        (<n>-2p.txt: two players)

Every sample must stay below 32767 in size: the mixer saturates, and a sample at the end of the
16-bit range is a sum it had to cut off. Printed: the peak the sums reach before saturation
(levelrun's `mix peak` line), the number of samples at full scale and the bursts they form
(full-scale samples less than 10 ms apart). A mix that peaks below -40 dBFS fails too: the
run's sound went missing."""

import os
import re
import subprocess
import sys
import tempfile
import wave

import numpy as np

ROOT = os.environ.get("GLIMMERFEN_SOURCE_DIR") or os.path.dirname(
    os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RUN_NAME = re.compile(r"^([1-9][0-9]*)(-2p)?\.txt$")
FULL_SCALE = 32767
QUIETEST_PEAK = -40.0  # dBFS: a run's mix peaks above this, or its sound went missing


def mixed(levelrun, path, wav):
    """Runs the recorded run with --mix into `wav`; returns the samples and the peak levelrun
    tells (dBFS before saturation), or None after printing why not."""
    name = os.path.basename(path)
    m = RUN_NAME.match(name)
    if not m:
        print(f"{name}: not a run name (<n>.txt or <n>-2p.txt)")
        return None
    args = [levelrun, "--fast", "--input", os.path.abspath(path), "--mix", wav]
    if m.group(2):
        args += ["--players", "2"]
    result = subprocess.run(args + [m.group(1)], cwd=os.path.join(ROOT, "content"),
                            capture_output=True, text=True)
    if result.returncode != 0 or not os.path.exists(wav):
        print(f"{name}: levelrun --mix failed\n{result.stdout}{result.stderr[-2000:]}")
        return None
    with wave.open(wav) as w:
        if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (2, 2, 44100):
            print(f"{name}: the mix is not 16-bit stereo at 44.1 kHz")
            return None
        samples = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(np.int32)
    peak = re.search(r"^mix peak ([-+0-9.]+) dBFS", result.stdout, re.M)
    if not peak:
        print(f"{name}: levelrun tells no peak of the mix\n{result.stdout}")
        return None
    return samples, float(peak.group(1))


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    levelrun, path = argv
    name = os.path.basename(path)
    with tempfile.TemporaryDirectory() as tmp:
        got = mixed(levelrun, path, os.path.join(tmp, "mix.wav"))
    if got is None:
        return 1
    samples, peak = got
    if samples.size == 0:
        print(f"{name}: the mix is empty")
        return 1
    size = np.abs(samples)
    full = np.nonzero(size >= FULL_SCALE)[0]
    frames = np.unique(full // 2)
    bursts = int(np.count_nonzero(np.diff(frames) > 441)) + 1 if frames.size else 0
    print(f"{name}: {samples.size // 2 / 44100:.1f} s of sound, peak {peak:+.2f} dBFS before "
          f"saturation, {full.size} sample(s) at full scale in {bursts} burst(s)")
    if peak < QUIETEST_PEAK:
        print(f"{name}: the mix peaks at {peak:+.2f} dBFS, below {QUIETEST_PEAK:+.0f}: its sound "
              "is missing")
        return 1
    return 1 if full.size else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
