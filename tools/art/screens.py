"""Screen sprites: buttons, panels, icons, list tiles, the title emblem and ad backdrops.

Screen sprites are drawn in reference pixels (720x1280 screen); the viewBox is the size the widget is
meant to have, give or take, so outlines stay about 5 px wide on screen.
"""

import math

from palette import *  # noqa: F401,F403
from svg import (circle, document, ellipse, fill, group, ink, line_art, linear, outlined, path, poly,
                 radial, rect, star_points)

SW = 5

BUTTON_COLOURS = {
    "green": (LEAF, LEAF_DEEP),
    "blue": (SKY, SKY_DEEP),
    "orange": (ORANGE, ORANGE_DEEP),
    "red": (CORAL, CORAL_DEEP),
}


def _pill(face, lip, w, h):
    r = (h - 12) / 2
    body = ink(rect(4, 8, w - 8, h - 12, r), lip, SW)
    body += fill(rect(6.5, 6.5, w - 13, h - 22, r - 3), face)
    body += fill(rect(r * 0.9, 14, w - 2 * r * 0.9, (h - 22) * 0.28, (h - 22) * 0.14), WHITE, 0.35)
    return body


def button_pill(colour):
    face, lip = BUTTON_COLOURS[colour]
    return lambda: document(300, 100, _pill(face, lip, 300, 100))


def button_round(face, lip):
    def draw():
        body = ink(circle(50, 52, 45), lip, SW)
        body += fill(circle(50, 47, 41), face)
        body += fill(ellipse(36, 27, 13, 7, transform="rotate(-30 36 27)"), WHITE, 0.45)
        return document(100, 100, body)
    return draw


def panel():
    w, h = 400, 500
    body = fill(rect(10, 18, w - 16, h - 22, 40), INK, 0.18)
    body += ink(rect(5, 5, w - 14, h - 16, 38), CREAM, SW + 1)
    body += fill(rect(22, 22, w - 48, h - 50, 26), "#FFFBF2")
    body += line_art(rect(22, 22, w - 48, h - 50, 26), 2.5, CREAM_DEEP, dash="10 8")
    return document(w, h, body)


def panel_ribbon():
    w, h = 500, 120
    tail_l = poly([(6, 44), (90, 44), (90, 108), (6, 108), (32, 76)])
    tail_r = poly([(w - 6, 44), (w - 90, 44), (w - 90, 108), (w - 6, 108), (w - 32, 76)])
    body = ink(tail_l, SKY_DEEP, SW) + ink(tail_r, SKY_DEEP, SW)
    body += ink(poly([(70, 92), (90, 108), (90, 92)]), INK_SOFT, 3)
    body += ink(poly([(w - 70, 92), (w - 90, 108), (w - 90, 92)]), INK_SOFT, 3)
    body += ink(path(f"M62 14 Q{w / 2} 2 {w - 62} 14 L{w - 62} 92 Q{w / 2} 80 62 92 Z"), SKY, SW)
    body += fill(path(f"M76 24 Q{w / 2} 13 {w - 76} 24 L{w - 76} 32 Q{w / 2} 21 76 32 Z"), WHITE, 0.4)
    return document(w, h, body)


# Icons: white glyphs with ink outlines so they read on every button colour and on cream.

def _glyph(shapes, sw=SW):
    return outlined([(s, WHITE) for s in shapes], sw / 1.5)


def icon_list():
    cells = [rect(16 + c * 25, 16 + r * 25, 18, 18, 4) for r in range(3) for c in range(3)]
    return document(100, 100, _glyph(cells))


def icon_skip():
    shapes = [poly([(12, 22), (46, 50), (12, 78)]), poly([(44, 22), (78, 50), (44, 78)]), rect(78, 22, 11, 56, 4)]
    return document(100, 100, "".join(ink(s, WHITE, SW) for s in shapes))


def icon_hint():
    body = fill(circle(50, 40, 38), SUN_LIGHT, 0.55)
    body += ink(path("M50 10 C30 10 20 26 22 40 C24 54 36 58 36 70 L64 70 C64 58 76 54 78 40 C80 26 70 10 50 10 Z"),
                SUN, SW)
    body += ink(rect(36, 70, 28, 10, 3), STONE_LIGHT, SW - 1) + ink(rect(39, 80, 22, 10, 4), STONE, SW - 1)
    body += line_art(path("M43 58 Q43 46 50 50 Q57 46 57 58"), 3, SUN_DEEP)
    body += fill(ellipse(36, 30, 6, 10, transform="rotate(30 36 30)"), WHITE, 0.8)
    return document(100, 100, body)


def icon_shop():
    back = rect(20, 24, 60, 38, 12)
    seat = rect(14, 50, 72, 22, 8)
    arms = [rect(6, 40, 20, 36, 9), rect(74, 40, 20, 36, 9)]
    legs = [rect(18, 74, 9, 12, 3), rect(73, 74, 9, 12, 3)]
    body = _glyph(legs + [back, seat] + arms)
    body += line_art(path("M50 30 L50 50"), 3) + line_art(path("M26 50 L74 50"), 3)
    return document(100, 100, body)


def icon_video():
    # corner badge: a coral disc with a white camera, small enough to sit on a button's corner
    body = ink(circle(50, 50, 44), CORAL, SW + 1)
    body += line_art(circle(50, 50, 37), 3, WHITE, 0.6)
    body += ink(rect(20, 34, 40, 32, 8), WHITE, 3.5)
    body += ink(poly([(60, 50), (80, 36), (80, 64)]), WHITE, 3.5)
    body += fill(poly([(34, 41), (48, 50), (34, 59)]), CORAL)
    return document(100, 100, body)


def icon_replay():
    cx, cy, r = 50, 50, 29
    a0, a1 = math.radians(40), math.radians(300)
    p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
    p1 = (cx + r * math.cos(a1), cy + r * math.sin(a1))
    arc = f"M{p0[0]:.1f} {p0[1]:.1f} A{r} {r} 0 1 1 {p1[0]:.1f} {p1[1]:.1f}"
    tx, ty = -math.sin(a1), math.cos(a1)  # direction of travel at the arc's end
    nx, ny = math.cos(a1), math.sin(a1)
    tip = poly([(p1[0] + tx * 20, p1[1] + ty * 20), (p1[0] - tx * 4 + nx * 19, p1[1] - ty * 4 + ny * 19),
                (p1[0] - tx * 4 - nx * 19, p1[1] - ty * 4 - ny * 19)])
    body = line_art(path(arc), 23, cap="round") + tip.draw(fill=INK, stroke=INK, stroke_width=7, stroke_linejoin="round")
    body += line_art(path(arc), 13, WHITE, cap="butt") + fill(tip, WHITE)
    return document(100, 100, body)


def icon_next():
    arrow = poly([(12, 38), (50, 38), (50, 16), (88, 50), (50, 84), (50, 62), (12, 62)])
    return document(100, 100, ink(arrow, WHITE, SW + 1))


def icon_home():
    roof = poly([(50, 10), (92, 48), (80, 48), (80, 88), (20, 88), (20, 48), (8, 48)])
    body = ink(roof, WHITE, SW + 1)
    body += ink(rect(41, 60, 18, 28, 4), SKY_LIGHT, 3.5)
    body += ink(rect(66, 16, 10, 18, 2), WHITE, 3.5)
    return document(100, 100, body)


def icon_lock():
    body = line_art(path("M30 46 L30 32 A20 20 0 0 1 70 32 L70 46"), 20)
    body += line_art(path("M30 46 L30 32 A20 20 0 0 1 70 32 L70 46"), 10, STONE_LIGHT)
    body += ink(rect(16, 42, 68, 48, 12), SUN, SW + 1)
    body += fill(rect(22, 74, 56, 10, 5), SUN_DEEP, 0.8)
    body += fill(circle(50, 60, 7), INK) + fill(rect(46.5, 60, 7, 16, 3), INK)
    body += fill(rect(24, 48, 26, 5, 2.5), WHITE, 0.5)
    return document(100, 100, body)


def icon_gear():
    teeth = []
    for k in range(8):
        a = math.radians(k * 45)
        pts = []
        for da, r in ((-0.2, 30), (-0.13, 44), (0.13, 44), (0.2, 30)):
            pts.append((50 + r * math.cos(a + da), 50 + r * math.sin(a + da)))
        teeth.append(poly(pts))
    body = _glyph(teeth + [circle(50, 50, 32)])
    body += ink(circle(50, 50, 12), SKY_LIGHT, 4)
    return document(100, 100, body)


def icon_check():
    body = ink(circle(50, 50, 43), MINT, SW + 1)
    body += fill(circle(50, 50, 33), MINT_DEEP, 0.25)
    tick = "M28 52 L43 67 L73 35"
    body += line_art(path(tick), 20) + line_art(path(tick), 11, WHITE)
    return document(100, 100, body)


def badge_new():
    body = ink(poly(star_points(50, 50, 48, 38, 14)), CORAL, SW)
    body += fill(circle(50, 50, 30), SUN)
    body += line_art(circle(50, 50, 30), 3, WHITE, 0.7)
    body += fill(poly(star_points(50, 50, 16, 7, 5)), WHITE)
    return document(100, 100, body)


def stage_cell():
    body = ink(rect(5, 9, 90, 86, 20), SKY_DEEP, SW)
    body += fill(rect(8, 7, 84, 78, 17), WHITE)
    body += fill(rect(14, 13, 72, 66, 13), SKY_LIGHT, 0.35)
    body += fill(rect(18, 15, 40, 6, 3), WHITE, 0.9)
    return document(100, 100, body)


def _trefoil(t, scale, cx, cy):
    x = math.sin(t) + 2 * math.sin(2 * t)
    y = math.cos(t) - 2 * math.cos(2 * t)
    return cx + scale * x, cy + scale * y, -math.sin(3 * t)


def _rope_runs(over, scale, cx, cy, steps=360):
    """Contiguous runs of the knot where the strand is on top (over=True) or underneath."""
    runs, run = [], []
    for i in range(steps + 1):
        x, y, z = _trefoil(2 * math.pi * i / steps, scale, cx, cy)
        if (z >= 0) == over:
            run.append((x, y))
        elif run:
            runs.append(run)
            run = []
    if run:
        if runs and (_trefoil(0, scale, cx, cy)[2] >= 0) == over:
            runs[0] = run + runs[0]
        else:
            runs.append(run)
    return runs


def _rope(runs, cap):
    body = ""
    for run in runs:
        d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in run)
        body += line_art(path(d), 30, INK, cap=cap)
        body += line_art(path(d), 20, ORANGE, cap=cap)
        body += line_art(path(d), 5, WHITE, 0.35, dash="6 10", cap="butt")
    return body


def title_emblem():
    w = h = 400
    defs = radial("halo", [(0, MINT_LIGHT, 1), (0.75, MINT_LIGHT, 0.8), (1, MINT, 0.6)])
    body = ink(circle(200, 200, 190), "url(#halo)", SW + 1)
    body += line_art(circle(200, 200, 172), 4, WHITE, 0.8, dash="14 10")
    cx, cy, scale = 200, 212, 50
    for i in range(3):
        a = math.radians(-90 + i * 120)
        px, py = cx + 92 * math.cos(a), cy + 92 * math.sin(a)
        body += ink(circle(px, py, 22), SKY, SW)
        body += fill(circle(px - 7, py - 7, 6), WHITE, 0.85)
    body += _rope(_rope_runs(False, scale, cx, cy), "butt")
    body += _rope(_rope_runs(True, scale, cx, cy), "butt")
    for x, y, r in ((60, 80, 16), (344, 96, 12), (330, 320, 14), (70, 318, 10)):
        body += ink(poly(star_points(x, y, r, r * 0.42, 4)), SUN, 3)
    return document(w, h, body, defs)


def fade():
    return document(16, 16, fill(rect(0, 0, 16, 16), "#000000"))


def banner_ad_bg():
    """The house banner: it advertises the game's own room shop. A cream strip under a navy rule, a
    framed window on the left with a sofa, a lamp and a plant in it, coins spilling out, and a green
    "open" pill on the right. The words are the game's labels, drawn over it."""
    w, h = 720, 112
    defs = linear("bar", [(0, CREAM), (1, CREAM_DEEP)])
    body = fill(rect(0, 0, w, h), "url(#bar)")
    body += fill(rect(0, 0, w, 5), INK)
    # The room in a tile: wall, floor, sofa, lamp, plant.
    body += ink(rect(12, 14, 112, 86, 18), SKY_LIGHT, 4)
    body += fill(rect(16, 70, 104, 26, 0), WOOD_LIGHT)
    body += line_art(path("M16 70 L120 70"), 3, INK, 0.5)
    body += ink(rect(34, 50, 56, 26, 8), CORAL, 3.5)
    body += ink(rect(30, 58, 64, 20, 7), CORAL, 3.5)
    body += fill(rect(38, 54, 48, 6, 3), WHITE, 0.35)
    body += line_art(path("M38 78 L38 86 M86 78 L86 86"), 3.5, INK)
    body += line_art(path("M104 40 L104 84"), 3, INK)
    body += ink(poly([(94, 42), (114, 42), (110, 28), (98, 28)]), SUN, 3)
    body += line_art(path("M98 86 L110 86"), 3.5, INK)
    body += ink(rect(20, 60, 12, 16, 3), WOOD, 3)
    body += ink(ellipse(26, 52, 9, 11), LEAF, 3)
    # Coins spilling over the tile's corner.
    for cx, cy, r in ((120, 92, 11), (138, 84, 9), (134, 100, 8)):
        body += ink(circle(cx, cy, r), SUN, 3)
        body += fill(circle(cx - r * 0.3, cy - r * 0.3, r * 0.35), WHITE, 0.5)
    # Sparkles.
    for cx, cy, r in ((150, 24, 7), (470, 22, 5)):
        body += fill(poly(star_points(cx, cy, r, r * 0.4, 4)), SUN_DEEP)
    # The "open" pill.
    body += ink(rect(556, 30, 148, 60, 28), LEAF_DEEP, 4)
    body += fill(rect(559, 31, 142, 50, 25), LEAF)
    body += fill(rect(578, 38, 104, 12, 6), WHITE, 0.35)
    return document(w, h, body, defs)


def ad_bg():
    w, h = 720, 1280
    defs = linear("night", [(0, "#33507F"), (1, "#1B2A47")])
    body = fill(rect(0, 0, w, h), "url(#night)")
    for i in range(12):
        a0, a1 = math.radians(i * 30), math.radians(i * 30 + 12)
        far = 1600
        body += fill(poly([(360, 560), (360 + far * math.cos(a0), 560 + far * math.sin(a0)),
                           (360 + far * math.cos(a1), 560 + far * math.sin(a1))]), WHITE, 0.04)
    body += fill(circle(360, 560, 260), WHITE, 0.05)
    return document(w, h, body, defs)


SPRITES = {
    "button_pill_green": button_pill("green"),
    "button_pill_blue": button_pill("blue"),
    "button_pill_orange": button_pill("orange"),
    "button_pill_red": button_pill("red"),
    "button_round_blue": button_round(SKY, SKY_DEEP),
    "button_round_yellow": button_round(SUN, SUN_DEEP),
}
SPRITES.update({f.__name__: f for f in (
    panel, panel_ribbon, icon_list, icon_skip, icon_hint, icon_shop, icon_video, icon_replay, icon_next,
    icon_home, icon_lock, icon_gear, icon_check, badge_new, stage_cell, title_emblem, fade, banner_ad_bg, ad_bg)})
