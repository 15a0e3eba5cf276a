#!/bin/sh
# The engine's headers keep SDL out: the game and the engine's own systems talk through the engine's
# types, and SDL's handles are only declared (platform/render/SdlHandles.h) or used in .cpp files. The
# only headers that may include SDL are the drawing and audio-device internals listed below, which only
# engine .cpp files include. Follows every include from the engine's other headers and from the game
# folders (src/ outside src/platform) and fails naming the chain that reaches SDL or an internal header.
# Arguments: $1 pinrope binary, $2 build content folder, $3 source folder.
set -u
SOURCE=$3
command -v python3 >/dev/null 2>&1 || { echo "python3 is needed for this check"; exit 77; }
python3 - "$SOURCE" <<'EOF'
import os
import re
import sys

source = os.path.join(sys.argv[1], "src")
include = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.M)
# Drawing internals (the painter records SDL draw commands; drawables reach it by a forward
# declaration), the SDL2_image and SDL_ttf functions the renderer opens, and the SDL2_mixer device and functions
# behind the Audio system.
internal = {
    "platform/render/Painter.h",
    "platform/render/DrawList.h",
    "platform/render/LineMesh.h",
    "platform/audio/MixerDevice.h",
    "platform/audio/MixerLibrary.h",
    "platform/render/ImageLibrary.h",
    "platform/render/FontLibrary.h",
}


def includes(path):
    with open(path, encoding="utf-8") as file:
        return include.findall(file.read())


starts = []
for folder, _, files in os.walk(source):
    in_engine = os.path.relpath(folder, source).split(os.sep)[0] == "platform"
    for name in sorted(files):
        path = os.path.relpath(os.path.join(folder, name), source)
        if in_engine and name.endswith(".h") and path not in internal:
            starts.append(path)
        if not in_engine and name.endswith((".h", ".cpp")):
            starts.append(path)

failures = set()
for start in starts:
    seen = set()
    stack = [(start, [start])]
    while stack:
        header, chain = stack.pop()
        if header in seen:
            continue
        seen.add(header)
        path = os.path.join(source, header)
        if not os.path.exists(path):
            continue
        for inner in includes(path):
            if inner.startswith("SDL") or inner in internal:
                failures.add(" -> ".join(chain + [inner]))
            elif inner.startswith("platform/"):
                stack.append((inner, chain + [inner]))

if failures:
    print("FAIL: these includes reach SDL or an internal SDL header:")
    for failure in sorted(failures):
        print("  " + failure)
    sys.exit(1)
print("engine_headers_sdl_free: %d engine headers and game files checked, none reaches SDL" % len(starts))
EOF
