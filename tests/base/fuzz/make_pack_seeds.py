#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_FilePack (see the input layout there).

Run from this directory: ./make_pack_seeds.py  (the seeds are committed)."""
import struct
import zlib

DATA = 1088024


def entry(name, offset, size, orig, ctype, crc=0):
    raw = name.encode()[:99].ljust(100, b"\0")
    return struct.pack("<II", 0, 0) + raw + struct.pack("<IIIB3xI", offset, size, orig, ctype, crc)


def record(name, offset, size, orig, ctype, own_slot=True, slot=0, pair=b"\0" * 8):
    return bytes([1 if own_slot else 0]) + struct.pack("<H", slot) + pair + entry(name, offset, size, orig, ctype)


def expanded(records, data, header=None):
    mode = 1 | (2 if header is not None else 0)
    out = bytes([mode]) + (header or b"") + bytes([len(records)])
    return out + b"".join(records) + data


text = b"<zone id='1'>" + b"abcdefg" * 200 + b"</zone>"
z = zlib.compress(text)
seeds = {
    "zlib_and_stored.bin": expanded(
        [record("conf/z.xml", 0, len(z), len(text), 0), record("a.png", len(z), 5, 5, 9)], z + b"PNG!!"),
    "zlib_orig_4g.bin": expanded([record("conf/z.xml", 0, len(z), 0xFFFFFFFF, 0)], z),
    "stored_marked_zlib.bin": expanded([record("a.png", 0, 5, 5, 0)], b"PNG!!"),
    "offset_past_end.bin": expanded([record("a.png", 0x7FFFFFF0, 0x20, 0x20, 9)], b"x" * 16),
    "unterminated.bin": expanded([bytes([1]) + b"\0\0" + b"\0" * 8 + b"\0" * 8 + b"n" * 100 + b"\0" * 20], b""),
    "size_zero_header.bin": expanded([], b"", header=struct.pack("<IIIB3xII", 198367, 0, 0, 1, 0, 0)),
    "size_huge_header.bin": expanded([], b"", header=struct.pack("<IIIB3xII", 198367, 0, 0, 1, 0xFFFFFFFF, 0)),
    "raw_header_only.bin": b"\0" + struct.pack("<IIIB3xII", 198367, 0, 0, 1, 8000, 0),
    "raw_empty.bin": b"\0",
}
for name, data in seeds.items():
    with open("pack/" + name, "wb") as f:
        f.write(data)
