"""Tiny SVG writing helpers shared by the sprite generator.

The game rasterises sprites with nanosvg (inside SDL2_image), so everything here sticks to what it
draws reliably: rect, circle, ellipse, polygon, path, groups with transforms, and linear/radial
gradients. Styling always goes through presentation attributes, never CSS.
"""

import math

from palette import INK


def fmt(v):
    """Short number text: at most two decimals, no trailing zeros."""
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{fmt(v)}"')
    return " ".join(out)


class Shape:
    """One element whose geometry is kept apart from its paint, so the same shape can be drawn
    once as a fat ink outline and once as a flat fill (that is how grouped parts get one shared
    silhouette outline instead of a seam at every overlap)."""

    def __init__(self, tag, transform=None, **geom):
        self.tag = tag
        self.geom = geom
        self.transform = transform

    def draw(self, **paint):
        return f"<{self.tag} {attrs(**self.geom, transform=self.transform, **paint)}/>"


def rect(x, y, w, h, rx=0, transform=None):
    return Shape("rect", transform, x=x, y=y, width=w, height=h, rx=rx or None)


def circle(cx, cy, r, transform=None):
    return Shape("circle", transform, cx=cx, cy=cy, r=r)


def ellipse(cx, cy, rx, ry, transform=None):
    return Shape("ellipse", transform, cx=cx, cy=cy, rx=rx, ry=ry)


def poly(points, transform=None):
    return Shape("polygon", transform, points=" ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points))


def path(d, transform=None):
    return Shape("path", transform, d=d)


def fill(shape, color, opacity=None):
    return shape.draw(fill=color, fill_opacity=opacity)


def ink(shape, color, sw=5, stroke=INK, opacity=None):
    """A filled shape with its own ink outline."""
    return shape.draw(fill=color, stroke=stroke, stroke_width=sw, stroke_linejoin="round",
                      fill_opacity=opacity)


def line_art(shape, sw=5, stroke=INK, opacity=None, dash=None, cap="round"):
    return shape.draw(fill="none", stroke=stroke, stroke_width=sw, stroke_linejoin="round",
                      stroke_linecap=cap, stroke_opacity=opacity, stroke_dasharray=dash)


def outlined(parts, sw=5, stroke=INK):
    """parts: list of (shape, colour). Draws one shared outline under all the fills."""
    out = [s.draw(fill=stroke, stroke=stroke, stroke_width=2 * sw, stroke_linejoin="round") for s, _ in parts]
    out += [fill(s, c) for s, c in parts]
    return "".join(out)


def group(body, transform=None, opacity=None):
    return f"<g {attrs(transform=transform, opacity=opacity)}>{body}</g>"


def pct(fraction):
    """Gradient geometry as a percentage of the shape's box: nanosvg reads bare numbers as pixels
    even in the default objectBoundingBox units."""
    return f"{fmt(float(fraction * 100))}%"


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{fmt(float(o))}" stop-color="{c}" stop-opacity="{fmt(float(a))}"/>'
                for o, c, a in _stops(stops))
    return (f'<linearGradient id="{gid}" x1="{pct(x1)}" y1="{pct(y1)}" x2="{pct(x2)}" y2="{pct(y2)}">'
            f"{s}</linearGradient>")


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{fmt(float(o))}" stop-color="{c}" stop-opacity="{fmt(float(a))}"/>'
                for o, c, a in _stops(stops))
    return f'<radialGradient id="{gid}" cx="{pct(cx)}" cy="{pct(cy)}" r="{pct(r)}">{s}</radialGradient>'


def _stops(stops):
    for st in stops:
        yield st if len(st) == 3 else (st[0], st[1], 1)


def document(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f"{d}{body}</svg>\n")


def crescent(cx, cy, r, y_cut, flat_r):
    """The shaded lower part of a ball: the circle below y_cut, bounded above by a flatter arc."""
    dy = y_cut - cy
    dx = math.sqrt(max(r * r - dy * dy, 0))
    x0, x1 = cx - dx, cx + dx
    return path(f"M{fmt(float(x0))} {fmt(float(y_cut))} A{r} {r} 0 0 0 {fmt(float(x1))} {fmt(float(y_cut))} "
                f"A{flat_r} {flat_r} 0 0 1 {fmt(float(x0))} {fmt(float(y_cut))} Z")


def star_points(cx, cy, r_out, r_in, n, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def regular(cx, cy, r, n, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360 / n)),
             cy + r * math.sin(math.radians(rot + i * 360 / n))) for i in range(n)]


def clip_to_box(points, x0, y0, x1, y1):
    """Sutherland-Hodgman clip of a convex polygon to an axis box (nanosvg has no clip paths)."""
    def clip(pts, inside, cross):
        out = []
        for i, p in enumerate(pts):
            q = pts[i - 1]
            if inside(p):
                if not inside(q):
                    out.append(cross(q, p))
                out.append(p)
            elif inside(q):
                out.append(cross(q, p))
        return out

    def at_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    def at_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)

    pts = list(points)
    for inside, cross in ((lambda p: p[0] >= x0, at_x(x0)), (lambda p: p[0] <= x1, at_x(x1)),
                          (lambda p: p[1] >= y0, at_y(y0)), (lambda p: p[1] <= y1, at_y(y1))):
        pts = clip(pts, inside, cross)
        if not pts:
            break
    return pts


def shade(hex_color, f):
    """f < 0 darkens toward ink-ish black, f > 0 lightens toward white."""
    r, g, b = (int(hex_color[i:i + 2], 16) for i in (1, 3, 5))
    if f < 0:
        r, g, b = (int(c * (1 + f)) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * f) for c in (r, g, b))
    return f"#{r:02X}{g:02X}{b:02X}"
