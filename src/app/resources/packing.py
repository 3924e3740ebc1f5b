"""The packed form of Setup.exe's bitmaps, which app/picture/unpack reads back: the size
unpacked (4 bytes, little-endian), then groups of a flag byte and up to eight items, the
lowest flag bit first. A set bit is a literal byte; a clear one a copy of earlier output,
two bytes: the distance back less one in the low 12 bits, the length less 3 in the high 4.
The pictures' flat areas and repeated rows shrink to about a third."""

import struct

WINDOW = 4096
MIN_COPY = 3
MAX_COPY = MIN_COPY + 15
CHAIN = 256  # earlier places tried for each copy; more finds little more


def pack(data):
    out = bytearray(struct.pack("<I", len(data)))
    places = {}  # three bytes -> where they occurred, latest last
    at = 0
    while at < len(data):
        flags_at = len(out)
        out.append(0)
        for bit in range(8):
            if at >= len(data):
                break
            length, distance = _longest_copy(data, at, places)
            if length >= MIN_COPY:
                code = (distance - 1) | (length - MIN_COPY) << 12
                out += struct.pack("<H", code)
            else:
                length = 1
                out[flags_at] |= 1 << bit
                out.append(data[at])
            for place in range(at, at + length):
                places.setdefault(data[place:place + MIN_COPY], []).append(place)
            at += length
    return bytes(out)


def _longest_copy(data, at, places):
    best_length, best_distance = 0, 0
    for start in reversed(places.get(data[at:at + MIN_COPY], [])[-CHAIN:]):
        distance = at - start
        if distance > WINDOW:
            break
        length = 0
        while length < MAX_COPY and at + length < len(data) and data[start + length] == data[at + length]:
            length += 1
        if length > best_length:
            best_length, best_distance = length, distance
    return best_length, best_distance
