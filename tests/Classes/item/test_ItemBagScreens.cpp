// The item bag's screens from their layouts over the loopback gateway's bag
// records: the icon and the row, the bag with its tabs, rows and action bar,
// the choose-one box and the tips, the bar's actions and the hints, using
// and selling items and fragments, and the gear rank dialogs.
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BagReplies.h"
#include "CardQueries.h"
#include "ChoosePasscellInLayer.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "CoverBtn.h"
#include "CreateName.h"
#include "GachaPanel.h"
#include "GameMainUi.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "HeroInfoPanel.h"
#include "ItemBagPanel.h"
#include "ItemBtnsPanel.h"
#include "ItemChoosePanel.h"
#include "ItemDrawing.h"
#include "ItemInfoPanel.h"
#include "ItemPanels.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "SellChipTip.h"
#include "SellItemPanel.h"
#include "ShortageHints.h"
#include "SingleItemIcon.h"
#include "SingleItemPanel.h"
#include "TableCatalogue.h"
#include "UpgradeDirectly.h"
#include "UseItemPanel.h"
#include "YiJianBuQuanConfirm.h"
#include "ZovGuiManager.h"
#include "card.pb.h"
#include "droplistchoose.pb.h"
#include "engine/nodes/Node.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/Control.h"
#include "equipmentdata.pb.h"
#include "errorcode.pb.h"
#include "gachaHintCash.h"
#include "itemlistZbType.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistforgeLevel.pb.h"
#include "itemlistquality.pb.h"
#include "massive.pb.h"
#include "message.pb.h"
#include "notifymanager.h"
#include "star_effect_data.pb.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "unitzb.pb.h"
#include "vipRight_funcOn.pb.h"

namespace {

using ZovTest::loadTable;

// The card id the gear dialogs are given and the fake card store answers to. The bag fixtures
// write owner=1001 as plain text, so that number does not follow a change made here.
constexpr uint64_t kCard = 1001;

// The card store as the bag's panels see it.
struct FakeCards : item::CardQueries {
    // Empty until a test assigns it, so every lookup misses at first. It holds a copy: a test that
    // edits its own facts afterwards must assign them again before a panel can see the change.
    std::optional<item::CardFacts> hero;
    // Answers only for the id of the hero it holds; an empty store or another id gives nullopt.
    std::optional<item::CardFacts> card(uint64_t id) const override {
        return hero && hero->id == id ? hero : std::nullopt;
    }
};

std::string text(const engine::Node* node) {
    return item::textOf(node);
}

// A null node counts as not shown, so a "not shown" check also passes for a member the layout does
// not have.
bool shown(const engine::Node* node) {
    return node != nullptr && node->isVisible();
}

// Compares the three colour channels. The node must exist here, as a null is not accepted the way
// shown() accepts it.
bool sameColour(const engine::Node* node, const engine::Color3B& c) {
    const engine::Color3B& have = node->getColor();
    return have.r == c.r && have.g == c.g && have.b == c.b;
}

// Each test gets a logged-in session over the loopback gateway with small tables. Bag contents
// arrive as delivered records, requests are read back from what the gateway received, and panels
// stay alive either under _kept or through _held.
class ItemBagScreens : public PropertyRoadTest {
  protected:
    // Loads the tables, clears the message queue, resets the gateway's configuration and logs in,
    // and then hooks up the card store. A test that needs another row calls loadTable again in its
    // own body.
    void SetUp() override {
        PropertyRoadTest::SetUp();
        // Tabs: 1 consumables, 2 equipment, 3 materials, 4 souls. 7001 a
        // treasure with three star effects; 933 a box of three choices;
        // 9985 the rename item; 950 a gear piece of hero 101's rank 0.
        loadTable(tbx::itemlistdata(), R"(
            datas { tbxid: 900 item_id: 900 id: 900 name: "经验丹" type: 1 type_name: "道具" biaoQian: 1 addMax: 999 level: 2 sortValue: 10 canUse: 1 canSell: 1 sellPrice: 20 sellCashID: 9998 description: "经验" }
            datas { tbxid: 901 item_id: 901 id: 901 name: "体力丹" type: 1 biaoQian: 1 addMax: 999 level: 1 sortValue: 30 canUse: 0 canSell: 0 sellPrice: 30 }
            datas { tbxid: 902 item_id: 902 id: 902 name: "招贤令" type: 1 biaoQian: 1 addMax: 1 level: 1 sortValue: 20 canUse: 1 canSell: 1 sellPrice: 30000000 }
            datas { tbxid: 7001 item_id: 7001 id: 7001 name: "饕餮鼎" type: 9 type_name: "宝物" biaoQian: 2 addMax: 1 level: 3 sortValue: 5 canSell: 1 sellPrice: 50 }
            datas { tbxid: 7101 item_id: 7101 id: 7001 name: "鼎碎片" type: 15 biaoQian: 4 addMax: 99 level: 3 sortValue: 1 canSell: 1 sellPrice: 20 }
            datas { tbxid: 7102 item_id: 7102 id: 7001 name: "鼎碎片二" type: 15 biaoQian: 4 addMax: 99 level: 3 sortValue: 1 canSell: 1 sellPrice: 30 }
            datas { tbxid: 933 item_id: 933 id: 933 name: "宝箱" type: 33 biaoQian: 1 addMax: 99 level: 1 sortValue: 1 canUse: 1 }
            datas { tbxid: 9985 item_id: 9985 id: 9985 name: "改名卡" type: 1 biaoQian: 1 addMax: 99 level: 1 canUse: 1 }
            datas { tbxid: 950 item_id: 950 id: 950 name: "青钢剑" type: 6 biaoQian: 2 addMax: 1 level: 1 buyPrice: 40 }
            datas { tbxid: 951 item_id: 951 id: 951 name: "锁子甲" type: 6 biaoQian: 2 addMax: 1 level: 1 buyPrice: 60 }
            datas { tbxid: 9998 item_id: 9998 id: 9998 name: "铜钱" type: 1 itemPicSPEC: "coin_s.png" })");
        // Row 2's stroke colour has two parts where the others have three, which gives the screens
        // a short colour text to read.
        loadTable(tbx::itemlistquality(), R"(
            datas { tbxid: 1 txtColour: "219:219:219" miaoBianColour: "28:28:28" }
            datas { tbxid: 2 txtColour: "108:234:45" miaoBianColour: "22:50" }
            datas { tbxid: 3 txtColour: "80:191:232" miaoBianColour: "0:27:54" })");
        // The equip_level of 2 selects the forge row with the same tbxid, so this treasure's badge
        // is forge2.png. TheTips loads the row again with equip_level 1 to reach the "0.0" icon
        // instead.
        loadTable(tbx::equipmentdata(), R"(datas { tbxid: 7001 equip_level: 2 equip_place: 1 })");
        loadTable(tbx::itemlistforgeLevel(), R"(
            datas { tbxid: 1 forgeIcon: "0.0" } datas { tbxid: 2 forgeIcon: "forge2.png" })");
        // Only the texts are here. The level that lights each effect comes from activate_nature,
        // which TheTreasureRow loads into equipmentdata.
        loadTable(tbx::star_effect_data(), R"(
            datas { tbxid: 71 description: "星一" } datas { tbxid: 72 description: "星二" }
            datas { tbxid: 73 description: "星三" })");
        // The two lists pair up by position: the second entry "901:2" is read as item 901 and goes
        // with the count 6.
        loadTable(tbx::droplistchoose(), R"(
            datas { tbxid: 933 groupItemId: "900:1;901:2;902:3" groupItemNum: "5;6;7" })");
        loadTable(tbx::unitdata(), R"(datas { tbxid: 101 id: 101 name: "赵云" quality: 3 })");
        // The gear cost is found through this row: zb_type 1 leads to the itemlistZbType row 1,
        // whose pieces 950 and 951 have buyPrice 40 and 60. Item 960 is the rank item the
        // completion button looks for in the bag.
        loadTable(tbx::unitzb(), R"(
            datas { tbxid: 101 zb_type: "1" upgradeItem: "960:961" })");
        loadTable(tbx::itemlistZbType(), R"(datas { tbxid: 1 zb_1: 950 zb_2: 951 })");
        // The 4 here is both the VIP level the completion button requires and the number in the
        // rank-up dialog's VIP text.
        loadTable(tbx::vipRight_funcOn(), R"(datas { tbxid: 5 unlockVipLevel: 4 })");
        // The toast checks compare against these texts, so each of the three codes has its own and
        // a wrong code cannot pass for the right one.
        loadTable(tbx::errorcode(), R"(
            datas { tbxid: 10203 alertCn: "宝物穿戴中" } datas { tbxid: 10904 alertCn: "未选择碎片" }
            datas { tbxid: 18006 alertCn: "E18006" })");
        // The queue is a singleton, so a message left by an earlier test could otherwise satisfy
        // toasted().
        notifymanager::instance()->clear();
        configure(loopservers::Config());
        logInRunning();
        // The panels get a pointer to a member of this fixture, so TearDown has to take it back
        // before the fixture is destroyed.
        item::setCardQueries(&_cards);
        _kept = engine::Node::create();
        // A created node is autoreleased; this reference keeps it, and the panels under it, until
        // TearDown releases it.
        _kept->retain();
    }
    // Undoes SetUp and the tests' own references: the card store is unhooked first, then held
    // panels, registered panels, messages and the bag are dropped, then _kept, and the base
    // fixture comes last.
    void TearDown() override {
        item::setCardQueries(nullptr);
        // Gives back the one reference that held() took for each entry.
        for (engine::Node* node : _held) {
            node->release();
        }
        // The panel registry outlives a test. Without this, getOrCreatePanel in the next test
        // could return a panel with the last test's state.
        removePanels({"ItemBagPanel", "ItemBtnsPanel", "UseItemPanel", "SellItemPanel", "ItemChoosePanel",
                      "ItemInfoPanel", "UpgradeDirectly", "gachaHintCash", "GameMainUi", "CreateName"});
        notifymanager::instance()->clear();
        // Drops the bag's records and the fragments marked for sale, so the next test begins with
        // an empty bag and no marks.
        Package::destroy();
        _kept->release();
        PropertyRoadTest::TearDown();
    }
    // Delivers bag records written one per line, where thisid names the stack and baseid the
    // item's table row. The ASSERT only leaves this function, so after a failed delivery the
    // calling test still runs on.
    void fill(const std::string& fixture) {
        ASSERT_TRUE(deliver(loopservers::refreshObjectCommand(fixture)));
    }
    // Gets the registered panel, or creates it, and enters it by hand because it is not placed in
    // a running scene. The tests that open the bag therefore call onExit themselves at the end.
    // Null comes back when the panel is not a T.
    template <class T>
    static T* open() {
        auto* panel = dynamic_cast<T*>(GuiManager::instance()->getOrCreatePanel(T::msClassTypeName));
        // A panel that is already running must not be entered a second time.
        if (panel != nullptr && !panel->isRunning()) {
            panel->onEnter();
        }
        return panel;
    }
    // Returns all the messages of type M the gateway has received so far in the test, not just the
    // new ones. A check that the size is still 1 after another click thus means that the click
    // sent nothing.
    template <class M>
    std::vector<M> sent() {
        EXPECT_TRUE(deliver(std::vector<loopservers::Bytes>{}));  // anything sent before has arrived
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
            texts.push_back(info.text);
        }
        return texts;
    }
    // Looks for the exact text anywhere in the waiting queue. A message from an earlier step of
    // the same test counts too, so clear the queue first where that matters.
    static bool toasted(const std::string& wanted) {
        for (const std::string& t : toasts()) {
            if (t == wanted) {
                return true;
            }
        }
        return false;
    }
    // The rows the bag list shows, top first.
    static std::vector<SingleItemPanel*> rows(ItemBagPanel* bag) {
        // Cells without a row are left out, and a missing table gives an empty list. The tests
        // fetch the list again after a touch or a delivery, because a reload may replace the rows.
        std::vector<SingleItemPanel*> list;
        engine::TableView* table = bag->getTableView();
        for (unsigned i = 0; table != nullptr && i < bag->numberOfCellsInTableView(table); ++i) {
            if (SingleItemPanel* row = ItemBagPanel::rowOf(table->cellAtIndex(i))) {
                list.push_back(row);
            }
        }
        return list;
    }
    // A panel built alone (autoreleased) kept for the test.
    template <class T>
    T* kept(T* panel) {
        // A null is passed through, so the caller's ASSERT_NE reports the failed creation.
        // Otherwise the parent's reference keeps the panel alive until TearDown.
        if (panel != nullptr) {
            _kept->addChild(panel);
        }
        return panel;
    }
    // A registered panel, held for the test while it leaves its parents.
    template <class T>
    T* held(T* panel) {
        // The extra reference lets a panel close itself while the test still reads its parent or
        // adds it again. TearDown releases it.
        if (panel != nullptr) {
            panel->retain();
            _held.push_back(panel);
        }
        return panel;
    }
    FakeCards _cards;
    engine::Node* _kept = nullptr;  // retained
    // One entry for each retain() made by held().
    std::vector<engine::Node*> _held;
};

// Counts: the one text function, and the icon's count from an id and from
// the bag.
TEST_F(ItemBagScreens, CountsAndTheIconsCount) {
    struct Case {
        int64_t count;
        const char* want;
    };
    // The limit is ten million: 9999999 is still written out, and 10000000 is the first count
    // shown as the word.
    for (const Case& c : {Case{1, "1"}, Case{9999999, "9999999"}, Case{10000000, "大量"}}) {
        EXPECT_EQ(item::countText(c.count), c.want) << c.count;
    }
    // Stack 1 is a plain single item, stack 2 an item whose addMax is 1, and stack 3 sits exactly
    // on the limit for the word.
    fill("thisid=1 baseid=900 num=1\nthisid=2 baseid=902 num=1\nthisid=3 baseid=900 num=10000000");
    auto* icon = kept(ZovGuiManager::createPanelOnly<SingleItemIcon>());
    ASSERT_NE(icon, nullptr);
    engine::Node* hasNum = icon->getMember("hasNum");
    // The call with two arguments takes an item's table id and a count; the one with a single
    // uint64_t takes the thisid of a bag stack. The same count of 1 is hidden by the first and
    // shown by the second.
    icon->updateBaseInfo(900u, 1);
    EXPECT_FALSE(shown(hasNum)) << "a count of 1 from an item id";
    icon->updateBaseInfo(uint64_t{1});
    EXPECT_TRUE(shown(hasNum));
    EXPECT_EQ(text(hasNum), "1") << "a bag stack of 1";
    // Stack 2 is item 902, which can never pile up, so its count is left out even though it comes
    // from the bag.
    icon->updateBaseInfo(uint64_t{2});
    EXPECT_FALSE(shown(hasNum)) << "addMax 1";
    icon->updateBaseInfo(uint64_t{3});
    EXPECT_EQ(text(hasNum), "大量");
    icon->updateBaseInfo(900u, 9999999);
    EXPECT_EQ(text(hasNum), "9999999");
}

TEST_F(ItemBagScreens, TheIconsCrackAndForgeBadges) {
    // The badge pictures are registered here under the names the icon looks up, so the test can
    // compare the very frame a badge displays without any image files.
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    auto* image = new engine::Image();
    // Two by two pixels at four bytes each.
    const unsigned char rgba[16] = {};
    ASSERT_TRUE(image->initWithRawData(rgba, 2, 2));
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    // The texture has been built from the image by now, so the test's own reference can go.
    image->release();
    auto frame = [&](const char* name) {
        engine::SpriteFrame* made = engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false,
                                                                engine::Vec2(0, 0), engine::Size(2, 2));
        cache->addSpriteFrame(made, name);
        return made;
    };
    engine::SpriteFrame* crack = frame("bolizha_bao_da.png");
    engine::SpriteFrame* forge = frame("forge2.png");
    // Stack 5 is a soul fragment of type 15. Stack 6 is the treasure, whose equipid leads to the
    // equipment row that has the forge level.
    fill("thisid=5 baseid=7101 num=3\nthisid=6 baseid=7001 num=1 equipid=7001");
    auto* icon = kept(ZovGuiManager::createPanelOnly<SingleItemIcon>());
    ASSERT_NE(icon, nullptr);
    icon->updateBaseInfo(uint64_t{5});
    auto* badge = dynamic_cast<engine::Sprite*>(icon->getMember("crackle"));
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_TRUE(badge->isFrameDisplayed(crack));
    EXPECT_FALSE(shown(icon->getMember("forgeLevel")));
    // The same icon goes from a fragment to a treasure, so this also checks that the crack from
    // the previous item is taken away.
    icon->updateBaseInfo(uint64_t{6});
    EXPECT_FALSE(badge->isVisible()) << "a treasure has no crack";
    auto* forgeBadge = dynamic_cast<engine::Sprite*>(icon->getMember("forgeLevel"));
    ASSERT_NE(forgeBadge, nullptr);
    EXPECT_TRUE(forgeBadge->isVisible());
    EXPECT_TRUE(forgeBadge->isFrameDisplayed(forge));
}

// The row of a treasure: its name with the enhance level, the main
// attribute, and the star effects lit up to the level.
TEST_F(ItemBagScreens, TheTreasureRow) {
    // Each activate_nature pair is an effect id and the level that lights it: 71 at 1, 72 at 4 and
    // 73 at 8. The row has no attribute values, which makes the main attribute 0.
    loadTable(tbx::equipmentdata(), R"(
        datas { tbxid: 7001 equip_place: 1 equip_levelNeed: 0 activate_nature: "71,1;72,4;73,8" })");
    fill(
        "thisid=6 baseid=7001 num=1 equipid=7001 level=0\nthisid=7 baseid=7001 num=1 equipid=7001 level=3\n"
        "thisid=8 baseid=900 num=4");
    auto* row = kept(ZovGuiManager::createPanelOnly<SingleItemPanel>());
    ASSERT_NE(row, nullptr);
    row->setItemId(6);
    row->updateBaseInfo();
    // Level 0 adds nothing to the name; the "+3" below appears only for an enhanced treasure.
    EXPECT_EQ(text(row->getMember("itemName")), "饕餮鼎");
    EXPECT_EQ(text(row->getMember("itemType")), "神兵");
    EXPECT_FALSE(shown(row->getMember("treasureProp1"))) << "a main attribute of 0";
    row->setItemId(7);
    row->updateBaseInfo();
    EXPECT_EQ(text(row->getMember("itemName")), "饕餮鼎 +3");
    // The counts are asked of the bag's own functions first, so a misread table fails here and not
    // as a puzzling colour further down.
    const size_t all = Package::getAllActiveProp(7001).size();
    const size_t active = Package::getAbleActiveProp(7001, 3).size();
    ASSERT_EQ(all, 3u) << "the table's three star effects";
    ASSERT_EQ(active, 1u) << "one reached at level 3";
    // treasureProp1 is the main attribute's line, so the three effects fill treasureProp2 to
    // treasureProp4 and treasureProp5 has nothing to show. At level 3 only the effect needing
    // level 1 is lit.
    EXPECT_TRUE(sameColour(row->getMember("treasureProp2"), SingleItemPanel::kActiveStar));
    EXPECT_TRUE(sameColour(row->getMember("treasureProp3"), SingleItemPanel::kInactiveStar));
    EXPECT_TRUE(sameColour(row->getMember("treasureProp4"), SingleItemPanel::kInactiveStar));
    EXPECT_TRUE(shown(row->getMember("treasureProp4")));
    EXPECT_FALSE(shown(row->getMember("treasureProp5")));
    EXPECT_EQ(text(row->getMember("treasureProp2")), "星一");
    // The row is used again for an item that is no treasure, so the treasure lines left from stack
    // 7 have to disappear.
    row->setItemId(8);
    row->updateBaseInfo();
    EXPECT_EQ(text(row->getMember("otherDesc")), "经验");
    EXPECT_FALSE(shown(row->getMember("treasurePropLayer")));
}

// The bag on its fixture layout: the empty tab, the order of the rows, the
// tab state on re-entry, the pressed row and the bar, and a removal reloading.
TEST_F(ItemBagScreens, TheBagTabsRowsAndBar) {
    auto* bag = open<ItemBagPanel>();
    ASSERT_NE(bag, nullptr);
    EXPECT_TRUE(shown(bag->getMember("noItems"))) << "an empty bag";
    // The bag is already open, so the records themselves must refresh the list and hide the empty
    // notice.
    fill("thisid=1 baseid=900 num=5\nthisid=2 baseid=901 num=2\nthisid=3 baseid=902 num=1");
    EXPECT_FALSE(shown(bag->getMember("noItems")));
    std::vector<SingleItemPanel*> list = rows(bag);
    ASSERT_EQ(list.size(), 3u);
    // The sort values are 10, 30 and 20 for stacks 1, 2 and 3, so the order from the top is 1, 3,
    // 2.
    EXPECT_EQ(list[0]->getItemId(), 1u) << "sortValue 10 on top";
    EXPECT_EQ(list[2]->getItemId(), 2u) << "sortValue 30 at the bottom";

    // click() counts tabs from 0 while the tables' biaoQian counts from 1, so 2 is the materials
    // tab.
    bag->click(2);
    EXPECT_TRUE(shown(bag->getMember("noItems"))) << "no materials";
    // Leaves the bag on the third tab and enters it again; it must come back on the first one,
    // with the button and red point order to match.
    bag->onExit();
    bag->onEnter();
    EXPECT_EQ(bag->getCurrentTab(), 0);
    ASSERT_NE(bag->tabButton(0), nullptr);
    EXPECT_EQ(bag->tabButton(0)->getZOrder(), CoverBtn::kPressedZOrder);
    // The red points are numbered from 1, so redPoint1 belongs to tab 0 and redPoint3 to the tab
    // left before.
    EXPECT_EQ(bag->getMember("redPoint1")->getZOrder(), ItemBagPanel::kChosenRedPointZ);
    EXPECT_EQ(bag->getMember("redPoint3")->getZOrder(), ItemBagPanel::kOtherRedPointZ);

    engine::TableView* table = bag->getTableView();
    // Two rows are touched in turn: only the second may stay marked, and the bar and the chosen id
    // must both follow it.
    bag->tableCellTouched(table, table->cellAtIndex(0));
    bag->tableCellTouched(table, table->cellAtIndex(1));
    list = rows(bag);
    EXPECT_FALSE(shown(list[0]->getMember("selected")));
    EXPECT_TRUE(shown(list[1]->getMember("selected")));
    auto* bar = dynamic_cast<ItemBtnsPanel*>(bag->getChildByTag(ItemBagPanel::kBarTag));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getItemId(), list[1]->getItemId());
    EXPECT_EQ(bag->getSelectItemId(), list[1]->getItemId());

    bag->click(1);
    EXPECT_EQ(bag->getChildByTag(ItemBagPanel::kBarTag), nullptr) << "a tab change removes the bar";
    EXPECT_EQ(bag->getSelectItemId(), 0u);
    // The consumables tab is shown again before stack 1 is removed. Stacks 3 and 2 remain, and 3
    // is on top with its sort value of 20 against 30.
    bag->click(0);
    ASSERT_TRUE(deliver(loopservers::removeObjectCommand({1})));
    list = rows(bag);
    ASSERT_EQ(list.size(), 2u) << "the removal reloaded the rows";
    EXPECT_EQ(list[0]->getItemId(), 3u);
    bag->onExit();
}

// The choose-one box: three choices hide the fourth icon; type 2 needs an
// entry; entry 2 sends the second id; type 0 only closes; an entry past the
// list sends nothing.
TEST_F(ItemBagScreens, TheChooseOneBox) {
    fill("thisid=40 baseid=933 num=2");
    // Created through the manager and held, because the box takes itself off its parent when it
    // closes and the test goes on to use it again.
    auto* box = held(dynamic_cast<ItemChoosePanel*>(
        GuiManager::instance()->createPanel(ItemChoosePanel::msClassTypeName)));
    ASSERT_NE(box, nullptr);
    engine::Node* top = GuiManager::instance()->getTopUILayer();
    ASSERT_NE(top, nullptr);
    top->addChild(box);
    // The stack id goes into the request, while the base id picks the title and the row of
    // choices.
    box->setThisId(40);
    box->setBaseId(933);
    box->setUseType(ItemChoosePanel::kShowToUse);
    box->updateBaseInfo();
    EXPECT_TRUE(box->icon(2)->isVisible());
    EXPECT_FALSE(box->icon(3)->isVisible()) << "three choices";
    EXPECT_EQ(text(box->getMember("title")), "宝箱");
    EXPECT_EQ(text(box->getMember("btnWriting")), "使用");
    // In the show-to-use state the first press sends nothing. It only moves the box on to choosing
    // and changes the prompt.
    box->clickSure();
    EXPECT_EQ(box->getUseType(), ItemChoosePanel::kChoose);
    EXPECT_EQ(text(box->getMember("desc")), "点击图标选择主公想要的道具");
    box->clickSure();
    EXPECT_TRUE(toasted("请选择一个道具"));
    // Entries are counted from 1, so 4 is one past the three choices.
    box->clickItem(4);
    box->clickSure();
    EXPECT_EQ(box->getParent(), top) << "an entry past the list keeps the box open";
    EXPECT_TRUE(sent<msg::UseItem>().empty());
    // A valid choice after the bad one still works, and only its own mark is shown.
    box->clickItem(2);
    EXPECT_TRUE(shown(box->getMember("select2")));
    EXPECT_FALSE(shown(box->getMember("select1")));
    box->clickSure();
    const std::vector<msg::UseItem> uses = sent<msg::UseItem>();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].itemdata().thisid(), 40u);
    // One box is used although the stack holds two.
    EXPECT_EQ(uses[0].itemdata().num(), 1u);
    EXPECT_EQ(uses[0].selid(), 901u);
    EXPECT_EQ(box->getParent(), nullptr);

    // The closed box is put back in the show-only state. The total of one request is the earlier
    // choice, so closing added none.
    box->setUseType(ItemChoosePanel::kShowOnly);
    top->addChild(box);
    box->updateBaseInfo();
    box->clickSure();
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(sent<msg::UseItem>().size(), 1u) << "type 0 only closes";
}

// The box's offers from hostile cells: an id reads as an id (a negative one
// wraps as atoi's would, one past 32 bits holds at the top), a count as an
// int (past int it holds at int's top); the choice sends the id shown.
TEST_F(ItemBagScreens, TheChooseOneBoxReadsHostileOffersAsIdsAndCounts) {
    fill("thisid=40 baseid=933 num=2");
    auto* box = held(dynamic_cast<ItemChoosePanel*>(
        GuiManager::instance()->createPanel(ItemChoosePanel::msClassTypeName)));
    ASSERT_NE(box, nullptr);
    engine::Node* top = GuiManager::instance()->getTopUILayer();
    ASSERT_NE(top, nullptr);
    // Each case is a one-entry offer. Two columns are the table's cells, and two are what the box
    // must show.
    const struct {
        const char* id;
        const char* count;
        uint32_t shownId;
        const char* shownCount;
    } cases[] = {
        {"901:2", "6", 901u, "6"},
        {"4294967295", "-1", 4294967295u, "-1"},
        {"4294967296:1", "4294967297", 4294967295u, "大量"},
        {"-1", "-3", 4294967295u, "-3"},
        {"9223372036854775808", "2147483648", 4294967295u, "大量"},
        {"x", "nan", 0u, "0"},
    };
    // For example, "4294967296:1" is one past 32 bits and holds at 4294967295, the same id "-1"
    // wraps to. The count "4294967297" holds at 2147483647, which is above ten million and so
    // shows as the word. Text that is no number gives 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        loadTable(tbx::droplistchoose(), std::string("datas { tbxid: 933 groupItemId: \"") + c.id +
                                             "\" groupItemNum: \"" + c.count + "\" }");
        // The previous pass closed the box, so it is added again, and the new row is read by
        // updateBaseInfo below.
        top->addChild(box);
        box->setThisId(40);
        box->setBaseId(933);
        box->setUseType(ItemChoosePanel::kChoose);
        box->updateBaseInfo();
        ASSERT_TRUE(box->icon(0)->isVisible());
        EXPECT_EQ(box->icon(0)->getItemId(), c.shownId);
        EXPECT_EQ(text(box->icon(0)->getMember("numLabel")), c.shownCount);
        box->clickItem(1);
        box->clickSure();
        const std::vector<msg::UseItem> uses = sent<msg::UseItem>();
        ASSERT_FALSE(uses.empty());
        // The gateway keeps the requests of earlier passes, so only the last one belongs to this
        // case.
        EXPECT_EQ(uses.back().selid(), c.shownId);
        EXPECT_EQ(box->getParent(), nullptr);
    }
}

// The tips: four positive attributes in type order, "%.2f%"; a forge badge
// named "0.0" leaves the badge as the layout has it; a thin stroke text
// leaves the stroke alone.
TEST_F(ItemBagScreens, TheTips) {
    // An equip_level of 1 selects the forge row whose icon is "0.0". The four attributes are all
    // above 0, so none of them is dropped.
    loadTable(tbx::equipmentdata(), R"(
        datas { tbxid: 7001 equip_level: 1 equip_hp: 100 equip_atk: 20 equip_def: 10 equip_hit: 12.37 })");
    const std::map<PROPERTY_TYPE, float> attributes = Package::equipInfoByBaseId(7001);
    ASSERT_EQ(attributes.size(), 4u) << "the table's four positive attributes";
    auto* tips = kept(ZovGuiManager::createPanelOnly<ItemInfoPanel>());
    ASSERT_NE(tips, nullptr);
    // Made visible beforehand, so that a badge left alone can be told from one the panel hides.
    tips->getMember("forgeLevel")->setVisible(true);
    tips->setTableId(7001);
    tips->updateBaseInfo();
    std::vector<std::string> names;
    // A std::map runs through its keys in order, which gives the type order the tips are expected
    // to follow.
    for (const auto& entry : attributes) {
        names.push_back(item::attributeName(entry.first));
    }
    // The labels are numbered from 1 and the collected names from 0, hence the k - 1.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(text(tips->getMember("name" + std::to_string(k))), names[k - 1]);
        EXPECT_TRUE(shown(tips->getMember("num" + std::to_string(k))));
    }
    EXPECT_EQ(text(tips->getMember("num1")), "100.00%");
    EXPECT_FALSE(shown(tips->getMember("name5")));
    EXPECT_FALSE(shown(tips->getMember("num6")));
    EXPECT_TRUE(shown(tips->getMember("forgeLevel"))) << "\"0.0\" leaves the badge";
    EXPECT_NE(tips->getMember("adjustIconLayer")->getChildByTag(ItemInfoPanel::kIconTag), nullptr);
}

// The bar: disabled buttons, the choose style, the box opening the chooser
// (once), the owner stored before forging, and each hint closing.
TEST_F(ItemBagScreens, TheActionBarAndHints) {
    fill(
        "thisid=2 baseid=901 num=2\nthisid=40 baseid=933 num=1\nthisid=21 baseid=7001 num=1 owner=1001 "
        "equipid=7001");
    auto* bag = open<ItemBagPanel>();
    ASSERT_NE(bag, nullptr);
    auto* bar = held(
        dynamic_cast<ItemBtnsPanel*>(GuiManager::instance()->createPanel(ItemBtnsPanel::msClassTypeName)));
    ASSERT_NE(bar, nullptr);
    // Added under the bag's own bar tag, the one the bag uses to find its action bar.
    bag->addChild(bar, 0, ItemBagPanel::kBarTag);
    // Item 901 has both canUse and canSell at 0, so this one stack covers both disabled buttons.
    bar->setItemId(2);
    bar->updatePanelStyle(ItemBtnsPanel::kBagStyle);
    EXPECT_FALSE(dynamic_cast<engine::Control*>(bar->getMember("useBtn"))->isEnabled()) << "canUse 0";
    EXPECT_FALSE(dynamic_cast<engine::Control*>(bar->getMember("sellBtn"))->isEnabled()) << "canSell 0";
    // The choose style swaps the use, sell, forge and close controls for back and sure, together
    // with their captions.
    bar->updatePanelStyle(ItemBtnsPanel::kChooseStyle);
    for (const char* name :
         {"useBtn", "sellBtn", "forgBtn", "closeBtn", "useWriting", "sellWriting", "forgWriting"}) {
        EXPECT_FALSE(shown(bar->getMember(name))) << name;
    }
    for (const char* name : {"backBtn", "sureBtn", "backWriting", "sureWriting"}) {
        EXPECT_TRUE(shown(bar->getMember(name))) << name;
    }

    // Stack 40 is a box of choices, which has to open the chooser and not the count panel.
    bar->setItemId(40);
    bar->clickUse();
    auto* chooser = ZovGuiManager::getPanel<ItemChoosePanel>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->getUseType(), ItemChoosePanel::kShowToUse);
    EXPECT_EQ(chooser->getThisId(), 40u);
    EXPECT_EQ(ZovGuiManager::getPanel<UseItemPanel>(), nullptr) << "a box never opens the use panel";
    bar->clickUse();
    EXPECT_EQ(ZovGuiManager::getPanel<ItemChoosePanel>(), chooser) << "the open chooser reused";
    chooser->removeFromParent();

    // Cleared first, so the 1001 found afterwards can only have come from clickForg reading the
    // treasure's owner.
    gamedata::instance()->setOwnerId(0);
    bar->setItemId(21);
    bar->clickForg();
    EXPECT_EQ(gamedata::instance()->getOwnerId(), 1001u);

    // Each hint is created by its class name and must close itself when its sure button is
    // pressed.
    for (const char* name : {"HintGold", "HintJiangZhang", "HintWuHun", "HintZhiYan"}) {
        auto* hint = dynamic_cast<ShortageHint*>(ZovGuiManager::createPanelOnly(name));
        ASSERT_NE(hint, nullptr) << name;
        bag->addChild(hint);
        hint->clickSure();
        EXPECT_EQ(hint->getParent(), nullptr) << name;
    }
    bag->onExit();
}

// Using: counts within 1 and the stack, "大量" for big stacks, the rename
// item, and the request.
TEST_F(ItemBagScreens, UsingItems) {
    fill("thisid=1 baseid=900 num=3\nthisid=3 baseid=900 num=12000000\nthisid=9 baseid=9985 num=1");
    auto* bag = open<ItemBagPanel>();
    ASSERT_NE(bag, nullptr);
    auto* use =
        held(dynamic_cast<UseItemPanel*>(GuiManager::instance()->createPanel(UseItemPanel::msClassTypeName)));
    ASSERT_NE(use, nullptr);
    // Set before the panel joins the running bag: it takes its item and counts on entering, and no
    // update call follows here.
    use->setItemId(1);
    bag->addChild(use);
    // clickPlus lowers the count and clickAdd raises it, so at 1 this must change nothing.
    use->clickPlus();
    EXPECT_EQ(Package::instance()->getUseNum(), 1);
    // Three steps up from 1 would make 4, but the stack holds 3.
    use->clickAdd();
    use->clickAdd();
    use->clickAdd();
    EXPECT_EQ(Package::instance()->getUseNum(), 3) << "stays at the stack's num";
    EXPECT_EQ(text(use->getMember("useNum")), "3");
    use->clickSure();
    std::vector<msg::UseItem> uses = sent<msg::UseItem>();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].itemdata().thisid(), 1u);
    EXPECT_EQ(uses[0].itemdata().num(), 3u);
    EXPECT_EQ(use->getParent(), nullptr);

    use->setItemId(3);
    bag->addChild(use);
    EXPECT_EQ(text(use->getMember("hasNum")), "大量");
    EXPECT_EQ(text(use->getMember("useNum")), "1");
    // The whole stack of 12000000 is chosen, so the chosen count passes the limit for the word as
    // well.
    use->clickMax();
    EXPECT_EQ(text(use->getMember("useNum")), "大量");
    use->clickClose();

    use->setItemId(9);
    bag->addChild(use);
    // The rename item opens the name panel instead of sending a request, so the total stays at the
    // one from stack 1.
    use->clickSure();
    EXPECT_EQ(sent<msg::UseItem>().size(), 1u) << "the rename item sends no use";
    CreateName* rename = nullptr;
    // The panel is searched for among the top layer's children, so the registry check that follows
    // compares two independent findings.
    for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
        if (auto* found = dynamic_cast<CreateName*>(child)) {
            rename = found;
            break;
        }
    }
    ASSERT_NE(rename, nullptr);
    EXPECT_TRUE(rename->getIsChangeName());
    EXPECT_EQ(ZovGuiManager::getPanel<CreateName>(), rename) << "the gateway's replies find it";
    // The answer to the panel's own 2160 is the dropped first suggestion;
    // the gateway's next 2161 and the 2163 verdict reach the panel.
    ASSERT_TRUE(pumpUntil([this] { return !PropertyRoadTest::sent(2160).empty(); }));
    // Once this empty delivery is through, the reply to the panel's own request has arrived too,
    // so the suggestion below is not taken for the first one and dropped.
    ASSERT_TRUE(deliver(std::vector<loopservers::Bytes>{}));
    // The name's bytes are appended to the command body and closed with a zero byte.
    loopservers::Bytes suggestion = loopservers::commandBody(2161, 10);
    for (const char c : std::string("zilong9")) {
        suggestion.push_back(static_cast<uint8_t>(c));
    }
    suggestion.push_back(0);
    ASSERT_TRUE(deliver(suggestion));
    EXPECT_EQ(rename->getEditName(), "zilong9");
    // Emptied so that the E18006 text can only come from the verdict delivered next.
    notifymanager::instance()->clear();
    ASSERT_TRUE(deliver(loopservers::nameResult(1)));
    EXPECT_TRUE(toasted("E18006"));
    EXPECT_EQ(rename->getParent(), nullptr) << "accepted: the panel closes";
    GuiManager::instance()->removePanel(CreateName::msClassTypeName);

    use->setItemId(77);  // gone
    bag->addChild(use);
    use->clickSure();
    EXPECT_EQ(sent<msg::UseItem>().size(), 1u) << "a gone item only closes";
    EXPECT_EQ(use->getParent(), nullptr);
    bag->onExit();
}

// One-step completion and the direct rank-up.
TEST_F(ItemBagScreens, TheGearRankDialogs) {
    item::CardFacts hero;
    hero.id = kCard;
    hero.baseId = 101;
    // No gear has been marked as worn yet, so both pieces of the rank count towards the cost.
    _cards.hero = hero;
    auto* confirm = held(ZovGuiManager::createPanelOnly<YiJianBuQuanConfirm>());
    ASSERT_NE(confirm, nullptr);
    confirm->setThisId(kCard);
    // Card base 101 leads to gear row 1 with pieces 950 and 951, so the cost is 40 + 60 = 100.
    EXPECT_EQ(confirm->getBaoShiNum(), 100) << "the two unworn slots' buyPrice";
    EXPECT_EQ(text(confirm->getMember("costBaoShi")), "100");
    EXPECT_EQ(text(confirm->getMember("noticeLbl")), "一键补全赵云的道具？");
    hero.gearWorn.fill(1);
    // The store holds a copy, so the change to the worn slots counts only once it is assigned. The
    // confirm dialog reads the card afresh and the cost falls to 0.
    _cards.hero = hero;
    EXPECT_EQ(confirm->getBaoShiNum(), 0) << "every slot worn";
    // Takes the gear off again, so the gold cases below run against a cost of 100.
    hero.gearWorn.fill(0);
    _cards.hero = hero;
    struct Case {
        const char* name;
        uint32_t gold;
        size_t sent;  // requests so far
        bool popup;
    };
    // 99 is below the cost of 100, so the shortage popup opens and nothing is sent. Exactly 100 is
    // enough, so the request goes out and no popup appears. The sent numbers are running totals.
    for (const Case& c :
         {Case{"one gold short", 99, 0, true}, Case{"gold equal to the cost", 100, 1, false}}) {
        SCOPED_TRACE(c.name);
        getMainCharacter()->setUserGold(c.gold);
        // The dialog leaves its parent on each pass, so every case gives it a new one.
        kept(engine::Node::create())->addChild(confirm);
        confirm->buttonCallback(2);
        EXPECT_EQ(confirm->getParent(), nullptr);
        EXPECT_EQ(sent<massive::auto_levelxzb>().size(), c.sent);
        Panel* popup = ZovGuiManager::registry()->getPanel("gachaHintCash");
        // The popup may still be registered from the first case, so being on the top layer is what
        // counts as open, not merely being found.
        EXPECT_EQ(popup != nullptr && popup->getParent() == GuiManager::instance()->getTopUILayer(), c.popup);
        if (popup != nullptr) {
            popup->removeFromParent();
        }
    }

    // The labels are filled from the card, the bag and the VIP table: the bag has none of the
    // rank's item, hence the 0 owned.
    auto* upgrade = kept(ZovGuiManager::createPanelOnly<UpgradeDirectly>());
    ASSERT_NE(upgrade, nullptr);
    upgrade->setCardThisId(kCard);
    upgrade->refreshView();
    EXPECT_EQ(text(upgrade->getMember("m_pLevelLabel")), "1阶");
    EXPECT_EQ(text(upgrade->getMember("m_pOwnNumLabel")), "（已有 0）");
    EXPECT_EQ(text(upgrade->getMember("m_pVipBuQuan")), "V特权4可以开启付费补全功能");
    upgrade->buttonCallback(2);
    const std::vector<massive::autoobj_levelxzb> ups = sent<massive::autoobj_levelxzb>();
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].cardid(), kCard);
}

// The hero details' completion button: one-step completion over the panel
// when the VIP level allows it and the bag holds none of the rank's item,
// else the direct rank-up on the top layer.
TEST_F(ItemBagScreens, TheCompletionButtonChoosesItsDialog) {
    item::CardFacts hero;
    hero.id = kCard;
    hero.baseId = 101;
    _cards.hero = hero;
    auto* details = kept(ZovGuiManager::createPanelOnly<HeroInfoPanel>());
    ASSERT_NE(details, nullptr);
    details->setMyId(kCard);
    struct Case {
        const char* name;
        uint32_t vip;
        const char* bag;  // what the bag holds first
        bool oneStep;
    };
    // The required level is the 4 from the VIP table. The first two cases differ only in the
    // level, the first and last only in the bag. The holding case must come last, because its
    // stack stays in the bag.
    const Case cases[] = {
        {"VIP 4 and no rank item", 4, "", true},
        {"VIP 3", 3, "", false},
        {"VIP 4 holding the rank item", 4, "thisid=60 baseid=960 num=1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.bag != '\0') {
            // Item 960 is not among SetUp's rows, so its own row is loaded before a stack of it
            // arrives.
            loadTable(tbx::itemlistdata(),
                      R"(datas { tbxid: 960 item_id: 960 id: 960 name: "进阶石" type: 1 addMax: 99 })");
            fill(c.bag);
        }
        ASSERT_NE(getMainData(), nullptr);
        // Works on a copy of the current record, so that nothing but the VIP level changes.
        Cmd::CharacterMainData record = *getMainData();
        record.vipLevel = c.vip;
        getMainCharacter()->SetMainData(&record);
        details->BQbuttonCallBack();
        YiJianBuQuanConfirm* confirm = nullptr;
        // The one-step dialog is expected directly under the details panel, while the direct
        // rank-up is looked up in the registry and must sit on the top layer.
        for (engine::Node* child : details->getChildren()) {
            if ((confirm = dynamic_cast<YiJianBuQuanConfirm*>(child)) != nullptr) {
                break;
            }
        }
        auto* upgrade = ZovGuiManager::getPanel<UpgradeDirectly>();
        EXPECT_EQ(confirm != nullptr, c.oneStep);
        EXPECT_EQ(upgrade != nullptr && upgrade->getParent() == GuiManager::instance()->getTopUILayer(),
                  !c.oneStep);
        // Whichever dialog opened is taken away again, and the rank-up also leaves the registry,
        // so the next case cannot find it and mistake it for its own.
        if (confirm != nullptr) {
            EXPECT_EQ(confirm->getThisId(), kCard);
            confirm->removeFromParent();
        }
        if (upgrade != nullptr) {
            EXPECT_EQ(upgrade->getCardThisId(), kCard);
            upgrade->removeFromParent();
            GuiManager::instance()->removePanel(UpgradeDirectly::msClassTypeName);
        }
    }
}

// Selling: the counts, the total, its "大量", the attribute texts, a worn
// treasure refused, and the marked fragments.
TEST_F(ItemBagScreens, SellingItemsAndFragments) {
    fill(
        "thisid=1 baseid=900 num=5\nthisid=3 baseid=902 num=100\n"
        "thisid=21 baseid=7001 num=1 owner=1001 equipid=7001\n"
        "thisid=31 baseid=7101 num=10\nthisid=32 baseid=7102 num=5");
    auto* bag = open<ItemBagPanel>();
    ASSERT_NE(bag, nullptr);
    auto* sell = held(
        dynamic_cast<SellItemPanel*>(GuiManager::instance()->createPanel(SellItemPanel::msClassTypeName)));
    ASSERT_NE(sell, nullptr);
    sell->setItemId(1);
    bag->addChild(sell);
    // Reads as chosen/owned/total, so "5/5/100" is five of five at a price of 20 each.
    auto counts = [&] {
        return text(sell->getMember("sellNum")) + "/" + text(sell->getMember("hasNum")) + "/" +
               text(sell->getMember("gainNum"));
    };
    EXPECT_EQ(counts(), "1/5/20");
    sell->clickMax();
    EXPECT_EQ(counts(), "5/5/100");
    // The whole stack is already chosen, so one more step must leave the count and the total as
    // they are.
    sell->clickAdd();
    EXPECT_EQ(counts(), "5/5/100");
    // Five steps down from 5 would reach 0, but the count stops at 1.
    for (int k = 0; k < 5; ++k) {
        sell->clickPlus();
    }
    EXPECT_EQ(counts(), "1/5/20");
    sell->clickClose();

    sell->setItemId(3);
    bag->addChild(sell);
    // The total is 3,000,000,000, more than a signed 32-bit number holds. A product that
    // overflowed could turn negative and miss the word.
    sell->clickMax();
    EXPECT_EQ(text(sell->getMember("gainNum")), "大量") << "30,000,000 x 100";
    sell->clickClose();

    // The value is cut to whole tenths, not rounded: 12.37 becomes 123 tenths and shows as 12.30%.
    // Type 0 is shown without a percent sign and drops the tenths, so 123.9 gives 123.
    EXPECT_EQ(SellItemPanel::attributeText(static_cast<PROPERTY_TYPE>(5), 12.37f), "12.30%");
    EXPECT_EQ(SellItemPanel::attributeText(static_cast<PROPERTY_TYPE>(0), 123.9f), "123");

    // Stack 21 has an owner, which makes it a worn treasure. The sale is refused with the text of
    // error 10203, and no request leaves.
    sell->setItemId(21);
    bag->addChild(sell);
    sell->clickSure();
    EXPECT_TRUE(toasted("宝物穿戴中"));
    EXPECT_EQ(sell->getParent(), bag) << "the panel stays";
    EXPECT_TRUE(sent<msg::SaleItem>().empty());
    sell->clickClose();

    // 99 is a stack the bag does not have. It must add nothing to the total or to the request.
    Package::instance()->setChipsOnSale({31, 32, 99});
    auto* chips = ZovGuiManager::createPanelOnly<SellChipTip>();
    ASSERT_NE(chips, nullptr);
    bag->addChild(chips);
    // Whole stacks are sold: 10 x 20 for stack 31 plus 5 x 30 for stack 32.
    EXPECT_EQ(text(chips->getMember("gainNum")), "350");
    chips->clickSure();
    const std::vector<card::SaleCardSoul> sales = sent<card::SaleCardSoul>();
    ASSERT_EQ(sales.size(), 1u);
    ASSERT_EQ(sales[0].soullist_size(), 2) << "the gone stack skipped";
    // The request lists the fragments' item ids, not the stack ids 31 and 32 that were marked.
    EXPECT_EQ(sales[0].soullist(0), 7101u);
    EXPECT_EQ(sales[0].soullist(1), 7102u);
    bag->onExit();
}

// An equipment attribute past what 64 bits hold in tenths, or NaN, in a
// downloaded row: its tenths (the value times 10 in single precision) read as
// int64's bound or 0 before the sale panel shows them, as every shop's do.
TEST_F(ItemBagScreens, SaleAttributesOverHostileValues) {
    // -0.5 is -5 tenths: dividing by 10 as integers gives 0, while the percent form keeps -0.50.
    // Infinity holds at 9223372036854775807 tenths, so the flat form is 922337203685477580. The
    // percent form ends in 632 because that is the nearest value a double can hold.
    const struct {
        float value;
        const char* flat;     // types 0-2
        const char* percent;  // types 3-6
    } cases[] = {
        {-3.0f, "-3", "-3.00%"},
        {-0.5f, "0", "-0.50%"},
        {std::nanf(""), "0", "0.00%"},
        {HUGE_VALF, "922337203685477580", "922337203685477632.00%"},
        {-HUGE_VALF, "-922337203685477580", "-922337203685477632.00%"},
        // 1e10 x 10 in single precision is 99999997952.
        {1e10f, "9999999795", "9999999795.20%"},
        {2147483648.0f, "2147483648", "2147483648.00%"},
        {9223372036854775808.0f, "922337203685477580", "922337203685477632.00%"},
    };
    for (const auto& c : cases) {
        // Types 1 and 6 stand for the two groups, so every value goes through both the flat and
        // the percent form.
        EXPECT_EQ(SellItemPanel::attributeText(static_cast<PROPERTY_TYPE>(1), c.value), c.flat) << c.value;
        EXPECT_EQ(SellItemPanel::attributeText(static_cast<PROPERTY_TYPE>(6), c.value), c.percent) << c.value;
    }
}

// The recruit screen's fragment sale: nothing marked is refused with 10904;
// marked fragments open the confirmation inside the screen.
TEST_F(ItemBagScreens, TheRecruitScreenSellsMarkedFragments) {
    fill("thisid=31 baseid=7101 num=10");
    auto* recruit = kept(ZovGuiManager::createPanelOnly<GachaPanel>());
    ASSERT_NE(recruit, nullptr);
    // Counts the confirmations directly under the recruit screen, so one opened anywhere else
    // would not be found.
    auto tips = [recruit] {
        size_t n = 0;
        for (engine::Node* child : recruit->getChildren()) {
            n += dynamic_cast<SellChipTip*>(child) != nullptr ? 1 : 0;
        }
        return n;
    };
    // The bag is new for each test, so no fragment is marked yet and the refusal is the expected
    // result.
    recruit->sellMarkedChips();
    EXPECT_TRUE(toasted("未选择碎片"));
    EXPECT_EQ(tips(), 0u);
    // Stack 31 is in the bag, so the same call now gets past the refusal and opens exactly one
    // confirmation.
    Package::instance()->setChipsOnSale({31});
    recruit->sellMarkedChips();
    EXPECT_EQ(tips(), 1u);
}

}  // namespace
