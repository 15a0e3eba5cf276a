"""Room decoration sprites: three empty room backdrops and the furniture variants placed on them.

Backdrops are 720x1280 (the reference screen). The wall ends and the floor begins at FLOOR_Y, so
standing furniture placed with its bottom edge between FLOOR_Y + 60 and the bottom of the screen reads
as standing on the floor. Furniture viewBoxes are their intended size in reference pixels; each item's
soft contact shadow sits on the viewBox's bottom edge. Variant 0 of every item is the dashed
"empty slot" placeholder with the same viewBox as the real variants.
"""

import math

from palette import *  # noqa: F401,F403
from svg import (circle, document, ellipse, fill, group, ink, line_art, linear, outlined, path, poly,
                 radial, rect, regular, shade, star_points)

SW = 5
FLOOR_Y = 820


# ---------------------------------------------------------------- backdrops

def _room(wall_top, wall_bottom, wall_pattern, floor):
    w, h = 720, 1280
    defs = linear("wall", [(0, wall_top), (1, wall_bottom)])
    defs += linear("shadow", [(0, INK, 0.22), (1, INK, 0)])
    defs += radial("lamp", [(0, WHITE, 0.3), (1, WHITE, 0)], cy=0.3)
    body = fill(rect(0, 0, w, FLOOR_Y), "url(#wall)") + wall_pattern
    body += fill(ellipse(360, 360, 420, 380), "url(#lamp)")
    body += fill(rect(0, 0, w, 46), WHITE, 0.55) + fill(rect(0, 46, w, 8), INK, 0.12)
    body += floor
    body += fill(rect(0, FLOOR_Y + 34, w, 60), "url(#shadow)")
    body += fill(rect(0, FLOOR_Y, w, 34), CREAM) + fill(rect(0, FLOOR_Y + 28, w, 6), CREAM_DEEP)
    body += fill(rect(0, FLOOR_Y - 4, w, 4), INK, 0.25)
    return document(w, h, body, defs)


def _floor_boards(light, dark, lines):
    y0, y1 = FLOOR_Y, 1280
    body = fill(rect(0, y0, 720, y1 - y0), light)
    for i in range(-6, 16):
        x_top = i * 60
        x_bot = 360 + (x_top - 360) * 2.2
        body += line_art(path(f"M{x_top} {y0} L{x_bot:.1f} {y1}"), 3, lines, 0.5)
    for k, y in enumerate((900, 1000, 1130)):
        for i in range(-2, 10):
            x = i * 110 + (k % 2) * 55 + 20
            body += line_art(path(f"M{x} {y} L{x + 4} {y + 14}"), 2.5, dark, 0.35)
    return body


def room_living_bg():
    stripes = "".join(fill(rect(x, 54, 36, FLOOR_Y - 54), WHITE, 0.12) for x in range(20, 720, 90))
    stripes += fill(rect(0, 600, 720, 14), WHITE, 0.35) + fill(rect(0, 614, 720, 4), INK, 0.08)
    return _room("#FFE3C4", "#F9CFA6", stripes, _floor_boards(WOOD_LIGHT, WOOD_DEEP, WOOD_DEEP))


def room_bedroom_bg():
    dots = ""
    for row in range(11):
        for col in range(10):
            x = 36 + col * 72 + (row % 2) * 36
            y = 100 + row * 64
            if y < FLOOR_Y - 30:
                dots += fill(poly(star_points(x, y, 7, 3, 4)) if (row + col) % 3 == 0 else circle(x, y, 4), WHITE, 0.45)
    carpet = fill(rect(0, FLOOR_Y, 720, 1280 - FLOOR_Y), "#C9D4EE")
    for y in range(FLOOR_Y + 60, 1280, 70):
        carpet += line_art(path(f"M0 {y} Q180 {y - 10} 360 {y} T720 {y}"), 3, WHITE, 0.25)
    return _room("#E4DAF7", "#CFC2EE", dots, carpet)


def room_kitchen_bg():
    tiles = fill(rect(0, 470, 720, FLOOR_Y - 470), WHITE, 0.55)
    for x in range(0, 721, 60):
        tiles += line_art(path(f"M{x} 470 L{x} {FLOOR_Y}"), 2.5, MINT_DEEP, 0.25)
    for y in range(470, FLOOR_Y, 60):
        tiles += line_art(path(f"M0 {y} L720 {y}"), 2.5, MINT_DEEP, 0.25)
    tiles += fill(rect(0, 460, 720, 12), MINT_DEEP, 0.5)
    floor = fill(rect(0, FLOOR_Y, 720, 1280 - FLOOR_Y), CREAM)
    rows = [FLOOR_Y, 900, 1000, 1125, 1280]
    for r in range(len(rows) - 1):
        ya, yb = rows[r], rows[r + 1]
        for i in range(-8, 20):
            if (i + r) % 2:
                continue
            xs = [360 + (i * 72 - 360) * (1 + 1.2 * (y - FLOOR_Y) / 460) for y in (ya, yb)]
            xe = [360 + ((i + 1) * 72 - 360) * (1 + 1.2 * (y - FLOOR_Y) / 460) for y in (ya, yb)]
            floor += fill(poly([(xs[0], ya), (xe[0], ya), (xe[1], yb), (xs[1], yb)]), SKY_LIGHT)
    return _room("#D9F5EC", "#BDEBDD", tiles, floor)


# ---------------------------------------------------------------- helpers

def _shadow(w, h, rx=None):
    rx = rx or w * 0.42
    return fill(ellipse(w / 2, h - 7, rx, 6.5), INK, 0.16)


def _shine(x, y, w, h=6):
    return fill(rect(x, y, w, h, h / 2), WHITE, 0.45)


def placeholder(w, h, rx=24):
    def draw():
        body = rect(8, 8, w - 16, h - 16, min(rx, (min(w, h) - 16) / 2)).draw(
            fill=WHITE, fill_opacity=0.2, stroke=INK, stroke_opacity=0.4, stroke_width=4,
            stroke_dasharray="14 10", stroke_linecap="round")
        r = min(w, h) * 0.16
        cx, cy = w / 2, h / 2
        body += circle(cx, cy, r).draw(fill=WHITE, fill_opacity=0.55, stroke=INK, stroke_opacity=0.4, stroke_width=3)
        body += line_art(path(f"M{cx - r * 0.5:.1f} {cy} L{cx + r * 0.5:.1f} {cy} M{cx} {cy - r * 0.5:.1f} L{cx} {cy + r * 0.5:.1f}"),
                         max(3, r * 0.22), INK, 0.5)
        return document(w, h, body)
    return draw


# ---------------------------------------------------------------- living room

def sofa(colour, arms, legs, cushions, tufted=False):
    w, h = 360, 200
    deep = shade(colour, -0.2)
    parts = []
    if legs == "wood":
        parts += [(rect(44, 150, 16, 38, 5), WOOD_DEEP), (rect(300, 150, 16, 38, 5), WOOD_DEEP)]
    elif legs == "metal":
        parts += [(poly([(48, 150), (58, 150), (46, 190), (40, 190)]), INK_SOFT),
                  (poly([(302, 150), (312, 150), (320, 190), (314, 190)]), INK_SOFT)]
    else:
        parts += [(rect(30, 150, 300, 36, 10), deep)]
    parts += [(rect(42, 18, 276, 110, 34 if arms == "round" else 14), colour), (rect(24, 104, 312, 62, 16), colour)]
    if arms == "round":
        parts += [(rect(8, 62, 60, 110, 30), colour), (rect(292, 62, 60, 110, 30), colour)]
    else:
        parts += [(rect(10, 58, 52, 112, 10), colour), (rect(298, 58, 52, 112, 10), colour)]
    body = _shadow(w, h, 170) + outlined(parts, SW / 1.6)
    body += fill(rect(30, 140, 300, 22, 10), deep, 0.8)
    seat_x0, seat_x1 = 66, 294
    cw = (seat_x1 - seat_x0) / cushions
    for i in range(cushions):
        body += ink(rect(seat_x0 + i * cw + 2, 100, cw - 4, 38, 12), shade(colour, 0.12), 3.5)
        body += ink(rect(seat_x0 + i * cw + 8, 34, cw - 16, 64, 16), shade(colour, 0.08), 3.5)
        if tufted:
            for dx in (0.3, 0.7):
                body += fill(circle(seat_x0 + i * cw + cw * dx, 64, 4), deep)
    for x in (38, 322):
        body += fill(ellipse(x, 86, 16, 7), WHITE, 0.3)
    if legs == "none":
        body += fill(rect(120, 70, 44, 36, 10, transform="rotate(-8 142 88)"), SUN)
        body += line_art(rect(120, 70, 44, 36, 10, transform="rotate(-8 142 88)"), 3.5)
    body += _shine(70, 26, 120)
    return lambda: document(w, h, body)


def lamp(colour, shade_kind, pole):
    w, h = 120, 320
    glow_defs = radial("glow", [(0, SUN_LIGHT, 0.8), (1, SUN_LIGHT, 0)])
    body = _shadow(w, h, 40) + fill(ellipse(60, 120, 58, 70), "url(#glow)")
    body += ink(rect(55, 96, 10, 200, 4), pole, 3.5)
    body += ink(ellipse(60, 300, 34, 10), pole, 4)
    body += fill(ellipse(60, 297, 26, 5), WHITE, 0.3)
    if shade_kind == "cone":
        sh, bottom = poly([(34, 18), (86, 18), (108, 100), (12, 100)]), 100
    elif shade_kind == "dome":
        sh, bottom = path("M10 96 C10 40 32 18 60 18 C88 18 110 40 110 96 Z"), 96
    elif shade_kind == "drum":
        sh, bottom = rect(16, 22, 88, 78, 12), 100
    else:
        sh, bottom = circle(60, 60, 44), 104
    body += ink(sh, colour, SW)
    body += fill(ellipse(60, bottom - 2, 26, 5), SUN_LIGHT, 0.9)
    body += fill(rect(30, 34, 10, 40, 5, transform="rotate(12 35 54)"), WHITE, 0.45)
    body += line_art(path(f"M24 {bottom - 14} L96 {bottom - 14}"), 3, shade(colour, -0.2), 0.6) if shade_kind != "globe" else ""
    return lambda: document(w, h, body, glow_defs)


def rug(colour, trim, shape_kind, pattern):
    w, h = 400, 120
    outer = ellipse(200, 60, 190, 52) if shape_kind == "oval" else rect(14, 12, 372, 96, 18)
    inner = ellipse(200, 60, 160, 38) if shape_kind == "oval" else rect(34, 26, 332, 68, 10)
    body = ""
    if pattern == "fringe":
        for x in range(18, 392, 12):
            body += line_art(path(f"M{x} 8 L{x} 112"), 3, CREAM_DEEP)
        outer = rect(30, 12, 340, 96, 8)
        inner = rect(48, 26, 304, 68, 6)
    body += ink(outer, colour, SW)
    body += line_art(inner, 6, trim)
    if pattern == "stripes":
        for x in range(80, 340, 40):
            body += line_art(path(f"M{x} 40 L{x} 80"), 7, trim, 0.8)
    elif pattern == "ring":
        body += fill(ellipse(200, 60, 90, 20), trim, 0.8) + fill(ellipse(200, 60, 50, 10), colour)
    elif pattern == "fringe":
        zig = "M60 60 " + " ".join(f"L{60 + i * 20} {48 if i % 2 else 72}" for i in range(1, 15))
        body += line_art(path(zig), 6, trim)
    else:
        for i, x in enumerate(range(90, 320, 34)):
            body += fill(circle(x, 60 + (6 if i % 2 else -6), 6), trim)
    body += fill(ellipse(140, 36, 60, 6), WHITE, 0.2)
    return lambda: document(w, h, body)


def plant(pot, foliage):
    w, h = 140, 240
    body = _shadow(w, h, 46)
    if foliage == "leaves":
        for ang, ln in ((-50, 70), (-20, 84), (15, 84), (45, 70), (-2, 96)):
            body += ink(ellipse(70, 150 - ln / 2 - 10, 18, ln / 2, transform=f"rotate({ang} 70 150)"), LEAF, 4)
            body += line_art(path(f"M70 150 L70 {150 - ln + 4}"), 2.5, LEAF_DEEP).replace("/>", f' transform="rotate({ang} 70 150)"/>')
    elif foliage == "snake":
        for x, top, lean in ((48, 30, -10), (70, 10, 0), (92, 38, 10), (60, 56, -4), (82, 60, 6)):
            blade = poly([(x - 11, 156), (x + lean, top), (x + 11, 156)])
            body += ink(blade, LEAF_DEEP, 4)
            body += line_art(path(f"M{x} 150 L{x + lean * 0.8} {top + 20}"), 3, SUN_LIGHT, 0.7)
    elif foliage == "bush":
        blobs = [circle(x, y, r) for x, y, r in ((46, 110, 30), (94, 110, 30), (70, 80, 38), (70, 128, 30))]
        body += outlined([(b, LEAF) for b in blobs], 2.5)
        for x, y in ((52, 90), (84, 72), (92, 112), (60, 124)):
            body += fill(circle(x, y, 6), CORAL)
        body += fill(ellipse(58, 66, 12, 6, transform="rotate(-30 58 66)"), WHITE, 0.4)
    else:
        parts = [(rect(54, 40, 32, 120, 16), MINT_DEEP), (rect(24, 76, 22, 50, 11), MINT_DEEP),
                 (rect(94, 60, 22, 56, 11), MINT_DEEP), (rect(30, 112, 34, 20, 10), MINT_DEEP),
                 (rect(80, 100, 30, 20, 10), MINT_DEEP)]
        body += outlined(parts, 2.5)
        for x, y in ((62, 70), (76, 96), (64, 124), (34, 96), (104, 84)):
            body += line_art(path(f"M{x - 3} {y} L{x + 3} {y}"), 2.5, WHITE, 0.8)
        body += ink(poly(star_points(70, 40, 12, 6, 5)), PINK, 3)
    pot_shape = {
        "terracotta": poly([(30, 150), (110, 150), (98, 228), (42, 228)]),
        "round": path("M28 150 L112 150 C118 190 104 228 70 228 C36 228 22 190 28 150 Z"),
        "cylinder": rect(34, 150, 72, 78, 10),
        "stripe": poly([(32, 150), (108, 150), (102, 228), (38, 228)]),
    }[pot[0]]
    body += ink(pot_shape, pot[1], SW)
    body += ink(rect(24, 146, 92, 18, 7), shade(pot[1], -0.15), 4)
    if pot[0] == "stripe":
        body += line_art(path("M38 186 L102 186"), 8, SKY)
    body += _shine(44, 170, 10, 36)
    return lambda: document(w, h, body)


def tv(body_colour, kind):
    w, h = 260, 220
    defs = linear("screen", [(0, "#3E5C8C"), (1, "#22324F")])
    body = _shadow(w, h, 100)
    if kind == "flat":
        body += ink(rect(60, 180, 14, 30, 3), INK_SOFT, 3) + ink(rect(186, 180, 14, 30, 3), INK_SOFT, 3)
        body += ink(rect(10, 28, 240, 152, 10), body_colour, SW)
        screen = rect(20, 38, 220, 132, 5)
    elif kind == "cabinet":
        body += ink(rect(12, 148, 236, 58, 8), WOOD, SW)
        body += ink(rect(24, 160, 100, 34, 5), WOOD_LIGHT, 3) + ink(rect(136, 160, 100, 34, 5), WOOD_LIGHT, 3)
        body += fill(circle(112, 177, 4), INK) + fill(circle(148, 177, 4), INK)
        body += ink(rect(112, 136, 36, 14, 3), INK_SOFT, 3)
        body += ink(rect(30, 24, 200, 114, 8), body_colour, SW)
        screen = rect(38, 32, 184, 98, 4)
    else:
        body += line_art(path("M118 48 L88 6 M142 48 L178 10"), 4)
        body += ink(circle(88, 6, 5), CORAL, 3) + ink(circle(178, 10, 5), CORAL, 3)
        body += ink(rect(50, 182, 12, 26, 3), WOOD_DEEP, 3) + ink(rect(198, 182, 12, 26, 3), WOOD_DEEP, 3)
        body += ink(rect(16, 44, 228, 142, 26), body_colour, SW)
        body += fill(rect(22, 160, 216, 20, 10), shade(body_colour, -0.2), 0.7)
        screen = rect(30, 58, 150, 110, 22)
        for y in (78, 112):
            body += ink(circle(212, y, 12), CREAM, 3.5)
            body += line_art(path(f"M212 {y} L212 {y - 8}"), 3)
        body += line_art(path("M198 140 L226 140 M198 150 L226 150"), 3, INK, 0.7)
    body += ink(screen, "url(#screen)", 3.5)
    g = screen.geom
    x, y, sw_, sh_ = g["x"], g["y"], g["width"], g["height"]
    body += fill(poly([(x + sw_ * 0.55, y + 4), (x + sw_ * 0.75, y + 4), (x + sw_ * 0.45, y + sh_ - 4),
                       (x + sw_ * 0.25, y + sh_ - 4)]), WHITE, 0.1)
    return lambda: document(w, h, body, defs)


# ---------------------------------------------------------------- bedroom

def bed(frame, blanket, head):
    w, h = 420, 260
    body = _shadow(w, h, 200)
    body += ink(rect(24, 214, 18, 36, 4), shade(frame, -0.25), 3.5) + ink(rect(378, 214, 18, 36, 4), shade(frame, -0.25), 3.5)
    if head == "round":
        body += ink(path("M30 180 L30 70 Q30 20 80 20 L340 20 Q390 20 390 70 L390 180 Z"), frame, SW)
        body += ink(path("M56 170 L56 80 Q56 46 90 46 L330 46 Q364 46 364 80 L364 170 Z"), shade(frame, 0.2), 3.5)
    elif head == "arch":
        body += ink(path("M30 180 L30 90 Q30 60 70 56 Q210 -10 350 56 Q390 60 390 90 L390 180 Z"), frame, SW)
        for x in range(90, 340, 46):
            body += fill(circle(x, 92, 5), shade(frame, -0.2))
    elif head == "slats":
        body += ink(rect(30, 30, 360, 150, 10), frame, SW)
        for x in range(62, 370, 40):
            body += ink(rect(x, 48, 18, 120, 6), shade(frame, 0.25), 3)
    else:
        body += line_art(path("M36 210 L36 40 M384 210 L384 40 M36 58 L384 58 M36 120 L384 120"), 13)
        body += line_art(path("M36 210 L36 40 M384 210 L384 40 M36 58 L384 58 M36 120 L384 120"), 5, frame)
        for x in range(80, 360, 44):
            body += line_art(path(f"M{x} 58 L{x} 120"), 8) + line_art(path(f"M{x} 58 L{x} 120"), 3, frame)
        for x in (36, 384):
            body += ink(circle(x, 36, 10), SUN, 3.5)
    body += ink(rect(14, 140, 392, 78, 22), WHITE, SW)
    for x in (64, 236):
        body += ink(rect(x, 112, 120, 46, 22), WHITE, SW - 1)
        body += fill(rect(x + 16, 120, 50, 6, 3), SKY_LIGHT, 0.8)
    body += ink(path("M10 160 Q210 148 410 160 L410 214 Q410 232 392 232 L28 232 Q10 232 10 214 Z"), blanket, SW)
    body += fill(path("M12 160 Q210 148 408 160 L408 176 Q210 164 12 176 Z"), WHITE, 0.45)
    body += line_art(path("M30 214 Q210 206 390 214"), 3, shade(blanket, -0.2), 0.8)
    for x in range(70, 380, 60):
        body += fill(circle(x, 196, 5), WHITE, 0.5)
    return lambda: document(w, h, body)


def wardrobe(colour, handle, top, drawer):
    w, h = 240, 400
    body = _shadow(w, h, 100)
    body += ink(rect(28, 360, 18, 32, 4), WOOD_DEEP, 3.5) + ink(rect(194, 360, 18, 32, 4), WOOD_DEEP, 3.5)
    if top == "arch":
        body += ink(path("M14 366 L14 90 Q14 18 120 14 Q226 18 226 90 L226 366 Z"), colour, SW)
        doors = path("M30 350 L30 100 Q30 36 116 32 L116 350 Z"), path("M124 350 L124 32 Q210 36 210 100 L210 350 Z")
    else:
        body += ink(rect(6, 14, 228, 20, 6), shade(colour, -0.15), SW)
        body += ink(rect(14, 32, 212, 334, 10), colour, SW)
        bottom = 270 if drawer else 350
        doors = rect(28, 46, 88, bottom - 46, 6), rect(124, 46, 88, bottom - 46, 6)
    for d in doors:
        body += ink(d, shade(colour, 0.12), 3.5)
    if drawer and top != "arch":
        body += ink(rect(28, 282, 184, 68, 6), shade(colour, 0.12), 3.5)
        body += ink(rect(96, 308, 48, 12, 6), handle, 3)
    for x in (104, 136):
        body += ink(rect(x - 4, 170, 8, 46, 4), handle, 3)
    body += _shine(34, 56, 8, 120)
    return lambda: document(w, h, body)


def nightstand(colour, kind):
    w, h = 140, 150
    body = _shadow(w, h, 56)
    if kind == "pedestal":
        body += ink(ellipse(70, 138, 40, 8), shade(colour, -0.2), 3.5)
        body += ink(rect(58, 50, 24, 90, 8), shade(colour, -0.1), 3.5)
        body += ink(ellipse(70, 40, 64, 16), colour, SW)
        body += ink(rect(8, 40, 124, 14, 7), colour, SW - 1)
        body += fill(ellipse(52, 34, 26, 4), WHITE, 0.45)
        return lambda: document(w, h, body)
    legs = (line_art(path("M26 112 L18 146 L34 112"), 4, INK) if kind == "hairpin" else
            ink(rect(20, 112, 12, 32, 3), WOOD_DEEP, 3))
    legs += legs.replace("M26 112 L18 146 L34 112", "M106 112 L122 146 L114 112").replace('x="20"', 'x="108"')
    body += legs
    body += ink(rect(12, 32, 116, 84, 10), colour, SW)
    body += ink(rect(4, 18, 132, 18, 8), shade(colour, -0.12), SW)
    if kind == "shelf":
        body += ink(rect(24, 44, 92, 28, 5), shade(colour, 0.15), 3) + ink(rect(58, 53, 24, 8, 4), SUN, 2.5)
        body += ink(rect(24, 78, 92, 30, 4), shade(colour, -0.3), 3)
        body += ink(rect(34, 84, 20, 24, 2), CORAL, 2.5) + ink(rect(56, 88, 16, 20, 2), SKY, 2.5)
    else:
        for y in (44, 78):
            body += ink(rect(24, y, 92, 28, 5), shade(colour, 0.15), 3) + ink(circle(70, y + 14, 5), SUN, 2.5)
    body += _shine(12, 22, 60, 5)
    return lambda: document(w, h, body)


def window_curtain(curtain, style, arched):
    w, h = 300, 340
    defs = linear("view", [(0, SKY_LIGHT), (1, "#E9F6FD")])
    body = ""
    frame = (path("M60 290 L60 110 Q60 40 150 40 Q240 40 240 110 L240 290 Z") if arched
             else rect(60, 44, 180, 246, 6))
    body += ink(frame, WHITE, SW + 2)
    inner = (path("M74 278 L74 112 Q74 56 150 56 Q226 56 226 112 L226 278 Z") if arched
             else rect(74, 58, 152, 220, 3))
    body += ink(inner, "url(#view)", 3)
    body += fill(circle(186, 106, 16), SUN_LIGHT) + fill(ellipse(110, 120, 26, 10), WHITE, 0.9)
    body += line_art(path("M150 56 L150 278 M74 168 L226 168"), 8, WHITE) + line_art(path("M150 56 L150 278 M74 168 L226 168"), 2, INK, 0.3)
    body += ink(rect(48, 284, 204, 16, 5), WHITE, SW)
    deep = shade(curtain, -0.18)
    if style == "long":
        left = path("M18 26 L96 26 Q84 160 100 326 L24 326 Q10 160 18 26 Z")
        right = path("M282 26 L204 26 Q216 160 200 326 L276 326 Q290 160 282 26 Z")
    elif style == "tied":
        left = path("M18 26 L100 26 Q70 150 44 170 Q60 240 66 326 L16 326 Q22 200 18 26 Z")
        right = path("M282 26 L200 26 Q230 150 256 170 Q240 240 234 326 L284 326 Q278 200 282 26 Z")
    else:
        left = path("M40 160 L150 160 L150 250 Q96 262 40 250 Z")
        right = path("M260 160 L150 160 L150 250 Q204 262 260 250 Z")
    body += ink(left, curtain, SW) + ink(right, curtain, SW)
    if style == "tied":
        body += ink(rect(30, 160, 36, 14, 6), SUN, 3) + ink(rect(234, 160, 36, 14, 6), SUN, 3)
    for x in ((40, 66), (234, 260)) if style != "cafe" else ((70, 110), (190, 230)):
        for xx in x:
            y0 = 40 if style != "cafe" else 170
            body += line_art(path(f"M{xx} {y0} L{xx} {y0 + (270 if style != 'cafe' else 70)}"), 3, deep, 0.6)
    if style == "cafe":
        body += ink(path("M34 20 L266 20 L266 64 Q236 80 208 64 Q180 80 150 64 Q120 80 92 64 Q64 80 34 64 Z"), curtain, SW)
    body += line_art(path("M8 22 L292 22"), 12) + line_art(path("M8 22 L292 22"), 5, WOOD)
    body += ink(circle(8, 22, 8), WOOD, 3.5) + ink(circle(292, 22, 8), WOOD, 3.5)
    return lambda: document(w, h, body, defs)


# ---------------------------------------------------------------- kitchen

def fridge(colour, handle, kind):
    w, h = 200, 400
    body = _shadow(w, h, 84)
    rx = 40 if kind == "retro" else 14
    body += ink(rect(14, 14, 172, 372, rx), colour, SW)
    body += fill(rect(20, 340, 160, 40, 16), shade(colour, -0.12), 0.8)
    if kind == "two":
        body += line_art(path("M16 150 L184 150"), SW)
        body += ink(rect(150, 60, 12, 60, 6), handle, 3.5) + ink(rect(150, 180, 12, 90, 6), handle, 3.5)
    elif kind == "retro":
        body += line_art(path("M16 130 L184 130"), SW)
        body += ink(rect(140, 70, 30, 14, 7), handle, 3.5) + ink(rect(140, 160, 30, 14, 7), handle, 3.5)
        body += ink(rect(60, 300, 80, 16, 8), shade(colour, 0.3), 3)
    elif kind == "single":
        body += ink(rect(150, 140, 14, 110, 7), handle, 3.5)
        body += ink(rect(40, 40, 90, 18, 9), WHITE, 3)
        body += fill(circle(58, 49, 5), colour)
    else:
        body += line_art(path("M100 16 L100 384"), SW)
        body += ink(rect(84, 130, 10, 110, 5), handle, 3.5) + ink(rect(106, 130, 10, 110, 5), handle, 3.5)
        body += ink(rect(30, 90, 44, 60, 8), INK_SOFT, 3) + ink(rect(44, 126, 16, 10, 3), SKY_LIGHT, 2)
    body += _shine(26, 30, 8, 90) + _shine(26, 170, 8, 140)
    return lambda: document(w, h, body)


def table(colour, kind, cloth=None):
    w, h = 300, 200
    body = _shadow(w, h, 120)
    deep = shade(colour, -0.2)
    if kind == "round":
        body += ink(ellipse(150, 184, 56, 10), deep, 4)
        body += ink(rect(136, 70, 28, 116, 10), deep, 4)
        body += ink(ellipse(150, 62, 140, 22), colour, SW) + ink(rect(10, 58, 280, 18, 9), deep, SW - 1)
        body += ink(ellipse(150, 56, 130, 15), colour, 0.1)
        body += ink(path("M136 48 Q132 26 150 20 Q168 26 164 48 Z"), SKY, 3)
        body += ink(circle(150, 16, 8), CORAL, 3)
    elif kind == "hairpin":
        for x0, x1 in ((40, 28), (260, 272)):
            body += line_art(path(f"M{x0} 80 L{x1} 190 L{x0 + (10 if x0 < 150 else -10)} 80"), 5)
        body += ink(rect(10, 56, 280, 26, 10), colour, SW)
        body += ink(rect(52, 24, 36, 34, 8), SKY, 3) + ink(rect(210, 36, 44, 22, 8), CREAM, 3)
    else:
        body += ink(rect(30, 70, 20, 120, 5), deep, 4) + ink(rect(250, 70, 20, 120, 5), deep, 4)
        body += ink(rect(40, 70, 220, 28, 4), deep, 4)
        body += ink(rect(8, 52, 284, 24, 8), colour, SW)
        if cloth:
            scallop = "M12 60 L288 60 L288 110 " + " ".join(
                f"Q{288 - i * 23 - 11.5} {126} {288 - (i + 1) * 23} 110" for i in range(12)) + " Z"
            body += ink(path(scallop), cloth, SW)
            for i in range(6):
                body += fill(rect(24 + i * 46, 66, 22, 22, 4), WHITE, 0.55)
            body += ink(path("M130 60 L130 30 Q150 20 170 30 L170 60 Z"), CREAM, 3)
    body += _shine(24, 56, 90, 5)
    return lambda: document(w, h, body)


def stove(colour, top, pot=None):
    w, h = 220, 240
    body = _shadow(w, h, 96)
    body += ink(rect(10, 48, 200, 184, 12), colour, SW)
    body += ink(rect(4, 40, 212, 20, 8), top, SW)
    for x in (62, 158):
        body += ink(ellipse(x, 40, 34, 7), INK_SOFT, 3) + line_art(ellipse(x, 40, 20, 4), 2.5, CORAL, 0.8)
    body += ink(rect(16, 62, 188, 28, 6), shade(colour, -0.12), 3)
    for x in (40, 80, 140, 180):
        body += ink(circle(x, 76, 8), WHITE, 3) + line_art(path(f"M{x} 76 L{x} 70"), 2.5)
    body += ink(rect(26, 104, 168, 112, 10), shade(colour, 0.1), 4)
    body += ink(rect(40, 130, 140, 70, 8), "#34496F", 3.5)
    body += fill(poly([(110, 134), (136, 134), (106, 196), (80, 196)]), WHITE, 0.12)
    body += ink(rect(50, 112, 120, 10, 5), STONE_LIGHT, 3)
    if pot:
        body += ink(rect(124, 6, 68, 36, 10), pot, 4) + ink(rect(118, 4, 80, 10, 5), shade(pot, -0.2), 3.5)
        body += ink(rect(150, 0, 16, 6, 3), INK_SOFT, 2.5)
    body += _shine(16, 52, 60, 4)
    return lambda: document(w, h, body)


def shelf(board, items, tiers=1):
    w, h = 260, 140
    body = ""
    ys = [120] if tiers == 1 else [120, 64]
    for yb in ys:
        for x in (40, 220):
            body += ink(poly([(x - 6, yb), (x + 6, yb), (x + 6, yb + 12), (x - 6, yb + 4)]), shade(board, -0.25), 3)
        body += ink(rect(8, yb - 10, 244, 14, 5), board, SW - 1)
    base = ys[-1] - 10 if tiers == 2 else 110
    if items == "jars":
        for x, wd, ht, lid in ((30, 50, 60, CORAL), (96, 58, 76, SUN), (172, 48, 52, MINT)):
            body += ink(rect(x, base - ht, wd, ht, 10), WHITE, 4).replace('fill="#FFFFFF"', 'fill="#E9F6FD"')
            body += fill(rect(x + 6, base - ht * 0.55, wd - 12, ht * 0.5, 6), lid, 0.45)
            body += ink(rect(x - 3, base - ht - 10, wd + 6, 14, 5), lid, 3.5)
            body += _shine(x + 6, base - ht + 8, 6, ht * 0.5)
    elif items == "plates":
        for cx, r, c in ((60, 36, SKY), (130, 44, WHITE), (200, 34, CORAL)):
            body += ink(circle(cx, base - r, r), c, 4) + line_art(circle(cx, base - r, r * 0.62), 3, shade(c, -0.15) if c != WHITE else SKY_LIGHT)
    elif items == "mugs":
        for x, c in ((30, CORAL), (110, SUN), (190, SKY)):
            body += line_art(path(f"M{x + 34} {base - 34} Q{x + 50} {base - 24} {x + 34} {base - 12}"), 10)
            body += line_art(path(f"M{x + 34} {base - 34} Q{x + 50} {base - 24} {x + 34} {base - 12}"), 4, c)
            body += ink(rect(x, base - 44, 36, 44, 8), c, 4)
        lower = ys[0] - 10
        for x, c in ((40, LILAC), (100, MINT), (160, PINK)):
            body += ink(rect(x, lower - 30, 50, 30, 4), c, 3.5)
    else:
        for x, c in ((40, CORAL), (130, SKY), (210, CREAM)):
            body += ink(ellipse(x - 8, base - 50, 10, 18, transform=f"rotate(-25 {x - 8} {base - 50})"), LEAF, 3)
            body += ink(ellipse(x + 8, base - 52, 10, 18, transform=f"rotate(25 {x + 8} {base - 52})"), LEAF, 3)
            body += ink(ellipse(x, base - 58, 9, 20), LEAF_DEEP, 3)
            body += ink(poly([(x - 20, base - 34), (x + 20, base - 34), (x + 14, base), (x - 14, base)]), c, 3.5)
    return lambda: document(w, h, body)


def clock(rim, kind):
    w = h = 120
    body = ""
    if kind == "sun":
        body += ink(poly(star_points(60, 60, 58, 44, 16)), rim, 4)
        face_r = 36
    elif kind == "square":
        body += ink(rect(8, 8, 104, 104, 22), rim, SW)
        face_r = 40
    elif kind == "octagon":
        body += ink(poly(regular(60, 60, 56, 8, -67.5)), rim, SW)
        face_r = 40
    else:
        body += ink(circle(60, 60, 54), rim, SW)
        face_r = 42
    body += ink(circle(60, 60, face_r), CREAM, 3.5)
    for i in range(12):
        a = math.radians(i * 30)
        r0 = face_r - (9 if i % 3 == 0 else 5)
        body += line_art(path(f"M{60 + r0 * math.cos(a):.1f} {60 + r0 * math.sin(a):.1f} "
                              f"L{60 + (face_r - 3) * math.cos(a):.1f} {60 + (face_r - 3) * math.sin(a):.1f}"),
                         3 if i % 3 == 0 else 2, INK, 0.8)
    body += line_art(path("M60 60 L60 34"), 5) + line_art(path("M60 60 L78 68"), 4, CORAL)
    body += fill(circle(60, 60, 5), INK)
    body += fill(ellipse(44, 42, 10, 5, transform="rotate(-35 44 42)"), WHITE, 0.6)
    return lambda: document(w, h, body)


ITEMS = {
    # item: (viewBox w, h, [variants])
    "sofa": (360, 200, [sofa(CORAL, "round", "wood", 2), sofa(SKY, "square", "metal", 3),
                        sofa(MINT, "round", "none", 2), sofa(SUN, "square", "wood", 2, tufted=True)]),
    "lamp": (120, 320, [lamp(SUN, "cone", WOOD), lamp(MINT, "dome", INK_SOFT), lamp(CORAL, "drum", WOOD_DEEP),
                        lamp(CREAM, "globe", SUN_DEEP)]),
    "rug": (400, 120, [rug(CORAL, CREAM, "rect", "stripes"), rug(SKY, SUN, "oval", "ring"),
                       rug(MINT, WHITE, "rect", "fringe"), rug(LILAC, PINK, "oval", "dots")]),
    "plant": (140, 240, [plant(("terracotta", WOOD), "leaves"), plant(("round", SKY), "snake"),
                         plant(("cylinder", SUN), "bush"), plant(("stripe", WHITE), "cactus")]),
    "tv": (260, 220, [tv(INK, "flat"), tv(CORAL, "retro"), tv(INK_SOFT, "cabinet"), tv(MINT, "retro")]),
    "bed": (420, 260, [bed(WOOD, SKY, "round"), bed(PINK, CREAM, "arch"), bed(MINT, SUN, "slats"),
                       bed(STONE_LIGHT, LILAC, "rails")]),
    "wardrobe": (240, 400, [wardrobe(WOOD, SUN, "flat", False), wardrobe(WHITE, SKY, "flat", False),
                            wardrobe(MINT, WHITE, "flat", True), wardrobe(LILAC, SUN, "arch", False)]),
    "nightstand": (140, 150, [nightstand(WOOD, "shelf"), nightstand(SKY, "drawers"), nightstand(CREAM, "pedestal"),
                              nightstand(PINK, "hairpin")]),
    "window_curtain": (300, 340, [window_curtain(CORAL, "long", False), window_curtain(SUN, "tied", False),
                                  window_curtain(SKY, "long", True), window_curtain(MINT, "cafe", False)]),
    "fridge": (200, 400, [fridge(WHITE, STONE, "two"), fridge(MINT, STONE_LIGHT, "retro"),
                          fridge(CORAL, WHITE, "single"), fridge(STONE_LIGHT, INK_SOFT, "side")]),
    "table": (300, 200, [table(WOOD, "legs"), table(WHITE, "round"), table(SKY, "legs", cloth=MINT),
                         table(SUN, "hairpin")]),
    "stove": (220, 240, [stove(WHITE, INK_SOFT), stove(CORAL, INK_SOFT, pot=SKY), stove(SKY, STONE_LIGHT),
                         stove(STONE_LIGHT, INK, pot=CORAL)]),
    "shelf": (260, 140, [shelf(WOOD, "jars"), shelf(WHITE, "plates"), shelf(MINT, "mugs", tiers=2),
                         shelf(SUN, "plants")]),
    "clock": (120, 120, [clock(CORAL, "round"), clock(SKY, "square"), clock(WOOD, "octagon"), clock(SUN, "sun")]),
}

SPRITES = {f.__name__: f for f in (room_living_bg, room_bedroom_bg, room_kitchen_bg)}
for _item, (_w, _h, _variants) in ITEMS.items():
    SPRITES[f"furn_{_item}_0"] = placeholder(_w, _h, 60 if _item == "clock" else 24)
    for _n, _draw in enumerate(_variants, start=1):
        SPRITES[f"furn_{_item}_{_n}"] = _draw
