"""A canvas with smooth edges for the 24-bit pictures and the icon."""

import math


def _mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def gradient(stops):
    """A colour along t in 0..1 through (t, (r, g, b)) stops, eased between them."""
    def colour(t):
        t = min(max(t, 0.0), 1.0)
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t <= t1:
                u = (t - t0) / (t1 - t0)
                return _mix(c0, c1, u * u * (3 - 2 * u))
        return stops[-1][1]
    return colour


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        # Premultiplied red, green, blue, alpha per pixel, 0..1; starts transparent.
        self.pixels = [[(0.0, 0.0, 0.0, 0.0)] * width for _ in range(height)]

    def fill(self, shape, colour, opacity=1.0):
        """Paints the shape over what is there; colour is (r, g, b) in 0..255 or a
        function of the pixel centre giving one."""
        left, top, right, bottom = shape.box
        for y in range(max(0, math.floor(top) - 1), min(self.height, math.ceil(bottom) + 1)):
            row = self.pixels[y]
            for x in range(max(0, math.floor(left) - 1), min(self.width, math.ceil(right) + 1)):
                cx, cy = x + 0.5, y + 0.5
                coverage = min(max(0.5 - shape.distance(cx, cy), 0.0), 1.0) * opacity
                if coverage == 0:
                    continue
                r, g, b = colour(cx, cy) if callable(colour) else colour
                pr, pg, pb, pa = row[x]
                keep = 1 - coverage
                row[x] = (r / 255 * coverage + pr * keep, g / 255 * coverage + pg * keep,
                          b / 255 * coverage + pb * keep, coverage + pa * keep)

    def rgb_rows(self):
        return [[tuple(round(c * 255) for c in p[:3]) for p in row] for row in self.pixels]

    def rgba_rows(self):
        rows = []
        for row in self.pixels:
            out = []
            for r, g, b, a in row:
                if a == 0:
                    out.append((0, 0, 0, 0))
                else:
                    out.append((round(r / a * 255), round(g / a * 255), round(b / a * 255), round(a * 255)))
            rows.append(out)
        return rows
