"""The thirty stages, easiest first. Coordinates in world units (view 7.2 x 12.8, origin at the centre).

Each stage: anchor (rope start), hand (where the hand starts: the hint line's first point), goal, hint
(the route that solves it, first point = hand), and pins / walls / hazards / extra objects.
"""

STAGES = [
    # 1: drag straight up into the goal.
    dict(name="1. Reach the goal", anchor=(0, -4.6), hand=(0, -3.4), goal=(0, 3.2),
         hint=[(0, -3.4), (0, 3.2)]),
]
