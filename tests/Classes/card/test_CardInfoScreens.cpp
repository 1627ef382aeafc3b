// The hero information pop-up with its pages, the new-card queue, the
// recruited card's reveal on the virtual clock, the hero card page, and the
// famous generals with the shard exchange, in a session against the loopback
// gateway over their fixture layouts: the handbook request (2022) and its
// answer, the exchange request (msg::ExchangeHero) checked at the gateway.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AnimateActionManager.h"
#include "BagReplies.h"
#include "CardAnimateKinds.h"
#include "CardExchangeLayer.h"
#include "CardHandbookLayer.h"
#include "CardInfoGunDong.h"
#include "CardInfoLayer.h"
#include "CardInfoProperty.h"
#include "CardInfoSkill.h"
#include "CardInfoStarEffect.h"
#include "CardReplies.h"
#include "CardScreenSupport.h"
#include "CardSprite.h"
#include "CardUiServices.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "EnterBattleTips.h"
#include "GamePassInfo.h"
#include "HandBookData.h"
#include "LabelDrawing.h"
#include "MonsterCardManager.h"
#include "MonsterGrid.h"
#include "NewCard.h"
#include "NewCardData.h"
#include "PanelCacheData.h"
#include "RecruitReplies.h"
#include "RelationData.h"
#include "TableCatalogue.h"
#include "UnitArrowLayer.h"
#include "ZovGuiManager.h"
#include "droplistdata.pb.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ControlButton.h"
#include "gachadata.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "jiBan_data.pb.h"
#include "mapdata.pb.h"
#include "message.pb.h"
#include "notifymanager.h"
#include "skillbody.pb.h"
#include "star_effect_data.pb.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "unitevolution.pb.h"
#include "unithandbook.pb.h"
#include "unitlevelability.pb.h"
#include "unitquality.pb.h"
#include "unitstar.pb.h"
#include "unitwuxing.pb.h"

namespace {

using cardscreen::addFrames;
using cardscreen::displays;
using cardscreen::pressOn;
using cardscreen::shown;
using cardscreen::text;
using cardscreen::toasts;

using loopservers::Bytes;

// The voices and the next-new-card hook, recorded.
struct RecordingCardUi : card::CardUiServices {
    // The result is ten times the hero's id, so hero 201 gives 2010. The voices in the hero rows
    // are 301 to 303, so a recorded sound id shows whether it came from this default or from the
    // row.
    int defaultVoiceId(uint32_t baseId) override { return static_cast<int>(baseId) * 10; }
    void playVoice(int soundId) override { voices.push_back(soundId); }
    void nextNewCard() override { ++nextCards; }
    // Sound ids in the order they were played, repeats included. The tests compare the whole
    // vector, so an extra, missing or reordered voice fails.
    std::vector<int> voices;
    int nextCards = 0;
};

// Heroes: 201 Wei at star 1 with growths, an active skill (updateSkill's second part), leader
// skill 7, nine talents (plan 3), seven bonds; 202 country 4, no skill steps,
// no talents, no bond; 203 country 7, a skill row without a name, quality 0;
// 204 owned (its exchange is marked owned); 205 quality 6, an exchange
// without a price; 206 orange, no exchange. 201 to 203 are famous generals
// (the handbook's 2023 answer: 201 state 1, 202 state 2, 203 none).
const char* const kHeroes = R"(
    datas { tbxid: 201 id: 201 name: "苍岚" quality: 2 starLevel: 1 artRes: "hero201" nationality: 1 naturalGift: 13
            regardAsMingJiang: 1
            attckTimes: 2 wuxing: 1 updateSkill: "1,11;3,12" leaderSkill: 7 starEffect: 3 TuJianNum: 7
            actionType: 10101010 initAttack: 100 initDefence: 50 initMaxHp: 900 initCritical: 0.05
            AttackGrowth: 2.5 DefenceGrowth: 1.5 MaxHpGrowth: 10
            normalVoice: "301:a" deathVoice: "302" skillVoice: "303:c" activeSkill: 11 }
    datas { tbxid: 202 id: 202 name: "华雄" quality: 3 artRes: "hero202" nationality: 4 actionType: 1
            regardAsMingJiang: 1 }
    datas { tbxid: 203 id: 203 name: "吕布" quality: 0 artRes: "hero203" nationality: 7 updateSkill: "1,13"
            regardAsMingJiang: 1 }
    datas { tbxid: 204 id: 204 name: "貂蝉" quality: 1 artRes: "hero204" nationality: 2 }
    datas { tbxid: 205 id: 205 name: "张角" quality: 6 artRes: "hero205" nationality: 3 }
    datas { tbxid: 206 id: 206 name: "赵云" quality: 5 artRes: "hero206" nationality: 3 }
)";

// The tables, the session and the recorded hooks are set up anew for each test, so a test may edit
// a row or spend shards without touching the next one. The helpers deliver server commands, run
// frames and read back what the gateway received; a test seldom needs to touch the session itself.
class CardInfoRoad : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() {
        setUpSuite(&MainTest::addMainRecordings);
        engine::FileUtils::getInstance()->addSearchPath(std::string(ZOV_BATTLE_LAYOUTS) + "/");  // the arrows
    }

    // The order matters. The tables are loaded first, then the stores that read them are dropped,
    // then the session logs in with its scripted answer in place. A store built before its table
    // was loaded would carry rows of an earlier test into this one.
    void SetUp() override {
        ZovTest::loadWholeTable(tbx::unitdata(), kHeroes);
        // Quality 3 has a colour with two parts instead of three, for the case where a colour
        // can't be read. Qualities 0 and 6, which heroes 203 and 205 use, have no row at all.
        ZovTest::loadWholeTable(tbx::itemlistquality(), R"(
            datas { tbxid: 1 id: 1 txtColour: "1:2:3" frameBig: "big_1.png" }
            datas { tbxid: 2 id: 2 txtColour: "10:20:30" miaoBianColour: "4:5:6" }
            datas { tbxid: 3 id: 3 txtColour: "9:9" }
            datas { tbxid: 5 id: 5 txtColour: "250:120:0" frameBig: "big_5.png" })");
        // Skill 12, the second step of hero 201's updateSkill, has no row here; at star 1 the
        // tests expect skill 11. Skill 13 has a description but no name, which is what makes hero
        // 203 show the "no skill" text.
        ZovTest::loadWholeTable(tbx::skillbody(), R"(
            datas { tbxid: 7 id: 7 name: "统帅" desc: "全军攻击+10%" }
            datas { tbxid: 11 id: 11 name: "雷击" desc: "雷击全体" angerCost: 40 }
            datas { tbxid: 13 id: 13 desc: "无名" })");
        ZovTest::loadWholeTable(tbx::unitwuxing(), R"(datas { tbxid: 1 id: 1 icon: "wx_1.png" })");
        // Levels 1 and 2; the star rows of stars 0 and 1 (keyed by star + 1).
        ZovTest::loadWholeTable(tbx::unitlevelability(), R"(
            datas { tbxid: 1 level: 1 value: 20 } datas { tbxid: 2 level: 2 value: 22 })");
        ZovTest::loadWholeTable(tbx::unitstar(), R"(
            datas { tbxid: 1 id: 1 star_num: 0 grow_value: 1.5 }
            datas { tbxid: 2 id: 2 star_num: 1 grow_value: 1.8 })");
        std::string talents;
        // A talent's id is the plan times 10000 plus the star: plan 3 of hero 201 at star 4 is
        // 30004. Star 5 gets effect 0, and the effect rows below run from 1 to 9, so that one star
        // has a talent row without a text.
        for (int star = 1; star <= 9; ++star) {
            const std::string id = std::to_string(30000 + star);
            talents += "datas { tbxid: " + id + " id: " + id +
                       " effectId: " + std::to_string(star == 5 ? 0 : star) + " }\n";
        }
        ZovTest::loadWholeTable(tbx::unitevolution(), talents);
        std::string effects;
        for (int e = 1; e <= 9; ++e) {
            effects += "datas { tbxid: " + std::to_string(e) + " id: " + std::to_string(e) +
                       " description: \"天赋" + std::to_string(e) + "\" }\n";
        }
        ZovTest::loadWholeTable(tbx::star_effect_data(), effects);
        std::string bonds;
        // Seven bonds, all of them listing hero 201, are two more than the skill page has labels
        // for. That lets the test see that the surplus is left out. Hero 202 is in none of them.
        for (int i = 1; i <= 7; ++i) {
            bonds += "datas { tbxid: " + std::to_string(i) + " jiBanID: " + std::to_string(i) +
                     " jiBanName: \"羁绊" + std::to_string(i) + "\" desWords: \"说明" + std::to_string(i) +
                     "\" wuJiangIncluding: \"201\" }\n";
        }
        ZovTest::loadWholeTable(tbx::jiBan_data(), bonds);
        ZovTest::loadWholeTable(tbx::itemlistdata(), R"(
            datas { tbxid: 9201 item_id: 9201 id: 9201 name: "苍岚魂魄" itemPic: "soul_9201.png" level: 5 }
            datas { tbxid: 9202 item_id: 9202 id: 9202 name: "华雄魂魄" itemPic: "soul_9202.png" level: 3 }
            datas { tbxid: 9203 item_id: 9203 id: 9203 name: "吕布魂魄" level: 1 }
            datas { tbxid: 9204 item_id: 9204 id: 9204 name: "貂蝉魂魄" level: 1 }
            datas { tbxid: 9205 item_id: 9205 id: 9205 name: "张角魂魄" level: 1 }
            datas { tbxid: 801 item_id: 801 id: 801 name: "宝石" itemPic: "gem.png" level: 5 })");
        // Each exchange id is 9000 plus its hero's id, and the item is the hero's shard under the
        // same number. The price is 20 except for 9205, whose 0 stands for an exchange without a
        // price. Hero 206 has no row, so nothing can be exchanged for it.
        ZovTest::loadWholeTable(tbx::unithandbook(), R"(
            datas { tbxid: 9201 id: 9201 baseid: 201 itemid: 9201 exchange: 20 }
            datas { tbxid: 9202 id: 9202 baseid: 202 itemid: 9202 exchange: 20 }
            datas { tbxid: 9203 id: 9203 baseid: 203 itemid: 9203 exchange: 20 }
            datas { tbxid: 9204 id: 9204 baseid: 204 itemid: 9204 exchange: 20 }
            datas { tbxid: 9205 id: 9205 baseid: 205 itemid: 9205 exchange: 0 })");
        ZovTest::loadWholeTable(tbx::unitquality(), R"(
            datas { tbxid: 2 id: 2 frame: "q_2.png" }
            datas { tbxid: 5 id: 5 frame: "q_5.png" })");
        // Row 1 leads to item 801 and is used for an item result. Row 2 names no item; the hero
        // results of the reveal test use it, so their picture can't come from an item by accident.
        ZovTest::loadWholeTable(tbx::gachadata(), R"(
            datas { tbxid: 1 id: 1 itemId: 801 }
            datas { tbxid: 2 id: 2 })");
        // Stage 501 open from the start, 502 behind it; both drop the shard 9201.
        ZovTest::loadWholeTable(tbx::mapdata(), R"(
            datas { tbxid: 501 id: 501 name: "渡口" pre_id: 0 drop: 1 }
            datas { tbxid: 502 id: 502 name: "山道" pre_id: 501 drop: 1 })");
        ZovTest::loadWholeTable(tbx::droplistdata(), R"(datas { tbxid: 1 id: 1 dropItemId: "9201" })");
        // These stores live as long as the process, so an instance left by an earlier test would
        // still hold data from that test's tables and commands. Dropped here, they are built again
        // from the tables just loaded.
        GamePassInfo::destroy();
        RelationData::destroy();
        HandBookData::destroy();
        NewCardData::destroy();
        addFrames({"hero201_DT.png", "hero202_DT.png", "wx_1.png", "guojia_wei.png", "guojia_wu.png",
                   "card_white.png", "card_green.png", "card_purple.png", "card_orange.png", "q_2.png",
                   "q_5.png", "hero201.png", "hero202.png", "soul_9201.png", "gem.png", "big_5.png"});
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/jiantou-a.plist");
        PropertyRoadTest::SetUp();
        // The screens reach the recorder through this plain pointer, and the recorder is a member
        // of the fixture. TearDown has to take the pointer back before the fixture is destroyed.
        card::setCardUiServices(&_cardUi);
        loopservers::Config config;
        // The gateway's answer to 2022 names heroes 201 and 202 only. Hero 203 is a famous general
        // too, but gets no state from the server, so the handbook has to list it without one. The
        // script must be configured before the login starts the session.
        config.scripts.push_back({2022, "", {loopservers::bookInfoCommand({{201, 1}, {202, 2}})}});
        configure(config);
        logInRunning();
        pumpFor(60);
        engine::Director::getInstance()->mainLoop(0.0f);
        _frame = dynamic_cast<MainTest::RecordingGameMainUi*>(
            GuiManager::instance()->createPanel(GameMainUi::msClassTypeName, false));
        ASSERT_NE(nullptr, _frame);
        getRelationData()->initRelationData();
        // Logging in and building the main frame may leave toasts in the queue. Tests that compare
        // the whole toast list or its size need it empty when they begin.
        notifymanager::instance()->clear();
    }
    // Goes from the outside in: first the recorder's pointer, then the stacked panels, the panels
    // themselves, the session, the stores and last the tables. Panels and stores read table rows,
    // so the tables must still be loaded while those are taken down.
    void TearDown() override {
        card::setCardUiServices(nullptr);
        ZovGuiManager* registry = ZovGuiManager::registry();
        while (!registry->getPanelStack().empty()) {
            registry->popPanel();
        }
        static const char* const kPanels[] = {"CardInfoLayer", "CardHandbookLayer", "CardExchangeLayer",
                                              "NewCard",       "EnterBattleTips",   "GameMainUi"};
        removePanels(kPanels);
        PropertyRoadTest::TearDown();
        MonsterCardManager::destroy();
        GamePassInfo::destroy();
        RelationData::destroy();
        HandBookData::destroy();
        NewCardData::destroy();
        // The plus sign turns each lambda into a plain function pointer. Without it every lambda
        // has a type of its own, and the braced list would have no common element type for the
        // loop to deduce. A table loaded in SetUp needs its entry here, or its rows stay for the
        // tests that follow.
        for (auto* unload : {+[] { ZovTest::loadTable(tbx::unitdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::itemlistquality(), ""); },
                             +[] { ZovTest::loadTable(tbx::skillbody(), ""); },
                             +[] { ZovTest::loadTable(tbx::unitwuxing(), ""); },
                             +[] { ZovTest::loadTable(tbx::unitlevelability(), ""); },
                             +[] { ZovTest::loadTable(tbx::unitstar(), ""); },
                             +[] { ZovTest::loadTable(tbx::unitevolution(), ""); },
                             +[] { ZovTest::loadTable(tbx::star_effect_data(), ""); },
                             +[] { ZovTest::loadTable(tbx::jiBan_data(), ""); },
                             +[] { ZovTest::loadTable(tbx::itemlistdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::unithandbook(), ""); },
                             +[] { ZovTest::loadTable(tbx::unitquality(), ""); },
                             +[] { ZovTest::loadTable(tbx::gachadata(), ""); },
                             +[] { ZovTest::loadTable(tbx::mapdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::droplistdata(), ""); }}) {
            unload();
        }
    }

    // Frames of 1/64 s on the director's clock, at least `seconds`.
    static void advance(float seconds) {
        // Rounds up to whole frames: 0.55 s is 35.2 frames, so 36 run, which is 0.5625 s. The
        // 0.001 taken off first keeps a float product that lands a hair above a whole number from
        // adding a frame; 0.5 s stays at 32.
        for (int frames = static_cast<int>(std::ceil(seconds * 64.0f - 0.001f)); frames > 0; --frames) {
            // 1/64 has an exact binary form, so adding it up frame after frame brings no rounding
            // error and the animations stop at the same frame on each run.
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }
    static engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }

    bool cards(const std::string& fixture) { return deliver(loopservers::cardListCommand(50, fixture)); }
    bool bag(const std::string& fixture) { return deliver(loopservers::refreshObjectCommand(fixture)); }

    // The pop-up made from its layout and put on the scene.
    CardInfoLayer* info() {
        // Returns the existing panel if there is one, so a test can call this again after closing
        // the layer. The check for a parent keeps a layer that is already in the scene from being
        // added a second time.
        auto* layer = dynamic_cast<CardInfoLayer*>(GuiManager::instance()->getOrCreatePanel("CardInfoLayer"));
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so can't
        // be used in a function that returns a pointer. Callers therefore check the result
        // themselves.
        EXPECT_NE(nullptr, layer);
        if (layer != nullptr && layer->getParent() == nullptr) {
            scene()->addChild(layer);
        }
        return layer;
    }
    CardInfoSkill* skills(CardInfoLayer* layer) {
        return layer->getBody() != nullptr ? layer->getBody()->getSkill() : nullptr;
    }
    // Copies of the received commands with this id, in order of arrival, since the session began.
    // The login or an earlier step may have sent some already, so tests compare the size before
    // and after an action instead of expecting a fixed number.
    std::vector<Bytes> sent(uint16_t id) const {
        std::vector<Bytes> out;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                out.push_back(r.body);
            }
        }
        return out;
    }

    RecordingCardUi _cardUi;
    // A plain pointer to a panel made in SetUp. The fixture never deletes it; the panel goes with
    // the others when TearDown removes "GameMainUi" by name.
    MainTest::RecordingGameMainUi* _frame = nullptr;
};

// Needs no session, so it is a plain TEST and drops the store itself at both ends. Otherwise ids
// queued by another test would be counted here, or these in the next one.
TEST(NewCardQueue, KeepsRepeatsAndRemovesTheFirstEqualEntry) {
    NewCardData::destroy();
    NewCardData* queue = NewCardData::instance();
    // An empty queue answers -1 instead of failing. Callers can hand that straight to cleanCard
    // without asking first whether there is an entry, which the next two lines check.
    EXPECT_EQ(-1, queue->getCardID());
    queue->cleanCard(-1);
    EXPECT_EQ(0u, queue->getNewCardNum()) << "removing -1 changes nothing";
    for (int id : {301, 302, 301}) {
        queue->addNewCardID(id);
    }
    EXPECT_TRUE(queue->findCard(302));
    EXPECT_FALSE(queue->findCard(303));
    // Head first: the queue is 301, 302, 301, so getCardID gives 301 and the removal takes the
    // entry at the front. The later 301 stays behind 302, so a hero won twice is shown twice.
    queue->cleanCard(queue->getCardID());
    EXPECT_EQ((std::deque<int>{302, 301}), queue->getNewCardIDs()) << "one of the two 301s goes";
    queue->cleanCard(999);
    EXPECT_EQ(2u, queue->getNewCardNum());
    queue->cleanAllCard();
    EXPECT_EQ(-1, queue->getCardID());
    NewCardData::destroy();
}

// Draws three heroes one after another on the same layer, then an unknown one. The reuse is the
// point: each hero lacks something the one before had, so whatever the layer fails to reset shows
// up as a leftover.
TEST_F(CardInfoRoad, TheLayerDrawsAHeroAndItsPages) {
    ASSERT_TRUE(cards("id=1 baseid=204 level=1 star=1\n"));
    getHandBookData()->reloadExchangeCard();
    CardInfoLayer* layer = info();
    ASSERT_NE(nullptr, layer);
    ASSERT_NE(nullptr, layer->getScrollView()) << "the scrolling body is made once";
    EXPECT_FALSE(shown(layer->getMember("m_pShareNode")));
    layer->updateBaseInfo(201, CardInfoLayer::kCatalogueMode);
    EXPECT_EQ("苍岚", text(layer->getMember("_hero_name_")));
    EXPECT_EQ(engine::Color3B(10, 20, 30), layer->getMember("_hero_name_")->getColor());
    EXPECT_EQ("13", text(layer->getMember("ziZhi")));
    EXPECT_EQ("2", text(layer->getMember("atksegment")));
    EXPECT_TRUE(displays(layer->getMember("_hero_img"), "hero201_DT.png"));
    EXPECT_TRUE(displays(layer->getMember("wuxingIcon"), "wx_1.png"));
    EXPECT_TRUE(displays(layer->getMember("countryImg"), "guojia_wei.png"));
    // The gain from level 1 to 2 at star 1: growth x (22 - 20) x 1.8, the
    // multiplier of the star row 2.
    EXPECT_EQ("9.0", text(layer->getMember("_atkgrow_label")));
    // With the two levels' values 20 and 22 the defence gain is 1.5 x 2 x 1.8 = 5.4, and the life
    // gain in the next line is 10 x 2 x 1.8 = 36.0. Both keep one decimal, even when it is zero.
    EXPECT_EQ("5.4", text(layer->getMember("_defgrow_label")));
    EXPECT_EQ("36.0", text(layer->getMember("_lifegrow_label")));
    for (int tag = 1; tag <= CardInfoLayer::kStars; ++tag) {
        EXPECT_FALSE(shown(layer->getMember("_starLevel_bkg")->getChildByTag(tag))) << tag;
    }
    EXPECT_FALSE(shown(layer->getMember("_new_heroIcon")));
    // The attribute page: level-1 attributes and the rates in percent.
    CardInfoProperty* property = layer->getBody()->getProperty();
    ASSERT_NE(nullptr, property);
    // The table holds the rate as a fraction, 0.05; the page multiplies it by 100 and shows two
    // decimals.
    EXPECT_EQ("5.00%", text(property->getMember("_crit_label")));
    // (base + growth x 20) x 1.8: the same figures as the upgrade panel's.
    EXPECT_EQ("270", text(property->getMember("_attack_label")));
    // Worked through: attack is (100 + 2.5 x 20) x 1.8 = 270, defence (50 + 1.5 x 20) x 1.8 = 144
    // and life (900 + 10 x 20) x 1.8 = 1980.
    EXPECT_EQ("144", text(property->getMember("_defence_label")));
    EXPECT_EQ("1980", text(property->getMember("_life_label")));
    // The skill page: the active skill's text and rage, the leader skill.
    CardInfoSkill* skill = skills(layer);
    ASSERT_NE(nullptr, skill);
    EXPECT_EQ("雷击全体", text(skill->getMember("_hero_skill_label")));
    EXPECT_EQ("（消耗 40 点怒气）", text(skill->getMember("m_pUseAngerLabel")));
    EXPECT_TRUE(shown(skill->getMember("m_pUseAngerLabel")));
    EXPECT_EQ("全军攻击+10%", text(skill->getMember("_leader_skill_label")));
    // Seven bonds: the first five, stacked down from "defaultNode".
    const float y0 = skill->getMember("defaultNode")->getPosition().y;
    // The expected height follows the labels as they really are: each one starts below the
    // previous by that label's own height plus the gap. A bond text that wraps to more lines
    // pushes the rest down, so fixed positions would not do.
    float expected = y0;
    for (int i = 0; i < CardInfoSkill::kBondLabels; ++i) {
        engine::LabelTTF* label = skill->getBondLabel(i);
        ASSERT_NE(nullptr, label);
        EXPECT_TRUE(label->isVisible()) << i;
        EXPECT_EQ("羁绊" + std::to_string(i + 1) + ":说明" + std::to_string(i + 1), label->getString());
        EXPECT_FLOAT_EQ(expected, label->getPosition().y) << i;
        expected -= label->getContentSize().height + CardInfoSkill::kBondGap;
    }
    // The star page: a talent per star level, "无" where the table has none.
    CardInfoStarEffect* stars = layer->getBody()->getStarEffect();
    for (int i = 0; i < CardInfoStarEffect::kStarLevels; ++i) {
        SCOPED_TRACE(i);
        // Index 4 is star 5, the one whose talent row points at effect 0. The texts are numbered
        // from 0 and the marks from 1, hence the i and i + 1 in the two names below.
        const bool has = i != 4;
        EXPECT_EQ(has ? "天赋" + std::to_string(i + 1) : std::string("无"),
                  text(stars->getMember("starInborn" + std::to_string(i))));
        EXPECT_EQ(has, shown(stars->getMember("downStar" + std::to_string(i + 1))));
    }

    // Reused for a hero with no steps, talents or bonds: the skill keeps the
    // layout's text, one "无" bond line at "defaultNode", no line of 201.
    layer->updateBaseInfo(202, CardInfoLayer::kCatalogueMode);
    EXPECT_FALSE(shown(layer->getMember("wuxingIcon"))) << "202 has no element: no icon";
    EXPECT_EQ("雷击全体", text(skill->getMember("_hero_skill_label")))
        << "an empty step list changes no skill";
    EXPECT_FALSE(shown(skill->getMember("m_pUseAngerLabel")));
    EXPECT_EQ("无", skill->getBondLabel(0)->getString());
    EXPECT_FLOAT_EQ(y0, skill->getBondLabel(0)->getPosition().y);
    for (int i = 1; i < CardInfoSkill::kBondLabels; ++i) {
        EXPECT_FALSE(skill->getBondLabel(i)->isVisible()) << i;
    }
    for (int i = 0; i < CardInfoStarEffect::kStarLevels; ++i) {
        EXPECT_EQ("无", text(stars->getMember("starInborn" + std::to_string(i)))) << i;
        EXPECT_FALSE(shown(stars->getMember("downStar" + std::to_string(i + 1)))) << "no mark of 201 stays";
    }
    EXPECT_FALSE(shown(layer->getMember("countryImg"))) << "country 4";
    // Hero 202 has quality 3, whose colour text can't be read, so the name keeps the 10, 20, 30 it
    // got from hero 201 instead of falling back to some default.
    EXPECT_EQ(engine::Color3B(10, 20, 30), layer->getMember("_hero_name_")->getColor())
        << "\"9:9\" is not a colour";
    // A skill row without a name; country 7 leaves the flag as it was.
    layer->getMember("countryImg")->setVisible(true);
    // Hero 202 had hidden the flag, so it was made visible by hand just before. If it is still
    // visible with the old picture afterwards, the unknown country really left it alone; without
    // that step a hidden flag would prove nothing.
    layer->updateBaseInfo(203, CardInfoLayer::kCatalogueMode);
    EXPECT_EQ("无技能", text(skill->getMember("_hero_skill_label")));
    EXPECT_FALSE(shown(skill->getMember("m_pUseAngerLabel")));
    EXPECT_TRUE(shown(layer->getMember("countryImg")));
    EXPECT_TRUE(displays(layer->getMember("countryImg"), "guojia_wei.png"));

    // The toast queue keeps three: the unknown hero's empty pictures are there.
    addFrames({"_DT.png", "", "guojia_qun.png"});
    // Clears what the earlier heroes may have raised, so the comparison below can demand exactly
    // one toast, the one for the missing hero.
    notifymanager::instance()->clear();
    layer->updateBaseInfo(999, CardInfoLayer::kCatalogueMode);
    EXPECT_EQ(std::vector<std::string>{"武将未找到，id 999"}, toasts(notifymanager::Notify2));
}

// Feeds extreme attack figures through the table and reads them back from the labels. Converting a
// float outside the int range, or one that is not a number, has no defined result in C++, so the
// screen must settle on a bound or zero before it converts.
TEST_F(CardInfoRoad, HostileTableFiguresShowTheIntRangesBoundsOrZero) {
    CardInfoLayer* layer = info();
    ASSERT_NE(nullptr, layer);
    CardInfoProperty* property = layer->getBody()->getProperty();
    ASSERT_NE(nullptr, property);
    // Attack (100 + growth x 20) x 1.8, truncated; a base past the int range
    // counts as the largest int. The growth label, growth x 22 x 1.8 - growth
    // x 20 x 1.8 in single precision, shows 0 for no number (inf - inf too)
    // and int's bound past it.
    const struct {
        // The trace name, the base attack and growth put in the row, then the texts expected for
        // the attack and for its gain. For growth -3 the attack is (100 - 60) x 1.8 = 72 and the
        // gain -3 x 2 x 1.8 = -10.8. For 1e6 they are 20000100 x 1.8 = 36000180 and 3600000.0. In
        // the last case the base is cut to 2147483647 first, and times 1.8 it passes the range
        // again.
        const char* what;
        uint32_t base;
        float growth;
        const char* attack;
        const char* gain;
    } cases[] = {
        {"-3", 100, -3.0f, "72", "-10.8"},
        {"nan", 100, NAN, "0", "0.0"},
        {"inf", 100, INFINITY, "2147483647", "0.0"},
        {"1e10", 100, 1e10f, "2147483647", "2147483647.0"},
        {"2^31", 100, 2147483648.0f, "2147483647", "2147483647.0"},
        {"2^63", 100, 9223372036854775808.0f, "2147483647", "2147483647.0"},
        {"-1e10", 100, -1e10f, "-2147483648", "-2147483648.0"},
        {"1e6", 100, 1e6f, "36000180", "3600000.0"},
        {"base 2^32 - 1", 4294967295u, 0.0f, "2147483647", "0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Changes the attack columns of the one row in place. The defence columns stay as loaded,
        // so the 144 checked below shows that a bad attack figure doesn't spill over into the
        // other attributes.
        ZovTest::editRow(tbx::unitdata(), 201, [&](pb::unitdata_data& row) {
            row.set_initattack(c.base);
            row.set_attackgrowth(c.growth);
        });
        // The layer is reused for each case, so the row must be read again on every call; a cached
        // figure would fail from the second case on.
        layer->updateBaseInfo(201, CardInfoLayer::kCatalogueMode);
        EXPECT_EQ(c.attack, text(property->getMember("_attack_label")));
        EXPECT_EQ("144", text(property->getMember("_defence_label")));
        EXPECT_EQ(c.gain, text(layer->getMember("_atkgrow_label")));
    }
}

TEST_F(CardInfoRoad, TheExchangeButtonShowsForAnUnownedExchangeInCatalogueModeOnly) {
    // The card list has to arrive before the exchange list is rebuilt, because the rebuild is what
    // marks hero 204's exchange as owned.
    ASSERT_TRUE(cards("id=1 baseid=204 level=1 star=1\n"));
    getHandBookData()->reloadExchangeCard();
    CardInfoLayer* layer = info();
    ASSERT_NE(nullptr, layer);
    // Mode 2 is the catalogue and mode 1 the new hero. Hero 201 has an exchange and isn't owned,
    // so only the mode decides. Hero 206 has no exchange and hero 204 is already owned, so both
    // stay without the button even in the catalogue.
    const struct {
        unsigned hero;
        int mode;
        bool button;
    } cases[] = {{201, 2, true}, {201, 1, false}, {206, 2, false}, {204, 2, false}, {204, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hero) + " mode " + std::to_string(c.mode));
        layer->updateBaseInfo(c.hero, c.mode);
        EXPECT_EQ(c.button, shown(layer->getMember("_exchange_btn")));
        EXPECT_EQ(c.mode == 1, shown(layer->getMember("_new_heroIcon")));
    }
}

TEST_F(CardInfoRoad, VoicePressesCycleAndClosingInNewHeroModeTakesOneQueueEntry) {
    CardInfoLayer* layer = info();
    ASSERT_NE(nullptr, layer);
    layer->updateBaseInfo(201, CardInfoLayer::kNewHeroMode);
    // The hero has three voices, taken from the normal, death and skill columns; the id is the
    // number before the colon. The fourth press goes past the last one and starts again at 301.
    for (int press = 0; press < 4; ++press) {
        layer->buttonCallback(pressOn(5), 0);
    }
    EXPECT_EQ((std::vector<int>{301, 302, 303, 301}), _cardUi.voices);

    NewCardData* queue = NewCardData::instance();
    // Hero 201 is queued twice on purpose. Closing the layer for 201 must take one of the two,
    // leaving 201 and 202; clearing by id would wrongly lose the second reveal.
    for (int id : {201, 201, 202}) {
        queue->addNewCardID(id);
    }
    int effects = 0;
    // The node only serves as the key under which the observer is added and later removed; it is
    // never put in the scene.
    engine::Node* watcher = engine::Node::create();
    engine::NotificationCenter::getInstance()->addObserver(watcher, "play_effect",
                                                           [&effects](engine::Ref*) { ++effects; });
    ZovGuiManager::registry()->pushPanel(layer, false, nullptr);
    layer->buttonCallback(pressOn(1), 0);
    EXPECT_EQ((std::deque<int>{201, 202}), queue->getNewCardIDs());
    EXPECT_EQ(1, effects);
    // The layer was closed by the press above, so it is asked for again instead of using the old
    // pointer. The same is done after the next close.
    layer = info();
    layer->updateBaseInfo(201, CardInfoLayer::kCatalogueMode);
    layer->buttonCallback(pressOn(4), 0);
    EXPECT_EQ((std::deque<int>{201, 202}), queue->getNewCardIDs()) << "catalogue mode leaves the queue";
    EXPECT_EQ(1, effects);
    // The observer's lambda holds a reference to the local counter. It has to be gone before the
    // test returns, or a later "play_effect" would write to a variable that no longer exists.
    engine::NotificationCenter::getInstance()->removeObserver(watcher, "play_effect");

    // The share mode and the share notification.
    layer = info();
    layer->setShareMode();
    EXPECT_FALSE(shown(layer->getMember("_confirm_btn")));
    EXPECT_FALSE(shown(layer->getMember("m_pOkBtnLabel")));
    EXPECT_TRUE(shown(layer->getMember("m_pShareNode")));
    auto* share = dynamic_cast<engine::ControlButton*>(layer->getMember("m_pShareBtn"));
    ASSERT_NE(nullptr, share);
    EXPECT_TRUE(share->isEnabled());
    // The button was enabled a moment ago, so it is the notification that turns it off, not the
    // share mode.
    engine::NotificationCenter::getInstance()->postNotification("GAME_SHARE_OK");
    EXPECT_FALSE(share->isEnabled());
}

// --- the reveal -------------------------------------------------------------------

TEST_F(CardInfoRoad, TheRevealPlaysItsColourAndWaitsForATapOnRareCards) {
    ASSERT_TRUE(
        cards("id=11 baseid=201 level=1 star=1\nid=12 baseid=206 level=1 star=1\n"
              "id=13 baseid=203 level=1 star=1\nid=14 baseid=205 level=1 star=1\n"));
    // Heroes 201 and 206 have qualities 2 and 5, which give green and orange. Qualities 0 and 6
    // lie outside the known colours, card 99 isn't in the delivered list and type 3 is neither
    // hero nor item; all four fall back to white. Of these cases only orange has the loop, the tap
    // and the shine.
    const struct {
        const char* name;
        uint64_t card;
        uint32_t type;
        const char* frame;
        const char* timeline;
        bool shine;
    } cases[] = {
        {"green hero", 11, 1, "card_green.png", "cardtoys_g_list", false},
        {"orange hero", 12, 1, "card_orange.png", "cardtoys_o_list", true},
        {"quality 0 is white", 13, 1, "card_white.png", "cardtoys_w_list", false},
        {"quality 6 is white", 14, 1, "card_white.png", "cardtoys_w_list", false},
        {"a card the store lacks is white", 99, 1, "card_white.png", "cardtoys_w_list", false},
        {"another type is white", 11, 3, "card_white.png", "cardtoys_w_list", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* node = AnimateActionManager::instance()->createAniNode<CardAnimateNode>("cardtoys_all");
        ASSERT_NE(nullptr, node);
        // Our own reference keeps the node alive through its callbacks and after it is taken from
        // the scene. The release at the end of the round matches it, and an early return by an
        // ASSERT in between would skip it.
        node->retain();
        msg::RecruitCardInfo result;
        result.set_cardid(2);
        result.set_thisid(c.card);
        result.set_type(c.type);
        node->setCardData(result);
        EXPECT_TRUE(displays(node->getMember("mSpCard"), c.frame));
        auto* tap = dynamic_cast<engine::ControlButton*>(node->getMember("callBackBtn"));
        ASSERT_NE(nullptr, tap);
        // Switched off by hand, so that if it is enabled later the reveal itself did it.
        tap->setEnabled(false);
        scene()->addChild(node, 100);
        engine::AnimationManager* manager = node->getCCBAnimationManager();
        ASSERT_NE(nullptr, manager);
        // 36 frames, 0.5625 s, is enough for the opening timeline to end. After it an orange card
        // goes into its loop, while the others go straight on to the timeline of their colour.
        advance(0.55f);
        if (c.shine) {
            EXPECT_EQ("cardtoys_loop", manager->getRunningSequenceName());
            EXPECT_TRUE(tap->isEnabled());
            // Another 32 frames without a tap: the loop must still be running. The tap then
            // disables the button, so it can't start the final timeline twice.
            advance(0.5f);
            EXPECT_EQ("cardtoys_loop", manager->getRunningSequenceName()) << "the loop lasts until the tap";
            node->buttonCallback(tap, 0);
            EXPECT_FALSE(tap->isEnabled());
        }
        EXPECT_EQ(c.timeline, manager->getRunningSequenceName());
        // Counted once the colour's timeline has started, so the difference after it has run is
        // only what its callback adds: one shine for orange, nothing for the others.
        const size_t before = node->getChildrenCount();
        advance(0.55f);
        EXPECT_EQ(before + (c.shine ? 1 : 0), node->getChildrenCount())
            << "the shine at \"playEffectCallback\"";
        // A hero result carries the card's head at (-58, -58), its line-up mark hidden.
        MonsterGrid* head = nullptr;
        for (engine::Node* child : node->getChildren()) {
            if (auto* grid = dynamic_cast<MonsterGrid*>(child)) {
                head = grid;
            }
        }
        // The head depends on the result's type alone. Card 99 gets one although the store has no
        // such card; card 11 sent as type 3 gets none although the store has it.
        EXPECT_EQ(c.type == 1, head != nullptr);
        if (head != nullptr) {
            EXPECT_EQ(engine::Vec2(-58.0f, -58.0f), head->getPosition());
            EXPECT_EQ(-1, head->getZOrder());
            if (c.card != 99) {
                EXPECT_FALSE(shown(head->getMember("inLine")));
            }
        }
        node->removeFromParent();
        node->release();
    }
}

// Gacha row 1 leads to item 801. Its level 5 selects the frame and gives quality index 4, since
// the levels count from 1 and the index from 0.
TEST_F(CardInfoRoad, AnItemRevealShowsItsCountInGreenAtTheLowerRight) {
    auto* node = AnimateActionManager::instance()->createAniNode<CardAnimateNode>("cardtoys_all");
    ASSERT_NE(nullptr, node);
    node->retain();
    msg::RecruitCardInfo result;
    result.set_cardid(1);
    result.set_type(2);
    result.set_num(5);
    node->setCardData(result);
    EXPECT_EQ(4, node->getQualityIndex()) << "the item's level 5";
    // Reports the end of the opening timeline directly instead of running the clock. The node
    // isn't in the scene here, so no frame would drive its animation.
    node->completedAnimationSequenceNamed("cardtoys_begin_list");
    engine::LabelTTF* count = nullptr;
    int pictures = 0;
    // Nothing names these children, so they are told apart by type and depth: the only label is
    // the count, and the pictures are the sprites at depth -1.
    for (engine::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) {
            count = label;
        } else if (child->getZOrder() == -1 && dynamic_cast<engine::Sprite*>(child) != nullptr) {
            ++pictures;
        }
    }
    ASSERT_NE(nullptr, count);
    EXPECT_EQ("5", count->getString());
    EXPECT_EQ(engine::Color3B(0, 255, 0), count->getColor());
    EXPECT_EQ(engine::Vec2(52.0f, -52.0f), count->getPosition());
    // The anchor is the label's lower right corner, so a longer number grows to the left and stays
    // inside the card.
    EXPECT_EQ(engine::Vec2(1.0f, 0.0f), count->getAnchorPoint());
    EXPECT_EQ(3, pictures) << "the quality frame, the item and the glass";
    node->release();
}

// --- the hero card page ----------------------------------------------------------------

TEST_F(CardInfoRoad, TheHeroCardPageShowsTheHeroAndClosingWithTagOneTakesTheQueueHead) {
    auto* page = dynamic_cast<NewCard*>(GuiManager::instance()->getOrCreatePanel("NewCard"));
    ASSERT_NE(nullptr, page);
    page->setBaseID(201);
    // The number comes from the TuJianNum column, 7 for this hero, filled up with zeros to three
    // digits.
    EXPECT_EQ("007", text(page->getMember("_hero_no_")));
    EXPECT_EQ("苍岚", text(page->getMember("_hero_name_")));
    EXPECT_EQ(engine::Color3B(10, 20, 30), page->getMember("_hero_name_")->getColor());
    EXPECT_EQ("雷击全体", text(page->getMember("_hero_skill_")));
    EXPECT_EQ("全军攻击+10%", text(page->getMember("_leader_skill_")));
    EXPECT_EQ(std::vector<int>{2010}, _cardUi.voices) << "the hero's default voice";
    UnitArrowLayer* first = page->getArrows();
    ASSERT_NE(nullptr, first);
    // The arrows take their direction from the hero's actionType. The pointer isn't used after the
    // next setBaseID, which puts a new arrow node in place of this one.
    EXPECT_EQ(10101010, first->getArrowDir());
    page->setBaseID(202);
    int arrows = 0;
    for (engine::Node* child : page->getChildren()) {
        arrows += dynamic_cast<UnitArrowLayer*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(1, arrows) << "one arrow node, for the hero shown";
    ASSERT_NE(nullptr, page->getArrows());
    EXPECT_EQ(1, page->getArrows()->getArrowDir());
    page->setPvpLayerEnable(true);
    EXPECT_TRUE(shown(page->getMember("pvpFunLayer")));

    NewCardData* queue = NewCardData::instance();
    // Hero 202, the one on the page, is at the head of the queue and 201 behind it. Closing with
    // tag 2 must leave both; with tag 1 only 202 goes and the battle result is told to go on.
    queue->addNewCardID(202);
    queue->addNewCardID(201);
    ZovGuiManager::registry()->pushPanel(page, 0, nullptr);
    page->buttonCallback(pressOn(2), 0);
    EXPECT_EQ(2u, queue->getNewCardNum()) << "tag 2 leaves the queue";
    EXPECT_EQ(0, _cardUi.nextCards);
    // The first press closed the page, so it is put on the stack again for the second one.
    ZovGuiManager::registry()->pushPanel(page, 0, nullptr);
    page->buttonCallback(pressOn(1), 0);
    EXPECT_EQ((std::deque<int>{201}), queue->getNewCardIDs());
    EXPECT_EQ(1, _cardUi.nextCards) << "the battle result marks its next new hero";
}

TEST_F(CardInfoRoad, ACardSpriteTurnsBetweenItsFaces) {
    CardSprite* card = CardSprite::create("images/jiantou-a.pkm", "images/jiantou-a.pkm", 1.0f);
    ASSERT_NE(nullptr, card);
    scene()->addChild(card);
    EXPECT_FALSE(card->getFront()->isVisible());
    EXPECT_TRUE(card->getBack()->isVisible());
    card->openCard();
    // 20 frames, 0.3125 s, fall in the first half of the turn: the back is narrowing and the front
    // has not begun. The 52 frames that follow bring the total to 1.125 s, past the one second the
    // card was made with, so the front stands at full width.
    advance(0.3f);
    EXPECT_FALSE(card->getFront()->isVisible()) << "the front waits for the back's quarter turn";
    EXPECT_LT(card->getBack()->getScaleX(), 1.0f);
    advance(0.8f);
    EXPECT_TRUE(card->getFront()->isVisible());
    EXPECT_FALSE(card->getBack()->isVisible());
    EXPECT_NEAR(1.0f, card->getFront()->getScaleX(), 1e-4);
    card->closeCard();
    advance(1.1f);
    EXPECT_TRUE(card->getBack()->isVisible());
    EXPECT_FALSE(card->getFront()->isVisible());
    card->removeFromParent();
}

// --- the famous generals and the shard exchange ----------------------------------------------

TEST_F(CardInfoRoad, EnteringAsksForTheStatesAndTheAnswerRedrawsTheGrid) {
    // Against the price of 20 this gives 30 shards for the first exchange, which is enough, 5 for
    // the second, which is a quarter, and none for hero 203. The exchange view further down checks
    // all three.
    ASSERT_TRUE(bag("thisid=71 baseid=9201 num=30\nthisid=72 baseid=9202 num=5\n"));
    auto* book =
        dynamic_cast<CardHandbookLayer*>(GuiManager::instance()->getOrCreatePanel("CardHandbookLayer"));
    ASSERT_NE(nullptr, book);
    EXPECT_EQ(CardHandbookLayer::kHandbookView, book->getGridType()) << "a new layer opens on the handbook";
    // Both counts are taken before the layer goes into the scene, because entering is what sends
    // the request. Taken afterwards, they could already include it and the waits below would run
    // out.
    const size_t asked = sent(2022).size();
    const int reloads = book->getReloads();
    scene()->addChild(book);
    EXPECT_EQ(1, book->getEnterType());
    ASSERT_TRUE(pumpUntil([&] { return sent(2022).size() > asked; }, 3000));
    const Bytes request = sent(2022).back();
    ASSERT_GE(request.size(), 10u) << "10 bytes and the batch pad";
    // The command id comes first, low byte first: 230 + 7 x 256 = 2022.
    EXPECT_EQ(230, request[0]);
    EXPECT_EQ(7, request[1]);
    for (size_t i = 10; i < request.size(); ++i) {
        EXPECT_EQ(0, request[i]) << "pad byte " << i;
    }
    // Ten bytes of command and at most seven of padding, which the loop above has found to be
    // zero.
    EXPECT_LE(request.size(), 17u);
    ASSERT_TRUE(pumpUntil([&] { return book->getReloads() > reloads; }, 3000)) << "the 2023 answer redraws";
    ASSERT_NE(nullptr, getHandBookData()->getCardInfoByID(202));
    EXPECT_EQ(2, getHandBookData()->getCardInfoByID(202)->state);
    ASSERT_NE(nullptr, book->getToggle());

    // The handbook view: a head per famous general, masked in state 1.
    engine::Director::getInstance()->mainLoop(0.0f);
    // A loop pass with no time gone by, so the grid handles its reload before the cells are looked
    // at; no animation moves on.
    CCGridView* grid = book->getGrid();
    ASSERT_NE(nullptr, grid);
    EXPECT_EQ(getHandBookData()->getCardInfoSize(), grid->getCellCount());
    // Heroes 201, 202 and 203 are the rows with regardAsMingJiang set. Hero 203 counts although
    // the server sent no state for it.
    ASSERT_EQ(3u, grid->getCellCount());
    EXPECT_EQ(grid->gridCellAtIndex(0)->getParent(), grid->gridCellAtIndex(2)->getParent())
        << "four heads a row";
    for (unsigned i = 0; i < grid->getCellCount(); ++i) {
        CCGridViewCell* cell = grid->gridCellAtIndex(i);
        ASSERT_NE(nullptr, cell) << i;
        auto* head = dynamic_cast<CardHeadCell*>(cell->getChildByTag(CardHandbookLayer::kHeadTag));
        ASSERT_NE(nullptr, head) << i;
        // Each head is compared with the record at its own index, so the test doesn't depend on
        // the order in which the store lists the heroes. It does demand that grid and store agree
        // on that order.
        const HandBookCard* record = getHandBookData()->getCardInfoByIndex(static_cast<int>(i));
        EXPECT_EQ(static_cast<int>(record->id), head->getId());
        EXPECT_EQ(record->state == 1, shown(head->getMember("maskLayer"))) << record->id;
        EXPECT_FALSE(shown(head->getMember("progressBkg")));
        EXPECT_EQ(engine::Vec2(63.0f, 63.0f), head->getPosition());
        if (record->id == 201) {
            EXPECT_TRUE(displays(head->getMember("heroImage"), "hero201.png"));
            EXPECT_TRUE(displays(head->getMember("heroQuality"), "q_2.png"));
        }
    }
    // A touch opens the hero information in catalogue mode.
    book->headTouched(0);
    auto* opened = ZovGuiManager::getPanel<CardInfoLayer>();
    ASSERT_NE(nullptr, opened);
    EXPECT_EQ(getHandBookData()->getCardInfoByIndex(0)->id, opened->getBaseId());
    EXPECT_EQ(CardInfoLayer::kCatalogueMode, opened->getKind());
    ZovGuiManager::registry()->popPanel(opened);

    // The exchange view: tag 1 switches once.
    const int before = book->getReloads();
    // The reload counter tells a real switch from a press on the view that is already open: the
    // first press adds one, the second none.
    book->buttonCallBack(pressOn(1), 0);
    EXPECT_EQ(CardHandbookLayer::kExchangeView, book->getGridType());
    EXPECT_EQ(before + 1, book->getReloads());
    book->buttonCallBack(pressOn(1), 0);
    EXPECT_EQ(before + 1, book->getReloads()) << "a second press does not reload";
    engine::Director::getInstance()->mainLoop(0.0f);
    ASSERT_EQ(getHandBookData()->getExchangeCardSize(), grid->getCellCount());
    for (unsigned i = 0; i < grid->getCellCount(); ++i) {
        auto* head =
            dynamic_cast<CardHeadCell*>(grid->gridCellAtIndex(i)->getChildByTag(CardHandbookLayer::kHeadTag));
        ASSERT_NE(nullptr, head);
        const ExchangeCard* record = getHandBookData()->getExchangeCardByIndex(static_cast<int>(i));
        SCOPED_TRACE(record->id);
        EXPECT_TRUE(shown(head->getMember("maskLayer")));
        EXPECT_TRUE(shown(head->getMember("progressBkg")));
        engine::Node* bar = head->getMember("cardProgress");
        // The width the bar had in its layout, which the head keeps because the bar itself is
        // resized. 30 of 20 shards is cut to the full width, 5 of 20 gives a quarter, and with
        // none the bar is hidden instead of drawn at width zero.
        const float full = head->getBarWidth();
        ASSERT_GT(full, 0.0f);
        if (record->id == 9201) {
            EXPECT_FLOAT_EQ(full, bar->getContentSize().width);
            EXPECT_TRUE(shown(bar));
            EXPECT_TRUE(shown(head->getMember("exchangeTipIcon")));
        } else if (record->id == 9202) {
            EXPECT_FLOAT_EQ(full * 0.25f, bar->getContentSize().width);
            EXPECT_FALSE(shown(head->getMember("exchangeTipIcon")));
        } else if (record->id == 9203) {
            EXPECT_FALSE(shown(bar)) << "no shards, no bar";
            EXPECT_FALSE(shown(head->getMember("exchangeTipIcon")));
        }
    }
    // A touch in the exchange view opens the shard exchange over the layer.
    book->headTouched(0);
    auto* exchange = ZovGuiManager::getPanel<CardExchangeLayer>();
    ASSERT_NE(nullptr, exchange);
    EXPECT_EQ(book, exchange->getParent());
    EXPECT_EQ(CardHandbookLayer::kExchangeZOrder, exchange->getZOrder());
    EXPECT_EQ(static_cast<int>(getHandBookData()->getExchangeCardByIndex(0)->id), exchange->getExchangeId());
    // Its close button, with no earlier screen in the main frame to go back
    // to, takes the exchange off the handbook, which stays; the registry
    // then releases it, as closing asks.
    exchange->buttonCallback(pressOn(1), 0);
    EXPECT_EQ(nullptr, exchange->getParent());
    engine::Director::getInstance()->mainLoop(0.0f);
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<CardExchangeLayer>());
    EXPECT_EQ(scene(), book->getParent());
    book->removeFromParent();
}

TEST_F(CardInfoRoad, TheExchangeShowsTheCountAgainstThePriceAndSendsItsRequest) {
    // Owning hero 204 and holding 40 of its shards separates two reasons for refusing an exchange:
    // too few shards, and a hero already in hand. Cards and bag must both arrive before the
    // exchange list is rebuilt from them.
    ASSERT_TRUE(cards("id=1 baseid=204 level=1 star=1\n"));
    ASSERT_TRUE(
        bag("thisid=71 baseid=9201 num=30\nthisid=72 baseid=9202 num=5\nthisid=74 baseid=9204 num=40\n"));
    getHandBookData()->reloadExchangeCard();
    auto* exchange =
        dynamic_cast<CardExchangeLayer*>(GuiManager::instance()->getOrCreatePanel("CardExchangeLayer"));
    ASSERT_NE(nullptr, exchange);
    scene()->addChild(exchange);
    engine::Node* count = exchange->getMember("daojuLabel");
    engine::Node* bar = exchange->getMember("cardprogress");
    ASSERT_TRUE(count != nullptr && bar != nullptr);
    // The colour and the full width are read before the first update changes either. The cases
    // below compare against the layout's own values, not against fixed ones.
    const engine::Color3B laidOut = count->getColor();
    const float full = exchange->getBarWidth();
    ASSERT_GT(full, 0.0f);
    const engine::Color3B red(255, 0, 0);
    // Red doesn't follow from the count alone: 9204 has 40 of 20 and is still red, while 9205 has
    // 0 of 99999 and keeps the layout's colour. The order of the rows matters as well, since one
    // panel is reused: the bar has to shrink, and the colour has to come back after a red row.
    const struct {
        int id;
        const char* count;
        float share;
        bool red;
        bool sends;
    } cases[] = {
        {9201, "30/20", 1.0f, false, true},     // enough: the bar full, not wider
        {9202, "5/20", 0.25f, true, false},     // a quarter, short
        {9204, "40/20", 1.0f, true, false},     // the hero owned
        {9205, "0/99999", 0.0f, false, false},  // no price: 99999, never sent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        exchange->updateBaseInfo(c.id);
        EXPECT_EQ(c.count, text(count));
        EXPECT_FLOAT_EQ(full * c.share, bar->getContentSize().width);
        EXPECT_EQ(c.red ? red : laidOut, count->getColor());
        // Messages of earlier cases stay in the gateway's list, so only growth beyond this count
        // belongs to the press below.
        const size_t before = _gateway->protoMessages("msg.ExchangeHero").size();
        notifymanager::instance()->clear();
        exchange->buttonCallback(pressOn(3), 0);
        if (c.sends) {
            ASSERT_TRUE(
                pumpUntil([&] { return _gateway->protoMessages("msg.ExchangeHero").size() > before; }, 3000));
            msg::ExchangeHero asked;
            const Bytes body = _gateway->protoMessages("msg.ExchangeHero").back();
            ASSERT_TRUE(asked.ParseFromArray(body.data(), static_cast<int>(body.size())));
            EXPECT_EQ(static_cast<uint32_t>(c.id), asked.exchangeid());
            EXPECT_TRUE(toasts(notifymanager::Notify2).empty());
        } else {
            // Nothing can be waited for when no request should come, so the session simply runs on
            // for a while. A request sent by mistake then has time to reach the gateway before the
            // count is compared.
            pumpFor(100);
            EXPECT_EQ(before, _gateway->protoMessages("msg.ExchangeHero").size());
            EXPECT_EQ(1u, toasts(notifymanager::Notify2).size()) << "error 10902";
        }
    }
    // Each update leaves its id, as text, in the cached state of the top panel, so the last case's
    // 9205 is what remains.
    EXPECT_EQ("9205",
              PanelCacheData::instance()->getTopPanelStack().data.at(Zov::VarType("nHandbookId")).str());

    // The drop stages: the open one brings up the stage pop-up, reused for a
    // second touch; the locked one does nothing.
    exchange->updateBaseInfo(9201);
    // Both stages use drop list 1, which holds shard 9201, so the locked stage is listed too and
    // only its touch is refused.
    ASSERT_EQ((std::vector<uint32_t>{501, 502}), exchange->getDropList());
    // Index 1 is stage 502, which needs 501 passed first. It is touched before the open stage,
    // while no pop-up exists yet; afterwards the null check couldn't tell a refused touch from a
    // reused pop-up.
    exchange->stageTouched(1);
    EXPECT_EQ(nullptr, GuiManager::instance()->getPanel("EnterBattleTips")) << "stage 502 is locked";
    exchange->stageTouched(0);
    Panel* tips = GuiManager::instance()->getPanel("EnterBattleTips");
    ASSERT_NE(nullptr, tips);
    EXPECT_EQ(exchange, tips->getParent());
    // Counted with the pop-up already in place. The same pointer alone wouldn't show whether the
    // second touch had added something else to the exchange.
    const size_t children = exchange->getChildrenCount();
    exchange->stageTouched(0);
    EXPECT_EQ(tips, GuiManager::instance()->getPanel("EnterBattleTips"));
    EXPECT_EQ(children, exchange->getChildrenCount()) << "the open pop-up is reused";

    // Shards spent meanwhile (a sweep's cost, say): closing the pop-up redraws the exchange.
    ASSERT_TRUE(bag("thisid=71 baseid=9201 num=10\n"));
    // The bag alone doesn't change the exchange records; the list is rebuilt so that its count
    // drops from 30 to 10. The panel still shows the old figure until the pop-up closes.
    getHandBookData()->reloadExchangeCard();
    auto* entry = dynamic_cast<EnterBattleTips*>(tips);
    ASSERT_NE(nullptr, entry);
    // Closing takes the pop-up off the exchange and has the exchange draw itself again: 10 of 20
    // shards, so the bar goes from full to half without a call to updateBaseInfo by the test.
    entry->closeAction();
    EXPECT_EQ(nullptr, tips->getParent());
    EXPECT_EQ("10/20", text(count));
    EXPECT_FLOAT_EQ(full * 0.5f, bar->getContentSize().width);
    exchange->removeFromParent();
}

}  // namespace
