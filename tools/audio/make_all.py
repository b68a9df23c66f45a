#!/usr/bin/python3
"""Synthesise every sound effect and music track of the game and encode them as OGG Vorbis.

    /usr/bin/python3 tools/audio/make_all.py            # everything into content/media/sounds/
    /usr/bin/python3 tools/audio/make_all.py jump ufo   # only the named sounds
    /usr/bin/python3 tools/audio/make_all.py --check jump music11
                                                        # re-synthesise, compare with manifest.json

Output is repeatable: noise comes from fixed seeds and oggenc gets a fixed stream serial per file.
manifest.json records, for each sound, its intended length, format and the SHA-256 of the PCM
samples handed to the encoder and of the .ogg written, so a check can re-synthesise a sound and
compare without encoding.
"""

import argparse
import hashlib
import json
import os
import subprocess
import sys
import tempfile
import wave
import zlib
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import effects  # noqa: E402
import music  # noqa: E402
import synth  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
SOUNDS_DIR = os.path.join(REPO, "content", "media", "sounds")
MANIFEST = os.path.join(HERE, "manifest.json")

EFFECT_QUALITY = 3
MUSIC_QUALITY = music.QUALITY


def catalogue():
    """Every sound the tool makes: name -> (intended seconds, sample rate, channels, kind)."""
    table = {}
    for name, recipe in effects.EFFECTS.items():
        table[name] = (recipe["seconds"], effects.RATE, 1, "effect")
    for name in music.TRACKS:
        table[name] = (music.length_seconds(name), music.RATE, music.CHANNELS, "music")
    return table


def synthesise(name):
    """PCM bytes (16-bit little-endian, interleaved) and the format of sound `name`."""
    if name in effects.EFFECTS:
        samples = effects.render(name)
        rate, channels = effects.RATE, 1
    else:
        samples = music.render(name)
        rate, channels = music.RATE, music.CHANNELS
    return synth.to_int16(samples).tobytes(), rate, channels


def serial_of(name):
    """A fixed Ogg stream serial number per file, so encoding gives the same bytes every time."""
    return zlib.crc32(name.encode("ascii")) & 0x7FFFFFFF


def encode(name, pcm, rate, channels):
    """OGG Vorbis bytes of 16-bit PCM, encoded with the quality and fixed serial of `name`."""
    quality = EFFECT_QUALITY if name in effects.EFFECTS else MUSIC_QUALITY
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, name + ".wav")
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(channels)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(pcm)
        ogg_path = os.path.join(tmp, name + ".ogg")
        subprocess.run(
            [
                "oggenc",
                "-Q",
                "--serial",
                str(serial_of(name)),
                "-q",
                str(quality),
                "-o",
                ogg_path,
                wav_path,
            ],
            check=True,
        )
        with open(ogg_path, "rb") as f:
            return f.read()


def build(name):
    """Synthesise and encode one sound into SOUNDS_DIR; returns its manifest entry."""
    pcm, rate, channels = synthesise(name)
    ogg = encode(name, pcm, rate, channels)
    with open(os.path.join(SOUNDS_DIR, name + ".ogg"), "wb") as f:
        f.write(ogg)
    frames = len(pcm) // (2 * channels)
    entry = {
        "seconds": round(frames / rate, 6),
        "rate": rate,
        "channels": channels,
        "pcm_sha256": hashlib.sha256(pcm).hexdigest(),
        "ogg_sha256": hashlib.sha256(ogg).hexdigest(),
    }
    if name in music.TRACKS:
        # Cheap fingerprints of a track's making: its notes, and the sound of every voice.
        entry["score_sha256"] = music.score_hash(name)
        entry["voices_sha256"] = music.voices_hash()
    return entry


def pcm_hash(name):
    """SHA-256 of the PCM samples synthesised now for sound `name`."""
    pcm, _, _ = synthesise(name)
    return hashlib.sha256(pcm).hexdigest()


def load_manifest():
    """The recorded manifest, or an empty one before the first run."""
    if os.path.exists(MANIFEST):
        with open(MANIFEST) as f:
            return json.load(f)
    return {}


def check(names, manifest):
    """Re-synthesise `names` and compare their PCM hashes with the manifest; returns failures."""
    failures = []
    for name in names:
        want = manifest.get(name, {}).get("pcm_sha256")
        got = pcm_hash(name)
        if want != got:
            failures.append(name)
            print(f"{name}: synthesised PCM differs from the manifest")
        else:
            print(f"{name}: same samples as recorded")
    return failures


def main():
    """Command-line entry point; returns the exit status."""
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("names", nargs="*", help="sounds to make (default: all)")
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()

    table = catalogue()
    names = args.names or list(table)
    unknown = [n for n in names if n not in table]
    if unknown:
        parser.error("unknown sound(s): " + ", ".join(unknown))

    manifest = load_manifest()
    if args.check:
        return 1 if check(names, manifest) else 0

    os.makedirs(SOUNDS_DIR, exist_ok=True)
    # Long tracks first, so the pool is not left waiting on one at the end.
    order = sorted(names, key=lambda n: -table[n][0])
    with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for name, entry in zip(order, pool.map(build, order)):
            manifest[name] = entry
            print(f"{name}.ogg  {entry['seconds']:.2f} s")
    manifest = {n: manifest[n] for n in table if n in manifest}
    with open(MANIFEST, "w") as f:
        json.dump(manifest, f, indent=1, sort_keys=False)
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
