"""Voices for the music: melodic instruments and drums, each drawn one note at a time.

A melodic instrument is `fn(freq_hz, gate_seconds, rate) -> mono samples`; the samples run past
the gate by the instrument's release or ring. Drums are `fn(rate) -> mono samples`.
"""

import numpy as np

import synth as s


def _count(seconds, rate):
    """Whole samples in `seconds`, at least one."""
    return max(1, s.seconds_to_samples(seconds, rate))


def _vibrato(freq, count, rate, depth=0.004, speed=5.5, delay=0.15):
    """Per-sample frequency with a gentle vibrato that fades in after `delay` seconds."""
    t = np.arange(count) / rate
    ramp = np.clip((t - delay) / 0.2, 0.0, 1.0)
    return freq * (1.0 + depth * ramp * np.sin(s.TWO_PI * speed * t))


def _shaped(sig, gate, rate, attack, decay, sustain, release):
    """Apply an ADSR whose release starts when the gate closes."""
    env = s.envelope(len(sig), rate, attack, decay, sustain, release, hold=gate)
    return sig * env


def square_lead(freq, gate, rate, duty=0.5, bright=5000.0):
    """Chip-style pulse lead with vibrato, softened above `bright` Hz."""
    n = _count(gate + 0.08, rate)
    sig = s.pulse(_vibrato(freq, n, rate), rate, duty=duty)
    sig = s.spectral_filter(sig, rate, high=bright)
    return _shaped(sig, gate, rate, 0.006, 0.12, 0.65, 0.07) * 0.55


def pulse_lead(freq, gate, rate):
    """Thinner, reedier 25% pulse lead."""
    return square_lead(freq, gate, rate, duty=0.25, bright=6000.0)


def soft_square(freq, gate, rate):
    """Mellow square lead, darkly filtered."""
    return square_lead(freq, gate, rate, duty=0.5, bright=2200.0)


def flute(freq, gate, rate):
    """Breathy flute: a near-sine with a little breath noise and vibrato."""
    n = _count(gate + 0.1, rate)
    f = _vibrato(freq, n, rate, depth=0.006, speed=5.0, delay=0.2)
    tone = s.sine(f, rate) + 0.18 * s.sine(2 * f, rate) + 0.06 * s.sine(3 * f, rate)
    breath = s.spectral_filter(s.noise(n, int(freq * 10) % 100000), rate, low=freq, high=freq * 4)
    sig = tone + 0.08 * breath
    return _shaped(sig, gate, rate, 0.04, 0.1, 0.85, 0.09) * 0.7


def saw_lead(freq, gate, rate):
    """Two slightly detuned saws, filtered: a bold synth lead."""
    n = _count(gate + 0.1, rate)
    f = _vibrato(freq, n, rate, depth=0.005)
    sig = s.saw(f, rate) + 0.5 * s.saw(f * 1.004, rate)
    sig = s.spectral_filter(sig, rate, high=3500)
    return _shaped(sig, gate, rate, 0.01, 0.15, 0.7, 0.09) * 0.4


def brass(freq, gate, rate):
    """Brass-like saw section that opens bright on the attack and mellows."""
    n = _count(gate + 0.12, rate)
    f = _vibrato(freq, n, rate, depth=0.004, delay=0.25)
    raw = s.saw(f, rate) + 0.6 * s.saw(f * 0.997, rate)
    dark = s.spectral_filter(raw, rate, high=freq * 3)
    bright = s.spectral_filter(raw, rate, high=freq * 8)
    t = np.arange(n) / rate
    blend = np.exp(-t / 0.12)
    sig = dark * (1 - blend) * 0.9 + bright * blend
    return _shaped(sig, gate, rate, 0.03, 0.1, 0.8, 0.1) * 0.35


def epiano(freq, gate, rate):
    """Electric piano: FM with a fading bell-like tine."""
    n = _count(gate + 0.6, rate)
    index = 1.6 * s.exp_decay(n, rate, 0.6) + 0.2
    sig = s.fm(freq, 1.0, index, rate, n) + 0.15 * s.fm(
        freq, 14.0, 0.5 * s.exp_decay(n, rate, 0.1), rate, n
    )
    env = s.exp_decay(n, rate, 2.5) * s.envelope(n, rate, 0.003, 0, 1, 0.25, hold=gate + 0.3)
    return sig * env * 0.5


def bell(freq, gate, rate, ratio=3.5, ring=1.4, bright=2.0):
    """FM bell with a long ring."""
    n = _count(max(gate, ring) + 0.05, rate)
    index = bright * s.exp_decay(n, rate, ring * 0.4)
    env = s.exp_decay(n, rate, ring) * s.envelope(n, rate, 0.002, 0, 1, 0.04)
    return s.fm(freq, ratio, index, rate, n) * env * 0.45


def glock(freq, gate, rate):
    """Glockenspiel."""
    return bell(freq, gate, rate, ratio=3.0, ring=1.2, bright=1.4)


def music_box(freq, gate, rate):
    """Music box: small, pure and high."""
    return bell(freq, gate, rate, ratio=5.0, ring=1.0, bright=1.0)


def celesta(freq, gate, rate):
    """Celesta: soft bell tones."""
    return bell(freq, gate, rate, ratio=4.0, ring=0.9, bright=1.0)


def marimba(freq, gate, rate):
    """Marimba: a woody strike with a short ring."""
    n = _count(0.6, rate)
    index = 2.2 * s.exp_decay(n, rate, 0.05)
    body = s.fm(freq, 4.0, index, rate, n) * 0.3 + s.sine(freq, rate, n)
    env = s.exp_decay(n, rate, 0.55) * s.envelope(n, rate, 0.002, 0, 1, 0.05)
    return body * env * 0.5


def pluck(freq, gate, rate):
    """Plucked string."""
    n = _count(min(gate, 0.6) + 0.5, rate)
    index = 2.0 * s.exp_decay(n, rate, 0.12)
    sig = s.fm(freq, 1.0, index, rate, n) + 0.3 * s.fm(freq, 2.0, index * 0.5, rate, n)
    env = s.exp_decay(n, rate, 0.9) * s.envelope(
        n, rate, 0.002, 0, 1, 0.08, hold=min(gate, 0.6) + 0.4
    )
    return sig * env * 0.45


def pad(freq, gate, rate, corner=1600.0):
    """Slow, soft chord pad of three detuned saws."""
    n = _count(gate + 0.6, rate)
    sig = sum(
        s.saw(freq * d, rate, n, start=p) for d, p in ((1.0, 0.0), (1.006, 0.33), (0.994, 0.71))
    )
    sig = s.spectral_filter(sig, rate, high=corner)
    return _shaped(sig, gate, rate, 0.35, 0.3, 0.8, 0.55) * 0.16


def warm_pad(freq, gate, rate):
    """Darker pad."""
    return pad(freq, gate, rate, corner=900.0)


def strings(freq, gate, rate):
    """String section with a gentle attack."""
    n = _count(gate + 0.3, rate)
    f = _vibrato(freq, n, rate, depth=0.003, speed=5.0, delay=0.3)
    sig = s.saw(f, rate) + s.saw(f * 1.005, rate, start=0.5)
    sig = s.spectral_filter(sig, rate, high=2800)
    return _shaped(sig, gate, rate, 0.12, 0.2, 0.85, 0.25) * 0.18


def organ(freq, gate, rate):
    """Drawbar-style organ of four harmonics."""
    n = _count(gate + 0.05, rate)
    sig = sum(g * s.sine(freq * h, rate, n) for h, g in ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15)))
    return _shaped(sig, gate, rate, 0.01, 0.05, 0.9, 0.04) * 0.3


def tri_bass(freq, gate, rate):
    """Round triangle bass."""
    n = _count(gate + 0.05, rate)
    sig = s.triangle(freq, rate, n) + 0.3 * s.sine(freq, rate, n)
    return _shaped(sig, gate, rate, 0.004, 0.08, 0.8, 0.04) * 0.8


def pulse_bass(freq, gate, rate):
    """Chip-style square bass."""
    n = _count(gate + 0.05, rate)
    sig = s.spectral_filter(s.pulse(freq, rate, n, duty=0.5), rate, high=1100)
    return _shaped(sig, gate, rate, 0.004, 0.1, 0.7, 0.04) * 0.6


def saw_bass(freq, gate, rate):
    """Punchy filtered saw bass."""
    n = _count(gate + 0.05, rate)
    sig = s.saw(freq, rate, n) + 0.6 * s.sine(freq, rate, n)
    sig = s.spectral_filter(sig, rate, high=800, order=3)
    return _shaped(sig, gate, rate, 0.003, 0.12, 0.6, 0.04) * 0.7


def pizz_bass(freq, gate, rate):
    """Plucked upright-style bass."""
    n = _count(0.5, rate)
    index = 1.5 * s.exp_decay(n, rate, 0.08)
    sig = s.fm(freq, 1.0, index, rate, n)
    return sig * s.exp_decay(n, rate, 0.45) * s.envelope(n, rate, 0.003, 0, 1, 0.05) * 0.8


def sub_bass(freq, gate, rate):
    """Deep, soft sine bass."""
    n = _count(gate + 0.08, rate)
    sig = s.sine(freq, rate, n) + 0.25 * s.sine(2 * freq, rate, n)
    return _shaped(sig, gate, rate, 0.01, 0.1, 0.85, 0.07) * 0.9


MELODIC = {
    "square": square_lead,
    "pulse": pulse_lead,
    "soft_square": soft_square,
    "flute": flute,
    "saw_lead": saw_lead,
    "brass": brass,
    "epiano": epiano,
    "bell": bell,
    "glock": glock,
    "music_box": music_box,
    "celesta": celesta,
    "marimba": marimba,
    "pluck": pluck,
    "pad": pad,
    "warm_pad": warm_pad,
    "strings": strings,
    "organ": organ,
    "tri_bass": tri_bass,
    "pulse_bass": pulse_bass,
    "saw_bass": saw_bass,
    "pizz_bass": pizz_bass,
    "sub_bass": sub_bass,
}


# ---- Drums ----------------------------------------------------------------------------------


def kick(rate):
    """Bass drum: a falling sine thump with a click."""
    n = _count(0.35, rate)
    f = 45.0 + 110.0 * np.exp(-np.arange(n) / (rate * 0.03))
    body = s.sine(f, rate) * s.exp_decay(n, rate, 0.35)
    click = s.spectral_filter(s.noise(n, 1), rate, low=2000) * s.exp_decay(n, rate, 0.006)
    return (body + 0.3 * click) * 0.9


def snare(rate):
    """Snare: noisy rattle over a short tone."""
    n = _count(0.22, rate)
    rattle = s.spectral_filter(s.noise(n, 2), rate, low=1200, high=9000) * s.exp_decay(
        n, rate, 0.18
    )
    tone = s.sine(190.0, rate, n) * s.exp_decay(n, rate, 0.08)
    return (rattle * 0.8 + tone * 0.6) * 0.7


def hat(rate):
    """Closed hi-hat."""
    n = _count(0.06, rate)
    return s.spectral_filter(s.noise(n, 3), rate, low=7000) * s.exp_decay(n, rate, 0.045) * 0.45


def open_hat(rate):
    """Open hi-hat."""
    n = _count(0.3, rate)
    return s.spectral_filter(s.noise(n, 4), rate, low=6000) * s.exp_decay(n, rate, 0.28) * 0.35


def shaker(rate):
    """Shaker."""
    n = _count(0.09, rate)
    env = s.envelope(n, rate, 0.015, 0.0, 1.0, 0.07)
    return s.spectral_filter(s.noise(n, 5), rate, low=4500, high=12000) * env * 0.35


def clap(rate):
    """Hand clap: three quick bursts and a short tail."""
    n = _count(0.2, rate)
    burst = s.spectral_filter(s.noise(n, 6), rate, low=900, high=6000)
    t = np.arange(n) / rate
    env = sum(np.where(t >= d, np.exp(-(t - d) / 0.008), 0.0) for d in (0.0, 0.011, 0.022))
    env += np.where(t >= 0.03, np.exp(-(t - 0.03) / 0.06), 0.0)
    return burst * env * 0.45


def tom(rate, pitch=110.0):
    """Tom tuned to `pitch` Hz."""
    n = _count(0.4, rate)
    f = pitch * (1.0 + 0.5 * np.exp(-np.arange(n) / (rate * 0.04)))
    return s.sine(f, rate) * s.exp_decay(n, rate, 0.35) * 0.85


def low_tom(rate):
    """Floor tom."""
    return tom(rate, 80.0)


def high_tom(rate):
    """High tom."""
    return tom(rate, 150.0)


def rim(rate):
    """Rim click."""
    n = _count(0.06, rate)
    return (
        s.fm(850.0, 1.5, 1.2 * s.exp_decay(n, rate, 0.02), rate, n)
        * s.exp_decay(n, rate, 0.05)
        * 0.4
    )


def woodblock(rate):
    """Wood block."""
    n = _count(0.12, rate)
    return (
        s.fm(1200.0, 2.3, 1.5 * s.exp_decay(n, rate, 0.02), rate, n)
        * s.exp_decay(n, rate, 0.09)
        * 0.35
    )


def jingle(rate):
    """Sleigh bells."""
    n = _count(0.25, rate)
    ring = sum(s.sine(f, rate, n) for f in (5200.0, 6700.0, 7900.0, 9100.0)) / 4.0
    rng = np.random.default_rng(7)
    shake = s.spectral_filter(s.noise(n, 8), rate, low=6000)
    env = s.exp_decay(n, rate, 0.2) * s.envelope(n, rate, 0.004, 0, 1, 0.02)
    wob = 1.0 + 0.3 * np.sin(s.TWO_PI * (28.0 + rng.uniform(0, 1)) * np.arange(n) / rate)
    return (ring * 0.6 + shake * 0.5) * env * wob * 0.4


def crash(rate):
    """Crash cymbal."""
    n = _count(1.4, rate)
    wash = s.spectral_filter(s.noise(n, 9), rate, low=3500, high=14000)
    return wash * s.exp_decay(n, rate, 1.3) * s.envelope(n, rate, 0.002, 0, 1, 0.05) * 0.35


def timpani(rate):
    """Timpani."""
    n = _count(1.0, rate)
    body = s.fm(87.0, 1.0, 0.8 * s.exp_decay(n, rate, 0.1), rate, n) * s.exp_decay(n, rate, 0.9)
    thud = s.spectral_filter(s.noise(n, 10), rate, high=400) * s.exp_decay(n, rate, 0.08)
    return body * 0.9 + thud * 0.8


def drip(rate):
    """A water drop (for the caves)."""
    n = _count(0.15, rate)
    f = s.exp_glide(900.0, 1900.0, n, curve=0.5)
    return (
        s.sine(f, rate) * s.exp_decay(n, rate, 0.1) * s.envelope(n, rate, 0.002, 0, 1, 0.01) * 0.35
    )


DRUMS = {
    "kick": kick,
    "snare": snare,
    "hat": hat,
    "open_hat": open_hat,
    "shaker": shaker,
    "clap": clap,
    "tom": tom,
    "low_tom": low_tom,
    "high_tom": high_tom,
    "rim": rim,
    "woodblock": woodblock,
    "jingle": jingle,
    "crash": crash,
    "timpani": timpani,
    "drip": drip,
}
