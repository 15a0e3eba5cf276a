#!/bin/sh
# The engine headers the game includes keep SDL out: the game talks to the engine's own types, and SDL's
# handles stay in the engine's implementation files and its internal render headers. Follows every
# "platform/..." include from the game folders (src/ outside src/platform) through the engine's headers
# and fails naming the chain that reaches an SDL header.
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


def includes(path):
    with open(path, encoding="utf-8") as file:
        return include.findall(file.read())


# Every engine header a game file includes, with the file that includes it.
start = {}
for folder, _, files in os.walk(source):
    if os.path.relpath(folder, source).split(os.sep)[0] == "platform":
        continue
    for name in files:
        if name.endswith((".h", ".cpp")):
            path = os.path.join(folder, name)
            for header in includes(path):
                if header.startswith("platform/"):
                    start.setdefault(header, os.path.relpath(path, source))

failures = []
seen = set()
stack = [(header, [by, header]) for header, by in sorted(start.items())]
while stack:
    header, chain = stack.pop()
    if header in seen:
        continue
    seen.add(header)
    path = os.path.join(source, header)
    if not os.path.exists(path):
        continue
    for inner in includes(path):
        if inner.startswith("SDL"):
            failures.append(" -> ".join(chain + ["<" + inner + ">"]))
        elif inner.startswith("platform/"):
            stack.append((inner, chain + [inner]))

if failures:
    print("FAIL: engine headers the game includes reach SDL:")
    for failure in sorted(failures):
        print("  " + failure)
    sys.exit(1)
print("engine_headers_sdl_free: %d engine headers reached from the game, none includes SDL" % len(seen))
EOF
