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


def check(files):
    with tempfile.TemporaryDirectory() as root:
        write(root, files)
        run = subprocess.run([sys.executable, CHECKER, "--source", root, os.path.join(root, "build")],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=120)
        return run.returncode, run.stdout, run.stderr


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


if __name__ == "__main__":
    CHECKER = sys.argv.pop(1)
    unittest.main()
