#!/usr/bin/env python3
"""vu3-cli end to end against the mounted virtual dumper, and the window's own
dump of the same cartridge through the window driver plugin.

usage: cli_e2e_test.py BINDIR [--plugins DIR] [--smoke] [unittest options]
  BINDIR     holds vu3-cli, vu3-virtual-dumper, vu3-make-test-rom (and vu3)
  --plugins  folder with generic/libvu3windowdriver.so: also dump through the window
  --smoke    only what an install must get right: info, dump, the window's dump
Exits 77 (skipped) where FUSE cannot be mounted.
"""
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

BINDIR = None
PLUGINS = None

# The demo cartridge: synthetic MMC1 contents whose top 8 KB carry the key of a
# real cartridge (Baseball Star - Mezase Sankanou!!, 128 KB PRG, 128 KB CHR, battery).
DEMO_KEY = "0896C6C7"
DEMO_TITLE = "Baseball Star - Mezase Sankanou!! (Japan)"
DEMO_SETTINGS = ("--mapper", "1", "--prg", "128", "--chr", "128", "--mirroring", "h", "--ram", "8")


def tool(name):
    return os.path.join(BINDIR, name)


def english():
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k not in ("LANGUAGE", "VU3_DUMPER")}
    env["LANG"] = "C.UTF-8"
    return env


def translations_built():
    return any(os.path.exists(os.path.join(BINDIR, folder, "vu3_jpn.qm")) for folder in (".", "../share/vu3"))


def skip_without_translations(case):
    if not translations_built():
        case.skipTest("no translations built (a build without the window)")


def make_rom(path, mapper, prg, chr_kb, *extra):
    subprocess.run([tool("vu3-make-test-rom"), "--mapper", str(mapper), "--prg", str(prg), "--chr", str(chr_kb),
                    *extra, "-o", path], check=True, stdout=subprocess.DEVNULL)
    with open(path, "rb") as f:
        return f.read()


class Mounted:
    """A virtual dumper with the cartridge `rom`, mounted for the block's duration."""

    def __init__(self, rom, *options):
        self.rom, self.options = rom, options

    def __enter__(self):
        self.folder = tempfile.mkdtemp(prefix="vu3-cli-dumper-")
        self.process = subprocess.Popen([tool("vu3-virtual-dumper"), self.folder, "--rom", self.rom, "--foreground",
                                         *self.options], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        for _ in range(100):
            if os.path.exists(os.path.join(self.folder, "H-DRIVER.DMP")):
                return self.folder
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        self.__exit__(None, None, None)
        raise unittest.SkipTest("the virtual dumper could not be mounted: " +
                                self.process.stdout.read().decode(errors="replace"))

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(timeout=10)
        self.process.stdout.close()
        subprocess.run(["fusermount3", "-u", self.folder], stderr=subprocess.DEVNULL)
        os.rmdir(self.folder)


class CliCase(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="vu3-cli-test-")
        self.addCleanup(shutil.rmtree, self.work)

    def path(self, name):
        return os.path.join(self.work, name)

    def cli(self, *args, dumper=None, stdin=subprocess.DEVNULL, env=None, exe=None):
        command = [exe or tool("vu3-cli")]
        if dumper:
            command += ["--dumper", dumper]
        return subprocess.run(command + list(args), capture_output=True, text=True, stdin=stdin,
                              env=env or english(), timeout=120)

    def json_of(self, result):
        lines = result.stdout.splitlines()
        self.assertEqual(len(lines), 1, "one JSON object on stdout: " + result.stdout)
        return json.loads(lines[0])

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()


class KnownCartridge(CliCase):
    """The demo cartridge, flash, with battery RAM."""

    def setUp(self):
        super().setUp()
        self.rom = make_rom(self.path("demo.nes"), 1, 128, 128, "--battery", "--mirroring", "h", "--key", DEMO_KEY)
        mounted = Mounted(self.path("demo.nes"), "--flash", "--erase-ms", "20")
        self.dumper = mounted.__enter__()
        self.addCleanup(mounted.__exit__, None, None, None)

    def test_info_names_the_cartridge(self):
        result = self.cli("info", dumper=self.dumper)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("Title: " + DEMO_TITLE, result.stdout.splitlines())
        report = self.json_of(self.cli("--json", "info", dumper=self.dumper))
        self.assertEqual(report["exit"], 0)
        cartridge = report["cartridge"]
        self.assertEqual((cartridge["found"], cartridge["key"], cartridge["title"]), (True, "896c6c7", DEMO_TITLE))
        self.assertEqual((cartridge["mapper"], cartridge["prgSize"], cartridge["chrSize"], cartridge["ramSize"]),
                         (1, 131072, 131072, 8192))
        self.assertIn("Title: " + DEMO_TITLE, report["log"])

    def test_dump_is_byte_exact_and_equals_the_window_dump(self):
        result = self.cli("dump", self.path("cli.nes"), dumper=self.dumper)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(self.read("cli.nes"), self.rom)
        lines = result.stdout.splitlines()
        self.assertEqual(lines[-1], ">Success!")
        self.assertIn("Reading data from ROM to file:", lines)
        self.assertTrue(any(line.endswith("% (262160 of 262160 bytes)") for line in lines), "plain progress lines")
        if not PLUGINS:
            self.skipTest("no window driver plugin given")
        env = english()
        env.update(QT_QPA_PLATFORM="offscreen", QT_PLUGIN_PATH=PLUGINS, VU3_DUMPER=self.dumper,
                   QT_QPA_GENERIC_PLUGINS="vu3windowdriver:dump=" + self.path("window.nes"))
        window = subprocess.run([tool("vu3")], capture_output=True, text=True, env=env, timeout=120)
        self.assertEqual(window.returncode, 0, window.stderr)
        self.assertEqual(self.read("window.nes"), self.read("cli.nes"))

    def test_read_twice_reads_again_and_writes_the_same_file(self):
        result = self.cli("dump", self.path("twice.nes"), "--read-twice", dumper=self.dumper)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("Reading everything a second time to compare...", result.stdout.splitlines())
        self.assertEqual(self.read("twice.nes"), self.rom)

    def test_save_round_trip(self):
        save = bytes(random.Random(7).getrandbits(8) for _ in range(8192))
        with open(self.path("in.sav"), "wb") as f:
            f.write(save)
        self.assertEqual(self.cli("write-ram", self.path("in.sav"), dumper=self.dumper).returncode, 0)
        result = self.cli("--json", "read-ram", self.path("out.sav"), dumper=self.dumper)
        report = self.json_of(result)
        self.assertEqual((report["exit"], report["ok"], report["settings"]["ramSize"]), (0, True, 8192))
        self.assertEqual(self.read("out.sav"), save)

        with open(self.path("big.sav"), "wb") as f:
            f.write(bytes(32768))
        refused = self.cli("write-ram", self.path("big.sav"), dumper=self.dumper)
        self.assertEqual(refused.returncode, 1)
        self.assertIn(self.path("big.sav") + " holds 32768 bytes, but RAM SIZE is 8192 bytes", refused.stdout)
        self.assertNotIn("Writing save to cartridge from file:", refused.stdout)
        self.assertEqual(self.cli("read-ram", self.path("after.sav"), dumper=self.dumper).returncode, 0)
        self.assertEqual(self.read("after.sav"), save, "nothing was written")

    def test_job_lines_with_places_are_in_the_users_language(self):
        skip_without_translations(self)
        env = english()
        env["LANG"] = "ja_JP.UTF-8"
        target = self.path("missing-folder/game.nes")
        result = self.cli("dump", target, dumper=self.dumper, env=env)
        self.assertEqual(result.returncode, 1)
        line = next((l for l in result.stdout.splitlines() if target in l and l != target), "")
        self.assertNotIn("Could not write", line, result.stdout)
        self.assertTrue(any(ord(c) > 0x3000 for c in line), result.stdout)

    def test_flash_asks_first_and_writes_with_yes(self):
        other = make_rom(self.path("other.nes"), 1, 128, 128, "--battery", "--mirroring", "h")
        declined = self.cli("flash", self.path("other.nes"), dumper=self.dumper, stdin=subprocess.DEVNULL)
        self.assertEqual(declined.returncode, 1)
        self.assertIn("Continue? [y/N]", declined.stderr)
        self.assertEqual(self.cli("dump", self.path("still.nes"), dumper=self.dumper).returncode, 0)
        self.assertEqual(self.read("still.nes"), self.rom, "nothing was erased")

        result = self.cli("flash", "--yes", self.path("other.nes"), dumper=self.dumper)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(self.cli("dump", self.path("after.nes"), *DEMO_SETTINGS, dumper=self.dumper).returncode, 0)
        self.assertEqual(self.read("after.nes"), other)

    def test_ctrl_c_during_a_flash_erase_starts_no_further_erase(self):
        skip_without_translations(self)  # it waits for the English file's wording
        slow = Mounted(self.path("demo.nes"), "--flash", "--erase-ms", "4000")
        dumper = slow.__enter__()
        self.addCleanup(slow.__exit__, None, None, None)
        make_rom(self.path("other.nes"), 1, 128, 128, "--battery", "--mirroring", "h")
        process = subprocess.Popen([tool("vu3-cli"), "--dumper", dumper, "--yes", "flash", self.path("other.nes")],
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=english())
        seen = []
        for line in process.stdout:
            seen.append(line.rstrip("\n"))
            if line.startswith("Erasing PRG"):
                time.sleep(0.3)
                process.send_signal(signal.SIGINT)
                break
        out, err = process.communicate(timeout=60)
        seen += out.splitlines()
        self.assertEqual(process.returncode, 130, "\n".join(seen) + err)
        self.assertIn("Cancelling", err)
        self.assertNotIn("Erasing CHR...", seen)
        self.assertEqual(seen[-1], ">Operation failed.")
        # PRG is blank now, so Info cannot name the cartridge: the settings are given.
        result = self.cli("dump", self.path("after.nes"), *DEMO_SETTINGS, dumper=dumper)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(self.read("after.nes")[16 + 131072:], self.rom[16 + 131072:], "CHR was not erased")


class UnknownCartridge(CliCase):
    def setUp(self):
        super().setUp()
        self.rom = make_rom(self.path("unknown.nes"), 0, 32, 8, "--mirroring", "v", "--key", "12345678")
        mounted = Mounted(self.path("unknown.nes"))
        self.dumper = mounted.__enter__()
        self.addCleanup(mounted.__exit__, None, None, None)

    def test_info_says_unknown_with_exit_1(self):
        result = self.cli("info", dumper=self.dumper)
        self.assertEqual(result.returncode, 1)
        self.assertIn("Debug information: 12345678", result.stdout.splitlines())

    def test_dump_needs_the_settings_and_then_is_exact(self):
        refused = self.cli("--json", "dump", self.path("guess.nes"), "--mapper", "0", dumper=self.dumper)
        report = self.json_of(refused)
        self.assertEqual(report["exit"], 1)
        self.assertIn("--prg --chr", report["error"])
        self.assertFalse(os.path.exists(self.path("guess.nes")))
        result = self.cli("dump", self.path("out.nes"), "--mapper", "0", "--prg", "32", "--chr", "8",
                          "--mirroring", "v", dumper=self.dumper)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(self.read("out.nes"), self.rom)

    def test_ctrl_c_during_a_dump_leaves_no_file(self):
        # A copy of the tool whose NROM script reads slowly, so that there is time to interrupt it.
        install = self.path("slow")
        os.makedirs(os.path.join(install, "mapper"))
        shutil.copy(tool("vu3-cli"), install)
        with open(os.path.join(install, "mapper", "0.nut"), "w") as script:
            script.write("function cpu_dump(d, size, crc) {\n"
                         "  for (local at = 0; at < size; at += 0x400) {\n"
                         "    for (local spin = 0; spin < 100000; spin++) {}\n"
                         "    cpu_read(d, 0x8000 + at % 0x8000, 0x400);\n"
                         "  }\n"
                         "}\n")
        process = subprocess.Popen([os.path.join(install, "vu3-cli"), "--dumper", self.dumper, "dump",
                                    self.path("half.nes"), "--mapper", "0", "--prg", "1024", "--chr", "0"],
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=english())
        for line in process.stdout:
            if "% (" in line:
                process.send_signal(signal.SIGINT)
                break
        out, err = process.communicate(timeout=60)
        self.assertEqual(process.returncode, 130, out + err)
        self.assertIn("Interrupted", err)
        self.assertEqual(sorted(os.listdir(self.work)), ["slow", "unknown.nes"], "no file, not even a temporary one")


class MirroringCartridge(CliCase):
    """MMC1 with 128 KB of PRG: a 256 KB setting reads the chip twice."""

    def setUp(self):
        super().setUp()
        make_rom(self.path("mmc1.nes"), 1, 128, 8, "--key", "12345678")
        mounted = Mounted(self.path("mmc1.nes"))
        self.dumper = mounted.__enter__()
        self.addCleanup(mounted.__exit__, None, None, None)

    def test_a_size_twice_the_chip_is_a_warning_in_the_users_language(self):
        cases = (("C.UTF-8", "256", "Warning: PRG's second half repeats its first: the cartridge may have 128 KB, "
                                    "not 256 KB"),
                 ("ja_JP.UTF-8", "256", "警告：PRG の後半は前半の繰り返しです：カートリッジは 256 KB ではなく "
                                        "128 KB かもしれません"),
                 ("C.UTF-8", "128", None))
        for lang, prg, warning in cases:
            if lang != "C.UTF-8" and not translations_built():
                continue  # a build without the window has no translations
            with self.subTest(lang=lang, prg=prg):
                env = english()
                env["LANG"] = lang
                result = self.cli("dump", self.path("out.nes"), "--mapper", "1", "--prg", prg, "--chr", "8",
                                  "--mirroring", "auto", dumper=self.dumper, env=env)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                if warning:
                    self.assertIn(warning, result.stdout.splitlines())
                else:
                    self.assertNotIn("Warning", result.stdout)


class WithoutDumper(CliCase):
    def test_device_commands_exit_2_and_write_nothing(self):
        missing = self.path("no-dumper")
        for args in (["info"], ["dump", self.path("x.nes"), "--mapper", "0", "--prg", "16", "--chr", "0"],
                     ["read-ram", self.path("x.sav")]):
            result = self.cli(*args, dumper=missing)
            self.assertEqual(result.returncode, 2, args)
            # The English file words the source text "Can not open RI Duduri." anew.
            self.assertIn("No dumper volume was found." if translations_built() else "Can not open RI Duduri.",
                          result.stdout)
        self.assertEqual(os.listdir(self.work), [])

    def test_language_follows_the_locale(self):
        skip_without_translations(self)
        env = english()
        env["LANG"] = "ja_JP.UTF-8"
        result = self.cli("info", dumper=self.path("none"), env=env)
        self.assertEqual(result.returncode, 2)
        self.assertNotIn("No dumper volume was found.", result.stdout)
        self.assertTrue(any(ord(c) > 0x3000 for c in result.stdout), result.stdout)


class Offline(CliCase):
    def test_verify(self):
        make_rom(self.path("key.nes"), 1, 128, 128, "--battery", "--key", DEMO_KEY)
        report = self.json_of(self.cli("--json", "verify", self.path("key.nes")))
        self.assertEqual((report["exit"], report["verdict"], report["keyTitle"]), (1, "key", DEMO_TITLE))
        self.assertIn("No known cartridge has these checksums.", report["log"])

        with open(self.path("random.nes"), "wb") as f:
            f.write(b"NES\x1a\x01\x01" + bytes(10) + random.Random(3).randbytes(16384 + 8192))
        result = self.cli("verify", self.path("random.nes"))
        self.assertEqual(result.returncode, 1)
        self.assertTrue(result.stdout.splitlines()[-1].startswith("Unknown"), result.stdout)
        self.assertEqual(self.json_of(self.cli("--json", "verify", self.path("random.nes")))["verdict"], "unknown")

        with open(self.path("text.nes"), "w") as f:
            f.write("not an image")
        self.assertEqual(self.cli("verify", self.path("text.nes")).returncode, 2)
        self.assertEqual(self.cli("verify", self.path("absent.nes")).returncode, 2)

    def test_boards_lists_the_scripts_it_would_run(self):
        report = self.json_of(self.cli("--json", "boards"))
        self.assertEqual(report["exit"], 0)
        shipped = sorted(int(name[:-4]) for name in os.listdir(report["folder"]) if name[:-4].isdigit())
        self.assertEqual([board["mapper"] for board in report["boards"]], shipped)
        self.assertTrue(all(board["board"] != "?" for board in report["boards"]), report["boards"])
        coverage = report["coverage"]
        self.assertEqual(coverage["records"], sum(board["records"] for board in report["boards"]))
        self.assertLess(coverage["records"], coverage["recordsTotal"])

    def test_command_line_errors_exit_64(self):
        for args in (["dump"], ["dump", "a.nes", "b.nes"], ["frobnicate"], ["info", "--prg", "16"],
                     ["dump", "a.nes", "--prg", "20"], ["dump", "a.nes", "--mirroring", "x"], ["verify", "a", "--yes=1"],
                     ["verify", "a.nes", "--dumper", "/tmp"], []):
            result = self.cli(*args)
            self.assertEqual(result.returncode, 64, args)
            self.assertIn("vu3-cli --help", result.stderr)
        report = self.json_of(self.cli("--json", "info", "--mapper", "1"))
        self.assertEqual(report["exit"], 64)
        self.assertIn("--mapper", report["error"])

    def test_help_and_version(self):
        result = self.cli("--help")
        self.assertEqual(result.returncode, 0)
        for command in ("info", "dump", "read-ram", "write-ram", "flash", "verify", "boards"):
            self.assertIn("\n  " + command + " ", result.stdout)
        version = self.cli("--version")
        self.assertEqual(version.returncode, 0)
        self.assertRegex(version.stdout, r"^vu3-cli \d+\.\d+")


def main():
    global BINDIR, PLUGINS
    args = sys.argv[1:]
    BINDIR = os.path.abspath(args.pop(0))
    smoke = "--smoke" in args
    if smoke:
        args.remove("--smoke")
    if "--plugins" in args:
        at = args.index("--plugins")
        PLUGINS = os.path.abspath(args[at + 1])
        del args[at:at + 2]
    if not os.path.exists("/dev/fuse"):
        print("skipped: /dev/fuse is missing, the virtual dumper cannot be mounted")
        return 77
    loader = unittest.TestLoader()
    if smoke:
        suite = unittest.TestSuite([KnownCartridge("test_info_names_the_cartridge"),
                                    KnownCartridge("test_dump_is_byte_exact_and_equals_the_window_dump")])
    else:
        suite = loader.loadTestsFromModule(sys.modules[__name__])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if result.wasSuccessful() and result.skipped and len(result.skipped) == result.testsRun:
        return 77
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
