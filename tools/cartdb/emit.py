"""Writes the tables as C++ initializer lists over one shared pool of UTF-16 texts."""


class TextPool:
    """Every distinct text once, zero-terminated, addressed by its offset."""

    def __init__(self):
        self._offsets = {}
        self._texts = []
        self._size = 0

    def offset(self, text):
        if text not in self._offsets:
            self._offsets[text] = self._size
            self._texts.append(text)
            self._size += len(text.encode("utf-16-le")) // 2 + 1
        return self._offsets[text]

    def literals(self):
        # One literal per text: escapes end at a literal's edge, so "\0" never
        # runs into a digit of the next text.
        return "".join("u\"%s\\0\"\n" % _escape(t) for t in self._texts)


def _escape(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch in "\"\\?":  # '?' so that '??/' never reads as a trigraph
            out.append("\\" + ch)
        elif 0x20 <= code < 0x7F:
            out.append(ch)
        elif code <= 0xFFFF:
            out.append("\\u%04X" % code)
        else:
            out.append("\\U%08X" % code)
    return "".join(out)


def _hex(value):
    return "0x%08X" % value


def cartridge_lines(rows, pool):
    return ["{T(%d), %d, %d, %s, %d, %s, %d, %s, %d}, // %s" % (
        pool.offset(title), mir, battery, _hex(prg_crc), prg_size, _hex(chr_crc), chr_size,
        _hex(key), mapper, _comment(title))
        for title, mir, battery, prg_crc, prg_size, chr_crc, chr_size, key, mapper in rows]


def detail_lines(rows, pool):
    return ["{T(%d), T(%d), T(%d), T(%d), %d, %s, %d, %s, %d, %d, T(%d)}," % (
        pool.offset(en), pool.offset(date), pool.offset(pub), pool.offset(jp), mir,
        _hex(prg_crc), prg_kb, _hex(chr_crc), chr_kb, mapper, pool.offset(save))
        for en, date, pub, jp, mir, prg_crc, prg_kb, chr_crc, chr_kb, mapper, save in rows]


def content_index_lines(rows):
    """(prgCRC, chrCRC, record) sorted, for binary search; unknown contents left out."""
    entries = sorted((row[3], row[5], i) for i, row in enumerate(rows) if row[3] != 0)
    return ["{%s, %s, %d}," % (_hex(p), _hex(c), i) for p, c, i in entries]


def crc_index_lines(crcs):
    """(crc, position) sorted, for binary search; CRC 0 ("unknown") left out.
    Equal CRCs keep the table order, so the first entry is the first record."""
    entries = sorted((crc, i) for i, crc in enumerate(crcs) if crc != 0)
    return ["{%s, %d}," % (_hex(crc), i) for crc, i in entries]


def _comment(title):
    # Titles are ASCII in practice; keep the comment plain and line-safe anyway.
    # no '?' either, so that no '??/' trigraph can splice the next line
    return "".join(ch if 0x20 <= ord(ch) < 0x7F and ch not in "?\\" else "_" for ch in title)


def write_inc(path, provenance, lines):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(provenance)
        for line in lines:
            f.write(line + "\n")
