// The gear slot screens from their layouts over the loopback gateway's cards
// and bag: the tips of each slot state (caption, wear refusals and request,
// attribute lines), the slot cells and markers, the combine view (stages,
// synthesis, refusals, the request, the replies and the success effect), the
// locked stage cells, and the material sources popup.
#include <string>
#include <vector>

#include "BagReplies.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/card/CardTestSupport.h"
#include "EnterBattleTips.h"
#include "EquipTips.h"
#include "EquipTipsCell.h"
#include "EquipTipsCellSmall.h"
#include "EquipTipsCombine.h"
#include "EquipTipsMix.h"
#include "EquipTipsSrc.h"
#include "ExtraMaterialGetPanel.h"
#include "GachaPanel.h"
#include "GameMainUi.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "HeroInfoPanel.h"
#include "ItemInfoPanel.h"
#include "MakeMoneyTreePanel.h"
#include "MixAnimateNode.h"
#include "MonsterCardManager.h"
#include "NewEquipDrawing.h"
#include "Package.h"
#include "PanelAnimation.h"
#include "RobInfoLayer.h"
#include "SceneMainCharacter.h"
#include "ZovGuiManager.h"
#include "droplistdata.pb.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/Node.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "errorcode.pb.h"
#include "itemlistNewZb.pb.h"
#include "itemlistZbType.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "message.pb.h"
#include "support/TableLoad.h"
#include "unitzb.pb.h"

namespace {

using ZovTest::loadWholeTable;

constexpr uint64_t kCard = 1001;

const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGreen(0, 255, 0);

bool sameColour(const engine::Node* node, const engine::Color3B& c) {
    const engine::Color3B& have = node->getColor();
    return have.r == c.r && have.g == c.g && have.b == c.b;
}

std::string text(const engine::Node* node) {
    return item::textOf(node);
}

bool shown(const engine::Node* node) {
    return node != nullptr && node->isVisible();
}

std::string running(Panel* panel) {
    engine::AnimationManager* manager = panel->getPanelAnimation()->GetAnimationMgr();
    return manager != nullptr ? manager->getRunningSequenceName() : std::string();
}

std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
        texts.push_back(info.text);
    }
    return texts;
}

class GearTips : public PropertyRoadTest {
  protected:
    void SetUp() override {
        PropertyRoadTest::SetUp();
        // Hero 101's six slots: 501 (three stats, worn by the card), 502
        // (held, level 40 above the card's 30), 503 (held and ready), 504
        // (lacking, not combinable, dropped by stages 101, 201 and 202), 505
        // (lacking, combinable from three materials: 601 x2 combinable
        // itself, 602 a plain material in stage 101's drops and rewards, 603
        // dropped nowhere), 506 (life only, lacking, dropped nowhere). 507 combines
        // from six parts; 508 has a part without its count.
        loadWholeTable(tbx::itemlistdata(), R"(
            datas { tbxid: 501 item_id: 501 id: 501 name: "盔" itemPic: "zb501.png" itemPicS: "zb501s.png" level: 2 addMax: 99 description: "头盔" }
            datas { tbxid: 502 item_id: 502 id: 502 name: "甲" itemPic: "zb502.png" level: 1 addMax: 99 }
            datas { tbxid: 503 item_id: 503 id: 503 name: "枪" itemPic: "zb503.png" level: 1 addMax: 99 }
            datas { tbxid: 504 item_id: 504 id: 504 name: "腕" itemPic: "zb504.png" level: 1 addMax: 99 }
            datas { tbxid: 505 item_id: 505 id: 505 name: "靴" itemPic: "zb505.png" level: 1 addMax: 99 }
            datas { tbxid: 506 item_id: 506 id: 506 name: "佩" itemPic: "zb506.png" level: 1 addMax: 99 }
            datas { tbxid: 507 item_id: 507 id: 507 name: "六" level: 1 addMax: 99 }
            datas { tbxid: 508 item_id: 508 id: 508 name: "残" level: 1 addMax: 99 }
            datas { tbxid: 601 item_id: 601 id: 601 name: "铁" level: 1 addMax: 99 }
            datas { tbxid: 602 item_id: 602 id: 602 name: "皮" level: 1 addMax: 99 }
            datas { tbxid: 603 item_id: 603 id: 603 name: "线" level: 1 addMax: 99 }
            datas { tbxid: 604 item_id: 604 id: 604 name: "矿" level: 1 addMax: 99 }
            datas { tbxid: 700 item_id: 700 id: 700 name: "碎" itemPic: "t700.png" type: 15 level: 2 addMax: 99 }
            datas { tbxid: 800 item_id: 800 id: 800 name: "令" getTXT: "招募获得;掠夺获得" getGoTo: "2;10" }
            datas { tbxid: 801 item_id: 801 id: 801 name: "营" getTXT: "军营" getGoTo: "17" })");
        loadWholeTable(tbx::itemlistNewZb(), R"(
            datas { tbxid: 501 zb_name: "青铜盔" zb_level: 10 zb_atk: 30 zb_def: 20 zb_hp: 100 item_id: 501 }
            datas { tbxid: 502 zb_name: "铁甲" zb_level: 40 zb_def: 5 item_id: 502 }
            datas { tbxid: 503 zb_name: "长枪" zb_level: 10 zb_atk: 7 item_id: 503 }
            datas { tbxid: 504 zb_name: "护腕" zb_level: 10 zb_def: 3 item_id: 504 }
            datas { tbxid: 505 zb_name: "战靴" zb_level: 10 zb_hp: 9 item_id: 505 isCombine: 1 zb_part: "601,2;602,1;603,1" money: 100 }
            datas { tbxid: 506 zb_name: "玉佩" zb_level: 10 zb_hp: 300 item_id: 506 }
            datas { tbxid: 507 zb_name: "六合" isCombine: 1 zb_part: "602,1;602,1;602,1;602,1;602,1;602,1" item_id: 507 }
            datas { tbxid: 508 zb_name: "残方" isCombine: 1 zb_part: "602;603,1" item_id: 508 }
            datas { tbxid: 601 zb_name: "铁锭" isCombine: 1 zb_part: "604,3" money: 10 item_id: 601 }
            datas { tbxid: 602 zb_name: "皮革" item_id: 602 }
            datas { tbxid: 603 zb_name: "丝线" item_id: 603 })");
        loadWholeTable(tbx::itemlistZbType(), R"(
            datas { tbxid: 1 zb_1: 501 zb_2: 502 zb_3: 503 zb_4: 504 zb_5: 505 zb_6: 506 })");
        loadWholeTable(tbx::unitzb(), R"(datas { tbxid: 101 id: 101 zb_type: "1" })");
        loadWholeTable(tbx::itemlistquality(), R"(
            datas { tbxid: 1 frameBig: "q1.png" txtColour: "255:255:255" miaoBianColour: "0:0:0" }
            datas { tbxid: 2 frameBig: "q2.png" txtColour: "90:230:90" miaoBianColour: "0:40:0" })");
        loadWholeTable(tbx::errorcode(), R"(
            datas { tbxid: 10201 alertCn: "武将等级不足" }
            datas { tbxid: 10204 alertCn: "材料不足" })");
        // Chapter 1 (stage 101, cleared) opens at level 0; chapter 2 (201
        // open, 202 behind it) at level 99.
        loadWholeTable(tbx::mapdata(), R"(
            datas { tbxid: 101 id: 101 name: "桃林" rewardInfo: "[504, 602]" drop: 9 }
            datas { tbxid: 201 id: 201 name: "虎牢" rewardInfo: "[504]" }
            datas { tbxid: 202 id: 202 pre_id: 201 name: "汜水" rewardInfo: "[504]" })");
        loadWholeTable(tbx::droplistdata(), R"(datas { tbxid: 9 id: 9 dropItemId: "602" })");
        loadWholeTable(tbx::mapcopydata(), R"(
            datas { tbxid: 1 id: 1 areaId: "[101]" level: 0 }
            datas { tbxid: 2 id: 2 areaId: "[201, 202]" level: 99 })");
        GamePassInfo::destroy();
        GamePassInfo::instance()->addToUnlocData(101, 3, false);
        notifymanager::instance()->clear();
        _stage = engine::Node::create();
        _stage->retain();
        _stage->onEnter();
    }
    void TearDown() override {
        _stage->removeAllChildrenWithCleanup(true);
        _stage->onExit();
        _stage->release();
        removePanels({"HeroInfoPanel", "EquipTips", "EquipTipsCombine", "EquipTipsMix", "MixAnimateNode",
                      "ItemInfoPanel", "EnterBattleTips", "GameMainUi"});
        notifymanager::instance()->clear();
        GamePassInfo::destroy();
        Package::destroy();
        MonsterCardManager::destroy();
        PropertyRoadTest::TearDown();
    }

    // The card (level 30, slot 0 worn) and the bag: one 502, one 503, and
    // the materials given.
    void logInWith(const std::string& extraBag = "") {
        configure(loopservers::Config());
        logInRunning();
        CardTest::Card card{kCard, 101};
        card.level = 30;
        card.gear[0] = 1;
        const std::vector<uint8_t> bytes = CardTest::cardList(50, {card});
        ASSERT_TRUE(MonsterCardManager::instance()->initData(bytes.data(), bytes.size()));
        ASSERT_TRUE(
            deliver(loopservers::refreshObjectCommand("thisid=1 baseid=502 num=1\n"
                                                      "thisid=2 baseid=503 num=1\n" +
                                                      extraBag)));
    }
    static void setCoins(uint32_t coins) { SceneMainCharacter::instance()->setUserMoney(coins); }
    // The tips from the registry, entered, on a slot of the card.
    EquipTips* tipsOn(int slot) {
        auto* tips = dynamic_cast<EquipTips*>(GuiManager::instance()->getOrCreatePanel("EquipTips"));
        if (tips == nullptr) {
            return nullptr;
        }
        if (tips->getParent() == nullptr) {
            _stage->addChild(tips);
        }
        tips->setData(slot, kCard, false);
        return tips;
    }
    std::vector<loopservers::Bytes> sent(const char* type) {
        EXPECT_TRUE(deliver(std::vector<loopservers::Bytes>{}));
        return _gateway->protoMessages(type);
    }
    static void advance(float seconds) { engine::Director::getInstance()->mainLoop(seconds); }

    engine::Node* _stage = nullptr;  // retained, on stage: the panels' parent
};

// The caption and the action of each slot state: worn closes; held above the
// hero's level shows 10201 and sends nothing; held and ready sends the wear
// request with the card and slot; lacking and not combinable opens the combine
// view on the stages that give it; lacking and combinable the synthesis.
TEST_F(GearTips, EachSlotStateHasItsCaptionAndAction) {
    logInWith();
    struct Case {
        const char* name;
        int slot;
        const char* caption;
        int mode;
    };
    const Case cases[] = {
        {"worn", 0, "确定", EquipTips::kConfirm},
        {"held above the level", 1, "佩戴", EquipTips::kWear},
        {"held and ready", 2, "佩戴", EquipTips::kWear},
        {"lacking, not combinable", 3, "获取途径", EquipTips::kWays},
        {"lacking, combinable", 4, "去合成", EquipTips::kCombine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EquipTips* tips = tipsOn(c.slot);
        ASSERT_NE(tips, nullptr);
        EXPECT_EQ(text(tips->getMember("buttonLabel")), c.caption);
        EXPECT_EQ(tips->getButtonMode(), c.mode);
        EXPECT_TRUE(shown(tips->getMember("detailNode")));
    }

    // Worn: the action closes the pop-up and lets the registry release it.
    EquipTips* tips = tipsOn(0);
    tips->press(EquipTips::kActionTag);
    EXPECT_EQ(tips->getParent(), nullptr);
    EXPECT_TRUE(tips->getReleaseOnClose());

    // Above the level: 10201, nothing sent.
    tips = tipsOn(1);
    EXPECT_TRUE(sameColour(tips->getMember("detailLevel"), kRed));
    EXPECT_EQ(text(tips->getMember("detailLevel")), "40");
    notifymanager::instance()->clear();
    tips->press(EquipTips::kActionTag);
    EXPECT_EQ(toasts(), std::vector<std::string>{"武将等级不足"});
    EXPECT_TRUE(sent("msg.WearXZB").empty());

    // Ready: the request with the card and the slot, and the wait.
    tips = tipsOn(2);
    EXPECT_TRUE(sameColour(tips->getMember("detailLevel"), kWhite));
    tips->press(EquipTips::kActionTag);
    const std::vector<loopservers::Bytes> wears = sent("msg.WearXZB");
    ASSERT_EQ(wears.size(), 1u);
    msg::WearXZB wear;
    ASSERT_TRUE(wear.ParseFromArray(wears[0].data(), static_cast<int>(wears[0].size())));
    EXPECT_EQ(wear.cardid(), kCard);
    EXPECT_EQ(wear.pos(), 2u);
    EXPECT_FALSE(wear.has_res());
    EXPECT_EQ(pending(MessageInfo::Wear_XZB), 1u);

    // Lacking: the combine view lists the item's three stages.
    tips = tipsOn(3);
    tips->press(EquipTips::kActionTag);
    EquipTipsCombine* combine = tips->getCombinePanel();
    ASSERT_NE(combine, nullptr);
    EXPECT_FALSE(shown(tips->getMember("detailNode")));
    EXPECT_TRUE(shown(combine));
    EXPECT_TRUE(shown(combine->getMember("getLayer")));
    ASSERT_NE(combine->getGridView(), nullptr);
    EXPECT_EQ(combine->numberOfCellsInGird(combine->getGridView()), 3u);
    EXPECT_EQ(tips->getMember("closeBtn")->getZOrder(), 100000) << "the close button above the view";

    // Combinable: the synthesis.
    tips = tipsOn(4);
    tips->press(EquipTips::kActionTag);
    ASSERT_NE(combine->getMixPanel(), nullptr);
    EXPECT_TRUE(shown(combine->getMixPanel()));
    EXPECT_FALSE(shown(combine->getMember("getLayer")));
    EXPECT_EQ(combine->getMixPanel()->getCombineId(), 505);
}

// Three stats give three lines in attack, defence, life order; life alone one
// line in attribute0 with the others hidden. Name, count and description.
TEST_F(GearTips, AttributeLinesAndDetails) {
    logInWith();
    EquipTips* tips = tipsOn(0);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getAttributeTexts(), (std::vector<std::string>{"攻击+30", "防御+20", "生命+100"}));
    EXPECT_EQ(text(tips->getMember("attribute0")), "攻击+30");
    EXPECT_EQ(text(tips->getMember("attribute1")), "防御+20");
    EXPECT_EQ(text(tips->getMember("attribute2")), "生命+100");
    EXPECT_EQ(text(tips->getMember("detailName")), "青铜盔");
    EXPECT_TRUE(sameColour(tips->getMember("detailName"), engine::Color3B(90, 230, 90)));
    EXPECT_EQ(text(tips->getMember("detailDes")), "头盔");
    EXPECT_EQ(text(tips->getMember("detailNum")), "0");
    EXPECT_TRUE(sameColour(tips->getMember("detailNum"), kRed));
    ASSERT_NE(tips->getItemHeader(), nullptr);
    EXPECT_EQ(tips->getItemHeader()->getItemId(), 501u);

    tips = tipsOn(5);
    EXPECT_EQ(tips->getAttributeTexts(), std::vector<std::string>{"生命+300"});
    EXPECT_EQ(text(tips->getMember("attribute0")), "生命+300");
    EXPECT_FALSE(shown(tips->getMember("attribute1")));
    EXPECT_FALSE(shown(tips->getMember("attribute2")));

    tips = tipsOn(2);
    EXPECT_EQ(text(tips->getMember("detailNum")), "1");
    EXPECT_TRUE(sameColour(tips->getMember("detailNum"), kWhite));

    // Item 0 changes nothing.
    tips->initDataWithItemid(0);
    EXPECT_EQ(tips->getItemId(), 503);
    EXPECT_EQ(text(tips->getMember("detailName")), "长枪");
}

// A wear of a slot that is not ready (no card record to hold the level
// against, the slot not held) is refused with a toast and sends nothing.
TEST_F(GearTips, WearOfASlotNotReadyIsRefused) {
    logInWith();
    EquipTips* tips = tipsOn(1);
    ASSERT_NE(tips, nullptr);
    ASSERT_EQ(tips->getButtonMode(), EquipTips::kWear);
    tips->setCardId(4242);
    notifymanager::instance()->clear();
    tips->press(EquipTips::kActionTag);
    EXPECT_EQ(toasts(), std::vector<std::string>{"不满足穿戴条件"});
    EXPECT_TRUE(sent("msg.WearXZB").empty());
    EXPECT_EQ(pending(MessageInfo::Wear_XZB), 0u);
}

// The cells: a worn slot shows its quality frame without cover or status; the
// other states their status texts; a treasure fragment with no shards keeps
// its grey copy and cover, no crack and no count; one with shards its count;
// another player's card without the slot item shows "EquipTipsCell ERROR";
// the delegates.
TEST_F(GearTips, CellsShowSlotsFragmentsAndForeignCards) {
    logInWith();
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    auto* image = new engine::Image();
    const unsigned char rgba[16] = {};
    ASSERT_TRUE(image->initWithRawData(rgba, 2, 2));
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    image->release();
    const std::vector<std::string> names = {"zb501.png",          "zb501_hui.png", "q2.png",       "t700.png",
                                            "bolizha_bao_da.png", "zb502.png",     "zb502_hui.png"};
    for (const std::string& name : names) {
        cache->addSpriteFrame(engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false,
                                                          engine::Vec2(0, 0), engine::Size(2, 2)),
                              name);
    }
    struct Recorder : EquipTipsCellDelegate, TreasureCellDelegate {
        std::vector<int> positions;
        std::vector<uint32_t> ids;
        void cellTouchDown(int position) override { positions.push_back(position); }
        void cellTouchDownById(uint32_t id) override { ids.push_back(id); }
    } recorder;

    const std::vector<stGridXZBData> slots = Package::instance()->getXZBAllPosData(kCard);
    auto* cell = ZovGuiManager::createPanelOnly<EquipTipsCell>();
    ASSERT_NE(cell, nullptr);
    _stage->addChild(cell);
    EXPECT_FALSE(shown(cell->getMember("m_pNumLabel")));
    EXPECT_FALSE(shown(cell->getMember("m_pLieWenSprite")));
    cell->updateEquipInfo(slots[0], kCard, 0);
    EXPECT_TRUE(shown(cell->getMember("m_pEquipFrame")));
    EXPECT_FALSE(shown(cell->getMember("m_pEquipCover")));
    EXPECT_FALSE(shown(cell->getMember("m_pEquipStatusLabel")));
    ASSERT_NE(cell->getGreySprite(), nullptr);
    EXPECT_FALSE(shown(cell->getGreySprite()));
    EXPECT_EQ(cell->getMember("m_pEquipStatusLabel")->getZOrder(), 4);
    EXPECT_EQ(cell->getGreySprite()->getZOrder(), 2);

    struct Status {
        int slot;
        const char* text;
        engine::Color3B colour;
    };
    for (const Status& s : {Status{1, "40级", kRed}, Status{2, "可佩戴", kGreen}, Status{3, "空", kWhite},
                            Status{4, "空", kWhite}}) {
        SCOPED_TRACE(s.slot);
        cell->updateEquipInfo(slots[static_cast<size_t>(s.slot)], kCard, s.slot);
        EXPECT_EQ(text(cell->getMember("m_pEquipStatusLabel")), s.text);
        EXPECT_TRUE(sameColour(cell->getMember("m_pEquipStatusLabel"), s.colour));
        EXPECT_TRUE(shown(cell->getMember("m_pEquipCover")));
        EXPECT_FALSE(shown(cell->getMember("m_pEquipFrame")));
    }

    // The delegates: null keeps the one set; the treasure one is told the id.
    cell->setDelegate(&recorder);
    cell->setDelegate(nullptr);
    cell->setTreasureDelegate(&recorder);
    cell->updateTreasureInfo(700, 0);
    EXPECT_TRUE(shown(cell->getMember("m_pEquipCover")));
    ASSERT_NE(cell->getGreySprite(), nullptr);
    EXPECT_TRUE(shown(cell->getGreySprite()));
    EXPECT_FALSE(shown(cell->getMember("m_pLieWenSprite")));
    EXPECT_FALSE(shown(cell->getMember("m_pNumLabel")));
    cell->buttonCallback(nullptr, 0);
    EXPECT_EQ(recorder.positions, std::vector<int>{4});
    EXPECT_EQ(recorder.ids, std::vector<uint32_t>{700});

    cell->updateTreasureInfo(700, 3);
    EXPECT_TRUE(shown(cell->getMember("m_pLieWenSprite")));
    EXPECT_TRUE(shown(cell->getMember("m_pNumLabel")));
    EXPECT_EQ(text(cell->getMember("m_pNumLabel")), "3");
    EXPECT_FALSE(shown(cell->getMember("m_pEquipCover")));
    EXPECT_TRUE(shown(cell->getMember("m_pEquipFrame")));

    // Another player's card: a worn slot as above, then touches do nothing.
    cell->setTreasureDelegate(nullptr);
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(kCard);
    cell->updateFoeEquipInfo(card, 1);
    EXPECT_EQ(text(cell->getMember("m_pEquipStatusLabel")), "空");
    cell->updateFoeEquipInfo(card, 0);
    EXPECT_TRUE(shown(cell->getMember("m_pEquipFrame")));
    cell->buttonCallback(nullptr, 0);
    EXPECT_EQ(recorder.positions, std::vector<int>{4}) << "view only";

    // A card whose hero has no gear rank: the error toast.
    MonsterCard stranger;
    notifymanager::instance()->clear();
    cell->updateFoeEquipInfo(&stranger, 0);
    EXPECT_EQ(toasts(), std::vector<std::string>{"EquipTipsCell ERROR"});

    // The small markers.
    auto* marker = ZovGuiManager::createPanelOnly<EquipTipsCellSmall>();
    ASSERT_NE(marker, nullptr);
    _stage->addChild(marker);
    marker->updateEquipInfo(slots[0]);
    EXPECT_TRUE(shown(marker->getMember("m_pEquipIcon")));
    EXPECT_FALSE(shown(marker->getMember("m_pEquipStatus")));
    marker->updateEquipInfo(slots[3]);
    EXPECT_FALSE(shown(marker->getMember("m_pEquipIcon")));
    EXPECT_FALSE(shown(marker->getMember("m_pEquipStatus")));

    for (const std::string& name : names) {
        cache->removeSpriteFrameByName(name);
    }
}

// Combining: a plain item with no stages shows an empty grid with its count
// and "/1"; the synthesis of a three-part recipe runs "mix3"; a material
// dropped nowhere opens the item info; one dropped by a stage goes down; too
// few coins open the money tree and missing materials show 10204, both
// sending nothing; a possible combine sends CompositeXZB.
TEST_F(GearTips, CombineViewSynthesisAndRequests) {
    logInWith("thisid=10 baseid=604 num=6\nthisid=11 baseid=602 num=1\n");
    EquipTips* tips = tipsOn(5);
    ASSERT_NE(tips, nullptr);
    tips->press(EquipTips::kActionTag);
    EquipTipsCombine* combine = tips->getCombinePanel();
    ASSERT_NE(combine, nullptr);
    EXPECT_EQ(combine->numberOfCellsInGird(combine->getGridView()), 0u);
    EXPECT_EQ(text(combine->getMember("curLabel")), "0");
    EXPECT_TRUE(sameColour(combine->getMember("curLabel"), kRed));
    EXPECT_EQ(text(combine->getMember("nedLabel")), "/1");
    EXPECT_EQ(running(combine), "etc1");

    tips = tipsOn(4);
    tips->press(EquipTips::kActionTag);
    EquipTipsMix* mix = combine->getMixPanel();
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(running(mix), "mix3");
    EXPECT_EQ(combine->getChainIds(), std::vector<int>{505});
    EXPECT_EQ(text(mix->getMember("suiPianCur0")), "0");
    EXPECT_EQ(text(mix->getMember("suiPianNeed0")), "/2");
    EXPECT_TRUE(sameColour(mix->getMember("suiPianCur0"), kRed));
    EXPECT_EQ(text(mix->getMember("suiPianCur1")), "1");
    EXPECT_TRUE(sameColour(mix->getMember("suiPianCur1"), kWhite));
    EXPECT_EQ(text(mix->getMember("costLabel")), "100");
    EXPECT_NE(mix->getShortRect(), engine::Rect()) << "the missing material's place for the tutorial";

    // 603 is dropped nowhere and cannot be combined: its info pop-up.
    mix->heroHeaderWithIdx(603, "1");
    EXPECT_NE(ZovGuiManager::getPanel<ItemInfoPanel>(), nullptr);
    EXPECT_EQ(combine->getChainIds(), std::vector<int>{505});

    // Too few coins: the money tree in the view, nothing sent.
    setCoins(50);
    mix->press(EquipTipsMix::kCombineTag);
    bool tree = false;
    for (engine::Node* child : combine->getChildren()) {
        tree = tree || dynamic_cast<MakeMoneyTreePanel*>(child) != nullptr;
    }
    EXPECT_TRUE(tree);
    // Coins enough but 603 missing: 10204.
    setCoins(1000);
    notifymanager::instance()->clear();
    mix->press(EquipTipsMix::kCombineTag);
    EXPECT_EQ(toasts(), std::vector<std::string>{"材料不足"});
    EXPECT_TRUE(sent("msg.CompositeXZB").empty());

    // Down to 601 (combinable from 604 x3, six held): its synthesis, then
    // its combine is sent.
    mix->heroHeaderWithIdx(601, "2");
    EXPECT_EQ(combine->getChainIds(), (std::vector<int>{505, 601}));
    EXPECT_EQ(running(combine), "etc2");
    EXPECT_EQ(mix->getCombineId(), 601);
    EXPECT_EQ(running(mix), "mix1");
    mix->press(EquipTipsMix::kCombineTag);
    const std::vector<loopservers::Bytes> combines = sent("msg.CompositeXZB");
    ASSERT_EQ(combines.size(), 1u);
    msg::CompositeXZB request;
    ASSERT_TRUE(request.ParseFromArray(combines[0].data(), static_cast<int>(combines[0].size())));
    EXPECT_EQ(request.baseid(), 601u);

    // 602 is dropped by stage 101: the view goes down to it with its need.
    combine->setDataWithId(505, "");
    mix->heroHeaderWithIdx(602, "1");
    EXPECT_EQ(combine->getChainIds(), (std::vector<int>{505, 602}));
    EXPECT_TRUE(shown(combine->getMember("getLayer")));
    EXPECT_FALSE(shown(mix));
    EXPECT_EQ(combine->getNeedCount(), 1);
    EXPECT_EQ(combine->numberOfCellsInGird(combine->getGridView()), 1u);
    // The breadcrumb goes back up.
    combine->heroHeaderWithIdx(505, "");
    EXPECT_EQ(combine->getChainIds(), std::vector<int>{505});
    EXPECT_TRUE(shown(mix));
}

// The combine view, anchored at its centre in the close button's parent,
// covers the tips from their lower-left corner to their upper-right one (the
// layout's container sits at the tips' centre), with the close button above it.
TEST_F(GearTips, CombineViewCoversTheTips) {
    logInWith();
    EquipTips* tips = tipsOn(4);
    ASSERT_NE(tips, nullptr);
    tips->press(EquipTips::kActionTag);
    EquipTipsCombine* combine = tips->getCombinePanel();
    ASSERT_NE(combine, nullptr);
    ASSERT_TRUE(shown(combine));
    const engine::Size size = combine->getContentSize();
    const engine::Vec2 lowerLeft = tips->convertToNodeSpace(combine->convertToWorldSpace(engine::Vec2(0, 0)));
    const engine::Vec2 upperRight =
        tips->convertToNodeSpace(combine->convertToWorldSpace(engine::Vec2(size.width, size.height)));
    EXPECT_FLOAT_EQ(lowerLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(lowerLeft.y, 0.0f);
    EXPECT_FLOAT_EQ(upperRight.x, tips->getContentSize().width);
    EXPECT_FLOAT_EQ(upperRight.y, tips->getContentSize().height);
    engine::Node* close = tips->getMember("closeBtn");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getParent(), combine->getParent());
    EXPECT_GT(close->getZOrder(), combine->getZOrder());
}

// The combine replies: refused shows "合成失败" and leaves the view; success
// on a first-level material plays "mix%d" of the combined item on the effect
// node, whose end shows the gear item's synthesis with the count raised;
// success on the gear item itself returns the detail view, ready to wear.
TEST_F(GearTips, CombineRepliesAndTheSuccessEffect) {
    logInWith("thisid=10 baseid=604 num=3\nthisid=11 baseid=602 num=1\nthisid=12 baseid=603 num=1\n");
    EquipTips* tips = tipsOn(4);
    ASSERT_NE(tips, nullptr);
    tips->press(EquipTips::kActionTag);
    EquipTipsCombine* combine = tips->getCombinePanel();
    ASSERT_NE(combine, nullptr);
    EquipTipsMix* mix = combine->getMixPanel();
    ASSERT_NE(mix, nullptr);
    mix->heroHeaderWithIdx(601, "2");
    ASSERT_EQ(combine->getChainIds(), (std::vector<int>{505, 601}));

    msg::CompositeXZB refused;
    refused.set_res(false);
    ASSERT_TRUE(deliver(loopservers::protoCommand(refused)));
    EXPECT_EQ(toasts().back(), "合成失败");
    EXPECT_EQ(combine->getChainIds(), (std::vector<int>{505, 601}));
    EXPECT_EQ(combine->getMixNode(), nullptr);

    // The server made one 601: the bag gains it and the reply follows.
    ASSERT_TRUE(deliver(loopservers::removeObjectCommand({10})));
    ASSERT_TRUE(deliver(loopservers::refreshObjectCommand("thisid=13 baseid=601 num=1")));
    msg::CompositeXZB done;
    done.set_res(true);
    ASSERT_TRUE(deliver(loopservers::protoCommand(done)));
    ASSERT_NE(combine->getMixNode(), nullptr);
    EXPECT_TRUE(shown(combine->getMixNode()));
    EXPECT_EQ(running(combine->getMixNode()), "mix1");
    advance(0.6f);
    EXPECT_EQ(combine->getChainIds(), std::vector<int>{505});
    EXPECT_TRUE(shown(mix));
    EXPECT_EQ(mix->getCombineId(), 505);
    EXPECT_EQ(text(mix->getMember("suiPianCur0")), "1") << "the count raised";

    // The gear item itself: the detail view, ready to wear.
    ASSERT_TRUE(deliver(loopservers::refreshObjectCommand("thisid=14 baseid=505 num=1")));
    ASSERT_TRUE(deliver(loopservers::protoCommand(done)));
    EXPECT_EQ(running(combine->getMixNode()), "mix3");
    advance(0.6f);
    EXPECT_TRUE(shown(tips->getMember("detailNode")));
    EXPECT_FALSE(shown(combine));
    EXPECT_EQ(text(tips->getMember("buttonLabel")), "佩戴");
    EXPECT_EQ(tips->getButtonMode(), EquipTips::kWear);
}

// A recipe of six parts is logged and shows five; a part without its count
// shows material 0 with need 0.
TEST_F(GearTips, RecipesBeyondFivePartsOrMalformedPartsAreBounded) {
    logInWith();
    EquipTips* tips = tipsOn(4);
    ASSERT_NE(tips, nullptr);
    tips->press(EquipTips::kActionTag);
    EquipTipsCombine* combine = tips->getCombinePanel();
    ASSERT_NE(combine, nullptr);
    combine->setDataWithId(507, "");
    EquipTipsMix* mix = combine->getMixPanel();
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(running(mix), "mix5");
    for (int i = 0; i < EquipTipsMix::kParts; ++i) {
        EXPECT_EQ(text(mix->getMember("suiPianNeed" + std::to_string(i))), "/1");
    }
    combine->setDataWithId(508, "");
    EXPECT_EQ(running(mix), "mix2");
    EXPECT_EQ(text(mix->getMember("suiPianNeed0")), "/0");
    EXPECT_EQ(text(mix->getMember("suiPianCur0")), "0");
    ASSERT_NE(mix->getPieceHeader(0), nullptr);
    EXPECT_EQ(mix->getPieceHeader(0)->getItemId(), 0u);
    EXPECT_FALSE(Package::instance()->checkCompositeXZB(508)) << "603 is missing";
}

// A recipe's need as a hostile cell: the synthesis shows the need it reads,
// its header hands the same number on, and the combine view's label, its
// colour and the check that goes back up all take that one value (a need
// past int holds at int's top, text without digits reads 0). One 602 is held.
TEST_F(GearTips, ANeedFromAHostileCellIsOneNumberForTheLabelsAndTheCheck) {
    logInWith("thisid=11 baseid=602 num=1\n");
    EquipTips* tips = tipsOn(4);
    ASSERT_NE(tips, nullptr);
    tips->press(EquipTips::kActionTag);
    EquipTipsCombine* combine = tips->getCombinePanel();
    ASSERT_NE(combine, nullptr);
    const struct {
        const char* cell;
        const char* need;  // the "/" label's number, in both views
        bool met;          // one held is enough
    } cases[] = {
        {"1", "1", true},
        {"2", "2", false},
        {"-1", "-1", true},
        {"-3", "-3", true},
        {"0", "0", true},
        {"nan", "0", true},
        {"1e10", "1", true},
        {"2147483647", "2147483647", false},
        {"2147483648", "2147483647", false},
        {"4294967295", "2147483647", false},
        {"4294967297", "2147483647", false},
        {"9223372036854775808", "2147483647", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        ZovTest::editRow(tbx::itemlistNewZb(), 505, [&](pb::itemlistNewZb_NewZb& row) {
            row.set_zb_part(std::string("602,") + c.cell);
        });
        combine->setDataWithId(505, "");
        EquipTipsMix* mix = combine->getMixPanel();
        ASSERT_NE(mix, nullptr);
        EXPECT_EQ(text(mix->getMember("suiPianNeed0")), std::string("/") + c.need);
        EXPECT_TRUE(sameColour(mix->getMember("suiPianCur0"), c.met ? kWhite : kRed));
        // The material's header goes down to it (stage 101 drops 602).
        HeroHeader* header = mix->getPieceHeader(0);
        ASSERT_NE(header, nullptr);
        header->buttonCallback(nullptr, 0);
        ASSERT_EQ(combine->getChainIds(), (std::vector<int>{505, 602}));
        EXPECT_EQ(text(combine->getMember("curLabel")), "1");
        EXPECT_EQ(text(combine->getMember("nedLabel")), std::string("/") + c.need);
        EXPECT_TRUE(sameColour(combine->getMember("curLabel"), c.met ? kWhite : kRed));
        EXPECT_EQ(std::to_string(combine->getNeedCount()), c.need);
        // Gathered enough: the view goes back up to 505.
        combine->cachePanelCanCom();
        EXPECT_EQ(combine->getChainIds(), c.met ? std::vector<int>{505} : (std::vector<int>{505, 602}));
    }
}

// A coin cost past int shows as the number the check compares.
TEST_F(GearTips, ACostPastIntShowsTheNumberTheCheckCompares) {
    logInWith();
    EquipTips* tips = tipsOn(4);
    ASSERT_NE(tips, nullptr);
    tips->press(EquipTips::kActionTag);
    EquipTipsCombine* combine = tips->getCombinePanel();
    ASSERT_NE(combine, nullptr);
    ZovTest::editRow(tbx::itemlistNewZb(), 505,
                     [](pb::itemlistNewZb_NewZb& row) { row.set_money(3000000000u); });
    const struct {
        uint32_t coins;
        bool short_;
    } cases[] = {{3000000000u, false}, {2999999999u, true}};  // the money tree stays once opened
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        setCoins(c.coins);
        combine->setDataWithId(505, "");
        EquipTipsMix* mix = combine->getMixPanel();
        ASSERT_NE(mix, nullptr);
        EXPECT_EQ(text(mix->getMember("costLabel")), "3000000000");
        EXPECT_TRUE(sameColour(mix->getMember("costLabel"), c.short_ ? kRed : kWhite));
        notifymanager::instance()->clear();
        mix->press(EquipTipsMix::kCombineTag);
        bool tree = false;
        for (engine::Node* child : combine->getChildren()) {
            tree = tree || dynamic_cast<MakeMoneyTreePanel*>(child) != nullptr;
        }
        EXPECT_EQ(c.short_, tree);
        if (!c.short_) {
            EXPECT_EQ(toasts(), std::vector<std::string>{"材料不足"}) << "coins enough: materials missing";
        }
    }
}

// The stage cells: a stage not open and one of a chapter above the player's
// level answer with their texts and open nothing; an open one opens the stage
// entry.
TEST_F(GearTips, LockedStageCellsAnswerAndOpenNothing) {
    logInWith();
    ASSERT_NE(GuiManager::instance()->getOrCreatePanel(GameMainUi::msClassTypeName), nullptr);
    EquipTips* tips = tipsOn(3);
    ASSERT_NE(tips, nullptr);
    tips->press(EquipTips::kActionTag);
    EquipTipsCombine* combine = tips->getCombinePanel();
    ASSERT_NE(combine, nullptr);
    CCGridView* grid = combine->getGridView();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(combine->numberOfCellsInGird(grid), 3u);
    struct Case {
        unsigned index;
        int stage;
        const char* answer;  // null: the stage entry opens
    };
    const Case cases[] = {{1, 201, "下一章99级开启"}, {2, 202, "关卡未开启"}, {0, 101, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        CCGridViewCell* cell = grid->gridCellAtIndex(c.index);
        ASSERT_NE(cell, nullptr);
        auto* source = dynamic_cast<EquipTipsSrc*>(cell->getChildByTag(EquipTipsCombine::kSourceTag));
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->getPassId(), c.stage);
        EXPECT_EQ(shown(source->getMember("lockSprite")), c.answer != nullptr);
        notifymanager::instance()->clear();
        combine->gridCellTouched(grid, cell);
        if (c.answer != nullptr) {
            EXPECT_EQ(toasts(), std::vector<std::string>{c.answer});
            EXPECT_EQ(GuiManager::instance()->getPanel("EnterBattleTips"), nullptr);
        } else {
            for (const std::string& toast : toasts()) {
                EXPECT_TRUE(toast != "关卡未开启" && toast.find("级开启") == std::string::npos) << toast;
            }
            EXPECT_NE(GuiManager::instance()->getPanel("EnterBattleTips"), nullptr);
        }
    }
    auto* first =
        dynamic_cast<EquipTipsSrc*>(grid->gridCellAtIndex(0)->getChildByTag(EquipTipsCombine::kSourceTag));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(text(first->getMember("passName")), "桃林");
}

// The sources popup: two texts show ways 1 and 2, hide slot 3, leave slot 4,
// hide noWay; none hides slot 1 and shows noWay; codes "2;10": go 2 robbing,
// go 1 recruiting, go 3 nothing; code 17 the city's camp.
TEST_F(GearTips, SourcesPopupShowsWaysAndGoes) {
    logInWith();
    auto* popup = new ExtraMaterialGetPanel();  // ours until released at the end
    _stage->addChild(popup);
    const char* labels[] = {"gainWay1", "gainWay2", "gainWay3", "gainWay4", "noWay"};
    for (const char* name : labels) {
        popup->onAssignCCBMemberVariable(popup, name, engine::LabelTTF::create("", "HYb9gj.ttf", 20));
    }
    for (int i = 1; i <= 4; ++i) {
        auto* button = engine::Node::create();
        popup->onAssignCCBMemberVariable(popup, "goBtn" + std::to_string(i), button);
    }
    popup->setBaseId(800);
    popup->updateBaseInfo();
    EXPECT_TRUE(shown(popup->getMember("gainWay1")));
    EXPECT_EQ(text(popup->getMember("gainWay1")), "招募获得");
    EXPECT_EQ(text(popup->getMember("gainWay2")), "掠夺获得");
    EXPECT_TRUE(shown(popup->getMember("gainWay2")));
    EXPECT_FALSE(shown(popup->getMember("gainWay3")));
    EXPECT_TRUE(shown(popup->getMember("gainWay4"))) << "as laid out";
    EXPECT_FALSE(shown(popup->getMember("noWay")));

    popup->setBaseId(9999);
    popup->updateBaseInfo();
    EXPECT_FALSE(shown(popup->getMember("gainWay1")));
    EXPECT_TRUE(shown(popup->getMember("noWay")));

    // Going: the main frame switches its host.
    auto* frame =
        dynamic_cast<GameMainUi*>(GuiManager::instance()->getOrCreatePanel(GameMainUi::msClassTypeName));
    ASSERT_NE(frame, nullptr);
    if (frame->getParent() == nullptr) {
        _stage->addChild(frame);
    }
    popup->setBaseId(800);
    popup->clickGo(2);
    EXPECT_EQ(frame->getCurGameMainUiPanel(), "RobInfoLayer");
    popup->clickGo(1);
    EXPECT_EQ(frame->getCurGameMainUiPanel(), "GachaPanel");
    popup->clickGo(3);
    popup->clickGo(0);
    EXPECT_EQ(frame->getCurGameMainUiPanel(), "GachaPanel") << "past the codes: nothing";
    popup->setBaseId(801);
    popup->clickGo(1);
    EXPECT_EQ(frame->getCurGameMainUiPanel(), "CampPanel") << "the city shown, its building 3 touched";
    // Codes past int read as its bound and go nowhere; a code is its leading digits.
    ZovTest::editRow(tbx::itemlistdata(), 801, [](pb::itemlistdata_data& row) {
        row.set_getgoto("99999999999;-99999999999;4294967298;2x");
    });
    for (int way = 1; way <= 3; ++way) {
        popup->clickGo(way);
        EXPECT_EQ(frame->getCurGameMainUiPanel(), "CampPanel") << way;
    }
    popup->clickGo(4);
    EXPECT_EQ(frame->getCurGameMainUiPanel(), "GachaPanel");

    popup->clickClose();
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->release();
}

// The recruit and robbing ways hand the card on: the recruit panel marked as
// reached from that card's details, the robbing panel also as opened by a
// task's way.
TEST_F(GearTips, SourcesPopupHandsTheCardToRecruitAndRobbing) {
    logInWith();
    auto* popup = new ExtraMaterialGetPanel();  // ours until released at the end
    _stage->addChild(popup);
    auto* frame =
        dynamic_cast<GameMainUi*>(GuiManager::instance()->getOrCreatePanel(GameMainUi::msClassTypeName));
    ASSERT_NE(frame, nullptr);
    if (frame->getParent() == nullptr) {
        _stage->addChild(frame);
    }
    popup->setBaseId(800);  // codes "2;10"
    popup->setCardId(kCard);
    popup->clickGo(2);
    auto* rob = ZovGuiManager::getPanel<RobInfoLayer>();
    ASSERT_NE(rob, nullptr);
    EXPECT_TRUE(rob->getFromTask());
    EXPECT_TRUE(rob->getIsFormHeroInfo());
    EXPECT_EQ(rob->getOriCardId(), kCard);
    popup->clickGo(1);
    auto* recruit = ZovGuiManager::getPanel<GachaPanel>();
    ASSERT_NE(recruit, nullptr);
    EXPECT_TRUE(recruit->getIsFormHeroInfo());
    EXPECT_EQ(recruit->getOriCardId(), kCard);
    popup->removeFromParent();
    popup->release();
}

// The hero details hold the six gear cells of the shown card, one centred in
// each gear frame; touching one opens the tips of that slot centred in the panel.
TEST_F(GearTips, HeroDetailsHoldTheGearCellsThatOpenTheTips) {
    logInWith();
    auto* hero = dynamic_cast<HeroInfoPanel*>(GuiManager::instance()->getOrCreatePanel("HeroInfoPanel"));
    ASSERT_NE(hero, nullptr);
    _stage->addChild(hero);
    hero->updateBaseInfo(kCard, false);
    for (int slot = 0; slot < HeroInfoPanel::kGearSlots; ++slot) {
        ASSERT_NE(hero->getGearCell(slot), nullptr) << slot;
        EXPECT_EQ(hero->getGearCell(slot)->getParent(),
                  hero->getMember("equipFrame" + std::to_string(slot + 1)));
    }
    EXPECT_TRUE(shown(hero->getGearCell(0)->getMember("m_pEquipFrame"))) << "slot 1 is worn";
    EXPECT_EQ(text(hero->getGearCell(2)->getMember("m_pEquipStatusLabel")), "可佩戴");
    hero->getGearCell(0)->buttonCallback(nullptr, 0);
    auto* tips = ZovGuiManager::getPanel<EquipTips>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getParent(), hero);
    EXPECT_EQ(tips->getPosition(),
              engine::Vec2(hero->getContentSize().width / 2, hero->getContentSize().height / 2));
    EXPECT_EQ(text(tips->getMember("buttonLabel")), "确定");
    hero->getGearCell(2)->buttonCallback(nullptr, 0);
    EXPECT_EQ(tips->getPosition(),
              engine::Vec2(hero->getContentSize().width / 2, hero->getContentSize().height / 2));
    EXPECT_EQ(text(tips->getMember("buttonLabel")), "佩戴");
    // Entering a battle from a stage entry hides the tips; closing the entry
    // shows them again.
    tips->setVisible(false);
    auto* entry = dynamic_cast<EnterBattleTips*>(GuiManager::instance()->getOrCreatePanel("EnterBattleTips"));
    ASSERT_NE(entry, nullptr);
    hero->addChild(entry);
    entry->closeAction();
    EXPECT_TRUE(tips->isVisible());
    tips->closeAction();
    EXPECT_EQ(tips->getParent(), nullptr);
}

}  // namespace
