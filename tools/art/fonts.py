"""Bitmap fonts: 256 cells from code 33, white glyphs with a dark outline.

Glyphs are rasterised from Debian's DejaVu fonts at four times the size (the
main font from the monospaced face, whose letters are designed for one fixed
advance, so narrow letters leave no wide gaps),
squeezed to fit the advance when they are too wide, reduced with a box filter
and cut at half coverage, so every pixel is either glyph or not.  The glyphs
are white (lightly shaded at the bottom) so the game can tint text by its
drawing colour; the outline keeps text readable on any backdrop.
"""

import unicodedata

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from pix import OUTLINE, Canvas, strip

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
FIRST = 33
CELLS = 256

# (cell w, cell h, advance, glyph max width, baseline, cap height, font file, shadow)
MAIN = (32, 32, 16, 13, 22, 14, "DejaVuSansMono-Bold.ttf", True)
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


# Accents of the tiny font's capitals, drawn by hand above the letter (rows 1-2 of the cell, the
# letter starts at row 4): at 8 pixels a rasterised accent melts into one blob, and À, Á, Â, Ã,
# Ä and Å must stay apart.
ACCENTS = {
    "\u0300": ["X..", ".X."],  # grave
    "\u0301": ["..X", ".X."],  # acute
    "\u0302": [".X.", "X.X"],  # circumflex
    "\u0303": [".X.X", "X.X."],  # tilde
    "\u0308": ["X.X", "..."],  # diaeresis
    "\u030a": [".X.", "X.X", ".X."],  # ring
}


def _accented_capital(ch, fmt):
    """The glyph of an accented capital of the tiny font, or None to rasterise it as it is."""
    parts = unicodedata.normalize("NFD", ch)
    if fmt is not TINY or len(parts) != 2 or not parts[0].isupper() or parts[1] not in ACCENTS:
        return None
    m = _glyph(parts[0], fmt)
    top = fmt[4] - fmt[5]
    m[: top - 1, :] = False
    cols = np.nonzero(m.any(axis=0))[0]
    centre = (cols[0] + cols[-1] + 1) // 2 if len(cols) else fmt[2] // 2
    rows = ACCENTS[parts[1]]
    y0 = top - 1 - len(rows)
    for dy, row in enumerate(rows):
        for dx, v in enumerate(row):
            if v == "X":
                m[max(0, y0 + dy), centre - len(row) // 2 + dx] = True
    return m


def font_canvas(fmt):
    cw, chh, adv, maxw, base, cap, fontfile, shadow = fmt
    codes = set(drawn_codes())
    cells = []
    for i in range(CELLS):
        code = FIRST + i
        c = Canvas(cw, chh)
        if code in codes:
            ch = "-" if code == 173 else bytes([code]).decode("latin-1")
            m = _accented_capital(ch, fmt)
            if m is None:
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
