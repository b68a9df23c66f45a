"""The game's music: a small composer and the twelve tracks it writes.

Each track is a table of choices (tempo, key, chord progressions, form, instruments, patterns);
`compose` turns it into notes, a seeded generator writing the melodies from motifs over the
chords, and `render` plays the notes into a circular stereo buffer exactly one loop long. Notes,
reverb and echo that run past the end of the loop wrap round onto its start, so the last sample
leads straight into the first: the track loops without a gap or a click.
"""

import hashlib
import zlib

import numpy as np

import instruments as ins
import synth as s

RATE = 44100
CHANNELS = 2
QUALITY = 1

# Long-term loudness of the music, kept below the effects (whose loudest moments sit at -22 dB),
# and its peaks, which the effects are added to.
MUSIC_RMS_DB = -29.0
MUSIC_CEILING_DB = -11.0
MUSIC_LOUDEST_DB = -23.0  # loudest 100 ms

# How far below the mix's loudest octave its top two octaves may lie (4-8 kHz and 8-16 kHz, with
# some room for the encoder): without them a mix sounds dull and muffled, most of all on small
# speakers. The mix is brightened until they do, by at most MAX_BRIGHTEN_DB.
TOP_OCTAVES_DB = ((4000.0, -10.0), (8000.0, -16.0))
MAX_BRIGHTEN_DB = 30.0

SCALES = {
    "major": (0, 2, 4, 5, 7, 9, 11),
    "minor": (0, 2, 3, 5, 7, 8, 10),
    "harmonic": (0, 2, 3, 5, 7, 8, 11),
    "dorian": (0, 2, 3, 5, 7, 9, 10),
    "lydian": (0, 2, 4, 6, 7, 9, 11),
    "mixolydian": (0, 2, 4, 5, 7, 9, 10),
}

# Bar rhythms for melodies, in beats; a negative length is a rest.
RHYTHMS = {
    "bouncy": [
        [1, 0.5, 0.5, 1, 1],
        [0.5, 0.5, 0.5, 0.5, 1, 1],
        [1.5, 0.5, 1, 1],
        [1, 1, 1.5, 0.5],
        [0.5, 0.5, 1, -0.5, 0.5, 1],
    ],
    "flowing3": [[1, 0.5, 0.5, 1], [2, 1], [1, 1, 1], [1.5, 0.5, 1], [0.5, 0.5, 1, 1]],
    "waltz3": [[2, 1], [1, 1, 1], [3], [1.5, 0.5, 1], [1, 2]],
    "sparse": [[2, 2], [3, 1], [1, 1, 2], [1.5, 0.5, 2], [2, 1, 1]],
    "airy": [[1.5, 0.5, 2], [1, 1, 2], [0.5, 0.5, 1, 2], [2, 1, 1], [1, 0.5, 0.5, 2]],
    "driving": [
        [0.5, 0.5, 0.5, 0.5, 1, 1],
        [1, 0.5, 0.5, 0.5, 0.5, 1],
        [0.75, 0.75, 0.5, 1, 1],
        [0.5, 0.5, 1, 0.5, 0.5, 1],
    ],
    "march": [[1, 0.5, 0.5, 1, 1], [0.75, 0.25, 1, 2], [1, 1, 1, 1], [1.5, 0.5, 1, 1]],
    "lullaby": [[2, 1, 1], [1.5, 0.5, 2], [1, 1, 2], [3, 1], [1, 0.5, 0.5, 2]],
}

# Drum patterns: one character per sixteenth of a bar. X accent, x normal, o ghost, . rest.
DRUM_STYLES = {
    "pop": {
        "kick": "x.......x.x.....",
        "snare": "....x.......x...",
        "hat": "x.x.x.x.x.x.x.x.",
    },
    "bouncy": {
        "kick": "x.....x.x.......",
        "snare": "....x.......x...",
        "shaker": "x.oxx.oxx.oxx.ox",
    },
    "lake": {"kick": "x...........", "rim": "........x...", "shaker": "x.o.x.o.x.o."},
    "light": {"kick": "x.......x.....o.", "clap": "....x.......x...", "hat": "..x...x...x...x."},
    "forest": {
        "kick": "x.....x...x.....",
        "rim": "....x.......x...",
        "woodblock": "..o.....o.o...o.",
        "shaker": "x.x.x.x.x.x.x.x.",
    },
    "tribal": {
        "low_tom": "x.....x...x.....",
        "tom": "....x.......x.o.",
        "shaker": "..x...x...x...x.",
    },
    "night": {"kick": "x.........x.....", "rim": "....x.......x...", "shaker": "..o...o...o...o."},
    "snow": {"kick": "x...........", "jingle": "....x...x...", "hat": "..o...o...o."},
    "drive": {
        "kick": "x..x..x.x..x..x.",
        "snare": "....X.......X...",
        "hat": "xoxoxoxoxoxoxoxo",
    },
    "boss": {
        "kick": "x.x.x.x.x.x.x.xx",
        "snare": "....X..o....X.o.",
        "hat": "xoxoxoxoxoxoxoxo",
    },
    "march": {
        "kick": "x...x...x...x...",
        "snare": "x.oxx.o.x.oxx.ox",
        "timpani": "x.......x.......",
    },
    "gameover": {
        "kick": "x...............",
        "rim": "........x.......",
        "shaker": "....o.......o...",
    },
}

# Styles busy enough to mark a new section with a cymbal.
CRASH_STYLES = ("pop", "bouncy", "light", "drive", "boss", "march")

FILLS = {
    "snare": "........x.x.xxxx",
    "tom": "........x.x.x.xx",
    "rim": "........x.x.x.xx",
    "jingle": "....x.x.xxxx",
}


def _track(**kw):
    """A track table with the defaults every track shares."""
    base = {
        "meter": 4,
        "swing": 0.0,
        "penta": False,
        "sevenths": False,
        "lead_range": (7, 15),
        "rhythm": "bouncy",
        "reverb": (1.2, 0.25),
        "echo": None,
        "arrange": {},
        "mix": {},
    }
    base.update(kw)
    return base


TRACKS = {
    # Title, menus and the end: cheerful and catchy.
    "music0": _track(
        mood="title",
        bpm=126,
        key=60,
        scale="major",
        seed=1000,
        prog={
            "A": [0, 4, 5, 3, 0, 4, 3, 4],
            "B": [3, 4, 2, 5, 1, 4, 0, 4],
            "C": [5, 3, 0, 4, 5, 3, 1, 4],
        },
        form=[("A", "full"), ("A", "more"), ("B", "full"), ("C", "light"), ("A", "more")],
        parts={
            "lead": "square",
            "counter": None,
            "harm": [("pad", "pad"), ("stabs", "pluck")],
            "bass": ("octave8", "pulse_bass"),
            "drums": "pop",
        },
        arrange={"more": {"counter": ("glock", 12)}, "light": {"drums": "light", "lead": "flute"}},
    ),
    # Level tracks.
    "music1": _track(
        mood="meadow",
        bpm=120,
        key=55,
        scale="major",
        seed=1100,
        penta=True,
        prog={"A": [0, 3, 0, 4, 0, 3, 4, 0], "B": [3, 0, 3, 4, 5, 3, 1, 4]},
        form=[("A", "full"), ("A", "alt"), ("B", "full"), ("B", "alt"), ("A", "full")],
        parts={
            "lead": "flute",
            "counter": None,
            "harm": [("stabs", "pluck"), ("pad", "warm_pad")],
            "bass": ("oompah", "tri_bass"),
            "drums": "bouncy",
        },
        arrange={"alt": {"lead": "pulse", "counter": ("marimba", -12)}},
    ),
    "music2": _track(
        mood="lake",
        lead_range=(5, 13),
        bpm=100,
        key=50,
        scale="major",
        meter=3,
        seed=1200,
        sevenths=True,
        rhythm="flowing3",
        reverb=(2.0, 0.35),
        echo=(1.5, 0.3, 0.35),
        prog={"A": [0, 3, 5, 4, 0, 3, 1, 4], "B": [5, 2, 3, 0, 5, 2, 1, 4]},
        form=[
            ("A", "calm"),
            ("A", "full"),
            ("B", "full"),
            ("A", "calm"),
            ("B", "calm"),
            ("A", "full"),
        ],
        parts={
            "lead": "flute",
            "counter": None,
            "harm": [("arp8", "epiano"), ("pad", "warm_pad")],
            "bass": ("pedal", "sub_bass"),
            "drums": "lake",
        },
        arrange={"calm": {"lead": "epiano", "drums": None}, "full": {"counter": ("celesta", 12)}},
    ),
    "music3": _track(
        mood="sky",
        lead_range=(4, 12),
        bpm=112,
        key=53,
        scale="lydian",
        seed=1300,
        rhythm="airy",
        reverb=(1.8, 0.35),
        echo=(0.75, 0.25, 0.3),
        prog={"A": [0, 1, 0, 1, 5, 2, 1, 4], "B": [5, 2, 4, 0, 5, 6, 1, 1]},
        form=[("A", "full"), ("B", "full"), ("A", "bells"), ("B", "bells"), ("A", "full")],
        parts={
            "lead": "flute",
            "counter": None,
            "harm": [("arp16", "celesta"), ("pad", "strings")],
            "bass": ("root_fifth", "pizz_bass"),
            "drums": "light",
        },
        arrange={"bells": {"lead": "glock", "counter": ("soft_square", -12)}},
    ),
    "music4": _track(
        mood="forest",
        bpm=104,
        key=57,
        scale="dorian",
        seed=1400,
        swing=0.12,
        prog={"A": [0, 3, 0, 3, 6, 3, 0, 4], "B": [2, 3, 6, 0, 2, 3, 4, 4]},
        form=[("A", "full"), ("A", "alt"), ("B", "full"), ("A", "alt")],
        parts={
            "lead": "marimba",
            "counter": None,
            "harm": [("broken", "pluck"), ("pad", "warm_pad")],
            "bass": ("walking", "pizz_bass"),
            "drums": "forest",
        },
        arrange={"alt": {"lead": "flute", "counter": ("marimba", 0)}},
    ),
    "music5": _track(
        mood="caves",
        bpm=88,
        key=52,
        scale="minor",
        seed=1500,
        rhythm="sparse",
        reverb=(2.8, 0.5),
        echo=(1.5, 0.4, 0.4),
        prog={"A": [0, 0, 5, 5, 2, 2, 6, 6], "B": [3, 3, 0, 0, 5, 6, 4, 4]},
        form=[("A", "full"), ("B", "full"), ("A", "deep"), ("B", "deep")],
        parts={
            "lead": "soft_square",
            "counter": None,
            "harm": [("pad", "warm_pad"), ("arp8", "music_box")],
            "bass": ("pedal", "sub_bass"),
            "drums": "tribal",
            "drips": True,
        },
        arrange={"deep": {"lead": "marimba", "counter": ("bell", 12)}},
    ),
    "music6": _track(
        mood="night",
        bpm=80,
        key=58,
        scale="major",
        seed=1600,
        swing=0.1,
        sevenths=True,
        rhythm="lullaby",
        reverb=(2.2, 0.4),
        lead_range=(5, 13),
        prog={"A": [0, 5, 1, 4, 0, 5, 1, 4], "B": [3, 2, 1, 4, 3, 2, 5, 4]},
        form=[("A", "full"), ("B", "full"), ("A", "box"), ("B", "box")],
        parts={
            "lead": "music_box",
            "counter": None,
            "harm": [("pad", "warm_pad"), ("broken", "epiano")],
            "bass": ("root_fifth", "tri_bass"),
            "drums": "night",
        },
        arrange={"box": {"lead": "flute", "counter": ("music_box", 12)}},
    ),
    "music7": _track(
        mood="snow",
        bpm=150,
        key=52,
        scale="major",
        meter=3,
        seed=1700,
        rhythm="waltz3",
        reverb=(1.8, 0.35),
        prog={
            "A": [0, 4, 4, 0, 0, 3, 4, 0],
            "B": [3, 0, 4, 0, 3, 0, 1, 4],
            "C": [5, 2, 3, 0, 5, 1, 4, 4],
        },
        form=[
            ("A", "full"),
            ("A", "bells"),
            ("B", "full"),
            ("B", "bells"),
            ("C", "full"),
            ("A", "full"),
            ("C", "bells"),
            ("A", "bells"),
        ],
        parts={
            "lead": "celesta",
            "counter": None,
            "harm": [("waltz", "pluck"), ("pad", "strings")],
            "bass": ("oompah", "pizz_bass"),
            "drums": "snow",
        },
        arrange={"bells": {"lead": "flute", "counter": ("glock", 12)}},
    ),
    "music8": _track(
        mood="volcano",
        bpm=140,
        key=50,
        scale="harmonic",
        seed=1800,
        rhythm="driving",
        prog={"A": [0, 0, 5, 4, 0, 0, 5, 4], "B": [3, 3, 0, 0, 5, 5, 4, 4]},
        form=[
            ("A", "full"),
            ("A", "more"),
            ("B", "full"),
            ("A", "more"),
            ("B", "full"),
            ("A", "full"),
        ],
        parts={
            "lead": "saw_lead",
            "counter": None,
            "harm": [("stabs", "brass"), ("pad", "pad")],
            "bass": ("octave8", "saw_bass"),
            "drums": "drive",
        },
        arrange={"more": {"counter": ("square", -12)}},
    ),
    "music9": _track(
        mood="boss",
        bpm=152,
        key=48,
        scale="harmonic",
        seed=1900,
        rhythm="driving",
        prog={"A": [0, 0, 5, 5, 3, 3, 4, 4], "B": [0, 5, 3, 4, 0, 5, 3, 4]},
        form=[
            ("A", "full"),
            ("A", "more"),
            ("B", "full"),
            ("B", "more"),
            ("A", "more"),
            ("B", "full"),
        ],
        parts={
            "lead": "square",
            "counter": None,
            "harm": [("stabs", "brass"), ("pad", "strings")],
            "bass": ("ostinato16", "saw_bass"),
            "drums": "boss",
        },
        arrange={"more": {"counter": ("saw_lead", 12)}},
    ),
    "music10": _track(
        mood="final",
        lead_range=(4, 12),
        bpm=132,
        key=51,
        scale="major",
        seed=2000,
        rhythm="march",
        reverb=(1.6, 0.3),
        prog={
            "A": [0, 4, 5, 3, 0, 4, 3, 4],
            "B": [5, 3, 0, 4, 5, 3, 1, 4],
            "C": [3, 4, 2, 5, 3, 4, 4, 4],
        },
        form=[
            ("A", "full"),
            ("A", "more"),
            ("B", "full"),
            ("C", "more"),
            ("A", "more"),
            ("B", "full"),
        ],
        parts={
            "lead": "brass",
            "counter": None,
            "harm": [("halves", "strings"), ("stabs", "pluck")],
            "bass": ("root_fifth", "pulse_bass"),
            "drums": "march",
        },
        arrange={"more": {"counter": ("strings", 12)}},
    ),
    # Game over: gentle and a little wistful, an invitation to try again.
    "music11": _track(
        mood="gameover",
        bpm=72,
        key=57,
        scale="minor",
        seed=2100,
        sevenths=True,
        rhythm="lullaby",
        reverb=(2.2, 0.4),
        lead_range=(5, 12),
        prog={"A": [0, 5, 2, 6, 0, 5, 3, 4], "B": [3, 0, 5, 2, 3, 0, 3, 4]},
        form=[("A", "full"), ("B", "full"), ("A", "soft")],
        parts={
            "lead": "epiano",
            "counter": None,
            "harm": [("pad", "warm_pad")],
            "bass": ("pedal", "sub_bass"),
            "drums": "gameover",
        },
        arrange={"soft": {"lead": "music_box", "drums": None}},
    ),
}

# Level in dB (RMS while the part plays), stereo position (-1 left .. 1 right) and reverb send
# of each part. Parts are balanced by measurement, so a quiet instrument is not lost in the mix
# and a booming one does not cover the tune.
MIX = {
    "lead": (-10.0, 0.0, 0.35),
    "counter": (-19.0, 0.35, 0.5),
    "harm0": (-18.0, -0.3, 0.6),
    "harm1": (-20.0, 0.3, 0.5),
    "bass": (-14.0, 0.0, 0.1),
    "drums": (-17.0, 0.0, 0.15),
}
DRUM_PANS = {
    "hat": 0.3,
    "shaker": -0.3,
    "rim": 0.2,
    "woodblock": -0.35,
    "jingle": 0.35,
    "tom": 0.2,
    "low_tom": -0.2,
    "drip": 0.0,
}


def bars_of(track):
    """Bars in one loop of a track."""
    return sum(len(track["prog"][mel]) for mel, _ in track["form"])


def _smooth(n):
    """Smallest whole number >= n with no prime factor above 13 (quick to Fourier-transform)."""
    while True:
        m = n
        for p in (2, 3, 5, 7, 11, 13):
            while m % p == 0:
                m //= p
        if m == 1:
            return n
        n += 1


def loop_samples(name):
    """Samples in one loop of track `name`: its bars at its tempo, rounded up to a length the
    FFT handles fast (the tempo stretches by a few hundredths of a percent at most)."""
    track = TRACKS[name]
    beats = bars_of(track) * track["meter"]
    return _smooth(s.seconds_to_samples(beats * 60.0 / track["bpm"], RATE))


def length_seconds(name):
    """Length of one loop of track `name` in seconds."""
    return loop_samples(name) / RATE


def samples_per_beat(name):
    """Samples per beat of track `name` after fitting the loop length."""
    track = TRACKS[name]
    return loop_samples(name) / (bars_of(track) * track["meter"])


# ---- Composition ---------------------------------------------------------------------------


class Harmony:
    """Scale-step arithmetic for one key: steps count scale degrees upward from the key note."""

    def __init__(self, key, scale):
        self.key = key
        self.scale = SCALES[scale]

    def midi(self, step):
        return self.key + self.scale[step % 7] + 12 * (step // 7)

    @staticmethod
    def chord_steps(degree, sevenths=False):
        steps = [degree, degree + 2, degree + 4]
        if sevenths:
            steps.append(degree + 6)
        return steps

    def is_chord_tone(self, step, degree):
        return (step - degree) % 7 in (0, 2, 4)

    def pitch_classes(self, degree, sevenths=False):
        return [self.midi(st) % 12 for st in self.chord_steps(degree, sevenths)]


def expand_chords(prog, meter):
    """Per-bar progression entries to (start beat, length in beats, degree)."""
    out = []
    for bar, entry in enumerate(prog):
        start = bar * meter
        if isinstance(entry, tuple):
            first = meter - meter // 2
            out.append((start, first, entry[0]))
            out.append((start + first, meter - first, entry[1]))
        else:
            out.append((start, meter, entry))
    return out


def chord_at(chords, beat):
    """Degree of the chord sounding at `beat`."""
    for start, length, degree in chords:
        if start <= beat < start + length:
            return degree
    return chords[-1][2]


def _nudge_to_chord(h, step, degree, direction):
    """Move a step onto the nearest chord tone, in the direction of motion first."""
    if h.is_chord_tone(step, degree):
        return step
    first = step + (1 if direction >= 0 else -1)
    return first if h.is_chord_tone(first, degree) else step - (1 if direction >= 0 else -1)


def _avoid_non_penta(h, step, track):
    """Keep a melody step inside the major pentatonic when the track asks for it."""
    # Major-pentatonic colour: skip the 4th and 7th degrees.
    if track["penta"] and step % 7 in (3, 6):
        return step - 1
    return step


def _motif(rng, track, bars):
    """A rhythm (beats, rests negative) and a contour (steps between notes) for `bars` bars."""
    patterns = RHYTHMS[track["rhythm"]]
    per_bar = [list(patterns[rng.integers(len(patterns))]) for _ in range(bars)]
    rhythm = [length for bar in per_bar for length in bar]
    weights = [0.12, 0.27, 0.27, 0.12, 0.08, 0.07, 0.07]
    moves = rng.choice([-2, -1, 1, 2, 0, 3, -3], size=len(rhythm), p=weights)
    return rhythm, list(moves), per_bar[0]


def _realise(h, track, chords, start_beat, rhythm, moves, anchor, lo, hi):
    """Turn a motif into notes (beat, length, step) from start_beat, fitting it to the chords."""
    notes = []
    beat = start_beat
    step = None
    meter = track["meter"]
    for length, move in zip(rhythm, moves):
        dur = abs(length)
        if length > 0:
            degree = chord_at(chords, beat)
            if step is None:
                candidates = [st for st in range(lo, hi + 1) if h.is_chord_tone(st, degree)]
                step = min(candidates, key=lambda st: abs(st - anchor))
            else:
                step += int(move)
                if step > hi:
                    step -= 2 * (step - hi)
                if step < lo:
                    step += 2 * (lo - step)
            strong = abs(beat - round(beat)) < 1e-9 and (round(beat) % meter) in (
                0,
                meter // 2 if meter == 4 else 0,
            )
            if strong:
                step = _nudge_to_chord(h, step, degree, int(move))
            step = _avoid_non_penta(h, step, track)
            notes.append((beat, dur, step))
        beat += dur
    return notes, (step if step is not None else anchor)


def make_melody(track, h, chords, bars, rng, anchor):
    """An 8-bar (or 4-bar) melody: motif, answer, motif again, cadence."""
    lo, hi = track["lead_range"]
    meter = track["meter"]
    a_rhythm, a_moves, _ = _motif(rng, track, 2)
    b_rhythm, b_moves, b_first_bar = _motif(rng, track, 2)
    notes = []
    plan = (
        [(a_rhythm, a_moves), (b_rhythm, b_moves), (a_rhythm, a_moves)]
        if bars >= 8
        else [(a_rhythm, a_moves)]
    )
    last = anchor
    for i, (rhythm, moves) in enumerate(plan):
        got, last = _realise(h, track, chords, i * 2 * meter, rhythm, moves, last, lo, hi)
        notes.extend(got)
    # Cadence: the first bar of the answer again, then a long chord tone.
    cad_start = len(plan) * 2 * meter
    bar_rhythm = b_first_bar
    got, last = _realise(h, track, chords, cad_start, bar_rhythm, b_moves, last, lo, hi)
    notes.extend(got)
    final_beat = cad_start + meter
    degree = chord_at(chords, final_beat)
    candidates = [st for st in range(lo, hi + 1) if (st - degree) % 7 in (0, 2)]
    step = min(candidates, key=lambda st: abs(st - last))
    notes.append((final_beat, meter - 1 if meter == 4 else meter, step))
    return notes, step


def voicing(h, degree, centre, sevenths):
    """The chord's notes placed close around `centre` (simple voice leading)."""
    notes = []
    for pc in h.pitch_classes(degree, sevenths):
        n = centre - 6 + ((pc - (centre - 6)) % 12)
        notes.append(n)
    return sorted(notes)


def bass_root(h, degree):
    """The chord root as a bass note between C2 and B2."""
    n = h.midi(degree)
    while n >= 48:
        n -= 12
    while n < 36:
        n += 12
    return n


def harmony_events(style, inst, chords, h, track, offset):
    """Accompaniment notes (beat, beats, instrument, midi, velocity) in one of the styles."""
    meter = track["meter"]
    ev = []
    for start, length, degree in chords:
        chord = voicing(h, degree, 64, track["sevenths"])
        b = offset + start
        if style == "pad":
            for n in chord:
                ev.append((b, length * 0.98, inst, n, 0.8))
        elif style == "halves":
            for k in range(0, int(length), 2):
                for n in chord:
                    ev.append((b + k, min(2, length - k) * 0.9, inst, n, 0.8))
        elif style in ("arp8", "arp16"):
            step = 0.5 if style == "arp8" else 0.25
            tones = chord + [x + 12 for x in chord]
            order = tones + tones[-2:0:-1]
            for i in range(int(round(length / step))):
                ev.append(
                    (b + i * step, step * 1.6, inst, order[i % len(order)], 0.7 if i % 2 else 0.9)
                )
        elif style == "stabs":
            for k in range(int(length)):
                for n in chord:
                    ev.append((b + k + 0.5, 0.3, inst, n, 0.6))
        elif style == "waltz":
            for k in range(int(length)):
                if (start + k) % meter:
                    for n in chord:
                        ev.append((b + k, 0.5, inst, n, 0.6))
        elif style == "broken":
            lowest, *upper = chord
            top = upper[-1]
            mid = upper[0]
            figure = [lowest, top, mid, top]
            for i in range(int(length * 2)):
                ev.append((b + i * 0.5, 0.8, inst, figure[i % 4], 0.7))
    return ev


def bass_events(style, inst, chords, h, track, offset, rng):
    """Bass notes (beat, beats, instrument, midi, velocity) in one of the styles."""
    meter = track["meter"]
    ev = []
    for idx, (start, length, degree) in enumerate(chords):
        r = bass_root(h, degree)
        fifth = r + 7
        b = offset + start
        if style == "pedal":
            ev.append((b, length * 0.95, inst, r, 0.9))
        elif style == "root_fifth":
            for k in range(int(length)):
                ev.append((b + k, 0.8, inst, r if k % 2 == 0 else fifth, 0.85))
        elif style == "oompah":
            for k in range(int(length)):
                if meter == 3:
                    if (start + k) % meter == 0:
                        ev.append(
                            (b + k, 0.9, inst, r if (start // meter) % 2 == 0 else fifth - 12, 0.9)
                        )
                elif k % 2 == 0:
                    ev.append((b + k, 0.8, inst, r if k % 4 == 0 else fifth - 12, 0.9))
        elif style == "octave8":
            for i in range(int(length * 2)):
                ev.append(
                    (b + i * 0.5, 0.4, inst, r + (12 if i % 2 else 0), 0.85 if i % 2 == 0 else 0.7)
                )
        elif style == "walking":
            nxt = bass_root(h, chords[(idx + 1) % len(chords)][2])
            # Root, the chord's third, its fifth (in the octave nearer the next root), then a
            # semitone into the next chord's root.
            third = r + (h.midi(degree + 2) - h.midi(degree)) % 12
            near = min((fifth, fifth - 12), key=lambda x: abs(x - nxt))
            approach = nxt + (1 if nxt < near else -1)
            line = [r, third, near, approach]
            for k in range(int(length)):
                ev.append((b + k, 0.85, inst, line[k % 4], 0.85))
        elif style == "ostinato16":
            figure = [r, r, r + 12, r, r, fifth, r, r + 12]
            for i in range(int(length * 4)):
                ev.append((b + i * 0.25, 0.2, inst, figure[i % 8], 0.9 if i % 4 == 0 else 0.65))
    return ev


def drum_events(style, bars, meter, offset, fill, crash):
    """Drum hits (beat, drum, velocity) for `bars` bars, with a fill and an opening cymbal."""
    pattern = DRUM_STYLES[style]
    steps = meter * 4
    ev = []
    for bar in range(bars):
        last = bar == bars - 1
        for drum, line in pattern.items():
            if last and fill and drum in FILLS:
                line = FILLS[drum][:steps] if len(FILLS[drum]) >= steps else line
            for i, ch in enumerate(line[:steps]):
                if ch == ".":
                    continue
                vel = {"X": 1.0, "x": 0.75, "o": 0.4}[ch]
                ev.append((offset + bar * meter + i * 0.25, drum, vel))
        if last and fill and not any(d in FILLS for d in pattern):
            ev.append((offset + bar * meter + meter - 0.5, "tom", 0.6))
            ev.append((offset + bar * meter + meter - 0.25, "low_tom", 0.7))
    if crash and style in CRASH_STYLES:
        ev.append((offset, "crash", 0.45))
    return ev


def compose(track):
    """All notes of one loop: melodic (beat, beats, instrument, midi, velocity, part) and drums."""
    h = Harmony(track["key"], track["scale"])
    meter = track["meter"]
    notes = []
    drums = []
    melodies = {}
    bar = 0
    anchor = (track["lead_range"][0] + track["lead_range"][1]) // 2
    for mel, arr in track["form"]:
        prog = track["prog"][mel]
        chords = expand_chords(prog, meter)
        bars = len(prog)
        if mel not in melodies:
            rng = np.random.default_rng(track["seed"] + zlib.crc32(mel.encode()) % 1000)
            melodies[mel], anchor = make_melody(track, h, chords, bars, rng, anchor)
        parts = dict(track["parts"])
        parts.update(track["arrange"].get(arr, {}))
        offset = bar * meter
        rng = np.random.default_rng(track["seed"] + bar)
        legato = 0.92
        # Melodies sit between about G4 and A5 whatever the key.
        shift = 12 if track["key"] < 54 else 0
        for beat, dur, step in melodies[mel]:
            vel = 0.9 + 0.1 * (abs(beat - round(beat)) < 1e-9) + rng.uniform(-0.05, 0.05)
            notes.append(
                (offset + beat, dur * legato, parts["lead"], h.midi(step) + shift, vel, "lead")
            )
            if parts.get("counter"):
                inst, octave = parts["counter"]
                notes.append(
                    (
                        offset + beat,
                        dur * legato,
                        inst,
                        h.midi(step) + shift + octave,
                        vel * 0.9,
                        "counter",
                    )
                )
        for i, (style, inst) in enumerate(parts["harm"]):
            for ev in harmony_events(style, inst, chords, h, track, offset):
                notes.append(ev + ("harm%d" % min(i, 1),))
        style, inst = parts["bass"]
        for ev in bass_events(style, inst, chords, h, track, offset, rng):
            notes.append(ev + ("bass",))
        if parts.get("drums"):
            drums.extend(
                drum_events(
                    parts["drums"], bars, meter, offset, fill=True, crash=(bar == 0 or mel != "A")
                )
            )
        if parts.get("drips"):
            for k in range(bars):
                if rng.uniform() < 0.6:
                    drums.append(
                        (
                            offset + k * meter + rng.integers(0, meter * 4) * 0.25,
                            "drip",
                            rng.uniform(0.5, 1.0),
                        )
                    )
        bar += bars
    return notes, drums


def score_hash(name):
    """SHA-256 of every note and drum hit of track `name`: a cheap fingerprint of the composer."""
    notes, drums = compose(TRACKS[name])
    text = repr(
        [tuple(round(x, 9) if isinstance(x, float) else x for x in ev) for ev in notes + drums]
    )
    return hashlib.sha256(text.encode("ascii")).hexdigest()


def voices_hash():
    """SHA-256 of one note of every instrument and one hit of every drum, as 16-bit samples."""
    digest = hashlib.sha256()
    for name in sorted(ins.MELODIC):
        digest.update(s.to_int16(0.5 * ins.MELODIC[name](440.0, 0.4, RATE)).tobytes())
    for name in sorted(ins.DRUMS):
        digest.update(s.to_int16(ins.DRUMS[name](RATE)).tobytes())
    return digest.hexdigest()


# ---- Rendering -----------------------------------------------------------------------------


def _pan(sig, pan):
    """Mono to equal-power stereo at position `pan` (-1 left .. 1 right)."""
    angle = (pan + 1.0) * np.pi / 4.0
    return np.stack((sig * np.cos(angle), sig * np.sin(angle))) * np.sqrt(2.0)


def _reverb(send, seconds, seed):
    """Circular convolution with a decaying stereo noise tail (a small hall)."""
    count = send.shape[-1]
    n = min(count, s.seconds_to_samples(seconds, RATE))
    out = np.zeros_like(send)
    for ch in range(2):
        tail = s.noise(n, seed + ch) * s.exp_decay(n, RATE, seconds)
        tail = s.spectral_filter(tail, RATE, low=200, high=5000)
        tail[: s.seconds_to_samples(0.012, RATE)] = 0.0
        tail /= np.sqrt(np.sum(tail * tail))
        out[ch] = np.fft.irfft(np.fft.rfft(send[ch]) * np.fft.rfft(tail, n=count), n=count)
    return out


def _echo(signal, delay_beats, feedback, spb):
    """Circular feedback delay, solved exactly in the frequency domain; returns the echoes only."""
    count = signal.shape[-1]
    d = int(round(delay_beats * spb))
    k = np.arange(count // 2 + 1)
    z = np.exp(-2j * np.pi * k * d / count)
    response = z / (1.0 - feedback * z)
    out = np.fft.irfft(np.fft.rfft(signal, axis=-1) * response, n=count, axis=-1)
    return s.spectral_filter(out, RATE, low=300, high=4000)


def render_parts(name):
    """Each part of track `name` played alone into its own (2, samples) buffer, before mixing.

    Melody parts get one buffer per instrument ("lead:flute"), so that a part handed from one
    instrument to another between sections can be balanced instrument by instrument."""
    track = TRACKS[name]
    count = loop_samples(name)
    spb = samples_per_beat(name)
    notes, drums = compose(track)

    def at(beat):
        frac = beat % 1.0
        if track["swing"] and abs(frac - 0.5) < 1e-9:
            beat += track["swing"]
        return int(round(beat * spb))

    buses = {}
    cache = {}
    for beat, beats, inst, midi, vel, part in notes:
        key = (inst, midi, round(beats, 4))
        if key not in cache:
            cache[key] = ins.MELODIC[inst](
                float(s.midi_to_hz(midi)), beats * 60.0 / track["bpm"], RATE
            )
        _, pan, _ = MIX[part]
        bus = part + ":" + inst if part in ("lead", "counter") else part
        if bus not in buses:
            buses[bus] = np.zeros((2, count))
        s.mix_into(buses[bus], at(beat), _pan(cache[key] * vel, pan))
    if drums:
        buses["drums"] = np.zeros((2, count))
    for beat, drum, vel in drums:
        if drum not in cache:
            cache[drum] = ins.DRUMS[drum](RATE)
        s.mix_into(buses["drums"], at(beat), _pan(cache[drum] * vel, DRUM_PANS.get(drum, 0.0)))
    return buses


def render(name):
    """One loop of track `name` as a (2, samples) float array, levelled for the game."""
    track = TRACKS[name]
    count = loop_samples(name)
    spb = samples_per_beat(name)
    buses = render_parts(name)
    dry = np.zeros((2, count))
    send = np.zeros((2, count))
    lead = np.zeros((2, count))
    for name_of_bus, bus in buses.items():
        part = name_of_bus.split(":")[0]
        level, _, amount = MIX[part]
        balanced = bus * (s.undb(level) / max(active_rms(bus), 1e-9))
        dry += balanced
        send += balanced * amount
        if part == "lead":
            lead += balanced
    if track["echo"]:
        delay, feedback, level = track["echo"]
        dry += _echo(lead, delay, feedback, spb) * level
    seconds, wet = track["reverb"]
    mix = dry + _reverb(send, seconds, track["seed"]) * wet * 4.0
    mix = s.spectral_filter(mix, RATE, low=30.0, order=2)
    return _master(_brighten(mix))


def octave_levels(mix):
    """Energy of each octave from 31.25 Hz to 16 kHz in dB, relative to the loudest one:
    {lower edge in Hz: dB}."""
    mono = np.mean(mix, axis=0) if mix.ndim == 2 else mix
    power = np.abs(np.fft.rfft(mono)) ** 2
    freqs = np.fft.rfftfreq(len(mono), 1.0 / RATE)
    levels = {}
    for i in range(10):
        low = 31.25 * 2**i
        levels[low] = 10.0 * np.log10(power[(freqs >= low) & (freqs < 2 * low)].sum() + 1e-30)
    top = max(levels.values())
    return {low: level - top for low, level in levels.items()}


def _brighten(mix):
    """Lift the top two octaves of a dull mix up to TOP_OCTAVES_DB below its loudest octave: a
    gain rising smoothly (in log frequency) from nothing at 2 kHz to the first octave's middle,
    on to 10 kHz, and easing off again to nothing at 16 kHz (the very top only adds hiss and
    sharp edges). What the lift adds is kept steady
    (`_even_out`), so a cymbal or a bright attack does not leap out of the mix. Mixes already
    bright enough pass unchanged."""
    count = mix.shape[-1]
    freqs = np.fft.rfftfreq(count, 1.0 / RATE)
    octave = np.log2(np.maximum(freqs, 1.0))
    points = [np.log2(2000.0), np.log2(4000.0 * np.sqrt(2)), np.log2(10000.0), np.log2(16000.0)]
    spectrum = np.fft.rfft(mix, axis=-1)
    lift = [0.0, 0.0]
    out = mix
    for _ in range(8):
        levels = octave_levels(out)
        short = [max(0.0, goal - levels[low]) for low, goal in TOP_OCTAVES_DB]
        if max(short) < 0.25:
            break
        lift = [min(MAX_BRIGHTEN_DB, g + d) for g, d in zip(lift, short)]
        curve = s.undb(np.interp(octave, points, [0.0, lift[0], lift[1], 0.0]))
        added = np.fft.irfft(spectrum * (curve - 1.0), n=count, axis=-1)
        out = mix + _even_out(added)
    return out


def _even_out(signal, window=0.05, headroom_db=6.0):
    """Turn down the moments where `signal` rises more than `headroom_db` above its own long-term
    level, measured over `window` seconds (circularly, so the loop stays seamless)."""
    size = s.seconds_to_samples(window, RATE)
    power = np.mean(signal * signal, axis=0)
    kernel = np.zeros(len(power))
    kernel[:size] = 1.0 / size
    kernel = np.roll(kernel, -(size // 2))
    local = np.fft.irfft(np.fft.rfft(power) * np.fft.rfft(kernel), n=len(power))
    ceiling = np.mean(power) * s.undb(2 * headroom_db)
    gain = np.sqrt(np.minimum(1.0, ceiling / np.maximum(local, 1e-30)))
    return signal * gain


def active_rms(bus, window=0.1):
    """Typical loudness of a part while it sounds: the 90th percentile of its 100 ms RMS values
    over the stretches where it is audible (rests and silence do not count)."""
    mono = np.mean(bus, axis=0)
    size = s.seconds_to_samples(window, RATE)
    blocks = mono[: len(mono) // size * size].reshape(-1, size)
    rms = np.sqrt(np.mean(blocks * blocks, axis=1))
    audible = rms[rms > s.undb(-50.0)]
    return float(np.percentile(audible, 90)) if len(audible) else 0.0


def _master(mix):
    """Bring the mix to the music loudness, keep its loudest moments under the effects' level,
    and round off the few peaks above the ceiling."""
    ceiling = s.undb(MUSIC_CEILING_DB)
    for _ in range(3):
        rms = np.sqrt(np.mean(np.mean(mix, axis=0) ** 2))
        gain = min(s.undb(MUSIC_RMS_DB) / rms, s.undb(MUSIC_LOUDEST_DB) / s.windowed_rms(mix, RATE))
        mix = s.soft_limit(mix * gain, ceiling * 0.5, ceiling)
    return mix
