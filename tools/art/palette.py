"""The one palette every sprite is drawn from (mirrored in content/sprites/README.md)."""

INK = "#263A5E"  # deep navy: outlines, glyph details
INK_SOFT = "#51658A"  # secondary lines, shadows on ink
CREAM = "#FFF4E0"  # backgrounds, cards
CREAM_DEEP = "#F6E2C0"  # card shading, floor tints
WHITE = "#FFFFFF"

CORAL = "#F2665A"  # hazards, red buttons
CORAL_DEEP = "#C9463D"
MINT = "#4FD1B5"  # goal, success
MINT_DEEP = "#2BA89A"
MINT_LIGHT = "#BFF5E6"
SUN = "#FFC93C"  # coins, stars, highlights
SUN_DEEP = "#E8A317"
SUN_LIGHT = "#FFE9A6"
SKY = "#5AA9E6"  # soft blue: buttons, pins
SKY_DEEP = "#3A7FC1"
SKY_LIGHT = "#BFE0F8"
LEAF = "#6CCB5F"  # green buttons, plants
LEAF_DEEP = "#47A03C"
ORANGE = "#FF9A3C"  # orange buttons, rope
ORANGE_DEEP = "#E07A1F"
LILAC = "#B69CE8"  # furniture accent
LILAC_DEEP = "#8C72C4"
PINK = "#F7A1C4"  # furniture accent
PINK_DEEP = "#D8779F"
WOOD = "#C98B55"  # crates, furniture wood
WOOD_DEEP = "#9A6336"
WOOD_LIGHT = "#E4B07E"
STONE = "#A7B0BE"  # stone, steel
STONE_DEEP = "#7D8799"
STONE_LIGHT = "#D5DCE6"
SKIN = "#FFCFA8"  # the hand
SKIN_DEEP = "#F0A982"
