#!/usr/bin/env python3
"""scripts/check-layers on small made-up trees: a correct one passes, each wrong include is named."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-layers"

LAYERS = """\
# Lowest first.
talvorn_layer(base DEPS fmt::fmt)
talvorn_layer(engine DEPS talvorn_base EXCLUDE render host)
talvorn_layer(render DIR engine/render DEPS talvorn_engine)
# talvorn_layer(ghost) is a comment, not a layer
talvorn_layer(platform
    DEPS talvorn_base talvorn_render)
{extra}
add_subdirectory(app)
"""

# A tree whose every include points down (or to a header from outside the tree).
FILES = {
    "base/Log.h": "#pragma once\n#include <string>\n",
    "base/Log.cpp": '#include "base/Log.h"\n#include "fmt/format.h"\n',
    "engine/Node.h": '#pragma once\n#include "base/Log.h"\n',
    "engine/Node.cpp": '#include "engine/Node.h"\n#include "Node.h"\n',
    "engine/render/Canvas.h": '#pragma once\n#include "engine/Node.h"\n',
    "engine/render/Canvas.cpp": '#include "Canvas.h"\n#include "../Node.h"\n',
    "platform/Files.h": '#pragma once\n#include "engine/render/Canvas.h"\n',
    "platform/Files.cpp": '#include "platform/Files.h"\n#include <vector>\n',
    "app/AppScenes.h": '#pragma once\n#include "platform/Files.h"\n',
    "app/main.cpp": '#include "app/AppScenes.h"\n#include "cli/Tool.h"\n',
    "cli/Tool.h": '#pragma once\n#include "app/AppScenes.h"\n',
}


class CheckLayersTest(unittest.TestCase):
    def run_on(self, extra_files=None, extra_layers=""):
        with tempfile.TemporaryDirectory(prefix="talvorn-layers-") as root:
            src = Path(root) / "src"
            src.mkdir()
            (src / "CMakeLists.txt").write_text(LAYERS.format(extra=extra_layers))
            for name, text in {**FILES, **(extra_files or {})}.items():
                (src / name).parent.mkdir(parents=True, exist_ok=True)
                (src / name).write_text(text)
            return subprocess.run([sys.executable, str(SCRIPT), root], capture_output=True, text=True)

    def test_a_tree_that_only_includes_downwards_passes(self):
        result = self.run_on()
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "", ""))

    def test_each_upward_include_is_named_with_its_line_and_both_layers(self):
        cases = [
            # The engine's folder holds render's, but render is declared after the engine.
            ("engine/Node.cpp", '#include "engine/Node.h"\n#include "engine/render/Canvas.h"\n',
             'src/engine/Node.cpp:2: includes "engine/render/Canvas.h" of layer render above its own layer engine'),
            ("base/Log.cpp", '#include <platform/Files.h>\n',
             'src/base/Log.cpp:1: includes "platform/Files.h" of layer platform above its own layer base'),
            ("engine/render/Canvas.cpp", '#include "Canvas.h"\n  #  include "../../platform/Files.h"\n',
             'src/engine/render/Canvas.cpp:2: includes "../../platform/Files.h" of layer platform above its own '
             "layer render"),
            # Folders no layer claims (the programs) are the top.
            ("platform/Files.cpp", '#include "platform/Files.h"\n\n#include "cli/Tool.h"\n',
             'src/platform/Files.cpp:3: includes "cli/Tool.h" of layer cli above its own layer platform'),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                result = self.run_on({name: text})
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stdout.splitlines(), [expected])

    def test_every_offence_gets_its_own_line(self):
        result = self.run_on({"base/Log.h": '#include "engine/Node.h"\n#include "app/AppScenes.h"\n'})
        self.assertEqual(result.returncode, 1)
        self.assertEqual(len(result.stdout.splitlines()), 2, result.stdout)

    def test_the_order_is_read_from_the_build_file(self):
        # A layer added to the list takes its place in the order without any change to the script.
        ui = {"ui/Button.h": '#pragma once\n#include "platform/Files.h"\n'}
        self.assertEqual(self.run_on(ui, "talvorn_layer(ui DEPS talvorn_platform)").returncode, 0)
        result = self.run_on({**ui, "platform/Files.cpp": '#include "ui/Button.h"\n'},
                             "talvorn_layer(ui DEPS talvorn_platform)")
        self.assertEqual(result.stdout.splitlines(),
                         ['src/platform/Files.cpp:1: includes "ui/Button.h" of layer ui above its own layer platform'])

    def test_a_build_file_without_layers_is_an_error_not_a_pass(self):
        with tempfile.TemporaryDirectory(prefix="talvorn-layers-") as root:
            (Path(root) / "src").mkdir()
            (Path(root) / "src" / "CMakeLists.txt").write_text("add_subdirectory(app)\n")
            result = subprocess.run([sys.executable, str(SCRIPT), root], capture_output=True, text=True)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("talvorn_layer", result.stderr)


if __name__ == "__main__":
    unittest.main()
