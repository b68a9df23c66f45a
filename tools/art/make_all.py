#!/usr/bin/python3
"""Regenerates every picture of the game: sprite strips, fonts, backdrops and tile sets.

Usage: /usr/bin/python3 tools/art/make_all.py [OUTPUT_ROOT]

OUTPUT_ROOT defaults to the repository root; pictures go to
content/media/images, content/media/fonts, content/media/backdrops and
levels/tiles under it.  The map stops are always read from the repository's
levels/map_stops.txt.  The output is the same, byte for byte, on every run.
"""

import hashlib
import os
import sys
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))

IMAGES = "content/media/images"
FONTS = "content/media/fonts"
BACKDROPS = "content/media/backdrops"
TILES = "levels/tiles"


def _jobs():
    """(relative output path, module, function name, arguments) for every picture."""
    j = [
        (IMAGES + "/rezo.png", "kiwi", "rezo", ()),
        (IMAGES + "/accessories.png", "kiwi", "accessories", ()),
        (IMAGES + "/mapicons.png", "kiwi", "mapicons", ()),
        (IMAGES + "/enemies.png", "enemies", "enemies", ()),
        (IMAGES + "/waterenemies.png", "enemies", "waterenemies", ()),
        (IMAGES + "/boss.png", "enemies", "bosses", ()),
        (IMAGES + "/damage.png", "enemies", "damage", ()),
    ]
    for name in ("projectiles", "collectables", "vehicles", "misc", "water", "levelicons", "elevator", "explosion", "bubble", "logo"):
        j.append((IMAGES + "/" + name + ".png", "items", name, ()))
    j.append((IMAGES + "/xtralife.png", "items", "xtralife", ()))
    j.append((FONTS + "/main.png", "fonts", "main_font", ()))
    j.append((FONTS + "/tiny.png", "fonts", "tiny_font", ()))
    stops = os.path.join(REPO, "levels", "map_stops.txt")
    j.append((BACKDROPS + "/sm.png", "worldmap", "world_map", (stops,)))
    j.append((BACKDROPS + "/end.png", "worldmap", "end_picture", ()))
    j.append((BACKDROPS + "/mg0.png", "backdrops", "title_mg", ()))
    j.append((BACKDROPS + "/fg0.png", "backdrops", "title_fg", ()))
    for n, mood in enumerate(["meadow", "forest", "caves", "lake", "night", "snow", "volcano", "sky"], 1):
        for layer, suffix in (("bg", "bg"), ("mg", "mg"), ("fg", "fg")):
            j.append((BACKDROPS + "/%s%d.png" % (layer, n), "backdrops", "layer", (mood, suffix)))
        j.append((TILES + "/" + mood, "tiles", "tileset", (mood,)))
    # the variant looks of levels that share a mood: their own tile sets and backdrops
    from variants import VARIANTS

    for look, (_, n, _) in sorted(VARIANTS.items(), key=lambda kv: kv[1][1]):
        for layer in ("bg", "mg", "fg"):
            j.append((BACKDROPS + "/%s%d.png" % (layer, n), "backdrops", "layer", (look, layer)))
        j.append((TILES + "/" + look, "tiles", "tileset", (look,)))
    return j


def _run(job, root):
    import importlib

    import pix

    rel, mod, fn, args = job
    result = getattr(importlib.import_module(mod), fn)(*args)
    if mod == "tiles":
        import tiles

        canvas, lines = result
        pix.save(canvas, os.path.join(root, rel + ".png"))
        mood = os.path.basename(rel)
        with open(os.path.join(root, rel + ".txt"), "w", newline="\n") as f:
            f.write(tiles.manifest(mood, lines))
        return [rel + ".png", rel + ".txt"]
    # Backdrops load while a level starts: they are written with a palette, which decodes fastest.
    pix.save(result, os.path.join(root, rel), palette=rel.startswith(BACKDROPS + "/"))
    return [rel]


# The record of what the tools made: the fingerprint of their sources and of every file written.
RECORD = "tools/art/made.txt"


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def sources_fingerprint():
    """One hash over the generators and their inputs: it changes whenever the pictures may."""
    h = hashlib.sha256()
    names = sorted(n for n in os.listdir(HERE) if n.endswith(".py") and n != "contact_sheet.py")
    for path in [os.path.join(HERE, n) for n in names] + [os.path.join(REPO, "levels", "map_stops.txt")]:
        h.update(os.path.relpath(path, REPO).encode() + b"\0")
        with open(path, "rb") as f:
            h.update(f.read())
    return h.hexdigest()


def outputs(jobs=None):
    """The files the jobs write, relative to the output root."""
    return [f for rel, mod, _, _ in (jobs or _jobs()) for f in ([rel + ".png", rel + ".txt"] if mod == "tiles" else [rel])]


def write_record(root, written):
    lines = ["# Written by make_all.py: the sources' fingerprint and every picture's hash. The content",
             "# test checks the committed files against it. Do not edit by hand.",
             "sources " + sources_fingerprint()]
    lines += ["%s %s" % (sha256(os.path.join(root, rel)), rel) for rel in sorted(written)]
    with open(os.path.join(root, RECORD), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def make_all(root, workers=None, jobs=None):
    """Writes every picture under root (or only those of the given jobs) and returns the list of
    files written. A full run also writes the record of what it made."""
    written = []
    for d in (IMAGES, FONTS, BACKDROPS, TILES, os.path.dirname(RECORD)):
        os.makedirs(os.path.join(root, d), exist_ok=True)
    todo = jobs if jobs is not None else _jobs()
    with ProcessPoolExecutor(max_workers=workers) as pool:
        for files in pool.map(_run, todo, [root] * len(todo)):
            written += files
    if jobs is None:
        write_record(root, written)
        written.append(RECORD)
    return written


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else REPO
    files = make_all(out)
    print("wrote %d files under %s" % (len(files), out))
