"""Small pixel-art toolkit shared by every picture generator.

A Canvas is an RGBA numpy array in which alpha is either 0 (empty) or 255.
Shapes are filled with colours from ramps (dark to light); round shapes are
shaded with the light coming from the top left.  Parts are drawn on their own
canvas, outlined, and laid over the picture, so every part keeps a one-pixel
dark outline.  Nothing here is random: the same calls give the same pixels.
"""

import math
import os

import numpy as np
from PIL import Image, ImageDraw

MAGENTA = (255, 0, 255)
OUTLINE = (34, 24, 40)
# The pale rim around the dark outline of what flies at night (crows and their bombs), so their
# shapes read against a night sky or a cave as well as against a day sky.
NIGHT_RIM = (200, 214, 236)

# Light comes from the top left (screen coordinates, y grows downward).
LIGHT = (-0.6, -0.8)

# The shared palette: named ramps, each from darkest to lightest.
RAMPS = {
    "kiwi1": [(66, 40, 28), (104, 66, 40), (146, 98, 56), (186, 138, 84)],
    "kiwi2": [(40, 62, 72), (70, 104, 110), (108, 150, 146), (160, 198, 180)],
    "beak": [(150, 110, 60), (204, 164, 96), (236, 208, 140)],
    "scarf1": [(120, 20, 30), (196, 44, 44), (240, 96, 72)],
    "scarf2": [(170, 110, 10), (236, 184, 30), (255, 232, 110)],
    "leg": [(150, 100, 40), (204, 150, 70)],
    "white": [(150, 160, 176), (210, 218, 228), (250, 252, 255)],
    "grey": [(60, 64, 76), (100, 106, 120), (146, 152, 166), (196, 202, 212)],
    "steel": [(70, 80, 100), (120, 134, 156), (176, 190, 210), (230, 238, 246)],
    "gold": [(140, 86, 10), (206, 146, 20), (248, 204, 60), (255, 244, 160)],
    "red": [(110, 20, 24), (176, 36, 36), (226, 74, 58), (255, 140, 110)],
    "orange": [(130, 56, 10), (204, 98, 20), (246, 150, 40), (255, 206, 110)],
    "yellow": [(150, 120, 10), (220, 190, 30), (255, 232, 80), (255, 250, 180)],
    "green": [(24, 70, 36), (44, 118, 48), (92, 170, 62), (164, 216, 96)],
    "lime": [(60, 110, 20), (110, 170, 30), (170, 220, 60), (220, 250, 140)],
    "teal": [(16, 70, 80), (28, 118, 124), (56, 170, 166), (140, 220, 206)],
    "blue": [(24, 40, 110), (40, 80, 176), (70, 130, 226), (150, 196, 255)],
    "sky": [(60, 110, 190), (100, 160, 230), (150, 200, 245), (210, 236, 255)],
    "purple": [(56, 26, 90), (92, 48, 140), (134, 86, 190), (184, 146, 230)],
    "brown": [(56, 34, 20), (96, 60, 34), (140, 92, 52), (190, 140, 90)],
    "wood": [(80, 46, 22), (130, 80, 38), (176, 118, 60), (214, 164, 100)],
    "skin": [(150, 90, 60), (206, 140, 100), (240, 190, 150)],
    "pink": [(150, 50, 70), (206, 90, 110), (246, 150, 160), (255, 206, 210)],
    "dark": [(20, 16, 30), (40, 34, 56), (66, 60, 86), (100, 96, 124)],
    "lava": [(140, 30, 10), (220, 70, 10), (255, 140, 20), (255, 220, 90)],
    # lava far away in a backdrop: dimmer and greyer than the deadly lava of the tiles
    "embers": [(90, 44, 38), (128, 64, 46), (160, 92, 60), (196, 140, 100)],
    "ice": [(90, 140, 190), (150, 196, 230), (200, 230, 250), (245, 252, 255)],
    "cloud": [(150, 170, 200), (200, 214, 236), (236, 244, 252), (255, 255, 255)],
    "parchment": [(150, 120, 80), (196, 168, 118), (226, 204, 156), (246, 232, 196)],
}


def ramp(name):
    """The colours of one palette ramp, darkest first."""
    return RAMPS[name]


def mix(c1, c2, t):
    """Colour between c1 (t = 0) and c2 (t = 1), rounded to whole values."""
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


class Canvas:
    """A picture being drawn: h x w RGBA pixels, alpha 0 or 255.

    A canvas may be a window onto a larger picture: (ox, oy) is where its top
    left corner lies there, and every drawing call takes the larger picture's
    coordinates.  Masks passed to fill are in the window's own pixels.
    """

    def __init__(self, w, h, ox=0, oy=0):
        self.w, self.h = w, h
        self.ox, self.oy = ox, oy
        self.a = np.zeros((h, w, 4), np.uint8)

    def window(self, x0, y0, x1, y1):
        """An empty layer covering (x0, y0)-(x1, y1) of this picture, drawn on in its coordinates."""
        x0, y0 = int(math.floor(x0)) - 2, int(math.floor(y0)) - 2
        x1, y1 = int(math.ceil(x1)) + 2, int(math.ceil(y1)) + 2
        return Canvas(x1 - x0 + 1, y1 - y0 + 1, self.ox + x0, self.oy + y0)

    def paste(self, layer):
        """Lays a layer made by window() over this picture at its place."""
        return self.over(layer, layer.ox - self.ox, layer.oy - self.oy)

    def _grid(self, cx, cy, rx, ry):
        """Pixel-centre offsets from (cx, cy) over the ellipse's bounding box, scaled by the radii."""
        cx, cy = cx - self.ox, cy - self.oy
        x0 = max(0, int(math.floor(cx - rx - 1)))
        x1 = min(self.w, int(math.ceil(cx + rx + 1)))
        y0 = max(0, int(math.floor(cy - ry - 1)))
        y1 = min(self.h, int(math.ceil(cy + ry + 1)))
        if x0 >= x1 or y0 >= y1:
            return None
        yy, xx = np.mgrid[y0:y1, x0:x1]
        return (y0, y1, x0, x1), (xx + 0.5 - cx) / rx, (yy + 0.5 - cy) / ry

    # -- basic filling -------------------------------------------------
    def fill(self, mask, color):
        """Paints colour into every pixel where mask is true."""
        self.a[mask, 0:3] = color[:3]
        self.a[mask, 3] = 255

    def px(self, x, y, color):
        """Paints one pixel when it lies inside the canvas."""
        x, y = int(x) - self.ox, int(y) - self.oy
        if 0 <= x < self.w and 0 <= y < self.h:
            self.a[y, x, 0:3] = color[:3]
            self.a[y, x, 3] = 255

    def rect(self, x0, y0, x1, y1, color):
        """Fills the rectangle with corners (x0, y0) and (x1, y1), both included."""
        x0, x1, y0, y1 = int(x0) - self.ox, int(x1) - self.ox, int(y0) - self.oy, int(y1) - self.oy
        x0, x1 = max(0, int(x0)), min(self.w - 1, int(x1))
        y0, y1 = max(0, int(y0)), min(self.h - 1, int(y1))
        if x0 <= x1 and y0 <= y1:
            self.a[y0 : y1 + 1, x0 : x1 + 1, 0:3] = color[:3]
            self.a[y0 : y1 + 1, x0 : x1 + 1, 3] = 255

    def _pilmask(self, draw_fn):
        img = Image.new("L", (self.w, self.h), 0)
        draw_fn(ImageDraw.Draw(img))
        return np.array(img) > 127

    def poly(self, pts, color):
        """Fills a polygon given as (x, y) points."""
        m = self._pilmask(lambda d: d.polygon([(float(x) - self.ox, float(y) - self.oy) for x, y in pts], fill=255))
        self.fill(m, color)
        return m

    def line(self, x0, y0, x1, y1, color, width=1):
        """Draws a straight line of the given width."""
        ox, oy = self.ox, self.oy
        m = self._pilmask(lambda d: d.line([(x0 - ox, y0 - oy), (x1 - ox, y1 - oy)], fill=255, width=width))
        self.fill(m, color)
        return m

    def ellipse_mask(self, cx, cy, rx, ry):
        """Pixels whose centres lie inside the ellipse."""
        m = np.zeros((self.h, self.w), bool)
        g = self._grid(cx, cy, rx, ry)
        if g is not None:
            (y0, y1, x0, x1), u, v = g
            m[y0:y1, x0:x1] = u * u + v * v <= 1.0
        return m

    def ellipse(self, cx, cy, rx, ry, color):
        """Fills an ellipse with one colour."""
        m = self.ellipse_mask(cx, cy, rx, ry)
        self.fill(m, color)
        return m

    def ball(self, cx, cy, rx, ry, rmp, light=LIGHT, clip=None):
        """Fills an ellipse shaded with a ramp, lit from the top left."""
        g = self._grid(cx, cy, rx, ry)
        m = np.zeros((self.h, self.w), bool)
        if g is None:
            return m
        (y0, y1, x0, x1), u, v = g
        d = u * u + v * v
        sub = d <= 1.0
        if clip is not None:
            sub &= clip[y0:y1, x0:x1]
        s = -(u * light[0] + v * light[1])
        t = s * 0.75 + (1.0 - d) * 0.45
        n = len(rmp)
        # thresholds chosen so the lightest shade is a small highlight
        if n >= 4:
            idx = np.select([t > 0.72, t > 0.18, t > -0.38], [3, 2, 1], 0)
        elif n == 3:
            idx = np.select([t > 0.6, t > -0.25], [2, 1], 0)
        else:
            idx = np.where(t > 0.0, n - 1, 0)
        region = self.a[y0:y1, x0:x1]
        for i in range(n):
            mm = sub & (idx == i)
            region[mm, 0:3] = rmp[i][:3]
            region[mm, 3] = 255
        m[y0:y1, x0:x1] = sub
        return m

    def shade_mask(self, mask, rmp, cx, cy, rx, ry):
        """Recolours mask pixels with ramp shading of an ellipse around (cx, cy)."""
        tmp = Canvas(self.w, self.h, self.ox, self.oy)
        tmp.ball(cx, cy, rx, ry, rmp)
        inside = mask & (tmp.a[..., 3] > 0)
        self.a[inside] = tmp.a[inside]
        rest = mask & ~inside
        self.fill(rest, rmp[0])

    # -- composition ---------------------------------------------------
    def outline(self, color=OUTLINE, diagonal=False):
        """Adds a one-pixel outline around every opaque region."""
        op = self.a[..., 3] > 0
        ring = np.zeros_like(op)
        ring[1:, :] |= op[:-1, :]
        ring[:-1, :] |= op[1:, :]
        ring[:, 1:] |= op[:, :-1]
        ring[:, :-1] |= op[:, 1:]
        if diagonal:
            ring[1:, 1:] |= op[:-1, :-1]
            ring[:-1, :-1] |= op[1:, 1:]
            ring[1:, :-1] |= op[:-1, 1:]
            ring[:-1, 1:] |= op[1:, :-1]
        ring &= ~op
        self.fill(ring, color)
        return self

    def over(self, other, dx=0, dy=0):
        """Lays the opaque pixels of another canvas over this one, shifted by (dx, dy)."""
        h, w = other.h, other.w
        sx0, sy0 = max(0, -dx), max(0, -dy)
        tx0, ty0 = max(0, dx), max(0, dy)
        cw = min(w - sx0, self.w - tx0)
        ch = min(h - sy0, self.h - ty0)
        if cw <= 0 or ch <= 0:
            return self
        src = other.a[sy0 : sy0 + ch, sx0 : sx0 + cw]
        dst = self.a[ty0 : ty0 + ch, tx0 : tx0 + cw]
        m = src[..., 3] > 0
        dst[m] = src[m]
        return self

    def part(self, draw_fn, outline=True, diagonal=False):
        """Draws a part on its own layer, outlines it, and lays it over this canvas."""
        layer = Canvas(self.w, self.h, self.ox, self.oy)
        draw_fn(layer)
        if outline:
            layer.outline(diagonal=diagonal)
        self.over(layer)
        return layer

    def flipped(self, horizontal=True):
        """A mirrored copy (left-right, or top-bottom when horizontal is false)."""
        c = Canvas(self.w, self.h)
        c.a = self.a[:, ::-1].copy() if horizontal else self.a[::-1, :].copy()
        return c

    def shifted(self, dx, dy):
        """A copy moved by (dx, dy); pixels pushed out are lost."""
        c = Canvas(self.w, self.h)
        c.over(self, dx, dy)
        return c

    def copy(self):
        """An independent copy."""
        c = Canvas(self.w, self.h)
        c.a = self.a.copy()
        return c

    def rotated(self, quarter_turns):
        """A copy turned by quarter turns counter-clockwise (square canvases only)."""
        c = Canvas(self.w, self.h)
        c.a = np.rot90(self.a, quarter_turns).copy()
        return c

    def recolor(self, mapping):
        """Replaces exact colours by others, e.g. to make a variant."""
        rgb = self.a[..., 0:3]
        op = self.a[..., 3] > 0
        out = self.a.copy()
        for src, dst in mapping.items():
            m = op & np.all(rgb == np.array(src, np.uint8), axis=-1)
            out[m, 0:3] = dst
        self.a = out
        return self

    def darken(self, factor, tint=(0, 0, 0)):
        """Mixes every opaque pixel toward a tint by factor (0 keeps it as it is)."""
        op = self.a[..., 3] > 0
        rgb = self.a[..., 0:3].astype(np.float32)
        rgb = rgb + (np.array(tint, np.float32) - rgb) * factor
        self.a[op, 0:3] = np.round(rgb[op]).astype(np.uint8)
        return self

    def opaque_count(self):
        """How many pixels are drawn."""
        return int((self.a[..., 3] > 0).sum())


def _linear(v):
    c = np.asarray(v, np.float64) / 255.0
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


# Linear light of each 8-bit channel value.
LINEAR = _linear(np.arange(256))


def luminance(rgb_or_canvas, weights=None):
    """Mean relative luminance (0 black .. 1 white, linear light) of the drawn pixels; with
    weights, each drawn pixel counts that many times."""
    if isinstance(rgb_or_canvas, Canvas):
        rgb = rgb_or_canvas.a[..., 0:3][rgb_or_canvas.a[..., 3] > 0]
    else:
        rgb = np.asarray(rgb_or_canvas)[..., 0:3]
        rgb = rgb[~np.all(rgb == MAGENTA, axis=-1)]
    lum = LINEAR[rgb] @ np.array([0.2126, 0.7152, 0.0722])
    if weights is None:
        return float(lum.mean())
    return float((lum * weights).sum() / np.sum(weights))


def contrast(l1, l2):
    """Luminance contrast ratio of two mean luminances (1 = the same, 21 = black on white)."""
    return (max(l1, l2) + 0.05) / (min(l1, l2) + 0.05)


def to_image(canvas, background=MAGENTA):
    """The canvas as an RGB picture, empty pixels in the mask colour."""
    rgb = canvas.a[..., 0:3].copy()
    rgb[canvas.a[..., 3] == 0] = background
    return Image.fromarray(rgb, "RGB")


def strip(cells, cols, cw, ch):
    """Lays equal cells out in rows of cols cells and returns one canvas."""
    rows = (len(cells) + cols - 1) // cols
    out = Canvas(cw * cols, ch * rows)
    for i, c in enumerate(cells):
        if c is None:
            continue
        assert (c.w, c.h) == (cw, ch), (c.w, c.h, cw, ch)
        out.over(c, (i % cols) * cw, (i // cols) * ch)
    return out


def indexed(img):
    """The picture with an 8-bit palette of its own colours (in RGB order), when it has at most 256
    and is RGB; else the picture as it is. Same pixels: the game decodes either to the same ARGB."""
    colours = img.getcolors(256) if img.mode == "RGB" else None
    if not colours:
        return img
    palette = sorted(c for _, c in colours)
    arr = np.asarray(img)
    key = (arr[..., 0].astype(np.uint32) << 16) | (arr[..., 1].astype(np.uint32) << 8) | arr[..., 2]
    keys = np.array([(r << 16) | (g << 8) | b for r, g, b in palette], dtype=np.uint32)
    out = Image.fromarray(np.searchsorted(keys, key).astype(np.uint8), "P")
    out.putpalette([v for c in palette for v in c])
    return out


def save(canvas_or_image, path, palette=False):
    """Writes a PNG deterministically (no time stamps, fixed compression). With palette, a picture
    of at most 256 colours is written with an 8-bit palette: a quarter of the RGB data to inflate
    and unfilter, so the game decodes it several times faster."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img = canvas_or_image if isinstance(canvas_or_image, Image.Image) else to_image(canvas_or_image)
    if palette:
        indexed_img = indexed(img)
        if indexed_img is not img:
            indexed_img.save(path, format="PNG", optimize=False, compress_level=9, bits=8)
            return
    img.save(path, format="PNG", optimize=False, compress_level=9)


def periodic_noise(width, octaves, seed, amp=1.0):
    """A smooth 1-D curve that repeats every width pixels (sums of whole sine waves)."""
    x = np.arange(width) / width * 2 * math.pi
    y = np.zeros(width)
    for i, k in enumerate(octaves):
        phase = (seed * 2.399 + i * 1.7) % (2 * math.pi)
        y += np.sin(k * x + phase) / (1 + i * 0.8)
    return y * amp / max(1e-9, np.abs(y).max())


def hash01(*ints):
    """A repeatable pseudo-random number in [0, 1) from whole numbers."""
    h = 2166136261
    for v in ints:
        h ^= (int(v) & 0xFFFFFFFF)
        h = (h * 16777619) & 0xFFFFFFFF
        h ^= h >> 13
        h = (h * 1274126177) & 0xFFFFFFFF
    return (h & 0xFFFFFF) / float(0x1000000)
