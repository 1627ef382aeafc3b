#pragma once
// The battle scene's tests: the battle view's fixture (stage 101 on the
// virtual clock) on a 640 x 1136 screen, with the battle's fixture layouts,
// pictures and frame lists (tests/fixtures/battle, written by the layout
// fixture tool) and a HUD that keeps what it is told. Stage 101's map is 5
// tiles a side; map 104 shows the same stage on 4, map 103 is an arena
// battle.
#include <google/protobuf/stubs/logging.h>

#include <functional>
#include <string>

#include "BattleViewTestSupport.h"
#include "RecordingBattleViews.h"
#include "TableCatalogue.h"
#include "engine/director/GLView.h"
#include "engine/textures/SpriteFrameCache.h"
#include "mapdata.pb.h"
#include "support/PanelRecorders.h"
#include "support/TableLoad.h"

namespace BattleViewTest {

inline const char* kSceneMaps =
    "datas { tbxid: 101 id: 101 name: '101' areaId: '[1001, 1002, 1003]' FuBen_type: 1 BattleArea: 5"
    " bg_1: 'bg_near' bg_2: 'bg_middle' bg_3: 'bg_far' battle_bg: 'battle_floor.png' down_bg: "
    "'battle_down.png' }"
    "datas { tbxid: 104 id: 104 areaId: '[1001, 1002, 1003]' FuBen_type: 1 BattleArea: 4"
    " bg_1: 'bg_near' bg_2: 'bg_middle' bg_3: 'bg_far' battle_bg: 'battle_floor.png' down_bg: "
    "'battle_down.png' }"
    "datas { tbxid: 103 id: 103 areaId: '[1001]' FuBen_type: 3 BattleArea: 5 }"
    "datas { tbxid: 110 id: 110 areaId: '[1001]' FuBen_type: 10 BattleArea: 5 }"
    "datas { tbxid: 105 id: 105 areaId: '[1001]' FuBen_type: 5 BattleArea: 5 }";

inline const char* const kFrameLists[] = {"images/target-a.plist", "images/jiantou-a.plist",
                                          "images/battle.plist", "images/items.plist", "images/skill.plist"};

class SceneFixture : public ViewFixture {
  protected:
    void addRecordings(ui::PanelMakers& makers) override {
        ZovTest::addRecording<BattleTest::RecordingBattleSceneLayer>(makers);
    }

    void SetUp() override {
        ViewFixture::SetUp();
        m_director->getOpenGLView()->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::SHOW_ALL);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath(std::string(ZOV_GENERATED_ASSETS) + "/");  // the HUD's layout
        for (const char* list : kFrameLists) {
            ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(list)) << list;
        }
        loadMaps();
    }

    // The stage's tables with extra rows, and the scene's maps over them.
    static void loadTables(std::map<std::string, std::string> extra) {
        loadStageTables(std::move(extra));
        loadMaps();
    }
    static void loadMaps() { loadRows(tbx::mapdata(), kSceneMaps); }
    // Rows of one table; fixture rows leave out the columns a test does not
    // need, and protobuf's complaint about them is only noise here.
    template <class T, class Row>
    static void loadRows(const tbx::table<T, Row>& table, const std::string& text) {
        google::protobuf::LogHandler* previous = google::protobuf::SetLogHandler(nullptr);
        ZovTest::loadTable(table, text);
        google::protobuf::SetLogHandler(previous);
    }

    BattleTest::RecordingBattleSceneLayer* hud() const {
        return dynamic_cast<BattleTest::RecordingBattleSceneLayer*>(
            control()->getBattleScene()->getUiLayer());
    }

    // The queue time a lock taken by `start` is held for: frames run until no
    // lock is left.
    double heldFor(const std::function<void()>& start) {
        GameActionQueue& queue = control()->getActionQueue();
        const double from = queueTime();
        start();
        double held = 0.0;
        while (queue.checkActionLock() && held < 10.0) {
            m_director->advance(m_director->getAnimationInterval());
            held = queueTime() - from;
        }
        return held;
    }
    // Freed in the first frame after the time: within one frame of it.
    void expectHeld(double held, double seconds) const {
        EXPECT_GT(held, seconds - 1e-6);
        EXPECT_LE(held, seconds + m_director->getAnimationInterval() + 1e-6);
    }
};

}  // namespace BattleViewTest
