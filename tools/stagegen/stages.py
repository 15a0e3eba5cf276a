"""The thirty stages, easiest first. Coordinates in world units (view 7.2 x 12.8, origin at the centre, y up;
play happens in x -3.2..3.2, y -5.0..3.1, between the HUD and the banner).

Each stage: name (shown in the stage), anchor (rope start), hand (where the hand starts: the hint line's
first point), goal, hint (the route that solves it, first point = hand), success / fail texts, and pins /
walls / hazards / frames / bubble / extra objects. See parts.build_stage for every key.
"""


def crates(x, y, count, step=(0, 1.0), size=1.0):
    """A row or column of square crates starting at (x, y)."""
    return [dict(at=(x + step[0] * i, y + step[1] * i), size=(size, size)) for i in range(count)]


# The timing gate used by several stages: the hand starts under a track at y -3.5 and crosses it at
# x -1.6; the anchor sits low on the right, so the rope crosses the track's line beyond its right end.
GATE = [(-1.6, -4.5), (-1.6, -2.4)]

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
    # 8: a patrolling saw crosses the way out of the start: go when it is at the far end.
    dict(name="8. Patrol", anchor=(2.4, -4.6), hand=(-1.6, -4.5), goal=(-1.4, 2.2),
         pins=[dict(at=(1.4, -0.4))],
         hazards=[dict(at=(-0.8, -3.5), kind="saw", size=0.9,
                       moving=dict(_endPos=[-2.8, -3.5, 0], _moveDuration=1.2, isMoveFromStart=True)),
                  dict(at=(0.4, -1.0), size=0.9)],
         hint=GATE + [(2.8, -1.6), (2.8, 0.6), (0.6, 1.0), (-1.4, 2.2)],
         success="GOOD TIMING!", fail="WAIT FOR IT"),
    # 9: spikes that come and go right where the hand must pass.
    dict(name="9. Now you see it", anchor=(2.4, -4.6), hand=(-1.6, -4.5), goal=(1.6, 2.2),
         pins=[dict(at=(-0.2, -0.2))],
         hazards=[dict(at=(-1.6, -3.5), size=1.0, blink=dict(duration_ms=1500, start_on=False)),
                  dict(at=(1.4, -0.6), size=0.9)],
         hint=GATE + [(-1.6, 0.6), (-0.6, 1.2), (1.6, 2.2)],
         success="QUICK HANDS!", fail="IT CAME BACK"),
    # 10: a swinging arm sweeps the way out; slip through while it is raised.
    dict(name="10. Swing arm", anchor=(2.4, -4.6), hand=(-1.6, -4.5), goal=(-2.2, 1.6),
         pins=[dict(at=(1.2, 0.2))],
         hazards=[dict(at=(-3.4, -3.5), kind="block", size=(4.4, 0.5),
                       rotating=dict(_startRotation=[0, 0, 0], _endRotation=[0, 0, 75], _duration=1.0,
                                     _isMoveFromStart=True)),
                  dict(at=(0.2, -0.8), size=0.9)],
         hint=GATE + [(2.8, -1.8), (2.8, 1.0), (0.4, 1.6), (-2.2, 1.6)],
         success="SWIFT!", fail="SWATTED"),
    # 11: the spike fence only opens when the hand (or rope) presses the yellow button.
    dict(name="11. Press the button", anchor=(0, -4.5), hand=(0, -3.5), goal=(0, 2.2),
         extra=[dict(switch="Button", at=(2.3, -2.4),
                     closed=dict(name="Fence", children=[dict(at=(-1.6, 0.0), size=(3.2, 0.8)),
                                                         dict(at=(1.6, 0.0), size=(3.2, 0.8))]))],
         hint=[(0, -3.5), (1.6, -2.6), (2.3, -2.4), (0.6, -1.2), (0, 2.2)],
         success="OPEN SESAME!", fail="PRESS FIRST"),
    # 12: the slippery hand: it glides with momentum (velocity model) around two pins.
    dict(name="12. Slippery", velocity=True, anchor=(0, -4.5), hand=(0, -3.5), goal=(0, 2.3),
         pins=[dict(at=(-1.8, -1.4)), dict(at=(1.8, 1.2))],
         hazards=[dict(at=(0.3, -1.4), size=1.0), dict(at=(-0.3, 1.2), size=1.0)],
         hint=[(0, -3.5), (-2.8, -2.6), (-2.8, -0.2), (-1.0, 0.1), (0.8, 0.0), (2.8, 0.0), (2.8, 1.9),
               (1.2, 2.6), (0, 2.3)],
         success="SLICK!", fail="SLIPPED"),
    # 13: grab the coin: it sticks to the hand when you reach it.
    dict(name="13. Grab the coin", anchor=(0, -4.5), hand=(0, -3.5), goal=(1.8, 2.0), goalArt="coin",
         goalSize=0.9, settings=dict(_attachWhenReachTheGoal=True, _goalAttachOffset=[0.25, 0.35, 0]),
         pins=[dict(at=(-1.2, -0.8)), dict(at=(0.6, 1.4))],
         hazards=[dict(at=(0.4, -0.6), size=1.0), dict(at=(1.8, 0.4), size=0.9)],
         walls=crates(-2.6, 0.2, 2, step=(0, 1.0)),
         hint=[(0, -3.5), (-1.8, -2.6), (-1.8, 0.6), (-1.2, 2.4), (0.6, 2.6), (1.8, 2.0)],
         success="GOT IT!", fail="SO CLOSE"),
    # 14: light the star: the goal turns into a star when the hand arrives.
    dict(name="14. Light the star", anchor=(-2.2, -4.5), hand=(-2.2, -3.5), goal=(2.2, 2.2),
         settings=dict(_changeImageWhenReachTheGoal=True, _afterGoalImage="sprites/goal_star.svg"),
         pins=[dict(at=(-0.6, -1.4)), dict(at=(0.8, 1.0))],
         hazards=[dict(at=(0.4, -2.6), size=1.0), dict(at=(-0.6, 0.6), size=1.0), dict(at=(2.8, 0.4), size=0.9)],
         hint=[(-2.2, -3.5), (-2.6, -1.4), (-1.2, -0.4), (0.4, -0.6), (1.6, -0.4), (1.2, 1.6), (2.2, 2.2)],
         success="SHINE ON!", fail="LIGHTS OUT"),
    # 15: a frame and a chatty bubble: wrap the frame's right side.
    dict(name="15. Chatterbox", anchor=(-1.6, -4.5), hand=(-1.6, -3.5), goal=(-1.6, 2.2),
         frames=[dict(at=(-1.0, -0.7), size=(2.0, 1.5))],
         hazards=[dict(at=(-2.7, -0.7), size=0.9), dict(at=(2.6, -1.6), size=0.9)],
         bubble=dict(text="Go right!", at=(0.5, 1.4), angle=8),
         hint=[(-1.6, -3.5), (0.4, -2.6), (0.8, 0.8), (-0.4, 1.8), (-1.6, 2.2)],
         success="TOLD YOU!", fail="WRONG WAY"),
]
