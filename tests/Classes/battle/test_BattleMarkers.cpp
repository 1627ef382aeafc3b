// The small views that decorate the battle field, on the virtual clock with
// the battle's fixture sheets: the ring of direction arrows around a unit
// (its frames, places, turns and the animated change of set), the combo's
// flying sword and the skill areas' pulsing markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AttackArrow.h"
#include "BattleSceneTestSupport.h"
#include "SkillAreaAni.h"
#include "UnitArrowLayer.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"

namespace {

engine::Vec2 at(float x, float y) {
    return engine::Vec2(x, y);
}

// A visible arrow: its frame, place and turn.
struct Shown {
    std::string frame;
    engine::Vec2 position;
    float rotation;
    bool flipX;
    bool flipY;
};

class BattleMarkersTest : public BattleViewTest::SceneFixture {
  protected:
    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->findSpriteFrame(name);
    }
    // The arrows a layer shows, each named by the frame it displays.
    static std::vector<Shown> shown(UnitArrowLayer* layer) {
        // Hidden arrows stay in the batch as children and are skipped here. The result follows the
        // order of the children, and the tests compare it by index.
        std::vector<Shown> out;
        for (engine::Node* child : layer->getArrowBatch()->getChildren()) {
            auto* arrow = static_cast<engine::Sprite*>(child);
            if (!arrow->isVisible()) {
                continue;
            }
            // Stays "?" when no known frame matches, so a wrong picture fails the comparison with
            // a readable name.
            std::string name = "?";
            for (int kind : {1, 2, 4}) {
                for (int d = 1; d <= 8; ++d) {
                    const std::string candidate =
                        UnitArrowLayer::arrowFrameName(layer->getUnitKind(), d, kind);
                    // Several directions share one picture and differ by turn or flip: up and down
                    // both show arrow_blue_sig_2.png. The search can therefore tell the frame but
                    // not the direction, which is why place, rotation and flips are recorded too.
                    if (arrow->isFrameDisplayed(frame(candidate))) {
                        name = candidate;
                    }
                }
            }
            out.push_back(
                Shown{name, arrow->getPosition(), arrow->getRotation(), arrow->isFlipX(), arrow->isFlipY()});
        }
        return out;
    }
    void frames(double seconds) {
        // Time is added up in floating point and can end a hair below the target. The small margin
        // prevents one extra frame in that case; a length that isn't a whole number of frames is
        // rounded up.
        for (double t = 0; t < seconds - 1e-9; t += m_director->getAnimationInterval()) {
            m_director->advance(m_director->getAnimationInterval());
        }
    }
    // A layer on the screen's scene, so that its actions run.
    UnitArrowLayer* onStage(int kind) {
        // Needs enterBattleView first, as the layer is hung on the battle scene. A failed create
        // is handed back as null for the caller's assertion.
        UnitArrowLayer* layer = UnitArrowLayer::create(kind);
        if (layer != nullptr) {
            control()->getBattleScene()->addChild(layer);
        }
        return layer;
    }
};

TEST_F(BattleMarkersTest, ASetShowsItsArrowsAtOnce) {
    enterBattleView();
    // A set is a decimal number with one digit per direction, clockwise from up: 10000000 is up,
    // 1000000 up-right, 100000 right, and so on to 1 for up-left. So 30 puts a 3 in the tens,
    // which is left. Frames ending in _1 are diagonal and drawn pointing up-left, those ending in
    // _2 are drawn pointing up.
    struct Case {
        const char* name;
        int kind;
        int own;
        int arrows;
        std::vector<Shown> want;
    } cases[] = {
        {"one single arrow up", 1, 0, 10000000, {{"arrow_blue_sig_2.png", at(70, 140), 0, false, false}}},
        {"a lost direction is crossed out",
         2,
         1000000,
         0,
         {{"arrow_redX.png", at(140, 140), 90, false, false}}},
        {"a digit 3 is a double arrow", 1, 0, 30, {{"arrow_blue_dbl_2.png", at(0, 70), -90, false, false}}},
        {"down-right is mirrored both ways",
         1,
         0,
         10000,
         {{"arrow_blue_sig_1.png", at(140, 0), 0, true, true}}},
        {"down is mirrored upside down", 1, 0, 1000, {{"arrow_blue_sig_2.png", at(70, 0), 0, false, true}}},
        {"a boss's ring is twice as wide",
         3,
         0,
         100000,
         {{"arrow_boss_sig_2.png", at(300, 150), 90, false, false}}},
        {"a boss's up-left", 3, 0, 1, {{"arrow_boss_sig_1.png", at(0, 300), 0, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitArrowLayer* layer = UnitArrowLayer::create(c.kind);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getBackgroundBatch() != nullptr, c.kind == 3);
        // The own directions go in first, because setArrowDir compares against them when it
        // decides what to cross out.
        layer->setOwnArrowDir(c.own);
        layer->setArrowDir(c.arrows);
        EXPECT_EQ(layer->getArrowDir(), c.arrows);
        const std::vector<Shown> got = shown(layer);
        ASSERT_EQ(got.size(), c.want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].frame, c.want[i].frame);
            EXPECT_EQ(got[i].position, c.want[i].position);
            EXPECT_FLOAT_EQ(got[i].rotation, c.want[i].rotation);
            EXPECT_EQ(got[i].flipX, c.want[i].flipX);
            EXPECT_EQ(got[i].flipY, c.want[i].flipY);
        }
    }
}

TEST_F(BattleMarkersTest, TheOwnDirectionsAShownSetLacksAreCrossedOut) {
    UnitArrowLayer* layer = UnitArrowLayer::create(1);
    ASSERT_NE(layer, nullptr);
    layer->setOwnArrowDir(11111111);
    layer->setArrowDir(11111111);
    EXPECT_EQ(shown(layer).size(), 8u);
    // Up has the digit 2 and becomes a double arrow. The other seven own directions are missing
    // from the new set and are crossed out, so 1 + 7 = 8 arrows are still visible.
    layer->setArrowDir(20000000);
    const std::vector<Shown> now = shown(layer);
    ASSERT_EQ(now.size(), 8u) << "the own directions left show crossed out";
    EXPECT_EQ(now[0].frame, "arrow_blue_dbl_2.png");
    for (size_t i = 1; i < now.size(); ++i) {
        EXPECT_EQ(now[i].frame, "arrow_blueX.png") << i;
    }
}

TEST_F(BattleMarkersTest, AChangeShowsTheNewSetAfterTheOldOneHasGone) {
    enterBattleView();
    UnitArrowLayer* layer = onStage(1);
    ASSERT_NE(layer, nullptr);
    layer->setArrowDir(10000000);
    // Fetches the sprite that setArrowDir has just made, so that the same object can be watched
    // while it leaves.
    engine::Sprite* up = layer->getOrCreateArrow(1, 1);
    layer->showDirChangeAni(1000000);
    // The stored set changes at once, although the picture follows later. Code that asks for the
    // directions during the animation already gets the new ones.
    EXPECT_EQ(layer->getArrowDir(), 1000000);
    EXPECT_GT(up->getNumberOfRunningActions(), 0u) << "the old arrow is going";
    // The change of pictures is at 0.67 s. The checks at 0.6 s and 0.7 s lie on either side of it.
    frames(0.6);
    EXPECT_TRUE(up->isVisible());
    // An arrow's tag is its digit plus 100 times its direction: 1 + 100 * 2 = 201 is the single
    // arrow up-right.
    EXPECT_EQ(layer->getArrowBatch()->getChildByTag(1 + 100 * 2), nullptr) << "not before 0.67 s";
    frames(0.1);
    EXPECT_FALSE(up->isVisible()) << "the old set has gone";
    auto* upRight = dynamic_cast<engine::Sprite*>(layer->getArrowBatch()->getChildByTag(1 + 100 * 2));
    ASSERT_NE(upRight, nullptr);
    EXPECT_TRUE(upRight->isVisible());
    EXPECT_LT(upRight->getScale(), 1.0f) << "growing in";
    frames(1.0);
    EXPECT_FLOAT_EQ(upRight->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(upRight->getRotation(), 90.0f);
    EXPECT_EQ(upRight->getPosition(), at(140, 140));
}

TEST_F(BattleMarkersTest, ABossesGlowFollowsItsArrows) {
    enterBattleView();
    UnitArrowLayer* layer = onStage(3);
    ASSERT_NE(layer, nullptr);
    layer->setArrowDir(10000000);
    // Goes from up, direction 1, to right, direction 3. The glow of the old direction comes first
    // and that of the new one after the change.
    layer->showDirChangeAni(100000);
    engine::Sprite* glow = layer->getOrCreateArrowAniBkg(1);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getPosition(), at(150, 300));
    EXPECT_TRUE(glow->isVisible());
    frames(0.1);
    EXPECT_GT(glow->getOpacity(), 0) << "fading in";
    // Now 0.6 s in, past the 0.47 s at which the old glow ends but before the new arrow appears.
    // The next 0.2 s lead past that point.
    frames(0.5);
    EXPECT_FALSE(glow->isVisible()) << "gone by 0.47 s";
    frames(0.2);
    engine::Sprite* right = layer->getOrCreateArrowAniBkg(3);
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(right->isVisible()) << "the new direction's glow";
    // One glow for each direction that took part. A third child would mean that the getter had
    // made a new sprite instead of returning the one in use.
    EXPECT_EQ(layer->getBackgroundBatch()->getChildrenCount(), 2u);
}

TEST_F(BattleMarkersTest, AMissingArrowFrameIsLoggedAndShowsNothing) {
    // Kind 2 uses the red pictures and up uses the one ending in _2, so this is the frame the set
    // below needs. The layer itself must still be created, and the lack shows only as a log line
    // and an empty ring.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("arrow_red_sig_2.png");
    UnitArrowLayer* layer = UnitArrowLayer::create(2);
    ASSERT_NE(layer, nullptr);
    layer->setArrowDir(10000000);
    EXPECT_TRUE(shown(layer).empty());
    EXPECT_TRUE(logged("create Arrow error :arrow_red_sig_2.png"));
}

TEST_F(BattleMarkersTest, TheSwordsStartIsTheUnitsArrowPoint) {
    // Directions run clockwise from 1, up, to 8, up-left. Diagonals go 60 on both axes and aren't
    // shortened to a distance of 60. A direction outside 1 to 8, such as 9, gives no offset.
    const struct {
        int direction;
        engine::Vec2 offset;
    } cases[] = {{1, at(0, 60)},    {2, at(60, 60)}, {3, at(60, 0)},   {4, at(60, -60)}, {5, at(0, -60)},
                 {6, at(-60, -60)}, {7, at(-60, 0)}, {8, at(-60, 60)}, {9, at(0, 0)}};
    for (const auto& c : cases) {
        EXPECT_EQ(UnitArrowLayer::getArrowPosition(c.direction), c.offset) << c.direction;
    }
}

TEST_F(BattleMarkersTest, TheSwordTurnsFliesFadesAndFliesAgainFromItsUnit) {
    enterBattleView();
    BattleTest::RecordingUnit* unit = addUnit(4, BaseUnit::kPlayerKind);
    unit->setPosition(at(200, 100));
    AttackArrow* sword = AttackArrow::create();
    ASSERT_NE(sword, nullptr);
    control()->getBattleScene()->getOrderLayer(BattleScene::kComboLayer)->addChild(sword);
    // Flies for unit 4 in direction 1. The way from (100, 100) to (200, 200) rises at 45 degrees,
    // and a picture that points up needs 90 - 45 = 45 degrees of turn.
    sword->startArrowFly(4, at(100, 100), at(200, 200), 1);
    EXPECT_EQ(sword->getPosition(), at(100, 100));
    EXPECT_FLOAT_EQ(sword->getRotation(), 45.0f) << "90 - the angle of its way";
    EXPECT_EQ(sword->getOpacity(), 255);
    frames(0.3);
    EXPECT_GT(sword->getOpacity(), 240) << "fading only from 0.3 s";
    // At 0.45 s of a 0.6 s flight the sword has covered three quarters of the way, so x is near
    // 100 + 75 = 175. The fade runs from 0.3 s to the end and is about half done.
    frames(0.15);
    EXPECT_GT(sword->getOpacity(), 60) << "fading out";
    EXPECT_LT(sword->getOpacity(), 200);
    EXPECT_NEAR(sword->getPosition().x, 175, 3);
    frames(0.2);
    // The next flight starts from the unit's arrow point as it stands now.
    EXPECT_EQ(sword->getStartPoint(), at(200, 160));
    // The start is read anew from the unit, (200, 100) plus (0, 60) for direction 1, but the end
    // point stays the one given at the beginning.
    EXPECT_EQ(sword->getEndPoint(), at(200, 200));
    EXPECT_FLOAT_EQ(sword->getRotation(), 0.0f) << "straight up";
    EXPECT_GT(sword->getOpacity(), 240);
    // Moved during a flight: the running one isn't bent, and the new place counts from the next
    // start on.
    unit->setPosition(at(260, 100));
    frames(0.65);
    EXPECT_EQ(sword->getStartPoint(), at(260, 160));

    // The unit is looked up again before each flight. With it gone, the flight under way still
    // reaches its end point and no other follows, so nothing keeps running for a unit that has
    // left.
    unit->removeFromParent();
    frames(0.65);
    EXPECT_EQ(sword->getNumberOfRunningActions(), 0u) << "without its unit the sword stops";
    EXPECT_EQ(sword->getPosition(), at(200, 200));
}

TEST_F(BattleMarkersTest, TheMarkersPulseByKindForEverAndOnlyThreeKindsExist) {
    enterBattleView();
    EXPECT_EQ(SkillAreaAni::create(0), nullptr);
    EXPECT_EQ(SkillAreaAni::create(4), nullptr);
    const struct {
        int kind;
        const char* frame;
        uint8_t opacity;  // at the start of each round
        float round;      // seconds
    } cases[] = {
        {1, "ourtarget.png", 255, 1.0f}, {2, "enemytarget.png", 50, 1.0f}, {3, "readytarget.png", 255, 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SkillAreaAni* marker = SkillAreaAni::create(c.kind);
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(
            marker->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->findSpriteFrame(c.frame)));
        control()->getBattleScene()->addChild(marker);
        // A scale left over from earlier use. runAnimate has to set it back to 1, or the pulse
        // would start from three times the size.
        marker->setScale(3.0f);
        marker->runAnimate();
        EXPECT_FLOAT_EQ(marker->getScale(), 1.0f);
        EXPECT_EQ(marker->getOpacity(), c.opacity);
        float largest = 0.0f;
        // Five full rounds, 5 s or 10 s depending on the kind. An action that ran a fixed few
        // times would be over by then, and the count of running actions would be 0.
        for (double t = 0; t < c.round * 5; t += m_director->getAnimationInterval()) {
            m_director->advance(m_director->getAnimationInterval());
            largest = std::max(largest, marker->getScale());
        }
        // The peak is taken from sampled frames, which may just miss the true top of 1.05, hence
        // the tolerance.
        EXPECT_NEAR(largest, 1.05f, 0.002f);
        EXPECT_EQ(marker->getNumberOfRunningActions(), 1u) << "after five rounds";
        // A second start must replace the running pulse. Two at once would both work on the scale
        // and opacity of the same sprite.
        marker->runAnimate();
        EXPECT_EQ(marker->getNumberOfRunningActions(), 1u) << "started afresh, not twice";
        EXPECT_FALSE(marker->getBossWarning());
    }
}

}  // namespace
