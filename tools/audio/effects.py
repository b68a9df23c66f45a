"""The game's sound effects, each a small recipe over the blocks in synth.py.

`EFFECTS` maps a file name (without ".ogg") to its recipe: length in seconds, loudness class and
the function that draws the samples. Every recipe fills exactly `seconds * RATE` samples; the
builder then removes any DC offset, fades the edges and levels the result.
"""

import numpy as np

import synth as s

RATE = 44100

# Loudest-100-ms RMS of the effects, by how much they matter to the player. The big events (a
# boss going down, an explosion, the cannon) stand out above the ordinary one-shots; the menu's
# moving blip, heard on every key press, sits below them all; sounds that repeat for as long as
# something lasts (engines while a vehicle is ridden, the UFO while it is on screen) sit low so
# that a held sound does not drown the one-shots around it. The big ones carry most of their
# energy above 250 Hz, so the order holds on small speakers that lose the bass.
#
# The game's mixer adds whatever plays at once and cuts off what goes past full scale: a cannon
# shot, an explosion, a jump and a seed shot can all land in the same moment over the music. So
# every level sits well below full scale, and no effect peaks above PEAK_CEILING_DB: that leaves
# room for about three of the loudest at once.
LOUDNESS_DB = {"major": -18.0, "normal": -22.0, "minor": -29.0, "held": -27.0}
ONE_SHOT_DB = LOUDNESS_DB["normal"]
HELD_DB = LOUDNESS_DB["held"]
PEAK_CEILING_DB = -9.5

EFFECTS = {}


def effect(name, seconds, held=False, fade_out=0.02, loudness=None):
    """Register a recipe `fn(count) -> samples` under `name`; `loudness` is a key of LOUDNESS_DB
    (by default "held" for held sounds, else "normal")."""

    def wrap(fn):
        EFFECTS[name] = {
            "seconds": seconds,
            "held": held,
            "fade_out": fade_out,
            "loudness": loudness or ("held" if held else "normal"),
            "fn": fn,
        }
        return fn

    return wrap


def n_of(seconds):
    """Whole samples in `seconds` at the effect rate."""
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
    """Seeded noise limited to a frequency band."""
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


@effect("menumove", 0.08, loudness="minor")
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
    # the snap of the skin: a hard, short burst in the 1-4 kHz band small speakers carry
    place(out, 0.0, snap(0.04, 22), 6.0)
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


def drive(signal, amount):
    """Saturate a signal as an overdriven speaker would: peaks rounded off `amount` times below
    full drive, which adds upper harmonics and packs the sound's energy more densely."""
    peak = max(np.max(np.abs(signal)), 1e-9)
    return np.tanh(signal * amount / peak)


def boom(seconds, seed, low_hz=80.0, bright=3000.0):
    """An explosion: a noisy roar closing down in tone and a burst of flying debris, over a
    falling low thump, with crackle. Most of its weight lies above 250 Hz, so it stays big on
    small speakers."""
    n = n_of(seconds)
    roar = s.swept_lowpass(s.noise(n, seed), RATE, bright, 400.0) * s.exp_decay(n, RATE, seconds)
    debris = s.spectral_filter(s.noise(n, seed + 2), RATE, low=500.0, high=2500.0)
    debris = debris * s.exp_decay(n, RATE, seconds * 0.45)
    thump = s.sine(s.exp_glide(low_hz, low_hz * 0.4, n), RATE) * s.exp_decay(n, RATE, seconds * 0.6)
    rng = np.random.default_rng(seed + 1)
    crackle = np.zeros(n)
    for _ in range(int(seconds * 30)):
        i = int(rng.uniform(0, 0.6) * n)
        crackle[i] = rng.uniform(-1, 1)
    crackle = s.spectral_filter(crackle, RATE, low=1500) * s.exp_decay(n, RATE, seconds * 0.5)
    body = roar * 1.4 + debris * 1.6 + thump * 0.5 + crackle * 3.0
    return drive(body, 2.5) * s.envelope(n, RATE, 0.004, 0, 1, 0.05)


@effect("explosion", 1.1, loudness="major")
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


# ---- Weapons: 0 unarmed (never fires), 1 seed shooter, 2 cannon, 3 seed lob, 4 bomb, 5 grenade,
# 6 rocket, 7 fireball -------------------------------------------------------------------------


@effect("weapon0", 0.18, loudness="minor")
def weapon0(n):
    puff = band_noise(0.18, 71, low=300, high=2500) * s.exp_decay(n, RATE, 0.12)
    tone = s.sine(s.exp_glide(220.0, 120.0, n), RATE) * s.exp_decay(n, RATE, 0.1)
    return puff * 0.8 + tone * 0.5


@effect("weapon1", 0.16)
def weapon1(n):
    # Seed shooter, fired often: a light pop-gun "pew".
    f = s.exp_glide(1400.0, 350.0, n, curve=0.7)
    return s.pulse(f, RATE, duty=0.5) * s.envelope(n, RATE, 0.002, 0.05, 0.6, 0.06)


def snap(seconds, seed):
    """A sharp attack: a burst of noise between 1 and 4 kHz that dies within a few hundredths."""
    m = n_of(seconds)
    return band_noise(seconds, seed, low=1000, high=4000) * s.exp_decay(m, RATE, seconds)


def cannon_shot(n, seed, low_hz, bright, tail):
    """A gun's report: a falling low thump under a burst of noise that closes down, and the
    ringing bark of the barrel that carries it on small speakers."""
    thump = s.sine(s.exp_glide(low_hz, low_hz * 0.4, n, curve=0.6), RATE) * s.exp_decay(
        n, RATE, tail
    )
    blast = s.swept_lowpass(s.noise(n, seed), RATE, bright, 450.0)
    blast = s.spectral_filter(blast, RATE, low=250.0) * s.exp_decay(n, RATE, tail * 0.7)
    bark = s.spectral_filter(s.noise(n, seed + 1), RATE, low=400.0, high=1800.0)
    bark = bark * s.exp_decay(n, RATE, tail * 0.4)
    body = thump * 0.2 + blast * 1.5 + bark * 2.5
    return drive(body, 4.0) * s.envelope(n, RATE, 0.003, 0, 1, 0.05)


@effect("weapon2", 0.45, loudness="major")
def weapon2(n):
    out = cannon_shot(n, 103, 120.0, 2200.0, 0.35)
    # the crack of the charge, so the shot starts clearly
    place(out, 0.0, snap(0.05, 104), 3.0)
    return out


@effect("weapon3", 0.36)
def weapon3(n):
    # Seed lob: the whoosh of a throw and the rising "fwip" of the seed leaving.
    swish = s.swept_lowpass(s.noise(n, 81), RATE, 600.0, 4000.0)
    swish = swish * np.sin(np.pi * np.arange(n) / n) ** 2
    fwip = s.sine(s.exp_glide(280.0, 760.0, n_of(0.12)), RATE) * s.exp_decay(n_of(0.12), RATE, 0.1)
    out = swish * 0.8
    place(out, 0.0, fwip, 0.6)
    return out


@effect("weapon4", 0.6)
def weapon4(n):
    # Bomb: the clunk of the release, then the whistle of the fall.
    out = np.zeros(n)
    clunk = s.fm(180.0, 1.4, 2.0 * s.exp_decay(n_of(0.08), RATE, 0.03), RATE, n_of(0.08))
    place(out, 0.0, clunk * s.exp_decay(n_of(0.08), RATE, 0.07), 0.8)
    m = n_of(0.52)
    whistle = s.sine(s.exp_glide(1700.0, 850.0, m, curve=1.2), RATE)
    place(out, 0.06, whistle * s.envelope(m, RATE, 0.08, 0.0, 1.0, 0.15) * 0.5, 1.0)
    return out


@effect("weapon5", 0.42)
def weapon5(n):
    # Grenade launcher: a hollow "thoonk" and a short rising whistle as it climbs.
    out = np.zeros(n)
    m = n_of(0.18)
    thoonk = s.sine(s.exp_glide(320.0, 140.0, m, curve=0.5), RATE) * s.exp_decay(m, RATE, 0.14)
    place(out, 0.0, thoonk, 0.9)
    place(
        out,
        0.0,
        band_noise(0.06, 97, low=400, high=3000) * s.exp_decay(n_of(0.06), RATE, 0.04),
        0.5,
    )
    k = n_of(0.3)
    rise = s.sine(s.exp_glide(900.0, 1500.0, k), RATE) * s.envelope(k, RATE, 0.05, 0, 1, 0.2)
    place(out, 0.1, rise, 0.25)
    return out


@effect("weapon6", 0.6)
def weapon6(n):
    # Rocket: ignition and a growing rush of exhaust.
    t = np.arange(n) / RATE
    rush = s.swept_lowpass(s.noise(n, 99), RATE, 700.0, 5000.0)
    rush = s.spectral_filter(rush, RATE, low=250)
    swell = s.envelope(n, RATE, 0.15, 0.0, 1.0, 0.3)
    pop = s.sine(s.exp_glide(200.0, 90.0, n), RATE) * s.exp_decay(n, RATE, 0.12)
    return rush * swell * (0.85 + 0.15 * np.sin(s.TWO_PI * 30.0 * t)) + pop * 0.6


@effect("weapon7", 0.45)
def weapon7(n):
    # Fireball: a fiery "fwoosh" with crackle.
    t = np.arange(n) / RATE
    arch = np.sin(np.pi * np.clip(t / 0.25, 0.0, 1.0)) ** 0.5 * s.exp_decay(n, RATE, 0.45)
    flame = s.spectral_filter(s.noise(n, 107), RATE, low=200, high=2500) * arch
    rng = np.random.default_rng(108)
    crackle = np.zeros(n)
    for _ in range(25):
        crackle[int(rng.uniform(0.02, 0.8) * n)] = rng.uniform(-1, 1)
    crackle = s.spectral_filter(crackle, RATE, low=2000)
    roar = s.triangle(s.exp_glide(160.0, 90.0, n), RATE) * s.exp_decay(n, RATE, 0.3)
    return flame * 1.2 + crackle * 0.4 + roar * 0.3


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


@effect("die1", 0.4)
def die1(n):
    # Beetle: its shell cracks.
    out = np.zeros(n)
    for i, start in enumerate((0.0, 0.07, 0.15)):
        crunch = band_noise(0.08, 131 + i, low=600, high=5000) * s.exp_decay(n_of(0.08), RATE, 0.05)
        place(out, start, crunch, 1.0 - 0.25 * i)
    place(out, 0.0, blip(s.exp_glide(300.0, 90.0, n_of(0.3)), 0.3, "tri", decay=0.25), 0.6)
    return out


@effect("die2", 0.42)
def die2(n):
    # Hedgehog: a puff and a falling tone, and it rolls away.
    poof = s.swept_lowpass(s.noise(n, 121), RATE, 4000.0, 500.0) * s.exp_decay(n, RATE, 0.3)
    tone = s.triangle(s.exp_glide(600.0, 150.0, n), RATE) * s.exp_decay(n, RATE, 0.35)
    return poof * 0.8 + tone * 0.6


@effect("die3", 0.45)
def die3(n):
    # Frog: a last croak, ratcheting and sinking.
    f = s.exp_glide(190.0, 95.0, n, curve=0.8)
    croak = s.spectral_filter(s.pulse(f, RATE, duty=0.2), RATE, low=200, high=2200)
    return croak * am(n, 28.0, 0.8, shape=2.0) * s.envelope(n, RATE, 0.005, 0.05, 0.8, 0.15)


@effect("die4", 0.5)
def die4(n):
    # Crow: two falling squawks.
    out = np.zeros(n)
    for start, top in ((0.0, 820.0), (0.2, 640.0)):
        m = n_of(0.22)
        caw = s.saw(s.exp_glide(top, top * 0.7, m), RATE)
        caw = s.spectral_filter(caw, RATE, low=700, high=3200, order=3)
        place(out, start, caw * s.envelope(m, RATE, 0.01, 0.05, 0.8, 0.08), 1.0)
    return out


@effect("die5", 0.36)
def die5(n):
    # Weasel: a squeak, up and then tumbling down.
    f = np.concatenate(
        (s.exp_glide(1500.0, 2300.0, n // 4), s.exp_glide(2300.0, 700.0, n - n // 4, curve=0.8))
    )
    squeak = s.sine(f, RATE) * s.envelope(n, RATE, 0.005, 0.1, 0.7, 0.12)
    return squeak + 0.15 * s.triangle(f / 2, RATE) * s.exp_decay(n, RATE, 0.3)


@effect("die6", 0.45)
def die6(n):
    # Badger: a low grumbling "oof" and a puff of dust.
    f = s.exp_glide(150.0, 70.0, n, curve=0.7)
    grunt = s.spectral_filter(s.saw(f, RATE), RATE, low=90, high=700, order=3)
    grunt *= s.envelope(n, RATE, 0.01, 0.05, 0.8, 0.15)
    dust = s.swept_lowpass(s.noise(n, 125), RATE, 2500.0, 400.0) * s.exp_decay(n, RATE, 0.25)
    return grunt * 1.2 + dust * 0.4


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


def boss_fall(n, seed, voice, chain):
    """A boss going down: a chain of explosions over its long falling cry."""
    out = np.zeros(n)
    m = n_of(1.2)
    place(out, 0.0, voice(m) * s.envelope(m, RATE, 0.02, 0.2, 0.7, 0.4), 0.35)
    for i, start in enumerate(chain):
        place(out, start, boom(0.9, seed + i, low_hz=70.0 + 10 * i, bright=2500.0), 0.8)
    return out


def toad_cry(m):
    """The toad king's croak, sinking for a second."""
    f = s.exp_glide(170.0, 45.0, m)
    croak = s.spectral_filter(s.pulse(f, RATE, duty=0.2), RATE, high=1800)
    return croak * am(m, 24.0, 0.7, shape=2.0)


def saucer_cry(m):
    """The saucer captain's machine winding down: a warbling, falling electronic tone."""
    t = np.arange(m) / RATE
    f = s.exp_glide(900.0, 90.0, m, curve=0.8) * (1.0 + 0.08 * np.sin(s.TWO_PI * 11.0 * t))
    return (
        s.sine(f, RATE) * 0.7
        + s.spectral_filter(s.pulse(f / 2, RATE, duty=0.3), RATE, high=2500) * 0.3
    )


@effect("die9", 1.8, loudness="major")
def die9(n):
    return boss_fall(n, 161, toad_cry, (0.0, 0.3, 0.55, 0.85))


@effect("die10", 2.0, loudness="major")
def die10(n):
    return boss_fall(n, 171, saucer_cry, (0.0, 0.22, 0.45, 0.7, 1.0))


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
    tune(
        out,
        [(0.0, 0.34, 48), (0.36, 0.34, 55), (0.72, 0.22, 53), (0.96, 1.3, 48)],
        "tri",
        decay=1.0,
        gain=0.6,
    )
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
# Types: 0 twin balloon, 1 propeller craft, 2 single balloon, 3 smoking craft, 4 blimp,
# 5 torn blimp, 6 storm cloud, 7 wisp of cloud.


def am(n, rate_hz, depth, shape=1.0):
    """Amplitude wobble between 1 - depth and 1 at rate_hz; `shape` > 1 sharpens the peaks."""
    t = np.arange(n) / RATE
    w = (0.5 + 0.5 * np.cos(s.TWO_PI * rate_hz * t)) ** shape
    return 1.0 - depth + depth * w


def burner(n, seed, low, high, swell_hz, hum_hz):
    """A balloon's burner: a soft breath of flame that swells, over a warm hum."""
    air = s.spectral_filter(s.noise(n, seed), RATE, low=low, high=high) * am(n, swell_hz, 0.4)
    return air + s.sine(hum_hz, RATE, n) * 0.25 + s.sine(hum_hz * 2, RATE, n) * 0.1


def propeller(n, seed, chop_hz, buzz_hz):
    """A propeller: a buzzing motor and the chop of the blades."""
    buzz = s.spectral_filter(s.pulse(buzz_hz, RATE, n, duty=0.3), RATE, high=900)
    chop = s.spectral_filter(s.noise(n, seed), RATE, low=300, high=3000) * am(
        n, chop_hz, 0.9, shape=3.0
    )
    return buzz * 0.5 + chop * 0.8


def airship(n, seed, drone_hz, prop_hz):
    """A blimp's engine: a droning motor and a soft propeller, kept above 60 Hz for small speakers."""
    drone = s.spectral_filter(
        s.saw(drone_hz, RATE, n) + 0.5 * s.saw(drone_hz * 1.5, RATE, n), RATE, low=70, high=700, order=3
    )
    prop = s.spectral_filter(s.noise(n, seed), RATE, low=150, high=1200) * am(
        n, prop_hz, 0.8, shape=2.0
    )
    return drone * 0.8 + prop * 0.5


def wind(n, seed, low, high, gust_hz):
    """Wind: filtered noise rising and falling in gusts."""
    return s.spectral_filter(s.noise(n, seed), RATE, low=low, high=high) * am(
        n, gust_hz, 0.6, shape=1.5
    )


@effect("vehicle0", 1.0, held=True)
def vehicle0(n):
    return burner(n, 201, 200, 1500, 2.0, 90.0)


@effect("vehicle1", 1.0, held=True)
def vehicle1(n):
    return propeller(n, 211, 16.0, 75.0)


@effect("vehicle2", 1.0, held=True)
def vehicle2(n):
    # One balloon left: the same burner, lighter and a little higher.
    return burner(n, 221, 350, 2200, 3.0, 120.0)


@effect("vehicle3", 1.0, held=True)
def vehicle3(n):
    # Smoking craft: a slower, labouring propeller that coughs now and then.
    out = propeller(n, 231, 12.0, 62.0)
    rng = np.random.default_rng(232)
    for start in (0.18, 0.52, 0.81):
        m = n_of(0.09)
        cough = s.spectral_filter(s.noise(m, int(rng.integers(1000))), RATE, low=100, high=1200)
        place(
            out,
            start + rng.uniform(0, 0.03),
            cough * s.envelope(m, RATE, 0.005, 0.02, 0.6, 0.05),
            1.2,
        )
    return out


@effect("vehicle4", 1.0, held=True)
def vehicle4(n):
    return airship(n, 241, 110.0, 10.0)


@effect("vehicle5", 1.0, held=True)
def vehicle5(n):
    # Torn blimp: the engine struggles and air hisses out of the tear.
    t = np.arange(n) / RATE
    out = airship(n, 251, 96.0, 8.0) * (0.8 + 0.2 * np.sin(s.TWO_PI * 2.0 * t))
    hiss = s.spectral_filter(s.noise(n, 252), RATE, low=3000, high=8000) * am(n, 4.0, 0.5)
    return out + hiss * 0.35


@effect("vehicle6", 1.0, held=True)
def vehicle6(n):
    # Storm cloud: gusting wind over a low rumble of thunder.
    rumble = s.spectral_filter(s.noise(n, 262), RATE, low=70, high=200, order=3) * 4.0 * am(n, 3.0, 0.5)
    return wind(n, 261, 200, 900, 1.0) + rumble


@effect("vehicle7", 1.0, held=True)
def vehicle7(n):
    # Wisp of cloud: a light airy whistle.
    t = np.arange(n) / RATE
    whistle = s.spectral_filter(s.noise(n, 271), RATE, low=1000, high=1500, order=4) * 2.0
    tone = s.sine(1250.0 * (1.0 + 0.02 * np.sin(s.TWO_PI * 2.0 * t)), RATE) * 0.1
    return wind(n, 272, 400, 2500, 2.0) * 0.6 + whistle * am(n, 2.0, 0.5) + tone


def render(name):
    """Draw effect `name`: levelled mono float samples at RATE, clean at both ends."""
    recipe = EFFECTS[name]
    count = n_of(recipe["seconds"])
    raw = np.asarray(recipe["fn"](count), dtype=np.float64)
    assert raw.shape == (count,), (name, raw.shape, count)
    clean = s.fade_edges(s.remove_dc(raw, RATE), RATE, 0.003, recipe["fade_out"])
    return s.level_effect(clean, RATE, LOUDNESS_DB[recipe["loudness"]], PEAK_CEILING_DB)
