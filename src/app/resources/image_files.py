"""Writers of Setup.exe's pictures: packed DIBs (packing.py) and ICO."""

import struct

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


def write_ico(path, images):
    """images: square pictures, each rows top to bottom of (red, green, blue, alpha)."""
    blobs = []
    for rows in images:
        size = len(rows)
        colour = b"".join(bytes(c for r, g, b, a in row for c in (b, g, r, a)) for row in reversed(rows))
        # The AND mask still matters to Windows versions that draw icons without alpha.
        mask = b""
        for row in reversed(rows):
            bits = 0
            for r, g, b, a in row:
                bits = (bits << 1) | (a == 0)
            mask += _padded(bits.to_bytes((size + 7) // 8, "big"))
        # The height of an icon's header counts the colour and the mask rows together.
        blobs.append(_info_header(size, 2 * size, 32, len(colour) + len(mask)) + colour + mask)
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for rows, blob in zip(images, blobs):
        size = len(rows) % 256  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(directory + entries + b"".join(blobs))
