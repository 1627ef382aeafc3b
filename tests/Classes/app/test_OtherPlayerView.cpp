// Another player's profile from its layouts over the loopback gateway: the
// request a player card sends (its exact bytes at the gateway) and the
// profile its answer opens on the top UI layer; the summary's texts, the
// tabs, the cross-server mode; the line-up view's cells, stars, skill, suit
// count, attribute popup and assistant generals; the star-bonus list.
#include <string>
#include <vector>

#include "ActivityReplies.h"
#include "CardPanels.h"
#include "CardStarPropAddCell.h"
#include "DataPool.h"
#include "GuiManager.h"
#include "HandBookManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "PropertyRoadFixture.h"
#include "RankData.h"
#include "RelationData.h"
#include "SceneMainCharacter.h"
#include "ServerBattleRankData.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "TreasureInfoPanel.h"
#include "ViewCardStarPropAdd.h"
#include "ViewHero.h"
#include "ViewHeroCell.h"
#include "ViewHeroInfo.h"
#include "ViewMain.h"
#include "ViewMainCell.h"
#include "ZovGuiManager.h"
#include "city_main.pb.h"
#include "engine/director/Director.h"
#include "engine/ui/Control.h"
#include "engine/ui/ControlButton.h"
#include "equipmentdata.pb.h"
#include "google/protobuf/text_format.h"
#include "itemlistNewEquip.pb.h"
#include "itemlistdata.pb.h"
#include "jiangxingdata.pb.h"
#include "jiangxingtype.pb.h"
#include "lieutenantGenerals_data.pb.h"
#include "skillbody.pb.h"
#include "star_effect_data.pb.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"

namespace {

using ZovTest::loadWholeTable;

std::string text(const engine::Node* node) {
    return ui::textOf(node);
}

bool shown(const engine::Node* node) {
    return node != nullptr && node->isVisible();
}

// Three cards: 101 (3 stars, the treasure 7001 at level 2, two pieces of
// suit 1), 102 (5 stars, a skill without its id), 103 (7 stars, skill 5001).
const char* kProfile = R"(
    main { charid: 9101 name: "顾长风" level: 1 pvprank: 0 leaderid: 101 fightpoint: 8800 viplevel: 0 }
    atk {
      data { thisid: 1 baseid: 101 star: 3 equiplv: 2 fight: 3200 maxhp: 1800 atk: 320 def: 150 criti: 15 dodge: 5
             tough: 8 acc: 10 atktime: 2 level: 12 main_fight: 3000
             treasure { baseid: 7001 thisid: 71 num: 1 equipData { equiplevel: 2 equipExp: 30 equipMaxLevel: 40 } }
             newequip { baseid: 810 thisid: 81 num: 1 } newequip { baseid: 820 thisid: 82 num: 1 } }
      data { thisid: 2 baseid: 102 star: 5 level: 11 fight: 2900 }
      data { thisid: 3 baseid: 103 star: 7 level: 10 fight: 2700 }
    }
    def { data { thisid: 2 baseid: 102 star: 5 level: 11 fight: 2900 } }
    atkteam { team_id: 0 assist_info { baseid: 104 hp: 900 } assist_info { baseid: 105 } }
    cardtbxid: 103
    card_star { card_star { card_id: 101 card_star: 2 } card_star { card_id: 102 card_star: 3 } }
)";

class OtherPlayerView : public PropertyRoadTest {
  protected:
    void SetUp() override {
        PropertyRoadTest::SetUp();
        loadWholeTable(tbx::unitdata(), R"(
            datas { tbxid: 101 id: 101 name: "赵云" artRes: "zy" quality: 3 naturalGift: 16 updateSkill: "1,5001;2,5002" }
            datas { tbxid: 102 id: 102 name: "张飞" artRes: "zf" quality: 2 naturalGift: 14 updateSkill: "3" }
            datas { tbxid: 103 id: 103 name: "关羽" artRes: "gy" quality: 3 naturalGift: 17 updateSkill: "1,5001" }
            datas { tbxid: 104 id: 104 name: "马超" } datas { tbxid: 105 id: 105 name: "黄忠" })");
        loadWholeTable(tbx::skillbody(), R"(datas { tbxid: 5001 id: 5001 name: "龙胆" desc: "攻击三次" })");
        // Row 1 asks more than level 1 and VIP 0 reach; the city is still 1.
        loadWholeTable(tbx::city_main(), R"(
            datas { tbxid: 1 name: "陋室" unlockLevel: 5 unlockVip: 3 CityView: "city1.png" }
            datas { tbxid: 2 name: "庄园" unlockLevel: 10 unlockVip: 4 }
            datas { tbxid: 3 name: "府邸" unlockLevel: 20 unlockVip: 6 }
            datas { tbxid: 4 name: "宫殿" unlockLevel: 30 unlockVip: 9 }
            datas { tbxid: 5 name: "皇城" unlockLevel: 40 unlockVip: 12 })");
        loadWholeTable(tbx::itemlistdata(), R"(
            datas { tbxid: 7001 item_id: 7001 id: 7001 name: "饕餮鼎" type: 9 level: 3 }
            datas { tbxid: 810 item_id: 810 id: 810 name: "龙鳞甲" type: 25 level: 2 }
            datas { tbxid: 820 item_id: 820 id: 820 name: "龙鳞盔" type: 25 level: 2 })");
        loadWholeTable(tbx::equipmentdata(), R"(
            datas { tbxid: 7001 equip_place: 2 equip_level_max: 40 equip_atk: 10 grow_int: 1 })");
        loadWholeTable(tbx::itemlistNewEquip(), R"(
            datas { tbxid: 810 NE_type: 1 NE_group: 1 } datas { tbxid: 820 NE_type: 2 NE_group: 1 })");
        // Stars: attack (type 1) 5% a star, defence (type 2) 10%; hero 101's
        // two and 102's three lit stars give attack 20 and defence 10.
        loadWholeTable(tbx::jiangxingdata(), R"(
            datas { tbxid: 1011 id: 1011 unitId: 101 buffId: 1 type: 1 }
            datas { tbxid: 1012 id: 1012 unitId: 101 buffId: 1 type: 1 }
            datas { tbxid: 1021 id: 1021 unitId: 102 buffId: 1 type: 1 }
            datas { tbxid: 1022 id: 1022 unitId: 102 buffId: 1 type: 1 }
            datas { tbxid: 1023 id: 1023 unitId: 102 buffId: 2 type: 2 }
            datas { tbxid: 1031 id: 1031 unitId: 103 buffId: 2 type: 3 })");
        loadWholeTable(tbx::star_effect_data(),
                       R"(datas { tbxid: 1 id: 1 num: 0.05 } datas { tbxid: 2 id: 2 num: 0.1 })");
        loadWholeTable(tbx::jiangxingtype(), R"(
            datas { tbxid: 1 typeId: 1 des: "攻击+" icon: "jx_atk.png" }
            datas { tbxid: 2 typeId: 2 des: "防御+" icon: "jx_def.png" })");
        loadWholeTable(tbx::lieutenantGenerals_data(), R"(
            datas { tbxid: 1 id: 1 number: 1 level: 1 } datas { tbxid: 2 id: 2 number: 2 level: 20 })");
        HandBookManager::destroy();
        RelationData::destroy();
        loopservers::Config config;
        loopservers::Script profile;
        profile.protoType = "massive.GetOtherUserInfo";
        profile.replies = {
            loopservers::protoTextCommand("massive.RetOtherUserInfo", std::string("type: 2 ") + kProfile)};
        config.scripts = {profile};
        configure(config);
        logInRunning();
    }
    void TearDown() override {
        for (const char* name : {"NewEquipInfoPanel", "TreasureInfoPanel", "ViewMain"}) {
            GuiManager::instance()->removePanel(name);
        }
        SceneMainCharacter::instance()->setMirraVipOn(false);
        HandBookManager::destroy();
        RelationData::destroy();
        PropertyRoadTest::TearDown();
    }
    // The last profile on the top UI layer.
    static ViewMain* onTop() {
        ViewMain* found = nullptr;
        for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
            if (auto* view = dynamic_cast<ViewMain*>(child)) {
                found = view;
            }
        }
        return found;
    }
    // The gateway pushes a profile reply of that text.
    ViewMain* profileOf(const std::string& reply) {
        EXPECT_TRUE(deliver(loopservers::protoTextCommand("massive.RetOtherUserInfo", reply)));
        return onTop();
    }
    static std::vector<bool> layers(ViewMain* view) {
        std::vector<bool> on;
        for (const char* name :
             {"m_pViewMainLayer", "m_pViewAtkHeroLayer", "m_pViewDefHeroLayer", "m_pViewjiangxingLayer"}) {
            on.push_back(shown(view->getMember(name)));
        }
        return on;
    }
};

// A player card's detail button: GetOtherUserInfo with type, user id and
// hero, byte for byte; the answer (type 2) opens on the defence line-up,
// its button given the selected frame in both states.
TEST_F(OtherPlayerView, TheRequestAndTheTabOfTheAnswer) {
    getRankData()->sendGetCardDetail(9101, 2, 103);
    ASSERT_TRUE(_gateway->waitForProto("massive.GetOtherUserInfo", 5000));
    const std::vector<loopservers::Bytes> sent = _gateway->protoMessages("massive.GetOtherUserInfo");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (loopservers::Bytes{0x08, 0x02, 0x10, 0x8D, 0x47, 0x18, 0x67}));
    ASSERT_TRUE(deliver(std::vector<loopservers::Bytes>{}));
    ViewMain* view = onTop();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getSelectedTab(), ViewMain::kDefenceTab);
    EXPECT_EQ(layers(view), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(view->getButtonFrames(2)[0], "Viewdefend_liang.png");
    EXPECT_EQ(view->getButtonFrames(2)[1], "Viewdefend_liang.png");
    EXPECT_EQ(view->getButtonFrames(0)[0], "Viewname.png");
    EXPECT_EQ(view->getButtonFrames(0)[1], "Viewname_liang.png");

    // A tab outside 0 to 3 shows nothing until a tab is pressed; tab 3 (tag 5)
    // then shows the stars, and tag 1 closes.
    view = profileOf(std::string("type: 7 ") + kProfile);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(layers(view), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(view->getButtonFrames(1)[0], "Viewattact.png");
    view->press(5);
    EXPECT_EQ(layers(view), (std::vector<bool>{false, false, false, true}));
    view->press(1);
    EXPECT_EQ(view->getParent(), nullptr);
}

// The summary: the texts of level, rank and guild, the VIP badge, the home
// city (level 1 and VIP 0 stay in city 1), the membership tags only with the
// own display on.
TEST_F(OtherPlayerView, TheSummary) {
    struct Case {
        const char* main;
        const char* rank;
        const char* guild;
        bool vipShown;
        const char* city;
    };
    const Case cases[] = {
        {"level: 1 viplevel: 0", "竞技场排名：暂无", "军团：暂无", false, "陋室"},
        {"level: 25 viplevel: 4 pvprank: 17 union: \"青云营\"", "竞技场排名：第17名", "军团：青云营", true,
         "府邸"},
        {"level: 3 viplevel: 12", "竞技场排名：暂无", "军团：暂无", true, "皇城"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.main);
        ViewMain* view = profileOf(std::string("main { name: \"甲\" ") + c.main + " }");
        ASSERT_NE(view, nullptr);
        ViewMainCell* summary = view->getSummary();
        ASSERT_NE(summary, nullptr);
        EXPECT_EQ(layers(view), (std::vector<bool>{true, false, false, false}));
        EXPECT_EQ(text(summary->getMember("m_pUserRankLabel")), c.rank);
        EXPECT_EQ(text(summary->getMember("m_pUserUnion")), c.guild);
        EXPECT_EQ(shown(summary->getMember("m_pUserVipSp")), c.vipShown);
        EXPECT_EQ(text(summary->getMember("m_pUserCityLabel")), c.city);
        EXPECT_FALSE(shown(summary->getMember("m_zoneInfo")));
        view->removeFromParent();
    }
    ViewMain* view = profileOf(kProfile);
    ASSERT_NE(view, nullptr);
    ViewMainCell* summary = view->getSummary();
    EXPECT_EQ(text(summary->getMember("m_pUserLevel")), "等级：1级");
    EXPECT_EQ(text(summary->getMember("m_pUserFightPoint")), "8800");
    EXPECT_EQ(DataPool::instance()->getOtherUserLevel(), 1);
    ASSERT_NE(summary->getLeaderHead(), nullptr);

    // Super member (1) and member (2): tags only with the own display on.
    for (bool display : {false, true}) {
        SceneMainCharacter::instance()->setMirraVipOn(display);
        for (int state : {1, 2}) {
            ViewMain* tagged = profileOf(std::string("mirravipstate: ") + std::to_string(state));
            ASSERT_NE(tagged, nullptr);
            EXPECT_EQ(shown(tagged->getSummary()->getMember("m_pSVipTagSp")), display && state == 1);
            EXPECT_EQ(shown(tagged->getSummary()->getMember("m_pVipTagSp")), display && state == 2);
            tagged->removeFromParent();
        }
    }
}

// A cross-server profile (mode 100), as the observed team opens it: the
// attack line-up with the tapped hero chosen and the observed server text.
TEST_F(OtherPlayerView, CrossServerModeOpensTheAttackLineUp) {
    csvrBattle::RetObserveInfo observed;
    observed.set_platform("qq");
    observed.set_phonesys("android");
    observed.set_zonenum("12");
    ServerBattleRankData::instance()->initOtherUserData(observed);
    auto* view = ZovGuiManager::createPanelOnly<ViewMain>();
    ASSERT_NE(view, nullptr);
    view->show(GuiManager::instance()->getTopUILayer());
    massive::RetOtherUserInfo info;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(kProfile, &info));
    view->initLayerData(info, ViewMain::kCrossServerMode, 102);
    EXPECT_EQ(layers(view), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(view->getAttackView()->getChosen(), 1);
    EXPECT_EQ(text(view->getSummary()->getMember("m_zoneInfo")), "androidqq12");
    EXPECT_TRUE(shown(view->getSummary()->getMember("serverInfoNode")));
}

// The line-up's skill text takes the skill id of updateSkill's first entry as
// an id: one past 32 bits names the row of 4294967295, never the low id it
// would wrap onto (2^32 + 5001 is not skill 5001), in the view and its popup.
TEST_F(OtherPlayerView, ASkillIdPast32BitsNamesNoLowSkill) {
    loadWholeTable(tbx::skillbody(), R"(
        datas { tbxid: 5001 id: 5001 name: "龙胆" desc: "攻击三次" }
        datas { tbxid: 4294967295 id: 4294967295 name: "顶" desc: "顶端" })");
    ViewMain* view = profileOf(std::string("type: 1 ") + kProfile);
    ASSERT_NE(view, nullptr);
    ViewHero* heroes = view->getAttackView();
    ASSERT_NE(heroes, nullptr);
    const struct {
        const char* cell;
        const char* shown;
    } cases[] = {
        {"5001", "攻击三次"},     {"5001,9", "攻击三次"},
        {"-1", "顶端"},           {"-3", "无技能"},
        {"nan", "无技能"},        {"1e10", "无技能"},
        {"2147483648", "无技能"}, {"4294967296", "顶端"},
        {"4294972297", "顶端"},   {"9223372036854775808", "顶端"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        ZovTest::editRow(tbx::unitdata(), 103,
                         [&](pb::unitdata_data& row) { row.set_updateskill(std::string("1,") + c.cell); });
        heroes->chooseCell(0);
        heroes->chooseCell(2);
        EXPECT_EQ(text(heroes->getMember("m_pSkllLabel")), c.shown);
        EXPECT_EQ(text(heroes->getInfoPopup()->getMember("m_pHeroSkillLabel")), c.shown);
    }
}

// The attack line-up: three cells, the fourth hidden and inert; the
// requested hero 103 (third) chosen, only its cell unmasked; 7 stars the one
// badge, 5 stars five sprites; skills; the treasure head, the two pieces of
// one suit (1 other to the suit details), an empty piece slot opening
// nothing; the popup while held; the assistants read-only.
TEST_F(OtherPlayerView, TheHeroes) {
    ViewMain* view = profileOf(std::string("type: 1 ") + kProfile);
    ASSERT_NE(view, nullptr);
    ViewHero* heroes = view->getAttackView();
    ASSERT_NE(heroes, nullptr);
    for (int k = 0; k < ViewHero::kCells; ++k) {
        EXPECT_EQ(shown(heroes->getCell(k)), k < 3) << k;
    }
    EXPECT_EQ(heroes->getChosen(), 2);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(shown(heroes->getCell(k)->getMember("m_pZheZhaoSp")), k != 2) << k;
    }
    EXPECT_EQ(text(heroes->getMember("m_pNameLabel")), "关羽");
    EXPECT_EQ(text(heroes->getMember("m_pSkllLabel")), "攻击三次");
    EXPECT_TRUE(shown(heroes->getMember("tooManyStar")));
    EXPECT_FALSE(shown(heroes->getMember("m_pStarSp0")));
    heroes->chooseCell(3);
    EXPECT_EQ(heroes->getChosen(), 2) << "the hidden fourth cell does nothing";

    heroes->chooseCell(1);
    EXPECT_EQ(text(heroes->getMember("m_pSkllLabel")), "无技能");
    EXPECT_EQ(text(heroes->getInfoPopup()->getMember("m_pHeroSkillLabel")), "无技能");
    EXPECT_EQ(text(heroes->getMember("m_pLevelLabel")), "11");
    EXPECT_FALSE(shown(heroes->getMember("tooManyStar")));
    for (int k = 0; k < ViewHero::kStars; ++k) {
        EXPECT_TRUE(shown(heroes->getMember("m_pStarSp" + std::to_string(k)))) << k;
    }

    heroes->chooseCell(0);
    EXPECT_EQ(text(heroes->getMember("m_pEquipLevelLabel")), "+2阶");
    EXPECT_EQ(text(heroes->getMember("m_pZiZhiLabel")), "资质：16");
    EXPECT_TRUE(shown(heroes->getMember("m_pStarSp2")));
    EXPECT_FALSE(shown(heroes->getMember("m_pStarSp3")));
    ViewHeroInfo* popup = heroes->getInfoPopup();
    EXPECT_EQ(text(popup->getMember("m_pHpLabel")), "生命：1800");
    EXPECT_EQ(text(popup->getMember("m_pAtkNumLabel")), "攻击段数 2");
    EXPECT_EQ(text(popup->getMember("m_pBaoJiLabel")), "暴击：15.00%");
    EXPECT_EQ(text(popup->getMember("m_pShanBiLabel")), "闪避：5.00%");
    EXPECT_FALSE(shown(heroes->getTreasureHead(0)));
    EXPECT_TRUE(shown(heroes->getTreasureHead(1))) << "7001 is of place 2";
    EXPECT_TRUE(shown(heroes->getPieceHead(1)));
    EXPECT_TRUE(shown(heroes->getPieceHead(2)));
    EXPECT_FALSE(shown(heroes->getPieceHead(0)));

    const massive::UserCardData& card = view->getInfo().atk().data(0);
    const std::vector<msg::t_Object> pieces(card.newequip().begin(), card.newequip().end());
    EXPECT_EQ(heroes->showNewEquipTips(pieces, 2), 1) << "one other piece of suit 1";
    // The details stand centred on the top layer, not at its corner.
    Panel* equipTips = GuiManager::instance()->getPanel("NewEquipInfoPanel");
    ASSERT_NE(equipTips, nullptr);
    EXPECT_EQ(equipTips->getParent(), GuiManager::instance()->getTopUILayer());
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size tipsSize = equipTips->getContentSize();
    EXPECT_EQ(equipTips->getPosition(), engine::Vec2((visible.width - tipsSize.width) * 0.5f,
                                                     (visible.height - tipsSize.height) * 0.5f));
    EXPECT_NE(equipTips->getPosition(), engine::Vec2(0.0f, 0.0f));
    GuiManager::instance()->removePanel("NewEquipInfoPanel");
    heroes->pressPiece(0);
    EXPECT_EQ(GuiManager::instance()->getPanel("NewEquipInfoPanel"), nullptr)
        << "an empty slot opens nothing";

    // The treasure head: the details as a pop-up, by table id at level 2.
    heroes->heroHeaderWithIdx(7001, std::string());
    auto* details = dynamic_cast<TreasureInfoPanel*>(GuiManager::instance()->getPanel("TreasureInfoPanel"));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->getBackPanel(), TURN_INFO_POPUP);
    EXPECT_EQ(details->getBaseId(), 7001u);
    EXPECT_EQ(text(details->getMember("name")), "饕餮鼎 +2");

    // The attribute popup shows while the button is held.
    engine::Node* layer = heroes->getMember("m_pHeroInfoLayer");
    EXPECT_FALSE(shown(layer));
    heroes->infoBtnCallback(nullptr, engine::Control::TOUCH_DOWN);
    EXPECT_TRUE(shown(layer));
    heroes->infoBtnCallback(nullptr, engine::Control::TOUCH_UP_OUTSIDE);
    EXPECT_FALSE(shown(layer));

    // The assistants: four main records (one per card, then empty), the
    // line-up's two assistants, slots by the viewed level (1: one slot).
    engine::ControlButton* assistants = engine::ControlButton::create();
    assistants->setTag(ViewHero::kAssistantsTag);
    heroes->buttonCallback(assistants, engine::Control::TOUCH_UP_INSIDE);
    LieutenantGenerals* generals = nullptr;
    for (engine::Node* child : heroes->getChildren()) {
        if (auto* found = dynamic_cast<LieutenantGenerals*>(child)) {
            generals = found;
        }
    }
    ASSERT_NE(generals, nullptr);
    EXPECT_TRUE(generals->isReadOnly());
    ASSERT_EQ(generals->getMainCards().size(), 4u);
    EXPECT_EQ(generals->getMainCards()[0].hp(), 1800u);
    EXPECT_EQ(generals->getMainCards()[0].fightcapacity(), 3000u);
    EXPECT_EQ(generals->getMainCards()[3].baseid(), 0u);
    EXPECT_EQ(generals->getAssistBaseIds(), (std::vector<int>{104, 105}));
    EXPECT_EQ(generals->getMaxAssistNum(), 1);
}

// The star bonuses: none lit shows 0 and no rows; a later profile with
// other stars shows its own after the refresh: 5 lit, attack 20%, defence 10%.
TEST_F(OtherPlayerView, TheStarBonuses) {
    ViewMain* view = profileOf("type: 3");
    ASSERT_NE(view, nullptr);
    ViewCardStarPropAdd* stars = view->getStarList();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(layers(view), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(text(stars->getMember("num")), "0");
    ASSERT_NE(stars->getTableView(), nullptr);
    EXPECT_EQ(stars->numberOfCellsInTableView(stars->getTableView()), 0u);

    view = profileOf(std::string("type: 3 ") + kProfile);
    ASSERT_NE(view, nullptr);
    stars = view->getStarList();
    EXPECT_EQ(text(stars->getMember("num")), "5");
    engine::TableView* table = stars->getTableView();
    ASSERT_EQ(stars->numberOfCellsInTableView(table), 2u);
    EXPECT_EQ(stars->cellSizeForTable(table).width, 589.0f);
    const char* const rows[] = {"攻击+20%", "防御+10%"};
    for (unsigned i = 0; i < 2; ++i) {
        engine::TableViewCell* cell = table->cellAtIndex(i);
        ASSERT_NE(cell, nullptr);
        auto* row = dynamic_cast<CardStarPropAddCell*>(cell->getChildByTag(ViewCardStarPropAdd::kCellTag));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(text(row->getMember("desc")), rows[i]);
    }
}

}  // namespace
