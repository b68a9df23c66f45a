"""Signal building blocks for the game's sound effects and music.

Everything here works on numpy float64 arrays of samples in -1..1 and is deterministic: noise
comes from explicitly seeded generators, and nothing depends on the clock or the machine.
"""

import numpy as np

TWO_PI = 2.0 * np.pi


def seconds_to_samples(seconds, rate):
    """Number of whole samples in `seconds` at `rate` (rounded to nearest)."""
    return int(round(seconds * rate))


def midi_to_hz(note):
    """Frequency of a MIDI note number (69 = A 440 Hz); works on scalars and arrays."""
    return 440.0 * 2.0 ** ((np.asarray(note, dtype=np.float64) - 69.0) / 12.0)


def phase_of(freq, rate, count=None, start=0.0):
    """Running phase in cycles (0..1) for a constant or per-sample frequency in Hz."""
    if np.ndim(freq) == 0:
        steps = np.full(count, float(freq) / rate)
    else:
        steps = np.asarray(freq, dtype=np.float64) / rate
    phase = np.cumsum(steps) - steps + start
    return np.mod(phase, 1.0), steps


def _blep(t, dt):
    """Band-limiting correction around a unit step at phase 0 (two-sample polynomial)."""
    out = np.zeros_like(t)
    dt = np.broadcast_to(dt, t.shape)
    lo = t < dt
    x = t[lo] / dt[lo]
    out[lo] = x + x - x * x - 1.0
    hi = t > 1.0 - dt
    x = (t[hi] - 1.0) / dt[hi]
    out[hi] = x * x + x + x + 1.0
    return out


def sine(freq, rate, count=None, start=0.0):
    """Sine wave of a constant or per-sample frequency."""
    phase, _ = phase_of(freq, rate, count, start)
    return np.sin(TWO_PI * phase)


def saw(freq, rate, count=None, start=0.0):
    """Band-limited rising sawtooth."""
    t, dt = phase_of(freq, rate, count, start)
    return 2.0 * t - 1.0 - _blep(t, dt)


def pulse(freq, rate, count=None, duty=0.5, start=0.0):
    """Band-limited pulse wave with the given duty cycle, centred on zero."""
    t, dt = phase_of(freq, rate, count, start)
    naive = np.where(t < duty, 1.0, -1.0)
    out = naive + _blep(t, dt) - _blep(np.mod(t - duty, 1.0), dt)
    return out - (2.0 * duty - 1.0)


def triangle(freq, rate, count=None, start=0.0):
    """Triangle wave (its harmonics fall fast enough that it needs no band limiting)."""
    t, _ = phase_of(freq, rate, count, start)
    return 1.0 - 4.0 * np.abs(t - 0.5)


def fm(carrier, ratio, index, rate, count):
    """Two-operator FM tone: a sine carrier modulated by a sine at carrier*ratio.

    `index` is the modulation depth in radians, a constant or a per-sample envelope.
    """
    t = np.arange(count) / rate
    mod = np.sin(TWO_PI * carrier * ratio * t)
    return np.sin(TWO_PI * carrier * t + index * mod)


def noise(count, seed):
    """White noise in -1..1 from a generator seeded with `seed`."""
    return np.random.default_rng(seed).uniform(-1.0, 1.0, count)


def spectral_filter(signal, rate, low=None, high=None, order=2):
    """Zero-phase band filter in the frequency domain (circular over the signal's length).

    `low` is a high-pass corner and `high` a low-pass corner in Hz; either may be None. The
    slopes are Butterworth-like magnitudes of the given order.
    """
    count = signal.shape[-1]
    spectrum = np.fft.rfft(signal, axis=-1)
    freqs = np.fft.rfftfreq(count, 1.0 / rate)
    gain = np.ones_like(freqs)
    if high is not None:
        gain /= np.sqrt(1.0 + (freqs / high) ** (2 * order))
    if low is not None:
        with np.errstate(divide="ignore"):
            gain /= np.sqrt(1.0 + (low / np.maximum(freqs, 1e-9)) ** (2 * order))
    return np.fft.irfft(spectrum * gain, n=count, axis=-1)


def swept_lowpass(signal, rate, start_hz, end_hz, blocks=32):
    """Low-pass whose corner glides from start_hz to end_hz (block-wise, crossfaded)."""
    count = len(signal)
    if count < blocks * 4:
        return spectral_filter(signal, rate, high=(start_hz + end_hz) / 2)
    out = np.zeros(count)
    weight = np.zeros(count)
    size = count // blocks
    for b in range(blocks + 1):
        centre = b * size
        lo = max(0, centre - size)
        hi = min(count, centre + size)
        if hi - lo < 8:
            continue
        frac = min(1.0, centre / count)
        corner = start_hz * (end_hz / start_hz) ** frac
        part = spectral_filter(signal[lo:hi] * np.hanning(hi - lo + 2)[1:-1], rate, high=corner)
        out[lo:hi] += part
        weight[lo:hi] += np.hanning(hi - lo + 2)[1:-1]
    return out / np.maximum(weight, 1e-3)


def envelope(count, rate, attack, decay, sustain, release, hold=None):
    """ADSR gain curve of `count` samples: rise, fall to `sustain`, hold, then release to 0.

    Times are in seconds; the release occupies the last `release` seconds unless `hold` gives
    the gate length, after which the release starts.
    """
    t = np.arange(count) / rate
    total = count / rate
    gate = total - release if hold is None else hold
    env = np.full(count, float(sustain))
    if attack > 0:
        env = np.where(t < attack, t / attack, env)
    if decay > 0:
        d = (t - attack) / decay
        in_decay = (t >= attack) & (t < attack + decay)
        env = np.where(in_decay, 1.0 + (sustain - 1.0) * d, env)
    elif attack <= 0:
        env = np.where(t < 1e-9, 1.0, env)
    level_at_gate = np.interp(gate, t, env) if count else 0.0
    if release > 0:
        r = (t - gate) / release
        env = np.where(t >= gate, level_at_gate * np.clip(1.0 - r, 0.0, 1.0), env)
    return env


def exp_decay(count, rate, seconds):
    """Exponential decay reaching about -60 dB after `seconds`."""
    return np.exp(-6.9 * np.arange(count) / (rate * seconds))


def glide(start, end, count, curve=1.0):
    """Values from start to end over count samples; curve > 1 lingers at the start."""
    x = np.linspace(0.0, 1.0, count) ** curve
    return start + (end - start) * x


def exp_glide(start, end, count, curve=1.0):
    """Geometric glide, the natural shape for pitch sweeps."""
    x = np.linspace(0.0, 1.0, count) ** curve
    return start * (end / start) ** x


def fade_edges(signal, rate, fade_in=0.003, fade_out=0.015):
    """Raised-cosine fade at both ends so the sound starts and stops without a click."""
    out = signal.copy()
    n_in = min(len(out), max(1, int(fade_in * rate)))
    n_out = min(len(out), max(1, int(fade_out * rate)))
    out[..., :n_in] *= 0.5 - 0.5 * np.cos(np.pi * np.arange(n_in) / n_in)
    out[..., len(out) - n_out :] *= 0.5 + 0.5 * np.cos(np.pi * (np.arange(n_out) + 1) / n_out)
    return out


def remove_dc(signal, rate):
    """Take out the constant offset and the slow drift below 20 Hz."""
    return spectral_filter(signal - np.mean(signal), rate, low=20.0, order=1)


def windowed_rms(signal, rate, window=0.1):
    """Loudest RMS over any `window`-second stretch: the loudness of a short effect."""
    mono = signal if signal.ndim == 1 else np.mean(signal, axis=0)
    size = max(1, min(len(mono), int(window * rate)))
    power = np.concatenate(([0.0], np.cumsum(mono * mono)))
    sums = power[size:] - power[:-size]
    return float(np.sqrt(np.max(sums) / size))


def db(x):
    """Amplitude ratio in decibels."""
    return 20.0 * np.log10(max(x, 1e-12))


def undb(d):
    """Decibels to amplitude ratio."""
    return 10.0 ** (d / 20.0)


def level_effect(signal, rate, target_db, ceiling_db, max_squash_db=4.0):
    """Scale a short effect so its loudest 100 ms sits at target_db, peaks under ceiling_db.

    Sharp transients that would poke above the ceiling are rounded off by a soft limiter, by
    at most `max_squash_db`; a sound needing more than that is turned down instead.
    """
    loud = windowed_rms(signal, rate)
    gain = undb(target_db) / max(loud, 1e-9)
    peak = np.max(np.abs(signal)) * gain
    allowed = undb(ceiling_db + max_squash_db)
    if peak > allowed:
        gain *= allowed / peak
    out = signal * gain
    if peak > undb(ceiling_db):
        out = soft_limit(out, undb(ceiling_db - 6.0), undb(ceiling_db))
    return out


def soft_limit(signal, knee, ceiling):
    """Leave samples under `knee` alone and bend larger ones smoothly toward `ceiling`."""
    mag = np.abs(signal)
    over = mag > knee
    out = signal.copy()
    span = ceiling - knee
    out[over] = np.sign(signal[over]) * (knee + span * np.tanh((mag[over] - knee) / span))
    return out


def to_int16(signal):
    """Quantise -1..1 floats to 16-bit samples (interleaved when there are two channels)."""
    clipped = np.clip(np.round(signal * 32767.0), -32767, 32767).astype("<i2")
    if clipped.ndim == 2:
        clipped = clipped.T.reshape(-1)
    return clipped


def mix_into(buffer, start, signal, gain=1.0):
    """Add `signal` into a circular `buffer` at sample `start`, wrapping past the end."""
    count = buffer.shape[-1]
    start %= count
    length = min(signal.shape[-1], count)
    first = min(length, count - start)
    buffer[..., start : start + first] += gain * signal[..., :first]
    if length > first:
        buffer[..., : length - first] += gain * signal[..., first:length]
