// Stage 101 played by touches: each player round one hero is dragged over
// every tile of the field and dropped on a tile it can reach, through the
// engine's touch dispatcher and the battle view, every record replayed by
// the action queue; the headless driver given the same moves sends the same
// result, and the verifier accepts it.
#include <gtest/gtest.h>

#include <vector>

#include "BattleSceneTestSupport.h"
#include "BattleVerifier.h"
#include "HeadlessBattleDriver.h"
#include "RoundTestSupport.h"
#include "ShellMainServices.h"
#include "engine/director/GLView.h"
#include "engine/input/TouchDispatcher.h"
#include "rules/ScenePlayerCharacter.h"

namespace {

// The device clock, a second on for every drag: no drag is a double tap.
class SteppedWallClock : public app::ShellMainServices {
  public:
    mainscreen::WallClock now() override { return clock; }
    mainscreen::WallClock clock{1700000000, 0};
};

class BattleTouchBattleTest : public BattleViewTest::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        mainscreen::setMainServices(&wallClock);
    }
    void TearDown() override {
        mainscreen::setMainServices(nullptr);
        SceneFixture::TearDown();
    }

    engine::Vec2 tileFrame(const engine::Vec2& tile) const {
        engine::Node* root =
            control()->getBattleScene()->getOrderLayer(BattleScene::kFirstOrderLayer)->getParent();
        const engine::Vec2 design = root->convertToWorldSpace(control()->tileCenterPoint(tile, true));
        const engine::GLView* gl = m_director->getOpenGLView();
        const engine::Rect& port = gl->getViewPortRect();
        const float scale = gl->getScaleX() > 0.0f ? gl->getScaleX() : 1.0f;
        return engine::Vec2(port.origin.x + design.x * scale,
                            port.origin.y + (m_director->getWinSize().height - design.y) * scale);
    }

    // The first hero with a reachable free tile other than its own, and that tile.
    bool chooseMove(GameScene* scene, uint32_t& heroId, CPoint& from, CPoint& to) const {
        for (const auto& [id, unit] : scene->getEntryMap()) {
            if (unit->isInvalid() || unit->getType() != kSceneUnitPlayer) {
                continue;
            }
            std::vector<PositionCloseInfo> tiles;
            unit->getDisplayPosWithLockInfoList(tiles);
            for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
                const CPoint tile(it->x, it->y);
                if (!(tile == unit->getPos()) && scene->findEntryBaseByPos(tile) == nullptr) {
                    heroId = id;
                    from = unit->getPos();
                    to = tile;
                    return true;
                }
            }
        }
        return false;
    }

    // Drags from a tile across the whole field, row by row, and drops on a tile.
    void drag(const CPoint& from, const CPoint& to) {
        engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
        auto frame = [this](int x, int y) {
            return tileFrame(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
        };
        touches->handleTouchBegan(0, frame(from.x, from.y).x, frame(from.x, from.y).y);
        const int n = static_cast<int>(control()->getBattleTileNum());
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                touches->handleTouchMoved(0, frame(x, y).x, frame(x, y).y);
            }
        }
        touches->handleTouchMoved(0, frame(to.x, to.y).x, frame(to.x, to.y).y);
        touches->handleTouchEnded(0, frame(to.x, to.y).x, frame(to.x, to.y).y);
    }

    SteppedWallClock wallClock;
    BattleTest::FixedClock clock;
    RoundTest::RecordingSender viewSender;
};

TEST_F(BattleTouchBattleTest, DraggedHeroesPlayTheHeadlessDriversBattle) {
    enterBattleView();
    control()->setBattleClock(&clock);
    control()->createSceneMap(101);
    GameScene* scene = control()->getGameScene();
    scene->setSender(&viewSender);
    scene->getPlayerCharacters().clearData();
    scene->initWithMapData(RoundTest::stage(101));
    control()->gameStart();
    control()->setFightSpeed(1.2f);

    std::vector<HeadlessBattleDriver::Input> inputs;
    for (int turn = 0; turn < 200 && !control()->getGameOver(); ++turn) {
        drain(30.0);
        if (control()->getGameOver() || control()->getGameScene() == nullptr) {
            break;
        }
        uint32_t heroId = 0;
        CPoint from;
        CPoint to;
        ASSERT_TRUE(chooseMove(scene, heroId, from, to)) << "turn " << turn;
        const size_t sent = viewSender.results.size();
        wallClock.clock.seconds += 1;
        drag(from, to);
        ASSERT_EQ(scene->findEntryBaseById(heroId)->getPos(), to)
            << "turn " << turn << ": the drop moved the hero";
        HeadlessBattleDriver::Input input;
        input.unitId = heroId;
        input.tile = to;
        inputs.push_back(input);
        if (viewSender.results.size() != sent) {
            break;
        }
    }
    for (int frame = 0; frame < 30 * 60 && !control()->getGameOver(); ++frame) {
        m_director->advance(m_director->getAnimationInterval());
    }
    ASSERT_EQ(viewSender.results.size(), 1u);
    ASSERT_GE(inputs.size(), 2u);

    GameScene headless(101, &clock);
    RoundTest::RecordingSender sender;
    headless.setSender(&sender);
    HeadlessBattleDriver driver(headless);
    driver.setInputs(inputs);
    headless.initWithMapData(RoundTest::stage(101));
    const HeadlessBattleDriver::Outcome outcome = driver.run();
    EXPECT_EQ(outcome, HeadlessBattleDriver::Outcome::Won);
    ASSERT_EQ(sender.results.size(), 1u);
    EXPECT_EQ(viewSender.results.front().SerializeAsString(), sender.results.front().SerializeAsString());
    EXPECT_TRUE(BattleVerifier(RoundTest::stage(101)).verify(viewSender.results.front()).pass);
}

}  // namespace
