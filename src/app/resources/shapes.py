"""Shapes as signed distance functions: the distance in pixels from a point to the
shape's edge, negative inside. Distances give both crisp 16-colour glyphs and smooth
edges for the 24-bit pictures, from the same drawing."""

import math


class Shape:
    def __init__(self, distance, box):
        self.distance = distance  # (x, y) -> pixels, negative inside
        self.box = box  # (left, top, right, bottom) that holds every inside point

    def __or__(self, other):
        return Shape(lambda x, y: min(self.distance(x, y), other.distance(x, y)),
                     (min(self.box[0], other.box[0]), min(self.box[1], other.box[1]),
                      max(self.box[2], other.box[2]), max(self.box[3], other.box[3])))

    def __and__(self, other):
        return Shape(lambda x, y: max(self.distance(x, y), other.distance(x, y)),
                     (max(self.box[0], other.box[0]), max(self.box[1], other.box[1]),
                      min(self.box[2], other.box[2]), min(self.box[3], other.box[3])))

    def __sub__(self, other):
        return Shape(lambda x, y: max(self.distance(x, y), -other.distance(x, y)), self.box)

    def grown(self, amount):
        """The shape with its edge moved outwards (inwards for a negative amount)."""
        a = max(amount, 0)
        return Shape(lambda x, y: self.distance(x, y) - amount,
                     (self.box[0] - a, self.box[1] - a, self.box[2] + a, self.box[3] + a))

    def moved(self, dx, dy):
        return Shape(lambda x, y: self.distance(x - dx, y - dy),
                     (self.box[0] + dx, self.box[1] + dy, self.box[2] + dx, self.box[3] + dy))


def union(shapes):
    result = shapes[0]
    for s in shapes[1:]:
        result = result | s
    return result


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    # Close enough to a true distance for the thin, nearly round outlines drawn with it.
    def distance(x, y):
        u, v = (x - cx) / rx, (y - cy) / ry
        length = math.hypot(u, v)
        if length == 0:
            return -min(rx, ry)
        gradient = math.hypot(u / rx, v / ry) / length
        return (length - 1) / gradient
    return Shape(distance, (cx - rx, cy - ry, cx + rx, cy + ry))


def _segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy or 1)
    t = min(max(t, 0.0), 1.0)
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def stroke(points, width):
    """A line through the points with round ends and joins."""
    segments = list(zip(points, points[1:])) or [(points[0], points[0])]
    r = width / 2

    def distance(x, y):
        return min(_segment_distance(x, y, a[0], a[1], b[0], b[1]) for a, b in segments) - r
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return Shape(distance, (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r))


def arc(cx, cy, radius, start, end, width):
    """A round-ended stroke along a circle from angle start to end in degrees, clockwise
    on screen (y grows downwards), 0 pointing right."""
    a0, span = math.radians(start), math.radians((end - start) % 360 or 360)
    ends = [(cx + radius * math.cos(a), cy + radius * math.sin(a)) for a in (a0, a0 + span)]
    r = width / 2

    def distance(x, y):
        angle = (math.atan2(y - cy, x - cx) - a0) % (2 * math.pi)
        if angle <= span:
            return abs(math.hypot(x - cx, y - cy) - radius) - r
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - r
    reach = radius + r
    return Shape(distance, (cx - reach, cy - reach, cx + reach, cy + reach))


def polygon(points):
    """Any simple polygon."""
    n = len(points)

    def distance(x, y):
        nearest = min(_segment_distance(x, y, *points[i], *points[(i + 1) % n]) for i in range(n))
        inside = False
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -nearest if inside else nearest
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return Shape(distance, (min(xs), min(ys), max(xs), max(ys)))


def rounded_rect(left, top, right, bottom, r):
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hx, hy = (right - left) / 2 - r, (bottom - top) / 2 - r

    def distance(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return Shape(distance, (left, top, right, bottom))
