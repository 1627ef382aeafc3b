#pragma once
// Shared by the tests of the treasure strip and its cells: a session against
// the loopback gateway whose 2235 gives the fragment store three treasures,
// the main frame to open the combine panel in, and a running stage for the
// panels a test builds.
//
// Type 1: 7001 (quality 3; fragments 7101 x3 and 7102 x2: two can be
// assembled) before 7002 (quality 2; one of its three fragment kinds held:
// two kinds missing). Type 2: 7004 (its one fragment held once). Type 3: none.
#include <string>

#include "Classes/app/PropertyRoadFixture.h"
#include "GameMainUi.h"
#include "GuiManager.h"
#include "RobReplies.h"
#include "TableCatalogue.h"
#include "TreasureData.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"
#include "notifymanager.h"
#include "support/TableLoad.h"

class TreasureStripTest : public PropertyRoadTest {
  protected:
    void SetUp() override {
        PropertyRoadTest::SetUp();
        ZovTest::loadWholeTable(tbx::itemlistdata(), R"(
            datas { tbxid: 7001 item_id: 7001 id: 7001 name: "饕餮鼎" type: 9 addMax: 1 level: 3 }
            datas { tbxid: 7002 item_id: 7002 id: 7002 name: "镇山印" type: 9 addMax: 1 level: 2 }
            datas { tbxid: 7004 item_id: 7004 id: 7004 name: "赤兔" type: 9 addMax: 1 level: 1 }
            datas { tbxid: 7101 item_id: 7101 id: 7001 type: 15 addMax: 99 level: 3 }
            datas { tbxid: 7102 item_id: 7102 id: 7001 type: 15 addMax: 99 level: 3 }
            datas { tbxid: 7201 item_id: 7201 id: 7002 type: 15 addMax: 99 level: 2 }
            datas { tbxid: 7202 item_id: 7202 id: 7002 type: 15 addMax: 99 level: 2 }
            datas { tbxid: 7203 item_id: 7203 id: 7002 type: 15 addMax: 99 level: 2 }
            datas { tbxid: 7401 item_id: 7401 id: 7004 type: 15 addMax: 99 level: 1 })");
        ZovTest::loadWholeTable(tbx::equipmentdata(), R"(
            datas { tbxid: 7001 equip_place: 1 } datas { tbxid: 7002 equip_place: 1 }
            datas { tbxid: 7004 equip_place: 2 })");
        TreasureData::destroy();  // its fragment lists come from the tables above
        configure(loopservers::Config());
        logInRunning();
        // The scene the session switched to runs from the next frame; the
        // main frame fills itself when it enters it.
        if (engine::Director::getInstance()->getNextScene() != nullptr) {
            engine::Director::getInstance()->mainLoop(0.0f);
        }
        ASSERT_TRUE(holding({{7101, 3}, {7102, 2}, {7201, 1}, {7401, 1}}));
        _stage = engine::Node::create();
        _stage->retain();
        _stage->onEnter();
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        _stage->removeAllChildrenWithCleanup(true);
        _stage->onExit();
        _stage->release();
        if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
            frame->removeFromParent();
            GuiManager::instance()->removePanel(GameMainUi::msClassTypeName);
        }
        removePanels({"ArtifactsCombine"});
        notifymanager::instance()->clear();
        PropertyRoadTest::TearDown();
        TreasureData::destroy();
    }

    // The gateway's 2235: the fragments held from now on.
    bool holding(const std::vector<std::pair<uint32_t, uint32_t>>& fragments) {
        return deliver(
            loopservers::composeTreasureDataCommand(static_cast<uint16_t>(fragments.size()), fragments));
    }

    // A panel built alone, on the running stage.
    template <class T>
    T* build() {
        auto* panel = dynamic_cast<T*>(ZovGuiManager::createPanelOnly(T::msClassTypeName));
        if (panel != nullptr) {
            _stage->addChild(panel);
        }
        return panel;
    }

    // The main frame, as the shell shows it.
    static GameMainUi* frame() {
        GameMainUi* shown = ZovGuiManager::getPanel<GameMainUi>();
        return shown != nullptr ? shown : ZovGuiManager::registry()->showCentredPanel<GameMainUi>();
    }

    engine::Node* _stage = nullptr;  // retained
};
