"""Release details of Japanese cartridges from the software lists."""

import re
from dataclasses import dataclass

from boards import EEPROM_KBIT, MAPPER_MIRRORING, MIRRORING_CODE, SLOT_MAPPER
from publishers import japanese_publisher
from softlist import plain_title, region_tag

SAVE_TEXTS = ("-", "SRAM 2KB", "SRAM 4KB", "SRAM 8KB", "SRAM 16KB", "SRAM 32KB",
              "EEP 1Kb", "EEP 2Kb", "?KB", "??")

# Dumps that are no release: they would name a cartridge nobody bought.
_NOT_A_RELEASE = re.compile(r"prototype|sample|ripped|hack|pirate|bootleg|demo", re.I)


@dataclass
class Detail:
    en_title: str
    date: str
    publisher: str
    jp_title: str
    mir_type: int
    prg_crc: int
    prg_kb: int
    chr_crc: int
    chr_kb: int
    mapper: int
    save: str
    sort_key: tuple = ()

    def row(self):
        return (self.en_title, self.date, self.publisher, self.jp_title, self.mir_type,
                self.prg_crc, self.prg_kb, self.chr_crc, self.chr_kb, self.mapper, self.save)


def is_japanese_release(sw):
    tag = region_tag(sw.description)
    region = tag.split(",")[0].strip()
    return (region in ("Japan", "Jpn") and not _NOT_A_RELEASE.search(tag)
            and "alt_title" in sw.info and sw.content_crc is not None)


_DATE = re.compile(r"\(?(\d{2}[\dx]{2})([\dx]{2})?([\dx]{2})?")


def japanese_date(sw):
    """(text, sort key) of the Japanese release date, e.g. ('1983/7/15', (1983, 7, 15)).

    Several regions are written as '19830715 (JPN), 198606xx (USA)'; a date
    marked only for another region is not the Japanese one.
    """
    parts = [p.strip() for p in sw.info.get("release", "").split(",") if p.strip()]
    chosen = None
    for p in parts:
        if re.search(r"\((JPN|Japan)\)", p):
            chosen = p
            break
    if chosen is None and len(parts) == 1 and not re.search(r"\([A-Za-z]+\)", parts[0]):
        chosen = parts[0]
    fields = [None, None, None]
    if chosen:
        m = _DATE.match(chosen)
        if m:
            for i, g in enumerate(m.groups()):
                if g and "x" not in g:
                    fields[i] = int(g)
    if fields[0] is None and re.fullmatch(r"\d{4}", sw.year or ""):
        fields[0] = int(sw.year)
    text = "/".join("??" if f is None else ("%d" % f) for f in fields)
    if fields[0] is None:
        text = "19??/??/??"
    key = tuple(99999 if f is None else f for f in fields)
    return text, key


def save_text(sw):
    slot = sw.features.get("slot", "")
    if slot in EEPROM_KBIT:
        return "EEP %dKb" % EEPROM_KBIT[slot]
    size = sw.areas.get("bwram") or sw.areas.get("mapper_bram")
    if size:
        text = "SRAM %dKB" % (size // 1024)
        return text if size % 1024 == 0 and text in SAVE_TEXTS else "?KB"
    if "batt" in sw.features or "battery" in sw.features:
        return "??"
    return "-"


def mirroring(sw, joined_set):
    feature = sw.features.get("mirroring")
    if feature in MIRRORING_CODE:
        return MIRRORING_CODE[feature]
    if sw.features.get("slot") in MAPPER_MIRRORING:
        return 3
    if joined_set is not None:
        return joined_set.mir_type
    return None


def build_detail(sw, joined_set, index):
    """A Detail, or None when a fact the record needs is missing."""
    slot = sw.features.get("slot", "")
    mapper = SLOT_MAPPER.get(slot)
    if mapper is None and joined_set is not None:
        mapper = joined_set.mapper
    mir = mirroring(sw, joined_set)
    if mapper is None or mir is None:
        return None
    date, date_key = japanese_date(sw)
    return Detail(
        en_title=plain_title(sw.description),
        date=date,
        publisher=japanese_publisher(sw.publisher),
        jp_title=sw.info["alt_title"],
        mir_type=mir,
        prg_crc=sw.prg_crc,
        prg_kb=sw.prg_size // 1024,
        chr_crc=sw.chr_crc,
        chr_kb=sw.chr_size // 1024,
        mapper=mapper,
        save=save_text(sw),
        sort_key=(date_key, 1, index),
    )
