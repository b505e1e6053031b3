"""Rows written by hand. Each stands in place of the generated row of the same
cartridge, or joins the table when no generated row describes it.

They carry keys as the dumper reads them on the real boards where those differ
from the catalogue's, the one placeholder record, and the Japanese titles with
the version tags of the releases they describe.
"""

# title, mirType, battery, prgCRC, prgSize, chrCRC, chrSize, keyCRC, mapper
DQ4_REV_A = "Dragon Quest IV - Michibikareshi Monotachi (Japan) (Rev A)"

# The board answers with a second key as well; this copy in front of the table
# lets that key find the cartridge too.
FRONT_ROW = (DQ4_REV_A, 1, 1, 0x0794F2A5, 524288, 0, 0, 0x689842E4, 1)

CARTRIDGE_ROWS = [
    ("1991 Du Ma Racing (Asia) (Unl)", 0, 0, 0x3458C352, 32768, 0xF5BC7286, 32768, 0xD8F49994, 172),
    # A placeholder: the title is known, the contents are not.
    ("Arkanoid II (Japan)", 1, 0, 0, 0, 0, 0, 0xD8F49994, 0),
    ("Donkey Kong (Japan)", 1, 0, 0x06D1A012, 16384, 0xA21D7C2E, 8192, 0xA121D339, 0),
    (DQ4_REV_A, 1, 1, 0x0794F2A5, 524288, 0, 0, 0xC930254E, 1),
    ("Korean Igo (Korea) (Unl)", 1, 0, 0xF956FCEA, 147456, 0, 0, 0xB34B0C47, 0),
]

# enTitle, date, publisher, jpTitle, mirType, prgCRC, prgKB, chrCRC, chrKB, mapper, save
DETAIL_ROWS = [
    ("Donkey Kong", "1983/7/15", "任天堂", "ドンキーコング [V1.0]", 1, 0x06D1A012, 16, 0xA21D7C2E, 8, 0, "-"),
    ("Mahjong", "1983/8/27", "任天堂", "麻雀 [V1.01]", 0, 0xF86D8D8A, 16, 0x7CB2FF8C, 8, 0, "-"),
    ("Mahjong", "1983/8/27", "任天堂", "麻雀 [V1.02]", 0, 0xF86D8D8A, 16, 0xE1E96E97, 8, 0, "-"),
    ("Dragon Quest IV - Michibikareshi Monotachi", "1990/2/11", "エニックス",
     "ドラゴンクエストⅣ 導かれし者たち [V1.1]", 3, 0x0794F2A5, 512, 0, 0, 1, "SRAM 8KB"),
    ("SD Gundam Gaiden - Knight Gundam Monogatari", "1990/8/11", "バンダイ",
     "ＳＤガンダム外伝 ナイトガンダム物語 [V1.0]", 3, 0x146FB9C3, 256, 0x9E066029, 128, 16, "EEP 1Kb"),
    ("Datach - Dragon Ball Z - Gekitou Tenkaichi Budou Kai", "1992/12/29", "バンダイ",
     "[データック] ドラゴンボールＺ激闘天下一武道会", 1, 0x19E81461, 256, 0, 0, 16, "??"),
]
