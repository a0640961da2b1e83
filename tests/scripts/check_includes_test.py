#!/usr/bin/env python3
"""scripts/check-includes on small made-up trees: with the project's own table, an include that goes
the wrong way fails the check and is named by file, line and folders; allowed ones, library headers and
listed exceptions pass."""
import os
import unittest

from made_up_tree import ROOT, run_check

RULES = os.path.join(ROOT, "scripts", "include-rules.txt")


def run(files, rules=RULES):
    """Writes files {path: text} into a fresh tree and runs the check on it: (exit code, output). A
    relative `rules` names a table inside the made-up tree."""
    return run_check("check-includes", files, lambda root: ["--rules", os.path.join(root, rules)])


HEADERS = {
    "src/platform/Log.h": "#pragma once\n",
    "src/core/GameBase.h": '#pragma once\n#include "platform/Log.h"\n',
    "src/sharks/Shark.h": '#pragma once\n#include "core/GameBase.h"\n',
    "src/missions/GameMissions.h": "#pragma once\n",
    "src/world/GameSea.h": "#pragma once\n",
    "src/schools/BoidSystem.h": "#pragma once\n",
    "src/render/Atlas.h": "#pragma once\n",
    "tests/TempDir.h": "#pragma once\n",
    "tests/core/game/FakeLinks.h": '#pragma once\n#include "core/GameBase.h"\n',
}


class MadeUpViolations(unittest.TestCase):
    def test_each_wrong_way_include_fails_and_is_named(self):
        cases = [
            # (file, include, the folders the refusal names)
            ("src/core/Made.cpp", "sharks/Shark.h", "core -> sharks"),
            ("src/platform/Made.cpp", "core/GameBase.h", "platform -> core"),
            ("src/schools/Made.cpp", "core/GameBase.h", "schools -> core"),
            ("src/render/Made.h", "schools/BoidSystem.h", "render -> schools"),
            ("src/screens/Made.cpp", "missions/GameMissions.h", "screens -> missions"),
            ("src/screens/Made.cpp", "sharks/Shark.h", "screens -> sharks"),
            ("src/missions/Made.cpp", "world/GameSea.h", "missions -> world"),
            ("src/sharks/Made.cpp", "world/GameSea.h", "sharks -> world"),
            # Angle brackets are held to the table as well.
            ("src/core/Made.cpp", "<sharks/Shark.h>", "core -> sharks"),
            # A generated header counts for the folder it names, though no file of the tree has it.
            ("src/platform/Made.cpp", "core/Generated.h", "platform -> core"),
            # Tests follow the row of the folder they mirror.
            ("tests/screens/MadeTest.cpp", "sharks/Shark.h", "screens -> sharks"),
        ]
        for file, header, folders in cases:
            with self.subTest(file=file, header=header):
                line = f"#include {header}" if header.startswith("<") else f'#include "{header}"'
                code, out = run({**HEADERS, file: f"// made up\n{line}\n"})
                self.assertEqual(code, 1, out)
                self.assertIn(f"{file}:2: {folders} ({header.strip('<>')})", out)

    def test_a_folder_without_a_row_fails(self):
        code, out = run({**HEADERS, "src/fishfarm/Pond.cpp": '#include "platform/Log.h"\n'})
        self.assertEqual(code, 1, out)
        self.assertIn("src/fishfarm/Pond.cpp: no row", out)


class AllowedIncludes(unittest.TestCase):
    def test_includes_the_table_allows_pass(self):
        files = {
            **HEADERS,
            "src/screens/Hud.cpp": '#include "core/GameBase.h"\n#include "schools/BoidSystem.h"\n',
            # The fish world writes the renderer's sprite records; the renderer knows no fish.
            "src/schools/Fish.cpp": '#include "render/Atlas.h"\n',
            "src/world/Map.cpp": '#include "sharks/Shark.h"\n#include "missions/GameMissions.h"\n',
            "src/app/main.cpp": '#include "world/GameSea.h"\n#include "sharks/Shark.h"\n',
            # Library headers and generated engine headers are outside the check or allowed.
            "src/core/Build.cpp": '#include "imgui.h"\n#include "backends/imgui_impl_sdl.h"\n'
                                  '#include "platform/BuildInfo.h"\n#include <vector>\n#include <glm/vec4.hpp>\n',
            # A test of screens may use the core's fakes and the tests' shared support.
            "tests/screens/HudTest.cpp": '#include "core/game/FakeLinks.h"\n#include "TempDir.h"\n'
                                         '#include "../TempDir.h"\n',
            "tests/whole/Whole.cpp": '#include "app/main.cpp"\n',
        }
        code, out = run(files)
        self.assertEqual(code, 0, out)
        self.assertIn("every include follows", out)


class Exceptions(unittest.TestCase):
    RULES = """\
    platform:
    core: platform
    sharks: platform core
    except src/core/Old.cpp -> sharks   # on its way out
    except src/core/Gone.cpp -> sharks  # already removed
    """

    def test_a_listed_exception_excuses_only_its_own_file(self):
        files = {**HEADERS, "rules.txt": self.RULES,
                 "src/core/Old.cpp": '#include "sharks/Shark.h"\n'}
        code, out = run(files, "rules.txt")
        self.assertEqual(code, 0, out)
        self.assertIn("src/core/Gone.cpp -> sharks matches no include any more", out)

        files["src/core/New.cpp"] = '#include "sharks/Shark.h"\n'
        code, out = run(files, "rules.txt")
        self.assertEqual(code, 1, out)
        self.assertIn("src/core/New.cpp:1: core -> sharks", out)
        self.assertNotIn("src/core/Old.cpp:1", out)

    def test_a_table_naming_a_folder_without_a_row_is_refused(self):
        code, out = run({**HEADERS, "rules.txt": "platform:\ncore: platform sharks\n"}, "rules.txt")
        self.assertEqual(code, 2, out)
        self.assertIn("sharks is used by a row but has no row of its own", out)


if __name__ == "__main__":
    unittest.main()
