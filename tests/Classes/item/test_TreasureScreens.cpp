// The treasure screens from their layouts over the loopback gateway's bag and
// fragment records: the treasure list in its three functions, the treasure
// details with take-off, strengthening with its lock and same-name warning,
// forging, and the fragment strip with combining (the 2236 bytes the gateway
// receives, the reply's success effect and result popup).
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "AnimateNode.h"
#include "ArtifactsCombine.h"
#include "ArtifactsCombineHint.h"
#include "BagReplies.h"
#include "CardQueries.h"
#include "ChoosePasscell.h"
#include "ChoosePasscellInLayer.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "EnterBattleTips.h"
#include "EquipPromote.h"
#include "EquipPromotePart.h"
#include "EquipmentPanel.h"
#include "GamePassInfo.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "HeroInfoPanel.h"
#include "ItemBtnsPanel.h"
#include "ItemDrawing.h"
#include "JiBanTipForTre.h"
#include "MakeMoneyTreePanel.h"
#include "Package.h"
#include "RelationData.h"
#include "RobReplies.h"
#include "SceneMainCharacter.h"
#include "SingleItemPanel.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "TreasureData.h"
#include "TreasureDown.h"
#include "TreasureInfoPanel.h"
#include "TreasureListLayer.h"
#include "TreasureStrengthenPanel.h"
#include "TreasureTongMing.h"
#include "ZovGuiManager.h"
#include "droplistdata.pb.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Node.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/ui/ControlButton.h"
#include "equipmentdata.pb.h"
#include "errorcode.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistupgrade.pb.h"
#include "jiBanTreasure_data.pb.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "message.pb.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"

namespace {

using ZovTest::loadWholeTable;

constexpr uint64_t kCard = 1001;

struct FakeCards : item::CardQueries {
    std::optional<item::CardFacts> hero;
    std::optional<item::CardFacts> card(uint64_t id) const override {
        return hero && hero->id == id ? hero : std::nullopt;
    }
};

std::string text(const engine::Node* node) {
    return item::textOf(node);
}

bool shown(const engine::Node* node) {
    return node != nullptr && node->isVisible();
}

class TreasureScreens : public PropertyRoadTest {
  protected:
    void SetUp() override {
        PropertyRoadTest::SetUp();
        // 7001-7003 treasures of place 1 (7003 an attack of 20 at level 0,
        // growing 5), 7004 one of place 2; 7101/7102 the two fragments of
        // 7001. Forging: 800 (two materials 900 x5 and 901 x1) forges into
        // 801 (star 3 needed), which is the top.
        loadWholeTable(tbx::itemlistdata(), R"(
            datas { tbxid: 7001 item_id: 7001 id: 7001 name: "饕餮鼎" type: 9 biaoQian: 3 addMax: 1 level: 3 sortValue: 3 }
            datas { tbxid: 7002 item_id: 7002 id: 7002 name: "镇山印" type: 9 biaoQian: 3 addMax: 1 level: 2 sortValue: 2 }
            datas { tbxid: 7003 item_id: 7003 id: 7003 name: "六韬卷" type: 9 biaoQian: 3 addMax: 1 level: 1 sortValue: 1 }
            datas { tbxid: 7004 item_id: 7004 id: 7004 name: "赤兔" type: 9 biaoQian: 3 addMax: 1 level: 1 sortValue: 1 }
            datas { tbxid: 7101 item_id: 7101 id: 7001 name: "鼎一" type: 15 addMax: 99 level: 3 }
            datas { tbxid: 7102 item_id: 7102 id: 7001 name: "鼎二" type: 15 addMax: 99 level: 3 }
            datas { tbxid: 7103 item_id: 7103 id: 7004 name: "兔一" type: 15 addMax: 99 level: 1 }
            datas { tbxid: 800 item_id: 800 id: 800 name: "铁剑" type: 9 biaoQian: 3 addMax: 1 level: 1 }
            datas { tbxid: 801 item_id: 801 id: 801 name: "钢剑" type: 9 biaoQian: 3 addMax: 1 level: 2 }
            datas { tbxid: 900 item_id: 900 id: 900 name: "铁" type: 1 addMax: 99 level: 1 }
            datas { tbxid: 901 item_id: 901 id: 901 name: "炭" type: 1 addMax: 99 level: 1 }
            datas { tbxid: 9998 item_id: 9998 id: 9998 name: "铜钱" type: 1 itemPicSPEC: "coin.png" })");
        loadWholeTable(tbx::equipmentdata(), R"(
            datas { tbxid: 7001 equip_place: 1 equip_levelNeed: 4 equip_level_max: 40 equip_atk: 10 grow_int: 1 equip_grow_id: 1
                    equip_part: '[{"id":7101},{"id":7102},{"id":7101},{"id":7102},{"id":7101},{"id":7102}]' }
            datas { tbxid: 7002 equip_place: 1 equip_levelNeed: 3 equip_level_max: 40 equip_atk: 10 equip_grow_id: 1 }
            datas { tbxid: 7003 equip_place: 1 equip_level_max: 40 equip_atk: 20 equip_ability_grow: 5 equip_grow_id: 1
                    downCash: 9998 downCashNum: 500 }
            datas { tbxid: 7004 equip_place: 2 equip_level_max: 40 equip_atk: 10 equip_grow_id: 1 downCashDaimond: 50
                    equip_part: '[{"id":7103},{"id":7103},{"id":7103},{"id":7103}]' }
            datas { tbxid: 800 equip_place: 1 equip_levelup: 801 equip_atk: 5.6 equip_hp: 0.6
                    equip_part: '[{"id":900,"num":5},{"id":901,"num":1}]' }
            datas { tbxid: 801 equip_place: 1 equip_levelNeed: 3 equip_cri: 2.5 equip_dodge: 1.25 })");
        std::string steps;
        for (int level = 1; level <= 40; ++level) {
            steps += "datas { tbxid: " + std::to_string(10000 + level) + " exp: 100 } ";
        }
        loadWholeTable(tbx::itemlistupgrade(), steps);
        loadWholeTable(tbx::unitdata(), R"(datas { tbxid: 101 id: 101 name: "赵云" })");
        loadWholeTable(tbx::errorcode(), R"(
            datas { tbxid: 13001 alertCn: "最多五个" } datas { tbxid: 13002 alertCn: "没有材料" }
            datas { tbxid: 13003 alertCn: "星级不足" } datas { tbxid: 13004 alertCn: "未选材料" }
            datas { tbxid: 13005 alertCn: "碎片不足" } datas { tbxid: 13006 alertCn: "只能同名" })");
        notifymanager::instance()->clear();
        configure(loopservers::Config());
        logInRunning();
        item::setCardQueries(&_cards);
        Package::resetSelectMaterials({});
        _stage = engine::Node::create();
        _stage->retain();
        _stage->onEnter();
    }
    void TearDown() override {
        item::setCardQueries(nullptr);
        Package::resetSelectMaterials({});
        _stage->removeAllChildrenWithCleanup(true);
        _stage->onExit();
        _stage->release();
        removePanels({"EquipmentPanel", "ItemBtnsPanel", "TreasureInfoPanel", "TreasureStrengthenPanel",
                      "EquipPromote", "EquipPromotePart", "EnterBattleTips", "ArtifactsCombine",
                      "HeroInfoPanel", "TaskPanel", "GameMainUi"});
        GamePassInfo::destroy();
        notifymanager::instance()->clear();
        Package::destroy();
        PropertyRoadTest::TearDown();
    }
    void fill(const std::string& fixture) {
        ASSERT_TRUE(deliver(loopservers::refreshObjectCommand(fixture)));
    }
    void hero(uint32_t star) {
        item::CardFacts facts;
        facts.id = kCard;
        facts.baseId = 101;
        facts.star = star;
        _cards.hero = facts;
    }
    template <class T>
    T* open() {
        auto* panel = dynamic_cast<T*>(GuiManager::instance()->getOrCreatePanel(T::msClassTypeName));
        if (panel != nullptr && panel->getParent() == nullptr) {
            _stage->addChild(panel);
        }
        return panel;
    }
    template <class M>
    std::vector<M> sent() {
        EXPECT_TRUE(deliver(std::vector<loopservers::Bytes>{}));
        std::vector<M> messages;
        for (const loopservers::Bytes& bytes : _gateway->protoMessages(M().GetTypeName())) {
            M message;
            message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
            messages.push_back(message);
        }
        return messages;
    }
    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            const std::string& t = info.text;
            // Missing pictures toast their names; the fixtures bring none.
            if (!t.empty() && (t.size() < 4 || t.compare(t.size() - 4, 4, ".png") != 0)) {
                texts.push_back(info.text);
            }
        }
        notifymanager::instance()->clear();
        return texts;
    }
    // The list in a function, opened as its openers open it.
    EquipmentPanel* list(EquipmentFunType type) {
        Package::instance()->setEquipPanelType(type);
        Package::instance()->sortForShowEquip();
        EquipmentPanel* panel = open<EquipmentPanel>();
        if (panel != nullptr) {
            panel->refreshTableView();
            // Tall enough for every row to be a cell.
            if (engine::TableView* table = panel->getTableView()) {
                table->setViewSize(engine::Size(530.0f, 142.0f * 10));
                panel->refreshTableView();
            }
        }
        return panel;
    }
    static std::vector<std::string> names(EquipmentPanel* panel) {
        std::vector<std::string> shownNames;
        engine::TableView* table = panel->getTableView();
        for (unsigned i = 0; table != nullptr && i < panel->numberOfCellsInTableView(table); ++i) {
            if (SingleItemPanel* row = EquipmentPanel::rowOf(table->cellAtIndex(i))) {
                shownNames.push_back(text(row->getMember("itemName")));
            }
        }
        return shownNames;
    }
    static void touchRow(EquipmentPanel* panel, uint64_t thisId) {
        engine::TableView* table = panel->getTableView();
        for (unsigned i = 0; table != nullptr && i < panel->numberOfCellsInTableView(table); ++i) {
            engine::TableViewCell* cell = table->cellAtIndex(i);
            if (SingleItemPanel* row = EquipmentPanel::rowOf(cell);
                row != nullptr && row->getItemId() == thisId) {
                panel->tableCellTouched(table, cell);
                return;
            }
        }
        ADD_FAILURE() << "no row of " << thisId;
    }
    static engine::ControlButton* tagged(int tag) {
        engine::ControlButton* button = engine::ControlButton::create();
        button->setTag(tag);
        return button;
    }

    FakeCards _cards;
    engine::Node* _stage = nullptr;  // retained, on stage
};

// Empty shows noItems; A, B, C in store order show C, B, A from the top,
// entering at 0.20, 0.25 and 0.30 s; the scroll offset survives leaving; the
// combine badge stays hidden with its button, and the action bar is hidden
// outside function 3.
TEST_F(TreasureScreens, TheListOrderEntranceOffsetAndBadge) {
    EquipmentPanel* panel = list(EQUIP_FUN_BROWSE);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(shown(panel->getMember("noItems")));

    fill(
        "thisid=1 baseid=7001 num=1 equipid=7001 level=1 maxlevel=40\n"
        "thisid=2 baseid=7002 num=1 equipid=7002 level=0 maxlevel=40\n"
        "thisid=3 baseid=7003 num=1 equipid=7003 level=3 maxlevel=40");
    Package::instance()->sortForShowEquip();
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        order.push_back(Package::instance()->getShowItemByPageAndIndex(999, i)->base().name());
    }
    panel->refreshTableView();
    EXPECT_FALSE(shown(panel->getMember("noItems")));
    const std::vector<std::string> rows = names(panel);
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].substr(0, order[2 - i].size()), order[2 - i]) << "the store's last entry on top";
    }
    engine::TableView* table = panel->getTableView();
    const float delays[] = {0.20f, 0.25f, 0.30f};
    for (unsigned i = 0; i < 3; ++i) {
        auto* wrapper = dynamic_cast<ChoosePasscellInLayer*>(
            table->cellAtIndex(i)->getChildByTag(EquipmentPanel::kWrapperTag));
        ASSERT_NE(wrapper, nullptr);
        EXPECT_NEAR(wrapper->getDelay(), delays[i], 1e-4);
    }
    panel->updateFunType();
    auto* wrapper = dynamic_cast<ChoosePasscellInLayer*>(
        table->cellAtIndex(0)->getChildByTag(EquipmentPanel::kWrapperTag));
    EXPECT_FLOAT_EQ(wrapper->getDelay(), 0.0f) << "a reload without the entrance";

    // Leaving keeps the offset; coming back scrolls there.
    panel->onEnter();
    table->setContentOffset(engine::Vec2(0.0f, -37.0f), false);
    panel->onExit();
    table->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
    panel->onEnter();
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -37.0f);
    panel->onExit();

    // The badge: fragments for one 7001 are held, yet a hidden button hides it.
    ASSERT_TRUE(deliver(loopservers::composeTreasureDataCommand(2, {{7101, 1}, {7102, 1}})));
    ASSERT_NE(getTreasureData()->getAllComponeNum(), 0);
    panel->setHeChengBtnVis(false);
    EXPECT_FALSE(shown(panel->getMember("btnStastus")));
    EXPECT_FALSE(shown(panel->getMember("hechengBtn")));
    panel->setHeChengBtnVis(true);
    EXPECT_TRUE(shown(panel->getMember("btnStastus")));

    panel->updateSelectPanel();
    engine::Node* bar = panel->getChildByTag(EquipmentPanel::kBarTag);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(shown(bar)) << "present and hidden while browsing";
}

// Function 1 with a 3-star hero: a treasure needing 4 stars is refused with
// 13003 and nothing is sent; one needing 3 sends the wear request.
TEST_F(TreasureScreens, WearingChecksTheHerosStar) {
    hero(3);
    fill(
        "thisid=1 baseid=7001 num=1 equipid=7001 maxlevel=40\nthisid=2 baseid=7002 num=1 equipid=7002 "
        "maxlevel=40");
    Package* bag = Package::instance();
    bag->setWearEquipCardId(kCard);
    bag->setequipPosition(1);
    EquipmentPanel* panel = list(EQUIP_FUN_CHOOSE_FOR_HERO);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(names(panel).size(), 2u);
    touchRow(panel, 1);
    EXPECT_EQ(toasts(), std::vector<std::string>{"星级不足"});
    EXPECT_TRUE(sent<msg::EquipItem>().empty());
    touchRow(panel, 2);
    const std::vector<msg::EquipItem> wears = sent<msg::EquipItem>();
    ASSERT_EQ(wears.size(), 1u);
    EXPECT_EQ(wears[0].equipid(), 2u);
    EXPECT_EQ(wears[0].cardid(), kCard);
}

// Function 3: a sixth material is refused with 13001, touching a chosen one
// deselects it; a treasure at its cap takes its own kind and refuses another
// with 13006; back restores the selection held on opening, confirm keeps it.
TEST_F(TreasureScreens, ChoosingMaterials) {
    std::string bag = "thisid=100 baseid=7003 num=1 equipid=7003 level=5 maxlevel=10\n";
    for (int i = 1; i <= 6; ++i) {
        bag += "thisid=" + std::to_string(i) + " baseid=7002 num=1 equipid=7002 maxlevel=40\n";
    }
    bag += "thisid=7 baseid=7003 num=1 equipid=7003 maxlevel=40";
    fill(bag);
    Package::instance()->setStrengthId(100);
    EquipmentPanel* panel = list(EQUIP_FUN_CHOOSE_MATERIALS);
    ASSERT_NE(panel, nullptr);
    panel->updateOriSelected({});
    panel->updateSelectPanel();
    EXPECT_TRUE(shown(panel->getChildByTag(EquipmentPanel::kBarTag)));
    for (uint64_t id = 1; id <= 5; ++id) {
        touchRow(panel, id);
    }
    EXPECT_EQ(Package::getSelectedMaterials().size(), 5u);
    touchRow(panel, 6);
    EXPECT_EQ(toasts(), std::vector<std::string>{"最多五个"});
    EXPECT_EQ(Package::getSelectedMaterials().size(), 5u);
    touchRow(panel, 3);
    EXPECT_FALSE(Package::isMaterialsSelected(3)) << "a chosen one deselects even with five";

    // Back: the selection held on opening (empty) comes back.
    panel->clickBack();
    EXPECT_TRUE(Package::getSelectedMaterials().empty());
    touchRow(panel, 1);
    panel->clickSure();
    EXPECT_EQ(Package::getSelectedMaterials(), std::vector<uint64_t>{1}) << "confirm keeps the change";

    // At the cap: the same kind is taken, another kind refused.
    Package::resetSelectMaterials({});
    fill("thisid=100 baseid=7003 num=1 equipid=7003 level=10 maxlevel=10");
    panel->refreshTableView();
    touchRow(panel, 7);
    EXPECT_TRUE(Package::isMaterialsSelected(7));
    touchRow(panel, 2);
    EXPECT_EQ(toasts(), std::vector<std::string>{"只能同名"});
    EXPECT_FALSE(Package::isMaterialsSelected(2));
}

// The details: level 0 has no " +", the next value grows; at the level cap
// the experience reads "-"; no bond shows hasNoFriend. Take-off: short of
// coins opens the money tree, short of gems the gem pop-up, enough sends
// UnequipItem and closes both panels.
TEST_F(TreasureScreens, DetailsAndTakeOff) {
    hero(3);
    fill(
        "thisid=1 baseid=7003 num=1 owner=1001 equipid=7003 level=0 maxlevel=40\n"
        "thisid=2 baseid=7004 num=1 owner=1001 equipid=7004 level=40 maxlevel=40");
    Package* bag = Package::instance();
    bag->setTreasureInfoId(1);
    TreasureInfoPanel* info = open<TreasureInfoPanel>();
    ASSERT_NE(info, nullptr);
    info->refreshView();
    EXPECT_EQ(text(info->getMember("name")), "六韬卷");
    EXPECT_EQ(text(info->getMember("curProperty")), "攻击 +20.00%");
    EXPECT_EQ(text(info->getMember("nextProperty")), "攻击   25.00%");
    EXPECT_EQ(text(info->getMember("needExp")), "100");
    EXPECT_TRUE(shown(info->getMember("hasNoFriend")));
    EXPECT_FALSE(shown(info->getMember("friend1")));
    ASSERT_NE(info->getExpBar(), nullptr);
    EXPECT_FALSE(shown(info->getMember("expBar")));

    bag->setTreasureInfoId(2);
    info->refreshView();
    EXPECT_EQ(text(info->getMember("name")), "赤兔 +40");
    EXPECT_EQ(text(info->getMember("curExp")), "-");
    EXPECT_EQ(text(info->getMember("needExp")), "-");

    // Coins: 500 needed.
    bag->setTreasureInfoId(1);
    info->refreshView();
    SceneMainCharacter::instance()->setUserMoney(499);
    info->clickDown();
    TreasureDown* down = nullptr;
    for (engine::Node* child : info->getChildren()) {
        if (auto* found = dynamic_cast<TreasureDown*>(child)) {
            down = found;
        }
    }
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(text(down->getMember("m_pNumLabel")), "500");
    down->press(TreasureDown::kConfirmTag);
    bool tree = false;
    for (engine::Node* child : info->getChildren()) {
        tree = tree || dynamic_cast<MakeMoneyTreePanel*>(child) != nullptr;
    }
    EXPECT_TRUE(tree) << "short of coins: the money tree on the details";
    EXPECT_TRUE(sent<msg::UnequipItem>().empty());

    // Gems: 50 needed.
    bag->setTreasureInfoId(2);
    SceneMainCharacter::instance()->setUserGold(49);
    down->press(TreasureDown::kConfirmTag);
    EXPECT_TRUE(sent<msg::UnequipItem>().empty()) << "short of gems";

    SceneMainCharacter::instance()->setUserGold(50);
    info->setBackPanel(TURN_INFO_POPUP);
    down->press(TreasureDown::kConfirmTag);
    const std::vector<msg::UnequipItem> offs = sent<msg::UnequipItem>();
    ASSERT_EQ(offs.size(), 1u);
    EXPECT_EQ(offs[0].equipid(), 2u);
    EXPECT_EQ(down->getParent(), nullptr);
    EXPECT_EQ(info->getParent(), nullptr) << "the pop-up details close";
}

// Strengthening: nothing chosen gives 13004; one key finding nothing 13002
// and an empty list; two taps within 3 s of server time send one request,
// a server time going back ends the lock; too many same-name materials ask
// TreasureTongMing first, whose confirm sends once; at L = C gainMaxTip.
TEST_F(TreasureScreens, StrengtheningLockAndWarning) {
    fill(
        "thisid=100 baseid=7003 num=1 equipid=7003 level=5 maxlevel=35\n"
        "thisid=1 baseid=7003 num=1 equipid=7003 maxlevel=40\n"
        "thisid=2 baseid=7002 num=1 owner=1001 equipid=7002 maxlevel=40");
    Package::instance()->setStrengthId(100);
    TreasureStrengthenPanel* panel = open<TreasureStrengthenPanel>();
    ASSERT_NE(panel, nullptr);
    panel->updateBaseInfo();
    EXPECT_EQ(text(panel->getMember("curLevel")), "5");
    EXPECT_EQ(text(panel->getMember("curLevelLimit")), "35");
    EXPECT_FALSE(shown(panel->getMember("gainMaxTip")));

    panel->clickStr();
    EXPECT_EQ(toasts(), std::vector<std::string>{"未选材料"});
    EXPECT_TRUE(sent<msg::EquipEnhance>().empty());

    // One material of the same name: (40 - 35) / 10 = 0 allows none, so the warning.
    Package::resetSelectMaterials({1});
    panel->updateBaseInfo();
    ASSERT_NE(panel->getMaterialEffect(0), nullptr);
    EXPECT_TRUE(shown(panel->getMaterialEffect(0))) << "a same-name material lights its slot";
    panel->clickStr();
    TreasureTongMing* warning = nullptr;
    for (engine::Node* child : panel->getChildren()) {
        if (auto* found = dynamic_cast<TreasureTongMing*>(child)) {
            warning = found;
        }
    }
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(text(warning->getMember("level")), "40");
    EXPECT_EQ(warning->getEventLockMode(), engine::Node::EVENT_LOCK_ALL);
    EXPECT_TRUE(sent<msg::EquipEnhance>().empty());
    panel->clickStr();
    EXPECT_TRUE(sent<msg::EquipEnhance>().empty()) << "asks once while the warning is up";
    warning->clickSure();
    std::vector<msg::EquipEnhance> requests = sent<msg::EquipEnhance>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].itemid(), 100u);
    EXPECT_EQ(requests[0].material_size(), 1);
    EXPECT_TRUE(panel->getNeedJudge());
    EXPECT_TRUE(panel->isLockOtherBtn());

    // A second tap inside the lock sends nothing; a time before the lock ends it.
    panel->setNeedJudge(false);
    panel->clickStr();
    EXPECT_EQ(sent<msg::EquipEnhance>().size(), 1u);
    panel->setLockTime(GameTime::instance()->GetServerMSTime() + 60000);
    EXPECT_FALSE(panel->isLockOtherBtn()) << "a server time that goes back does not extend it";
    panel->setLockTime(GameTime::instance()->GetServerMSTime() - 3001);
    EXPECT_FALSE(panel->isLockOtherBtn()) << "over after 3 s";

    // One key: the only unworn treasure other than the strengthened one.
    Package::resetSelectMaterials({});
    fill("thisid=1 baseid=7003 num=1 owner=1001 equipid=7003 maxlevel=40");
    panel->oneKeyAdd();
    EXPECT_EQ(toasts(), std::vector<std::string>{"没有材料"});
    EXPECT_TRUE(Package::getSelectedMaterials().empty());

    // At the item's cap.
    fill("thisid=100 baseid=7003 num=1 equipid=7003 level=35 maxlevel=35");
    panel->updateBaseInfo();
    EXPECT_TRUE(shown(panel->getMember("gainMaxTip")));
    EXPECT_FALSE(shown(panel->getMember("currentExp")));
}

// Forging: 800 with its two materials (3 of 5 in the red font, 1 of 1 in
// the green), a 3-star owner may forge into 801 (needs 3); its lines are the
// flat attack (the 0.6 life not shown); 801's critical and dodge show with
// one decimal and the third line hidden. At the top: topLevelLabel and the
// refusal.
TEST_F(TreasureScreens, Forging) {
    hero(3);
    fill(
        "thisid=1 baseid=800 num=1 owner=1001 equipid=800\nthisid=2 baseid=900 num=3\nthisid=3 baseid=901 "
        "num=1\n"
        "thisid=4 baseid=801 num=1 equipid=801");
    EquipPromote* forge = open<EquipPromote>();
    ASSERT_NE(forge, nullptr);
    forge->setEquipId(1);
    forge->setOwnId(kCard);
    forge->setLayerData();
    EXPECT_EQ(text(forge->getMember("HPLabel1")), "+5");
    EXPECT_FALSE(shown(forge->getMember("atkLabel1"))) << "life 0.6 counts as nothing";
    EXPECT_EQ(text(forge->getMember("HPLabel2")), "+2.5%");
    EXPECT_EQ(text(forge->getMember("atkLabel2")), "+1.2%");
    EXPECT_FALSE(shown(forge->getMember("defLabel2")));
    EXPECT_FALSE(shown(forge->getMember("wuJiangLevelLabel")));
    ASSERT_EQ(forge->getMaterials().size(), 2u);
    ASSERT_NE(forge->getMaterialCell(0), nullptr);
    auto* red = dynamic_cast<engine::LabelBMFont*>(forge->getMaterialCell(0)->getMember("numbmFont"));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(text(red), "3/5");
    EXPECT_EQ(forge->getMaterialCell(0)->getFontFile(), "images/num_forgered.fnt");
    auto* green = dynamic_cast<engine::LabelBMFont*>(forge->getMaterialCell(1)->getMember("numbmFont"));
    EXPECT_EQ(text(green), "1/1");
    EXPECT_EQ(forge->getMaterialCell(1)->getFontFile(), "images/num_forgegreen.fnt");
    EXPECT_FALSE(forge->checkDuanZao()) << "two iron short";

    fill("thisid=2 baseid=900 num=5");
    forge->setLayerData();
    ASSERT_TRUE(forge->checkDuanZao()) << "the owner's star equals the need";
    forge->press(EquipPromote::kForgeTag);
    EXPECT_EQ(sent<msg::EquipLevelup>().size(), 1u);

    hero(2);
    forge->setLayerData();
    EXPECT_TRUE(shown(forge->getMember("wuJiangLevelLabel")));
    forge->press(EquipPromote::kForgeTag);
    EXPECT_EQ(toasts(), std::vector<std::string>{"条件不符哦..."});

    forge->setEquipId(4);
    forge->setOwnId(0);
    forge->setLayerData();
    EXPECT_TRUE(shown(forge->getMember("topLevelLabel")));
    EXPECT_FALSE(shown(forge->getMember("nextLayer")));
    forge->press(EquipPromote::kForgeTag);
    EXPECT_EQ(toasts(), std::vector<std::string>{"条件不符哦..."});
    EXPECT_EQ(sent<msg::EquipLevelup>().size(), 1u);
}

// The experience a level needs, from a hostile upgrade row: both treasure
// panels show the row's unsigned figure and fill the bar by it (50 held).
TEST_F(TreasureScreens, ExperienceNeedsPastIntShowAndFillAsTheRowSays) {
    fill("thisid=100 baseid=7003 num=1 equipid=7003 level=0 maxlevel=40 exp=50");
    Package* bag = Package::instance();
    bag->setStrengthId(100);
    bag->setTreasureInfoId(100);
    const struct {
        uint32_t exp;  // row 10001, the need of level 1
        const char* text;
        float percent;
    } cases[] = {
        {100u, "100", 50.0f},
        {0u, "0", 0.0f},
        {2147483647u, "2147483647", 2.32830644e-06f},
        {2147483648u, "2147483648", 2.32830644e-06f},
        {4294967295u, "4294967295", 1.16415322e-06f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exp);
        ZovTest::editRow(tbx::itemlistupgrade(), 10001,
                         [&](pb::itemlistupgrade_upgrade& row) { row.set_exp(c.exp); });
        TreasureStrengthenPanel* forge = open<TreasureStrengthenPanel>();
        ASSERT_NE(forge, nullptr);
        forge->updateBaseInfo();
        EXPECT_EQ(text(forge->getMember("currentExp")), "50");
        EXPECT_EQ(text(forge->getMember("needExp")), c.text);
        ASSERT_NE(forge->getExpBar(), nullptr);
        EXPECT_FLOAT_EQ(forge->getExpBar()->getPercentage(), c.percent);
        TreasureInfoPanel* info = open<TreasureInfoPanel>();
        ASSERT_NE(info, nullptr);
        info->refreshView();
        EXPECT_EQ(text(info->getMember("needExp")), c.text);
        ASSERT_NE(info->getExpBar(), nullptr);
        EXPECT_FLOAT_EQ(info->getExpBar()->getPercentage(), c.percent);
    }
}

// The forging lines over hostile values in a downloaded equipment row: below
// 1 (or NaN) no line, past unsigned the line shows its top.
TEST_F(TreasureScreens, ForgingLinesOverHostileValues) {
    const struct {
        float life;
        const char* text;  // null: no line
    } cases[] = {
        {-3.0f, nullptr},       {std::nanf(""), nullptr},       {HUGE_VALF, "+4294967295"},
        {1e10f, "+4294967295"}, {2147483648.0f, "+2147483648"}, {9223372036854775808.0f, "+4294967295"},
        {2.9f, "+2"},
    };
    for (const auto& c : cases) {
        pb::equipmentdata_equipment row;
        row.set_equip_hp(c.life);
        std::vector<PropertyInfo> lines;
        EquipPromote::setStructInfo(row, lines);
        if (c.text == nullptr) {
            EXPECT_TRUE(lines.empty()) << c.life;
        } else {
            ASSERT_EQ(lines.size(), 1u) << c.life;
            EXPECT_EQ(lines[0].icon, "zb_shengming.png");
            EXPECT_EQ(lines[0].text, c.text) << c.life;
        }
    }
}

// Combining over a 2235 the gateway pushed: six fragments at 30...330
// degrees, four at 0...270; the strip opens on the lowest type with
// something to assemble; not ready gives 13005 and sends nothing; ready sends
// the 22 bytes of 2236; the reply plays the effect and the end of its light
// opens the result popup on the new treasure.
TEST_F(TreasureScreens, CombiningOnTheRing) {
    ASSERT_TRUE(deliver(loopservers::composeTreasureDataCommand(2, {{7101, 2}, {7102, 1}})));
    ArtifactsCombine* combine = open<ArtifactsCombine>();
    ASSERT_NE(combine, nullptr);
    ASSERT_NE(combine->getStrip(), nullptr);
    combine->getStrip()->onEnter();
    EXPECT_EQ(combine->getStrip()->getType(), 1);

    combine->refreshLayerByID(7001);
    EXPECT_FALSE(combine->isNotReady());
    for (int i = 0; i < ArtifactsCombine::kRing; ++i) {
        AnimateNode* node = combine->getRingNode(i);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->isVisible());
        EXPECT_FLOAT_EQ(node->getRotation(), 30.0f + 60.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(ArtifactsCombine::innerOf(node)->getRotation(), -node->getRotation());
        EXPECT_NE(ArtifactsCombine::innerOf(node)->getChildByTag(ArtifactsCombine::kFragmentTag), nullptr);
    }
    combine->refreshLayerByID(7004);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(combine->getRingNode(i)->getRotation(), 90.0f * static_cast<float>(i));
    }
    EXPECT_EQ(combine->getStrip()->getType(), 2) << "the strip follows the treasure's place";
    EXPECT_TRUE(combine->isNotReady());
    combine->press(ArtifactsCombine::kCombineTag);
    EXPECT_EQ(toasts(), std::vector<std::string>{"碎片不足"});

    combine->refreshLayerByID(7001);
    const size_t before = _gateway->gameCommands().size();
    combine->press(ArtifactsCombine::kCombineTag);
    ASSERT_TRUE(_gateway->waitForCommand(2236, 5000));
    const std::vector<loopservers::Received> commands = _gateway->gameCommands();
    ASSERT_GT(commands.size(), before);
    const loopservers::Bytes& body = commands.back().body;
    ASSERT_GE(body.size(), 22u);
    uint32_t treasure = 0;
    uint64_t thisId = 1;
    std::memcpy(&treasure, body.data() + 10, 4);
    std::memcpy(&thisId, body.data() + 14, 8);
    EXPECT_EQ(treasure, 7001u);
    EXPECT_EQ(thisId, 0u);

    ASSERT_TRUE(deliver(loopservers::composeTreasureCommand(7001, 555)));
    EXPECT_EQ(combine->getNewThisId(), 555u);
    combine->completedAnimationSequenceNamed(combine->getRingNode(0), "gem_p", false, false);
    AnimateNode* light = nullptr;
    for (engine::Node* child : combine->getChildren()) {
        if (auto* node = dynamic_cast<AnimateNode*>(child);
            node != nullptr && node->getAniDelegate() == combine && node != combine->getRingNode(0)) {
            light = node;
        }
    }
    ASSERT_NE(light, nullptr);
    combine->completedAnimationSequenceNamed(light, "buildin", false, false);
    ArtifactsCombineHint* hint = nullptr;
    for (engine::Node* child : combine->getChildren()) {
        if (auto* found = dynamic_cast<ArtifactsCombineHint*>(child)) {
            hint = found;
        }
    }
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getTreasureId(), 7001u);
    EXPECT_EQ(hint->getTreasureThisId(), 555u);
    EXPECT_EQ(text(hint->getMember("m_pNameLabel")), "饕餮鼎");
}

// The sources of a forging material: iron (900) drops in stage 101 (open),
// 201 (behind a stage not cleared) and 301 (open, in a chapter of type 3). The material cell
// opens the sources on the material and the forged item; a closed stage opens
// nothing; an open one opens the stage entry in its chapter's mode with the
// road back in the session; back forges the same item again.
TEST_F(TreasureScreens, ForgingMaterialSources) {
    loadWholeTable(tbx::mapdata(), R"(
        datas { tbxid: 101 id: 101 name: "桃林" drop: 9 }
        datas { tbxid: 201 id: 201 pre_id: 199 name: "虎牢" drop: 9 }
        datas { tbxid: 301 id: 301 name: "长坂" drop: 9 })");
    loadWholeTable(tbx::droplistdata(), R"(datas { tbxid: 9 id: 9 dropItemId: "900" })");
    loadWholeTable(tbx::mapcopydata(), R"(
        datas { tbxid: 1 id: 1 areaId: "[101, 201]" Type: 1 }
        datas { tbxid: 3 id: 3 areaId: "[301]" Type: 3 })");
    GamePassInfo::destroy();
    hero(3);
    fill("thisid=1 baseid=800 num=1 owner=1001 equipid=800\nthisid=2 baseid=900 num=3");
    EquipPromote* forge = open<EquipPromote>();
    EquipPromotePart* sources = open<EquipPromotePart>();
    ASSERT_NE(forge, nullptr);
    ASSERT_NE(sources, nullptr);
    forge->setEquipId(1);
    forge->setLayerData();
    ASSERT_NE(forge->getMaterialCell(0), nullptr);
    forge->getMaterialCell(0)->buttonCallback(nullptr, 0);
    EXPECT_EQ(sources->getDaoJuId(), 900u);
    EXPECT_EQ(sources->getThisId(), 1u);
    EXPECT_EQ(text(sources->getMember("daojuLabel")), "铁");
    engine::TableView* table = sources->getTableView();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(sources->numberOfCellsInTableView(table), 3u);
    EXPECT_EQ(sources->cellSizeForTable(table).width, 588.0f);
    EXPECT_EQ(sources->cellSizeForTable(table).height, 93.0f);

    struct Case {
        unsigned index;
        int stage;
        bool opens;
        bool sweepMode;
    };
    const Case cases[] = {{1, 201, false, false}, {0, 101, true, false}, {2, 301, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        engine::TableViewCell* cell = table->cellAtIndex(c.index);
        ASSERT_NE(cell, nullptr);
        auto* row = dynamic_cast<ChoosePasscell*>(cell->getChildByTag(EquipPromotePart::kStageTag));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getStage(), c.stage);
        sources->tableCellTouched(table, cell);
        auto* entry = dynamic_cast<EnterBattleTips*>(GuiManager::instance()->getPanel("EnterBattleTips"));
        if (!c.opens) {
            EXPECT_EQ(entry, nullptr);
            continue;
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->getParent(), sources);
        EXPECT_EQ(entry->getPassId(), static_cast<uint32_t>(c.stage));
        EXPECT_EQ(entry->isJingYing(), c.sweepMode);
    }
    gamedata* session = gamedata::instance();
    EXPECT_EQ(session->getPassPanelName(), "EquipPromotePart");
    EXPECT_EQ(session->getDaoJuId(), 900u);
    EXPECT_EQ(session->getThisId(), 1u);

    forge->setEquipId(0);
    sources->back();
    EXPECT_EQ(forge->getEquipId(), 1u) << "forging again on the same item";
    EXPECT_EQ(text(forge->getMember("curNamettf")), "铁剑");
}

// The bond tip: treasure 7003 is named by a bond of heroes 101 and 102; the
// second head's tip shows that hero's title, the bond's name and text; the
// release hides it.
TEST_F(TreasureScreens, BondTipShowsTheHeroOfTheHead) {
    loadWholeTable(tbx::unitdata(),
                   R"(datas { tbxid: 101 id: 101 name: "赵云" } datas { tbxid: 102 id: 102 name: "张飞" })");
    loadWholeTable(tbx::jiBanTreasure_data(), R"(
        datas { tbxid: 40 id: 40 jiBanName: "龙胆" jiBanDesc: "攻击提高" heroId: "101;102" treasureID: "7003" })");
    RelationData::destroy();
    fill("thisid=1 baseid=7003 num=1 equipid=7003 level=0 maxlevel=40");
    Package::instance()->setTreasureInfoId(1);
    TreasureInfoPanel* info = open<TreasureInfoPanel>();
    ASSERT_NE(info, nullptr);
    info->refreshView();
    EXPECT_TRUE(shown(info->getMember("friend2")));
    EXPECT_FALSE(shown(info->getMember("friend3")));
    info->showFriendInfo(1);
    auto* tip = dynamic_cast<JiBanTipForTre*>(info->getFriendTip());
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(text(tip->getMember("title")), "张飞  六韬卷");
    EXPECT_EQ(text(tip->getMember("itemName")), "龙胆");
    EXPECT_EQ(text(tip->getMember("itemDesc")), "攻击提高");
    ASSERT_NE(tip->getHeader(), nullptr);
    EXPECT_EQ(tip->getHeader()->getParent(), tip->getMember("icon")->getParent());
    info->ccTouchEnded(nullptr);
    EXPECT_FALSE(tip->isVisible());
    RelationData::destroy();
}

// Going back from the details and the combine panel: the hero details are
// marked as returned to from a treasure screen; the task panel shows the tab
// it was left on (the store's type 2: the daily tab).
TEST_F(TreasureScreens, ReturnsToTheHeroDetailsAndTheTaskPanel) {
    fill("thisid=1 baseid=7003 num=1 owner=1001 equipid=7003 level=0 maxlevel=40");
    Package::instance()->setTreasureInfoId(1);
    auto* hero = dynamic_cast<HeroInfoPanel*>(GuiManager::instance()->getOrCreatePanel("HeroInfoPanel"));
    auto* tasks = dynamic_cast<TaskPanel*>(GuiManager::instance()->getOrCreatePanel("TaskPanel"));
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(tasks, nullptr);
    TreasureInfoPanel* info = open<TreasureInfoPanel>();
    ASSERT_NE(info, nullptr);
    info->setBackPanel(TURN_HERO_INFO);
    TaskManager::instance()->setPanelType(2);
    EXPECT_FALSE(hero->getBackFromTreasure());
    info->clickClose();
    EXPECT_TRUE(hero->getBackFromTreasure());
    EXPECT_EQ(tasks->getTab(), 1);

    tasks->click(0);
    TaskManager::instance()->setPanelType(2);
    ArtifactsCombine* combine = open<ArtifactsCombine>();
    ASSERT_NE(combine, nullptr);
    combine->press(ArtifactsCombine::kBackTag);
    EXPECT_EQ(tasks->getTab(), 1);
    TaskManager::instance()->setPanelType(0);
}

}  // namespace
