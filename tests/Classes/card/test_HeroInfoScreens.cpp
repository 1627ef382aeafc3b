// The hero details in a session against the loopback gateway, over their
// fixture layouts: drawing a card (country, aptitude, stars, skill), the
// pages with their locks and tab pictures, the swipe list and its arrows,
// the lock request (2006, checked byte for byte at the gateway), another
// player's card (2204), the advancement request and its result, the fill
// button, the treasure slots; the slot cells, the advancement result, the
// bond page and the bond views; the portrait's direction arrows, the wear
// effects and the locked features.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "BagReplies.h"
#include "CardAnimateKinds.h"
#include "CardData.h"
#include "CardReplies.h"
#include "CardScreenSupport.h"
#include "CardTeamManager.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/MainServicesFakes.h"
#include "Classes/main/RecordingMainPanels.h"
#include "Classes/ui/MenuTestSupport.h"
#include "Classes/ui/RecordingGuiManager.h"
#include "DataPool.h"
#include "EquipmentPanel.h"
#include "HeroInfoCells.h"
#include "HeroInfoPanel.h"
#include "JinjieHint.h"
#include "LabelDrawing.h"
#include "LockedTips.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "PanelAnimation.h"
#include "PanelCacheData.h"
#include "RecordReader.h"
#include "RelationData.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "UnitArrowLayer.h"
#include "UpgradeDirectly.h"
#include "YiJianBuQuanConfirm.h"
#include "ZovGuiManager.h"
#include "characterdata.pb.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "equipmentdata.pb.h"
#include "errorcode.pb.h"
#include "itemlistZbType.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "jiBan_data.pb.h"
#include "message.pb.h"
#include "notifymanager.h"
#include "relationInfoLayer.h"
#include "skillbody.pb.h"
#include "skilldata.pb.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "unitzb.pb.h"
#include "vipRight_funcOn.pb.h"
#include "zObject.h"

namespace {

using cardscreen::pressOn;
using cardscreen::shown;
using cardscreen::text;
using cardscreen::toasts;

// Heroes: 101 Wei, aptitude 13, two skill steps, leader skill 7, can evolve,
// five gear ranks, attacks up, right (double) and down; 102 Wu, no evolution, no gear ranks; 103 country 4;
// 104 country 7; 105 a broken skill entry between two good ones; 106 a threshold and a skill id
// past 32 bits.
const char* const kHeroes = R"(
    datas { tbxid: 101 id: 101 name: "苍岚" quality: 2 artRes: "hero101" nationality: 1 naturalGift: 13
            updateSkill: "1,11;3,12" leaderSkill: 7 evolution: 1 attckTimes: 2 actionType: 10102000 }
    datas { tbxid: 102 id: 102 name: "华雄" quality: 1 artRes: "hero102" nationality: 2 naturalGift: 9 }
    datas { tbxid: 103 id: 103 name: "吕布" quality: 3 artRes: "hero103" nationality: 4 evolution: 1 }
    datas { tbxid: 104 id: 104 name: "貂蝉" quality: 1 artRes: "hero104" nationality: 7 evolution: 1 }
    datas { tbxid: 105 id: 105 name: "张角" quality: 1 artRes: "hero105" nationality: 0 updateSkill: "1,11;x;3,12"
            leaderSkill: 7 }
    datas { tbxid: 106 id: 106 name: "马超" quality: 1 artRes: "hero106" nationality: 1
            updateSkill: "4294967296,12;1,4294967307" }
)";

// Fixture for the session tests. SetUp fills the tables, logs in against the gateway and makes the
// recording main frame; hero() makes the panel the first time a test asks for it. Within one test
// the same panel is reused, so page, swipe list, lock and view mode carry over from step to step,
// and the order of the steps matters.
class HeroInfoRoad : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() { setUpSuite(&MainTest::addMainRecordings); }

    void SetUp() override {
        // The rows go in before the login and before a panel exists, so nothing is drawn from an
        // empty table. The texts the tests expect, such as 雷击 or 资质:13, come from these rows.
        ZovTest::loadWholeTable(tbx::unitdata(), kHeroes);
        ZovTest::loadWholeTable(tbx::itemlistquality(), R"(
            datas { tbxid: 1 id: 1 txtColour: "1:2:3" }
            datas { tbxid: 2 id: 2 txtColour: "10:20:30" miaoBianColour: "4:5:6" }
            datas { tbxid: 3 id: 3 txtColour: "40:50:60" }
        )");
        ZovTest::loadWholeTable(tbx::skillbody(), R"(
            datas { tbxid: 11 id: 11 desc: "雷击" angerCost: 40 }
            datas { tbxid: 12 id: 12 desc: "天雷" angerCost: 60 }
        )");
        ZovTest::loadWholeTable(tbx::skilldata(), R"(datas { tbxid: 7 id: 7 desc: "全军攻击+10%" })");
        // With max 5, a card at gear level 3 can still advance while one at level 5 cannot. Hero
        // 101 is the one with a row, so the other heroes have no gear ranks at all.
        ZovTest::loadWholeTable(tbx::unitzb(),
                                R"(datas { tbxid: 101 id: 101 max: 5 upgradeItem: "1:2:3:4:5" })");
        PropertyRoadTest::SetUp();
        configure(loopservers::Config());
        logInRunning();
        pumpFor(60);
        // hero() hangs the panel on the director's running scene, so the login has to be pumped
        // through and one frame run before a test body starts.
        engine::Director::getInstance()->mainLoop(0.0f);
        // The cast needs the panel factory to hand out the recording class. With the plain main
        // frame it gives null and the assertion below stops the test before its body runs.
        _frame = dynamic_cast<MainTest::RecordingGameMainUi*>(
            GuiManager::instance()->createPanel(GameMainUi::msClassTypeName, false));
        ASSERT_NE(nullptr, _frame);
        // Drops what the login may have toasted, so that tests counting toasts start from an empty
        // queue.
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        // The panel leaves the scene first, then the reference taken in hero() is given back. This
        // comes before the base teardown, while the scene and the gui manager are still there.
        if (_hero != nullptr) {
            _hero->removeFromParent();
            _hero->release();
            _hero = nullptr;
        }
        static const char* const kPanels[] = {"HeroInfoPanel", "EquipmentPanel", "EquipTips",
                                              "UpgradeDirectly", "GameMainUi"};
        removePanels(kPanels);
        PropertyRoadTest::TearDown();
        // The unary plus turns each lambda into a plain function pointer. Lambdas have distinct
        // types, so without it the braced list would have no common element type and the loop
        // would not compile.
        for (auto* unload : {+[] { ZovTest::loadTable(tbx::unitdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::itemlistquality(), ""); },
                             +[] { ZovTest::loadTable(tbx::skillbody(), ""); },
                             +[] { ZovTest::loadTable(tbx::skilldata(), ""); },
                             +[] { ZovTest::loadTable(tbx::unitzb(), ""); }}) {
            unload();
        }
    }

    // Takes one card per line as key=value pairs. The result is that of deliver, so callers wrap
    // it in ASSERT_TRUE and stop when the list did not arrive.
    bool cards(const std::string& fixture) { return deliver(loopservers::cardListCommand(50, fixture)); }
    // The arguments are pasted into the message text as they are, so they must be comma separated
    // id lists: "2, 3" becomes card_id: [2, 3] of line-up 0 or 1.
    bool lineUps(const std::string& first, const std::string& second) {
        return deliver(loopservers::cardReply("card.TeamInfo", "data { team_id: 0 card_id: [" + first +
                                                                   "] } data { team_id: 1 card_id: [" +
                                                                   second + "] } chooseteam: 0"));
    }
    // The hero details, made from their layout and on the running scene.
    HeroInfoPanel* hero() {
        // Made once and kept. The extra retain keeps the pointer good for TearDown even when a
        // test has closed the panel, as the view mode test does.
        if (_hero == nullptr) {
            _hero = dynamic_cast<HeroInfoPanel*>(GuiManager::instance()->getOrCreatePanel("HeroInfoPanel"));
            // EXPECT rather than ASSERT, since ASSERT returns without a value and does not compile
            // in a function that returns one.
            EXPECT_NE(nullptr, _hero);
            if (_hero != nullptr) {
                _hero->retain();
                engine::Director::getInstance()->getRunningScene()->addChild(_hero);
            }
        }
        return _hero;
    }
    engine::Node* member(const char* name) { return hero()->getMember(name); }
    // Name of the timeline now running on the panel. A panel without an animation manager gives an
    // empty name, so a comparison fails instead of crashing.
    std::string running() {
        engine::AnimationManager* manager = hero()->getPanelAnimation()->GetAnimationMgr();
        return manager != nullptr ? manager->getRunningSequenceName() : std::string();
    }
    // A touch of the portrait from its centre moved by dx.
    void swipe(float dx) {
        // The portrait's position is in its parent's coordinates, so the parent does the
        // conversion to the world point a touch carries.
        engine::Node* icon = member("topIcon");
        ASSERT_NE(nullptr, icon);
        const engine::Vec2 start = icon->getParent()->convertToWorldSpace(icon->getPosition());
        engine::Touch* touch = engine::Touch::create(0, start);
        // The handlers are called directly, in the order a real touch would bring them. A refused
        // touch fails here, so tests that expect a refusal call ccTouchBegan themselves. The
        // assertion leaves swipe alone, not the calling test.
        ASSERT_TRUE(hero()->ccTouchBegan(touch));
        touch->moveTo(engine::Vec2(start.x + dx, start.y));
        hero()->ccTouchMoved(touch);
        hero()->ccTouchEnded(touch);
    }
    static std::string history(const char* key) {
        // Reads one value the hero panel left on top of the panel history. It comes back as text,
        // so tag 5 reads "5". With another panel on top, or without the key, the result is empty.
        const PanelHisData top = PanelCacheData::instance()->getTopPanelStack();
        const auto found = top.data.find(Zov::VarType(key));
        return top.panelName == "HeroInfoPanel" && found != top.data.end() ? found->second.str() : "";
    }

    MainTest::RecordingGameMainUi* _frame = nullptr;
    HeroInfoPanel* _hero = nullptr;
};

TEST_F(HeroInfoRoad, DrawingACardFollowsItsRowAndAnUnknownCardKeepsThePreviousOne) {
    ASSERT_TRUE(
        cards("id=1 baseid=101 level=30 star=2 capacity=4321 equiplevel=3\n"
              "id=2 baseid=103 level=5 star=5\n"
              "id=3 baseid=104 level=5 star=0\n"
              "id=4 baseid=105 level=5 star=6\n"
              "id=5 baseid=102 level=5 star=3\n"
              "id=6 baseid=106 level=5 star=3\n"));
    // The cases run in this order on one panel, because the third expects the emblem state the
    // second left behind.
    struct Case {
        uint64_t card;
        // Country 4 hides the emblem, 0 to 2 show one, and 7 touches nothing. Had card 3 been
        // drawn straight after card 1, the emblem would still be showing.
        bool country;    // countryImg shown afterwards
        // Up to five stars light that many pictures. Card 4 has six, so none of the five is lit
        // and the tooManyStar picture stands in for them.
        int starsShown;  // of oneStar ... fiveStar
        bool tooMany;
        // A skill step reads "stars,skill", and the highest step reached counts. Hero 106 guards
        // the parsing: cut to 32 bits, 4294967296 would become 0 and let skill 12 through, and
        // 4294967307 would become skill 11. Both steps have to drop out instead.
        const char* skill;  // skillDesc
    } const cases[] = {
        {1, true, 2, false, "雷击"},  // 2 stars: only the first step qualifies
        {2, false, 5, false, "无技能"},
        {3, false, 0, false, "无技能"},  // country 7 leaves the emblem as it was (hidden by 103)
        {4, true, 0, true, "天雷"},      // the broken entry is skipped; country 0 shows
        {5, true, 3, false, "无技能"},
        {6, true, 3, false, "无技能"},  // neither number wraps to a small one
    };
    const char* const kStars[] = {"oneStar", "twoStar", "threeStar", "fourStar", "fiveStar"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        notifymanager::instance()->clear();
        hero()->updateBaseInfo(c.card, false);
        EXPECT_EQ(c.country, shown(member("countryImg")));
        int lit = 0;
        for (const char* star : kStars) {
            lit += shown(member(star)) ? 1 : 0;
        }
        EXPECT_EQ(c.starsShown, lit);
        EXPECT_EQ(c.tooMany, shown(member("tooManyStar")));
        EXPECT_EQ(c.skill, text(member("skillDesc")));
        if (c.tooMany) {
            EXPECT_EQ("全军攻击+10%", text(member("teamSkillDesc")))
                << "drawing went on past the broken entry";
        }
    }
    // Back to the first card after five others, so each text below must have been replaced and not
    // left over from hero 106.
    hero()->updateBaseInfo(1, false);
    EXPECT_EQ("苍岚", text(member("monsterName")));
    EXPECT_EQ("资质:13", text(member("ziZhi")));
    EXPECT_EQ("30", text(member("mLevel")));
    EXPECT_EQ("4321", text(member("fightPoint")));
    EXPECT_EQ("2", text(member("attckTimes")));
    // The sentence leaves a gap for the number, which has a label of its own. The 40 is the anger
    // cost of skill 11, the step a 2-star card gets.
    EXPECT_EQ("需要消耗     点怒气", text(member("m_pSkillAngerLabel")));
    EXPECT_EQ("40", text(member("m_pSkillAngerNumLabel")));
    // Gear level 3 from the card record, below hero 101's maximum of 5, hence the rank text and
    // the visible button.
    EXPECT_EQ("+3阶", text(member("m_pJinJieNum")));
    EXPECT_TRUE(shown(member("m_pJinJieBtn")));

    // A 3-star card takes the second step; a card the store lacks draws nothing.
    ASSERT_TRUE(deliver(loopservers::updateCardCommand("id=1 baseid=101 level=30 star=3 equiplevel=5")));
    // The new record reaches both limits exactly: 3 stars meet the threshold of "3,12", and gear
    // level 5 equals the row's max. This checks that the first comparison includes its limit and
    // that the button goes at the maximum itself.
    hero()->updateBaseInfo(1, false);
    EXPECT_EQ("天雷", text(member("skillDesc")));
    EXPECT_FALSE(shown(member("m_pJinJieBtn"))) << "gear level at max";
    EXPECT_FALSE(shown(member("m_pJinJieBtnLabel")));
    // Id 99 is not in the store. The texts of card 1 must stay whole, not be blanked or half
    // replaced.
    hero()->updateBaseInfo(99, false);
    EXPECT_EQ("苍岚", text(member("monsterName")));
    EXPECT_EQ("天雷", text(member("skillDesc")));
}

TEST_F(HeroInfoRoad, ThePortraitCarriesTheHerosAttackDirections) {
    engine::FileUtils::getInstance()->addSearchPath(std::string(ZOV_BATTLE_LAYOUTS) + "/");  // the arrows
    // The arrow pictures have to be in the frame cache before the card is drawn, since the sprites
    // look their frames up there.
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/jiantou-a.plist"));
    ASSERT_TRUE(cards("id=1 baseid=101 level=30 star=2\n"));
    // Drawn twice on purpose: the second drawing must leave one arrow layer on the portrait, not
    // add another on top of the first.
    for (int drawing = 0; drawing < 2; ++drawing) {
        SCOPED_TRACE(drawing);
        hero()->updateBaseInfo(1, false);
        AnimateNode* figure = hero()->getPortraitNode();
        ASSERT_NE(nullptr, figure);
        int layers = 0;
        // Counts by hand, because getChildByTag returns the first match and would not notice a
        // second layer with the same tag.
        for (engine::Node* child : figure->getChildren()) {
            layers += child->getTag() == 999 ? 1 : 0;
        }
        EXPECT_EQ(1, layers);
        auto* arrows = dynamic_cast<UnitArrowLayer*>(figure->getChildByTag(999));
        ASSERT_NE(nullptr, arrows);
        EXPECT_EQ(UnitArrowLayer::kPlayerUnit, arrows->getUnitKind());
        EXPECT_EQ(10102000, arrows->getArrowDir());
        EXPECT_EQ(DataPool::instance()->getTileSize(), arrows->getContentSize());
        EXPECT_EQ(engine::Vec2(0.5f, 0.5f), arrows->getAnchorPoint());
        EXPECT_EQ(engine::Vec2(10.0f, 10.0f), arrows->getPosition());
        // Up and right single, down double; no other arrow.
        engine::SpriteBatchNode* batch = arrows->getArrowBatch();
        ASSERT_NE(nullptr, batch);
        for (int tag : {101, 301, 502}) {
            EXPECT_TRUE(shown(batch->getChildByTag(tag))) << tag;
        }
        // The lookups by tag above would also pass with extra arrows lit, so the visible ones are
        // counted as well.
        int lit = 0;
        for (engine::Node* arrow : batch->getChildren()) {
            lit += arrow->isVisible() ? 1 : 0;
        }
        EXPECT_EQ(3, lit);
    }
}

TEST_F(HeroInfoRoad, PagesFollowTheirTagsLocksAndTabPictures) {
    ASSERT_TRUE(cards("id=1 baseid=101 level=30\nid=2 baseid=102 level=20\n"));
    hero()->updateBaseInfo(1, false);
    // Maps the button tag to the page it opens. Tags are neither consecutive nor equal to the page
    // number: tag 10 opens page 4 and tag 51 page 6.
    const struct {
        int tag;
        int page;  // 1-6
    } pages[] = {{5, 1}, {6, 2}, {7, 3}, {10, 4}, {50, 5}, {51, 6}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.tag);
        hero()->buttonCallback(pressOn(p.tag), 0);
        for (int page = 1; page <= 6; ++page) {
            EXPECT_EQ(page == p.page, shown(member(("infoPage" + std::to_string(page)).c_str()))) << page;
        }
        EXPECT_EQ(std::to_string(p.tag), history("panelSwitch"));
    }
    EXPECT_EQ(51, MonsterCardManager::instance()->getLastHeroInfoPanel());
    EXPECT_NE(nullptr, hero()->getShengXingPanel());
    // Going back from 51 to 10 shows that the store remembers the latest page, not the highest
    // tag.
    hero()->buttonCallback(pressOn(10), 0);
    EXPECT_EQ(10, MonsterCardManager::instance()->getLastHeroInfoPanel());
    EXPECT_EQ("1", history("cardId"));

    // Tab pictures: the selected one lit, the others dark.
    const struct {
        int tag;
        const char* gear;
        const char* treasure;
        const char* bond;
    } tabs[] = {{5, "XQ_zhuangbei_liang.png", "XQ_fuguan_an.png", "XQ_jiban_an.png"},
                {7, "XQ_zhuangbei_an.png", "XQ_fuguan_liang.png", "XQ_jiban_an.png"},
                {10, "XQ_zhuangbei_an.png", "XQ_fuguan_an.png", "XQ_jiban_liang.png"}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tag);
        hero()->buttonCallback(pressOn(t.tag), 0);
        EXPECT_EQ(t.gear, hero()->getButtonImage("infoPageBtn1", 0));
        EXPECT_EQ(t.treasure, hero()->getButtonImage("infoPageBtn3", 0));
        EXPECT_EQ(t.bond, hero()->getButtonImage("infoPageBtn4", 0));
        // Picture 0 follows the selected tab, while picture 1 keeps the dark look even when tag 7
        // selects this very tab. The star-up button below is not swapped by any of these tabs.
        EXPECT_EQ("XQ_fuguan_an.png", hero()->getButtonImage("infoPageBtn3", 1)) << "the unlocked look";
        EXPECT_EQ("XQ_shengxing.png", hero()->getButtonImage("m_pStarUpBtn", 0));
    }

    // A hero that cannot evolve: error 10903, the page stays.
    hero()->updateBaseInfo(2, false);
    // Puts a known page and history entry in place first, so that the refused press has something
    // to leave unchanged.
    hero()->buttonCallback(pressOn(5), 0);
    notifymanager::instance()->clear();
    // Card 2 is hero 102, whose row has no evolution. The press must add one toast and leave page
    // 1 and the entry "5" alone.
    hero()->buttonCallback(pressOn(51), 0);
    EXPECT_TRUE(shown(member("infoPage1")));
    EXPECT_EQ(1u, toasts(notifymanager::Notify2).size());
    EXPECT_EQ("5", history("panelSwitch"));

    // Locked movement blocks the buttons and the close.
    hero()->setIsLockMove(true);
    hero()->buttonCallback(pressOn(6), 0);
    EXPECT_TRUE(shown(member("infoPage1")));
    // The close would go through the main frame, so an unchanged number of recorded calls shows
    // that it was blocked.
    const size_t before = _frame->getCalls().size();
    hero()->clickClose(nullptr, 0);
    EXPECT_EQ(before, _frame->getCalls().size());
    hero()->setIsLockMove(false);
}

// Features 1, 2, 3 and 25 open at level 20; the sample login is level 12.
class HeroInfoLocks : public HeroInfoRoad {
  protected:
    // These tables go in ahead of the base SetUp, which already logs in. The login's level 12 is
    // below 20, so the four features start out locked.
    void SetUp() override {
        ZovTest::loadWholeTable(tbx::characterdata(),
                                R"(datas { tbxid: 20 level: 20 open_new: "1,2,3,25" })");
        ZovTest::loadWholeTable(tbx::errorcode(), R"(datas { tbxid: 10202 alertCn: "没有可装备的宝物" })");
        HeroInfoRoad::SetUp();
        // The drawing's pictures are there, as in the game, so that only the
        // error is toasted (the queue keeps the last three).
        for (const char* picture : kPictures) {
            menutest::addFrame(picture, 2, 2);
        }
    }
    void TearDown() override {
        // The notice belongs to the gui manager and not to the hero panel, so it is taken away
        // here, before the base class dismantles the session.
        dismissLockTip();
        for (const char* picture : kPictures) {
            engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(picture);
        }
        HeroInfoRoad::TearDown();
        ZovTest::loadTable(tbx::characterdata(), "");
        ZovTest::loadTable(tbx::errorcode(), "");
    }
    // SetUp and TearDown walk the same list, so what one adds the other removes. The frame cache
    // is shared by the whole process, and a picture left in it could change what later tests see.
    // A picture added for a new drawing belongs here too.
    static constexpr const char* kPictures[] = {
        "XQ_zhuangbei_liang.png", "XQ_zhuangbei_an.png",  "XQ_fuguan_liang.png", "XQ_fuguan_an.png",
        "XQ_fuguan_hui.png",      "XQ_jiban_liang.png",   "XQ_jiban_an.png",     "XQ_jiban_hui.png",
        "XQ_shengxing.png",       "XQ_shengxing_hui.png", "XQ_shengji_an.png",   "XQ_shengji_hui.png",
        "jinjie_putong.png",      "jinjie_dis.png",       "trea_bingshu.png",    "trea_zuoqi.png",
        "trea_shenbing.png",      "XQ_bingshu2.png",      "XQ2_bingshu.png",     "hero101_DT.png",
        "guojia_wei.png",         "bj_down.png",          "XQ_zhuangbeidi.png"};  // the star-up page's empty
                                                                                  // material frame
    static LockedTips* lockTip() { return GuiManager::instance()->getLockedTips(); }
    // Harmless when no notice is up. It has to run before each press that is checked, otherwise a
    // notice from the press before would satisfy the next check.
    static void dismissLockTip() {
        if (LockedTips* tip = lockTip()) {
            tip->removeFromParent();
        }
    }
    int visiblePage() {
        // Gives the highest numbered visible page, or 0 when none is visible. If two pages were
        // visible at once, it would report the later one.
        int page = 0;
        for (int i = 1; i <= 6; ++i) {
            page = shown(member(("infoPage" + std::to_string(i)).c_str())) ? i : page;
        }
        return page;
    }
};

TEST_F(HeroInfoLocks, ALockedFeatureShowsItsNoticeAndChangesNothingUntilItOpens) {
    ASSERT_TRUE(cards("id=1 baseid=101 level=30\n"));
    hero()->updateBaseInfo(1, false);
    // Sets the state the locked presses are measured against: page 1, history "5" and remembered
    // page 5.
    hero()->buttonCallback(pressOn(5), 0);  // the gear page needs nothing
    ASSERT_EQ("5", history("panelSwitch"));
    ASSERT_EQ(5, MonsterCardManager::instance()->getLastHeroInfoPanel());
    const struct {
        const char* member;
        const char* locked;
        const char* open;
    } looks[] = {{"infoPageBtn3", "XQ_fuguan_hui.png", "XQ_fuguan_an.png"},
                 {"infoPageBtn4", "XQ_jiban_hui.png", "XQ_jiban_an.png"},
                 {"m_pStarUpBtn", "XQ_shengxing_hui.png", "XQ_shengxing.png"},
                 {"m_pLevelUpPageBtn", "XQ_shengji_hui.png", "XQ_shengji_an.png"}};
    for (const auto& look : looks) {
        // A locked button is grey in both of its pictures, so pressing it does not show the
        // unlocked look either.
        EXPECT_EQ(look.locked, hero()->getButtonImage(look.member, 0)) << look.member;
        EXPECT_EQ(look.locked, hero()->getButtonImage(look.member, 1)) << look.member;
    }
    // Each page of a feature, the quick equip and the card upgrade, locked:
    // the lock notice, and the page, the history and the card store's
    // remembered page stay.
    const struct {
        int tag;
        int page;         // shown once open; 0: the page stays
        // Page 3 opens without being reported to the card store, which is why tag 7 has false here
        // although its page changes.
        bool remembered;  // setLastHeroInfoPanel
    } cases[] = {{7, 3, false}, {10, 4, true}, {50, 5, true}, {51, 6, true}, {8, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        dismissLockTip();
        hero()->buttonCallback(pressOn(c.tag), 0);
        EXPECT_NE(nullptr, lockTip()) << "the lock notice";
        // Page 1 from the gear press must still be there, since a locked press returns before it
        // switches anything.
        EXPECT_EQ(1, visiblePage());
        EXPECT_EQ("5", history("panelSwitch"));
        EXPECT_EQ(5, MonsterCardManager::instance()->getLastHeroInfoPanel());
    }
    dismissLockTip();
    // Clears the recorded calls, so the zero below speaks for this click alone.
    _frame->clearCalls();
    hero()->clickUpgrade(nullptr, 0);
    EXPECT_NE(nullptr, lockTip());
    EXPECT_EQ(0, _frame->count("mainUISwitchToWithName MonsterUpgrade 0"));

    // Level 25: every feature open.
    loopservers::Config higher;
    // Above the opening level of 20. The new level arrives as a main record from the gateway
    // during the session, so no second login is needed.
    higher.level = 25;
    ASSERT_TRUE(deliver(loopservers::mainRecordCommand(higher)));
    // The tab pictures are chosen while a card is drawn, so the new level shows on them after this
    // redraw.
    hero()->updateBaseInfo(1, false);
    for (const auto& look : looks) {
        EXPECT_EQ(look.open, hero()->getButtonImage(look.member, 1)) << look.member;
    }
    // Follows what the store should remember: 5 stays 5 after tag 7, then becomes 10, 50 and 51,
    // and stays 51 after the quick equip, tag 8.
    int last = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        dismissLockTip();
        notifymanager::instance()->clear();
        // Needed for tag 8, which has no page of its own: it comes after tag 51, so page 6 has to
        // be showing before and after it.
        const int before = visiblePage();
        hero()->buttonCallback(pressOn(c.tag), 0);
        EXPECT_EQ(nullptr, lockTip());
        EXPECT_EQ(c.page != 0 ? c.page : before, visiblePage());
        // The history takes the tag of each open press, including the quick equip's "8", although
        // that one changes no page.
        EXPECT_EQ(std::to_string(c.tag), history("panelSwitch"));
        last = c.remembered ? c.tag : last;
        EXPECT_EQ(last, MonsterCardManager::instance()->getLastHeroInfoPanel());
    }
    // The quick equip above found no treasure to put on: error 10202.
    const std::vector<std::string> errors = toasts(notifymanager::Notify2);
    // The queue was cleared before each press, so what it holds now came after the last one, the
    // quick equip. The text is searched for, not counted, so other toasts do not disturb the
    // check.
    EXPECT_NE(errors.end(), std::find(errors.begin(), errors.end(), "没有可装备的宝物"));
    _frame->clearCalls();
    hero()->clickUpgrade(nullptr, 0);
    EXPECT_EQ(1, _frame->count("mainUISwitchToWithName MonsterUpgrade 0"));
}

TEST_F(HeroInfoRoad, TheSwipeListIsTheFirstCardAndTheFirstFourOfTwoLineUpsByLevel) {
    ASSERT_TRUE(
        cards("id=1 baseid=101 level=10\n"
              "id=2 baseid=102 level=40\n"
              "id=3 baseid=103 level=30\n"
              "id=4 baseid=104 level=20\n"
              "id=5 baseid=101 level=50\n"
              "id=6 baseid=101 level=60\n"));
    // Line-up 0: 2, 3, 0, 9 (not stored), 6 (fifth: not listed); line-up 1: 4, 2.
    ASSERT_TRUE(lineUps("2, 3, 0, 9, 6", "4, 2"));
    hero()->updateBaseInfo(1, false);
    // Line-up 0 gives 2 and 3, as 0 is an empty place and 9 is unknown; line-up 1 gives 4 and a 2
    // that is not listed twice; card 1 joins them. By falling level (40, 30, 20, 10) this makes 2,
    // 3, 4, 1. Card 5 has a high level but stands in no line-up.
    EXPECT_EQ((std::vector<uint64_t>{2, 3, 4, 1}), hero()->getScrollCards());
    // Card 1 is last in the list, so there is a card to its left and none to its right.
    EXPECT_TRUE(shown(member("m_pLeftNode")));
    EXPECT_FALSE(shown(member("m_pRightNode")));

    // 100 points return the portrait; 101 move to the previous card.
    engine::Node* icon = member("topIcon");
    const engine::Vec2 home = icon->getPosition();
    // Exactly 100 is still too short. The card stays, and the portrait has to come back to the
    // place it was dragged from.
    swipe(100.0f);
    EXPECT_EQ(1u, hero()->getMyId());
    EXPECT_EQ(home, icon->getPosition());
    // Dragging to the right goes back in the list, from 1 to 4, and dragging to the left goes
    // forward again.
    swipe(101.0f);
    EXPECT_EQ(4u, hero()->getMyId());
    EXPECT_EQ("left", running());
    swipe(-101.0f);
    EXPECT_EQ(1u, hero()->getMyId());
    EXPECT_EQ("right", running());
    // At the end of the list the swipe is long enough but has no target: the "out" timeline plays
    // and the card stays.
    swipe(-101.0f);  // nothing after the last
    EXPECT_EQ(1u, hero()->getMyId());
    EXPECT_EQ("out", running());

    // On the star-up page the cards that cannot evolve are skipped: from 4
    // back past 3 (evolves) ... 2 cannot evolve, so from 3 there is none.
    hero()->buttonCallback(pressOn(51), 0);
    // Starts from card 1. Cards 4 and 3 are heroes 104 and 103, which evolve, so two swipes work.
    // The third finds just card 2 ahead, hero 102, and counts as the end of the list.
    swipe(101.0f);
    EXPECT_EQ(4u, hero()->getMyId());
    swipe(101.0f);
    EXPECT_EQ(3u, hero()->getMyId());
    swipe(101.0f);
    EXPECT_EQ(3u, hero()->getMyId()) << "102 cannot evolve";
    EXPECT_EQ("out", running());
    // The swipe position must not have moved on to the skipped card either, or the next swipe
    // would start from the wrong place.
    EXPECT_EQ(3u, hero()->getScrollId());

    // A card outside the list: no arrows, and the list stays as built.
    hero()->buttonCallback(pressOn(5), 0);
    // Card 6 is stored but was fifth in its line-up, so it has no position in the list and no
    // neighbours to move to.
    hero()->updateBaseInfo(6, false);
    EXPECT_FALSE(shown(member("m_pLeftNode")));
    EXPECT_FALSE(shown(member("m_pRightNode")));
    EXPECT_EQ(4u, hero()->getScrollCards().size());
    swipe(-101.0f);
    EXPECT_EQ(6u, hero()->getMyId());
    EXPECT_EQ("out", running());

    // Locked movement: the portrait takes no swipe.
    hero()->updateBaseInfo(1, false);
    hero()->setIsLockMove(true);
    engine::Touch* touch =
        engine::Touch::create(0, icon->getParent()->convertToWorldSpace(icon->getPosition()));
    // The touch is refused at its start, so no move or end can follow. That is why swipe, which
    // asserts an accepted touch, is not used here.
    EXPECT_FALSE(hero()->ccTouchBegan(touch));
    hero()->setIsLockMove(false);
}

TEST_F(HeroInfoRoad, EachLockClickSendsOneRequestAndFlipsTheFlagAtOnce) {
    ASSERT_TRUE(cards("id=1001 baseid=101 level=10 lock=0\n"));
    hero()->updateBaseInfo(1001, false);
    MonsterCard* card = MonsterCardManager::instance()->getCardById(1001);
    ASSERT_NE(nullptr, card);
    // The flag changes on the client at once. A second click before any reply therefore asks for
    // the opposite state, and both requests go out.
    hero()->clickLock(nullptr, 0);
    EXPECT_TRUE(card->getLock()) << "flipped before any reply";
    hero()->clickLock(nullptr, 0);
    EXPECT_FALSE(card->getLock());
    // Changes the id alone, without drawing a card, so the click has to look up an id the store
    // does not have.
    hero()->setMyId(77);  // not in the store: nothing
    hero()->clickLock(nullptr, 0);
    // Sending needs the loop to run. The pump also gives a wrong third request, for card 77, time
    // to arrive and spoil the count of two.
    pumpFor(50);
    const std::vector<loopservers::CardIdRequest> sent = loopservers::lockStateRequests(*_gateway);
    ASSERT_EQ(2u, sent.size());
    for (const loopservers::CardIdRequest& request : sent) {
        EXPECT_TRUE(request.ok);
        EXPECT_EQ(1001u, request.id);
        // Guards the slices below, which read up to byte 17. On a shorter body they would run past
        // its end.
        ASSERT_GE(request.body.size(), 18u);
        // The id, then the card id at 10 (the link stamps bytes 2 to 9).
        EXPECT_EQ((loopservers::Bytes{0xD6, 0x07}),
                  loopservers::Bytes(request.body.begin(), request.body.begin() + 2));
        // The card id takes eight bytes, low byte first: 1001 is 0x03E9, so E9 03 and then six
        // zeros.
        const loopservers::Bytes card = {0xE9, 0x03, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(card, loopservers::Bytes(request.body.begin() + 10, request.body.begin() + 18));
    }
}

// A 2204 built field by field: header, card record, four treasure entries.
loopservers::Bytes detailRecord(size_t size, uint32_t firstTreasure) {
    Zov::RecordWriter out(336);
    // The same low byte first order as in a request: 156 + 8 * 256 = 2204.
    out.u8(0, 156).u8(1, 8);
    Cmd::CardData card;
    card.thisid = 555;
    card.baseid = 101;
    card.level = 70;
    card.star = 3;
    card.fightingCapacity = 9876;
    // The card record starts right behind the ten header bytes, which is the offset the panel's
    // copy is compared from later.
    card.write(out, 10);
    // Four entries share the 96 bytes from 240 to 335, 24 bytes each. The offsets 244, 256 and 260
    // thus lie inside the first entry, and the fourth starts at 240 + 3 * 24 = 312.
    out.u32(240, firstTreasure).u32(244, 1).u32(256, 0).u32(260, 2);
    out.u32(312, 900);  // the fourth entry: no slot shows it
    loopservers::Bytes bytes(out.data().begin(), out.data().end());
    // Cuts the finished record to the size asked for. A size of 335 drops the last byte, giving a
    // record whose content is right but whose length is one short.
    bytes.resize(size);
    return bytes;
}

TEST_F(HeroInfoRoad, AnotherPlayersCardShowsReadOnlyAndAShortRecordChangesNothing) {
    ZovTest::loadWholeTable(tbx::itemlistdata(),
                            R"(datas { tbxid: 800 item_id: 800 id: 800 name: "孙子兵法" itemPic: "b800.png"
                                       itemPicS: "s800.png" level: 2 })");
    ZovTest::loadWholeTable(tbx::equipmentdata(), R"(datas { tbxid: 800 equip_id: 800 equip_name: "孙子兵法"
                                                              equip_place: 2 })");
    const loopservers::Bytes shortOne = detailRecord(335, 800);
    // Goes first, on a panel that has drawn nothing, so the empty name shows that the short record
    // was not even partly used.
    hero()->updateHeroInfo(shortOne.data(), shortOne.size());
    EXPECT_FALSE(hero()->isViewMode());
    EXPECT_EQ("", text(member("monsterName")));

    const loopservers::Bytes record = detailRecord(336, 800);
    hero()->updateHeroInfo(record.data(), record.size());
    EXPECT_TRUE(hero()->isViewMode());
    EXPECT_EQ("苍岚", text(member("monsterName")));
    EXPECT_EQ("9876", text(member("fightPoint")));
    EXPECT_EQ(101u, hero()->getMyBaseId());
    // The panel keeps everything after the header byte for byte: 336 - 10 = 326.
    EXPECT_EQ(0, std::memcmp(hero()->getOtherCard(), record.data() + 10, 326));
    EXPECT_TRUE(shown(member("colorLayerFrame")));
    auto* levelUp = dynamic_cast<engine::ControlButton*>(member("m_pLevelUpPageBtn"));
    ASSERT_NE(nullptr, levelUp);
    EXPECT_FALSE(levelUp->isEnabled());
    // Everything that would change the card or lead to another one is hidden, since the card
    // belongs to someone else.
    for (const char* off :
         {"quickEquip", "buQuanBtn", "buquanLbl", "m_pJinJieBtn", "m_pJinJieBtnLabel", "m_pEquipBtnTip",
          "m_TreasureBtnTip", "ableEvoImg", "m_pLeftNode", "m_pRightNode"}) {
        EXPECT_FALSE(shown(member(off))) << off;
    }
    // The first entry shows in the first cell with its place as the slot
    // number, read-only; the others stay empty.
    HeroInfoTreasureCell* first = hero()->getTreasureCell(0);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("孙子兵法+2", text(first->getMember("m_pNameLabel")));
    EXPECT_EQ(2, first->getSlot());
    EXPECT_FALSE(shown(first->getMember("m_pLevelUpBtn")));
    EXPECT_EQ("", text(hero()->getTreasureCell(1)->getMember("m_pNameLabel")));
    // No swipe in view mode; close pops the panel.
    engine::Node* icon = member("topIcon");
    engine::Touch* touch =
        engine::Touch::create(0, icon->getParent()->convertToWorldSpace(icon->getPosition()));
    EXPECT_FALSE(hero()->ccTouchBegan(touch));
    const int reloads = _frame->playerInfoReloads;
    // A normal close returns through the main frame and reloads the player info there. In view
    // mode that count must not move.
    hero()->clickClose(nullptr, 0);
    EXPECT_EQ(reloads, _frame->playerInfoReloads) << "popped, not gone back through the main frame";
    ZovTest::loadTable(tbx::itemlistdata(), "");
    ZovTest::loadTable(tbx::equipmentdata(), "");
}

// The cell's slot number is the treasure row's place, whatever the row says:
// a place past int holds at int's top instead of wrapping below it.
TEST_F(HeroInfoRoad, AnotherPlayersTreasureTakesItsRowsPlaceAsTheSlotNumber) {
    ZovTest::loadWholeTable(tbx::itemlistdata(),
                            R"(datas { tbxid: 800 item_id: 800 id: 800 name: "孙子兵法" level: 2 })");
    // The last two values lie past the top of a signed 32-bit int. Plain conversion would turn
    // 2147483648 into -2147483648 and 4294967295 into -1; both have to stop at 2147483647. The row
    // before them is the largest place that still fits.
    const struct {
        uint32_t place;
        int slot;
    } cases[] = {
        {1, 1},
        {3, 3},
        {0, 0},
        {2147483647u, 2147483647},
        {2147483648u, 2147483647},
        {4294967295u, 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        // The row is replaced for each case while the panel stays, so the cell has to read the
        // place again with each record it shows.
        ZovTest::loadWholeTable(tbx::equipmentdata(),
                                "datas { tbxid: 800 equip_id: 800 equip_name: \"孙子兵法\" equip_place: " +
                                    std::to_string(c.place) + " }");
        const loopservers::Bytes record = detailRecord(336, 800);
        hero()->updateHeroInfo(record.data(), record.size());
        HeroInfoTreasureCell* first = hero()->getTreasureCell(0);
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(c.slot, first->getSlot());
        EXPECT_EQ("孙子兵法+2", text(first->getMember("m_pNameLabel")));
    }
    ZovTest::loadTable(tbx::itemlistdata(), "");
    ZovTest::loadTable(tbx::equipmentdata(), "");
}

TEST_F(HeroInfoRoad, TheAdvancementIsAskedOnlyWhenPossibleAndItsTimelineShowsTheResult) {
    ASSERT_TRUE(cards("id=1 baseid=101 level=30 equiplevel=1\nid=2 baseid=102 level=30\n"));
    hero()->updateBaseInfo(2, false);
    // Hero 102 has no gear ranks, so the press ends in a toast. The single request found below,
    // for card 1, also proves that this press sent nothing.
    hero()->buttonCallback(pressOn(9), 0);
    EXPECT_EQ(1u, toasts(notifymanager::Notify2).size()) << "error 10206";
    hero()->updateBaseInfo(1, false);
    hero()->buttonCallback(pressOn(9), 0);
    pumpFor(50);
    const std::vector<loopservers::Bytes> asked = _gateway->protoMessages(msg::levelupXZB().GetTypeName());
    ASSERT_EQ(1u, asked.size());
    msg::levelupXZB request;
    ASSERT_TRUE(request.ParseFromArray(asked[0].data(), static_cast<int>(asked[0].size())));
    EXPECT_EQ(1u, request.cardid());
    EXPECT_EQ(1u, pending(static_cast<MessageType>(10)));

    // 2029 then the success: the timeline runs, and when it ends the result
    // shows both records centred in the panel.
    Cmd::CardData before;
    before.thisid = 1;
    before.baseid = 101;
    before.equipLevel = 1;
    before.fightingCapacity = 100;
    // Copied first, so the two records differ in gear level and fighting capacity and in nothing
    // else.
    Cmd::CardData after = before;
    after.equipLevel = 2;
    after.fightingCapacity = 150;
    // The records have to be with the panel before the success arrives, because the result shown
    // after the timeline is filled from them.
    hero()->setJinjieData(before, after);
    // A refusal comes first and just toasts. It must not use up the stored records, since the
    // success that follows still shows them.
    msg::levelupXZB refused;
    refused.set_res(false);
    ASSERT_TRUE(deliver(loopservers::protoCommand(refused)));
    const std::vector<std::string> failed = toasts(notifymanager::Notify2);
    EXPECT_NE(failed.end(), std::find(failed.begin(), failed.end(), "进阶失败"));
    msg::levelupXZB done;
    done.set_res(true);
    ASSERT_TRUE(deliver(loopservers::protoCommand(done)));
    EXPECT_EQ("jinjie", running());
    // Long enough to carry the timeline past its end. The result is added to the panel at that
    // point, so looking for it earlier would find nothing.
    engine::Director::getInstance()->advance(1.2f);
    JinjieHint* hint = nullptr;
    for (engine::Node* child : hero()->getChildren()) {
        hint = hint != nullptr ? hint : dynamic_cast<JinjieHint*>(child);
    }
    ASSERT_NE(nullptr, hint);
    EXPECT_EQ("100", text(hint->getMember("m_pOldFightPoint")));
    EXPECT_EQ("150", text(hint->getMember("m_pFightPoint")));
    EXPECT_EQ(2u, hint->getGearLevel());
}

TEST_F(HeroInfoRoad, AnEmptyTreasureSlotOpensTheEquipmentBagForThatCardAndSlot) {
    ASSERT_TRUE(cards("id=1 baseid=101 level=30\n"));
    hero()->updateBaseInfo(1, false);
    // Made ahead of the press, so that the card id handed to the bag panel can be read from it at
    // the end.
    ASSERT_NE(nullptr, GuiManager::instance()->getOrCreatePanel("EquipmentPanel"));
    _frame->clearCalls();
    // Treasure id 0 stands for an empty slot, and the second argument is the slot, which has to
    // reach the bag as its position.
    hero()->treasureCellTouchDown(0, 2);
    EXPECT_EQ(1, _frame->count("mainUISwitchToWithName EquipmentPanel 0"));
    Package* bag = Package::instance();
    EXPECT_EQ(EQUIP_FUN_CHOOSE_FOR_HERO, bag->getEquipPanelType());
    EXPECT_EQ(2, bag->getequipPosition());
    EXPECT_EQ(1u, bag->getWearEquipCardId());
    EXPECT_EQ(1u, ZovGuiManager::getPanel<EquipmentPanel>()->getCardId());
}

TEST_F(HeroInfoRoad, TheWearEffectsPlayOverTheirSlots) {
    ASSERT_TRUE(cards("id=1 baseid=101 level=30\n"));
    hero()->updateBaseInfo(1, false);
    // Collects the effects in the order they were added, so index 0 is the gear effect and index 1
    // the treasure effect. The z order of 100 sets them apart from other animated children of the
    // panel.
    const auto effects = [this] {
        std::vector<engine::Node*> found;
        for (engine::Node* child : hero()->getChildren()) {
            if (dynamic_cast<AnimateNode*>(child) != nullptr && child->getZOrder() == 100) {
                found.push_back(child);
            }
        }
        return found;
    };
    // Gear slot 2: the centre of its frame, equipFrame3.
    engine::Node* frame = member("equipFrame3");
    ASSERT_NE(nullptr, frame);
    // Gear slots count from 0, so slot 2 belongs to the frame named 3. Treasure places below count
    // from 1, so place 2 belongs to layer 1. Mixing the two up puts the effect on a neighbour.
    hero()->showEquipItemEffects(2);
    ASSERT_EQ(1u, effects().size());
    const engine::Size size = frame->getContentSize();
    EXPECT_EQ(frame->getPosition() + engine::Vec2(size.width / 2, size.height / 2),
              effects()[0]->getPosition());
    // Treasure place 2: its cell's place plus (58, 58).
    engine::Node* place = member("m_pTreasureLayer1");
    ASSERT_NE(nullptr, place);
    hero()->showTreasureItemEffects(2);
    ASSERT_EQ(2u, effects().size());
    EXPECT_EQ(place->getPosition() + engine::Vec2(58.0f, 58.0f), effects()[1]->getPosition());
    // No slot: nothing plays.
    hero()->showEquipItemEffects(6);
    hero()->showTreasureItemEffects(4);
    hero()->showTreasureItemEffects(0);
    EXPECT_EQ(2u, effects().size());
}

TEST_F(HeroInfoRoad, TheFillButtonShowsByLevelItemAndVipAndOpensItsDialog) {
    // Hero 101's rank 1 needs gear 501 in slot 1, not worn: no advancement.
    ZovTest::loadWholeTable(
        tbx::unitzb(),
        R"(datas { tbxid: 101 id: 101 max: 5 zb_type: "1:1:1" upgradeItem: "61:62:63:64:65" })");
    ZovTest::loadWholeTable(tbx::itemlistZbType(), R"(datas { tbxid: 1 zb_1: 501 })");
    // Sets the VIP level for the fill at 3, which is why the cases below use 0 and 3.
    ZovTest::loadWholeTable(tbx::vipRight_funcOn(), R"(datas { tbxid: 5 id: 5 unlockVipLevel: 3 })");
    ASSERT_TRUE(cards("id=1 baseid=101 level=30 equiplevel=1\n"));
    SceneMainCharacter* player = SceneMainCharacter::instance();
    // Copies the current main record, changes two fields and sets it again, so the level and the
    // rest of the login stay as they were.
    const auto withVip = [player](uint32_t vip) {
        Cmd::CharacterMainData record = *player->GetMainData();
        record.vipLevel = vip;
        record.buQuanEquipLv = 2;  // one above the card's gear level
        player->SetMainData(&record);
    };
    const struct {
        uint32_t vip;
        // The item list is read by gear level counted from 0: at level 1, "61:62:63:64:65" gives
        // 62.
        bool item;  // the bag holds rank 1's item 62
        bool button;
        // The button needs the item or the VIP level, the glow needs the item. VIP 3 without the
        // item therefore shows the button without a glow, and VIP 0 without the item shows
        // neither.
        bool glow;
    } cases[] = {{0, true, true, true}, {0, false, false, false}, {3, false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.vip) + (c.item ? " item" : " none"));
        withVip(c.vip);
        // The same bag object is updated in each case. A count of 0 takes the item away again, so
        // no case inherits it from the one before.
        ASSERT_TRUE(deliver(loopservers::refreshObjectCommand(c.item ? "thisid=9 baseid=62 num=1"
                                                                     : "thisid=9 baseid=62 num=0")));
        hero()->updateBaseInfo(1, false);
        EXPECT_EQ(c.button, shown(member("buQuanBtn")));
        EXPECT_EQ(c.button, shown(member("buquanLbl")));
        engine::Node* label = member("buquanLbl");
        ASSERT_NE(nullptr, label);
        ASSERT_FALSE(label->getChildren().empty()) << "the glow sits in the label";
        EXPECT_EQ(c.glow, shown(label->getChildren().front()));
    }

    // The glow lives as long as the panel: its timeline's end does not take
    // it away, so the next drawings still show and hide it.
    auto* glow = dynamic_cast<AnimateNode*>(member("buquanLbl")->getChildren().front());
    ASSERT_NE(nullptr, glow);
    EXPECT_FALSE(glow->m_bAutoRemove) << "whatever its layout says";
    // Ends the timeline by calling its completion directly. The frames after it give a delayed
    // removal time to happen, which a check right here would miss.
    glow->completedAnimationSequenceNamed("Default Timeline");
    for (int frame = 0; frame < 3; ++frame) {
        engine::Director::getInstance()->advance(1.0f / 30);
    }
    ASSERT_FALSE(member("buquanLbl")->getChildren().empty()) << "the glow left with its timeline";
    // Compared by pointer, so a glow that was removed and made anew would not pass.
    EXPECT_EQ(glow, member("buquanLbl")->getChildren().front());
    ASSERT_TRUE(deliver(loopservers::refreshObjectCommand("thisid=9 baseid=62 num=1")));
    withVip(0);
    hero()->updateBaseInfo(1, false);
    EXPECT_TRUE(shown(glow));

    // VIP met, the item missing: the confirmation, centred in the panel.
    ASSERT_TRUE(deliver(loopservers::refreshObjectCommand("thisid=9 baseid=62 num=0")));
    withVip(3);
    hero()->buttonCallback(pressOn(52), 0);
    YiJianBuQuanConfirm* confirm = nullptr;
    for (engine::Node* child : hero()->getChildren()) {
        confirm = confirm != nullptr ? confirm : dynamic_cast<YiJianBuQuanConfirm*>(child);
    }
    ASSERT_NE(nullptr, confirm);
    EXPECT_EQ(1u, confirm->getThisId());
    // Taken away so that the dialog does not stay over the panel for the next press.
    confirm->removeFromParent();

    // The item there: the direct rank-up on the top layer.
    ASSERT_TRUE(deliver(loopservers::refreshObjectCommand("thisid=9 baseid=62 num=1")));
    // VIP 3 still holds, so this also shows that an item in the bag goes ahead of the VIP
    // confirmation.
    hero()->buttonCallback(pressOn(52), 0);
    auto* upgrade = ZovGuiManager::getPanel<UpgradeDirectly>();
    ASSERT_NE(nullptr, upgrade);
    EXPECT_EQ(1u, upgrade->getCardThisId());
    EXPECT_EQ(GuiManager::instance()->getTopUILayer(), upgrade->getParent());
    for (auto* unload : {+[] { ZovTest::loadTable(tbx::itemlistZbType(), ""); },
                         +[] { ZovTest::loadTable(tbx::vipRight_funcOn(), ""); }}) {
        unload();
    }
}

// --- the cells and pop-ups -------------------------------------------------------

class HeroInfoParts : public HeroInfoRoad {};

TEST_F(HeroInfoParts, ATreasureCellShowsItsLevelJadesAndMarkers) {
    ZovTest::loadWholeTable(tbx::itemlistdata(),
                            R"(datas { tbxid: 800 item_id: 800 id: 800 name: "兵书" itemPic: "b800.png"
                                       itemPicS: "s800.png" level: 2 })");
    ZovTest::loadWholeTable(tbx::equipmentdata(), R"(datas { tbxid: 800 equip_id: 800 equip_name: "兵书"
                                                              activate_nature: "1,1;2,3;3,5" })");
    auto* cell = ZovGuiManager::createPanelOnly<HeroInfoTreasureCell>();
    ASSERT_NE(nullptr, cell);
    // The cell has no parent to keep it alive, so the test holds its own reference until the
    // release at the end.
    cell->retain();
    // Level 0 is the edge: no "+0" behind the name and no level label on the icon. Both appear
    // from level 1.
    for (uint32_t level : {0u, 1u}) {
        SCOPED_TRACE(level);
        msg::t_Object info;
        info.set_baseid(800);
        info.set_thisid(31);
        info.mutable_equipdata()->set_equiplevel(level);
        // Lives for one pass of the loop, and the cell is handed its address. The checks on the
        // filled cell therefore sit inside the loop, while the item exists.
        zObject item(info, tbx::itemlistdata(800));
        stObjectData data;
        data.equip = &item;
        // Set for the filled slot as well, to show that the marker needs both an empty slot and
        // something to put in it.
        data.haveCanEquip = true;
        cell->updateInfo(data, 0);
        EXPECT_EQ(level == 0 ? "兵书" : "兵书+1", text(cell->getMember("m_pNameLabel")));
        ASSERT_NE(nullptr, cell->getIconCell());
        EXPECT_EQ(level == 1, shown(cell->getIconCell()->getMember("m_pTreasureLv")));
        EXPECT_FALSE(shown(cell->getIconCell()->getMember("equipState"))) << "a filled slot has no marker";
        for (int jade = 0; jade < 4; ++jade) {
            // One jade for each entry of activate_nature: "1,1;2,3;3,5" has three, so sprites 0 to
            // 2 show and 3 stays hidden.
            EXPECT_EQ(jade < 3, shown(cell->getMember("m_pJadeSprite" + std::to_string(jade)))) << jade;
        }
        EXPECT_EQ(31u, cell->getTreasureId());
    }
    stObjectData empty;
    empty.haveCanEquip = true;
    // The second argument is an index from 0 and the slot number counts from 1, so index 1 gives
    // slot 2. The cell held a treasure a moment ago, so its level-up button also has to go.
    cell->updateInfo(empty, 1);
    EXPECT_TRUE(shown(cell->getIconCell()->getMember("equipState")));
    EXPECT_EQ(2, cell->getSlot());
    EXPECT_FALSE(shown(cell->getMember("m_pLevelUpBtn")));
    cell->release();
    ZovTest::loadTable(tbx::itemlistdata(), "");
    ZovTest::loadTable(tbx::equipmentdata(), "");
}

TEST_F(HeroInfoParts, TheAdvancementResultComparesAndOffersShareOnce) {
    struct Sharing : MainTest::AllMainServices {
    } sharing;
    // The services have to be in place before the panel is made, because it chooses between the
    // share and the OK buttons while it is being created.
    MainTest::installMainServices(&sharing);
    auto* hint = ZovGuiManager::createPanelOnly<JinjieHint>();
    ASSERT_NE(nullptr, hint);
    hint->retain();
    EXPECT_TRUE(shown(hint->getMember("m_pShareNode")));
    EXPECT_FALSE(shown(hint->getMember("m_pOkBtnNode")));
    Cmd::CardData before;
    before.fightingCapacity = 100;
    before.critical = 5;
    before.tough = 6;
    before.acc = 7;
    before.dodge = 8;
    Cmd::CardData after = before;
    after.fightingCapacity = 130;
    hint->setJinjieData(before, after);
    // The second record is a copy of the first but for the fighting capacity, so each old and new
    // label pair must read the same. A stat wired to the wrong label would break its pair, as the
    // four values differ.
    for (const char* pair : {"Critical", "Tough", "Acc", "Dodge"}) {
        EXPECT_EQ(text(hint->getMember(std::string("m_pOld") + pair)),
                  text(hint->getMember(std::string("m_p") + pair)))
            << pair;
    }
    EXPECT_EQ("5%", text(hint->getMember("m_pCritical")));
    EXPECT_EQ("130", text(hint->getMember("m_pFightPoint")));
    MainTest::installMainServices(nullptr);
    // Reports the share as done, as a finished share would. The button must then be disabled, so
    // it cannot be used a second time.
    engine::NotificationCenter::getInstance()->postNotification("GAME_SHARE_OK");
    auto* share = dynamic_cast<engine::ControlButton*>(hint->getMember("m_pShareBtn"));
    ASSERT_NE(nullptr, share);
    EXPECT_FALSE(share->isEnabled());
    hint->release();

    // Review mode offers only OK.
    struct Review : MainTest::AllMainServices {
        bool isReview() override { return true; }
    } review;
    MainTest::installMainServices(&review);
    auto* reviewed = ZovGuiManager::createPanelOnly<JinjieHint>();
    // Removed right after the creation, so the checks below show a choice already made and not one
    // read from the services later.
    MainTest::installMainServices(nullptr);
    ASSERT_NE(nullptr, reviewed);
    EXPECT_FALSE(shown(reviewed->getMember("m_pShareNode")));
    EXPECT_TRUE(shown(reviewed->getMember("m_pOkBtnNode")));
}

TEST_F(HeroInfoParts, TheBondPageListsFiveBondsAndStacksWrappedLines) {
    std::string rows;
    // Six bonds name hero 101, one more than the page has room for. The first gets 300 letters
    // without a break, so its line has to wrap and grows taller than the second.
    for (int i = 1; i <= 6; ++i) {
        rows += "datas { tbxid: " + std::to_string(i) + " jiBanID: " + std::to_string(i) +
                " jiBanName: \"羁绊" + std::to_string(i) + "\" desWords: \"" +
                (i == 1 ? std::string(300, 'w') : "desc") + "\" wuJiangIncluding: \"101\" }\n";
    }
    ZovTest::loadWholeTable(tbx::jiBan_data(), rows);
    std::unique_ptr<RelationData> own;
    // RelationData is one shared object. The test makes its own when there is none, and the
    // pointer frees just that one at the end.
    if (!RelationData::exists()) {
        own = std::make_unique<RelationData>();
    }
    // Runs after the rows are loaded and before the page is filled, so that the bonds of this test
    // are the ones listed.
    getRelationData()->initRelationData();
    auto* page = ZovGuiManager::createPanelOnly<relationInfoLayer>();
    ASSERT_NE(nullptr, page);
    page->retain();
    page->updateBaseInfo(101);
    int lines = 0;
    for (size_t i = 0; i < relationInfoLayer::kLines; ++i) {
        lines += shown(page->getLine(i)) ? 1 : 0;
    }
    EXPECT_EQ(5, lines);
    EXPECT_FALSE(shown(page->getMember("tipSprite")));
    engine::LabelTTF* first = page->getLine(0);
    engine::LabelTTF* second = page->getLine(1);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_GT(first->getContentSize().height, second->getContentSize().height) << "the long text wraps";
    // Each line starts below the real height of the one before plus a gap of 10. With a fixed line
    // height the wrapped first text would run into the second.
    EXPECT_FLOAT_EQ(first->getPosition().y - first->getContentSize().height - 10.0f, second->getPosition().y);
    // No row names hero 102, so the same page has to hide the five lines it just showed and bring
    // the tip up.
    page->updateBaseInfo(102);
    for (size_t i = 0; i < relationInfoLayer::kLines; ++i) {
        EXPECT_FALSE(shown(page->getLine(i)));
    }
    EXPECT_TRUE(shown(page->getMember("tipSprite")));
    page->release();
    ZovTest::loadTable(tbx::jiBan_data(), "");
}

TEST_F(HeroInfoParts, TheBondViewShowsSevenHeroesAndChoosesItsVoice) {
    auto* view = AnimateActionManager::instance()->createAniNode<RelationAnimate>("UI_fetter");
    ASSERT_NE(nullptr, view);
    view->retain();
    // Nine heroes for seven places: the last two must be dropped without reaching past the
    // pictures.
    view->updateRelation(std::vector<uint32_t>{101, 102, 103, 104, 105, 101, 102, 103, 104}, 9);
    int pictures = 0;
    engine::Node* holder = nullptr;
    for (engine::Node* child : view->getChildren()) {
        // The pictures sit under a child of the view that is recognised by holding tag 7, the last
        // of them.
        if (child->getChildByTag(7) != nullptr) {
            holder = child;
        }
    }
    ASSERT_NE(nullptr, holder);
    for (int tag = 1; tag <= 7; ++tag) {
        pictures += shown(holder->getChildByTag(tag)) ? 1 : 0;
    }
    EXPECT_EQ(7, pictures);
    // A shorter list on the same view. Pictures 3 to 7 of the earlier list have to go, not stay
    // behind the two new ones.
    view->updateRelation(std::vector<uint32_t>{101, 102}, 1);
    EXPECT_TRUE(shown(holder->getChildByTag(2)));
    EXPECT_FALSE(shown(holder->getChildByTag(3)));

    ZovTest::loadWholeTable(tbx::jiBan_data(), R"(
        datas { tbxid: 1 jiBanID: 1 jiBanName: "桃园" wuJiangIncluding: "101;102" jiBanVoice: 31 }
        datas { tbxid: 2 jiBanID: 2 jiBanName: "虎牢" wuJiangIncluding: "103" jiBanVoice: 0 }
        datas { tbxid: 3 jiBanID: 3 jiBanName: "无声" wuJiangIncluding: "104" jiBanVoice: 0 }
    )");
    view->updateRelation(1u, 2u);
    EXPECT_EQ(31, view->getSoundId()) << "the right bond has none: the left's";
    // The same pair the other way round: now the left bond has no voice, and the right one
    // supplies 31.
    view->updateRelation(2u, 1u);
    EXPECT_EQ(31, view->getSoundId());
    // Neither bond has a voice, so the result must drop to 0 and not keep the 31 of the call
    // before.
    view->updateRelation(3u, 2u);
    EXPECT_EQ(0, view->getSoundId());
    view->release();
    ZovTest::loadTable(tbx::jiBan_data(), "");
}

}  // namespace
