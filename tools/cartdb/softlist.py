"""Reads software-list XML files: one entry per cartridge, with per-chip checksums."""

import re
import xml.etree.ElementTree as ET
from dataclasses import dataclass, field

from crc_combine import crc32_concat


@dataclass
class Software:
    name: str
    description: str
    publisher: str
    year: str
    info: dict
    features: dict
    prg_crc: int = None   # None when a chip of the area has no checksum
    prg_size: int = 0
    chr_crc: int = 0
    chr_size: int = 0
    areas: dict = field(default_factory=dict)  # dataarea name -> declared size

    @property
    def content_crc(self):
        """CRC-32 of PRG followed by CHR, the join key with the catalogue."""
        if self.prg_crc is None or self.chr_crc is None:
            return None
        return crc32_concat([(self.prg_crc, self.prg_size),
                             (self.chr_crc, self.chr_size)])


def _int(text):
    return int(text, 0)


def _area_content(area):
    """(crc, size) of the distinct bytes of a data area, chips in offset order.

    A chip loaded with 'reload' repeats the chip before it to fill a larger
    window and a 'fill' row is no chip at all: neither adds content.
    """
    chips = []
    for rom in area.findall("rom"):
        if rom.get("loadflag") in ("reload", "fill") or rom.get("size") is None:
            continue
        if rom.get("crc") is None:
            return None, 0
        chips.append((_int(rom.get("offset", "0")), int(rom.get("crc"), 16),
                      _int(rom.get("size"))))
    chips.sort(key=lambda c: c[0])
    size = sum(c[2] for c in chips)
    return crc32_concat([(c[1], c[2]) for c in chips]), size


def read_softlist(path):
    root = ET.parse(path).getroot()
    entries = []
    for sw in root.findall("software"):
        part = sw.find("part")
        if part is None:
            continue
        entry = Software(
            name=sw.get("name"),
            description=sw.findtext("description", "").strip(),
            publisher=sw.findtext("publisher", "").strip(),
            year=sw.findtext("year", "").strip(),
            info={i.get("name"): i.get("value") for i in sw.findall("info")},
            features={f.get("name"): f.get("value") for f in part.findall("feature")},
        )
        for area in part.findall("dataarea"):
            name = area.get("name")
            entry.areas[name] = _int(area.get("size", "0"))
            # Datach mini-cartridges hold one program ROM in an area named "rom".
            if name in ("prg", "rom"):
                entry.prg_crc, entry.prg_size = _area_content(area)
            elif name == "chr":
                entry.chr_crc, entry.chr_size = _area_content(area)
        if entry.prg_size == 0:
            entry.prg_crc = None
        entries.append(entry)
    return entries


_TAG = re.compile(r"\s*\(([^()]*)\)\s*$")


def region_tag(description):
    """The last parenthesised tag of a description, e.g. 'Japan, rev. A'."""
    m = _TAG.search(description)
    return m.group(1) if m else ""


def plain_title(description):
    """The description without its trailing parenthesised tags."""
    title = description
    while True:
        m = _TAG.search(title)
        if not m:
            return title.strip()
        title = title[:m.start()]
