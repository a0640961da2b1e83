#!/usr/bin/env python3
"""scripts/check-components on small made-up trees: a component left out of its folder's list, a JSON
name given twice and a folder's list the start-up does not call each fail the check and are named; a
tree where every component is listed passes."""
import unittest

from made_up_tree import run_check


def run(files):
    """Writes files {path: text} into a fresh tree and runs the check on it: (exit code, output)."""
    return run_check("check-components", files)


HUNTER = 'namespace shark {\nSHARK_REGISTER_COMPONENT(Hunter, "Hunter")\n}\n'
GLOBE = 'SHARK_REGISTER_COMPONENT(shark::GlobeView, "GlobeView")\n'
SHARKS_LIST = """\
    namespace shark {
    void RegisterSharksComponents() {
        RegisterComponent<Hunter>();
    }
    }
    """
WORLD_LIST = """\
    void RegisterWorldComponents() {
        RegisterComponent<GlobeView>();
    }
    """
START_UP = """\
    void RegisterGameComponents() {
        RegisterSharksComponents();
        RegisterWorldComponents();
    }
    """


def tree(changes=None):
    """The small tree above, with files of `changes` added or replaced."""
    files = {
        "src/sharks/Hunter.cpp": HUNTER,
        "src/sharks/SharksComponents.cpp": SHARKS_LIST,
        "src/world/GlobeView.cpp": GLOBE,
        "src/world/WorldComponents.cpp": WORLD_LIST,
        "src/app/GameComponents.cpp": START_UP,
    }
    files.update(changes or {})
    return files


class Lists(unittest.TestCase):
    def test_every_component_listed_passes(self):
        code, out = run(tree())
        self.assertEqual(code, 0, out)
        self.assertEqual(out, "")

    def test_faults_fail_and_are_named(self):
        cases = [
            # (what changes in the tree, what the refusal says)
            ({"src/sharks/Boss.cpp": 'SHARK_REGISTER_COMPONENT(Boss, "Boss")\n'},
             'src/sharks/Boss.cpp:1: Boss ("Boss") is in no list of its folder (src/sharks/SharksComponents.cpp)'),
            # Listed in another folder's list does not count: each folder keeps its own.
            ({"src/world/Boss.cpp": 'SHARK_REGISTER_COMPONENT(Boss, "Boss")\n',
              "src/sharks/SharksComponents.cpp": SHARKS_LIST.replace("<Hunter>();", "<Hunter>();\n    RegisterComponent<Boss>();")},
             'src/world/Boss.cpp:1: Boss ("Boss") is in no list of its folder (src/world/WorldComponents.cpp)'),
            ({"src/screens/UIBonus.cpp": 'SHARK_REGISTER_COMPONENT(UIBonus, "UIBonus")\n'},
             'src/screens/UIBonus.cpp:1: UIBonus ("UIBonus") is in no list of its folder (no *Components.cpp in src/screens)'),
            ({"src/world/GlobeView.cpp": GLOBE + 'SHARK_REGISTER_COMPONENT(shark::GlobeMarker, "GlobeView")\n',
              "src/world/WorldComponents.cpp": WORLD_LIST.replace("<GlobeView>();", "<GlobeView>();\n    RegisterComponent<GlobeMarker>();")},
             'src/world/GlobeView.cpp:2: the name "GlobeView" is also given at src/world/GlobeView.cpp:1'),
            ({"src/app/GameComponents.cpp": START_UP.replace("    RegisterWorldComponents();\n", "")},
             "src/world/WorldComponents.cpp: RegisterWorldComponents() is not called by src/app/GameComponents.cpp"),
        ]
        for changes, expected in cases:
            with self.subTest(expected=expected):
                code, out = run(tree(changes))
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
