"""Building blocks of a stage template. Units are world units: the view is 7.2 wide and 12.8 high at the
start of a stage (camera size 6.4), origin at the centre, y up."""
import copy

# Every stage shows the same result panels: they are written once, as a prefab the stages include.
RESULT_PANELS = {"include": "../prefabs/result_panels.json"}

LRM = "@#LineRenderingManager"
ROPE_COLOR = "#FF9A3C"
ROPE_SHADOW_COLOR = "#263A5E40"
GOAL_COLOR = "#4FD1B5"
HALF_W, HALF_H = 3.6, 6.4
# The HUD covers the top 2.5 units and the banner the bottom 1.1: play happens in x -3.2..3.2, y -5.0..3.1.
# The caption sits just under the HUD's second row (the stage checker keeps HUD controls clear of it).
TITLE_Y = 3.15
CAPTION_BOX = (6.0, 0.5)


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


def rope(anchor, hand_position, look=None):
    """The rope. Its width, corner and cap vertices and outline come from the settings ("rope") unless the
    stage's `look` sets them (LineRenderer fields, e.g. {"_startWidth": 0.16, "_endWidth": 0.16})."""
    line = {"type": "LineRenderer", "_positions": [[anchor[0], anchor[1], 0], [hand_position[0], hand_position[1], 0]],
            "_startColor": ROPE_COLOR, "_endColor": ROPE_COLOR, "_sortingOrder": 20}
    line.update(look or {})
    # The soft shadow under the rope: it sits above every stage object, so the rope reads as lying on the
    # pallets it passes over.
    shadow = {"type": "LineRenderer", "_positions": line["_positions"], "_startWidth": 0.18, "_endWidth": 0.18,
              "_startColor": ROPE_SHADOW_COLOR, "_endColor": ROPE_SHADOW_COLOR, "_cornerVertices": 8,
              "_capVertices": 8, "_sortingOrder": 19}
    return obj("Rope", components=[
        line,
        {"type": "LineController", "_lineRenderingManager": LRM, "_lineCollision": "@InGame/Rope#LineCollision",
         "_shadow": "@InGame/Rope/Shadow#LineRenderer"},
        {"type": "LineCollision", "_pinColliderPrefabs": "@InGame/Rope/Segment"},
    ], children=[
        obj("Shadow", components=[shadow]),
        obj("Segment", tag="Line", layer="Line", active=False, components=[
            {"type": "Rigidbody2D", "_gravityScale": 0},
            {"type": "PolygonCollider2D", "_isTrigger": True,
             "_points": [[-0.05, -0.05], [0.05, -0.05], [0.05, 0.05], [-0.05, 0.05]]},
        ]),
    ])


def anchor(position):
    return obj("StartPoint", position, tag="StartPoint", components=[sprite("anchor", (0.6, 0.6), 22)])


def pin(name, position, index, related=(), moving=None):
    """A pin; `moving` (PositionMoveGimmick fields) makes it travel on a kinematic body."""
    components = [
        sprite("pin", (0.5, 0.5), 24),
        {"type": "CircleCollider2D", "_radius": 0.18},
        {"type": "PinCollider"},
        {"type": "HookableCollision", "_lineRenderingManager": LRM, "_hookableIndex": index,
         "_parentObject": "@InGame/%s" % name, "_relationalObjects": ["@InGame/%s" % r for r in related]},
        # A white ring while the rope is wrapped on the pin.
        {"type": "ParentObjectController", "_renderer": "@InGame/%s/Ring#SpriteRenderer" % name, "_sprite": "",
         "_spriteWithFrame": "sprites/pin_frame.svg"},
    ]
    if moving:
        components.insert(1, {"type": "Rigidbody2D", "_bodyType": 1})
        components.append(dict({"type": "PositionMoveGimmick"}, **moving))
    # Tinted like the rope, so a wrapped pin reads as holding the rope.
    ring = obj("Ring", components=[{"type": "SpriteRenderer", "_sprite": "", "_size": [0.8, 0.8], "_sortingOrder": 23,
                                    "_color": ROPE_COLOR}])
    return obj(name, position, tag="Pin", layer="Placement", components=components, children=[ring])


def wall(name, position, size, sprite_name="obstacle_block", visible=True, layer="Placement"):
    components = [{"type": "BoxCollider2D", "_size": list(size)}]
    if visible:
        components.insert(0, sprite(sprite_name, size, 12))
    return obj(name, position, tag="Placement", layer=layer, components=components)


def frame_walls():
    """The screen's edges keep the hand in view. They stop the hand (tag "Placement") but stay off the
    "Placement" layer: the rope's sight test would otherwise always find a screen edge beyond the bend."""
    t = 0.4
    edge = dict(visible=False, layer="Default")
    return obj("Frame", children=[
        wall("Top", (0, HALF_H + t / 2 - 0.05), (2 * HALF_W + 1, t), **edge),
        wall("Bottom", (0, -HALF_H - t / 2 + 0.05), (2 * HALF_W + 1, t), **edge),
        wall("Left", (-HALF_W - t / 2 + 0.05, 0), (t, 2 * HALF_H + 1), **edge),
        wall("Right", (HALF_W + t / 2 - 0.05, 0), (t, 2 * HALF_H + 1), **edge),
    ])


def goal(position, size=1.3, art="goal"):
    return obj("Goal", position, components=[
        sprite(art, (size, size), 8),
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


def hazard_art(kind, size, alpha="55"):
    """A hazard's look without its collider: the 'off' state of a blinking hazard."""
    if kind == "block":
        return sprite("hazard_block", size, 13, "#FFFFFF" + alpha)
    return sprite("hazard_" + kind, (size, size), 13, "#FFFFFF" + alpha)


def blinking(name, position, kind="spikes", size=0.9, duration_ms=1000, start_wait_ms=0, start_on=True):
    """A hazard that is there for duration_ms and then gone for duration_ms (a faint ghost shows where it
    will come back). start_on=False starts with the hazard gone."""
    real = hazard("On", (0, 0), kind, size)
    ghost = obj("Off", components=[hazard_art(kind, size)])
    first, second = (real, ghost) if start_on else (ghost, real)
    return obj(name, position, components=[
        {"type": "BlinkObjectController", "_object1": "@InGame/%s/%s" % (name, first["name"]),
         "_object2": "@InGame/%s/%s" % (name, second["name"]), "_durationMilSec": duration_ms,
         "_startWaitMilSec": start_wait_ms}], children=[real, ghost])


def switch(name, position, closed, opened, pad_size=0.8):
    """A pressure pad: the first touch of the hand or rope swaps `closed` (an object) for `opened`. Both
    objects are children of the pad's group; `opened` starts inactive and, when it carries a
    PositionMoveGimmick, starts moving then."""
    opened = dict(opened, active=False)
    return obj(name, position, children=[
        obj("Pad", components=[
            sprite("stage_cell", (pad_size, pad_size), 9, "#FFC93C"),
            {"type": "BoxCollider2D", "_size": [pad_size * 0.8, pad_size * 0.8], "_isTrigger": True},
            {"type": "SwitchObjectController", "_beginObject": "@InGame/%s/%s" % (name, closed["name"]),
             "_afterObject": "@InGame/%s/%s" % (name, opened["name"])}],
            children=[obj("Mark", components=[sprite("icon_check", (pad_size * 0.5, pad_size * 0.5), 10)])]),
        closed, opened])


def framed(name, position, size, first_index, knobs=(0, 1, 2, 3)):
    """A picture frame the rope wraps around by its corner knobs. The frame blocks the hand (tag and layer
    "Placement") and shows a white rim while the rope is wrapped on any of its knobs. Knob k (0 top left,
    1 top right, 2 bottom left, 3 bottom right) gets hookable number first_index + k."""
    w, h = size
    knob_at = {0: (-w / 2 + 0.075 * w, h / 2 - 0.1 * h), 1: (w / 2 - 0.075 * w, h / 2 - 0.1 * h),
               2: (-w / 2 + 0.075 * w, -h / 2 + 0.1 * h), 3: (w / 2 - 0.075 * w, -h / 2 + 0.1 * h)}
    knob_names = {k: "%sKnob%d" % (name, k + 1) for k in knobs}
    children = [obj("Rim", components=[{"type": "SpriteRenderer", "_sprite": "", "_size": [w + 0.34, h + 0.34],
                                        "_sortingOrder": 11}])]
    for k in knobs:
        others = ["@InGame/%s/%s" % (name, knob_names[o]) for o in knobs if o != k]
        children.append(obj(knob_names[k], knob_at[k], tag="Pin", layer="Placement", components=[
            {"type": "CircleCollider2D", "_radius": 0.14},
            {"type": "HookableCollision", "_lineRenderingManager": LRM, "_hookableIndex": first_index + k,
             "_parentObject": "@InGame/%s" % name, "_relationalObjects": others}]))
    # The hand stops at the picture, not at the knobs: the box reaches just inside them.
    return obj(name, position, tag="Placement", layer="Placement", components=[
        sprite("frame_box", size, 12),
        {"type": "BoxCollider2D", "_size": [w - 0.3 * w * 0.5, h - 0.4 * h * 0.5]},
        {"type": "ParentObjectController", "_renderer": "@InGame/%s/Rim#SpriteRenderer" % name, "_sprite": "",
         "_spriteWithFrame": "sprites/stage_cell.svg"},
    ], children=children)


def group(desc, name_prefix):
    """A named object holding hazards: desc {name, children: [hazard descriptions]}."""
    children = [hazard(h.get("name", "%s%d" % (name_prefix, i)), h["at"], h.get("kind", "block"), h.get("size", 0.9),
                       h.get("moving"), h.get("rotating"), h.get("kinematic", False))
                for i, h in enumerate(desc.get("children", []), start=1)]
    o = obj(desc["name"], desc.get("at", (0, 0)), children=children)
    if desc.get("moving"):
        o["components"].append(dict({"type": "PositionMoveGimmick"}, **desc["moving"]))
    return o


def ghost_group(desc):
    """The faint look of a group of hazards once they have gone."""
    return obj(desc["name"] + "Gone", desc.get("at", (0, 0)), children=[
        obj("Ghost%d" % i, h["at"], components=[hazard_art(h.get("kind", "block"), h.get("size", 0.9), "40")])
        for i, h in enumerate(desc.get("children", []), start=1)])


def switch_from_spec(e):
    """extra entry {switch: name, at, closed: group description, opened: group description (default: the closed group's
    ghost)}."""
    closed = group(e["closed"], "Bar")
    opened = group(e["opened"], "Bar") if "opened" in e else ghost_group(e["closed"])
    # The groups are placed in world coordinates: undo the pad's offset.
    for g in (closed, opened):
        p = g["transform"]["position"]
        g["transform"]["position"] = [p[0] - e["at"][0], p[1] - e["at"][1], 0]
    return switch(e["switch"], e["at"], closed, opened)


def bubble(text, position, rotation=0, move_angle=8, duration=1.2):
    """A speech bubble that sways about its tail tip while the stage is played (FukidashiController)."""
    w, h = 2.6, 1.95
    # The tail tip sits at 0.18 w from the left, at the bottom: the pivot.
    art_offset = (w / 2 - 0.18 * w, h / 2)
    return obj("Fukidashi", position, rotation=rotation, components=[
        {"type": "FukidashiController", "_centerObj": "@InGame/Fukidashi/Pivot", "_rotateDuration": duration,
         "_moveAngle": move_angle}], children=[
        obj("Pivot", children=[
            obj("Art", art_offset, components=[sprite("bubble", (w, h), 44)], children=[
                obj("Text", (0, 0.12), components=[
                    {"type": "TextMesh", "_text": text, "_fontSize": 0.27, "_color": "#263A5E", "_bold": True,
                     "_sortingOrder": 45, "_boxSize": [2.1, 1.1], "_minFontSize": 0.2}])])])])


def caption(text):
    return obj("Title", (0, TITLE_Y), components=[
        {"type": "TextMesh", "_text": text, "_fontSize": 0.36, "_color": "#263A5E", "_bold": True,
         "_outlineColor": "#FFFFFF", "_outlineWidth": 0.04, "_sortingOrder": 2, "_boxSize": list(CAPTION_BOX),
         "_minFontSize": 0.26}])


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


def build_stage(number, desc):
    """desc: dict with anchor, hand, goal, hint (list of points), and optional pins, walls, hazards, extra,
    velocity (bool), settings (StageSettingManager overrides), shortcuts (the easy routes stagecheck lets
    through: "straight", "skip-point-N", "any-delay"), ropeLook (rope LineRenderer fields), name,
    success, fail."""
    name = "Stage%02d" % number
    anchor_pos, hand_pos = desc["anchor"], desc["hand"]
    # The caption belongs to the stage content, so it goes with it when a result panel takes the screen.
    in_game = [caption(desc.get("name", name)), anchor(anchor_pos), hand(hand_pos),
               rope(anchor_pos, hand_pos, desc.get("ropeLook")), frame_walls(),
               goal(desc["goal"], desc.get("goalSize", 1.3), desc.get("goalArt", "goal"))]
    pins = desc.get("pins", [])
    pin_names = [p.get("name", "Pin%d" % i) for i, p in enumerate(pins, start=1)]
    for i, p in enumerate(pins, start=1):
        # Pins relate to nothing unless a stage says so: the rope lets go of a pin when it straightens
        # through it, and the sight test never sees past a pin the rope still turns round.
        related = p.get("related", [])
        in_game.append(pin(pin_names[i - 1], p["at"], p.get("index", i), related, p.get("moving")))
    for i, w in enumerate(desc.get("walls", []), start=1):
        in_game.append(wall(w.get("name", "Wall%d" % i), w["at"], w["size"], w.get("sprite", "obstacle_block")))
    for i, h in enumerate(desc.get("hazards", []), start=1):
        if "blink" in h:
            in_game.append(blinking(h.get("name", "Blink%d" % i), h["at"], h.get("kind", "spikes"), h.get("size", 0.9),
                                    **h["blink"]))
            continue
        in_game.append(hazard(h.get("name", "Hazard%d" % i), h["at"], h.get("kind", "spikes"), h.get("size", 0.9),
                              h.get("moving"), h.get("rotating"), h.get("kinematic", False)))
    for i, f in enumerate(desc.get("frames", []), start=1):
        in_game.append(framed(f.get("name", "Picture%d" % i), f["at"], f.get("size", (1.6, 1.2)),
                              f.get("index", 100 * i), f.get("knobs", (0, 1, 2, 3))))
    if desc.get("bubble"):
        b = desc["bubble"]
        in_game.append(bubble(b["text"], b["at"], b.get("rotation", 0), b.get("angle", 8)))
    for e in copy.deepcopy(desc.get("extra", [])):
        in_game.append(switch_from_spec(e) if "switch" in e else e)
    in_game.append(hint(desc["hint"]))

    settings = {"type": "StageSettingManager", "_zoomCameraSizeMin": 6.4, "_zoomCameraSizeMax": 8.0,
                "_zoomSpeed": 1.0, "_ropeNormalColor": ROPE_COLOR, "_ropeGoalColor": GOAL_COLOR,
                "_successText": desc.get("success", "GREAT!"), "_failText": desc.get("fail", "TRY AGAIN"),
                "_tutorialHandSpeed": desc.get("tutorialSpeed", 2.0), "_removeRopeAngle": 60,
                "_isDoActionWhenReachTheGoal": desc.get("sizeUp", False)}
    if desc.get("shortcuts"):
        settings["_allowedShortcuts"] = list(desc["shortcuts"])
    settings.update(desc.get("settings", {}))
    stage_manager = {"type": "StageManager", "_mainCamera": "@Main Camera#Camera",
                     "_stageSettingManager": "@#StageSettingManager",
                     "_successUIController": "@SuccessUI#SuccessUIController",
                     "_failUIController": "@FailUI#FailUIController", "_hintController": "@InGame/Hint#HintController",
                     "_inGameObject": "@InGame", "_successObject": "@SuccessObject", "_failObject": "@FailObject",
                     "_lineRenderingManager": LRM, "_goalCollision": "@InGame/Goal#GoalCollision",
                     "_lineController": "@InGame/Rope#LineController"}
    if desc.get("bubble"):
        stage_manager["_fukidashiController"] = "@InGame/Fukidashi#FukidashiController"
    line_manager = {"type": "LineRenderingManager", "_hand": "@InGame/Hand", "_goalObj": "@InGame/Goal",
                    "_lineController": "@InGame/Rope#LineController", "_isNewMoveHand": desc.get("velocity", False),
                    "_isLegacyMoveInParentObj": False, "_startPoint": "@InGame/StartPoint"}
    children = [
        obj("Main Camera", tag="MainCamera", components=[
            {"type": "Camera", "_orthographicSize": 6.4, "_backgroundColor": "#FFF4E0"}]),
        obj("Background", components=[sprite("stage_bg", (2 * HALF_W * 1.3, 2 * HALF_H * 1.3), -10)]),
        obj("InGame", children=in_game),
        obj("SuccessObject", active=False, children=[
            obj("Star", (0, 0.9), components=[sprite("goal_star", (3.2, 3.2), 40)])]),
        obj("FailObject", active=False, children=[
            obj("Broken", (0, 0.9), components=[sprite("fail_object", (1.8, 1.8), 40)])]),
        copy.deepcopy(RESULT_PANELS),
    ]
    return {"name": name, "components": [stage_manager, settings, line_manager], "children": children}
