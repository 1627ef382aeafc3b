// The skill presentation: a skill record of the rules turned into its steps
// and played through the skill animation nodes, their key frames applying
// the record's results to the unit views; over stage 101 on the virtual
// clock with the battle's fixture layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BattleAnimateKinds.h"
#include "BattleSceneTestSupport.h"
#include "BattleSkillManager.h"
#include "RoundRecords.h"
#include "SkillRecords.h"
#include "UiServices.h"
#include "animatedata.pb.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "unitquality.pb.h"

namespace {

using BattleTest::RecordingUnit;

// Skills: 7101 one effect without title or cast, waiting 0.8 s at its end;
// 7102 a dark titled skill; 7103 two effects (a key frame, then none); 7104
// an effect whose layout is missing; 7105 a summon.
const char* kSkills =
    "datas { tbxid: 7101 id: 7101 effect: '8101' finishWaitTime: 0.8 }"
    "datas { tbxid: 7102 id: 7102 skillHead: 9102 isDark: 1 name: 'Thunder' effect: '8101' }"
    "datas { tbxid: 7103 id: 7103 effect: '8101,8103' }"
    "datas { tbxid: 7104 id: 7104 effect: '8104' }"
    "datas { tbxid: 7105 id: 7105 effect: '8105' }";
// 8101 staggers its targets by show type 4, 8102 puts a cast in front, 8103 plays a layout without
// a key frame, and 8104 leads to animation 9199, whose layout cannot be loaded.
const char* kEffects =
    "datas { tbxid: 8101 id: 8101 ballisticAnimationID: 9101 ballisticAnimationShowType: 4 }"
    "datas { tbxid: 8102 id: 8102 castAnimationID: 9104 ballisticAnimationID: 9101 }"
    "datas { tbxid: 8103 id: 8103 ballisticAnimationID: 9103 }"
    "datas { tbxid: 8104 id: 8104 ballisticAnimationID: 9199 }"
    "datas { tbxid: 8105 id: 8105 ballisticAnimationID: 9105 }";
// With flyType 1 a flight follows flyinfo, pairs of time share and way share parted by semicolons:
// '0.5,0.2;1,1' covers a fifth of the way in the first half of flytime and the rest in the second.
// flyType 2 is a jump and has no profile.
const char* kAnimations =
    "datas { tbxid: 9101 animateID: 9101 fileName: 'skill_fly' order: 10014 }"
    "datas { tbxid: 9102 animateID: 9102 fileName: 'skill_title' order: 10016 }"
    "datas { tbxid: 9103 animateID: 9103 fileName: 'skill_plain' order: 10014 }"
    "datas { tbxid: 9104 animateID: 9104 fileName: 'skill_cast' order: 10014 }"
    "datas { tbxid: 9105 animateID: 9105 fileName: 'skill_summon' order: 10014 }"
    "datas { tbxid: 9106 animateID: 9106 fileName: 'skill_plain' flyType: 1 flyinfo: '0.5,0.2;1,1' flytime: "
    "1 order: 10014 }"
    "datas { tbxid: 9107 animateID: 9107 fileName: 'skill_plain' flyType: 2 flytime: 1 order: 10014 }"
    "datas { tbxid: 9199 animateID: 9199 fileName: 'no_such_layout' order: 10014 }";

// Values go in from slot 1 on, slot 0 is not written, and a seventh value would be dropped.
// result(1, {300, 0, 900}) fills slots 1 to 3 with 300, 0 and 900.
stSkillEffectData result(uint32_t kind, std::vector<uint32_t> values) {
    stSkillEffectData data;
    data.type = kind;
    for (size_t i = 0; i < values.size() && i < 6; ++i) {
        data.slots[i + 1] = values[i];
    }
    return data;
}

stEffectSingleData target(uint32_t unitId, int x, int y, std::vector<stSkillEffectData> results = {}) {
    stEffectSingleData entry;
    entry.unitId = unitId;
    entry.pos = CPoint(x, y);
    entry.results = std::move(results);
    return entry;
}

// The caster is unit 501, which SetUp adds to the view. A test that passes *skill(...) loses the
// record at the end of that statement while the steps play on later, so the steps must not lean on
// the record itself.
std::unique_ptr<stClientSkillEffect> skill(uint32_t skillId, std::vector<stEffectData> effects) {
    auto record = std::make_unique<stClientSkillEffect>();
    record->casterId = 501;
    record->skillId = skillId;
    record->targetPoint = CPoint(1, 1);
    record->effects = std::move(effects);
    return record;
}

stEffectData effect(uint32_t effectId, std::vector<stEffectSingleData> targets) {
    stEffectData item;
    item.effectId = effectId;
    item.casterId = 501;
    item.casterTiles = {CPoint(0, 0)};
    item.targets = std::move(targets);
    return item;
}

// Puts a running battle on the virtual clock and swaps its units for ones that note the calls made
// on them, so a test can read what a key frame did to a unit.
class SkillPresentationTest : public BattleViewTest::SceneFixture {
  protected:
    // The order matters: the tables are loaded before the view is entered, and the battle's
    // opening commands are drained before the units are swapped, so that none of them mixes with a
    // test's own steps and locks.
    void SetUp() override {
        SceneFixture::SetUp();
        loadTables({{"skillbody", kSkills}, {"skilleffect", kEffects}});
        loadRows(tbx::animatedata(), kAnimations);
        enterBattleView();
        startBattle();
        drain();
        // The view's own units are replaced by recording ones.
        control()->getBattleScene()->getOrderLayer(BattleScene::kUnitLayer)->removeAllChildren();
        caster = addUnit(501, BaseUnit::kPlayerKind);
        for (int i = 0; i < 3; ++i) {
            // Ids 11, 12 and 13, so enemies[i] is the unit hit by target(11 + i, ...).
            enemies.push_back(addUnit(11 + i, BaseUnit::kEnemyKind));
        }
    }

    BattleSkillManager& skills() { return control()->getSkillManager(); }
    engine::Node* layer(int tag) { return control()->getBattleScene()->getOrderLayer(tag); }

    // Children of other kinds are passed over. The list is a snapshot: read it before the clock
    // moves on, since a skill node with auto removal goes away when its timeline ends.
    std::vector<SkillActionAnimate*> nodes(int tag) {
        std::vector<SkillActionAnimate*> out;
        for (engine::Node* child : layer(tag)->getChildren()) {
            if (auto* node = dynamic_cast<SkillActionAnimate*>(child)) {
                out.push_back(node);
            }
        }
        return out;
    }

    RecordingUnit* caster = nullptr;
    std::vector<RecordingUnit*> enemies;
};

// parseSkill lays out the steps, and stopAndClean clears them ahead of the next skill. 7101 has no
// skillHead and 8101 no castAnimationID, which leaves effect and finish, two steps; 7102 with 8102
// has both, which gives four.
TEST_F(SkillPresentationTest, ASkillWithoutTitleOrCastPlaysItsEffectAndItsFinish) {
    skills().parseSkill(*skill(7101, {effect(8101, {target(11, 0, 2)})}));
    ASSERT_EQ(skills().steps().size(), 2u);
    EXPECT_EQ(skills().steps()[0].type, SkillActionType::Effect);
    EXPECT_EQ(skills().steps()[0].point, engine::Vec2(0, 0)) << "the item's tile";
    EXPECT_EQ(skills().steps()[1].type, SkillActionType::Finish);
    skills().stopAndClean();

    // A cast animation comes first when the item's unit is shown; several
    // tiles give (smallest x, largest y).
    stEffectData wide = effect(8102, {target(11, 0, 2)});
    wide.casterTiles = {CPoint(2, 1), CPoint(1, 3), CPoint(3, 2)};
    skills().parseSkill(*skill(7102, {wide}));
    ASSERT_EQ(skills().steps().size(), 4u);
    EXPECT_EQ(skills().steps()[0].type, SkillActionType::Title);
    EXPECT_EQ(skills().steps()[1].type, SkillActionType::Cast);
    EXPECT_EQ(skills().steps()[2].point, engine::Vec2(1, 3));
    skills().stopAndClean();
}

// All checks above drain() are made before the clock moves. The dark layer comes from the skill's
// isDark. The one lock held meanwhile has to be gone after the finish, or the commands behind the
// skill would not run.
TEST_F(SkillPresentationTest, TheTitleShowsTheNameOverTheDarkLayerUntilTheFinish) {
    engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
    skills().runSkill(*skill(7102, {effect(8101, {target(11, 0, 2)})}));
    std::vector<SkillActionAnimate*> titles = nodes(BattleScene::kTopEffectLayer);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->getPosition(), engine::Vec2(320, 320));
    ASSERT_NE(titles[0]->getLabelTTF(), nullptr);
    EXPECT_EQ(titles[0]->getLabelTTF()->getString(), "Thunder");
    EXPECT_TRUE(titles[0]->getKeyAnimate());
    EXPECT_TRUE(layer(BattleScene::kDarkLayer)->isVisible());
    EXPECT_EQ(heldLocks(), std::vector<std::string>{"lock name:ACTION_TYPE_SKILL_EFFECT lockNum:1"});
    drain();
    EXPECT_FALSE(layer(BattleScene::kDarkLayer)->isVisible()) << "hidden by the finish";
    EXPECT_TRUE(heldLocks().empty());
}

// getAniShowAction takes the show kind, the target's tile and the origin, and gives a delay in
// seconds. The kinds are checked directly first, then kind 4 through a whole skill.
TEST_F(SkillPresentationTest, StartDelaysFollowTheirKindAndTheEarliestCarriesTheKey) {
    // Kind 4 on x = 0, 1, 2 (a 5-tile field: rows from the bottom).
    for (int x = 0; x < 3; ++x) {
        EXPECT_NEAR(BattleSkillManager::getAniShowAction(4, engine::Vec2(x, 2), engine::Vec2(1, 1)), 0.1 * x,
                    1e-6);
    }
    // Kind 3 from column 0 or the top row: all at once.
    for (const engine::Vec2& origin : {engine::Vec2(0, 2), engine::Vec2(2, 0)}) {
        EXPECT_EQ(BattleSkillManager::getAniShowAction(3, engine::Vec2(3, 3), origin), 0.0f);
    }
    EXPECT_NEAR(BattleSkillManager::getAniShowAction(3, engine::Vec2(3, 3), engine::Vec2(1, 1)), 0.4, 1e-6);
    EXPECT_NEAR(BattleSkillManager::getAniShowAction(1, engine::Vec2(1, 4), engine::Vec2(1, 1)), 0.1, 1e-6);
    EXPECT_NEAR(BattleSkillManager::getAniShowAction(2, engine::Vec2(2, 4), engine::Vec2(1, 1)), 0.4, 1e-6);
    // Kind 5 draws its delay at random, so only the range can be checked: from 0 up to, but not
    // including, 0.7 s.
    for (int i = 0; i < 20; ++i) {
        const float drawn = BattleSkillManager::getAniShowAction(5, engine::Vec2(2, 4), engine::Vec2(1, 1));
        EXPECT_GE(drawn, 0.0f);
        EXPECT_LT(drawn, 0.7f);
    }

    // The columns come as 2, 0, 1, which gives delays of 0.2, 0 and 0.1 s. The key goes by the
    // shortest delay and not by the place in the list, so the second target's node carries it.
    skills().runSkill(*skill(7101, {effect(8101, {target(13, 2, 2), target(11, 0, 2), target(12, 1, 2)})}));
    std::vector<SkillActionAnimate*> flying = nodes(BattleScene::kUnitEffectLayer);
    ASSERT_EQ(flying.size(), 3u);
    for (SkillActionAnimate* node : flying) {
        const bool first = node->getPosition() == control()->tileCenterPoint(engine::Vec2(0, 2), false);
        EXPECT_EQ(node->getKeyAnimate(), first);
        EXPECT_EQ(node->isVisible(), first) << "the later ones wait hidden";
    }
}

// Both commands go through the queue, so the gap between their start times shows how long the
// skill held it. The wait counts from the key frame, not from the end of the timeline: 0.3 + 0.8 =
// 1.1 s, where the end at 0.6 s would give 1.4 s.
TEST_F(SkillPresentationTest, AFinishWaitLetsTheNextCommandRunThatLongAfterTheKeyStep) {
    control()->pushActionCmd(skill(7101, {effect(8101, {target(11, 0, 2)})}));
    control()->pushActionCmd(std::make_unique<stMoneyUpdate>());
    drain();
    // -1 marks a command that never ran, which the checks below then report instead of taking it
    // for a start at time zero.
    double skillAt = -1.0;
    double nextAt = -1.0;
    for (const Run& run : runs) {
        if (run.name == "stClientSkillEffect") {
            skillAt = run.clock;
        } else if (run.name == "stMoneyUpdate") {
            nextAt = run.clock;
        }
    }
    ASSERT_GE(skillAt, 0.0);
    // The key frame at 0.3 s, then 0.8 s.
    EXPECT_NEAR(nextAt - skillAt, 1.1, 0.07);
    EXPECT_NE(enemies[0]->getCalls().end(),
              std::find(enemies[0]->getCalls().begin(), enemies[0]->getCalls().end(), "hurt"));
    EXPECT_FALSE(logged("unlock error"));
}

// 8103 starts at 0.3 s and, having no key frame, holds until its end: 0.3 + 0.5 = 0.8 s. A second
// resume from 8101 at 0.6 s would let go 0.2 s too early.
TEST_F(SkillPresentationTest, TheKeyNodeResumesOnceAtItsKeyFrame) {
    // 8101 resumes at 0.3 s; its timeline's end at 0.6 s must not resume
    // again while 8103 (no key frame) plays its 0.5 s.
    expectHeld(heldFor([&] {
                   skills().runSkill(
                       *skill(7103, {effect(8101, {target(11, 0, 2)}), effect(8103, {target(12, 1, 2)})}));
               }),
               0.8);
}

// The clock is not advanced here, so the locks must already be gone when runSkill returns. A step
// that waited for a node that was never made would hold the queue for good.
TEST_F(SkillPresentationTest, AMissingAnimationNeverWaits) {
    skills().runSkill(*skill(7104, {effect(8104, {target(11, 0, 2)})}));
    EXPECT_TRUE(heldLocks().empty()) << "the effect and the finish ran at once";
    EXPECT_TRUE(logged("create Skill Animate error no_such_layout"));
    EXPECT_TRUE(logged("未找到技能目标 检测技能是否配置出错 跳过技能效果步骤"));
}

TEST_F(SkillPresentationTest, FlightsFollowTheirProfileOrJump) {
    auto* node = AnimateActionManager::instance()->createAniNode<SkillActionAnimate>("skill_plain");
    ASSERT_NE(node, nullptr);
    node->setAnimateAutoRemove(false);  // it outlives its timeline here
    layer(BattleScene::kUnitEffectLayer)->addChild(node);
    const engine::Vec2 from = control()->tileCenterPoint(engine::Vec2(0, 0), false);
    const engine::Vec2 to = control()->tileCenterPoint(engine::Vec2(4, 0), false);
    skills().runFlyAction(9106, node, engine::Vec2(0, 0), engine::Vec2(4, 0), 0.0f);
    m_director->advance(0.5);
    EXPECT_NEAR(node->getPosition().x, from.x + 0.2f * (to.x - from.x), 1.0f);
    m_director->advance(0.5);
    EXPECT_NEAR(node->getPosition().x, to.x, 1.0f);

    const engine::Vec2 low = control()->tileCenterPoint(engine::Vec2(0, 2), false);
    // The first flight left the node on (4,0), yet the height expected below is measured from
    // (0,0): a flight starts at the tile it is given, not where the node happens to be.
    skills().runFlyAction(9107, node, engine::Vec2(0, 0), engine::Vec2(0, 2), 0.0f);
    m_director->advance(0.5);
    // Half way through the jump the node is at its highest above the middle between both ends. The
    // height shrinks as the vertical distance grows: 22500 / 150 = 150 for none, 22500 / 300 = 75
    // for a distance of 150.
    const float height = 22500.0f / (std::fabs(from.y - low.y) + 150.0f);
    EXPECT_NEAR(node->getPosition().y, (from.y + low.y) / 2.0f + height, 1.0f);
}

// A flight profile is cut as every table list: empty pieces from doubled or
// end separators are ignored, and a pair of one or three numbers, or one not
// finite, is skipped.
TEST_F(SkillPresentationTest, AFlightProfileIgnoresEmptyPiecesAndSkipsOddPairs) {
    const engine::Vec2 from = control()->tileCenterPoint(engine::Vec2(0, 0), false);
    const engine::Vec2 to = control()->tileCenterPoint(engine::Vec2(4, 0), false);
    // Where the first pair is skipped, 1,1 alone is left and the flight runs evenly, hence 0.5 at
    // half time. With no pair at all the node stays on its starting tile. 1e40 fits a double but
    // lies past float's range of about 3.4e38, so it counts as not finite.
    const struct {
        const char* flyinfo;
        float half;  // share of the way covered after half the flight time
        float whole;
    } cases[] = {
        {"0.5,0.8;1,1", 0.8f, 1.0f},
        {"0.5,,0.8;1,1", 0.8f, 1.0f},
        {";0.5,0.8;;1,1;", 0.8f, 1.0f},
        {",0.5,0.8,;1,,1", 0.8f, 1.0f},
        {"0.5,0.8,9;1,1", 0.5f, 1.0f},
        {"0.5;1,1", 0.5f, 1.0f},
        {"", 0.0f, 0.0f},
        {"0.5,nan;1,1", 0.5f, 1.0f},
        {"inf,0.8;1,1", 0.5f, 1.0f},
        {"0.5,1e40;1,1", 0.5f, 1.0f},
        {"0.5,-inf;1,1", 0.5f, 1.0f},
    };
    for (const auto& c : cases) {
        loadRows(tbx::animatedata(),
                 std::string("datas { tbxid: 9110 animateID: 9110 fileName: 'skill_plain' "
                             "flyType: 1 flytime: 1 order: 10014 flyinfo: '") +
                     c.flyinfo + "' }");
        auto* node = AnimateActionManager::instance()->createAniNode<SkillActionAnimate>("skill_plain");
        ASSERT_NE(node, nullptr);
        node->setAnimateAutoRemove(false);
        layer(BattleScene::kUnitEffectLayer)->addChild(node);
        skills().runFlyAction(9110, node, engine::Vec2(0, 0), engine::Vec2(4, 0), 0.0f);
        m_director->advance(0.5);
        EXPECT_NEAR(node->getPosition().x, from.x + c.half * (to.x - from.x), 1.0f) << c.flyinfo;
        m_director->advance(0.5);
        EXPECT_NEAR(node->getPosition().x, from.x + c.whole * (to.x - from.x), 1.0f) << c.flyinfo;
        // With auto removal off the node would stay on the layer, so each case takes its own away.
        node->removeFromParentAndCleanup(true);
    }
}

// The third value of kind 2 is the blood the unit is left with, 950. Kind 3 starts with the buff's
// id, kind 4 ends with the tile the unit is moved to, (3,1), and kind 5 takes away the buffs
// listed in buffGroups.
TEST_F(SkillPresentationTest, EachHarmKindReachesItsViewAndASummonLandsOnAnEmptyTile) {
    RecordingUnit* target11 = enemies[0];
    target11->clearCalls();
    skills().executeHarm(target(11, 0, 2,
                                {result(1, {300, 0, 900}), result(2, {50, 0, 950}), result(3, {61, 2, 0}),
                                 result(4, {1, 3, 1}), result(5, {})}));
    bool numberShown = false;
    for (engine::Node* child : layer(BattleScene::kSkillNumberLayer)->getChildren()) {
        auto* label = dynamic_cast<engine::LabelBMFont*>(child);
        numberShown = numberShown || (label != nullptr && label->getString() == "300");
    }
    EXPECT_TRUE(numberShown) << "the damage's number";
    const std::vector<std::string>& calls = target11->getCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "setUnitBlood 950"), calls.end());
    const engine::Vec2 repel = control()->tileCenterPoint(engine::Vec2(3, 1), false);
    char move[64];
    // The format has to match the text RecordingUnit writes for this call, since the two strings
    // are compared whole.
    std::snprintf(move, sizeof(move), "moveToPos %g %g", repel.x, repel.y);
    EXPECT_NE(std::find(calls.begin(), calls.end(), move), calls.end());

    stSkillEffectData cleanse = result(5, {});
    cleanse.buffGroups = {61};
    // 62 is added in the same call that clears 61, which the unit was given by the call above. The
    // cleanse must take only the groups it lists and leave the new buff alone.
    skills().executeHarm(target(11, 0, 2, {result(3, {62, 2, 0}), cleanse}));
    EXPECT_EQ(target11->getBuffs().count(61), 0u);
    EXPECT_EQ(target11->getBuffs().count(62), 1u);

    // "enemySummon" applies an empty tile's summon: a 2 x 2 unit over
    // (x + i, y - j).
    loadRows(tbx::unitdata(), std::string(RoundTest::kUnits));
    auto* summon = AnimateActionManager::instance()->createAniNode<SkillActionAnimate>("skill_summon");
    ASSERT_NE(summon, nullptr);
    // The results are handed over before the animation runs, because its key frame is what applies
    // them. Unit id 0 goes with a tile nobody stands on, and 77 is the id by which the new unit is
    // looked up afterwards.
    summon->setHitInfo(0, target(0, 2, 3, {result(8, {77, 2001, 2, 3, 2})}));
    layer(BattleScene::kUnitEffectLayer)->addChild(summon);
    summon->runAutoAnimate(0.0f);
    m_director->advance(0.4);
    BaseUnit* summoned = control()->getBaseUnitByID(77);
    ASSERT_NE(summoned, nullptr);
    EXPECT_EQ(summoned->getPosition(),
              control()->positionAt(PosList{CPoint(2, 3), CPoint(2, 2), CPoint(3, 3), CPoint(3, 2)}, false));
}

// The sounds the view plays, over the shell's UI services.
class RecordingSounds : public ui::UiServices {
  public:
    // Notes the ids in the order of the calls and plays nothing.
    void playEffect(int soundId) override { sounds.push_back(soundId); }
    std::vector<int> sounds;
};

TEST_F(SkillPresentationTest, TheRecruitRevealShinesAboveQualityThreeAndPlaysOneOfTheHerosVoices) {
    // The only quality row loaded here with an effect is 4, so a card of quality 3 has no shine to
    // show.
    loadRows(tbx::unitquality(), "datas { tbxid: 4 id: 4 gachaEffect: 'shine_gold' }");
    // A voice id past int holds at its bound, never the id it wraps onto
    // (2^32 + 501 is not voice 501); a piece without a number is no voice.
    loadRows(tbx::unitdata(),
             "datas { tbxid: 1 id: 1 artRes: 'U_hero' normalVoice: '501:502' }"
             "datas { tbxid: 2 id: 2 artRes: 'U_hero' normalVoice: '' }"
             "datas { tbxid: 3 id: 3 artRes: 'U_hero' normalVoice: '4294967797:x' }"
             "datas { tbxid: 4 id: 4 artRes: 'U_hero' normalVoice: '-4294967797' }"
             "datas { tbxid: 5 id: 5 artRes: 'U_hero' normalVoice: '9223372036854775808:nan' }"
             "datas { tbxid: 6 id: 6 artRes: 'U_hero' normalVoice: '-1:inf' }");
    ui::UiServices* shell = GuiManager::instance()->getServices();
    RecordingSounds sounds;
    // The recorder is a local object, so the shell's own services are put back once the cases have
    // run.
    GuiManager::instance()->setServices(&sounds);
    // 4294967797 holds at 2147483647 and its negative at -2147483648; 9223372036854775808, one
    // past the largest signed 64-bit number, holds at 2147483647 as well. The lowest int is
    // written -2147483647 - 1 because 2147483648 does not fit an int literal.
    const struct {
        int quality;
        int hero;
        bool shine;
        std::vector<int> voices;  // one of them plays; none: no voice
    } cases[] = {
        {4, 1, true, {501, 502}},    {3, 1, false, {501, 502}},        {4, 2, true, {}},
        {3, 3, false, {2147483647}}, {3, 4, false, {-2147483647 - 1}}, {3, 5, false, {2147483647}},
        {3, 6, false, {-1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality * 10 + c.hero);
        sounds.sounds.clear();
        auto* card = AnimateActionManager::instance()->createAniNode<SkillAnimateNode>("recruit_card");
        ASSERT_NE(card, nullptr);
        // Quality and hero are set before the animation runs, as the shine and the voice depend on
        // them.
        card->setCardType(c.quality);
        card->setCardBaseId(c.hero);
        layer(BattleScene::kTopEffectLayer)->addChild(card);
        card->runAutoAnimate(0.0f);
        m_director->advance(0.2);
        // The shine is a child node of its own, known by the sequence it is running; children of
        // other kinds or without an animation manager are passed over.
        bool shining = false;
        for (engine::Node* child : card->getChildren()) {
            auto* node = dynamic_cast<AnimateNode*>(child);
            shining = shining || (node != nullptr && node->getCCBAnimationManager() != nullptr &&
                                  node->getCCBAnimationManager()->getRunningSequenceName() == "shine_gold");
        }
        EXPECT_EQ(shining, c.shine);
        // An assert and not an expect, because sounds[0] is read below and needs an entry to be
        // there.
        ASSERT_EQ(sounds.sounds.size(), c.voices.empty() ? 0u : 1u);
        if (!c.voices.empty()) {
            EXPECT_NE(std::find(c.voices.begin(), c.voices.end(), sounds.sounds[0]), c.voices.end())
                << sounds.sounds[0];
        }
        card->removeFromParent();
    }
    GuiManager::instance()->setServices(shell);
}

}  // namespace
