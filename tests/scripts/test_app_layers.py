#!/usr/bin/env python3
"""scripts/check-layers holds the platform bridges apart from the login
screens they tell through app::PlatformScreens. On a copy of the real tree,
each probe makes a bridge file include a login screen's header in one of the
ways that would compile: by a path into the screens' folder, through the
screens' folder added to the bridges' include path, or by linking the screens'
library. The checker must fail on each and name the include or the cycle. The
copy is configured by the checker itself (nothing is compiled), exactly as the
CI checks the tree.

usage: test_app_layers.py PATH_TO_CHECK_LAYERS SOURCE_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECKER = None
SOURCE = None

RESULTS = "Classes/app/platform/MovraThirdPlatformResults.cpp"
LISTENER = "Classes/app/platform/PlatformScreens.h"
BRIDGE_CMAKE = "Classes/app/platform/CMakeLists.txt"
NOT_LINKED = "in zov_app_platform_lib opens {opened}, of zov_app_login, which zov_app_platform_lib does not link"

# name, {file: text appended}, what the checker must print (LINE is the
# appended include's line)
PROBES = [
    ("a path into the screens' folder",
     {RESULTS: '#include "../login/EnterGameLayer.h"\n'},
     RESULTS + ':LINE: #include "../login/EnterGameLayer.h" '
     + NOT_LINKED.format(opened="Classes/app/login/EnterGameLayer.h")),
    ("the screens' folder on the bridges' include path",
     {LISTENER: '#include "LogoSceneLayer.h"\n',
      BRIDGE_CMAKE: "target_include_directories(zov_app_platform_lib PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../login)\n"},
     LISTENER + ':LINE: #include "LogoSceneLayer.h" '
     + NOT_LINKED.format(opened="Classes/app/login/LogoSceneLayer.h")),
    ("the screens' library linked by the bridges",
     {RESULTS: '#include "EnterGameLayer.h"\n',
      BRIDGE_CMAKE: "target_link_libraries(zov_app_platform_lib PUBLIC zov_app_login)\n"},
     "link cycle between project libraries: "),
]


def copy_tree(source, target):
    """The tree as a fresh clone holds it: no build folders, no history."""

    def skip(folder, names):
        if os.path.realpath(folder) != os.path.realpath(source):
            return []
        return [n for n in names if n == ".git" or n == "build" or n.startswith("build-")]

    shutil.copytree(source, target, ignore=skip, symlinks=True)


def read(path):
    with open(path) as f:
        return f.read()


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


class BridgeLayers(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.TemporaryDirectory()
        cls.tree = os.path.join(cls.root.name, "src")
        cls.build = os.path.join(cls.root.name, "build")
        copy_tree(SOURCE, cls.tree)

    @classmethod
    def tearDownClass(cls):
        cls.root.cleanup()

    def check(self):
        run = subprocess.run([sys.executable, CHECKER, "--source", self.tree, self.build],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=240)
        return run.returncode, run.stdout, run.stderr

    def test_each_way_of_reaching_a_login_screen_fails(self):
        for name, appended, message in PROBES:
            with self.subTest(name):
                kept = {}
                line = 0
                try:
                    for rel, text in appended.items():
                        path = os.path.join(self.tree, rel)
                        self.assertTrue(os.path.isfile(path), rel + " is where the bridges live")
                        kept[path] = read(path)
                        body = kept[path] if kept[path].endswith("\n") else kept[path] + "\n"
                        write(path, body + text)
                        if text.startswith("#include"):
                            line = body.count("\n") + 1
                    code, out, err = self.check()
                finally:
                    for path, text in kept.items():
                        write(path, text)
                self.assertEqual(code, 1, out + err)
                self.assertIn(message.replace("LINE", str(line)), out)
                self.assertIn("failed", err)
                if "cycle" in message:
                    cycle = next(l for l in out.splitlines() if l.startswith(message))
                    self.assertIn("zov_app_login", cycle)
                    self.assertIn("zov_app_platform_lib", cycle)


if __name__ == "__main__":
    CHECKER = sys.argv.pop(1)
    SOURCE = os.path.realpath(sys.argv.pop(1))
    unittest.main()
