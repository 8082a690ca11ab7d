#!/usr/bin/env python3
"""scripts/check-vocabulary on this tree (clean) and on small planted trees.

Each planted tree holds this tree's own src/vocabulary/ (so the names come from
the real headers) and one file of game code; the check must name exactly the
planted line, or nothing where the literal is allowed.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.abspath(os.environ.get("SWISH_SOURCE_DIR") or os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(SOURCE, "scripts", "check-vocabulary")


def run(root):
    done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines()


def planted_tree(path, text, vocabulary_edit=None):
    """A temporary tree: the real vocabulary (optionally edited) and one file."""
    root = tempfile.mkdtemp(prefix="check-vocabulary-")
    shutil.copytree(os.path.join(SOURCE, "src", "vocabulary"), os.path.join(root, "src", "vocabulary"))
    if vocabulary_edit:
        header, old, new = vocabulary_edit
        file = os.path.join(root, "src", "vocabulary", header)
        with open(file) as f:
            content = f.read()
        assert old in content, old
        with open(file, "w") as f:
            f.write(content.replace(old, new))
    os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
    with open(os.path.join(root, path), "w") as f:
        f.write(text)
    return root


def run_planted(path, text, vocabulary_edit=None):
    """The check's exit code and lines on a planted tree, which is then removed."""
    root = planted_tree(path, text, vocabulary_edit)
    try:
        return run(root)
    finally:
        shutil.rmtree(root)


class TheTree(unittest.TestCase):
    def test_this_tree_types_no_shared_name_outside_the_vocabulary(self):
        code, lines = run(SOURCE)
        self.assertEqual(lines, [])
        self.assertEqual(code, 0)


class PlantedLiterals(unittest.TestCase):
    FAILS = [
        # (what, file, text, the one expected line)
        ("an object name compared in a judge", "src/judging/planted.cpp",
         '#include <string>\n\nbool Hit(const std::string& name) { return name == "BasketCheckPlayer2"; }\n',
         'src/judging/planted.cpp:3: literal object name "BasketCheckPlayer2" outside src/vocabulary/ '
         '(use vocabulary::PlayerBasketChecks[1])'),
        ("an object name created by a prefab", "src/scenes/planted.cpp",
         'void Build() {\n    GameObject::Create("HoopPivot", root);\n}\n',
         'src/scenes/planted.cpp:2: literal object name "HoopPivot" outside src/vocabulary/ (use vocabulary::HoopPivot)'),
        ("a tag in a tool", "src/app/planted.cpp", 'bool f(GameObject* o) { return o->CompareTag("Floor"); }\n',
         'src/app/planted.cpp:1: literal tag "Floor" outside src/vocabulary/ (use vocabulary::FloorTag)'),
        ("an animator parameter", "src/hoop/planted.cpp", 'void f(Animator* a) { a->SetTrigger("Bend"); }\n',
         'src/hoop/planted.cpp:1: literal animator parameter "Bend" outside src/vocabulary/ '
         '(use vocabulary::BendTrigger)'),
        ("a stored key read by the header", "src/scenes/planted.cpp", 'int f() { return Prefs::GetInt("OldMoney"); }\n',
         'src/scenes/planted.cpp:1: literal stored key "OldMoney" outside src/vocabulary/ (use keys::OldMoney)'),
        ("a stored key read from a store", "src/app/planted.cpp", 'int f(Store* s) { return s->GetInt("Level"); }\n',
         'src/app/planted.cpp:1: literal stored key "Level" outside src/vocabulary/ (use keys::Level)'),
        ("a stored key the vocabulary lacks", "src/results/planted.cpp", 'void f() { Prefs::SetInt("Gems", 3); }\n',
         'src/results/planted.cpp:1: literal stored key "Gems" outside src/vocabulary/ '
         '(add it to src/vocabulary/stored_keys.h)'),
        ("an object name the vocabulary lacks", "src/throwing/planted.cpp",
         'Transform* f(Transform* t) { return t->Find("Wing"); }\n',
         'src/throwing/planted.cpp:1: literal object name "Wing" outside src/vocabulary/ (add it to src/vocabulary/)'),
        ("a text that names two things", "src/judging/planted.cpp",
         'bool f(const std::string& tag) { return tag == "Hoop"; }\n',
         'src/judging/planted.cpp:1: literal object name "Hoop" outside src/vocabulary/ '
         '(use vocabulary::DemoHoop or vocabulary::HoopTag)'),
        ("a name after a block comment on the same line", "src/bot/planted.cpp",
         'auto x = /* the pivot */ "HoopPivot";\n',
         'src/bot/planted.cpp:1: literal object name "HoopPivot" outside src/vocabulary/ (use vocabulary::HoopPivot)'),
    ]

    PASSES = [
        ("the name in a comment", "src/judging/planted.cpp",
         '// the ball entered "BasketCheckPlayer2"\n/* and "HoopPivot"\n   "Floor" */\nint x = 0;\n'),
        ("a label shown to the player", "src/scenes/planted.cpp",
         'void f(Text* t) { t->text = "Level " + std::to_string(2); t->text = "Next"; }\n'),
        ("a key's word as a file field", "src/app/planted.cpp", 'auto v = HeaderValue(lines, "level");\n'),
        ("a name only its prefab uses", "src/scenes/planted.cpp", 'void f() { GameObject::Create("Board", root); }\n'),
        ("the engine's own words", "src/platform/scene/planted.cpp",
         'std::string tag = "Untagged";\nauto* o = Find("HoopPivot");\n'),
    ]

    def test_a_planted_literal_fails_with_one_line_naming_it(self):
        for what, path, text, expected in self.FAILS:
            with self.subTest(what):
                code, lines = run_planted(path, text)
                self.assertEqual(lines, [expected])
                self.assertEqual(code, 1)

    def test_what_is_not_a_shared_name_passes(self):
        for what, path, text in self.PASSES:
            with self.subTest(what):
                code, lines = run_planted(path, text)
                self.assertEqual(lines, [])
                self.assertEqual(code, 0)

    def test_the_names_come_from_the_headers(self):
        # Renamed in the vocabulary, the old spelling is no longer a shared name
        # and the new one is.
        edit = ("object_names.h", '"HoopPivot"', '"Hoop Pivot"')
        code, lines = run_planted("src/hoop/planted.cpp", 'auto a = "HoopPivot";\nauto b = "Hoop Pivot";\n', edit)
        self.assertEqual(lines, ['src/hoop/planted.cpp:2: literal object name "Hoop Pivot" outside src/vocabulary/ '
                                 '(use vocabulary::HoopPivot)'])
        self.assertEqual(code, 1)

    def test_a_vocabulary_that_yields_no_names_is_an_error_not_a_pass(self):
        root = tempfile.mkdtemp(prefix="check-vocabulary-")
        os.makedirs(os.path.join(root, "src", "vocabulary"))
        try:
            code, lines = run(root)
        finally:
            shutil.rmtree(root)
        self.assertNotEqual(code, 0)


if __name__ == "__main__":
    unittest.main()
