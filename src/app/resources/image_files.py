"""Writers of Setup.exe's pictures: packed DIBs (packing.py) and ICO."""

import struct
import zlib

from packing import pack

# The 16 VGA colours in the order Windows gives them in 4-bit bitmaps, as (red, green, blue).
VGA_PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def _info_header(width, height, bits, image_size, colours=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 2835, 2835, colours, 0)


def _padded(row):
    return row + b"\0" * (-len(row) % 4)


def write_packed_dib(path, rows, palette=VGA_PALETTE):
    """rows: top to bottom, each a list of palette indices; 4 bits a pixel for a palette
    of up to 16 colours, else 8. What a BMP file holds after its file header (the info
    header, the colour table, the rows bottom to top), packed."""
    width, height = len(rows[0]), len(rows)
    bits = 4 if len(palette) <= 16 else 8
    data = b""
    for row in reversed(rows):  # DIB rows run bottom to top
        if bits == 4:
            packed = bytes((row[x] << 4) | (row[x + 1] if x + 1 < width else 0) for x in range(0, width, 2))
        else:
            packed = bytes(row)
        data += _padded(packed)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    info = _info_header(width, height, bits, len(data), len(palette)) + table
    with open(path, "wb") as f:
        f.write(pack(info + data))


def _png(rows):
    """rows: top to bottom, each of (red, green, blue, alpha). Each row takes the PNG filter
    that leaves the smallest differences, as PNG encoders choose."""
    width = len(rows[0])
    lines = [bytes(c for pixel in row for c in pixel) for row in rows]
    data = b""
    above = bytes(4 * width)
    for line in lines:
        candidates = [_filtered(kind, line, above) for kind in range(5)]
        data += min(candidates, key=lambda c: sum(min(v, 256 - v) for v in c[1:]))
        above = line
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    header = struct.pack(">IIBBBBB", width, len(rows), 8, 6, 0, 0, 0)  # 8 bits, RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b"")


def _filtered(kind, line, above):
    out = bytearray([kind])
    for x, value in enumerate(line):
        left = line[x - 4] if x >= 4 else 0
        up = above[x]
        corner = above[x - 4] if x >= 4 else 0
        if kind == 0:
            guess = 0
        elif kind == 1:
            guess = left
        elif kind == 2:
            guess = up
        elif kind == 3:
            guess = (left + up) // 2
        else:
            p = left + up - corner
            guess = min((abs(p - left), 0, left), (abs(p - up), 1, up), (abs(p - corner), 2, corner))[2]
        out.append((value - guess) & 255)
    return bytes(out)


def write_ico(path, images):
    """images: square pictures, each rows top to bottom of (red, green, blue, alpha). The
    images are PNG, as Windows takes them in icons since Vista, a third of their size as
    bitmaps."""
    blobs = [_png(rows) for rows in images]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for rows, blob in zip(images, blobs):
        size = len(rows) % 256  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(directory + entries + b"".join(blobs))
