"""The thirty stages, easiest first. Coordinates in world units (view 7.2 x 12.8, origin at the centre, y up;
play happens in x -3.2..3.2, y -5.0..3.1, between the HUD and the banner).

Each stage: name (shown in the stage), anchor (rope start), hand (where the hand starts: the hint line's
first point), goal, hint (the route that solves it, first point = hand), success / fail texts, and pins /
walls / hazards / frames / bubble / extra objects. See parts.build_stage for every key.
"""


def crates(x, y, count, step=(0, 1.0), size=1.0):
    """A row or column of square crates starting at (x, y)."""
    return [dict(at=(x + step[0] * i, y + step[1] * i), size=(size, size)) for i in range(count)]


STAGES = [
    # 1: drag straight up into the goal.
    dict(name="1. Reach the goal", anchor=(0, -4.5), hand=(0, -3.4), goal=(0, 2.2),
         hint=[(0, -3.4), (0, 2.2)], success="NICE!", fail="ALMOST!"),
    # 2: crates stop the hand; the rope passes over them.
    dict(name="2. Around the crates", anchor=(0, -4.5), hand=(0, -3.4), goal=(0, 2.2),
         walls=crates(-1.0, -0.6, 3, step=(1.0, 0)),
         hint=[(0, -3.4), (-2.4, -2.0), (-2.4, 0.8), (0, 2.2)], success="WELL DONE!", fail="GO AROUND!"),
    # 3: the one wrap: the rope must bend around the pin to stay off the spikes.
    dict(name="3. Hook the pin", anchor=(0, -4.5), hand=(0, -3.4), goal=(0, 2.2),
         pins=[dict(at=(-1.6, -0.4))], hazards=[dict(at=(0, -0.4), size=1.0)],
         hint=[(0, -3.4), (-2.6, -2.6), (-2.6, 1.0), (-1.0, 2.2), (0, 2.2)],
         success="HOOKED!", fail="MIND THE SPIKES"),
    # 4: two pins in an S: the rope bends twice to pass between two spikes.
    dict(name="4. Zigzag", anchor=(0, -4.5), hand=(0, -3.6), goal=(0, 2.4),
         pins=[dict(at=(1.5, -2.0)), dict(at=(-1.5, 0.6))],
         hazards=[dict(at=(-0.3, -2.0), size=1.0), dict(at=(0.3, 0.6), size=1.0)],
         hint=[(0, -3.6), (2.6, -3.0), (2.6, -1.0), (0.9, -0.6), (-0.6, -0.6), (-2.6, -0.2), (-2.6, 1.6),
               (-1.2, 2.4), (0, 2.4)],
         success="SMOOTH!", fail="TOO CLOSE"),
    # 5: over the crate tower the rope catches the pin; coming down the other side unwinds it.
    dict(name="5. Unwind", anchor=(-1.8, -4.5), hand=(0.9, -4.0), goal=(-2.2, -1.4),
         walls=crates(-0.5, -4.6, 5), pins=[dict(at=(-0.5, 0.9))],
         hazards=[dict(at=(2.2, -1.6), size=0.9)],
         hint=[(0.9, -4.0), (0.9, 0.6), (0.6, 1.7), (-1.6, 1.7), (-2.2, 0.6), (-2.2, -1.4)],
         success="UNWOUND!", fail="TANGLED"),
    # 6: three pins around two spikes; the last wrap must be undone before the goal.
    dict(name="6. Pin garden", anchor=(0, -4.5), hand=(0, -3.5), goal=(2.2, 2.2),
         pins=[dict(at=(-1.6, -1.8)), dict(at=(-1.2, 1.2)), dict(at=(1.4, -0.4))],
         hazards=[dict(at=(0.0, -1.2), size=1.0), dict(at=(2.2, 0.6), size=0.9)],
         hint=[(0, -3.5), (-2.6, -3.0), (-2.6, 0.2), (-2.4, 2.2), (-0.2, 2.4), (0.2, 0.4), (-0.6, -0.2),
               (0.6, 1.8), (2.2, 2.2)],
         success="GREEN THUMB!", fail="PRICKLY!"),
    # 7: a picture frame: the rope wraps its corner knobs; the frame itself stops the hand.
    dict(name="7. Picture frame", anchor=(0, -4.5), hand=(0, -3.5), goal=(0, 2.3),
         frames=[dict(at=(0, -0.6), size=(2.4, 1.8))],
         hazards=[dict(at=(-2.6, -0.6), size=0.9), dict(at=(2.6, -0.6), size=0.9)],
         hint=[(0, -3.5), (-1.8, -2.4), (-1.6, 0.8), (0, 2.3)],
         success="PICTURE PERFECT!", fail="OUCH!"),
]
