"""Board facts: which iNES mapper a software-list slot is, and how it mirrors.

Slots left out are those whose mapper number depends on wiring the slot name
does not tell (Konami VRC2/VRC4/VRC6 pin swaps, Sunsoft-2 with or without
mirroring control, 74x161 with or without it) or that are not known well
enough here; for those the mapper comes from the NES 2.0 header of the joined
ROM set.
"""

SLOT_MAPPER = {
    "nrom": 0, "hvc_basic": 0,
    "sxrom": 1, "sorom": 1, "szrom": 1,
    "uxrom": 2,
    "cnrom": 3,
    "txrom": 4, "hkrom": 4,
    "exrom": 5,
    "axrom": 7,
    "pxrom": 9,
    "fxrom": 10,
    "cprom": 13,
    "fcg": 16, "lz93d50": 16, "lz93d50_ep2": 16,
    "ss88006": 18,
    "namcot_163": 19,
    "unrom512": 30,
    "g101": 32,
    "tc0190fmc": 33, "tc0350fmr": 33,
    "bnrom": 34,
    "tc0190fmcp": 48,
    "h3001": 65,
    "gxrom": 66,
    "sunsoft3": 67,
    "sunsoft4": 68, "sunsoft_dcs": 68,
    "sunsoft_fme7": 69, "sunsoft5a": 69, "sunsoft5b": 69,
    "jf17": 72, "jf17pcm": 72,
    "vrc3": 73,
    "vrc1": 75,
    "namcot_3446": 76,
    "lrog017": 77,
    "holydivr": 78,
    "nina006": 79,
    "x1_005": 80,
    "x1_017": 82,
    "vrc7": 85,
    "jf13": 86,
    "discrete_74x139": 87,
    "jf19": 92, "jf19pcm": 92,
    "un1rom": 94,
    "namcot_3425": 95,
    "oekakids": 96,
    "tam_s1": 97,
    "txsrom": 118,
    "tqrom": 119,
    "jf11": 140,
    "datach_rom": 157, "datach_ep1": 157,
    "lz93d50_ep1": 159,
    "sunsoft1": 184,
    "karastudio": 188,
    "namcot_3433": 206,
    "namcot_175": 210, "namcot_340": 210,
}

# Boards whose mapper switches the nametable mirroring; the detail table writes
# code 3 for them unless the list names a fixed mirroring.
MAPPER_MIRRORING = {
    "sxrom", "sorom", "szrom", "txrom", "hkrom", "txsrom", "tqrom", "exrom", "axrom",
    "pxrom", "fxrom", "fcg", "lz93d50", "lz93d50_ep1", "lz93d50_ep2", "datach_rom",
    "datach_ep1", "ss88006", "namcot_163", "namcot_175", "namcot_340", "g101",
    "tc0190fmcp", "tc0350fmr", "h3001", "sunsoft3", "sunsoft4", "sunsoft_dcs",
    "sunsoft_fme7", "sunsoft5a", "sunsoft5b", "vrc1", "vrc2", "vrc3", "vrc4", "vrc6",
    "vrc7", "x1_005", "x1_017", "jf17", "jf17pcm", "bandai_pt554", "karastudio",
    "tam_s1", "holydivr", "fjump2",
}

# The software list's mirroring feature to the mirroring code.
MIRRORING_CODE = {
    "horizontal": 1,
    "vertical": 0,
    "4screen": 4,
    # fixed by the board's own wiring or a single screen chosen by it
    "pcb_controlled": 3,
    "high": 3,
}

# Serial EEPROMs instead of battery RAM, sizes in kilobits.
EEPROM_KBIT = {
    "lz93d50_ep1": 1,  # 24C01
    "lz93d50_ep2": 2,  # 24C02
    "datach_ep1": 1,   # X24C01 on the mini-cartridge
}
