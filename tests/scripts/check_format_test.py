#!/usr/bin/env python3
"""scripts/check-format in small made-up repositories: which files it checks against which base."""

import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[2]
FORMATTED = "int Answer();\n"
UNFORMATTED = "int   Answer( );\n"
GIT_IDENTITY = {
    "GIT_AUTHOR_NAME": "Test", "GIT_AUTHOR_EMAIL": "test@example.invalid",
    "GIT_COMMITTER_NAME": "Test", "GIT_COMMITTER_EMAIL": "test@example.invalid",
}


class Repository:
    def __init__(self, root):
        self.root = root
        self.git("init", "-q")
        (root / "scripts").mkdir()
        shutil.copy(REPOSITORY / "scripts" / "check-format", root / "scripts" / "check-format")
        shutil.copy(REPOSITORY / ".clang-format", root / ".clang-format")

    def git(self, *args):
        return subprocess.run(["git", "-c", "commit.gpgsign=false", *args], cwd=self.root, check=True,
                              capture_output=True, text=True, env={**os.environ, **GIT_IDENTITY}).stdout.strip()

    def write(self, name, text):
        (self.root / name).parent.mkdir(parents=True, exist_ok=True)
        (self.root / name).write_text(text)

    def commit(self, files):
        for name, text in files.items():
            self.write(name, text)
        self.git("add", "-A")
        self.git("commit", "-q", "-m", "change")
        return self.git("rev-parse", "HEAD")

    def check(self, *args):
        return subprocess.run(["bash", "scripts/check-format", *args], cwd=self.root, capture_output=True,
                              text=True)


class CheckFormatTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="talvorn-format-")
        self.repo = Repository(Path(self.scratch.name))

    def tearDown(self):
        self.scratch.cleanup()

    def assertFails(self, result, file):
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertIn(file, result.stderr)

    def assertPasses(self, result):
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_only_files_changed_by_the_last_commit_are_checked(self):
        self.repo.commit({"src/Old.h": UNFORMATTED})
        self.repo.commit({"src/New.cpp": FORMATTED, "notes.txt": "  any   text\n"})
        self.assertPasses(self.repo.check())
        self.repo.commit({"src/Bad.cpp": UNFORMATTED})
        self.assertFails(self.repo.check(), "src/Bad.cpp")

    def test_a_single_commit_checks_what_is_not_committed_yet(self):
        self.repo.commit({"src/Old.h": UNFORMATTED, "src/Good.h": FORMATTED})
        self.assertPasses(self.repo.check())
        for name in ["src/Good.h", "src/Untracked.cpp"]:
            with self.subTest(name):
                self.repo.write(name, UNFORMATTED)
                self.assertFails(self.repo.check(), name)
                self.repo.write(name, FORMATTED)
                self.assertPasses(self.repo.check())

    def test_the_merge_base_with_origin_main_wins_over_the_last_commit(self):
        base = self.repo.commit({"src/Base.h": FORMATTED})
        self.repo.git("update-ref", "refs/remotes/origin/main", base)
        self.repo.commit({"src/Branch.h": UNFORMATTED})
        self.repo.commit({"src/Last.h": FORMATTED})
        self.assertFails(self.repo.check(), "src/Branch.h")
        self.assertPasses(self.repo.check("HEAD~1"))

    def test_deleted_files_are_not_checked(self):
        self.repo.commit({"src/Gone.h": FORMATTED})
        self.repo.commit({"src/Keep.h": FORMATTED})
        (self.repo.root / "src/Gone.h").unlink()
        self.assertPasses(self.repo.check("HEAD~1"))


if __name__ == "__main__":
    unittest.main()
