"""Stages 31 to 60: the gimmicks again, one new idea at a time and then together. Same description keys and
coordinates as stages.py (see parts.build_stage); the game plays them after stage 30.

The new ideas, each first alone and then with the old ones:
  31-35  a pin that drifts on a track (the rope's bend rides with it);
  36-40  pallets that make a corridor for the hand (the rope runs over them) and pins beside it;
"""
from stages import GATE, crates, mirrored

STAGES = []


def stage(number):
    """A stage of this module by its number (31 and up)."""
    return STAGES[number - 31]


STAGES += [
    # 31: the pin drifts up and down; the rope rides round it, clear of the spikes in the middle.
    dict(name="31. Drifting pin", anchor=(0, -4.5), hand=(0, -3.4), goal=(0, 2.2),
         pins=[dict(at=(1.2, -0.6), moving=dict(_endPos=[2.0, -0.6, 0], _moveDuration=1.5, isMoveFromStart=True))],
         hazards=[dict(at=(0, -0.4), size=1.0), dict(at=(2.6, 2.3), size=0.9)],
         hint=[(0, -3.4), (2.8, -2.6), (2.8, 1.0), (1.0, 2.2), (0, 2.2)], sizeUp=True,
         success="GOING UP!", fail="MIND THE SPIKES"),
    # 32: the drifting pin on the left rises and sinks; a second spike keeps the hand off the short way.
    dict(name="32. Pin lift", anchor=(0, -4.5), hand=(0, -3.4), goal=(0, 2.3),
         pins=[dict(at=(-1.6, -1.4), moving=dict(_endPos=[-1.6, -0.2, 0], _moveDuration=1.2, isMoveFromStart=True))],
         hazards=[dict(at=(0, -0.6), size=1.0), dict(at=(1.3, 1.0), size=0.9), dict(at=(-2.5, 2.2), size=0.9)],
         hint=[(0, -3.4), (-2.8, -2.6), (-2.8, 0.9), (-1.0, 2.3), (0, 2.3)], sizeUp=True,
         success="LIFTED!", fail="POKED"),
    # 33: the zigzag, both pins drifting sideways.
    dict(name="33. Two drifters", anchor=(0, -4.5), hand=(0, -3.6), goal=(0, 2.4),
         pins=[dict(at=(1.5, -2.0), moving=dict(_endPos=[1.9, -2.0, 0], _moveDuration=1.0, isMoveFromStart=True)),
               dict(at=(-1.5, 0.6), moving=dict(_endPos=[-1.9, 0.6, 0], _moveDuration=1.3, isMoveFromStart=True))],
         hazards=[dict(at=(-0.3, -2.0), size=1.0), dict(at=(0.3, 0.6), size=1.0)],
         hint=[(0, -3.6), (2.7, -3.0), (2.7, -1.0), (0.9, -0.6), (-0.6, -0.6), (-2.7, -0.2), (-2.7, 1.6),
               (-1.2, 2.4), (0, 2.4)], sizeUp=True,
         success="IN STEP!", fail="OUT OF STEP"),
    # 34: over the pallet tower the rope catches a drifting pin, and coming down the far side unwinds it.
    dict(name="34. Drift and unwind", anchor=(-1.8, -4.5), hand=(0.9, -4.0), goal=(-2.2, -1.4),
         walls=crates(-0.5, -4.6, 5),
         pins=[dict(at=(-0.8, 0.9), moving=dict(_endPos=[-0.2, 0.9, 0], _moveDuration=1.4, isMoveFromStart=True))],
         hazards=[dict(at=(2.2, -1.6), size=0.9)],
         hint=[(0.9, -4.0), (0.9, 0.6), (0.6, 1.8), (-1.6, 1.8), (-2.2, 0.6), (-2.2, -1.4)], sizeUp=True,
         success="LOOSE AGAIN!", fail="KNOTTED"),
]
STAGES += [
    # 35: the two drifters from the other side, with the slippery hand.
    dict(mirrored(stage(33), name="35. Slippery drift", velocity=True, success="SMOOTH MOVE!", fail="SKIDDED")),
    # 36: a row of pallets herds the hand through one opening; the rope runs over them and round the pin.
    dict(name="36. Pallet lane", anchor=(0, -4.5), hand=(0, -3.5), goal=(0, 2.3),
         walls=crates(-2.7, -2.0, 5, step=(1.0, 0)), pins=[dict(at=(-1.6, 0.5))],
         hazards=[dict(at=(0, 0.5), size=1.0)],
         hint=[(0, -3.5), (2.6, -3.0), (2.6, -0.9), (-2.8, -0.9), (-2.8, 0.8), (-1.2, 2.3), (0, 2.3)],
         success="THROUGH!", fail="DEAD END"),
]
STAGES += [
    # 37: the lane from the other side, slippery.
    dict(mirrored(stage(36), name="37. Slippery lane", velocity=True, success="SLID THROUGH!", fail="OFF THE LANE")),
    # 38: the lane with its pin drifting.
    dict(stage(36), name="38. Drifting lane",
         pins=[dict(at=(-1.9, 0.5), moving=dict(_endPos=[-1.3, 0.5, 0], _moveDuration=1.1, isMoveFromStart=True))],
         sizeUp=True, success="RIGHT ON CUE!", fail="MISSED IT"),
    # 39: spikes that come and go at the start, and a drifting pin beyond them.
    dict(name="39. Blink and drift", anchor=(2.4, -4.6), hand=(-1.6, -4.5), goal=(1.6, 2.2),
         pins=[dict(at=(-0.2, -0.2), moving=dict(_endPos=[-0.6, -0.2, 0], _moveDuration=1.2, isMoveFromStart=True))],
         hazards=[dict(at=(-1.6, -3.5), size=1.0, blink=dict(duration_ms=1500, start_on=False)),
                  dict(at=(1.4, -0.6), size=0.9)],
         hint=GATE + [(-1.6, 0.6), (-0.6, 1.2), (1.6, 2.2)], sizeUp=True,
         success="SHARP EYES!", fail="BLINKED FIRST"),
    # 40: the patrolling saw at the start and a pin that rises and sinks beyond it.
    dict(name="40. Patrol and lift", anchor=(2.4, -4.6), hand=(-1.6, -4.5), goal=(-1.4, 2.2),
         pins=[dict(at=(1.4, -0.8), moving=dict(_endPos=[1.4, 0.0, 0], _moveDuration=1.0, isMoveFromStart=True))],
         hazards=[dict(at=(-0.8, -3.5), kind="saw", size=0.9,
                       moving=dict(_endPos=[-2.8, -3.5, 0], _moveDuration=1.2, isMoveFromStart=True)),
                  dict(at=(0.4, -1.0), size=0.9)],
         hint=GATE + [(2.8, -1.6), (2.8, 0.6), (0.6, 1.0), (-1.4, 2.2)], sizeUp=True,
         success="WELL TIMED!", fail="TOO SOON"),
]
