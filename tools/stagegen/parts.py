"""Building blocks of a stage template. Units are world units: the view is 7.2 wide and 12.8 high at the
start of a stage (camera size 6.4), origin at the centre, y up."""
import copy
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "panels.json")) as f:
    PANELS = json.load(f)

LRM = "@#LineRenderingManager"
ROPE_COLOR = "#FF9A3C"
GOAL_COLOR = "#4FD1B5"
HALF_W, HALF_H = 3.6, 6.4


def obj(name, position=(0, 0), components=(), children=(), tag=None, layer=None, rotation=None, scale=None,
        active=True):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if not active:
        o["active"] = False
    t = {"position": [position[0], position[1], 0]}
    if rotation is not None:
        t["rotation"] = rotation
    if scale is not None:
        t["scale"] = scale
    o["transform"] = t
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def sprite(path, size, order, color=None):
    c = {"type": "SpriteRenderer", "_sprite": "sprites/%s.svg" % path, "_size": list(size), "_sortingOrder": order}
    if color:
        c["_color"] = color
    return c


def hand(position):
    return obj("Hand", position, tag="hand", layer="HandBody", components=[
        {"type": "Rigidbody2D", "_gravityScale": 0, "_mass": 1, "_linearDrag": 0, "_constraints": 4},
        {"type": "CircleCollider2D", "_radius": 0.3},
        {"type": "Hand", "_lineRenderingManager": LRM, "_childObjSpriteRenderer": "@InGame/Hand/Sprite#SpriteRenderer",
         "_spriteChangeOn": "sprites/hand_grab.svg", "_changeSizeVec": [1.4, 1.4, 1]},
    ], children=[
        obj("Sprite", components=[sprite("hand", (0.95, 0.95), 30)]),
        obj("HazardSensor", tag="Hand", layer="Sensor",
            components=[{"type": "CircleCollider2D", "_radius": 0.3, "_isTrigger": True}]),
    ])


def rope(anchor, hand_position):
    return obj("Rope", components=[
        {"type": "LineRenderer", "_positions": [[anchor[0], anchor[1], 0], [hand_position[0], hand_position[1], 0]],
         "_startWidth": 0.14, "_endWidth": 0.14, "_startColor": ROPE_COLOR, "_endColor": ROPE_COLOR,
         "_cornerVertices": 6, "_capVertices": 6, "_sortingOrder": 20},
        {"type": "LineController", "_lineRenderingManager": LRM, "_lineCollision": "@InGame/Rope#LineCollision"},
        {"type": "LineCollision", "_pinColliderPrefabs": "@InGame/Rope/Segment"},
    ], children=[
        obj("Segment", tag="Line", layer="Line", active=False, components=[
            {"type": "Rigidbody2D", "_gravityScale": 0},
            {"type": "PolygonCollider2D", "_isTrigger": True,
             "_points": [[-0.05, -0.05], [0.05, -0.05], [0.05, 0.05], [-0.05, 0.05]]},
        ]),
    ])


def anchor(position):
    return obj("StartPoint", position, tag="StartPoint", components=[sprite("anchor", (0.6, 0.6), 22)])


def pin(name, position, index, related=()):
    return obj(name, position, tag="Pin", layer="Placement", components=[
        sprite("pin", (0.5, 0.5), 24),
        {"type": "CircleCollider2D", "_radius": 0.18},
        {"type": "PinCollider"},
        {"type": "HookableCollision", "_lineRenderingManager": LRM, "_hookableIndex": index,
         "_parentObject": "@InGame/%s" % name, "_relationalObjects": ["@InGame/%s" % r for r in related]},
    ], children=[obj("Frame", components=[sprite("pin_frame", (0.8, 0.8), 23)], active=False)])


def wall(name, position, size, sprite_name="obstacle_block", visible=True):
    components = [{"type": "BoxCollider2D", "_size": list(size)}]
    if visible:
        components.insert(0, sprite(sprite_name, size, 12))
    return obj(name, position, tag="Placement", layer="Placement", components=components)


def frame_walls():
    t = 0.4
    return obj("Frame", children=[
        wall("Top", (0, HALF_H + t / 2 - 0.05), (2 * HALF_W + 1, t), visible=False),
        wall("Bottom", (0, -HALF_H - t / 2 + 0.05), (2 * HALF_W + 1, t), visible=False),
        wall("Left", (-HALF_W - t / 2 + 0.05, 0), (t, 2 * HALF_H + 1), visible=False),
        wall("Right", (HALF_W + t / 2 - 0.05, 0), (t, 2 * HALF_H + 1), visible=False),
    ])


def goal(position, size=1.3):
    return obj("Goal", position, components=[
        sprite("goal", (size, size), 8),
        {"type": "BoxCollider2D", "_size": [size * 0.8, size * 0.8], "_isTrigger": True},
        {"type": "GoalCollision"},
    ])


def hazard(name, position, kind="spikes", size=0.9, moving=None, rotating=None, kinematic=False):
    """A hazard: 'spikes' or 'saw' (round) or 'block' (a bar; size = (w, h))."""
    components = []
    if kind == "block":
        w, h = size
        components.append(sprite("hazard_block", (w, h), 14))
        components.append({"type": "BoxCollider2D", "_size": [w, h * 0.8], "_isTrigger": True})
    else:
        components.append(sprite("hazard_" + kind, (size, size), 14))
        components.append({"type": "CircleCollider2D", "_radius": size * 0.45, "_isTrigger": True})
    if moving or rotating or kinematic:
        components.insert(1, {"type": "Rigidbody2D", "_bodyType": 1})
    components.append({"type": "FailCollisiton", "_stageManager": "@#StageManager"})
    if moving:
        components.append(dict({"type": "PositionMoveGimmick"}, **moving))
    if rotating:
        components.append(dict({"type": "RotationMove"}, **rotating))
    return obj(name, position, tag="Fail", components=components)


def hint(points):
    pts = [[p[0], p[1], 0] for p in points]
    return obj("Hint", components=[
        {"type": "HintController", "_hintLineRenderer": "@InGame/Hint/HintLine#LineRenderer",
         "_handSprite": "@InGame/Hint/TutorialHand#SpriteRenderer"},
    ], children=[
        obj("HintLine", components=[
            {"type": "LineRenderer", "_positions": pts, "_startWidth": 0.12, "_endWidth": 0.12,
             "_startColor": "#FFFFFFCC", "_endColor": "#FFFFFFCC", "_sortingOrder": 5}]),
        obj("TutorialHand", points[0], components=[sprite("particle_dot", (0.3, 0.3), 40, "#FFFFFF99")], children=[
            obj("Art", (0.02, -0.42), components=[sprite("tutorial_hand", (1, 1), 41)])]),
    ])


def build_stage(number, spec):
    """spec: dict with anchor, hand, goal, hint (list of points), and optional pins, walls, hazards, extra,
    velocity (bool), settings (StageSettingManager overrides), name, success, fail."""
    name = "Stage%02d" % number
    anchor_pos, hand_pos = spec["anchor"], spec["hand"]
    in_game = [anchor(anchor_pos), hand(hand_pos), rope(anchor_pos, hand_pos), frame_walls(), goal(spec["goal"])]
    for i, p in enumerate(spec.get("pins", []), start=1):
        in_game.append(pin(p.get("name", "Pin%d" % i), p["at"], p.get("index", i), p.get("related", ())))
    for i, w in enumerate(spec.get("walls", []), start=1):
        in_game.append(wall(w.get("name", "Wall%d" % i), w["at"], w["size"], w.get("sprite", "obstacle_block")))
    for i, h in enumerate(spec.get("hazards", []), start=1):
        in_game.append(hazard(h.get("name", "Hazard%d" % i), h["at"], h.get("kind", "spikes"), h.get("size", 0.9),
                              h.get("moving"), h.get("rotating"), h.get("kinematic", False)))
    in_game.extend(copy.deepcopy(spec.get("extra", [])))
    in_game.append(hint(spec["hint"]))

    settings = {"type": "StageSettingManager", "_zoomCameraSizeMin": 6.4, "_zoomCameraSizeMax": 8.0,
                "_zoomSpeed": 1.0, "_ropeNormalColor": ROPE_COLOR, "_ropeGoalColor": GOAL_COLOR,
                "_successText": spec.get("success", "GREAT!"), "_failText": spec.get("fail", "TRY AGAIN"),
                "_tutorialHandSpeed": spec.get("tutorialSpeed", 2.0), "_removeRopeAngle": 60,
                "_isDoActionWhenReachTheGoal": spec.get("sizeUp", False)}
    settings.update(spec.get("settings", {}))
    stage_manager = {"type": "StageManager", "_mainCamera": "@Main Camera#Camera",
                     "_stageSettingManager": "@#StageSettingManager",
                     "_successUIController": "@SuccessUI#SuccessUIController",
                     "_failUIController": "@FailUI#FailUIController", "_hintController": "@InGame/Hint#HintController",
                     "_inGameObject": "@InGame", "_successObject": "@SuccessObject", "_failObject": "@FailObject",
                     "_lineRenderingManager": LRM, "_goalCollision": "@InGame/Goal#GoalCollision",
                     "_lineController": "@InGame/Rope#LineController"}
    if spec.get("bubble"):
        stage_manager["_fukidashiController"] = "@InGame/Fukidashi#FukidashiController"
    line_manager = {"type": "LineRenderingManager", "_hand": "@InGame/Hand", "_goalObj": "@InGame/Goal",
                    "_lineController": "@InGame/Rope#LineController", "_isNewMoveHand": spec.get("velocity", False),
                    "_isLegacyMoveInParentObj": False, "_startPoint": "@InGame/StartPoint"}
    children = [
        obj("Main Camera", tag="MainCamera", components=[
            {"type": "Camera", "_orthographicSize": 6.4, "_backgroundColor": "#FFF4E0"}]),
        obj("Background", components=[sprite("stage_bg", (2 * HALF_W * 1.3, 2 * HALF_H * 1.3), -10)]),
        obj("Title", (0, HALF_H - 2.2), components=[
            {"type": "TextMesh", "_text": spec.get("name", name), "_fontSize": 0.42, "_color": "#263A5E",
             "_bold": True, "_sortingOrder": 2}]),
        obj("InGame", children=in_game),
        obj("SuccessObject", active=False, children=[
            obj("Star", (0, 0.9), components=[sprite("goal_star", (3.2, 3.2), 40)])]),
        obj("FailObject", active=False, children=[
            obj("Broken", (0, 0.9), components=[sprite("fail_object", (1.8, 1.8), 40)])]),
    ] + copy.deepcopy(PANELS)
    return {"name": name, "components": [stage_manager, settings, line_manager], "children": children}
