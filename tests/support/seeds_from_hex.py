#!/usr/bin/env python3
"""Writes the seeds of a readable seed list ('<name>: <hex>' lines, '#' comments)
as one binary file each into a corpus directory."""
import pathlib
import sys


def main() -> int:
    source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    count = 0
    for line in source.read_text().splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        name, _, data = line.partition(":")
        (out / name.strip()).write_bytes(bytes.fromhex(data.strip()))
        count += 1
    return 0 if count else 1


if __name__ == "__main__":
    sys.exit(main())
