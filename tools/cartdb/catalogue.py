"""Reads the ROM-set catalogue: a title line, then 'CRC,KEY,HEADER', then a blank line.

CRC is the CRC-32 of PRG followed by CHR, KEY the CRC-32 of the last 8 KB of
PRG (what the board shows at CPU 0xE000-0xFFFF after power-on on most boards),
HEADER the 16-byte NES 2.0 header in hexadecimal.
"""

from dataclasses import dataclass


@dataclass
class RomSet:
    title: str
    content_crc: int  # PRG then CHR
    key: int          # 0 when the catalogue does not know it
    prg_size: int
    chr_size: int
    mapper: int
    mir_type: int     # 0 vertical, 1 horizontal, 4 four-screen
    battery: int


def _rom_size(lsb, msb, unit):
    # NES 2.0: an MSB nibble of 0xF switches to exponent-multiplier notation.
    if msb == 0xF:
        exponent, multiplier = lsb >> 2, lsb & 3
        return (1 << exponent) * (multiplier * 2 + 1)
    return ((msb << 8) | lsb) * unit


def parse_header(header):
    if len(header) != 16 or header[:4] != b"NES\x1a":
        raise ValueError("not an NES header")
    flags6, flags7, flags8, sizes_msb = header[6], header[7], header[8], header[9]
    mapper = (flags6 >> 4) | (flags7 & 0xF0)
    if flags7 & 0x0C == 0x08:  # NES 2.0 adds four high mapper bits
        mapper |= (flags8 & 0x0F) << 8
    else:
        sizes_msb = 0
    if flags6 & 0x08:
        mir_type = 4
    elif flags6 & 0x01:
        mir_type = 0
    else:
        mir_type = 1
    return dict(
        prg_size=_rom_size(header[4], sizes_msb & 0x0F, 16384),
        chr_size=_rom_size(header[5], sizes_msb >> 4, 8192),
        mapper=mapper,
        mir_type=mir_type,
        battery=(flags6 >> 1) & 1,
    )


def _strip_extension(name):
    return name[:-4] if name.lower().endswith(".nes") else name


def read_catalogue(path):
    """ROM sets in the catalogue's own order."""
    with open(path, encoding="utf-8") as f:
        lines = [line.rstrip("\r\n") for line in f]
    sets = []
    i = 0
    while i < len(lines):
        if not lines[i].strip():
            i += 1
            continue
        title = _strip_extension(lines[i])
        fields = lines[i + 1].split(",")
        if len(fields) != 3:
            raise ValueError("line %d: expected CRC,KEY,HEADER" % (i + 2))
        header = parse_header(bytes.fromhex(fields[2]))
        sets.append(RomSet(title=title, content_crc=int(fields[0], 16),
                           key=int(fields[1], 16), **header))
        i += 2
    return sets
