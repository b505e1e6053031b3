#!/usr/bin/env python3
"""Every text the code marks for translation must have a finished translation
in each .ts file; a changed or new text without one fails here.

usage: translations_cover_texts.py LUPDATE SOURCE_DIR TS_FILE...
"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def messages(ts_path):
    found = {}
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            finished = translation is not None and translation.get("type") not in ("unfinished", "obsolete", "vanished")
            found[(name, message.findtext("source"))] = finished and bool(translation.text)
    return found


def main():
    lupdate, source_dir, ts_files = sys.argv[1], sys.argv[2], sys.argv[3:]
    with tempfile.TemporaryDirectory() as scratch:
        marked_ts = os.path.join(scratch, "marked.ts")
        dirs = [os.path.join(source_dir, d) for d in ("ui", "engine", "app", "cli")]
        subprocess.run([lupdate, "-silent", "-extensions", "cpp,h", *dirs, "-ts", marked_ts],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        marked = set(messages(marked_ts))
    if len(marked) < 50:
        print(f"only {len(marked)} marked texts found: the scan itself is broken")
        return 1
    failures = 0
    for ts_file in ts_files:
        have = messages(ts_file)
        for key in sorted(marked):
            if not have.get(key):
                print(f"{os.path.basename(ts_file)}: no translation for {key[0]}: {key[1]!r}")
                failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
