#!/usr/bin/python3
"""Checks of content/media/sounds against the tool that makes it (tools/audio/make_all.py).

Every sound the game loads must decode, last as long as the tool intends, stay unclipped, start
and end cleanly, sit at the loudness the tool aims for (music below the effects), loop without a
seam (music), and be the very file the tool's last run wrote; a few short effects are
re-synthesised to show the tool still makes the same samples.
"""

import hashlib
import os
import subprocess
import sys
import tempfile
import unittest
import wave
from concurrent.futures import ThreadPoolExecutor

import numpy as np

ROOT = os.environ.get("GLIMMERFEN_SOURCE_DIR") or os.path.dirname(
    os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
)
TOOL = os.path.join(ROOT, "tools", "audio")
SOUNDS = os.path.join(ROOT, "content", "media", "sounds")
sys.path.insert(0, TOOL)

import effects  # noqa: E402
import make_all  # noqa: E402
import music  # noqa: E402

# Every file the game opens: the numbered families and single sounds it loads at start-up, the
# title/menu, game-over and level tracks.
GAME_FILES = (
    [f"weapon{i}" for i in range(8)]
    + [f"vehicle{i}" for i in range(8)]
    + [f"die{i}" for i in range(11)]
    + [f"levelexit{i}" for i in range(4)]
    + "jump collect menuenter menumove balloonon balloonpop cage splashin splashout".split()
    + ["explosion", "ufo", "beam"]
    + [f"music{i}" for i in range(12)]
)

LENGTH_TOLERANCE = 0.005  # seconds
SIZE_LIMIT = 15 * 1024 * 1024
# Short effects re-synthesised on every run: cheap, and between them they use every kind of
# building block (pulse and FM tones, swept filters, seeded noise, bubbles, jingles).
RESYNTH = ["jump", "collect", "splashin", "explosion", "vehicle2", "levelexit2", "die0", "weapon5"]

_decoded = {}


def decode(name):
    """Decode content/media/sounds/<name>.ogg with oggdec: (channels x samples in -1..1, rate)."""
    if name not in _decoded:
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "out.wav")
            subprocess.run(
                ["oggdec", "-Q", "-o", out, os.path.join(SOUNDS, name + ".ogg")], check=True
            )
            with wave.open(out) as w:
                channels, rate = w.getnchannels(), w.getframerate()
                raw = np.frombuffer(w.readframes(w.getnframes()), "<i2")
        samples = raw.reshape(-1, channels).T.astype(np.float64) / 32768.0
        _decoded[name] = (samples, rate)
    return _decoded[name]


def setUpModule():
    # Decode everything once, several files at a time: oggdec runs as separate processes.
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
        list(pool.map(decode, GAME_FILES))


def windowed_rms_db(samples, rate, window=0.1):
    mono = np.mean(samples, axis=0)
    size = max(1, min(len(mono), int(window * rate)))
    power = np.concatenate(([0.0], np.cumsum(mono * mono)))
    return 10.0 * np.log10(max(np.max(power[size:] - power[:-size]) / size, 1e-24))


def rms_db(samples):
    mono = np.mean(samples, axis=0)
    return 10.0 * np.log10(max(np.mean(mono * mono), 1e-24))


def high_passed(samples, rate, corner=250.0):
    """The sound as a small speaker gives it: everything below `corner` Hz removed."""
    mono = np.mean(samples, axis=0)
    spectrum = np.fft.rfft(mono)
    spectrum[np.fft.rfftfreq(len(mono), 1.0 / rate) < corner] = 0
    return np.fft.irfft(spectrum, n=len(mono))[np.newaxis, :]


def band_share(mono, rate, low, high):
    """The share of a signal's energy between low and high Hz."""
    power = np.abs(np.fft.rfft(mono)) ** 2
    freqs = np.fft.rfftfreq(len(mono), 1.0 / rate)
    return power[(freqs >= low) & (freqs < high)].sum() / max(power.sum(), 1e-24)


class HeardOnSmallSpeakers(unittest.TestCase):
    def test_pops_and_shots_start_with_a_clear_attack(self):
        # The first 30 ms carry a good share of their energy between 1 and 4 kHz.
        for name in ("balloonpop", "weapon2"):
            with self.subTest(sound=name):
                samples, rate = decode(name)
                attack = np.mean(samples, axis=0)[: int(0.03 * rate)]
                self.assertGreaterEqual(band_share(attack, rate, 1000, 4000), 0.25)

    def test_effects_keep_their_order_of_importance(self):
        # Through a 250 Hz high-pass, as a laptop or phone speaker plays them: a boss going down,
        # an explosion and the cannon stand above every ordinary one-shot, and the menu's blip
        # (with the unarmed weapon's puff) below them all.
        heard = {}
        for name, recipe in effects.EFFECTS.items():
            samples, rate = decode(name)
            heard[name] = (recipe["loudness"], windowed_rms_db(high_passed(samples, rate), rate))
        normal = [level for kind, level in heard.values() if kind == "normal"]
        for name, (kind, level) in heard.items():
            with self.subTest(sound=name, kind=kind, level=round(level, 1)):
                if kind == "major":
                    self.assertGreater(level, max(normal) + 0.5)
                elif kind == "minor":
                    self.assertLess(level, min(normal) - 0.5)
        self.assertEqual(heard["menumove"][0], "minor")
        for name in ("die9", "die10", "explosion", "weapon2"):
            self.assertEqual(heard[name][0], "major", name)

    def test_engines_sit_above_60_hz(self):
        for name in ("vehicle4", "vehicle5", "vehicle6"):
            with self.subTest(sound=name):
                samples, rate = decode(name)
                self.assertLessEqual(band_share(np.mean(samples, axis=0), rate, 0, 60), 0.05)


class Headroom(unittest.TestCase):
    # The game's mixer adds every sound that plays at once and cuts off what passes full scale: a
    # cannon shot, an explosion, a jump and a seed shot often land together over the music. No
    # effect may peak above about a third of full scale (the tool's -9.5 dBFS, and the codec's
    # ringing on a sharp attack), and the music, under them all, not above -11 dBFS.
    def test_effects_and_music_leave_room_for_each_other(self):
        for name in GAME_FILES:
            with self.subTest(name=name):
                samples, _ = decode(name)
                peak = 20.0 * np.log10(np.max(np.abs(samples)))
                self.assertLess(peak, -11.0 if name in music.TRACKS else -8.0)


class Catalogue(unittest.TestCase):
    def test_tool_makes_exactly_the_files_the_game_loads(self):
        self.assertEqual(sorted(make_all.catalogue()), sorted(GAME_FILES))
        on_disk = sorted(f[:-4] for f in os.listdir(SOUNDS) if f.endswith(".ogg"))
        self.assertEqual(on_disk, sorted(GAME_FILES))

    def test_files_are_the_ones_the_tool_recorded(self):
        manifest = make_all.load_manifest()
        for name, (seconds, rate, channels, _) in make_all.catalogue().items():
            with self.subTest(name=name):
                entry = manifest[name]
                with open(os.path.join(SOUNDS, name + ".ogg"), "rb") as f:
                    self.assertEqual(hashlib.sha256(f.read()).hexdigest(), entry["ogg_sha256"])
                self.assertAlmostEqual(entry["seconds"], seconds, delta=1.0 / rate)
                self.assertEqual((entry["rate"], entry["channels"]), (rate, channels))

    def test_total_size_within_budget(self):
        total = sum(os.path.getsize(os.path.join(SOUNDS, f)) for f in os.listdir(SOUNDS))
        self.assertLess(total, SIZE_LIMIT)


class Decoding(unittest.TestCase):
    def test_every_sound_decodes_with_its_intended_length_and_format(self):
        for name, (seconds, rate, channels, _) in make_all.catalogue().items():
            with self.subTest(name=name):
                samples, got_rate = decode(name)
                self.assertEqual((got_rate, samples.shape[0]), (rate, channels))
                self.assertAlmostEqual(samples.shape[1] / rate, seconds, delta=LENGTH_TOLERANCE)

    def test_nothing_clips(self):
        for name in GAME_FILES:
            with self.subTest(name=name):
                samples, _ = decode(name)
                self.assertLess(np.max(np.abs(samples)), 32767.0 / 32768.0)


class Effects(unittest.TestCase):
    def test_effect_lengths_suit_their_use(self):
        for name, recipe in effects.EFFECTS.items():
            with self.subTest(name=name):
                limit = 2.5 if name.startswith(("levelexit", "die")) else 1.3
                self.assertLessEqual(recipe["seconds"], limit)
        for i in range(8):  # engines repeat while ridden: about a second each
            self.assertAlmostEqual(effects.EFFECTS[f"vehicle{i}"]["seconds"], 1.0, delta=0.25)

    def test_effects_start_and_end_quietly(self):
        # A sound that starts or stops on a loud sample clicks: an unfaded edge sits at the
        # sound's own level (0.1 and more). The edges may carry a little of the codec's
        # ringing, but no more than a faint fraction of full scale.
        for name in effects.EFFECTS:
            with self.subTest(name=name):
                samples, rate = decode(name)
                self.assertLess(np.max(np.abs(samples[:, :4])), 0.04)
                self.assertLess(np.max(np.abs(samples[:, -int(0.001 * rate) :])), 0.04)

    def test_effects_sit_at_the_loudness_of_their_kind(self):
        for name, recipe in effects.EFFECTS.items():
            with self.subTest(name=name):
                target = effects.LOUDNESS_DB[recipe["loudness"]]
                level = windowed_rms_db(*decode(name))
                self.assertGreater(level, target - 7.0)
                self.assertLess(level, target + 1.0)


class Music(unittest.TestCase):
    def test_tracks_loop_for_one_to_two_minutes(self):
        for name in music.TRACKS:
            with self.subTest(name=name):
                self.assertGreaterEqual(music.length_seconds(name), 60.0)
                self.assertLessEqual(music.length_seconds(name), 120.0)

    def test_music_sits_below_the_effects(self):
        for name in music.TRACKS:
            with self.subTest(name=name):
                samples, rate = decode(name)
                self.assertAlmostEqual(rms_db(samples), music.MUSIC_RMS_DB, delta=1.5)
                self.assertLess(windowed_rms_db(samples, rate), effects.ONE_SHOT_DB)

    def test_top_octaves_are_not_dull(self):
        # 4-8 kHz within 12 dB and 8-16 kHz within 18 dB of the loudest octave.
        for name in music.TRACKS:
            with self.subTest(name=name):
                samples, rate = decode(name)
                self.assertEqual(rate, music.RATE)
                levels = music.octave_levels(samples)
                self.assertGreaterEqual(levels[4000.0], -12.0)
                self.assertGreaterEqual(levels[8000.0], -18.0)

    def test_loop_joins_without_a_seam(self):
        # The step from the last sample back to the first must look like any other step of the
        # track, not like a jump: a click at the loop point would stand far above the rest.
        for name in music.TRACKS:
            with self.subTest(name=name):
                samples, _ = decode(name)
                steps = np.abs(np.diff(samples, axis=1))
                seam = np.abs(samples[:, 0] - samples[:, -1])
                for ch in range(samples.shape[0]):
                    self.assertLess(seam[ch], np.percentile(steps[ch], 99.9))

    def test_loop_point_is_not_silent(self):
        # A gap would show as silence at the start or the end of the loop.
        for name in music.TRACKS:
            with self.subTest(name=name):
                samples, rate = decode(name)
                tenth = int(0.1 * rate)
                self.assertGreater(rms_db(samples[:, :tenth]), -50.0)
                self.assertGreater(rms_db(samples[:, -tenth:]), -50.0)


class Regeneration(unittest.TestCase):
    def test_synthesis_is_repeatable(self):
        manifest = make_all.load_manifest()
        for name in RESYNTH:
            with self.subTest(name=name):
                self.assertEqual(make_all.pcm_hash(name), manifest[name]["pcm_sha256"])

    def test_music_composes_and_plays_the_same(self):
        # Rendering whole tracks takes minutes; their notes and the sound of every instrument
        # are what a track is made from, and both are quick to check.
        manifest = make_all.load_manifest()
        voices = music.voices_hash()
        for name in music.TRACKS:
            with self.subTest(name=name):
                self.assertEqual(music.score_hash(name), manifest[name]["score_sha256"])
                self.assertEqual(voices, manifest[name]["voices_sha256"])

    def test_encoding_is_repeatable(self):
        # Same samples, same fixed stream serial: oggenc must write the committed bytes again.
        name = "jump"
        again = make_all.encode(name, *make_all.synthesise(name))
        with open(os.path.join(SOUNDS, name + ".ogg"), "rb") as f:
            self.assertEqual(again, f.read())


if __name__ == "__main__":
    unittest.main(verbosity=1)
