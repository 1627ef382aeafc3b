#!/usr/bin/env python3
"""scripts/check-signals against tiny Classes/ trees written into a temp dir:
one where every signal has a listener, found through each way a connection
names its store, and ones where a listener is missing, sits only in a comment
or a test, or cannot be told apart from another store's signal of the same
name; handlers and shell code that redraw a looked-up panel, beside the
commands they may give; panels looked up by a quoted name.

usage: test_check_signals.py PATH_TO_CHECK_SIGNALS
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
        run = subprocess.run([sys.executable, CHECKER, "--source", root],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=60)
        return run.returncode, run.stdout, run.stderr


# Two stores that both name a signal `changed`, an accessor-style signal, a
# signal of a nested template type, and the panels that listen to them.
CONNECTED = {
    "Classes/card/CardStore.h": """
        #pragma once
        #include "Signal.h"
        struct CardSignals {
            Zov::Signal<> changed;
            Zov::Signal<std::vector<int>> picked;  // a template argument of its own
        };
        class CardStore {
          public:
            static CardSignals& signals();
        };
        """,
    "Classes/item/Bag.h": """
        #pragma once
        #include "Signal.h"
        class Bag {
          public:
            struct Signals {
                Zov::Signal<int> changed;
            };
            static Signals& signals();
            // Class-wide: a screen may connect before the bag exists.
            static Zov::Signal<>& emptied();
        };
        """,
    "Classes/card/CardPanel.cpp": """
        #include "CardStore.h"
        void CardPanel::onEnter() {
            CardSignals& cards = CardStore::signals();
            _changed = cards.changed.connect([this] { refreshView(); });
            _picked = CardStore::signals()
                          .picked.connect([this](std::vector<int>) { refreshView(); });
        }
        """,
    "Classes/item/BagPanel.cpp": """
        #include "BagPanel.h"
        void BagPanel::onEnter() {
            _changed = Bag::signals().changed.connect([this](int) { refreshView(); });
        }
        """,
    "Classes/item/BagPanel.h": """
        #pragma once
        #include "Bag.h"
        """,
    "Classes/main/City.cpp": """
        #include "Bag.h"
        void City::onEnter() {
            _emptied = Bag::emptied().connect([this] { refreshView(); });
        }
        """,
}


class CheckSignals(unittest.TestCase):
    def test_every_way_of_naming_the_store_counts(self):
        code, out, err = check(CONNECTED)
        self.assertEqual(code, 0, out + err)
        self.assertIn("Classes/card/CardStore.h:4: CardSignals::changed <- Classes/card/CardPanel.cpp:4", out)
        self.assertIn("Classes/card/CardStore.h:5: CardSignals::picked <- Classes/card/CardPanel.cpp:6", out)
        self.assertIn("Classes/item/Bag.h:6: Bag::Signals::changed <- Classes/item/BagPanel.cpp:3", out)
        self.assertIn("Classes/item/Bag.h:10: Bag::emptied <- Classes/main/City.cpp:3", out)
        self.assertIn("4 signals, each with a listener", out)

    def test_a_signal_without_listener_fails_at_its_declaration(self):
        files = dict(CONNECTED)
        files["Classes/item/BagPanel.cpp"] = """
            #include "BagPanel.h"
            // _changed = Bag::signals().changed.connect([this](int) { refreshView(); });
            const char* kText = "Bag::signals().changed.connect(";
            """
        files["tests/item/test_Bag.cpp"] = """
            #include "Bag.h"
            auto c = Bag::signals().changed.connect([](int) {});
            """
        code, out, err = check(files)
        self.assertEqual(code, 1, out + err)
        self.assertIn("Classes/item/Bag.h:6: Bag::Signals::changed has no listener in Classes/", out)
        self.assertNotIn("CardSignals::changed has no listener", out)
        self.assertIn("1 of 4 signals have no listener", err)

    def test_a_bare_name_two_stores_declare_counts_through_the_include(self):
        files = dict(CONNECTED)
        # The card panel loses its qualifier; only the card store's header is
        # included, so the card store's signal is meant.
        files["Classes/card/CardPanel.cpp"] = """
            #include "CardStore.h"
            void CardPanel::listen(CardSignals& cards) {
                _changed = cards.changed.connect([this] { refreshView(); });
                _picked = cards.picked.connect([this](std::vector<int>) { refreshView(); });
            }
            """
        code, out, err = check(files)
        self.assertEqual(code, 0, out + err)
        self.assertIn("CardSignals::changed <- Classes/card/CardPanel.cpp:3", out)

    def test_a_connection_two_stores_could_own_is_unresolved(self):
        files = dict(CONNECTED)
        files["Classes/card/CardPanel.cpp"] = """
            #include "CardStore.h"
            #include "Bag.h"
            void CardPanel::listen(CardSignals& cards) {
                _changed = cards.changed.connect([this] { refreshView(); });
                _picked = cards.picked.connect([this](std::vector<int>) { refreshView(); });
            }
            """
        code, out, err = check(files)
        self.assertEqual(code, 1, out + err)
        self.assertIn("Classes/card/CardPanel.cpp:4: connects `changed`, which matches no single declaration",
                      out)
        self.assertIn("CardSignals::changed has no listener", out)
        self.assertNotIn("Bag::Signals::changed has no listener", out)

    def test_a_qualifier_naming_the_wrong_store_does_not_count(self):
        files = dict(CONNECTED)
        files["Classes/item/BagPanel.cpp"] = """
            #include "BagPanel.h"
            void BagPanel::onEnter() {
                _changed = CardStore::signals().changed.connect([this] { refreshView(); });
            }
            """
        code, out, err = check(files)
        self.assertEqual(code, 1, out + err)
        self.assertIn("Bag::Signals::changed has no listener", out)
        self.assertIn("CardSignals::changed <- Classes/card/CardPanel.cpp:4, Classes/item/BagPanel.cpp:3", out)

    def test_a_handler_or_the_shell_redrawing_an_open_panel_fails(self):
        files = dict(CONNECTED)
        files["Classes/item/BagCmdHandler.cpp"] = """
            #include "BagPanel.h"
            void BagCmdHandler::on_Items(const msg::Items& items) {
                if (BagPanel* panel = ZovGuiManager::getPanel<BagPanel>()) {
                    panel->refreshView();
                }
                ZovGuiManager::getPanel<BagPanel>()->updateList(items);
            }
            """
        files["Classes/app/shell/ShellBag.cpp"] = """
            void ShellBag::fill(int count) {
                auto* bag = dynamic_cast<BagPanel*>(gui->getPanel(BagPanel::msClassTypeName));
                bag->setListData(count);
            }
            """
        code, out, err = check(files)
        self.assertEqual(code, 1, out + err)
        self.assertIn("Classes/item/BagCmdHandler.cpp:4: redraws the open BagPanel (refreshView)", out)
        self.assertIn("Classes/item/BagCmdHandler.cpp:6: redraws the open BagPanel (updateList)", out)
        self.assertIn("Classes/app/shell/ShellBag.cpp:3: redraws the open BagPanel (setListData)", out)
        self.assertIn("3 redraws of an open panel by a handler or the shell", err)

    def test_commands_panels_made_here_and_panels_own_code_pass(self):
        files = dict(CONNECTED)
        files["Classes/item/BagCmdHandler.cpp"] = """
            void BagCmdHandler::on_Reward(const msg::Reward& reward) {
                RewardPanel* result = ZovGuiManager::getPanel<RewardPanel>();
                if (result == nullptr) {
                    result = dynamic_cast<RewardPanel*>(gui->createPanel("RewardPanel", false));
                }
                result->updateLayer(reward);
                if (ShopPanel* shop = ZovGuiManager::getPanel<ShopPanel>()) {
                    shop->setEnterType(2);
                    shop->removeFromParent();
                }
                // panel->refreshView() in a comment
            }
            """
        files["Classes/item/BagList.cpp"] = """
            void BagList::onExit() {
                if (BagTips* tips = ZovGuiManager::getPanel<BagTips>()) {
                    tips->refreshView();
                }
            }
            """
        code, out, err = check(files)
        self.assertEqual(code, 0, out + err)
        self.assertIn("no handler redraws a panel", out)

    def test_a_panel_looked_up_by_a_quoted_name_fails(self):
        files = dict(CONNECTED)
        files["Classes/item/BagTips.cpp"] = """
            void BagTips::close() {
                if (ZovGuiManager::registry()->getPanel("BagPanel") != nullptr) {
                    return;
                }
                // getPanel("BagPanel") in a comment, and in a text:
                const char* kHint = "getPanel(\\"BagPanel\\")";
                Panel* typed = ZovGuiManager::getPanel<BagPanel>();
            }
            """
        code, out, err = check(files)
        self.assertEqual(code, 1, out + err)
        self.assertIn("Classes/item/BagTips.cpp:2: looks a panel up by its name as quoted text", out)
        self.assertIn("1 lookups of a panel by quoted name", err)


if __name__ == "__main__":
    CHECKER = sys.argv.pop(1)
    unittest.main()
