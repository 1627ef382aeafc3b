#!/usr/bin/env python3
r"""Writes the seeds of a readable seed list of fixed-layout records as one binary
file each into a corpus directory (for records where hex would be mostly padding).

Each line is `name: token ...`; tokens are
  u32 N / u8 N        little-endian integers (decimal or 0x hex)
  name "text"         a 128-byte name field, zero-padded (longer text is cut)
  fill N B            N bytes of value B
  raw "text"          the text's bytes as they are
  escaped 'text'      the text with its \r \n \t \0 \\ and \xNN escapes decoded
                      (single quotes keep the backslashes from the line splitter)
"""
import shlex
import sys
from pathlib import Path


def unescape(text):
    out = bytearray()
    simple = {"r": b"\r", "n": b"\n", "t": b"\t", "0": b"\0", "\\": b"\\"}
    i = 0
    while i < len(text):
        c = text[i]
        if c != "\\":
            out += c.encode()
            i += 1
        elif text[i + 1] == "x":
            out.append(int(text[i + 2 : i + 4], 16))
            i += 4
        elif text[i + 1] in simple:
            out += simple[text[i + 1]]
            i += 2
        else:
            raise SystemExit(f"unknown escape in {text!r}")
    return bytes(out)


def encode(tokens):
    out = bytearray()
    i = 0
    while i < len(tokens):
        t = tokens[i]
        if t == "u32":
            out += int(tokens[i + 1], 0).to_bytes(4, "little")
            i += 2
        elif t == "u8":
            out += int(tokens[i + 1], 0).to_bytes(1, "little")
            i += 2
        elif t == "name":
            text = tokens[i + 1].encode()[:128]
            out += text + bytes(128 - len(text))
            i += 2
        elif t == "fill":
            out += bytes([int(tokens[i + 2], 0)]) * int(tokens[i + 1], 0)
            i += 3
        elif t == "raw":
            out += tokens[i + 1].encode()
            i += 2
        elif t == "escaped":
            out += unescape(tokens[i + 1])
            i += 2
        else:
            raise SystemExit(f"unknown token {t!r}")
    return bytes(out)


def main():
    source, outdir = Path(sys.argv[1]), Path(sys.argv[2])
    outdir.mkdir(parents=True, exist_ok=True)
    for line in source.read_text().splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        name, _, rest = line.partition(":")
        (outdir / name.strip()).write_bytes(encode(shlex.split(rest)))


main()
