#!/usr/bin/env python3
"""vu3-cli.exe under wine against the mounted virtual dumper, seen by Windows as
a removable drive: discovery, uncached reads and command files all go through
the Windows calls, and the dump must equal the Linux vu3-cli's byte for byte.

usage: cli_under_wine_test.py WINDOWS_BINDIR NATIVE_BINDIR WINE_RUN PREFIX
  WINDOWS_BINDIR  holds vu3-cli.exe (and mapper/ beside it)
  NATIVE_BINDIR   holds the Linux vu3-cli, vu3-virtual-dumper and vu3-make-test-rom
  WINE_RUN        tools/windows/wine-run.sh
  PREFIX          the wine prefix to set the drives up in
Exits 77 (skipped) where FUSE or the Linux programs are missing.

The drives are set up in wine's drive configuration, which wine reads when its
server starts, so the server is restarted around the test (ctest runs it alone).
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

WINDOWS_BINDIR = NATIVE_BINDIR = WINE_RUN = PREFIX = None

# The demo cartridge: synthetic MMC1 contents whose top 8 KB carry the key of a
# real cartridge (Baseball Star - Mezase Sankanou!!, 128 KB PRG, 128 KB CHR, battery).
DEMO_KEY = "0896C6C7"
DEMO_TITLE = "Baseball Star - Mezase Sankanou!! (Japan)"

# Drive letters in discovery order: a fixed disk that carries an identity file
# (never examined), a removable drive without one (examined, passed over), and
# the dumper.
FIXED_DECOY, EMPTY_STICK, DUMPER = "d:", "e:", "r:"


def native(name):
    return os.path.join(NATIVE_BINDIR, name)


def environment():
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k not in ("LANGUAGE", "VU3_DUMPER")}
    env["LANG"] = "C.UTF-8"
    return env


def windows_path(path):
    """The path as a Windows program names it: wine shows the Linux root as Z:."""
    return "Z:" + path.replace("/", "\\")


class Wine:
    def __init__(self):
        self.dosdevices = os.path.join(PREFIX, "dosdevices")

    def run(self, *args, **kw):
        return subprocess.run([WINE_RUN, PREFIX, *args], env=environment(), capture_output=True, text=True,
                              encoding="utf-8", timeout=300, **kw)

    def restart(self):
        subprocess.run(["wineserver", "-k"], env=dict(environment(), WINEPREFIX=PREFIX), stderr=subprocess.DEVNULL)
        # wineserver -k returns before the server is gone; -w waits for it.
        subprocess.run(["wineserver", "-w"], env=dict(environment(), WINEPREFIX=PREFIX), stderr=subprocess.DEVNULL)

    def map_drive(self, letter, folder, kind):
        link = os.path.join(self.dosdevices, letter)
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(folder, link)
        result = self.run("reg", "add", r"HKLM\Software\Wine\Drives", "/v", letter, "/d", kind, "/f")
        assert result.returncode == 0, result.stdout + result.stderr

    def unmap_drive(self, letter):
        link = os.path.join(self.dosdevices, letter)
        if os.path.lexists(link):
            os.remove(link)
        self.run("reg", "delete", r"HKLM\Software\Wine\Drives", "/v", letter, "/f")


class WindowsCliOnVirtualDumper(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="vu3-wine-")
        cls.rom_path = os.path.join(cls.work, "demo.nes")
        subprocess.run([native("vu3-make-test-rom"), "--mapper", "1", "--prg", "128", "--chr", "128", "--battery",
                        "--mirroring", "h", "--key", DEMO_KEY, "-o", cls.rom_path], check=True,
                       stdout=subprocess.DEVNULL)
        with open(cls.rom_path, "rb") as f:
            cls.rom = f.read()

        cls.mount = os.path.join(cls.work, "dumper")
        os.mkdir(cls.mount)
        cls.dumper = subprocess.Popen([native("vu3-virtual-dumper"), cls.mount, "--rom", cls.rom_path, "--foreground"],
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        for _ in range(100):
            if os.path.exists(os.path.join(cls.mount, "H-DRIVER.DMP")) or cls.dumper.poll() is not None:
                break
            time.sleep(0.05)
        if not os.path.exists(os.path.join(cls.mount, "H-DRIVER.DMP")):
            cls.tearDownClass()
            raise unittest.SkipTest("the virtual dumper could not be mounted")

        # A fixed disk with an identity file of its own, and an empty stick.
        cls.decoy = os.path.join(cls.work, "decoy")
        cls.stick = os.path.join(cls.work, "stick")
        os.mkdir(cls.decoy)
        os.mkdir(cls.stick)
        with open(os.path.join(cls.decoy, "H-DRIVER.DMP"), "wb") as f:
            f.write(bytes(0x8000 + 16))

        cls.wine = Wine()
        cls.wine.map_drive(FIXED_DECOY, cls.decoy, "hd")
        cls.wine.map_drive(EMPTY_STICK, cls.stick, "floppy")
        cls.wine.map_drive(DUMPER, cls.mount, "floppy")
        cls.wine.restart()

    @classmethod
    def tearDownClass(cls):
        if hasattr(cls, "wine"):
            for letter in (FIXED_DECOY, EMPTY_STICK, DUMPER):
                cls.wine.unmap_drive(letter)
            cls.wine.restart()
        if cls.dumper.poll() is None:
            cls.dumper.send_signal(signal.SIGTERM)
            cls.dumper.wait(timeout=10)
        cls.dumper.stdout.close()
        subprocess.run(["fusermount3", "-u", cls.mount], stderr=subprocess.DEVNULL)
        shutil.rmtree(cls.work, ignore_errors=True)

    def windows_cli(self, *args):
        return self.wine.run(os.path.join(WINDOWS_BINDIR, "vu3-cli.exe"), *args)

    def test_info_finds_the_dumper_drive_and_names_the_cartridge(self):
        result = self.windows_cli("info")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        lines = result.stdout.splitlines()
        self.assertIn("Title: " + DEMO_TITLE, lines)

    def test_dump_equals_the_linux_dump(self):
        # A Japanese name: the path travels as UTF-16 from the command line to the file.
        windows_out = os.path.join(self.work, "ダンプ.nes")
        result = self.windows_cli("dump", windows_path(windows_out))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout.splitlines()[-1], ">Success!")

        linux_out = os.path.join(self.work, "linux.nes")
        linux = subprocess.run([native("vu3-cli"), "--dumper", self.mount, "dump", linux_out],
                               env=environment(), capture_output=True, text=True, timeout=300)
        self.assertEqual(linux.returncode, 0, linux.stdout + linux.stderr)

        with open(windows_out, "rb") as f:
            windows_bytes = f.read()
        with open(linux_out, "rb") as f:
            linux_bytes = f.read()
        self.assertEqual(windows_bytes, linux_bytes)
        self.assertEqual(windows_bytes, self.rom)


def main():
    global WINDOWS_BINDIR, NATIVE_BINDIR, WINE_RUN, PREFIX
    args = sys.argv[1:]
    WINDOWS_BINDIR, NATIVE_BINDIR, WINE_RUN, PREFIX = (os.path.abspath(a) for a in args[:4])
    if not os.path.exists("/dev/fuse"):
        print("skipped: /dev/fuse is missing, the virtual dumper cannot be mounted")
        return 77
    missing = [n for n in ("vu3-cli", "vu3-virtual-dumper", "vu3-make-test-rom")
               if not os.access(native(n), os.X_OK)]
    if missing:
        print("skipped: build the Linux programs first (" + ", ".join(missing) + " not in " + NATIVE_BINDIR + ")")
        return 77
    suite = unittest.TestLoader().loadTestsFromTestCase(WindowsCliOnVirtualDumper)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if result.wasSuccessful() and len(result.skipped) == result.testsRun:
        return 77
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
