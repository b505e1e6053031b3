"""The table generator: checksum arithmetic, header and date parsing, the join,
and byte-for-byte repeatable output.

Usage: generator_test.py <folder of the generator>

With CARTDB_SOURCES set to a folder holding cartreader-nes.txt and mame-hash/,
it also regenerates the committed tables and compares them byte for byte.
"""

import os
import random
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, sys.argv.pop(1))

import generate  # noqa: E402
from catalogue import parse_header  # noqa: E402
from crc_combine import crc32_combine, crc32_concat  # noqa: E402
from details import japanese_date, save_text  # noqa: E402
from emit import TextPool, _escape  # noqa: E402
from release_order import is_licensed_release, put_licensed_first  # noqa: E402
from softlist import Software  # noqa: E402

COMMITTED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cartdb",
                         "generated")
OUTPUTS = ("cartridge_table.inc", "detail_table.inc", "key_index.inc", "detail_index.inc",
           "content_index.inc", "text_pool.inc")


class CrcCombine(unittest.TestCase):
    def test_matches_the_crc_of_the_concatenation(self):
        rng = random.Random(7)
        for length_a, length_b in [(0, 0), (0, 5), (5, 0), (1, 1), (1000, 777), (3, 16384)]:
            a = bytes(rng.randrange(256) for _ in range(length_a))
            b = bytes(rng.randrange(256) for _ in range(length_b))
            self.assertEqual(crc32_combine(zlib.crc32(a), zlib.crc32(b), len(b)),
                             zlib.crc32(a + b), (length_a, length_b))

    def test_concat_of_chips_in_order(self):
        chips = [b"\x01" * 300, b"\x02" * 1024, b"\xff" * 7]
        self.assertEqual(crc32_concat([(zlib.crc32(c), len(c)) for c in chips]),
                         zlib.crc32(b"".join(chips)))


def header(*b):
    return bytes([0x4E, 0x45, 0x53, 0x1A] + list(b) + [0] * (12 - len(b)))


class Header(unittest.TestCase):
    def test_fields(self):
        cases = [
            # prg, chr units, flags 6, 7, 8, 9 -> prg, chr, mapper, mirroring, battery
            ((0x02, 0x01, 0x00, 0x00), (32768, 8192, 0, 1, 0)),
            ((0x01, 0x01, 0x01, 0x00), (16384, 8192, 0, 0, 0)),
            ((0x20, 0x00, 0x12, 0x00), (524288, 0, 1, 1, 1)),
            ((0x02, 0x04, 0xC1, 0xA0), (32768, 32768, 0xAC, 0, 0)),
            ((0x08, 0x00, 0x48, 0x00), (131072, 0, 4, 4, 0)),
            # NES 2.0: mapper bits 8-11 and size MSBs
            ((0x09, 0x00, 0x90, 0x08, 0x02, 0x00), (147456, 0, 0x209, 1, 0)),
            ((0x00, 0x00, 0x00, 0x08, 0x00, 0x11), (4194304, 2097152, 0, 1, 0)),
            # exponent-multiplier notation: 2^4 * (2*1+1) bytes
            ((0x11, 0x00, 0x00, 0x08, 0x00, 0x0F), (48, 0, 0, 1, 0)),
            # iNES 1.0: byte 8 is not part of the mapper
            ((0x01, 0x01, 0x00, 0x00, 0x02, 0x00), (16384, 8192, 0, 1, 0)),
        ]
        for raw, (prg, chr_, mapper, mir, battery) in cases:
            h = parse_header(header(*raw))
            self.assertEqual((h["prg_size"], h["chr_size"], h["mapper"], h["mir_type"],
                              h["battery"]), (prg, chr_, mapper, mir, battery), raw)

    def test_rejects_what_is_no_header(self):
        with self.assertRaises(ValueError):
            parse_header(b"\x00" * 16)


def software(release=None, year="", slot="nrom", areas=None, features=None):
    info = {"release": release} if release is not None else {}
    f = {"slot": slot}
    f.update(features or {})
    return Software(name="x", description="X (Japan)", publisher="Nintendo", year=year,
                    info=info, features=f, areas=areas or {})


class DetailFields(unittest.TestCase):
    def test_dates(self):
        cases = [
            ("19830715", "", "1983/7/15"),
            ("19901214", "", "1990/12/14"),
            ("1988xxxx", "", "1988/??/??"),
            ("198806xx", "", "1988/6/??"),
            ("19850715 (JPN), 198606xx (USA)", "", "1985/7/15"),
            ("198510xx (USA)", "1985", "1985/??/??"),
            ("(19880416", "", "1988/4/16"),
            (None, "1984", "1984/??/??"),
            (None, "198?", "19??/??/??"),
        ]
        for release, year, text in cases:
            self.assertEqual(japanese_date(software(release, year))[0], text, release)

    def test_undated_sorts_last(self):
        dated = japanese_date(software("1994xxxx"))[1]
        undated = japanese_date(software(None))[1]
        self.assertLess(dated, undated)

    def test_save(self):
        cases = [
            (dict(), "-"),
            (dict(areas={"bwram": 8192}), "SRAM 8KB"),
            (dict(areas={"bwram": 2048}), "SRAM 2KB"),
            (dict(areas={"bwram": 32768}), "SRAM 32KB"),
            (dict(areas={"bwram": 65536}), "?KB"),
            (dict(slot="x1_005", areas={"mapper_bram": 128}), "?KB"),
            (dict(slot="namcot_163", features={"batt": "yes"}), "??"),
            (dict(slot="lz93d50_ep1"), "EEP 1Kb"),
            (dict(slot="lz93d50_ep2", areas={"bwram": 8192}), "EEP 2Kb"),
            (dict(areas={"wram": 8192}), "-"),
        ]
        for kwargs, text in cases:
            self.assertEqual(save_text(software(**kwargs)), text, kwargs)


class Emit(unittest.TestCase):
    def test_escapes_keep_literals_intact(self):
        self.assertEqual(_escape('a"b\\c'), 'a\\"b\\\\c')
        self.assertEqual(_escape("19??/??/??"), "19\\?\\?/\\?\\?/\\?\\?")
        self.assertEqual(_escape("任"), "\\u4EFB")
        self.assertEqual(_escape("\U0001F600"), "\\U0001F600")

    def test_pool_stores_each_text_once(self):
        pool = TextPool()
        first = pool.offset("ab")
        self.assertEqual(pool.offset("ab"), first)
        self.assertEqual(pool.offset("任c"), 3)  # "ab" and its terminator
        self.assertEqual(pool.offset("\U0001F600"), 6)  # a surrogate pair counts two
        self.assertEqual(pool.offset("x"), 9)


def row(title, key, prg_size=32768):
    return (title, 1, 0, 0x1111, prg_size, 0, 0, key, 0)


class ReleaseOrder(unittest.TestCase):
    def test_what_counts_as_a_licensed_release(self):
        cases = [
            ("Mahjong (Japan) (Rev 1)", True),
            ("Pinball (USA) (e-Reader)", True),
            ("Kage no Densetsu (Japan) (Virtual Console)", True),
            ("1991 Du Ma Racing (Asia) (Unl)", False),
            ("Urban Strike (Asia) (Ja) (Pirate)", False),
            ("Chester Field (USA) (Proto)", False),
            ("Mega Man (USA) (Beta 2)", False),
            ("Zelda (USA) (Demo 1)", False),
            ("ASO (Japan) (En) (Sample)", False),
            ("Alien Cat (World) (Aftermarket)", False),
            ("Super Mario Bros. (Hack)", False),
            ("1996 Aoyunhui Jingji Ban 24-in-1 (Asia) (En)", False),
            ("Super 6in1 (Asia)", False),
            ("Super Mario Bros. + Duck Hunt (USA)", False),
            # Numbers and words inside a title are no multicart mark.
            ("Formula 1 Sensation (Japan)", True),
            ("Bases Loaded 4 (USA)", True),
        ]
        for title, licensed in cases:
            self.assertEqual(is_licensed_release(row(title, 1)), licensed, title)
        self.assertFalse(is_licensed_release(row("Arkanoid II (Japan)", 1, prg_size=0)))

    def test_licensed_release_answers_its_key_and_nothing_else_moves(self):
        rows = [
            row("24-in-1 (Asia) (Pirate)", 0xA),
            row("Alpha (Japan)", 0xB),
            row("Multi (Asia) (Unl)", 0xA),
            row("Beta (Japan) (Rev 1)", 0xC),
            row("Mahjong (Japan)", 0xA),
            row("Mahjong (Japan) (Rev 1)", 0xA),
            row("Gamma (Asia) (Pirate)", 0xC),
            # Shared by unlicensed records only: catalogue order stays.
            row("Omega (Asia) (Pirate)", 0xD),
            row("Omega 2 (Asia) (Pirate)", 0xD),
            # Key 0 is "unknown", not a key that records share.
            row("Unknown (Asia) (Pirate)", 0),
            row("Unknown (Japan)", 0),
        ]
        ordered, moved = put_licensed_first(rows, key_of=lambda r: r[7])
        self.assertEqual([r[0] for r in ordered], [
            "Alpha (Japan)",
            "Beta (Japan) (Rev 1)",
            "Mahjong (Japan)",
            "24-in-1 (Asia) (Pirate)",
            "Multi (Asia) (Unl)",
            "Mahjong (Japan) (Rev 1)",
            "Gamma (Asia) (Pirate)",
            "Omega (Asia) (Pirate)",
            "Omega 2 (Asia) (Pirate)",
            "Unknown (Asia) (Pirate)",
            "Unknown (Japan)",
        ])
        self.assertEqual(moved, 2)

    def test_placeholder_never_answers_ahead_of_a_release(self):
        rows = [row("Arkanoid II (Japan)", 0xE, prg_size=0), row("Du Ma (Asia) (Unl)", 0xE),
                row("Arkanoid (Japan)", 0xF, prg_size=0), row("Arkanoid (Japan) (Rev 1)", 0xF)]
        ordered, moved = put_licensed_first(rows, key_of=lambda r: r[7])
        # Without a licensed release the order stays, placeholder first included.
        self.assertEqual([r[0] for r in ordered],
                         ["Arkanoid II (Japan)", "Du Ma (Asia) (Unl)", "Arkanoid (Japan) (Rev 1)",
                          "Arkanoid (Japan)"])
        self.assertEqual(moved, 1)


CATALOGUE = """\
Alpha (Japan).nes
{alpha},0BADF00D,4E45531A010100080000000000000001

Beta (USA).nes
{beta},00000000,4E45531A020002080000000000000001

Gamma (Europe).nes
12345678,87654321,4E45531A020101080000000000000001

"""

SOFTLIST = """<?xml version="1.0"?>
<softwarelist name="nes">
  <software name="alpha">
    <description>Alpha (Japan)</description>
    <year>1985</year>
    <publisher>Nintendo</publisher>
    <info name="release" value="19850102"/>
    <info name="alt_title" value="アルファ"/>
    <part name="cart" interface="nes_cart">
      <feature name="slot" value="nrom"/>
      <feature name="mirroring" value="vertical"/>
      <dataarea name="prg" size="32768">
        <rom name="a.prg" size="16384" crc="{prg:08x}" offset="0"/>
        <rom size="16384" offset="0x4000" loadflag="reload"/>
      </dataarea>
      <dataarea name="chr" size="8192">
        <rom name="a.chr" size="8192" crc="{chr:08x}" offset="0"/>
      </dataarea>
    </part>
  </software>
</softwarelist>
"""


class Join(unittest.TestCase):
    def setUp(self):
        self.prg, self.chr = zlib.crc32(b"P" * 16384), zlib.crc32(b"C" * 8192)
        alpha = zlib.crc32(b"P" * 16384 + b"C" * 8192)
        self.dir = tempfile.TemporaryDirectory()
        d = self.dir.name
        with open(os.path.join(d, "nes.txt"), "w") as f:
            f.write(CATALOGUE.format(alpha="%08X" % alpha, beta="%08X" % zlib.crc32(b"B")))
        with open(os.path.join(d, "nes.xml"), "w") as f:
            f.write(SOFTLIST.format(prg=self.prg, chr=self.chr))

    def tearDown(self):
        self.dir.cleanup()

    def run_generator(self, out):
        d = self.dir.name
        with open(os.devnull, "w") as quiet:
            saved, sys.stdout = sys.stdout, quiet
            try:
                generate.main(["--catalogue", os.path.join(d, "nes.txt"),
                               "--softlist", os.path.join(d, "nes.xml"), "--out", out])
            finally:
                sys.stdout = saved
        result = {}
        for name in OUTPUTS:
            with open(os.path.join(out, name), "rb") as f:
                result[name] = f.read()
        return result

    def test_rows_and_repeatable_bytes(self):
        first = self.run_generator(os.path.join(self.dir.name, "a"))
        second = self.run_generator(os.path.join(self.dir.name, "b"))
        self.assertEqual(first, second)

        cart = first["cartridge_table.inc"].decode()
        # Joined through the combined CRC: the chips' own CRCs, the reload row ignored.
        self.assertIn("0x%08X, 16384, 0x%08X, 8192, 0x0BADF00D, 0}" % (self.prg, self.chr), cart)
        # No CHR ROM: the catalogue's CRC is the PRG's; key 0 kept as "unknown".
        self.assertIn("0x%08X, 32768, 0x00000000, 0, 0x00000000, 0}" % zlib.crc32(b"B"), cart)
        # Has CHR ROM but no software-list entry: contents unknown.
        self.assertIn("0x00000000, 32768, 0x00000000, 8192, 0x87654321, 0}", cart)

        detail = first["detail_table.inc"].decode()
        self.assertIn("0, 0x%08X, 16, 0x%08X, 8, 0, T(" % (self.prg, self.chr), detail)


@unittest.skipUnless(os.environ.get("CARTDB_SOURCES"), "CARTDB_SOURCES not set")
class CommittedTables(unittest.TestCase):
    def test_regenerating_gives_the_committed_bytes(self):
        src = os.environ["CARTDB_SOURCES"]
        with tempfile.TemporaryDirectory() as out:
            with open(os.devnull, "w") as quiet:
                saved, sys.stdout = sys.stdout, quiet
                try:
                    generate.main([
                        "--catalogue", os.path.join(src, "cartreader-nes.txt"),
                        "--softlist", os.path.join(src, "mame-hash", "nes.xml"),
                        "--softlist", os.path.join(src, "mame-hash", "nes_datach.xml"),
                        "--out", out])
                finally:
                    sys.stdout = saved
            for name in OUTPUTS:
                with open(os.path.join(out, name), "rb") as a, \
                        open(os.path.join(COMMITTED, name), "rb") as b:
                    self.assertTrue(a.read() == b.read(), name)


if __name__ == "__main__":
    unittest.main()
