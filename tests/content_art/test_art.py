#!/usr/bin/python3
"""Content checks of the game's pictures: presence, geometry, transparency, drawn cells, the map
stops and the land round them, the end picture's hero, the tile sets and looks, the bosses' size, readability (terrain, night hazards, menu selections, backdrop
decoys), and that the committed files are what tools/art/make_all.py makes (against its record,
and by making a few again)."""

import functools
import os
import shutil
import sys
import tempfile
import unittest

import numpy as np
from PIL import Image

ROOT = os.environ.get("GLIMMERFEN_SOURCE_DIR") or os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
IMAGES = os.path.join(ROOT, "content", "media", "images")
FONTS = os.path.join(ROOT, "content", "media", "fonts")
BACKDROPS = os.path.join(ROOT, "content", "media", "backdrops")
TILES = os.path.join(ROOT, "levels", "tiles")
MAGENTA = (255, 0, 255)

RANGE = lambda a, b: list(range(a, b + 1))  # noqa: E731
PLAYER = RANGE(0, 4) + [6, 7] + RANGE(9, 18) + [25]

# file, cell w, cell h, cells at least, cells the game draws (None: single picture)
STRIPS = [
    ("rezo.png", 32, 32, 60, PLAYER + [c + 30 for c in PLAYER]),
    ("projectiles.png", 32, 32, 16, RANGE(0, 6) + RANGE(8, 14)),
    ("vehicles.png", 64, 64, 16, RANGE(0, 15)),
    ("collectables.png", 32, 32, 20, RANGE(0, 19)),
    ("enemies.png", 32, 32, 60, [k * 10 + c for k in range(6) for c in (0, 1, 2, 3, 4, 5, 9)]),
    ("waterenemies.png", 64, 32, 18, [k * 9 + c for k in range(2) for c in range(8)]),
    ("misc.png", 64, 64, 8, RANGE(0, 7)),
    ("water.png", 32, 32, 20, RANGE(0, 19)),
    ("mapicons.png", 16, 16, 3, [0, 1, 2]),
    ("levelicons.png", 32, 32, 18, [7, 15, 16]),
    ("accessories.png", 32, 32, 8, RANGE(0, 7)),
    ("elevator.png", None, None, 1, None),
    ("explosion.png", 32, 32, 6, RANGE(0, 5)),
    ("xtralife.png", 32, 32, 4, RANGE(0, 3)),
    ("bubble.png", None, None, 1, None),
    ("logo.png", None, None, 1, None),
    ("boss.png", 256, 128, 2, [0, 1]),
    # every slice holds a jewel of the boss's gauge put out (Bosses checks what they show)
    ("damage.png", 8, 128, 64, RANGE(0, 63)),
]
FONT_FILES = [("main.png", 32, 32), ("tiny.png", 16, 16)]
MOODS = ["meadow", "forest", "caves", "lake", "night", "snow", "volcano", "sky"]

sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
import make_all  # noqa: E402
from pix import RAMPS  # noqa: E402
from variants import VARIANTS  # noqa: E402

# Every look with its backdrop number: the moods (1-8) and the variants of levels that share one.
LOOKS = {mood: n for n, mood in enumerate(MOODS, 1)}
LOOKS.update({look: n for look, (_, n, _) in VARIANTS.items()})


@functools.lru_cache(maxsize=None)
def load(path):
    img = Image.open(path)
    img.load()
    arr = np.array(img.convert("RGB"))
    arr.flags.writeable = False
    return arr


def cells(arr, cw, ch):
    """Cells cut row by row, left to right, as the game cuts them."""
    rows, cols = arr.shape[0] // ch, arr.shape[1] // cw
    return [arr[r * ch : (r + 1) * ch, c * cw : (c + 1) * cw] for r in range(rows) for c in range(cols)]


def opaque(arr):
    return (arr[..., 0] != MAGENTA[0]) | (arr[..., 1] != MAGENTA[1]) | (arr[..., 2] != MAGENTA[2])


def near_magenta(arr):
    """Pixels that look magenta but are not exactly the mask colour (they would show as pink specks)."""
    r, g, b = (arr[..., i].astype(int) for i in range(3))
    close = (r >= 190) & (b >= 190) & (g <= 90)
    return close & opaque(arr)


def printable_cells():
    return [c - 33 for c in range(33, 289) if c <= 126 or 161 <= c <= 255]


def seam_ok(arr):
    """The right edge joins the left: the step across the seam is no larger than the steps inside."""
    a = arr.astype(int)
    op = opaque(arr)
    steps = np.abs(np.diff(a, axis=1)).mean(axis=(0, 2)) + (op[:, 1:] != op[:, :-1]).mean(axis=0) * 255
    seam = np.mean(np.abs(a[:, 0] - a[:, -1])) + np.mean(op[:, 0] != op[:, -1]) * 255
    return seam <= max(np.percentile(steps, 99), 1.0)


class Pictures(unittest.TestCase):
    def test_strips_geometry_and_drawn_cells(self):
        for name, cw, ch, count, drawn in STRIPS:
            with self.subTest(picture=name):
                arr = load(os.path.join(IMAGES, name))
                self.assertFalse(near_magenta(arr).any(), "near-magenta pixels")
                if cw is None:
                    self.assertTrue(opaque(arr).any(), "empty picture")
                    continue
                self.assertEqual(arr.shape[1] % cw, 0, "width not a whole number of cells")
                self.assertEqual(arr.shape[0] % ch, 0, "height not a whole number of cells")
                cs = cells(arr, cw, ch)
                self.assertGreaterEqual(len(cs), count)
                for i in drawn:
                    self.assertTrue(opaque(cs[i]).any(), "cell %d is empty" % i)

    def test_fonts(self):
        for name, cw, ch in FONT_FILES:
            with self.subTest(font=name):
                arr = load(os.path.join(FONTS, name))
                self.assertFalse(near_magenta(arr).any())
                self.assertEqual((arr.shape[1] % cw, arr.shape[0] % ch), (0, 0))
                cs = cells(arr, cw, ch)
                self.assertGreaterEqual(len(cs), 256)
                for i in printable_cells():
                    self.assertTrue(opaque(cs[i]).any(), "glyph of code %d is empty" % (i + 33))
                # white glyphs, so the drawing colour tints them
                a = cs[ord("A") - 33]
                self.assertTrue(np.all(a == 255, axis=-1).any(), "glyphs must be white")
                self.assertFalse(np.any((a[..., 0] != a[..., 1]) & opaque(a) & (a.max(axis=-1) > 200)), "glyphs must be grey, not coloured")

    def test_main_font_fills_its_advance(self):
        # text advances 16 pixels a letter: narrow letters must not leave wide gaps
        cs = cells(load(os.path.join(FONTS, "main.png")), 32, 32)
        for ch in "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789":
            cols = np.nonzero(opaque(cs[ord(ch) - 33]).any(axis=0))[0]
            self.assertGreaterEqual(cols[-1] - cols[0] + 1, 10, "%s is too narrow for its advance" % ch)
            self.assertLessEqual(cols[-1], 17, "%s runs into the next letter" % ch)

    def test_tiny_accented_capitals_differ(self):
        cs = cells(load(os.path.join(FONTS, "tiny.png")), 16, 16)
        for group in ("\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5", "\u00c8\u00c9\u00ca\u00cb", "\u00d2\u00d3\u00d4\u00d5\u00d6", "\u00d9\u00da\u00db\u00dc"):
            shapes = [cs[ord(ch) - 33].tobytes() for ch in group]
            self.assertEqual(len(set(shapes)), len(group), "%s look alike" % group)

    def test_enemies_walk_in_four_steps_and_die_in_a_picture_of_their_own(self):
        cs = cells(load(os.path.join(IMAGES, "enemies.png")), 32, 32)
        for k in range(6):
            walk = [cs[k * 10 + i].tobytes() for i in range(4)]
            self.assertEqual(len(set(walk)), 4, "enemy %d: walking cells repeat" % k)
            upside_down = cs[k * 10 + 5][::-1]
            self.assertNotEqual(cs[k * 10 + 9].tobytes(), upside_down.tobytes(), "enemy %d: dying is the standing cell flipped" % k)

    def test_players_are_told_apart(self):
        cs = cells(load(os.path.join(IMAGES, "rezo.png")), 32, 32)
        for c in PLAYER:
            a, b = cs[c], cs[c + 30]
            ma, mb = a[opaque(a)].mean(axis=0), b[opaque(b)].mean(axis=0)
            self.assertGreater(np.abs(ma - mb).sum(), 60, "cell %d looks the same for both players" % c)

    def test_letter_tokens_are_rings_with_a_clear_middle(self):
        # The display's eight letter slots draw these cells over the playfield: a ring round a
        # light letter, with the playfield showing between them.
        cs = cells(load(os.path.join(IMAGES, "collectables.png")), 32, 32)
        yy, xx = np.mgrid[0:32, 0:32]
        inner = (xx + 0.5 - 16) ** 2 + (yy + 0.5 - 16) ** 2 <= 11**2
        for i in range(5):
            with self.subTest(cell=i):
                c = cs[i]
                self.assertGreaterEqual(1.0 - opaque(c)[inner].mean(), 0.35, "the middle is not clear")
                self.assertGreaterEqual(np.all(c[inner] >= 240, axis=-1).sum(), 30, "no light letter in the middle")
                self.assertTrue(opaque(c[0:4, 12:20]).any() and opaque(c[28:32, 12:20]).any(), "no ring")

    def test_elevator_deck_on_middle_row(self):
        arr = load(os.path.join(IMAGES, "elevator.png"))
        self.assertEqual(arr.shape[1], 64)
        mid = arr.shape[0] // 2
        op = opaque(arr)
        self.assertGreater(op[mid].mean(), 0.9, "the deck's top edge is not on the middle row")
        self.assertFalse(op[:mid].any(), "nothing may stand above the deck")

    def test_water_surface_on_bottom_edge(self):
        arr = load(os.path.join(IMAGES, "water.png"))
        for i, cell in enumerate(cells(arr, 32, 32)[:20]):
            self.assertTrue(opaque(cell[-1]).all(), "frame %d: the bottom row must be water" % i)
            self.assertFalse(opaque(cell[0]).any(), "frame %d: the top row must be clear" % i)

    def test_backdrops(self):
        full = ["sm.png", "end.png"] + ["bg%d.png" % n for n in sorted(LOOKS.values())]
        for name in full:
            with self.subTest(backdrop=name):
                arr = load(os.path.join(BACKDROPS, name))
                self.assertEqual(arr.shape[:2], (480, 640))
                self.assertTrue(opaque(arr).all(), "a backdrop drawn first must be opaque")
        for name in ["%s%d.png" % (l, n) for l in ("mg", "fg") for n in [0] + sorted(LOOKS.values())]:
            with self.subTest(backdrop=name):
                arr = load(os.path.join(BACKDROPS, name))
                self.assertEqual(arr.shape[1], 640)
                self.assertFalse(near_magenta(arr).any())
                self.assertTrue(opaque(arr[-1]).all(), "the layer must reach the bottom edge")
                self.assertTrue(seam_ok(arr), "left and right edges do not join")
        # the title draws bg1 at x -320 and 320: its edges must join too
        self.assertTrue(seam_ok(load(os.path.join(BACKDROPS, "bg1.png"))))
        mg0 = load(os.path.join(BACKDROPS, "mg0.png"))
        fg0 = load(os.path.join(BACKDROPS, "fg0.png"))
        self.assertGreaterEqual(50 + mg0.shape[0], 480, "title middle layer ends above the bottom")
        self.assertGreaterEqual(100 + fg0.shape[0], 480, "title front layer ends above the bottom")


# A kiwi dies when its centre comes within 28 pixels of a deadly enemy's centre, both ways. A boss's
# body is about twice a kiwi each way: within 28 pixels of its centre across, from 40 above it to
# its feet on the row 16 below it (it stands with its feet 16 pixels below its centre, like every
# actor), so its edges are seen before they hurt. Beyond the body only its ward is drawn, where a
# kiwi's shot strikes it (within 64 pixels of its centre), and its gauge of 32 lights across the
# cell: the toad king's row of jewels along the top, the saucer's running lights on a flat halo
# ring round it (the saucer is also the UFO of the first level, which wears no row of jewels).
CONTACT = 28
BODY_LEFT, BODY_RIGHT, BODY_TOP, FEET = -28, 28, -40, 16
SHOT_REACH = 64
GAUGE_ROWS = 10  # the toad king's jewels, along the top of the cell
HALO_ROWS = 16  # the saucer's halo, within this many rows of its centre
BOSS_HEALTH = [40, 60]  # actors.dat: the toad king's and the saucer captain's
NIGHT_BACKDROP = 10  # the summit's backdrop, behind the saucer's crater


def gauge_zone(kind):
    """Where a boss's gauge may be drawn: the toad king's along the top of the cell, the saucer's
    on its flat halo."""
    z = np.zeros((128, 256), bool)
    if kind == 0:
        z[:GAUGE_ROWS] = True
    else:
        z[64 - HALO_ROWS : 64 + HALO_ROWS] = True
    return z


def body_window():
    """The part of a boss cell where its body may be drawn."""
    w = np.zeros((128, 256), bool)
    w[64 + BODY_TOP : 64 + FEET, 128 + BODY_LEFT : 128 + BODY_RIGHT] = True
    return w


def brightness(pixels):
    """Mean brightness (0..255, luma weights) of a list of RGB pixels."""
    return float((pixels.astype(float) @ np.array([0.299, 0.587, 0.114])).mean())


class Bosses(unittest.TestCase):
    def setUp(self):
        self.bosses = cells(load(os.path.join(IMAGES, "boss.png")), 256, 128)
        self.slices = cells(load(os.path.join(IMAGES, "damage.png")), 8, 128)

    def shown(self, kind, health, facing):
        """The boss's cell as the game draws it with the given health, facing left (0) or right
        (1): its picture, mirrored about its centre facing right, and the damage slices 0 to n
        from its front (n = trunc((H - health) / H x 32 - 1)), each at its place (mirrored with the
        picture) and the saucer's one pixel lower."""
        full = BOSS_HEALTH[kind]
        out = self.bosses[kind].copy()
        if facing:
            out = out[:, ::-1]
        n = int(np.float32(full - health) / np.float32(full) * np.float32(32) - np.float32(1))
        for i in range(min(n, 31) + 1):
            s = self.slices[kind * 32 + i]
            place = i if not facing else 31 - i
            if facing:
                s = s[:, ::-1]
            sub = out[kind:, place * 8 : place * 8 + 8]
            m = opaque(s)[: 128 - kind]
            sub[m] = s[: 128 - kind][m]
        return out

    def test_body_about_twice_a_kiwi_each_way_inside_its_window(self):
        for kind in range(2):
            with self.subTest(boss=kind):
                mask = opaque(self.bosses[kind])
                body = mask & body_window()
                rows, cols = np.nonzero(body)
                self.assertGreaterEqual(cols.max() - cols.min() + 1, 50, "narrower than about twice a kiwi")
                self.assertGreaterEqual(rows.max() - rows.min() + 1, 50, "lower than about twice a kiwi")
                self.assertLessEqual(rows.max(), 64 + FEET - 1, "drawn below its feet")
                if kind == 0:
                    self.assertEqual(rows.max(), 64 + FEET - 1, "the toad king's feet are not on the floor")
                # Outside the body's window only the gauge and the ward, inside the shot's reach;
                # the ward stands on the floor or is open underneath, nothing of it below the feet.
                rows, cols = np.nonzero(mask & ~body_window() & ~gauge_zone(kind))
                self.assertTrue(rows.size, "no ward drawn where shots strike")
                self.assertLess(np.abs(cols + 0.5 - 128).max(), SHOT_REACH, "ward beyond the shot's reach")
                self.assertLess(np.abs(rows + 0.5 - 64).max(), SHOT_REACH, "ward beyond the shot's reach")
                self.assertLessEqual(rows.max(), 64 + FEET - 1, "ward below the feet")

    def test_each_slice_puts_out_a_light(self):
        # One light of the gauge in each slice's eight columns: its slice changes it.
        for kind in range(2):
            for i in range(32):
                with self.subTest(boss=kind, slice=i):
                    s = self.slices[kind * 32 + i][: 128 - kind]
                    under = self.bosses[kind][kind:, i * 8 : i * 8 + 8]
                    changed = opaque(s) & opaque(under) & (s != under).any(axis=2)
                    self.assertGreaterEqual(changed[gauge_zone(kind)[kind:, i * 8 : i * 8 + 8]].sum(), 8)

    def test_every_eighth_of_health_lost_shows(self):
        # From the first hit to the last, losing an eighth of the health changes what is drawn
        # by at least a jewel's worth of pixels, whichever way the boss faces.
        for kind in range(2):
            full = BOSS_HEALTH[kind]
            step = full // 8
            for facing in range(2):
                for health in range(full, step - 1, -1):
                    with self.subTest(boss=kind, facing=facing, health=health):
                        before, after = self.shown(kind, health, facing), self.shown(kind, health - step, facing)
                        changed = (before != after).any(axis=2).sum()
                        self.assertGreaterEqual(changed, 20)

    def test_damage_marks_lie_on_the_body_and_are_bright(self):
        night = [load(os.path.join(BACKDROPS, "%s%d.png" % (layer, NIGHT_BACKDROP))) for layer in ("bg", "mg", "fg")]
        night = max(brightness(layer[opaque(layer)]) for layer in night)
        for kind in range(2):
            for facing in range(2):
                with self.subTest(boss=kind, facing=facing):
                    whole, beaten = self.shown(kind, BOSS_HEALTH[kind], facing), self.shown(kind, 0, facing)
                    window = body_window()[:, ::-1] if facing else body_window()
                    body = opaque(whole) & window
                    marks = (whole != beaten).any(axis=2) & window
                    self.assertFalse((marks & ~body).any(), "damage marks beside the body")
                    self.assertGreater(marks.sum(), body.sum() // 10, "few damage marks")
                    # Marks light the body up rather than darken it: two in five of their pixels glow
                    # (brightness 200 or more), the beaten body is no darker than the whole one,
                    # and it stays far brighter than the night behind the saucer.
                    glow = beaten[marks].astype(float) @ np.array([0.299, 0.587, 0.114]) >= 200
                    self.assertGreaterEqual(glow.mean(), 0.4, "damage marks do not glow")
                    self.assertGreaterEqual(brightness(beaten[body]), brightness(whole[body]), "damage darkens")
                    self.assertGreater(brightness(beaten[body]), 2 * night, "lost in the night")


def name_x(level):
    y = 420 - 20 * level
    return int(224 + 368 * (480 - y) / 480), y


def level_tileset(level):
    with open(os.path.join(ROOT, "levels", "%d.txt" % level)) as f:
        return next(line.split()[1] for line in f if line.startswith("tileset "))


def map_stops():
    with open(os.path.join(ROOT, "levels", "map_stops.txt")) as f:
        return {int(a): (int(b), int(c)) for a, b, c in (line.split() for line in f if line.strip())}


class MapStops(unittest.TestCase):
    def test_stops_keep_text_readable(self):
        stops = map_stops()
        self.assertEqual(sorted(stops), list(range(1, 17)))
        boxes = [(16, 16, 16 + 10 * 16, 80)]  # the two captions, with room for a longer word
        for lv in range(1, 17):
            x, y = name_x(lv)
            boxes.append((x - 2, y - 8, x + 15 * 8 + 2, y + 8))  # names of up to 15 letters
        boxes.append((624 - 32 * 8, 440, 624, 472))  # the two prompts
        for lv, (x, y) in stops.items():
            self.assertTrue(16 <= x <= 624 and 16 <= y <= 464, "stop %d off the map" % lv)
            icon = (x - 16, y - 16, x + 16, y + 16)
            for b in boxes:
                overlap = icon[0] < b[2] and b[0] < icon[2] and icon[1] < b[3] and b[1] < icon[3]
                self.assertFalse(overlap, "the icon of stop %d covers text at %s" % (lv, (b,)))


# What the land round a level's stop on the map looks like, by the level's tile set, and the
# colours a player reads as that land (the level's own look: its ground, sky or water). The sea
# round the land is no level's.
LAND_OF_LOOK = {
    "meadow": "grass", "forest": "grass", "lake": "lake", "sky": "sky", "sunset": "rosy cloud",
    "caves": "cave rock", "drowned": "drowned rock", "night": "night", "orchard": "night",
    "summit": "night", "snow": "snow", "dusk": "dusky snow", "volcano": "embers", "cinder": "ash",
    "thornwood": "autumn",
}
LAND_COLOURS = {
    "grass": [(116, 192, 84), (46, 122, 64)],
    "lake": [(80, 150, 206)],
    "sky": [(160, 204, 244)],
    "rosy cloud": [(240, 196, 186)],
    "cave rock": [(108, 96, 120)],
    "drowned rock": [(46, 100, 106)],
    "night": [(40, 46, 92), (60, 44, 94), (26, 52, 72)],
    "snow": [(226, 234, 246)],
    "dusky snow": [(212, 196, 228)],
    "embers": [(110, 62, 54)],
    "ash": [(96, 96, 90)],
    "autumn": [(176, 112, 52)],
    "sea": [(38, 78, 146), (64, 128, 186)],
}


def land_round(sm, x, y, inner=16, outer=28):
    """The kind of land most of the ring round a stop shows (outside the level icon the game draws
    there), each pixel counted for the land whose colour it is nearest."""
    ys, xs = np.mgrid[0 : sm.shape[0], 0 : sm.shape[1]]
    d2 = (xs - x) ** 2 + (ys - y) ** 2
    ring = sm[(d2 >= inner * inner) & (d2 <= outer * outer)][:, 0:3].astype(int)
    kinds = [(kind, c) for kind, cols in LAND_COLOURS.items() for c in cols]
    refs = np.array([c for _, c in kinds])
    nearest = ((ring[:, None, :] - refs[None, :, :]) ** 2).sum(-1).argmin(1)
    votes = {}
    for i in nearest:
        votes[kinds[i][0]] = votes.get(kinds[i][0], 0) + 1
    return max(votes, key=votes.get)


class MapRegions(unittest.TestCase):
    def test_each_stop_stands_in_land_that_looks_like_its_level(self):
        sm = load(os.path.join(BACKDROPS, "sm.png"))
        for level, (x, y) in sorted(map_stops().items()):
            look = level_tileset(level)
            with self.subTest(level=level, look=look):
                self.assertEqual(land_round(sm, x, y), LAND_OF_LOOK[look])


class EndPicture(unittest.TestCase):
    def test_the_hero_stands_at_home(self):
        # Player 1's kiwi (chestnut, red scarf) stands on the grass left of where the game draws
        # player 2 (a cell centred at x 144) and the friends, its feet on their line (y 350).
        end = load(os.path.join(BACKDROPS, "end.png"))[:, :, 0:3]
        spot = end[316:352, 88:128].reshape(-1, 3)

        def count(ramp_name):
            cols = np.array(RAMPS[ramp_name])
            return int((spot[:, None, :] == cols[None, :, :]).all(-1).any(1).sum())

        self.assertGreaterEqual(count("kiwi1"), 100, "no chestnut kiwi body there")
        self.assertGreaterEqual(count("scarf1"), 10, "no red scarf there")
        self.assertGreaterEqual(count("leg"), 4, "no legs there")


class TileSets(unittest.TestCase):
    def test_manifests_and_strips(self):
        names = None
        for mood in LOOKS:
            with self.subTest(mood=mood):
                arr = load(os.path.join(TILES, mood + ".png"))
                self.assertEqual((arr.shape[1] % 32, arr.shape[0] % 32), (0, 0))
                self.assertFalse(near_magenta(arr).any())
                cs = cells(arr, 32, 32)
                seen, collision = [], {}
                with open(os.path.join(TILES, mood + ".txt")) as f:
                    for line in f:
                        if line.startswith("#") or not line.strip():
                            continue
                        p = line.split()
                        self.assertEqual(len(p), 9, line)
                        cell, name, q, kind, frames, delay = int(p[0]), p[1], p[2:6], p[6], int(p[7]), int(p[8])
                        self.assertTrue(all(v in ("0", "1") for v in q), line)
                        self.assertIn(kind, ("-", "water", "deadly"))
                        self.assertGreaterEqual(frames, 1)
                        self.assertGreaterEqual(delay, 0)
                        for k in range(frames):
                            self.assertLess(cell + k, len(cs), line)
                            self.assertTrue(opaque(cs[cell + k]).any(), "%s frame %d is empty" % (name, k))
                        seen.append(name)
                        # entries of one name are variants the compiler takes in turn: they must
                        # agree on collision and kind
                        self.assertEqual(collision.setdefault(name, (q, kind)), (q, kind), line)
                if names is None:
                    names = seen
                self.assertEqual(seen, names, "every mood has the same tiles in the same order")


# Linear light of each 8-bit channel value.
LINEAR = np.arange(256) / 255.0
LINEAR = np.where(LINEAR <= 0.04045, LINEAR / 12.92, ((LINEAR + 0.055) / 1.055) ** 2.4)


def luminance(arr):
    """Mean relative luminance (linear light, 0..1) of the drawn pixels."""
    return float((LINEAR[arr[opaque(arr)]] @ np.array([0.2126, 0.7152, 0.0722])).mean())


def manifest(mood):
    with open(os.path.join(TILES, mood + ".txt")) as f:
        return [line.split() for line in f if line.strip() and not line.startswith("#")]


def data_table(name, key="id"):
    """A table of content/data (levels.dat, actors.dat ...) as {row number: {key: value}}; key
    names the column that numbers the rows."""
    rows, row = {}, {}
    with open(os.path.join(ROOT, "content", "data", name), encoding="latin-1") as f:
        for line in f.read().splitlines() + [""]:
            if not line.strip():
                if row:
                    rows[int(row[key])] = row
                row = {}
                continue
            column, _, value = line.partition("=")
            row[column] = value
    return rows


def level_table():
    """levels.dat as {level: {key: value}}."""
    return data_table("levels.dat")


class Looks(unittest.TestCase):
    def test_each_level_shows_the_backdrops_of_its_tile_set(self):
        for level, row in level_table().items():
            look = level_tileset(level)
            with self.subTest(level=level, look=look):
                self.assertIn(look, LOOKS)
                self.assertEqual([int(row[k]) for k in ("bg", "mg", "fg")], [LOOKS[look]] * 3)

    def test_night_levels_differ_in_shape_not_only_colour(self):
        # The night levels each show a place of their own, not one backdrop regraded: where their
        # layers change colour (or from drawn to clear) differs.
        night = [n for look, n in LOOKS.items() if look == "night" or (look in VARIANTS and VARIANTS[look][0] == "night")]
        self.assertEqual(len(night), 3)

        def edges(arr):
            """Where a pixel differs from the one right of it or below it (drawn or clear)."""
            a = arr.astype(int)
            return (np.abs(np.diff(a, axis=0)).sum(-1)[:, :-1] > 0) | (np.abs(np.diff(a, axis=1)).sum(-1)[:-1] > 0)

        for layer in ("bg", "mg", "fg"):
            shapes = {n: edges(load(os.path.join(BACKDROPS, "%s%d.png" % (layer, n)))) for n in night}
            for i, a in enumerate(night):
                for b in night[i + 1 :]:
                    with self.subTest(layer=layer, looks=(a, b)):
                        self.assertGreater((shapes[a] != shapes[b]).mean(), 0.03, "%s%d and %s%d have the same shapes" % (layer, a, layer, b))

    def test_levels_that_share_a_mood_differ_at_a_glance(self):
        # Only the boss's court shares its look with the lake it stands by.
        looks = {}
        for level in level_table():
            looks.setdefault(level_tileset(level), []).append(level)
        shared = {look: levels for look, levels in looks.items() if len(levels) > 1}
        self.assertEqual(shared, {"lake": [2, 8]})


def enemy_rides():
    """(enemy kind, vehicle kind, seat x, seat y) for every vehicle an enemy rides: its own
    vehicle and what each hit turns that into."""
    vehicles = data_table("vehicles.dat")
    for kind, row in sorted(data_table("actors.dat", "actorid").items()):
        v = int(row["vehicle"])
        while kind != 0 and v >= 0:
            yield kind, v, int(float(vehicles[v]["topx"])), int(float(vehicles[v]["topy"]))
            v = int(vehicles[v]["changeto"])


def rider_on_seat(kind, seat_x, seat_y):
    """The opaque pixels of an enemy's riding picture (its first cell) as the game puts it on a
    seat, in the coordinates of a 64 x 64 vehicle cell: rows, columns."""
    cell = cells(load(os.path.join(IMAGES, "enemies.png")), 32, 32)[(kind - 1) * 10]
    ys, xs = np.nonzero(opaque(cell))
    return ys + 32 + seat_y - 16, xs + 32 + seat_x - 16


class Riders(unittest.TestCase):
    # How far (pixels) the rider's lowest pixel may be from the vehicle drawn under it, and the
    # share of the rider that must still show in front of it (the vehicle is drawn over its rider).
    FOOTING, SHOWING = 4, 0.3

    def test_enemy_riders_sit_in_their_vehicles_as_drawn(self):
        vehicles = cells(load(os.path.join(IMAGES, "vehicles.png")), 64, 64)
        rides = list(enemy_rides())
        self.assertTrue(rides)
        for kind, v, seat_x, seat_y in rides:
            with self.subTest(enemy=kind, vehicle=v):
                ys, xs = rider_on_seat(kind, seat_x, seat_y)
                inside = (ys >= 0) & (ys < 64) & (xs >= 0) & (xs < 64)
                self.assertTrue(inside.all(), "the rider hangs out of its vehicle's picture (rows %d to %d)" % (ys.min(), ys.max()))
                drawn = opaque(vehicles[v])
                # Under the rider's feet (its lowest rows) the vehicle is drawn: a car's floor
                # or a cloud's top, not air.
                low = ys.max()
                feet = sorted(set(xs[ys >= low - 2]))
                held = [x for x in feet if drawn[max(low - self.FOOTING, 0) : low + self.FOOTING + 1, x].any()]
                self.assertGreaterEqual(len(held), 0.8 * len(feet), "nothing drawn under the rider's feet at row %d" % low)
                self.assertGreaterEqual(1.0 - drawn[ys, xs].mean(), self.SHOWING, "the vehicle hides its rider")


class Readability(unittest.TestCase):
    def test_terrain_stands_out_from_every_backdrop_layer(self):
        for mood, n in LOOKS.items():
            cs = cells(load(os.path.join(TILES, mood + ".png")), 32, 32)
            terrain = [luminance(cs[int(p[0])]) for p in manifest(mood) if p[1].startswith(("ground", "ledge"))]
            self.assertGreater(len(terrain), 10)
            t = sum(terrain) / len(terrain)
            for layer in ("bg", "mg", "fg"):
                with self.subTest(mood=mood, layer=layer):
                    b = luminance(load(os.path.join(BACKDROPS, "%s%d.png" % (layer, n))))
                    ratio = (max(t, b) + 0.05) / (min(t, b) + 0.05)
                    self.assertGreaterEqual(ratio, 2.0, "terrain %.3f against %s%d %.3f" % (t, layer, n, b))




def proving_jobs():
    """The pictures the test makes again to prove the tools: the first of each generator, a
    backdrop layer of each kind from three moods (bg, mg and fg in turn), and the first variant
    look's tile set and layer. The record covers the rest."""
    seen, jobs = set(), []
    for job in make_all._jobs():
        rel, mod, fn, args = job
        look = args[0] if args else None
        if fn == "layer" and ("bg", "mg", "fg").index(args[1]) != list(LOOKS).index(look) % 3:
            continue
        key = (mod, fn, "variant" if look in VARIANTS else args[1] if fn == "layer" else None)
        if key in seen:
            continue
        seen.add(key)
        jobs.append(job)
    return jobs


def rim(arr):
    """The drawn pixels on the edge of the shape (next to a clear pixel or the cell's border)."""
    op = np.pad(opaque(arr), 1)
    clear_next = ~op[:-2, 1:-1] | ~op[2:, 1:-1] | ~op[1:-1, :-2] | ~op[1:-1, 2:]
    return arr[op[1:-1, 1:-1] & clear_next]


# Crows fly at night and in caves; so do their bombs.
NIGHT_FLYERS = [("enemies.png", 32, 32, [30, 31, 32, 33, 34, 35]), ("projectiles.png", 32, 32, [3])]
DARK_MOODS = [n for look, n in LOOKS.items() if look in ("caves", "night") or (look in VARIANTS and VARIANTS[look][0] in ("caves", "night"))]


class NightHazards(unittest.TestCase):
    def test_crows_and_bombs_stand_out_from_the_dark_backdrops(self):
        layers = {"%s%d" % (l, n): luminance(load(os.path.join(BACKDROPS, "%s%d.png" % (l, n)))) for n in DARK_MOODS for l in ("bg", "mg", "fg")}
        for name, cw, ch, ids in NIGHT_FLYERS:
            cs = cells(load(os.path.join(IMAGES, name)), cw, ch)
            for i in ids:
                edge = luminance(rim(cs[i])[None])
                for layer, b in layers.items():
                    with self.subTest(picture=name, cell=i, layer=layer):
                        ratio = (max(edge, b) + 0.05) / (min(edge, b) + 0.05)
                        self.assertGreaterEqual(ratio, 3.0, "the rim %.3f against %s %.3f" % (edge, layer, b))

    def test_the_bomb_reads_right_as_it_falls(self):
        # A dropped bomb is drawn mirrored both ways: the cell holds it turned half round, so the
        # spark (the yellow pixels) lies below the ball in the file and above it on screen.
        cell = cells(load(os.path.join(IMAGES, "projectiles.png")), 32, 32)[3]
        r, g, b = (cell[..., k].astype(int) for k in range(3))
        spark = (r > 200) & (g > 150) & (b < 120)
        dark = opaque(cell) & (cell.max(axis=-1) < 90)
        self.assertTrue(spark.any() and dark.any())
        self.assertGreater(np.nonzero(spark)[0].mean(), np.nonzero(dark)[0].mean(), "the spark is on top of the bomb in the file")


def floating_tops(arr):
    """For each column, the top row of the highest shape that floats (has clear pixels below it
    in that column), or -1."""
    op = opaque(arr)
    starts = op[1:] & ~op[:-1]  # a shape's top edge at row y + 1
    tops = np.full(op.shape[1], -1)
    for x in range(op.shape[1]):
        col = op[:, x]
        clear_below = np.flip(np.cumsum(np.flip(~col))) > 0  # some clear pixel at this row or below
        ys = np.nonzero(starts[:, x] & clear_below[1:])[0]
        if len(ys):
            tops[x] = ys[0] + 1
    return tops


def longest_flat_top(tops, tolerance=2):
    """The widest run of columns (the layer repeats sideways) over which a floating top stays
    within tolerance rows: a deck a kiwi could take for a platform."""
    w, best = len(tops), 0
    for x0 in range(w):
        if tops[x0] < 0:
            continue
        lo = hi = tops[x0]
        x = x0
        while x < x0 + w and tops[x % w] >= 0:
            lo, hi = min(lo, tops[x % w]), max(hi, tops[x % w])
            if hi - lo > tolerance:
                break
            x += 1
        best = max(best, x - x0)
    return best


def packed(rgb):
    """Colours as single whole numbers, for comparing sets of them."""
    rgb = rgb.astype(np.uint32)
    return (rgb[..., 0] << 16) | (rgb[..., 1] << 8) | rgb[..., 2]


def chroma(arr):
    px = arr[opaque(arr)].astype(int)
    return px.max(axis=1) - px.min(axis=1)


def grounded(op):
    """The drawn pixels joined to the layer's bottom edge through drawn pixels."""
    m = np.zeros(op.shape, bool)
    m[-1] = op[-1]
    while True:
        g = m.copy()
        g[:-1] |= m[1:]
        g[1:] |= m[:-1]
        g |= np.roll(m, 1, axis=1) | np.roll(m, -1, axis=1)
        g &= op
        if (g == m).all():
            return m
        m = g


def widest_row_run(mask):
    """The longest run of set pixels along any row."""
    best = 0
    for row in mask[mask.any(axis=1)]:
        d = np.diff(np.concatenate([[0], row.astype(int), [0]]))
        best = max(best, int((np.nonzero(d == -1)[0] - np.nonzero(d == 1)[0]).max()))
    return best


def widest_table_top(tops, tolerance=2, shoulder=12, drop=8):
    """The widest run of columns over which a skyline stays within tolerance rows and beyond both
    ends of which it falls at least drop rows within shoulder columns: a flat top standing up from
    its slopes, which reads as a table or a ledge rather than a summit."""
    w, best = len(tops), 0
    for x0 in range(w):
        lo = hi = tops[x0]
        x = x0
        while x < x0 + w and max(hi, tops[x % w]) - min(lo, tops[x % w]) <= tolerance:
            lo, hi = min(lo, tops[x % w]), max(hi, tops[x % w])
            x += 1
        if x - x0 >= w:
            continue
        left = tops[[(x0 - k) % w for k in range(1, shoulder + 1)]].max()
        right = tops[[(x - 1 + k) % w for k in range(1, shoulder + 1)]].max()
        if left - hi >= drop and right - hi >= drop:
            best = max(best, x - x0)
    return best


def glowing(arr):
    """Drawn pixels in the warm, light colours of lava or embers."""
    px = arr[opaque(arr)].astype(int)
    r, g, b = px[:, 0], px[:, 1], px[:, 2]
    return (r >= 96) & (r - b >= 48) & (r > g)


class BackdropDecoys(unittest.TestCase):
    def test_nothing_floats_at_platform_scale(self):
        # Whatever is drawn in the middle and front layers grows from their ground: a shape in the
        # air a block (32 pixels) wide, whatever its top, reads as a platform.
        for name in ["%s%d.png" % (l, n) for n in [0] + sorted(LOOKS.values()) for l in ("mg", "fg")]:
            with self.subTest(backdrop=name):
                op = opaque(load(os.path.join(BACKDROPS, name)))
                run = widest_row_run(op & ~grounded(op))
                self.assertLess(run, 32, "a shape %d pixels wide floats in the air" % run)

    def test_far_mountains_come_to_a_peak(self):
        # No ridge of any layer stands up in a flat top a block wide (the far volcano once did, its
        # lava runs for legs).
        import backdrops

        for look in LOOKS:
            for layer in ("bg", "mg", "fg"):
                for k, tops in enumerate(backdrops.skylines(look, layer)):
                    with self.subTest(look=look, layer=layer, ridge=k):
                        run = widest_table_top(tops)
                        self.assertLess(run, 32, "a table top %d pixels wide" % run)

    def test_no_lava_glows_in_the_near_layers_of_a_volcano(self):
        # A glowing streak or pool in the middle or front layer reads as deadly lava.
        volcanic = [n for look, n in LOOKS.items() if look == "volcano" or (look in VARIANTS and VARIANTS[look][0] == "volcano")]
        for layer in ["%s%d" % (l, n) for n in volcanic for l in ("mg", "fg")]:
            with self.subTest(backdrop=layer):
                count = int(glowing(load(os.path.join(BACKDROPS, layer + ".png"))).sum())
                self.assertEqual(count, 0, "%d pixels glow like lava" % count)

    def test_no_floating_deck_at_platform_scale(self):
        # Far scenery never shows a flat top a block (32 pixels) wide that floats in the air.
        for name in ["%s%d.png" % (l, n) for n in [0] + sorted(LOOKS.values()) for l in ("mg", "fg")]:
            with self.subTest(backdrop=name):
                run = longest_flat_top(floating_tops(load(os.path.join(BACKDROPS, name))))
                self.assertLess(run, 32, "a flat top %d pixels wide" % run)

    def test_backdrop_lava_is_duller_than_deadly_lava(self):
        cs = cells(load(os.path.join(TILES, "volcano.png")), 32, 32)
        lava = [cs[int(p[0]) + k] for p in manifest("volcano") if p[1] in ("lava", "lava_top") for k in range(int(p[7]))]
        colours = set(np.concatenate([packed(c[opaque(c)]) for c in lava]).tolist())
        vivid = min(int(chroma(c).min()) for c in lava)
        volcanic = [n for look, n in LOOKS.items() if look == "volcano" or (look in VARIANTS and VARIANTS[look][0] == "volcano")]
        for layer in ["%s%d" % (l, n) for n in volcanic for l in ("bg", "mg", "fg")]:
            arr = load(os.path.join(BACKDROPS, layer + ".png"))
            with self.subTest(backdrop=layer):
                used = set(np.unique(packed(arr.reshape(-1, 3))).tolist())
                self.assertFalse(used & colours, "the backdrop uses the deadly lava's colours")
                if not layer.startswith("bg"):  # the far sky glows red itself; its lava is checked by colour
                    self.assertLess(int(chroma(arr).max()), vivid, "as vivid as the deadly lava")


# The menus draw the chosen item in this colour (the others white), over the backdrops.
SELECTION = (0, 128, 255)


def contrast_with_selection(background_luminance):
    sel = luminance(np.array([[SELECTION]], np.uint8))
    return (max(sel, background_luminance) + 0.05) / (min(sel, background_luminance) + 0.05)


def drawn_name(name):
    """The pixels of a level name in the small font (16 x 16 cells, 8 pixels a letter, drawn from
    the top left of the first cell, as the game draws it) as a mask 16 rows high."""
    font = cells(load(os.path.join(FONTS, "tiny.png")), 16, 16)
    mask = np.zeros((16, 8 * len(name) + 8), bool)
    for k, ch in enumerate(name.encode("latin-1")):
        if ch > 32:
            mask[:, 8 * k : 8 * k + 16] |= opaque(font[ch - 33])
    return mask


def margins_on_scroll(sm, mask, x, y):
    """The dark pixels left and right of a name drawn at (x, y) (the fewest over its rows), or None
    when a row of it leaves the scroll's dark middle."""
    dark = sm.max(axis=-1) < 60
    left = right = sm.shape[1]
    for r in np.nonzero(mask.any(axis=1))[0]:
        cols = np.nonzero(mask[r])[0] + x
        line = dark[y - 8 + r]
        if cols[-1] >= len(line) or not line[cols[0] : cols[-1] + 1].all():
            return None
        a, b = cols[0], cols[-1]
        while a > 0 and line[a - 1]:
            a -= 1
        while b + 1 < len(line) and line[b + 1]:
            b += 1
        left, right = min(left, cols[0] - a), min(right, b - cols[-1])
    return left, right


class MapNames(unittest.TestCase):
    def test_the_longest_name_fits_the_scroll_with_even_margins(self):
        # Level names are the same in every language. Each, drawn as the game draws it (from the
        # name line, its middle row on the name's height), lies on the scroll's dark middle; and
        # the widest of them, at every level's place, has as much dark left of its first letter
        # as right of its last.
        sm = load(os.path.join(BACKDROPS, "sm.png"))
        names = {level: row["name"] for level, row in level_table().items()}
        widest = max(names.values(), key=lambda n: np.nonzero(drawn_name(n).any(axis=0))[0][-1])
        for level in sorted(names):
            x, y = name_x(level)
            for name in sorted({names[level], widest}):
                with self.subTest(level=level, name=name):
                    m = margins_on_scroll(sm, drawn_name(name), x, y)
                    self.assertIsNotNone(m, "the name leaves the scroll's dark middle")
                    self.assertGreaterEqual(min(m), 4, "margins %d and %d" % m)
                    if name == widest:
                        self.assertLessEqual(abs(m[0] - m[1]), 2, "margins %d and %d" % m)


class MenuSelection(unittest.TestCase):
    def test_title_items_stand_on_a_dark_band(self):
        # The items stand centred at x 320 from y 384 to 464; the front layer, drawn from y 100,
        # scrolls sideways, so every column of it passes behind them (items up to 24 letters).
        fg0 = load(os.path.join(BACKDROPS, "fg0.png"))
        band = fg0[384 - 100 : 464 - 100 + 1]
        self.assertTrue(opaque(band).all(), "the band must hide the layers behind it")
        columns = (LINEAR[band] @ np.array([0.2126, 0.7152, 0.0722])).mean(axis=0)
        width = 24 * 8
        windows = np.array([np.take(columns, range(s, s + width), mode="wrap").mean() for s in range(640)])
        ratio = contrast_with_selection(float(windows.max()))
        self.assertGreaterEqual(ratio, 4.5, "the selection against the darkest part of the band's worst place: %.2f" % ratio)

    def test_map_names_stand_on_a_dark_panel(self):
        # Behind the longest name a level may have (13 letters).
        sm = load(os.path.join(BACKDROPS, "sm.png"))
        for level in range(1, 17):
            x, y = name_x(level)
            behind = sm[y - 8 : y + 9, x - 2 : x + 13 * 8 + 2]
            with self.subTest(level=level):
                ratio = contrast_with_selection(luminance(behind))
                self.assertGreaterEqual(ratio, 4.5, "the selection on the map: %.2f" % ratio)


class Regeneration(unittest.TestCase):
    def test_committed_files_are_what_the_tools_made(self):
        with open(os.path.join(ROOT, make_all.RECORD)) as f:
            rows = [line.split() for line in f if line.strip() and not line.startswith("#")]
        self.assertEqual(rows[0], ["sources", make_all.sources_fingerprint()], "the tools changed since the pictures were made: run tools/art/make_all.py")
        recorded = {rel: digest for digest, rel in rows[1:]}
        self.assertEqual(sorted(recorded), sorted(make_all.outputs()), "the record does not list every picture")
        for rel, digest in sorted(recorded.items()):
            self.assertEqual(make_all.sha256(os.path.join(ROOT, rel)), digest, "%s differs from what the tools made" % rel)

    def test_tools_make_the_committed_files(self):
        out = tempfile.mkdtemp(prefix="art-")
        try:
            jobs = proving_jobs()
            made = make_all.make_all(out, jobs=jobs)
            self.assertEqual(sorted(made), sorted(make_all.outputs(jobs)))
            for rel in sorted(made):
                with open(os.path.join(out, rel), "rb") as a, open(os.path.join(ROOT, rel), "rb") as b:
                    self.assertEqual(a.read(), b.read(), "%s differs from what the tools make" % rel)
        finally:
            shutil.rmtree(out)


if __name__ == "__main__":
    unittest.main(verbosity=2)
