"""Looks of their own for levels that share a mood.

Two or three levels of one mood would otherwise look the same at a glance. Each later one gets a
variant: the mood's tile set and backdrops drawn the same way, then regraded by a colour matrix
(a violet or a teal night, an ashen volcano, a drowned cave, an autumn wood, a sunset over the
clouds, a snowy dusk). The two night variants also draw backdrops of their own (an orchard and a
summit, in backdrops.LOOK_LAYERS) before the regrade. The deadly tiles (thorns, the mood's pool) and the water keep the mood's own
colours, so hazards and water read the same in every level; the backdrops are hazed or dimmed
again for the variant's own terrain.
"""

import numpy as np

# name: (mood it varies, backdrop number, colour matrix: rows make red, green, blue from the
# mood's red, green and blue)
VARIANTS = {
    "orchard": ("night", 9, [(0.70, 0.00, 0.40), (0.00, 0.80, 0.05), (0.10, 0.00, 0.95)]),
    "summit": ("night", 10, [(0.55, 0.10, 0.00), (0.05, 0.60, 0.40), (0.00, 0.15, 0.85)]),
    "cinder": ("volcano", 11, [(0.45, 0.35, 0.10), (0.30, 0.55, 0.12), (0.28, 0.42, 0.30)]),
    "drowned": ("caves", 12, [(0.45, 0.10, 0.05), (0.05, 0.55, 0.45), (0.00, 0.15, 0.90)]),
    "thornwood": ("forest", 13, [(0.70, 0.45, 0.00), (0.10, 0.70, 0.00), (0.05, 0.10, 0.55)]),
    "sunset": ("sky", 14, [(0.75, 0.35, 0.00), (0.10, 0.75, 0.05), (0.10, 0.20, 0.60)]),
    "dusk": ("snow", 15, [(0.85, 0.00, 0.20), (0.05, 0.75, 0.10), (0.00, 0.10, 0.95)]),
}

# Tiles that keep the mood's colours in every variant.
KEEP = ("water", "water_top", "lava", "lava_top", "thorns")


def mood_of(name):
    """The mood a tile set or backdrop name draws (itself for a mood)."""
    return VARIANTS[name][0] if name in VARIANTS else name


def grade(canvas, name):
    """Regrades a mood's picture in place for a variant (nothing for a mood itself)."""
    if name not in VARIANTS:
        return canvas
    m = np.array(VARIANTS[name][2], np.float32)
    op = canvas.a[..., 3] > 0
    rgb = canvas.a[..., 0:3][op].astype(np.float32)
    canvas.a[op, 0:3] = np.clip(np.round(rgb @ m.T), 0, 255).astype(np.uint8)
    return canvas


def grade_colour(colour, name):
    """One colour regraded for a variant."""
    from pix import Canvas

    c = Canvas(1, 1)
    c.px(0, 0, colour)
    return tuple(int(v) for v in grade(c, name).a[0, 0, 0:3])
