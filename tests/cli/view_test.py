#!/usr/bin/env python3
"""vu3-cli view: the tile sheet PNG read back with a reader of our own (zlib
from Python's standard library, nothing of the tool's), the checks as
warnings in text and JSON, and the refusals.

usage: view_test.py BINDIR [unittest options]
"""
import json
import os
import random
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

BINDIR = None


def english():
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k not in ("LANGUAGE",)}
    env["LANG"] = "C.UTF-8"
    return env


def read_png(path):
    """(width, height, rows of (r, g, b, a)) for the colour types the writer uses."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "PNG signature"
    at, chunks = 8, []
    while at < len(data):
        length, = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        crc, = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        assert zlib.crc32(kind + body) == crc, "chunk CRC of " + kind.decode()
        chunks.append((kind, body))
        at += 12 + length
    assert chunks[0][0] == b"IHDR" and chunks[-1][0] == b"IEND"
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    assert interlace == 0
    palette = [tuple(c[1][i:i + 3]) for c in chunks if c[0] == b"PLTE" for i in range(0, len(c[1]), 3)]
    alpha = [a for c in chunks if c[0] == b"tRNS" for a in c[1]]
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    row_bytes = (width * depth * (4 if colour == 6 else 1) + 7) // 8
    rows = []
    for y in range(height):
        line = raw[y * (row_bytes + 1):(y + 1) * (row_bytes + 1)]
        assert line[0] == 0, "the writer uses no filter"
        line = line[1:]
        if colour == 6:
            rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
            continue
        assert colour == 3
        pixels = []
        for x in range(width):
            bit = x * depth
            index = (line[bit // 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1)
            pixels.append(palette[index] + ((alpha[index] if index < len(alpha) else 255),))
        rows.append(pixels)
    return width, height, rows


def nes_image(prg, chr_rom):
    return b"NES\x1a" + bytes([len(prg) // 16384, len(chr_rom) // 8192]) + bytes(10) + prg + chr_rom


def tile(low_rows, high_rows):
    return bytes(low_rows) + bytes(high_rows)


# Tiles with known pixels: (tile number, its bytes, top-left on the sheet, rows of values).
TILES = [
    (0, tile([0xFF] * 8, [0xFF] * 8), (0, 0), ["33333333"] * 8),
    (17, tile([0x80 >> r for r in range(8)], [0] * 8), (8, 8),
     ["10000000", "01000000", "00100000", "00010000", "00001000", "00000100", "00000010", "00000001"]),
    (256, tile([0x0F] + [0] * 7, [0x33] + [0] * 7), (128, 0), ["00221133"] + ["00000000"] * 7),
    (511, tile([0] * 8, [0xFF] * 8), (248, 120), ["22222222"] * 8),
]


class View(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory(prefix="vu3-view-test-")
        rng = random.Random(20)
        half = bytes(rng.randrange(256) for _ in range(16384))
        chr_rom = bytearray(8192)
        for number, data, _, _ in TILES:
            chr_rom[number * 16:number * 16 + 16] = data
        self.halves = self.write("halves.nes", nes_image(half + half, bytes(chr_rom)))
        other = bytes(rng.randrange(256) for _ in range(16384))
        self.chr_ram = self.write("chr-ram.nes", nes_image(half + other, b""))

    def tearDown(self):
        self.work.cleanup()

    def write(self, name, data):
        path = os.path.join(self.work.name, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def cli(self, *args):
        return subprocess.run([os.path.join(BINDIR, "vu3-cli"), *args], env=english(), capture_output=True,
                              text=True, timeout=60)

    def sheet(self, palette):
        png = os.path.join(self.work.name, palette + ".png")
        run = self.cli("view", self.halves, "--png", png, "--palette", palette)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("Tile sheet saved: %s (256 x 128 pixels)" % png, run.stdout)
        return read_png(png)

    def test_png_has_the_tiles_pixels(self):
        width, height, rows = self.sheet("grey")
        self.assertEqual((width, height), (256, 128))
        grey = {"0": (0, 0, 0, 255), "1": (0x55, 0x55, 0x55, 255), "2": (0xAA, 0xAA, 0xAA, 255),
                "3": (255, 255, 255, 255)}
        for number, _, (left, top), values in TILES:
            got = ["".join(next(v for v, c in grey.items() if c == rows[top + y][left + x]) for x in range(8))
                   for y in range(8)]
            self.assertEqual(got, values, "tile %d" % number)
        # Every pixel outside the four tiles is value 0.
        marked = {(left + x, top + y) for _, _, (left, top), _ in TILES for x in range(8) for y in range(8)}
        self.assertTrue(all(rows[y][x] == grey["0"] for y in range(height) for x in range(width)
                            if (x, y) not in marked))

    def test_other_palettes_colour_the_same_pixels(self):
        _, _, grey = self.sheet("grey")
        for palette in ("green", "nes"):
            _, _, rows = self.sheet(palette)
            pairs = {(g, c) for grey_row, row in zip(grey, rows) for g, c in zip(grey_row, row)}
            self.assertEqual(len(pairs), 4, palette + ": one colour per value")
            self.assertEqual(len({c for _, c in pairs}), 4, palette)
            self.assertNotEqual({c for _, c in pairs}, {g for g, _ in pairs}, palette)

    def test_checks_are_warnings_in_text_and_json(self):
        warning = "Warning: PRG's second half repeats its first: the cartridge may have 16 KB, not 32 KB"
        run = self.cli("view", self.halves)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stdout.splitlines(), ["Header: mapper 0, PRG 32 KB, CHR 8 KB", warning])
        png = os.path.join(self.work.name, "j.png")
        run = self.cli("view", self.halves, "--png", png, "--json")
        report = json.loads(run.stdout)
        self.assertEqual(report["warnings"], [warning])
        self.assertEqual((report["png"], report["width"], report["height"], report["palette"], report["exit"]),
                         (png, 256, 128, "grey", 0))

    def test_chr_ram_and_refusals(self):
        run = self.cli("view", self.chr_ram)
        self.assertEqual(run.returncode, 0)
        self.assertIn("The image shows no repeated half and no blank 8 KB unit.", run.stdout)
        png = os.path.join(self.work.name, "none.png")
        cases = [
            ("CHR RAM", ["view", self.chr_ram, "--png", png], 1,
             "This board has CHR RAM: its graphics live in PRG, so there is no tile sheet to show."),
            ("unknown palette", ["view", self.halves, "--png", png, "--palette", "sepia"], 64,
             "Unknown palette (see --help): sepia"),
            ("option of another command", ["verify", self.halves, "--png", png], 64,
             "Only view takes this option: --png"),
            ("missing file", ["view", os.path.join(self.work.name, "missing.nes")], 2, "Cannot read the file:"),
            ("unwritable PNG", ["view", self.halves, "--png", os.path.join(self.work.name, "no", "x.png")], 1,
             "The tile sheet could not be saved as"),
        ]
        for name, args, code, message in cases:
            with self.subTest(name):
                run = self.cli(*args)
                self.assertEqual(run.returncode, code, run.stderr)
                self.assertIn(message, run.stderr)
                self.assertFalse(os.path.exists(png))


if __name__ == "__main__":
    BINDIR = sys.argv.pop(1)
    unittest.main()
