#!/usr/bin/env python3
"""scripts/check-layers against tiny CMake projects written into a temp dir:
one that holds its layers, one with includes of libraries it does not link,
one with a link cycle. Each is configured by the checker itself (nothing is
compiled), exactly as the CI configures the real tree.

usage: test_check_layers.py PATH_TO_CHECK_LAYERS
"""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECKER = None


def write(root, files):
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(textwrap.dedent(text).lstrip())


def run_checker(root, *flags):
    run = subprocess.run([sys.executable, CHECKER, "--source", root, *flags, os.path.join(root, "build")],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=120)
    return run.returncode, run.stdout, run.stderr


def check(files):
    with tempfile.TemporaryDirectory() as root:
        write(root, files)
        return run_checker(root)


# low <- mid <- top, with mid reached through an interface wrapper as the
# session library is; each folder exports only itself.
LAYERED = {
    "CMakeLists.txt": """
        cmake_minimum_required(VERSION 3.25)
        project(fake CXX)
        add_library(low STATIC low/Low.h low/Low.cpp)
        target_include_directories(low PUBLIC low)
        add_library(mid_lib STATIC mid/Mid.h mid/Mid.cpp)
        target_include_directories(mid_lib PUBLIC mid)
        target_link_libraries(mid_lib PUBLIC low)
        add_library(mid INTERFACE)
        target_link_libraries(mid INTERFACE mid_lib)
        add_library(top STATIC top/Top.h top/Top.cpp)
        target_include_directories(top PUBLIC top)
        target_link_libraries(top PRIVATE mid)
        """,
    "low/Low.h": "#pragma once\n",
    "low/Low.cpp": '#include "Low.h"\n',
    "mid/Mid.h": '#pragma once\n#include "Low.h"\n',
    "mid/Mid.cpp": '#include "Mid.h"\n#include <vector>\n#include "not/here.h"\n',
    "top/Top.h": '#pragma once\n#include "Mid.h"\n',
    "top/Top.cpp": '#include "Top.h"\n#include "Low.h"\n/*\n#include "Nowhere.h"\n*/\n',
}


class CheckLayers(unittest.TestCase):
    def test_a_layered_project_passes(self):
        code, out, err = check(LAYERED)
        self.assertEqual(code, 0, out + err)
        self.assertNotIn("opens", out)

    def test_includes_of_unlinked_libraries_are_reported(self):
        files = dict(LAYERED)
        files["CMakeLists.txt"] += textwrap.dedent("""
            # side links only low, but reaches mid through an include folder, the
            # whole project root and a generated header of gen.
            add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/gen/Gen.h
                               COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/gen/Gen.h)
            add_library(gen STATIC ${CMAKE_CURRENT_BINARY_DIR}/gen/Gen.h gen/Gen.cpp)
            target_include_directories(gen PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/gen)
            add_library(side STATIC side/Side.h side/Side.cpp)
            target_include_directories(side PRIVATE side mid ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/gen)
            target_link_libraries(side PRIVATE low)
            """)
        files["gen/Gen.cpp"] = '#include "Gen.h"\n'
        files["side/Side.h"] = '#pragma once\n\n#include "Mid.h"\n'
        files["side/Side.cpp"] = ('#include "Side.h"\n#include "Low.h"\n#include "top/Top.h"\n'
                                  '#include "Gen.h"\n')
        code, out, err = check(files)
        self.assertEqual(code, 1, out + err)
        expected = [
            ('side/Side.h:3: #include "Mid.h" in side opens mid/Mid.h, of mid_lib'),
            ('side/Side.cpp:3: #include "top/Top.h" in side opens top/Top.h, of top'),
            ('side/Side.cpp:4: #include "Gen.h" in side opens build/gen/Gen.h, of gen'),
        ]
        for line in expected:
            self.assertIn(line, out)
        offenders = [line for line in out.splitlines() if " opens " in line]
        self.assertEqual(len(offenders), len(expected), out)
        self.assertIn("failed", err)

    def test_a_link_cycle_is_reported(self):
        files = dict(LAYERED)
        files["CMakeLists.txt"] += "target_link_libraries(low PUBLIC top)\n"
        code, out, err = check(files)
        self.assertEqual(code, 1, out + err)
        self.assertIn("link cycle between project libraries: low <-> mid <-> mid_lib <-> top", out)

    def test_the_readme_table_of_panel_links_follows_the_graph(self):
        # A handler of area a commands b's panels (through a's own panels and
        # b's, both whole archives behind interfaces, as the areas link them).
        files = {
            "CMakeLists.txt": """
                cmake_minimum_required(VERSION 3.25)
                project(fake CXX)
                add_library(zov_b_ui STATIC b/B.cpp)
                add_library(zov_a_ui STATIC a/A.cpp)
                add_library(zov_a_cmd_lib STATIC a/Cmd.cpp)
                target_link_libraries(zov_a_cmd_lib PUBLIC zov_a_ui zov_b_ui)
                add_library(zov_a_cmd INTERFACE)
                target_link_libraries(zov_a_cmd INTERFACE zov_a_cmd_lib)
                """,
            "a/A.cpp": "",
            "a/Cmd.cpp": "",
            "b/B.cpp": "",
            "Classes/README.md": """
                # Classes

                <!-- panel links: written by scripts/check-layers --write-readme -->
                | library | links the panels of |
                |---|---|
                | `zov_a_ui` | `zov_b_ui` |
                <!-- end of panel links -->
                After the table.
                """,
        }
        table = "| `zov_a_cmd` | `zov_b_ui` |"
        with tempfile.TemporaryDirectory() as root:
            write(root, files)
            code, out, err = run_checker(root)
            self.assertEqual(code, 1, out + err)
            self.assertIn("Classes/README.md:4: the panel-links table differs from the link graph", out)
            self.assertIn(table, out)
            self.assertNotIn("`zov_a_ui`", out.split("it should read:")[1])

            code, out, err = run_checker(root, "--write-readme")
            self.assertEqual(code, 0, out + err)
            with open(os.path.join(root, "Classes", "README.md")) as f:
                readme = f.read()
            self.assertIn(table + "\n<!-- end of panel links -->\nAfter the table.", readme)
            self.assertNotIn("`zov_a_ui` |", readme)
            code, out, err = run_checker(root)
            self.assertEqual(code, 0, out + err)

            with open(os.path.join(root, "Classes", "README.md"), "w") as f:
                f.write("# Classes\n")
            code, out, err = run_checker(root)
            self.assertEqual(code, 1, out + err)
            self.assertIn("no panel-links table", out)


if __name__ == "__main__":
    CHECKER = sys.argv.pop(1)
    unittest.main()
