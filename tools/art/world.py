"""Stage-world sprites: hand, rope parts, hazards, obstacles, goal and effects.

World sprites use a 100-unit viewBox per world unit (one world unit is about 100 reference pixels),
so a 5-unit ink outline reads as a 5 px line on a 1x1 object.
"""

import math

from palette import *  # noqa: F401,F403 - the palette is the vocabulary here
from svg import (circle, crescent, clip_to_box, document, ellipse, fill, group, ink, line_art, linear, outlined,
                 path, poly, radial, rect, regular, shade, star_points)

SW = 5


def _cuff(x, y, w, h=14):
    return ink(rect(x, y, w, h, 6), SKY, SW) + fill(rect(x + 4, y + 3, w - 8, 3, 1.5), WHITE, 0.55)


def hand():
    fingers = [rect(29, 22, 12, 40, 6), rect(41, 12, 12, 48, 6), rect(53, 16, 12, 44, 6), rect(65, 28, 11, 34, 5.5)]
    thumb = rect(12, 44, 13, 30, 6.5, transform="rotate(-38 22 66)")
    palm = rect(28, 46, 48, 38, 16)
    parts = [(s, SKIN) for s in fingers + [thumb, palm]]
    body = outlined(parts, SW / 1.6)
    body += fill(ellipse(54, 70, 16, 9), SKIN_DEEP, 0.45)
    for x, y in ((41, 48), (53, 48), (65, 50)):
        body += line_art(path(f"M{x} {y} L{x} {y + 6}"), 2.6, INK, 0.8)
    for x, y, h in ((32, 26, 10), (44, 16, 12), (56, 20, 11), (67.5, 32, 8)):
        body += fill(rect(x, y, 3.5, h, 1.75), WHITE, 0.6)
    body += _cuff(30, 82, 44)
    return document(100, 100, body)


def hand_grab():
    knuckles = [circle(x, 40, 10) for x in (32, 46, 60, 73)]
    fist = rect(22, 36, 62, 48, 18)
    parts = [(s, SKIN) for s in knuckles + [fist]]
    body = outlined(parts, SW / 1.6)
    for x in (39, 53, 66.5):
        body += line_art(path(f"M{x} 38 L{x} 50"), 2.6, INK, 0.8)
    thumb = rect(24, 54, 40, 14, 7)
    body += ink(thumb, SKIN, 3)
    body += fill(ellipse(56, 76, 18, 5), SKIN_DEEP, 0.45)
    for x in (28, 42, 56, 69):
        body += fill(ellipse(x, 36, 3.5, 2.2), WHITE, 0.6)
    body += _cuff(28, 82, 50)
    return document(100, 100, body)


def anchor():
    body = ink(circle(50, 50, 44), STONE_LIGHT, SW)
    body += fill(crescent(50, 50, 42, 56, 62), STONE, 0.8)
    for a in (45, 135, 225, 315):
        x, y = 50 + 33 * math.cos(math.radians(a)), 50 + 33 * math.sin(math.radians(a))
        body += ink(circle(x, y, 4), STONE, 2.5)
    body += ink(poly(regular(50, 50, 24, 6, 0)), STONE_DEEP, SW)
    body += fill(poly(regular(50, 47, 18, 6, 0)), STONE, 1)
    body += ink(circle(50, 50, 9), INK_SOFT, 3)
    body += fill(ellipse(38, 30, 9, 5, transform="rotate(-30 38 30)"), WHITE, 0.7)
    return document(100, 100, body)


def pin():
    body = ink(circle(50, 50, 42), SKY, SW + 1)
    body += fill(crescent(50, 50, 39.5, 54, 60), SKY_DEEP, 0.9)
    body += fill(circle(50, 50, 18), SKY_DEEP, 0.55)
    body += fill(circle(50, 47, 14), SKY_LIGHT, 1)
    body += fill(ellipse(34, 30, 11, 7, transform="rotate(-35 34 30)"), WHITE, 0.85)
    body += fill(circle(46, 43, 4), WHITE, 0.9)
    return document(100, 100, body)


def pin_frame():
    # a thin sky edge keeps the white ring visible on the pale stage backdrop
    body = line_art(circle(50, 50, 41), 13, SKY_DEEP, 0.35)
    body += line_art(circle(50, 50, 41), 9, WHITE, 0.9)
    return document(100, 100, body)


def goal():
    defs = radial("glow", [(0, MINT, 0.55), (0.7, MINT, 0.3), (1, MINT, 0)])
    body = fill(circle(50, 50, 50), "url(#glow)")
    body += line_art(circle(50, 50, 44), 3, MINT_DEEP, 0.8, dash="7 6")
    body += ink(circle(50, 50, 35), MINT_LIGHT, 4, MINT_DEEP)
    body += line_art(circle(50, 50, 24), 6, MINT)
    body += ink(circle(50, 50, 10), MINT_DEEP, 3, MINT_DEEP)
    body += fill(ellipse(38, 32, 8, 4, transform="rotate(-30 38 32)"), WHITE, 0.8)
    return document(100, 100, body, defs)


def goal_star():
    body = ""
    for i in range(12):
        a = math.radians(i * 30)
        tip = (50 + 49 * math.cos(a), 50 + 49 * math.sin(a))
        l = (50 + 18 * math.cos(a - 0.25), 50 + 18 * math.sin(a - 0.25))
        r = (50 + 18 * math.cos(a + 0.25), 50 + 18 * math.sin(a + 0.25))
        body += fill(poly([l, tip, r]), SUN_LIGHT if i % 2 else SUN, 0.9)
    body += ink(poly(star_points(50, 52, 34, 15, 5)), SUN, SW)
    body += fill(poly(star_points(48, 50, 20, 9, 5)), SUN_LIGHT, 0.8)
    body += fill(ellipse(40, 38, 6, 3.5, transform="rotate(-35 40 38)"), WHITE, 0.9)
    return document(100, 100, body)


def hazard_spikes():
    spikes = []
    for i in range(12):
        a = math.radians(i * 30 - 90)
        tip = (50 + 47 * math.cos(a), 50 + 47 * math.sin(a))
        l = (50 + 28 * math.cos(a - 0.32), 50 + 28 * math.sin(a - 0.32))
        r = (50 + 28 * math.cos(a + 0.32), 50 + 28 * math.sin(a + 0.32))
        spikes.append(poly([l, tip, r]))
    body = outlined([(s, STONE_LIGHT) for s in spikes] + [(circle(50, 50, 30), CORAL)], SW / 1.6)
    body += fill(crescent(50, 50, 29, 56, 45), CORAL_DEEP, 0.9)
    # angry little brows keep the hazard readable as "bad" without being grim
    body += line_art(path("M34 40 L46 45"), 4) + line_art(path("M66 40 L54 45"), 4)
    body += fill(circle(41, 51, 4), INK) + fill(circle(59, 51, 4), INK)
    body += line_art(path("M42 64 Q50 59 58 64"), 3.5)
    body += fill(ellipse(36, 30, 6, 3.5, transform="rotate(-35 36 30)"), WHITE, 0.8)
    return document(100, 100, body)


def hazard_saw():
    teeth = []
    n = 16
    for i in range(n):
        a0 = math.radians(i * 360 / n)
        a1 = math.radians((i + 0.55) * 360 / n)
        a2 = math.radians((i + 1) * 360 / n)
        teeth.append((50 + 38 * math.cos(a0), 50 + 38 * math.sin(a0)))
        teeth.append((50 + 48 * math.cos(a1), 50 + 48 * math.sin(a1)))
        teeth.append((50 + 38 * math.cos(a2), 50 + 38 * math.sin(a2)))
    body = ink(poly(teeth), STONE_LIGHT, SW - 1)
    body += line_art(circle(50, 50, 30), 3, STONE, 1)
    for i in range(3):
        a = i * 120
        body += group(line_art(path("M50 24 A26 26 0 0 1 72.5 37"), 4, STONE), f"rotate({a} 50 50)")
    body += ink(circle(50, 50, 18), CORAL, SW - 1)
    body += fill(circle(50, 50, 7), INK)
    body += fill(circle(48, 48, 2.5), WHITE, 0.8)
    body += fill(ellipse(32, 30, 8, 4, transform="rotate(-40 32 30)"), WHITE, 0.85)
    return document(100, 100, body)


def hazard_block():
    w, h = 400, 100
    body = ink(rect(4, 4, w - 8, h - 8, 20), CORAL, SW + 1)
    for i in range(-2, 14):
        x = i * 36
        stripe = [(x, 12), (x + 18, 12), (x - 22, 88), (x - 40, 88)]
        stripe = [(px + 40, py) for px, py in stripe]
        clipped = clip_to_box(stripe, 12, 12, w - 12, 88)
        if len(clipped) >= 3:
            body += fill(poly(clipped), CREAM)
    body += fill(rect(12, 72, w - 24, 16, 6), CORAL_DEEP, 0.55)
    body += fill(rect(22, 16, w - 44, 7, 3.5), WHITE, 0.45)
    body += line_art(rect(4, 4, w - 8, h - 8, 20), SW + 1)
    return document(w, h, body)


def obstacle_block():
    # A low wooden pallet seen from above, not a tall crate: the hand bumps into it, but the rope runs over
    # it (the rope is drawn above it with its own soft shadow), so the pallet must look flat enough to pass
    # over. Boards with gaps, a thin front edge and a faint shadow on the floor say "low".
    body = fill(rect(8, 10, 90, 88, 12), INK, 0.16)
    body += ink(rect(3, 3, 90, 88, 10), WOOD_DEEP, 3.5, WOOD_DEEP)
    for y in (6, 33, 60):
        body += fill(rect(7, y, 82, 24, 4), WOOD_LIGHT)
        body += fill(rect(11, y + 3, 50, 3, 1.5), WHITE, 0.45)
        for x in (15, 81):
            body += fill(circle(x, y + 12, 2.4), WOOD_DEEP)
    body += fill(rect(3, 84, 90, 7, 3.5), WOOD_DEEP)
    return document(100, 100, body)


def obstacle_round():
    body = ink(circle(50, 50, 44), STONE, SW)
    body += fill(crescent(50, 50, 41.5, 56, 62), STONE_DEEP, 0.9)
    for x, y, r in ((62, 36, 7), (36, 62, 5), (66, 64, 4), (44, 40, 3)):
        body += fill(circle(x, y, r), STONE_DEEP, 0.6)
    body += fill(ellipse(32, 28, 11, 6, transform="rotate(-35 32 28)"), WHITE, 0.65)
    return document(100, 100, body)


def frame_box():
    w, h = 160, 120
    body = ink(rect(6, 6, w - 12, h - 12, 8), WOOD, SW)
    body += ink(rect(22, 22, w - 44, h - 44, 3), SKY_LIGHT, 3, WOOD_DEEP)
    body += fill(path("M23 80 Q55 52 85 70 Q110 56 137 74 L137 97 L23 97 Z"), LEAF)
    body += fill(circle(110, 42, 9), SUN)
    body += fill(rect(10, 9, w - 40, 4, 2), WHITE, 0.45)
    for x, y in ((12, 12), (w - 12, 12), (12, h - 12), (w - 12, h - 12)):
        body += ink(circle(x, y, 9), SUN, 3.5)
        body += fill(circle(x - 2.5, y - 2.5, 2.6), WHITE, 0.85)
    return document(w, h, body)


def cloud():
    w, h = 200, 120
    blobs = [circle(60, 70, 34), circle(100, 52, 40), circle(142, 70, 32), rect(30, 62, 142, 44, 22)]
    body = outlined([(b, WHITE) for b in blobs], 2.5, SKY_LIGHT)
    body += fill(rect(34, 88, 134, 16, 8), SKY_LIGHT, 0.6)
    body += fill(ellipse(86, 34, 14, 7, transform="rotate(-20 86 34)"), WHITE)
    return document(w, h, body)


def stage_bg():
    w, h = 720, 1280
    defs = linear("sky", [(0, "#CDEBF5"), (0.55, "#EAF4EC"), (1, CREAM)])
    body = fill(rect(0, 0, w, h), "url(#sky)")
    for x, y, r, o in ((120, 180, 150, 0.25), (640, 420, 190, 0.2), (90, 860, 170, 0.18), (600, 1120, 210, 0.22),
                       (380, 640, 110, 0.12)):
        body += fill(circle(x, y, r), WHITE, o)
    for row in range(16):
        for col in range(9):
            if (row + col) % 2 == 0:
                body += fill(circle(40 + col * 80, 40 + row * 80, 3), INK, 0.045)
    return document(w, h, body, defs)


def _chest(lid_open, tone, band, face):
    body = ""
    if lid_open:
        body += ink(path("M16 42 L22 14 Q50 4 78 14 L84 42 Z"), shade(tone, -0.15), SW)
        body += fill(path("M26 40 L30 20 Q50 13 70 20 L74 40 Z"), WOOD_DEEP, 0.9)
        for x, y in ((36, 40), (50, 37), (64, 40), (43, 33), (57, 33), (50, 29)):
            body += ink(circle(x, y, 7), SUN, 2.5)
    else:
        body += ink(path("M12 48 L12 34 Q50 14 88 34 L88 48 Z"), tone, SW)
        body += ink(rect(44, 22, 12, 27, 2), band, 3)
    body += ink(rect(10, 44, 80, 46, 8), tone, SW)
    body += fill(rect(14, 78, 72, 9, 4), shade(tone, -0.25), 0.7)
    body += ink(rect(10, 44, 12, 46, 4), band, 3) + ink(rect(78, 44, 12, 46, 4), band, 3)
    body += face
    return body


def success_object():
    face = (line_art(path("M36 60 Q41 54 46 60"), 3.5) + line_art(path("M54 60 Q59 54 64 60"), 3.5)
            + ink(path("M40 67 Q50 79 60 67 Z"), CORAL, 3))
    body = _chest(True, WOOD, SUN, face)
    for x, y, r in ((14, 16, 8), (88, 12, 6), (92, 34, 4)):
        body += fill(poly(star_points(x, y, r, r * 0.35, 4)), SUN)
    body += fill(ellipse(24, 50, 5, 2.5), WHITE, 0.5)
    return document(100, 100, body)


def fail_object():
    face = (line_art(path("M36 58 L46 62"), 3.5) + line_art(path("M64 58 L54 62"), 3.5)
            + line_art(path("M40 75 Q50 66 60 75"), 3.5)
            + fill(path("M66 64 Q63 70 66 73 Q69 70 66 64 Z"), SKY))
    body = _chest(False, STONE, STONE_LIGHT, face)
    body += line_art(path("M22 44 L30 56 L26 66 L34 78"), 3)
    body += line_art(path("M70 30 L64 38 L70 44"), 3)
    body += fill(ellipse(50, 95, 40, 3.5), INK, 0.2)
    return document(100, 100, body)


def bubble():
    w, h = 160, 120
    parts = [(rect(6, 6, 148, 86, 26), WHITE), (poly([(36, 80), (66, 84), (28, 114)]), WHITE)]
    body = outlined(parts, SW / 1.4)
    body += fill(rect(20, 14, 70, 6, 3), SKY_LIGHT, 0.8)
    return document(w, h, body)


def tutorial_hand():
    finger = rect(40, 4, 17, 56, 8.5)
    fist = rect(36, 44, 46, 40, 15)
    knuckles = [circle(62, 50, 8.5), circle(74, 54, 7.5)]
    thumb = rect(24, 54, 24, 14, 7, transform="rotate(-20 36 61)")
    shapes = [finger, fist, thumb] + knuckles
    # white halo first so the pointer reads over any stage colour
    body = "".join(s.draw(fill=WHITE, stroke=WHITE, stroke_width=16, stroke_linejoin="round") for s in shapes)
    body += outlined([(s, SKIN) for s in shapes], 3)
    body += line_art(path("M58 47 L58 55"), 2.5) + line_art(path("M68 50 L68 57"), 2.5)
    body += fill(rect(44, 9, 4, 18, 2), WHITE, 0.7)
    body += fill(ellipse(62, 76, 14, 4), SKIN_DEEP, 0.5)
    body += rect(40, 82, 40, 14, 6).draw(fill=WHITE, stroke=WHITE, stroke_width=16)
    body += _cuff(40, 82, 40)
    # shrunk a little so the halo around the fingertip and the cuff stays inside the box
    return document(100, 100, group(body, "translate(4 6) scale(0.9)"))


def hint_dot():
    body = ink(circle(50, 50, 40), WHITE, 8)
    body += fill(circle(44, 44, 9), SKY_LIGHT, 0.9)
    return document(100, 100, body)


def coin():
    body = ink(circle(50, 50, 44), SUN, SW)
    body += fill(crescent(50, 50, 41.5, 54, 62), SUN_DEEP)
    body += line_art(circle(50, 50, 31), 4, SUN_DEEP)
    body += fill(poly(star_points(50, 51, 20, 9, 5)), SUN_DEEP)
    body += fill(poly(star_points(50, 49, 18, 8, 5)), SUN_LIGHT)
    body += fill(ellipse(31, 29, 9, 5, transform="rotate(-40 31 29)"), WHITE, 0.85)
    return document(100, 100, body)


def sparkle():
    body = fill(poly(star_points(50, 50, 48, 10, 4)), SUN_LIGHT)
    body += fill(poly(star_points(50, 50, 30, 6, 4)), WHITE)
    body += fill(circle(50, 50, 7), WHITE)
    return document(100, 100, body)


def particle_dot():
    # plain white so the particle system's colour tint comes through unchanged
    return document(100, 100, fill(circle(50, 50, 46), WHITE))


SPRITES = {f.__name__: f for f in (
    hand, hand_grab, anchor, pin, pin_frame, goal, goal_star, hazard_spikes, hazard_saw, hazard_block,
    obstacle_block, obstacle_round, frame_box, cloud, stage_bg, success_object, fail_object, bubble,
    tutorial_hand, hint_dot, coin, sparkle, particle_dot)}
