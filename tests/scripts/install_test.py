#!/usr/bin/env python3
"""Installs the build into a temporary prefix and runs the installed programs from the root folder, with
no TALVORN_ASSETS_DIR, the way a user starts an installed app.

Usage: install_test.py --cmake CMAKE --build BUILD_DIR --source SOURCE_DIR [unittest arguments]
"""

import argparse
import configparser
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

ARGS = None


def installed_environment():
    env = dict(os.environ)
    for name in ("TALVORN_ASSETS_DIR", "DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    return env


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = Path(tempfile.mkdtemp(prefix="talvorn-install-"))
        cls.prefix = cls.scratch / "prefix"
        subprocess.run([ARGS.cmake, "--install", ARGS.build, "--prefix", str(cls.prefix)], check=True,
                       stdout=subprocess.DEVNULL)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def run_installed(self, program, *args):
        return subprocess.run([str(self.prefix / "bin" / program), *args], cwd="/", env=installed_environment(),
                              capture_output=True, text=True, timeout=120)

    def report(self, name, *args):
        data = self.scratch / name
        return self.run_installed("talvorn", "--report", "--locale", "en-US", "--tz", "UTC", "--data-dir",
                                  str(data / "data"), "--cache-dir", str(data / "cache"), *args)

    def test_layout_holds_the_programs_every_asset_and_an_icon(self):
        for program in ("talvorn", "talvorn-cli"):
            self.assertTrue(os.access(self.prefix / "bin" / program, os.X_OK), program)
        source = Path(ARGS.source) / "assets"
        installed = self.prefix / "share/talvorn/assets"
        expected = sorted(p.relative_to(source) for p in source.rglob("*") if p.is_file())
        self.assertTrue(expected)
        self.assertEqual(sorted(p.relative_to(installed) for p in installed.rglob("*") if p.is_file()), expected)
        for name in expected:
            self.assertEqual((installed / name).read_bytes(), (source / name).read_bytes(), name)
        icon = ElementTree.parse(self.prefix / "share/icons/hicolor/scalable/apps/talvorn.svg").getroot()
        self.assertEqual(icon.tag, "{http://www.w3.org/2000/svg}svg")

    def test_desktop_entry_starts_the_installed_app(self):
        path = self.prefix / "share/applications/talvorn.desktop"
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str
        parser.read(path, encoding="utf-8")
        self.assertEqual(parser.sections(), ["Desktop Entry"])
        entry = parser["Desktop Entry"]
        for key, value in {"Type": "Application", "Name": "Talvorn", "Exec": "talvorn", "Icon": "talvorn",
                           "Terminal": "false", "Categories": "Office;Calendar;"}.items():
            self.assertEqual(entry.get(key), value, key)
        self.assertTrue(entry.get("Comment"))
        validator = shutil.which("desktop-file-validate")
        if validator:
            result = subprocess.run([validator, str(path)], capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_installed_programs_run_from_the_root_folder(self):
        report = self.report("boots")
        self.assertEqual(report.returncode, 0, report.stdout + report.stderr)
        self.assertIn("Boot: every step succeeded", report.stdout)
        cli = self.run_installed("talvorn-cli", "--help")
        self.assertEqual(cli.returncode, 0, cli.stdout + cli.stderr)
        self.assertIn("salary", cli.stdout)

    def test_installed_assets_win_over_the_source_tree(self):
        # With a text table taken out of the installed copy, the boot must fail on that copy: the source
        # tree, which this build would fall back to, still has the table.
        table = self.prefix / "share/talvorn/assets/Localize/en.json"
        aside = self.scratch / "en.json"
        table.rename(aside)
        try:
            report = self.report("without-table")
        finally:
            aside.rename(table)
        self.assertNotEqual(report.returncode, 0, report.stdout)
        self.assertIn(str(table), report.stdout + report.stderr)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest])
