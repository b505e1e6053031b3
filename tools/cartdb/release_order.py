"""Which record a shared key names: licensed releases before everything else.

Info names the first record with a cartridge's key. Many keys are shared: a
pirate copy or a multicart often carries the same last 8 KB as the licensed
game, and sorting by title alone would put "1996 ... 24-in-1" in front of
"Mahjong". Here a record that would answer for a key ahead of a licensed
release of that key moves to right behind it; nothing else changes place.
"""

import re


# Catalogue tags (in parentheses) that mark a record as no licensed release.
_NOT_LICENSED_TAG = re.compile(
    r"^(Unl|Aftermarket|Pirate|Hack.*|Proto.*|Possible Proto|Beta.*|Demo.*|Sample.*|Kiosk"
    r"|Test Program)$")
# "52-in-1", "4 in 1", "6in1"; "A + B" joins the titles of a licensed multicart.
_MULTICART_TITLE = re.compile(r"\b\d+ ?-? ?in ?-? ?1\b|\s\+\s", re.I)


def _tags(title):
    return re.findall(r"\(([^()]*)\)", title)


def _base_title(title):
    return title.split(" (")[0]


def is_licensed_release(row):
    """A cartridge row (title first, prgSize fifth) of a licensed release with
    known contents: no unlicensed, pirate, hack, prototype or multicart record,
    and no placeholder."""
    title, prg_size = row[0], row[4]
    if prg_size == 0:
        return False
    if any(_NOT_LICENSED_TAG.match(tag.strip()) for tag in _tags(title)):
        return False
    return not _MULTICART_TITLE.search(_base_title(title))


def put_licensed_first(rows, key_of):
    """The rows in a new order and how many of them moved.

    For each key (0, "unknown", excepted) that a licensed release carries, the
    first such release becomes the first row with that key: rows of that key
    ahead of it move, in their order, to directly behind it. Keys without a
    licensed release keep the catalogue's order.
    """
    by_key = {}
    for i, row in enumerate(rows):
        key = key_of(row)
        if key:
            by_key.setdefault(key, []).append(i)

    follow = {}  # index of the answering row -> indexes moved behind it
    moved = set()
    for members in by_key.values():
        answer = next((i for i in members if is_licensed_release(rows[i])), None)
        if answer is None:
            continue
        ahead = [i for i in members if i < answer]
        if ahead:
            follow[answer] = ahead
            moved.update(ahead)

    ordered = []
    for i, row in enumerate(rows):
        if i in moved:
            continue
        ordered.append(row)
        ordered.extend(rows[j] for j in follow.get(i, ()))
    return ordered, len(moved)
