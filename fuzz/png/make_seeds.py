#!/usr/bin/python3
"""Writes the seed pictures of the png fuzz target: tiny PNGs in every colour type, several bit
depths, with transparency, and interlaced.  Usage: make_seeds.py DIR"""
import struct
import sys
import zlib
from pathlib import Path

from PIL import Image

ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2)]


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(
        ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def raw_png(width, height, colour_type, depth, rows, interlaced=False, extra=b""):
    """A PNG from rows of samples (tuples of ints), written by hand for the forms PIL does not
    write (16-bit colour, interlacing)."""
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]

    def pack_row(samples):
        if depth == 16:
            return b"".join(struct.pack(">H", v) for v in samples)
        if depth == 8:
            return bytes(samples)
        bits, out, acc, n = depth, bytearray(), 0, 0
        for v in samples:
            acc = (acc << bits) | v
            n += bits
            if n == 8:
                out.append(acc)
                acc, n = 0, 0
        if n:
            out.append(acc << (8 - n))
        return bytes(out)

    data = bytearray()
    passes = ADAM7 if interlaced else [(0, 0, 1, 1)]
    for x0, y0, dx, dy in passes:
        for y in range(y0, height, dy):
            samples = [s for x in range(x0, width, dx) for s in rows[y][x]]
            if samples:
                data += b"\x00" + pack_row(samples)
    assert all(len(p) == channels for r in rows for p in r)
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 1 if interlaced else 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra +
            chunk(b"IDAT", zlib.compress(bytes(data), 9)) + chunk(b"IEND", b""))


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    w, h = 5, 4

    rgba = Image.new("RGBA", (w, h))
    rgba.putdata([(40 * x, 60 * y, 255 if (x + y) % 3 == 0 else 0, 255 - 50 * x)
                  for y in range(h) for x in range(w)])
    rgba.save(out / "rgba8.png")
    rgba.convert("RGB").save(out / "rgb8.png")

    pal = Image.new("P", (w, h))
    pal.putpalette([255, 0, 255, 0, 128, 0, 10, 20, 30, 200, 200, 0])
    pal.putdata([(x + y) % 4 for y in range(h) for x in range(w)])
    pal.save(out / "palette_trns.png", transparency=0)
    pal.save(out / "palette_2bit.png", bits=2)

    grey = Image.new("L", (w, h))
    grey.putdata([12 * (x + w * y) for y in range(h) for x in range(w)])
    grey.save(out / "grey8.png")
    grey.convert("LA").save(out / "grey_alpha8.png")
    grey.convert("1").save(out / "grey1.png")
    grey16 = Image.new("I;16", (w, h))
    grey16.putdata([3000 * (x + w * y) for y in range(h) for x in range(w)])
    grey16.save(out / "grey16.png")

    rows16 = [[(4000 * x, 9000 * y, 65535 - 3000 * x, 65535 if x else 0) for x in range(w)]
              for y in range(h)]
    (out / "rgba16.png").write_bytes(raw_png(w, h, 6, 16, rows16))
    rows_rgb = [[(30 * x, 25 * y, 3 * x * y) for x in range(9)] for y in range(9)]
    (out / "rgb8_interlaced.png").write_bytes(raw_png(9, 9, 2, 8, rows_rgb, interlaced=True))
    rows_grey = [[((x + y) % 16,) for x in range(9)] for y in range(7)]
    (out / "grey4_interlaced.png").write_bytes(raw_png(9, 7, 0, 4, rows_grey, interlaced=True))
    # Colour key on an RGB picture (tRNS with one colour), 16-bit.
    trns = chunk(b"tRNS", struct.pack(">HHH", 65535, 0, 65535))
    rows_key = [[(65535, 0, 65535) if x == y else (1000 * x, 2000 * y, 300) for x in range(4)]
                for y in range(4)]
    (out / "rgb16_colour_key.png").write_bytes(raw_png(4, 4, 2, 16, rows_key, extra=trns))


if __name__ == "__main__":
    main()
