"""Bitmap fonts: 256 cells from code 33, white glyphs with a dark outline.

Glyphs are rasterised from Debian's DejaVu fonts at four times the size,
squeezed to fit the advance when they are too wide, reduced with a box filter
and cut at half coverage, so every pixel is either glyph or not.  The glyphs
are white (lightly shaded at the bottom) so the game can tint text by its
drawing colour; the outline keeps text readable on any backdrop.
"""

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from pix import OUTLINE, Canvas, strip

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
FIRST = 33
CELLS = 256

# (cell w, cell h, advance, glyph max width, baseline, cap height, font file, shadow)
MAIN = (32, 32, 16, 12, 22, 14, "DejaVuSans-Bold.ttf", True)
TINY = (16, 16, 8, 6, 12, 8, "DejaVuSansCondensed-Bold.ttf", False)


def drawn_codes():
    """Character codes that get a glyph: printable ASCII and Latin-1."""
    return [c for c in range(FIRST, FIRST + CELLS) if (c <= 126) or (161 <= c <= 255)]


def _glyph(ch, fmt):
    cw, chh, adv, maxw, base, cap, fontfile, shadow = fmt
    S = 4
    size = int(round(cap * S / 0.729))
    f = ImageFont.truetype(FONT_DIR + fontfile, size)
    W, H = cw * S * 2, chh * S
    img = Image.new("L", (W, H), 0)
    d = ImageDraw.Draw(img)
    d.text((W // 4, base * S), ch, font=f, fill=255, anchor="ls")
    a = np.array(img)
    cols = np.nonzero(a.max(axis=0) > 40)[0]
    if len(cols) == 0:
        return np.zeros((chh, cw), bool)
    x0, x1 = cols[0], cols[-1] + 1
    ink = a[:, x0:x1]
    limit = maxw * S
    if ink.shape[1] > limit:
        ink = np.array(Image.fromarray(ink).resize((limit, H), Image.LANCZOS))
    # centre the ink on the middle of the advance, on the 4x grid
    out = np.zeros((H, cw * S), np.uint8)
    w = ink.shape[1]
    left = (adv * S) // 2 - w // 2
    left = max(S, left)
    out[:, left : left + w] = ink[:, : min(w, cw * S - left)]
    small = np.array(Image.fromarray(out).resize((cw, chh), Image.BOX))
    return small > 115


def font_canvas(fmt):
    cw, chh, adv, maxw, base, cap, fontfile, shadow = fmt
    codes = set(drawn_codes())
    cells = []
    for i in range(CELLS):
        code = FIRST + i
        c = Canvas(cw, chh)
        if code in codes:
            ch = "-" if code == 173 else bytes([code]).decode("latin-1")
            m = _glyph(ch, fmt)
            c.fill(m, (255, 255, 255))
            low = m.copy()
            low[: base - cap // 3, :] = False
            c.fill(low, (226, 226, 226))
            if shadow:
                c.outline(OUTLINE, diagonal=True)
                c.fill(np.roll(np.roll(c.a[..., 3] > 0, 1, 0), 1, 1) & (c.a[..., 3] == 0), OUTLINE)
            else:
                c.outline(OUTLINE, diagonal=True)
        cells.append(c)
    return strip(cells, 16, cw, chh)


def main_font():
    """main.png: 32x32 cells, advance 16."""
    return font_canvas(MAIN)


def tiny_font():
    """tiny.png: 16x16 cells, advance 8."""
    return font_canvas(TINY)
