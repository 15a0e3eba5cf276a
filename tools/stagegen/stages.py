"""The thirty stages, easiest first. Coordinates in world units (view 7.2 x 12.8, origin at the centre, y up;
play happens in x -3.2..3.2, y -5.0..3.1, between the HUD and the banner).

Each stage: name (shown in the stage), anchor (rope start), hand (where the hand starts: the hint line's
first point), goal, hint (the route that solves it, first point = hand), success / fail texts, and pins /
walls / hazards / frames / bubble / extra objects, and the easy routes stagecheck may let through
(shortcuts). See parts.build_stage for every key.
"""


def crates(x, y, count, step=(0, 1.0), size=1.0):
    """A row or column of square crates starting at (x, y)."""
    return [dict(at=(x + step[0] * i, y + step[1] * i), size=(size, size)) for i in range(count)]


def mirrored(desc, **changes):
    """The stage seen in a mirror (x -> -x): the same solution, the other hand. `changes` replace keys after."""
    import copy

    def flip(v):
        if isinstance(v, dict):
            out = {}
            for k, x in v.items():
                if k in ("at", "anchor", "hand", "goal", "_endPos", "_startPos"):
                    out[k] = flip_point(x)
                elif k == "hint":
                    out[k] = [flip_point(p) for p in x]
                elif k in ("_startRotation", "_endRotation"):
                    out[k] = [x[0], x[1], -x[2]]
                elif k == "rotation":
                    out[k] = -x
                elif k == "knobs":
                    out[k] = tuple(sorted(i ^ 1 for i in x))
                else:
                    out[k] = flip(x)
            return out
        if isinstance(v, list):
            return [flip(x) for x in v]
        return v

    def flip_point(p):
        return type(p)([-p[0]] + list(p[1:]))

    out = flip(copy.deepcopy(desc))
    out.update(changes)
    return out


# The timing gate used by several stages: the hand starts under a track at y -3.5 and crosses it at
# x -1.6; the anchor sits low on the right, so the rope crosses the track's line beyond its right end.
GATE = [(-1.6, -4.5), (-1.6, -2.4)]

STAGES = [
    # 1: drag straight up into the goal.
    dict(name="1. Reach the goal", anchor=(0, -4.5), hand=(0, -3.4), goal=(0, 2.2),
         hint=[(0, -3.4), (0, 2.2)], success="NICE!", fail="ALMOST!", shortcuts=["straight"]),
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
    # 5: over the crate tower the rope catches the pin; coming down the other side unwinds it. The pin sits
    # on the tower, so the hand cannot slip between them and skip the pin.
    dict(name="5. Unwind", anchor=(-1.8, -4.5), hand=(0.9, -4.0), goal=(-2.2, -1.4),
         walls=crates(-0.5, -4.6, 5), pins=[dict(at=(-0.5, 0.35))],
         hazards=[dict(at=(2.2, -1.6), size=0.9)],
         hint=[(0.9, -4.0), (0.9, 0.6), (0.6, 1.7), (-1.6, 1.7), (-2.2, 0.6), (-2.2, -1.4)],
         success="UNWOUND!", fail="TANGLED"),
    # 6: three pins around two spikes; the last wrap must be undone before the goal.
    dict(name="6. Pin garden", anchor=(0, -4.5), hand=(0, -3.5), goal=(2.2, 2.2),
         pins=[dict(at=(-1.6, -1.8)), dict(at=(-1.2, 1.2)), dict(at=(1.4, -0.4))],
         hazards=[dict(at=(0.0, -1.2), size=1.0), dict(at=(2.2, 0.6), size=0.9), dict(at=(1.0, -1.9), size=0.8)],
         hint=[(0, -3.5), (-2.6, -3.0), (-2.6, 0.2), (-2.4, 2.2), (-0.2, 2.4), (0.2, 0.4), (-0.6, -0.2),
               (0.6, 1.8), (2.2, 2.2)],
         success="GREEN THUMB!", fail="PRICKLY!"),
    # 7: a picture frame: the rope wraps its corner knobs; the frame itself stops the hand.
    dict(name="7. Picture frame", anchor=(0, -4.5), hand=(0, -3.5), goal=(0, 2.3),
         frames=[dict(at=(0, -0.6), size=(2.4, 1.8))],
         hazards=[dict(at=(-2.6, -0.6), size=0.9), dict(at=(2.6, -0.6), size=0.9)],
         hint=[(0, -3.5), (-1.8, -2.4), (-1.6, 0.8), (0, 2.3)],
         success="PICTURE PERFECT!", fail="OUCH!"),
    # 8: a patrolling saw crosses the way out of the start: go when it is at the far end. Crates close the
    # start's pocket beside the saw's track, so the only way out is across it.
    dict(name="8. Patrol", anchor=(2.4, -4.6), hand=(-1.6, -4.5), goal=(-1.4, 2.2),
         pins=[dict(at=(1.4, -0.4))], walls=crates(0.2, -6.0, 3),
         hazards=[dict(at=(-0.8, -3.5), kind="saw", size=0.9,
                       moving=dict(_endPos=[-2.8, -3.5, 0], _moveDuration=1.2, isMoveFromStart=True)),
                  dict(at=(0.4, -1.0), size=0.9)],
         hint=GATE + [(2.8, -1.6), (2.8, 0.6), (0.6, 1.0), (-1.4, 2.2)],
         success="GOOD TIMING!", fail="WAIT FOR IT"),
    # 9: spikes that come and go right where the hand must pass, in a pocket of crates; the far spike sits on
    # the straight rope from the anchor to the goal, so the rope must go round the pin.
    dict(name="9. Now you see it", anchor=(2.4, -4.6), hand=(-1.6, -4.5), goal=(1.6, 2.2),
         pins=[dict(at=(-0.2, -0.2))], walls=crates(-2.8, -6.0, 3) + crates(-0.4, -6.0, 3),
         hazards=[dict(at=(-1.6, -3.5), size=1.0, blink=dict(duration_ms=1500, start_on=False)),
                  dict(at=(1.9, -0.6), size=0.9)],
         hint=GATE + [(-1.6, 0.6), (-0.6, 1.2), (1.6, 2.2)],
         success="QUICK HANDS!", fail="IT CAME BACK"),
    # 10: a swinging arm sweeps the way out; slip through while it is raised (crates close the way past its
    # tip).
    dict(name="10. Swing arm", anchor=(2.4, -4.6), hand=(-1.6, -4.5), goal=(-2.2, 1.6),
         pins=[dict(at=(1.2, 0.2))], walls=crates(-0.7, -6.0, 3),
         hazards=[dict(at=(-3.4, -3.5), kind="block", size=(4.4, 0.5),
                       rotating=dict(_startRotation=[0, 0, 0], _endRotation=[0, 0, 75], _duration=1.0,
                                     _isMoveFromStart=True)),
                  dict(at=(-0.4, -0.9), size=1.0)],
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
    # 14: light the star: the goal turns into a star when the hand arrives. Two spikes stacked over the
    # anchor, a pin beside each on opposite sides: the rope goes up the left round the low pin, across, and
    # round the high pin on the right. A spike low on the right keeps the rope off the short way up there.
    dict(name="14. Light the star", anchor=(0, -4.5), hand=(0, -3.4), goal=(0.4, 2.4),
         settings=dict(_changeImageWhenReachTheGoal=True, _afterGoalImage="sprites/goal_star.svg"),
         pins=[dict(at=(-1.6, -1.6)), dict(at=(1.6, 1.0))],
         hazards=[dict(at=(0, -1.6), size=1.0), dict(at=(0, 1.0), size=1.0), dict(at=(0.8, -2.4), size=0.8)],
         hint=[(0, -3.4), (-2.6, -2.6), (-2.6, -0.4), (2.7, 0.2), (2.7, 1.8), (0.4, 2.4)],
         success="SHINE ON!", fail="LIGHTS OUT"),
    # 15: a frame and a chatty bubble: wrap the frame's right side.
    dict(name="15. Chatterbox", anchor=(-1.6, -4.5), hand=(-1.6, -3.5), goal=(-1.6, 2.2),
         frames=[dict(at=(-1.0, -0.7), size=(2.0, 1.5))],
         hazards=[dict(at=(-2.7, -0.7), size=0.9), dict(at=(1.6, -0.3), size=0.9)],
         bubble=dict(text="Go right!", at=(0.5, 0.7), angle=8),
         hint=[(-1.6, -3.5), (0.4, -2.6), (0.8, 0.8), (-0.4, 1.8), (-1.6, 2.2)],
         success="TOLD YOU!", fail="WRONG WAY"),
]


def stage(number):
    return STAGES[number - 1]


# The later stages build on the earlier ones.
STAGES += [
    # 16: the picture frame again, mirrored, with the slippery hand.
    dict(mirrored(stage(7), name="16. Slippery frame", velocity=True, success="FRAMED!", fail="SLID OFF")),
    # 17: a saw paces to and fro, turning at each end (move-and-turn), beside the way to the goal.
    dict(name="17. Pacing saw", anchor=(0, -4.5), hand=(0, -3.4), goal=(0, 2.2),
         pins=[dict(at=(-1.6, -0.4))],
         hazards=[dict(at=(0, -0.4), size=1.0),
                  dict(at=(1.4, 0.9), kind="saw", size=0.8,
                       moving=dict(_startPos=[1.4, 0.9, 0], _endPos=[2.8, 0.9, 0], _moveDuration=1.2,
                                   isMoveFromStart=True, isTurn=True))],
         hint=[(0, -3.4), (-2.6, -2.6), (-2.6, 1.0), (-1.0, 2.2), (0, 2.2)],
         success="NICE PACE", fail="SAWN", shortcuts=["any-delay"]),
    # 18: two saws on patrol and the slippery hand.
    dict(stage(8), name="18. Double patrol", velocity=True,
         hazards=stage(8)["hazards"] + [dict(at=(1.0, 2.6), kind="saw", size=0.8,
                                            moving=dict(_endPos=[3.0, 2.6, 0], _moveDuration=1.4,
                                                        isMoveFromStart=True))],
         success="ON THE BEAT!", fail="SAWED"),
    # 19: blinking spikes from the other side, slippery.
    dict(mirrored(stage(9), name="19. Blink corridor", velocity=True, success="BLINK AND GONE!", fail="BLINKED")),
    # 20: the button slides the fence away.
    dict(name="20. Sliding fence", anchor=(0, -4.5), hand=(0, -3.5), goal=(0, 2.2),
         extra=[dict(switch="Button", at=(-2.3, -2.4),
                     closed=dict(name="Fence", children=[dict(at=(-1.6, 0.0), size=(3.2, 0.8)),
                                                         dict(at=(1.6, 0.0), size=(3.2, 0.8))]),
                     opened=dict(name="Sliding", moving=dict(_endPos=[4.6, 0, 0], _moveDuration=0.6, _isOneMove=True),
                                 children=[dict(at=(-1.6, 0.0), size=(3.2, 0.8), kinematic=True),
                                           dict(at=(1.6, 0.0), size=(3.2, 0.8), kinematic=True)]))],
         hazards=[dict(at=(2.4, -1.6), size=0.9)],
         hint=[(0, -3.5), (-1.6, -2.6), (-2.3, -2.4), (-0.6, -1.2), (-1.0, -0.6), (0, 2.2)],
         success="SLIDE AWAY!", fail="FENCED IN", shortcuts=["any-delay"]),
    # 21: the frame guarded by spinning saws.
    dict(stage(7), name="21. Saw gallery",
         hazards=[dict(at=(-2.6, -0.6), kind="saw", size=1.0,
                       rotating=dict(_startRotation=[0, 0, 0], _endRotation=[0, 0, 170], _duration=0.8,
                                     _isMoveFromStart=True)),
                  dict(at=(2.6, -0.6), kind="saw", size=1.0,
                       rotating=dict(_startRotation=[0, 0, 0], _endRotation=[0, 0, -170], _duration=0.8,
                                     _isMoveFromStart=True)),
                  dict(at=(0, 1.0), size=0.7)],
         hint=[(0, -3.5), (-1.8, -2.4), (-1.6, 0.8), (-1.2, 2.3), (0, 2.3)],
         success="GALLERY OPEN", fail="SAW THAT COMING", shortcuts=["any-delay"]),
    # 22: the chatty frame, mirrored and slippery.
    dict(mirrored(stage(15), name="22. Chatty frame", velocity=True,
                  bubble=dict(text="Go left!", at=(-2.6, 0.7), angle=8), success="GOOD LISTENER!", fail="NOT THAT WAY")),
    # 23: the swinging arm from the right wall, slippery.
    dict(mirrored(stage(10), name="23. Swing back", velocity=True, success="DODGED!", fail="SWUNG AT")),
    # 24: the patrol, then spikes that blink across the way up beside the pin: a second moment to wait for.
    dict(stage(8), name="24. Flicker patrol",
         hazards=stage(8)["hazards"] + [dict(at=(2.75, -0.5), size=1.0, blink=dict(duration_ms=700, start_on=False))],
         success="STEADY HAND", fail="FLICKERED"),
    # 25: the coin on the other side, with advice.
    dict(mirrored(stage(13), name="25. Coin collector", bubble=dict(text="Grab it!", at=(0.6, 0.5), angle=10),
                  success="KA-CHING!", fail="DROPPED IT")),
    # 26: the star, mirrored and slippery.
    dict(mirrored(stage(14), name="26. Star maze", velocity=True, success="STARRY!", fail="DIM")),
    # 27: the button fence with spikes that blink on the way back from the button: go while they are gone.
    dict(stage(11), name="27. Button dash",
         hazards=[dict(at=(1.3, -1.7), size=0.8, blink=dict(duration_ms=1500, start_on=False)), dict(at=(-2.4, -2.4), size=0.9)],
         success="DASHING!", fail="PRICKED"),
]
STAGES += [
    # 28: patrols mirrored: the saw runs on the right and another across the top, and a spike hangs just
    # above the way across from the start.
    dict(mirrored(stage(18), name="28. Crossfire", velocity=False, success="UNTOUCHED!", fail="CAUGHT"),
         hazards=mirrored(stage(18))["hazards"] + [dict(at=(1.0, -1.4), size=0.9)]),
    # 29: the pin garden from the other side, slippery.
    dict(mirrored(stage(6), name="29. Long way round", velocity=True, success="WHAT A ROUTE!", fail="LOST THE WAY")),
    # 30: the finale: two pins, a saw patrolling overhead, a bubble cheering you on and a star at the end.
    dict(mirrored(dict(stage(12), hazards=stage(12)["hazards"] + [
                      dict(at=(-3.0, 2.6), kind="saw", size=0.7,
                           moving=dict(_endPos=[-1.4, 2.6, 0], _moveDuration=1.0, isMoveFromStart=True))]),
                  name="30. Grand finale", velocity=True,
                  bubble=dict(text="Last one!", at=(-2.9, -4.2), angle=6),
                  settings=dict(_changeImageWhenReachTheGoal=True, _afterGoalImage="sprites/goal_star.svg"),
                  success="YOU WIN!", fail="ONE MORE TRY", shortcuts=["any-delay"])),
]
