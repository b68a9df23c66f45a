"""The game's sound effects, each a small recipe over the blocks in synth.py.

`EFFECTS` maps a file name (without ".ogg") to its recipe: length in seconds, loudness class and
the function that draws the samples. Every recipe fills exactly `seconds * RATE` samples; the
builder then removes any DC offset, fades the edges and levels the result.
"""

import numpy as np

import synth as s

RATE = 44100

# Loudest-100-ms RMS of one-shot effects, and of the sounds that repeat for as long as something
# lasts (engines while a vehicle is ridden, the UFO while it is on screen): those sit lower so a
# held sound does not drown the one-shots around it.
ONE_SHOT_DB = -14.0
HELD_DB = -19.0
PEAK_CEILING_DB = -1.5

EFFECTS = {}


def effect(name, seconds, held=False, fade_out=0.02):
    """Register a recipe `fn(count) -> samples` under `name`."""

    def wrap(fn):
        EFFECTS[name] = {"seconds": seconds, "held": held, "fade_out": fade_out, "fn": fn}
        return fn

    return wrap


def n_of(seconds):
    return s.seconds_to_samples(seconds, RATE)


def place(out, start, sig, gain=1.0):
    """Add `sig` into `out` at `start` seconds, cut at the end of `out`."""
    i = n_of(start)
    if i >= len(out):
        return
    m = min(len(sig), len(out) - i)
    out[i : i + m] += gain * sig[:m]


def blip(freq, seconds, wave="pulse", duty=0.5, attack=0.003, decay=None, vib=0.0, vib_rate=6.0):
    """One note: a constant or gliding pitch shaped by a quick attack and an exponential decay."""
    n = n_of(seconds)
    f = np.full(n, float(freq)) if np.ndim(freq) == 0 else np.asarray(freq)[:n]
    if vib:
        f = f * (1.0 + vib * np.sin(s.TWO_PI * vib_rate * np.arange(n) / RATE))
    if wave == "pulse":
        sig = s.pulse(f, RATE, duty=duty)
    elif wave == "tri":
        sig = s.triangle(f, RATE)
    elif wave == "saw":
        sig = s.saw(f, RATE)
    else:
        sig = s.sine(f, RATE)
    env = s.envelope(n, RATE, attack, 0.0, 1.0, min(0.02, seconds / 3))
    if decay:
        env *= s.exp_decay(n, RATE, decay)
    return sig * env


def bell(freq, seconds, bright=2.5, ratio=3.5):
    """A bell or chime: FM with a fading index and an exponential decay."""
    n = n_of(seconds)
    index = bright * s.exp_decay(n, RATE, seconds * 0.5)
    env = s.exp_decay(n, RATE, seconds) * s.envelope(n, RATE, 0.002, 0, 1, 0.01)
    return s.fm(freq, ratio, index, RATE, n) * env


def band_noise(seconds, seed, low=None, high=None):
    return s.spectral_filter(s.noise(n_of(seconds), seed), RATE, low=low, high=high)


def bubble(seconds=0.05, start_hz=500.0, end_hz=1400.0):
    """A single bubble: a short sine chirp that rises and dies away."""
    n = n_of(seconds)
    f = s.exp_glide(start_hz, end_hz, n, curve=0.7)
    return s.sine(f, RATE) * s.exp_decay(n, RATE, seconds) * s.envelope(n, RATE, 0.002, 0, 1, 0.005)


def tune(out, notes, wave="pulse", duty=0.5, decay=0.35, gain=1.0, vib=0.0):
    """Play (start s, length s, midi note) triples into `out`."""
    for start, length, note in notes:
        place(out, start, blip(s.midi_to_hz(note), length, wave, duty, decay=decay, vib=vib), gain)


# ---- Interface and pick-ups -------------------------------------------------------------


@effect("menumove", 0.08)
def menumove(n):
    out = np.zeros(n)
    place(out, 0.0, blip(1320.0, 0.07, "pulse", 0.25, decay=0.04), 0.6)
    place(out, 0.0, blip(660.0, 0.07, "tri", decay=0.05), 0.5)
    return out


@effect("menuenter", 0.3)
def menuenter(n):
    out = np.zeros(n)
    tune(out, [(0.0, 0.07, 84), (0.06, 0.24, 91)], "pulse", 0.5, decay=0.12, gain=0.5)
    tune(out, [(0.0, 0.07, 72), (0.06, 0.24, 79)], "tri", decay=0.15, gain=0.5)
    return out


@effect("jump", 0.22)
def jump(n):
    f = s.exp_glide(260.0, 820.0, n, curve=0.6)
    body = s.pulse(f, RATE, duty=0.25) * 0.6 + s.sine(f * 0.5, RATE) * 0.4
    return body * s.envelope(n, RATE, 0.002, 0.08, 0.6, 0.07)


@effect("collect", 0.38)
def collect(n):
    out = np.zeros(n)
    place(out, 0.0, blip(987.77, 0.06, "pulse", 0.5, decay=0.2), 0.5)
    place(out, 0.055, blip(1318.5, 0.32, "pulse", 0.5, decay=0.14), 0.5)
    place(out, 0.055, bell(2637.0, 0.32, bright=1.0, ratio=2.0), 0.25)
    return out


@effect("cage", 0.85)
def cage(n):
    out = np.zeros(n)
    # The latch: an inharmonic metallic clank with a tick of noise.
    place(out, 0.0, bell(520.0, 0.3, bright=4.0, ratio=1.41), 0.6)
    place(out, 0.0, band_noise(0.03, 11, low=2000) * s.exp_decay(n_of(0.03), RATE, 0.03), 0.4)
    # Freedom: a bright rising arpeggio.
    for i, note in enumerate((72, 76, 79, 84)):
        place(out, 0.14 + 0.08 * i, bell(s.midi_to_hz(note), 0.5 - 0.05 * i, 1.5, 2.0), 0.45)
        place(out, 0.14 + 0.08 * i, blip(s.midi_to_hz(note), 0.09, "pulse", 0.25, decay=0.1), 0.25)
    return out


@effect("balloonon", 0.4)
def balloonon(n):
    # A rubbery "boing" upward as the kiwi climbs aboard, ending on a little ding.
    f = s.exp_glide(240.0, 560.0, n, curve=0.5)
    wobble = 1.0 + 0.06 * np.sin(s.TWO_PI * 18.0 * np.arange(n) / RATE)
    index = 1.5 * s.exp_decay(n, RATE, 0.3)
    body = np.sin(s.TWO_PI * np.cumsum(f * wobble) / RATE + index * s.sine(f * 2.0, RATE))
    out = body * s.envelope(n, RATE, 0.01, 0.1, 0.7, 0.12)
    place(out, 0.26, bell(1046.5, 0.14, 1.0, 2.0), 0.35)
    return out


@effect("balloonpop", 0.35)
def balloonpop(n):
    out = np.zeros(n)
    crack = band_noise(0.12, 21, low=700, high=7000) * s.exp_decay(n_of(0.12), RATE, 0.06)
    place(out, 0.0, crack, 1.0)
    thump_f = s.exp_glide(140.0, 55.0, n_of(0.2))
    place(out, 0.0, s.sine(thump_f, RATE) * s.exp_decay(n_of(0.2), RATE, 0.15), 0.7)
    # The rubber flapping as the skin flies off.
    flap = s.pulse(s.exp_glide(38.0, 22.0, n_of(0.25)), RATE, duty=0.2)
    flap = s.spectral_filter(flap, RATE, high=900) * s.exp_decay(n_of(0.25), RATE, 0.2)
    place(out, 0.03, flap, 0.25)
    return out


@effect("splashin", 0.55)
def splashin(n):
    out = np.zeros(n)
    wash = s.swept_lowpass(s.noise(n_of(0.45), 31), RATE, 6000.0, 500.0)
    place(out, 0.0, wash * s.envelope(n_of(0.45), RATE, 0.004, 0.05, 0.5, 0.35), 1.0)
    rng = np.random.default_rng(32)
    for i in range(6):
        start = 0.08 + 0.06 * i + rng.uniform(0, 0.03)
        place(out, start, bubble(0.05, rng.uniform(350, 600), rng.uniform(900, 1500)), 0.4)
    return out


@effect("splashout", 0.38)
def splashout(n):
    out = np.zeros(n)
    spray = s.swept_lowpass(s.noise(n_of(0.3), 41), RATE, 2500.0, 9000.0)
    spray = s.spectral_filter(spray, RATE, low=900)
    place(out, 0.0, spray * s.envelope(n_of(0.3), RATE, 0.02, 0.05, 0.5, 0.22), 0.9)
    for start, pitch in ((0.12, 1400.0), (0.2, 1800.0), (0.27, 1600.0)):
        place(out, start, bubble(0.04, pitch, pitch * 1.6), 0.35)
    return out


# ---- Explosions and the UFO ------------------------------------------------------------


def boom(seconds, seed, low_hz=80.0, bright=3000.0):
    """An explosion: a noisy roar closing down in tone, over a falling low thump."""
    n = n_of(seconds)
    roar = s.swept_lowpass(s.noise(n, seed), RATE, bright, 150.0) * s.exp_decay(n, RATE, seconds)
    thump = s.sine(s.exp_glide(low_hz, low_hz * 0.4, n), RATE) * s.exp_decay(n, RATE, seconds * 0.6)
    rng = np.random.default_rng(seed + 1)
    crackle = np.zeros(n)
    for _ in range(int(seconds * 30)):
        i = int(rng.uniform(0, 0.6) * n)
        crackle[i] = rng.uniform(-1, 1)
    crackle = s.spectral_filter(crackle, RATE, low=1500) * s.exp_decay(n, RATE, seconds * 0.5)
    return (roar * 1.4 + thump * 0.9 + crackle * 3.0) * s.envelope(n, RATE, 0.004, 0, 1, 0.05)


@effect("explosion", 1.1)
def explosion(n):
    return boom(1.1, 51)


@effect("ufo", 1.0, held=True)
def ufo(n):
    t = np.arange(n) / RATE
    # Whole numbers of wobbles per second so that back-to-back plays join smoothly.
    wob = np.sin(s.TWO_PI * 6.0 * t)
    high = s.sine(620.0 * (1.0 + 0.08 * wob), RATE)
    low = s.sine(465.0 * (1.0 - 0.06 * wob), RATE)
    hum = s.spectral_filter(s.pulse(110.0, RATE, n, duty=0.3), RATE, high=800)
    return high * 0.45 + low * 0.35 + hum * 0.25


@effect("beam", 1.2)
def beam(n):
    t = np.arange(n) / RATE
    f = s.exp_glide(300.0, 1500.0, n, curve=0.8)
    shimmer = sum(s.sine(f * r, RATE) * g for r, g in ((1.0, 0.5), (1.5, 0.3), (2.02, 0.2)))
    shimmer *= 0.75 + 0.25 * np.sin(s.TWO_PI * 24.0 * t)
    air = s.swept_lowpass(s.noise(n, 61), RATE, 800.0, 6000.0) * 0.25
    return (shimmer + air) * s.envelope(n, RATE, 0.06, 0.0, 1.0, 0.35)


# ---- Weapons ----------------------------------------------------------------------------


@effect("weapon0", 0.18)
def weapon0(n):
    puff = band_noise(0.18, 71, low=300, high=2500) * s.exp_decay(n, RATE, 0.12)
    tone = s.sine(s.exp_glide(220.0, 120.0, n), RATE) * s.exp_decay(n, RATE, 0.1)
    return puff * 0.8 + tone * 0.5


@effect("weapon1", 0.16)
def weapon1(n):
    f = s.exp_glide(1400.0, 350.0, n, curve=0.7)
    return s.pulse(f, RATE, duty=0.5) * s.envelope(n, RATE, 0.002, 0.05, 0.6, 0.06)


@effect("weapon2", 0.26)
def weapon2(n):
    f = s.exp_glide(2200.0, 200.0, n, curve=0.5)
    f = f * (1.0 + 0.15 * np.sin(s.TWO_PI * 40.0 * np.arange(n) / RATE))
    zap = s.spectral_filter(s.saw(f, RATE), RATE, high=7000)
    return zap * s.envelope(n, RATE, 0.002, 0.06, 0.5, 0.12)


@effect("weapon3", 0.36)
def weapon3(n):
    # A lob: the whoosh of a throw and the rising "fwip" of the thing leaving the hand.
    swish = s.swept_lowpass(s.noise(n, 81), RATE, 600.0, 4000.0)
    swish = swish * np.sin(np.pi * np.arange(n) / n) ** 2
    fwip = s.sine(s.exp_glide(280.0, 760.0, n_of(0.12)), RATE) * s.exp_decay(n_of(0.12), RATE, 0.1)
    out = swish * 0.8
    place(out, 0.0, fwip, 0.6)
    return out


@effect("weapon4", 0.24)
def weapon4(n):
    f = s.exp_glide(640.0, 150.0, n, curve=0.8)
    body = s.pulse(f, RATE, duty=0.5) * s.envelope(n, RATE, 0.002, 0.05, 0.5, 0.1)
    burst = band_noise(0.24, 91, low=1000) * s.exp_decay(n, RATE, 0.08)
    return body * 0.7 + burst * 0.5


@effect("weapon5", 0.3)
def weapon5(n):
    out = np.zeros(n)
    for i, (pitch, gain) in enumerate(((420.0, 0.8), (520.0, 0.6), (380.0, 0.5))):
        place(out, 0.07 * i, bubble(0.08, pitch, pitch * 2.4), gain)
    squirt = band_noise(0.12, 95, low=1500, high=6000) * s.exp_decay(n_of(0.12), RATE, 0.08)
    place(out, 0.0, squirt, 0.3)
    return out


@effect("weapon6", 0.12)
def weapon6(n):
    f = s.exp_glide(950.0, 600.0, n)
    click = band_noise(0.12, 99, low=3000) * s.exp_decay(n, RATE, 0.015)
    return s.pulse(f, RATE, duty=0.125) * s.exp_decay(n, RATE, 0.08) * 0.7 + click * 0.25


@effect("weapon7", 0.5)
def weapon7(n):
    f = s.exp_glide(110.0, 38.0, n, curve=0.6)
    thump = s.sine(f, RATE) * s.exp_decay(n, RATE, 0.4)
    blast = s.swept_lowpass(s.noise(n, 103), RATE, 1800.0, 200.0) * s.exp_decay(n, RATE, 0.3)
    return (thump + blast) * s.envelope(n, RATE, 0.003, 0, 1, 0.05)


# ---- Deaths: the kiwi, six land enemies, two water enemies, two bosses -------------------


@effect("die0", 0.95)
def die0(n):
    # The kiwi's fall: a sad, cartoonish descending "wah-wah-waaah", never harsh.
    out = np.zeros(n)
    tune(out, [(0.0, 0.18, 71), (0.2, 0.18, 70)], "pulse", 0.5, decay=0.5, gain=0.5)
    m = n_of(0.55)
    f = s.midi_to_hz(69) * s.exp_glide(1.0, 0.75, m, curve=2.0)
    f = f * (1.0 + 0.03 * np.sin(s.TWO_PI * 7.0 * np.arange(m) / RATE))
    place(out, 0.4, s.pulse(f, RATE, duty=0.5) * s.envelope(m, RATE, 0.005, 0.1, 0.8, 0.2), 0.5)
    tune(out, [(0.0, 0.18, 59), (0.2, 0.18, 58), (0.4, 0.5, 57)], "tri", decay=0.6, gain=0.5)
    return out


@effect("die1", 0.35)
def die1(n):
    bonk = s.pulse(s.exp_glide(720.0, 180.0, n, curve=0.6), RATE, duty=0.5)
    tick = band_noise(0.35, 111, low=2500) * s.exp_decay(n, RATE, 0.02)
    return bonk * s.envelope(n, RATE, 0.002, 0.05, 0.6, 0.15) * 0.6 + tick * 0.6


@effect("die2", 0.42)
def die2(n):
    poof = s.swept_lowpass(s.noise(n, 121), RATE, 4000.0, 500.0) * s.exp_decay(n, RATE, 0.3)
    tone = s.triangle(s.exp_glide(600.0, 150.0, n), RATE) * s.exp_decay(n, RATE, 0.35)
    return poof * 0.8 + tone * 0.6


@effect("die3", 0.36)
def die3(n):
    # A critter's squeak: up and then tumbling down.
    f = np.concatenate(
        (s.exp_glide(1500.0, 2300.0, n // 4), s.exp_glide(2300.0, 700.0, n - n // 4, curve=0.8))
    )
    return s.sine(f, RATE) * s.envelope(n, RATE, 0.005, 0.1, 0.7, 0.12) + 0.15 * s.triangle(
        f / 2, RATE
    ) * s.exp_decay(n, RATE, 0.3)


@effect("die4", 0.45)
def die4(n):
    f = s.exp_glide(500.0, 120.0, n, curve=0.8)
    index = 3.0 * s.exp_decay(n, RATE, 0.4)
    t = np.arange(n) / RATE
    wob = np.sin(s.TWO_PI * np.cumsum(f) / RATE + index * np.sin(s.TWO_PI * 14.0 * t))
    return wob * s.envelope(n, RATE, 0.003, 0.05, 0.7, 0.15)


@effect("die5", 0.4)
def die5(n):
    out = np.zeros(n)
    for i, start in enumerate((0.0, 0.07, 0.15)):
        crunch = band_noise(0.08, 131 + i, low=600, high=5000) * s.exp_decay(n_of(0.08), RATE, 0.05)
        place(out, start, crunch, 1.0 - 0.25 * i)
    place(out, 0.0, blip(s.exp_glide(300.0, 90.0, n_of(0.3)), 0.3, "tri", decay=0.25), 0.6)
    return out


@effect("die6", 0.5)
def die6(n):
    t = np.arange(n) / RATE
    f = s.exp_glide(420.0, 110.0, n, curve=1.3)
    buzz = s.spectral_filter(s.saw(f, RATE), RATE, high=3000)
    buzz *= 0.6 + 0.4 * np.sin(s.TWO_PI * 22.0 * t)
    return buzz * s.envelope(n, RATE, 0.005, 0.05, 0.8, 0.2)


def blorp(n, seed, top, bottom):
    """A water creature's end: a falling gulp with bubbles escaping."""
    out = s.sine(s.exp_glide(top, bottom, n, curve=0.7), RATE) * s.envelope(
        n, RATE, 0.004, 0.1, 0.6, 0.2
    )
    rng = np.random.default_rng(seed)
    for i in range(5):
        pitch = rng.uniform(500, 900)
        place(out, 0.1 + 0.07 * i + rng.uniform(0, 0.02), bubble(0.05, pitch, pitch * 2.0), 0.35)
    return out


@effect("die7", 0.5)
def die7(n):
    return blorp(n, 141, 520.0, 160.0)


@effect("die8", 0.56)
def die8(n):
    return blorp(n, 151, 360.0, 90.0)


def boss_fall(n, seed, growl_from, chain):
    """A boss going down: a chain of explosions over a long falling growl."""
    out = np.zeros(n)
    m = n_of(1.2)
    growl = s.spectral_filter(s.saw(s.exp_glide(growl_from, growl_from * 0.25, m), RATE), RATE, high=2000)
    place(out, 0.0, growl * s.envelope(m, RATE, 0.02, 0.2, 0.7, 0.4), 0.5)
    for i, start in enumerate(chain):
        place(out, start, boom(0.9, seed + i, low_hz=70.0 + 10 * i, bright=2500.0), 0.8)
    return out


@effect("die9", 1.8)
def die9(n):
    return boss_fall(n, 161, 220.0, (0.0, 0.3, 0.55, 0.85))


@effect("die10", 2.0)
def die10(n):
    return boss_fall(n, 171, 160.0, (0.0, 0.22, 0.45, 0.7, 1.0))


@effect("levelexit0", 0.8)
def levelexit0(n):
    # Exit state 0 means "still playing": a quiet neutral chime, kept only for completeness.
    out = np.zeros(n)
    place(out, 0.0, bell(s.midi_to_hz(84), 0.5, 1.2, 2.0), 0.5)
    place(out, 0.15, bell(s.midi_to_hz(79), 0.65, 1.2, 2.0), 0.5)
    return out


@effect("levelexit1", 2.2)
def levelexit1(n):
    # Lost: a gentle, sorry little descending tune that settles on a low minor chord.
    out = np.zeros(n)
    lead = [(0.0, 0.22, 79), (0.25, 0.22, 75), (0.5, 0.22, 72), (0.75, 0.22, 71), (1.0, 1.2, 72)]
    tune(out, lead, "pulse", 0.25, decay=0.8, gain=0.45, vib=0.0)
    tune(out, [(0.0, 0.95, 48), (1.0, 1.2, 44)], "tri", decay=1.2, gain=0.6)
    for note in (60, 63, 68):
        place(out, 1.0, bell(s.midi_to_hz(note), 1.2, 0.8, 1.0), 0.2)
    return out


@effect("levelexit2", 2.4)
def levelexit2(n):
    # Won: a bright little fanfare ending on a held major chord.
    out = np.zeros(n)
    lead = [(0.0, 0.12, 72), (0.12, 0.12, 76), (0.24, 0.12, 79), (0.36, 0.3, 84)]
    lead += [(0.72, 0.12, 81), (0.84, 0.12, 83), (0.96, 1.3, 84)]
    tune(out, lead, "pulse", 0.5, decay=0.9, gain=0.4, vib=0.004)
    harmony = [(0.36, 0.3, 76), (0.72, 0.12, 77), (0.84, 0.12, 79), (0.96, 1.3, 79)]
    tune(out, harmony, "pulse", 0.25, decay=0.9, gain=0.25)
    tune(out, [(0.0, 0.34, 48), (0.36, 0.34, 55), (0.72, 0.22, 53), (0.96, 1.3, 48)], "tri", decay=1.0, gain=0.6)
    for note in (84, 88, 91, 96):
        place(out, 0.96, bell(s.midi_to_hz(note), 1.3, 1.0, 2.0), 0.12)
    return out


@effect("levelexit3", 1.0)
def levelexit3(n):
    # Quit: two soft falling notes and a short swish as the screen closes.
    out = np.zeros(n)
    tune(out, [(0.0, 0.2, 76), (0.18, 0.7, 69)], "tri", decay=0.5, gain=0.6)
    place(out, 0.0, bell(s.midi_to_hz(88), 0.4, 1.0, 2.0), 0.2)
    swish = s.swept_lowpass(s.noise(n_of(0.5), 181), RATE, 3000.0, 400.0)
    place(out, 0.1, swish * np.sin(np.pi * np.arange(n_of(0.5)) / n_of(0.5)) ** 2, 0.15)
    return out


# ---- Engines: a second each, played again and again while a vehicle is ridden --------------
# Every wobble and chop runs a whole number of cycles per second, so the repeats join evenly.


def am(n, rate_hz, depth, shape=1.0):
    """Amplitude wobble between 1 - depth and 1 at rate_hz; `shape` > 1 sharpens the peaks."""
    t = np.arange(n) / RATE
    w = (0.5 + 0.5 * np.cos(s.TWO_PI * rate_hz * t)) ** shape
    return 1.0 - depth + depth * w


@effect("vehicle0", 1.0, held=True)
def vehicle0(n):
    # Balloon: the soft breath of a burner with a slow swell and a warm hum.
    air = band_noise(1.0, 201, low=200, high=1500) * am(n, 2.0, 0.4)
    return air * 1.0 + s.sine(90.0, RATE, n) * 0.25 + s.sine(180.0, RATE, n) * 0.1


@effect("vehicle1", 1.0, held=True)
def vehicle1(n):
    # Propeller: a chopping buzz.
    buzz = s.spectral_filter(s.pulse(75.0, RATE, n, duty=0.3), RATE, high=900)
    chop = band_noise(1.0, 211, low=300, high=3000) * am(n, 16.0, 0.9, shape=3.0)
    return buzz * 0.5 + chop * 0.8


@effect("vehicle2", 1.0, held=True)
def vehicle2(n):
    # Little motor: a putt-putt buzz with a slight rev.
    f = 32.0 * (1.0 + 0.04 * np.sin(s.TWO_PI * 2.0 * np.arange(n) / RATE))
    putt = s.spectral_filter(s.pulse(f, RATE, duty=0.15), RATE, high=700, order=3)
    return putt * am(n, 32.0, 0.5) * 1.2 + band_noise(1.0, 221, low=100, high=800) * 0.15


@effect("vehicle3", 1.0, held=True)
def vehicle3(n):
    # Boat: a low motor with water sloshing against the hull.
    motor = s.spectral_filter(s.saw(46.0, RATE, n), RATE, high=400, order=3)
    slosh = band_noise(1.0, 231, low=400, high=2500) * am(n, 3.0, 0.7, shape=2.0)
    return motor * 0.8 + slosh * 0.5


@effect("vehicle4", 1.0, held=True)
def vehicle4(n):
    # Rocket: a steady roar with a deep rumble beneath.
    roar = band_noise(1.0, 241, low=150, high=2200)
    rumble = s.spectral_filter(s.noise(n, 242), RATE, high=120, order=3) * 4.0
    return roar + rumble * am(n, 8.0, 0.3)


@effect("vehicle5", 1.0, held=True)
def vehicle5(n):
    # Rotor: the "thwup thwup" of blades over a turbine whine.
    thwup = band_noise(1.0, 251, low=80, high=900) * am(n, 12.0, 0.95, shape=4.0)
    whine = s.sine(880.0 * (1.0 + 0.005 * np.sin(s.TWO_PI * 3.0 * np.arange(n) / RATE)), RATE)
    return thwup * 1.3 + whine * 0.06 + s.sine(60.0, RATE, n) * 0.2


@effect("vehicle6", 1.0, held=True)
def vehicle6(n):
    # Magic cloud: a shimmering major chord in the air.
    chord = sum(s.sine(s.midi_to_hz(m), RATE, n) for m in (72, 76, 79, 84)) / 4.0
    return chord * am(n, 8.0, 0.4) + band_noise(1.0, 261, low=3000, high=9000) * 0.15


@effect("vehicle7", 1.0, held=True)
def vehicle7(n):
    # Saucer: a hovering electric hum with a slow wobble.
    t = np.arange(n) / RATE
    hum = s.spectral_filter(s.saw(110.0, RATE, n), RATE, high=1200)
    sing = s.sine(220.0 * (1.0 + 0.03 * np.sin(s.TWO_PI * 5.0 * t)), RATE)
    return hum * 0.5 + sing * 0.5


def render(name):
    """Draw effect `name`: levelled mono float samples at RATE, clean at both ends."""
    spec = EFFECTS[name]
    count = n_of(spec["seconds"])
    raw = np.asarray(spec["fn"](count), dtype=np.float64)
    assert raw.shape == (count,), (name, raw.shape, count)
    clean = s.fade_edges(s.remove_dc(raw, RATE), RATE, 0.003, spec["fade_out"])
    target = HELD_DB if spec["held"] else ONE_SHOT_DB
    return s.level_effect(clean, RATE, target, PEAK_CEILING_DB)
