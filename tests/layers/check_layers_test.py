#!/usr/bin/env python3
"""scripts/check-layers on small source trees: a tree that keeps its layers
passes quietly, and each planted offence is named on one line of its own,
with the file and line it is on.

    check_layers_test.py CHECK_LAYERS
"""

import importlib.machinery
import importlib.util
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = None  # the script under test, from the command line

# A tree that keeps its layers: each layer includes what it may, one pair of
# game folders includes each other as allowed, and a commented-out include of
# the scenes sits in a game file.
GOOD_TREE = {
    "platform/scene/behaviour.h": '#pragma once\n#include <vector>\n#include "platform/math/vector3.h"\n',
    "platform/render/window.cpp": '#include <SDL.h>\n#include "platform/render/window.h"\n',
    "platform/render/gl_api.h": '#pragma once\n#include <epoxy/gl.h>\n',
    "platform/render/gl_state.h": '#pragma once\n#include "platform/render/gl_api.h"\n',
    "platform/render/gl_renderer.cpp": '#include "platform/render/gl_state.h"\n',
    "platform/render/gl_renderer.h": '#pragma once\n#include "platform/render/renderer.h"\n',
    "vocabulary/object_names.h": '#pragma once\n#include "platform/scene/behaviour.h"\n',
    "throwing/throw.cpp": '#include "throwing/throw.h"\n#include "bot/throw_bot.h"\n// #include "scenes/ball_prefab.h"\n',
    "bot/throw_bot.cpp": '#include "throwing/throw.h"\n#include "vocabulary/object_names.h"\n',
    "hud/progress_bar.cpp": '#include "throwing/throw.h"\n',
    "scenes/level_assembler.cpp": '#include "hud/progress_bar.h"\n#include "scenes/ball_prefab.h"\n',
    "app/app.cpp": '#include "scenes/level_assembler.h"\n#include "app/options.h"\n',
}

# One offence each: the file planted into the good tree, its text, the line the
# offence is on (a new pair's line names both ends), and words its message must hold.
PLANTED = [
    ("game folder includes scenes", "hoop/hoop_bend.cpp", '#include "hoop/hoop_bend.h"\n#include "scenes/hoop_geometry.h"\n', 2, "scenes/hoop_geometry.h"),
    ("game folder includes app", "results/win_event.cpp", '#include "app/options.h"\n', 1, "app/options.h"),
    ("platform includes game code", "platform/scene/engine.cpp", '#include "platform/scene/engine.h"\n#include "progress/keys.h"\n', 2, "the engine includes only platform/"),
    ("platform includes the shared names", "platform/store/prefs.cpp", '#include "vocabulary/stored_keys.h"\n', 1, "the engine includes only platform/"),
    ("shared names include game code", "vocabulary/tags.h", '#pragma once\n#include "judging/ball_automation.h"\n', 2, "judging/ball_automation.h"),
    ("scenes include app", "scenes/boot_scene.cpp", '#include "app/runtime.h"\n', 1, "scenes/ never includes app/"),
    ("game folder includes SDL", "hud/vibration.cpp", '#include "hud/vibration.h"\n\n#include <SDL.h>\n', 3, "<SDL.h>"),
    ("scenes include GL", "scenes/art/pictures.cpp", '#include <epoxy/gl.h>\n', 1, "<epoxy/gl.h>"),
    ("app includes an engine header that brings in GL", "app/web/browser_loop.cpp", '#include "platform/render/gl_renderer.h"\n#include "platform/render/gl_api.h"\n', 2, "brings in <epoxy/gl.h>"),
    ("a game folder reaches GL through two engine headers", "hud/fps_viewer.cpp", '#include "platform/render/gl_state.h"\n', 1, "brings in <epoxy/gl.h>"),
    ("a new pair of game folders", "throwing/throw_aiming.cpp", '#include "hud/progress_bar.h"\n', 1, "hud/ includes throwing/"),
]


def allowed_pairs():
    """The script's own list of allowed pairs."""
    loader = importlib.machinery.SourceFileLoader("check_layers", CHECK)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("check_layers", loader))
    loader.exec_module(module)
    return module.ALLOWED_PAIRS


def write_tree(root, files):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def run_check(root):
    return subprocess.run([sys.executable, CHECK, str(root)], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def test_a_tree_that_keeps_its_layers_passes_quietly(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder) / "src"
            write_tree(root, GOOD_TREE)
            result = run_check(root)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stderr, "")

    def test_each_planted_offence_is_one_line_naming_its_file_and_line(self):
        for case, name, text, line, words in PLANTED:
            with self.subTest(case), tempfile.TemporaryDirectory() as folder:
                root = pathlib.Path(folder) / "src"
                write_tree(root, GOOD_TREE | {name: text})
                result = run_check(root)
                self.assertEqual(result.returncode, 1, result.stderr)
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertIn(f"{(root / name).as_posix()}:{line}", lines[0])
                self.assertIn(words, lines[0])

    def test_an_allowed_pair_that_has_gone_is_noted_without_failing(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder) / "src"
            write_tree(root, GOOD_TREE)
            result = run_check(root)
            self.assertEqual(result.returncode, 0, result.stderr)
            # The good tree keeps only bot and throwing of the allowed pairs: a note for each other one.
            gone = sorted("/ and ".join(sorted(pair)) + "/" for pair in allowed_pairs() if pair != {"bot", "throwing"})
            notes = sorted(line.split("note: ", 1)[1].split(" no longer", 1)[0] for line in result.stdout.splitlines())
            self.assertEqual(notes, gone)

    def test_a_missing_source_folder_is_a_usage_error(self):
        with tempfile.TemporaryDirectory() as folder:
            result = run_check(pathlib.Path(folder) / "nothing-here")
            self.assertEqual(result.returncode, 2)
            self.assertIn("not a folder", result.stderr)


if __name__ == "__main__":
    CHECK = sys.argv.pop(1)
    unittest.main()
