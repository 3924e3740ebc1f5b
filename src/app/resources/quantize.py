"""Reduces a picture to a palette of 256 colours, for an 8-bit bitmap a third the size of
a 24-bit one. The palette comes from a median cut of the picture's own colours, and the
error of each pixel is spread over its neighbours (Floyd-Steinberg), so that the sky's
long gradients show no bands."""


def _median_cut(colours, boxes):
    """colours: the (r, g, b) of every pixel; splits the box of the largest spread times
    pixels at its median until there are `boxes` of them, and gives each box's mean
    colour. Weighing by pixels spends the palette on the large areas, where bands show."""
    work = [colours]
    while len(work) < boxes:
        widest, channel, spread = None, 0, -1
        for i, box in enumerate(work):
            if len(box) < 2:
                continue
            for c in range(3):
                values = [colour[c] for colour in box]
                weight = (max(values) - min(values)) * len(box)
                if weight > spread:
                    widest, channel, spread = i, c, weight
        if widest is None or spread == 0:
            break
        box = sorted(work.pop(widest), key=lambda colour: colour[channel])
        work += [box[: len(box) // 2], box[len(box) // 2:]]
    return [tuple(round(sum(colour[c] for colour in box) / len(box)) for c in range(3)) for box in work]


def _nearest(palette, colour, cache):
    key = tuple(min(max(round(c), 0), 255) for c in colour)
    if key not in cache:
        cache[key] = min(range(len(palette)),
                         key=lambda i: sum((p - c) ** 2 for p, c in zip(palette[i], key)))
    return cache[key]


def quantize(rows, colours=256):
    """rows: top to bottom, each a list of (r, g, b); gives (palette, rows of indices)."""
    palette = _median_cut([colour for row in rows for colour in row], colours)
    height, width = len(rows), len(rows[0])
    error = [[list(map(float, colour)) for colour in row] for row in rows]
    indexed, cache = [], {}
    for y in range(height):
        out = []
        for x in range(width):
            wanted = error[y][x]
            index = _nearest(palette, wanted, cache)
            out.append(index)
            # Bounded, so that a run of error cannot pick a stray colour from another part of the picture.
            miss = [min(max(w - p, -16.0), 16.0) for w, p in zip(wanted, palette[index])]
            for dx, dy, share in ((1, 0, 7 / 16), (-1, 1, 3 / 16), (0, 1, 5 / 16), (1, 1, 1 / 16)):
                if 0 <= x + dx < width and y + dy < height:
                    neighbour = error[y + dy][x + dx]
                    for c in range(3):
                        neighbour[c] += miss[c] * share
        indexed.append(out)
    return palette, indexed
