// Stage 101 played by touches and the HUD: in the first two rounds a hero's
// skill is released from its button (the whole-field one with the execute
// button, the aimed one on an enemy's tile), and each round one hero is
// dragged over every tile of the field and dropped on a tile it can reach,
// through the engine's touch dispatcher and the battle view, every record
// replayed by the action queue; the headless driver given the same inputs
// sends the same result, and the verifier accepts it. The battle is played
// fifty times, each in a fresh view on the director's virtual clock: every
// time the same record, and no unlock error or unknown action is logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleVerifier.h"
#include "Classes/app/AllShellServices.h"
#include "HeadlessBattleDriver.h"
#include "HudTestSupport.h"
#include "RoundTestSupport.h"
#include "engine/director/GLView.h"
#include "engine/input/TouchDispatcher.h"
#include "rules/ScenePlayerCharacter.h"

namespace {

// The device clock, a second on for every drag: no drag is a double tap.
class SteppedWallClock : public app::test::AllShellServices {
  public:
    mainscreen::WallClock now() override { return clock; }
    mainscreen::WallClock clock{1700000000, 0};
};

class BattleTouchBattleTest : public HudTest::Fixture, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        Fixture::SetUp();
        MainTest::installMainServices(&wallClock);
    }
    void TearDown() override {
        MainTest::installMainServices(nullptr);
        Fixture::TearDown();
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

    // Releases the skill of a player button through the HUD: a tap on the
    // button, then the execute button, or, for an aimed skill, a touch on
    // the tile. The release the rules got, or none.
    bool release(uint32_t skillId, const CPoint& tile, HeadlessBattleDriver::SkillInput& input) {
        BattleSceneLayer* hud = control()->getBattleScene()->getUiLayer();
        for (int i = 0; i < BattleSceneLayer::kSlots; ++i) {
            BattleSkillCell* cell = hud->getPlayerCell(i);
            if (cell == nullptr || cell->getSkillId() != skillId || !cell->canReleaseSkill()) {
                continue;
            }
            const size_t before = releases().size();
            tapCell(cell);
            m_director->advance(0.3);  // the information panel's lock
            if (hud->getChoosingTarget()) {
                touchTile(engine::Vec2(static_cast<float>(tile.x), static_cast<float>(tile.y)));
            } else {
                hud->runSkillBtnCallBack();
            }
            if (releases().size() != before + 1) {
                return false;
            }
            const battle::SkillReleaseData done = releases().back();
            input.unitId = done.id();
            input.tile = CPoint(static_cast<int>(done.posx()), static_cast<int>(done.posy()));
            return true;
        }
        return false;
    }

    SteppedWallClock wallClock;
    RoundTest::RecordingSender viewSender;
};

TEST_P(BattleTouchBattleTest, DragsAndTheHudsReleasesPlayTheHeadlessDriversBattle) {
    view = enterBattleView();
    control()->setBattleClock(&clock);
    control()->createSceneMap(101);
    GameScene* scene = control()->getGameScene();
    battle = scene;
    scene->setSender(&viewSender);
    scene->getPlayerCharacters().clearData();
    scene->initWithMapData(HudTest::stage(10));
    control()->gameStart();
    control()->getBattleScene()->getUiLayer()->loadBattleScene();
    control()->setFightSpeed(1.2f);

    std::vector<HeadlessBattleDriver::Input> inputs;
    for (int turn = 0; turn < 200 && !control()->getGameOver(); ++turn) {
        drain(30.0);
        if (control()->getGameOver() || control()->getGameScene() == nullptr) {
            break;
        }
        HeadlessBattleDriver::Input input;
        const size_t sent = viewSender.results.size();
        if (turn < 2) {
            const uint32_t skill = turn == 0 ? HudTest::kWholeFieldSkill : HudTest::kAimedSkill;
            CPoint target;
            for (const auto& [id, unit] : scene->getEntryMap()) {
                if (!unit->isInvalid() && unit->getType() != kSceneUnitPlayer) {
                    target = unit->getPos();
                }
            }
            HeadlessBattleDriver::SkillInput released;
            const uint32_t round = scene->getRoundCount();
            ASSERT_TRUE(release(skill, target, released)) << "turn " << turn;
            input.skills.push_back(released);
            // A release that decides the area ends the round: no move follows.
            const bool decided = scene->getAreaOver() || scene->getRoundCount() != round;
            m_director->advance(0.6);
            if (decided) {
                inputs.push_back(input);
                continue;
            }
            drain(30.0);
        }
        uint32_t heroId = 0;
        CPoint from;
        CPoint to;
        ASSERT_TRUE(chooseMove(scene, heroId, from, to)) << "turn " << turn;
        wallClock.clock.seconds += 1;
        drag(from, to);
        ASSERT_EQ(scene->findEntryBaseById(heroId)->getPos(), to)
            << "turn " << turn << ": the drop moved the hero";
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
    ASSERT_EQ(inputs[0].skills.size(), 1u);
    ASSERT_EQ(inputs[1].skills.size(), 1u);
    EXPECT_FALSE(inputs[1].skills[0].tile == CPoint(0, 0)) << "the aimed skill's tile";

    GameScene headless(101, &clock);
    RoundTest::RecordingSender sender;
    headless.setSender(&sender);
    HeadlessBattleDriver driver(headless);
    driver.setInputs(inputs);
    headless.initWithMapData(HudTest::stage(10));
    const HeadlessBattleDriver::Outcome outcome = driver.run();
    EXPECT_EQ(outcome, HeadlessBattleDriver::Outcome::Won);
    ASSERT_EQ(sender.results.size(), 1u);
    EXPECT_EQ(viewSender.results.front().SerializeAsString(), sender.results.front().SerializeAsString());
    EXPECT_TRUE(BattleVerifier(HudTest::stage(10)).verify(viewSender.results.front()).pass);
    // The action queue's complaints, in the engine's log ("unlock error NAME", "... type N").
    for (const std::string& line : m_log) {
        EXPECT_NE(0u, line.rfind("unlock error", 0)) << line;
        EXPECT_NE(0u, line.rfind("can't find action cmd type", 0)) << line;
    }
    // Every play of the battle sent the first play's record.
    static const std::string first = viewSender.results.front().SerializeAsString();
    EXPECT_EQ(first, viewSender.results.front().SerializeAsString()) << "play " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(FiftyPlays, BattleTouchBattleTest, ::testing::Range(0, 50));

}  // namespace
