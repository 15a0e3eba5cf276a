#!/usr/bin/python3
"""Prints what a player downloads for the web build, raw and brotli-compressed (as a server would send
it), and fails when the compressed whole is above the limit.

Usage: download_size.py PAGE_FOLDER [LIMIT_BYTES]
"""
import os
import sys

import brotli

FILES = ["index.html", "index.js", "index.wasm", "index.data"]
LIMIT = 2_000_000  # bytes, brotli-compressed, all files together


def main():
    folder = sys.argv[1]
    limit = int(sys.argv[2]) if len(sys.argv) > 2 else LIMIT
    total_raw = total_compressed = 0
    print("web download (brotli quality 11):")
    for name in FILES:
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            print(f"  {name}: missing", file=sys.stderr)
            return 1
        data = open(path, "rb").read()
        compressed = len(brotli.compress(data, quality=11))
        total_raw += len(data)
        total_compressed += compressed
        print(f"  {name:<11} {len(data):>10,} bytes  {compressed:>10,} compressed")
    print(f"  {'total':<11} {total_raw:>10,} bytes  {total_compressed:>10,} compressed (limit {limit:,})")
    if total_compressed > limit:
        print(f"web download: {total_compressed:,} bytes compressed is above the limit of {limit:,}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
