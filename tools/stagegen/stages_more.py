"""Stages 31 to 60: the gimmicks again, one new idea at a time and then together. Same description keys and
coordinates as stages.py (see parts.build_stage); the game plays them after stage 30.

The new ideas, each first alone and then with the old ones:
  31-35  a pin that drifts on a track (the rope's bend rides with it);
  36-40  pallets that make a corridor for the hand (the rope runs over them) and pins beside it;
  41-50  two blinking spikes out of step, then the lane with the button, the coin, the star and blinkers;
  51-60  a saw pacing the lane's opening, then everything together (the button, the lane, the drifting pin,
         blinking spikes, the slippery hand, the coin and a bubble in 60).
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
         hint=[(0, -3.4), (2.8, -2.6), (2.8, 1.0), (1.0, 2.2), (0, 2.2)],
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
    # 34: over the pallet tower the rope catches a drifting pin, and coming down the far side unwinds it. The
    # pin drifts along the top of the tower, so the hand cannot slip between them.
    dict(name="34. Drift and unwind", anchor=(-1.8, -4.5), hand=(0.9, -4.0), goal=(-2.2, -1.4),
         walls=crates(-0.5, -4.6, 5),
         pins=[dict(at=(-0.8, 0.35), moving=dict(_endPos=[-0.2, 0.35, 0], _moveDuration=1.4, isMoveFromStart=True))],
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
    # 39: spikes that come and go at the start (in stage 9's pocket of crates), and a drifting pin beyond them.
    dict(name="39. Blink and drift", anchor=(2.4, -4.6), hand=(-1.6, -4.5), goal=(1.6, 2.2),
         pins=[dict(at=(-0.2, -0.2), moving=dict(_endPos=[-0.6, -0.2, 0], _moveDuration=1.2, isMoveFromStart=True))],
         walls=crates(-2.8, -6.0, 3) + crates(-0.4, -6.0, 3),
         hazards=[dict(at=(-1.6, -3.5), size=1.0, blink=dict(duration_ms=1500, start_on=False)),
                  dict(at=(1.9, -0.6), size=0.9)],
         hint=GATE + [(-1.6, 0.6), (-0.6, 1.2), (1.6, 2.2)], sizeUp=True,
         success="SHARP EYES!", fail="BLINKED FIRST"),
    # 40: the patrolling saw at the start (in stage 8's pocket) and a pin that rises and sinks beyond it.
    dict(name="40. Patrol and lift", anchor=(2.4, -4.6), hand=(-1.6, -4.5), goal=(-1.4, 2.2),
         pins=[dict(at=(1.4, -0.8), moving=dict(_endPos=[1.4, 0.0, 0], _moveDuration=1.0, isMoveFromStart=True))],
         walls=crates(0.2, -6.0, 3),
         hazards=[dict(at=(-0.8, -3.5), kind="saw", size=0.9,
                       moving=dict(_endPos=[-2.8, -3.5, 0], _moveDuration=1.2, isMoveFromStart=True)),
                  dict(at=(0.4, -1.0), size=0.9)],
         hint=GATE + [(2.8, -1.6), (2.8, 0.6), (0.6, 1.0), (-1.4, 2.2)], sizeUp=True,
         success="WELL TIMED!", fail="TOO SOON"),
]

STAGES += [
    # 41: two spikes on the way up blink out of step: both are gone at the start, and the second comes back
    # 0.8 s after the first, so the hand must go at once and not stop between them.
    dict(name="41. Blink twins", anchor=(2.4, -4.6), hand=(-1.6, -4.5), goal=(1.6, 2.2),
         pins=[dict(at=(-0.2, -0.2))],
         hazards=[dict(at=(-1.6, -3.5), size=1.0, blink=dict(duration_ms=1500, start_on=False)),
                  dict(at=(-1.6, -0.9), size=1.0, blink=dict(duration_ms=1500, start_wait_ms=800, start_on=False)),
                  dict(at=(1.4, -0.6), size=0.9)],
         hint=GATE + [(-1.6, 0.6), (-0.6, 1.2), (1.6, 2.2)],
         success="OUT OF STEP!", fail="IN STEP, OUCH"),
]
STAGES += [
    # 42: the blink twins from the other side, slippery.
    dict(mirrored(stage(41), name="42. Slippery twins", velocity=True, success="TWIN WIN!", fail="TRIPPED")),
    # 43: the pallet lane, and the goal is a coin that sticks to the hand.
    # The coin sits where the lane's goal does: further right, the rope reached it from the opening's
    # right side without the pin.
    dict(stage(36), name="43. Coin lane", goalArt="coin", goalSize=0.9,
         settings=dict(_attachWhenReachTheGoal=True, _goalAttachOffset=[0.25, 0.35, 0]),
         success="POCKETED!", fail="NO COIN"),
    # 44: the pin that rises and sinks, and the goal lights up as a star.
    dict(stage(32), name="44. Star lift", settings=dict(_changeImageWhenReachTheGoal=True,
                                                        _afterGoalImage="sprites/goal_star.svg"),
         hazards=stage(32)["hazards"] + [dict(at=(-2.4, 2.5), size=0.8)],
         hint=[(0, -3.4), (-2.8, -2.6), (-2.8, 0.9), (-1.6, 1.6), (-0.6, 2.3), (0, 2.3)],
         success="STAR STRUCK!", fail="FADED"),
    # 45: the lane's opening is fenced off until the hand presses the button by the start.
    dict(stage(36), name="45. Button lane",
         extra=[dict(switch="Button", at=(-2.4, -3.4),
                     closed=dict(name="Fence", children=[dict(at=(2.55, -2.0), size=(1.5, 0.6))]))],
         hint=[(0, -3.5), (-1.6, -3.4), (-2.4, -3.4), (-0.6, -3.6), (2.6, -3.0)] + stage(36)["hint"][2:],
         success="LANE OPEN!", fail="PRESS IT FIRST"),
]
STAGES += [
    # 46: over the pallet tower and down again, the drifting pin on the other side, slippery.
    dict(mirrored(stage(34), name="46. Slippery unwind", velocity=True, success="UNTANGLED!", fail="WOUND UP")),
    # 47: the patrol and the rising pin, mirrored.
    dict(mirrored(stage(40), name="47. Mirror patrol", success="CLEAN PASS!", fail="CLIPPED")),
    # 48: the button lane from the other side, slippery.
    dict(mirrored(stage(45), name="48. Slippery button", velocity=True, success="PRESSED ON!", fail="FENCED OUT")),
    # 49: the lane's opening blinks shut and open: pass while the spikes are gone.
    dict(stage(36), name="49. Blink lane",
         hazards=stage(36)["hazards"] + [dict(at=(2.6, -2.0), size=0.9, blink=dict(duration_ms=1200, start_on=False))],
         success="JUST IN TIME!", fail="SHUT TIGHT"),
    # 50: the two drifters with spikes that blink on the way between the pins.
    dict(stage(33), name="50. Drift and blink",
         hazards=stage(33)["hazards"] + [dict(at=(2.7, -1.9), size=0.8, blink=dict(duration_ms=1400, start_on=False))],
         success="HALFWAY HERO!", fail="BLINK MISSED"),
]


def blink_at(at, duration_ms, start_wait_ms=0, size=0.9):
    """Spikes that start gone, come back after start_wait_ms + duration_ms and then blink every duration_ms."""
    return dict(at=at, size=size, blink=dict(duration_ms=duration_ms, start_wait_ms=start_wait_ms, start_on=False))


# The pallet lane's route through the left of its opening: the saw in the opening paces its right side.
LANE_HINT = [(0, -3.5), (2.3, -3.0), (2.3, -0.9), (-2.8, -0.9), (-2.8, 0.8), (-1.2, 2.3), (0, 2.3)]
COIN = dict(goalArt="coin", goalSize=0.9, settings=dict(_attachWhenReachTheGoal=True, _goalAttachOffset=[0.25, 0.35, 0]))

STAGES += [
    # 51: a saw paces the lane's opening: slip through its left side while it is at the right.
    dict(stage(36), name="51. Lane patrol", hint=LANE_HINT,
         hazards=stage(36)["hazards"] + [dict(at=(2.2, -2.0), kind="saw", size=0.8,
                                             moving=dict(_endPos=[3.4, -2.0, 0], _moveDuration=1.2,
                                                         isMoveFromStart=True))],
         success="SAW IT COMING!", fail="SAWED OFF"),
]
STAGES += [
    # 52: the lane patrol from the other side, slippery, with a spike just above the way along the lane.
    dict(mirrored(stage(51), name="52. Slippery patrol", velocity=True, success="SLIPPED BY!", fail="SAW YOU"),
         hazards=mirrored(stage(51))["hazards"] + [dict(at=(-1.0, 0.05), size=0.8)]),
    # 53: the lane patrol, and the goal is a coin.
    dict(stage(51), name="53. Coin patrol", goal=(0.6, 2.2), hint=LANE_HINT[:-1] + [(0.6, 2.2)], **COIN,
         success="COIN AND GO!", fail="COIN LOST"),
    # 54: the blink twins, and the goal lights up as a star; a spike hangs beside the way up.
    dict(stage(41), name="54. Starry twins", hazards=stage(41)["hazards"] + [dict(at=(-2.5, 0.0), size=0.9)],
         settings=dict(_changeImageWhenReachTheGoal=True, _afterGoalImage="sprites/goal_star.svg"),
         success="TWINKLE!", fail="STARS CROSSED"),
    # 55: the button lane with its pin drifting.
    dict(stage(45), name="55. Button drift",
         pins=[dict(at=(-1.9, 0.5), moving=dict(_endPos=[-1.3, 0.5, 0], _moveDuration=1.1, isMoveFromStart=True))],
         sizeUp=True, success="PUSHED THROUGH!", fail="STUCK AT THE DOOR"),
    # 56: up beside the pallet tower past blinking spikes, over it round the drifting pin, and unwind.
    dict(stage(34), name="56. Tower blink", hazards=stage(34)["hazards"] + [blink_at((0.9, -1.9), 1200, 500)],
         success="TOWERING!", fail="TOPPLED"),
]
STAGES += [
    # 57: the button, the lane, the drifting pin and the opening blinking.
    dict(stage(55), name="57. Everything lane", hazards=stage(55)["hazards"] + [blink_at((2.6, -2.0), 1200, 500)],
         success="ALL OF IT!", fail="TOO MUCH"),
]
STAGES += [
    # 58: everything from the other side, slippery (the slippery hand comes later: the blink is later too).
    dict(mirrored(stage(57), name="58. Slippery everything", velocity=True,
                  hazards=mirrored(stage(57))["hazards"][:-1] + [blink_at((-2.6, -2.0), 1200, 1400)]),
         success="UNSTOPPABLE!", fail="SLIPPED UP"),
    # 59: the patrol and the rising pin, with spikes blinking on the way up the right.
    dict(stage(40), name="59. Patrol twins",
         hazards=stage(40)["hazards"] + [blink_at((2.8, -0.4), 1200, 500, size=0.8)],
         success="FLAWLESS!", fail="SO NEAR"),
    # 60: the last one: everything of 57, the coin as the goal and a bubble cheering you on.
    dict(stage(57), name="60. Grand tour", goal=(0.6, 2.2), hint=stage(57)["hint"][:-1] + [(0.6, 2.2)], **COIN,
         bubble=dict(text="Last one!", at=(1.2, -4.3), angle=6), success="GRAND!", fail="ONE MORE GO"),
]
