// The recycling hall's screens from their layouts over the loopback gateway:
// the rebirth confirmation and its returns, the hall with its lock, the
// confirmation and the returns preview, and the equipment and hero-soul
// resolve lists, with the requests they send and the replies they follow.
#include <string>
#include <vector>

#include "BagReplies.h"
#include "CardReplies.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/card/CardTestSupport.h"
#include "GameMainUi.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "ItemDrawing.h"
#include "ItemInfoPanel.h"
#include "LockedTips.h"
#include "MonsterCardManager.h"
#include "NewEquipList.h"
#include "NewEquipManager.h"
#include "NewEquipReplies.h"
#include "Package.h"
#include "RebornGetPanel.h"
#include "RebornTipPanel.h"
#include "RecoverComfirm.h"
#include "RecoverEquipResolve.h"
#include "RecoverHunPoResolve.h"
#include "RecoverMain.h"
#include "RecoverMayGet.h"
#include "SceneMainCharacter.h"
#include "ZovGuiManager.h"
#include "card.pb.h"
#include "characterdata.pb.h"
#include "engine/nodes/Node.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ControlButton.h"
#include "equip.pb.h"
#include "errorcode.pb.h"
#include "globalSettingSata.pb.h"
#include "itemlistNewEquip.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "newmassive.pb.h"
#include "notifymanager.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "unithandbook.pb.h"

namespace {

using ZovTest::loadTable;

// SetUp puts both ids in the card store. 1001 is unit 101 of quality 3, whose colour row has all
// three parts, and 1002 is unit 102 of quality 4, whose colour row has two, so the choice of card
// also chooses the colour case.
constexpr uint64_t kCard = 1001;
constexpr uint64_t kOtherCard = 1002;

std::string text(const engine::Node* node) {
    return item::textOf(node);
}

// Null counts as not shown, so an expectation that a member is hidden also holds when the layout
// has no such member.
bool shown(const engine::Node* node) {
    return node != nullptr && node->isVisible();
}

// Compares red, green and blue alone. The node is dereferenced unchecked, unlike in shown(), so a
// caller passes one it knows to exist.
bool sameColour(const engine::Node* node, const engine::Color3B& c) {
    const engine::Color3B& have = node->getColor();
    return have.r == c.r && have.g == c.g && have.b == c.b;
}

// The managers, the tables and the notice list are singletons that outlive a test, so SetUp fills
// them and TearDown empties them again. A test that needs other table rows reloads the table
// itself and leaves the rest as SetUp made it.
class RecycleScreens : public PropertyRoadTest {
  protected:
    // The preview on stage, as on the running top UI layer: it takes its
    // replies through its connections from then on.
    static RecoverMayGet* onStage(RecoverMayGet* preview) {
        // The guard keeps onEnter from running a second time on a panel that the layer has already
        // started.
        if (preview != nullptr && !preview->isRunning()) {
            preview->onEnter();
        }
        return preview;
    }
    void SetUp() override {
        PropertyRoadTest::SetUp();
        // 5001 the high rebirth's cost item, 1 the diamonds' picture; 7101 to
        // 7103 hero fragments of grades 3, 3 and 4; 810, 811 blue and 820 green
        // new equipment; 2 an item the preview returns.
        loadTable(tbx::itemlistdata(), R"(
            datas { tbxid: 1 item_id: 1 id: 1 name: "元宝" type: 1 itemPicSPEC: "gem_s.png" }
            datas { tbxid: 2 item_id: 2 id: 2 name: "精铁" type: 1 level: 2 }
            datas { tbxid: 5001 item_id: 5001 id: 5001 name: "重生丹" type: 1 addMax: 999 buyPrice: 50 itemPicSPEC: "reborn_s.png" }
            datas { tbxid: 7101 item_id: 7101 id: 7101 name: "赵云魂魄" type: 12 biaoQian: 4 addMax: 999 level: 3 sellPrice: 10 }
            datas { tbxid: 7102 item_id: 7102 id: 7102 name: "张飞魂魄" type: 12 biaoQian: 4 addMax: 999 level: 3 sellPrice: 20 }
            datas { tbxid: 7103 item_id: 7103 id: 7103 name: "吕布魂魄" type: 12 biaoQian: 4 addMax: 999 level: 4 sellPrice: 50 }
            datas { tbxid: 810 item_id: 810 id: 810 name: "破军枪" type: 25 addMax: 1 level: 3 }
            datas { tbxid: 811 item_id: 811 id: 811 name: "玄武铠" type: 25 addMax: 1 level: 3 }
            datas { tbxid: 820 item_id: 820 id: 820 name: "护心镜" type: 25 addMax: 1 level: 2 })");
        // NE_class repeats the level of the same id in the item table (3 for 810 and 811, 2 for
        // 820). Keep the two in step when adding a piece, because the grade tests depend on one
        // grade for each id.
        loadTable(tbx::itemlistNewEquip(), R"(
            datas { tbxid: 810 NE_type: 0 NE_class: 3 } datas { tbxid: 811 NE_type: 1 NE_class: 3 }
            datas { tbxid: 820 NE_type: 0 NE_class: 2 })");
        loadTable(tbx::unithandbook(), R"(
            datas { tbxid: 7101 id: 7101 baseid: 101 } datas { tbxid: 7102 id: 7102 baseid: 102 }
            datas { tbxid: 7103 id: 7103 baseid: 103 })");
        // Row 4 is short on purpose: with two parts instead of three it gives no usable colour,
        // which the confirmation test relies on for the second card.
        loadTable(tbx::itemlistquality(), R"(
            datas { tbxid: 3 txtColour: "80:191:232" miaoBianColour: "0:27:54" }
            datas { tbxid: 4 txtColour: "180:90" miaoBianColour: "0:0" })");
        loadTable(tbx::unitdata(), R"(
            datas { tbxid: 101 id: 101 name: "赵云" quality: 3 }
            datas { tbxid: 102 id: 102 name: "张飞" quality: 4 })");
        // Row 1017 is an item id and a count, so the high rebirth costs two of item 5001. Rows
        // 1015 and 1016 are shares of one, shown as 50% and 80%.
        loadTable(tbx::globalSettingSata(), R"(
            datas { tbxid: 1015 value: "0.5" } datas { tbxid: 1016 value: "0.8" }
            datas { tbxid: 1017 value: "5001,2" })");
        // The soul resolve test looks for exactly this text among the notices, so the row and the
        // expectation there change together.
        loadTable(tbx::errorcode(), R"(datas { tbxid: 10904 alertCn: "请选择魂魄" })");
        // Feature 33 opens at level 20; the sample login is level 12.
        loadTable(tbx::characterdata(), R"(datas { tbxid: 20 level: 20 open_new: "33" })");
        // toasted() searches every waiting notice, so one left by an earlier test could satisfy an
        // expectation here.
        notifymanager::instance()->clear();
        configure(loopservers::Config());
        logInRunning();
        // The second value is the unit id, which leads through unitdata to the name and the
        // quality.
        CardTest::Card a{kCard, 101};
        CardTest::Card b{kOtherCard, 102};
        const std::vector<uint8_t> bytes = CardTest::cardList(50, {a, b});
        ASSERT_TRUE(MonsterCardManager::instance()->initData(bytes.data(), bytes.size()));
        _kept = engine::Node::create();
        // This reference keeps the node, and with it the panels added below it, until TearDown
        // gives it back with release().
        _kept->retain();
    }
    // The open panels go first, while the managers behind them still exist, and the base fixture
    // is torn down last because SetUp started it first. A test that opens another kind of lasting
    // panel adds its name to this list.
    void TearDown() override {
        removePanels({"RecoverMain", "RecoverMayGet", "RecoverEquipResolve", "RecoverHunPoResolve",
                      "RebornGetPanel", "ItemInfoPanel", "GameMainUi"});
        notifymanager::instance()->clear();
        Package::destroy();
        NewEquipManager::destroy();
        MonsterCardManager::destroy();
        _kept->release();
        PropertyRoadTest::TearDown();
    }
    // The fixture text holds one object a line, with lines parted by \n. The assertion leaves only
    // this helper when it fails, so the calling test still runs on with the failure recorded.
    void fill(const std::string& fixture) {
        ASSERT_TRUE(deliver(loopservers::refreshObjectCommand(fixture)));
    }
    void pieces(const std::string& fixture) {
        ASSERT_TRUE(deliver(loopservers::newEquipPiecesCommand(fixture)));
    }
    // Finds or creates the panel by its registered type name and enters it by hand. The result is
    // null when the manager gives no panel or one of another class, so callers assert on it before
    // use.
    template <class T>
    static T* open() {
        auto* panel = dynamic_cast<T*>(GuiManager::instance()->getOrCreatePanel(T::msClassTypeName));
        if (panel != nullptr && !panel->isRunning()) {
            panel->onEnter();
        }
        return panel;
    }
    // Parents the panel under the retained node, so it lives until it is removed or the test ends.
    // The argument comes back unchanged, null included, so the call can wrap a creation.
    template <class T>
    T* kept(T* panel) {
        if (panel != nullptr) {
            _kept->addChild(panel);
        }
        return panel;
    }
    // Collects the requests of type M in the gateway's record, found by the full protobuf name
    // such as equip.DecomposeEquipCmd. Nothing is cleared by reading, so counts add up over a
    // test: a second rebirth makes the size 2, and an unchanged size proves that nothing more was
    // sent.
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
    // Matches the whole text and leaves the notice in the list, so a later call for the same text
    // finds the same notice again.
    static bool toasted(const std::string& wanted) {
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            if (info.text == wanted) {
                return true;
            }
        }
        return false;
    }
    static engine::Node* top() { return GuiManager::instance()->getTopUILayer(); }
    // Looks at the direct children of the layer only, in child order. The pointers are not
    // retained, so fetch the list again after a button has closed a panel.
    template <class T>
    static std::vector<T*> onTop() {
        std::vector<T*> found;
        for (engine::Node* child : top()->getChildren()) {
            if (auto* panel = dynamic_cast<T*>(child)) {
                found.push_back(panel);
            }
        }
        return found;
    }
    // Null both when nothing carries the tag and when the node that does is of another class, so a
    // null result serves as "no item information open".
    static ItemInfoPanel* itemInfo() {
        return dynamic_cast<ItemInfoPanel*>(top()->getChildByTag(GuiManager::kItemInfoTag));
    }
    // Puts a tiny picture in the shared frame cache under a name that the item table uses. The
    // returned pointer then identifies the picture, so a test can tell which of two icons a sprite
    // displays.
    static engine::SpriteFrame* frame(const char* name) {
        auto* image = new engine::Image();
        // Two by two pixels of four bytes each make the 16.
        const unsigned char rgba[16] = {};
        EXPECT_TRUE(image->initWithRawData(rgba, 2, 2));
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
        // Gives back the reference that came with new, once the texture has been made from the
        // image.
        image->release();
        engine::SpriteFrame* made = engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false,
                                                                engine::Vec2(0, 0), engine::Size(2, 2));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(made, name);
        return made;
    }
    static SceneMainCharacter* player() { return getMainCharacter(); }
    static NewEquipManager* store() { return NewEquipManager::instance(); }
    // The head of a grid cell, built by reloading its grid.
    static HeroHeader* head(CCGridView* grid, unsigned idx) {
        // A missing grid, a missing cell and a child of another class all end in null, so one
        // assertion on the result covers the whole chain.
        CCGridViewCell* cell = grid != nullptr ? grid->gridCellAtIndex(idx) : nullptr;
        return cell != nullptr ? dynamic_cast<HeroHeader*>(cell->getChildByTag(1)) : nullptr;
    }

    engine::Node* _kept = nullptr;  // retained
};

// The confirmation: the shares of rows 1015 and 1016, the hero's name in
// its quality's colours, the cost held and in diamonds, what each button
// sends, and a card gone from the store or a short cost row sending nothing.
TEST_F(RecycleScreens, RebirthConfirmationShowsSharesCostAndSends) {
    // Both pictures are registered before any confirmation is built, so that the panels find these
    // very frames by name.
    engine::SpriteFrame* itemFrame = frame("reborn_s.png");
    engine::SpriteFrame* gemFrame = frame("gem_s.png");
    engine::Node* screen = kept(engine::Node::create());
    // Every confirmation goes under the same screen node, so a popup it opens beside itself can be
    // found among that node's children. The card id is set before updateBaseInfo, which fills the
    // labels from it.
    auto make = [&](uint64_t cardId) {
        auto* tip = ZovGuiManager::createPanelOnly<RebornTipPanel>();
        EXPECT_NE(tip, nullptr);
        screen->addChild(tip);
        tip->setCardId(cardId);
        tip->updateBaseInfo();
        return tip;
    };

    fill("thisid=1 baseid=5001 num=3");
    RebornTipPanel* tip = make(kCard);
    EXPECT_EQ(text(tip->getMember("giveback2")), "50%返还资源");
    EXPECT_EQ(text(tip->getMember("giveback1")), "80%返还资源");
    EXPECT_EQ(text(tip->getMember("heroName")), "赵云");
    EXPECT_TRUE(sameColour(tip->getMember("heroName"), engine::Color3B(80, 191, 232)));
    // With three held the cost is covered, so the label shows the item count of row 1017 and not a
    // price.
    EXPECT_EQ(text(tip->getMember("costNum")), "2");
    auto* icon = dynamic_cast<engine::Sprite*>(tip->getMember("costIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isFrameDisplayed(itemFrame));
    // Tag 1 is the high rebirth, the one that has a cost.
    tip->buttonCallback(1);
    EXPECT_EQ(tip->getParent(), nullptr) << "sent and closed";
    std::vector<newmassive::ReqHighRebirth> highs = sent<newmassive::ReqHighRebirth>();
    ASSERT_EQ(highs.size(), 1u) << "three held cover two";
    EXPECT_EQ(highs[0].card_id(), kCard);

    // One held: count × buyPrice in diamonds.
    fill("thisid=1 baseid=5001 num=1");
    tip = make(kCard);
    // The whole count is priced, not just the missing part: 2 × 50 = 100, although one of the two
    // is held.
    EXPECT_EQ(text(tip->getMember("costNum")), "100");
    icon = dynamic_cast<engine::Sprite*>(tip->getMember("costIcon"));
    EXPECT_TRUE(icon->isFrameDisplayed(gemFrame));
    // 90 is below the price of 100, so this press must be refused. The 120 set further down covers
    // it.
    player()->setUserGold(90);
    tip->buttonCallback(1);
    EXPECT_EQ(tip->getParent(), screen) << "the confirmation stays";
    Panel* hint = nullptr;
    // The popup is recognised by its type name, since the test knows it only as a Panel.
    for (engine::Node* child : screen->getChildren()) {
        if (auto* panel = dynamic_cast<Panel*>(child);
            panel != nullptr && panel->getTypeName() == "gachaHintCash") {
            hint = panel;
        }
    }
    ASSERT_NE(hint, nullptr) << "the not-enough-diamonds popup beside it";
    EXPECT_EQ(hint->getZOrder(), RebornTipPanel::kGemsHintZ);
    // Still the one request from the first confirmation, because sent() counts from the start of
    // the test.
    EXPECT_EQ(sent<newmassive::ReqHighRebirth>().size(), 1u) << "nothing more sent";
    player()->setUserGold(120);
    tip->buttonCallback(1);
    EXPECT_EQ(tip->getParent(), nullptr);
    EXPECT_EQ(sent<newmassive::ReqHighRebirth>().size(), 2u);

    // The normal rebirth, whatever is held; the other tags only close.
    player()->setUserGold(0);
    // A confirmation that was never given a card keeps the colours of its layout and serves as the
    // reference for the comparison below.
    auto* plain = kept(ZovGuiManager::createPanelOnly<RebornTipPanel>());
    ASSERT_NE(plain, nullptr);
    tip = make(kOtherCard);
    EXPECT_EQ(text(tip->getMember("heroName")), "张飞");
    EXPECT_TRUE(sameColour(tip->getMember("heroName"), plain->getMember("heroName")->getColor()))
        << "a two-part colour keeps the label's colour";
    // Tag 3 closes without a request. Tag 2 further down sends the normal rebirth even with no
    // diamonds, and the single request found afterwards belongs to it.
    tip->buttonCallback(3);
    EXPECT_EQ(tip->getParent(), nullptr);
    tip = make(kOtherCard);
    tip->buttonCallback(2);
    EXPECT_EQ(tip->getParent(), nullptr);
    const std::vector<newmassive::ReqNormalRebirth> normals = sent<newmassive::ReqNormalRebirth>();
    ASSERT_EQ(normals.size(), 1u);
    EXPECT_EQ(normals[0].card_id(), kOtherCard);

    // A card that left the store closes without sending.
    tip = make(9999);
    // 9999 is neither of the two cards in the store, so the count of normal rebirths below stays
    // at 1.
    tip->buttonCallback(2);
    EXPECT_EQ(tip->getParent(), nullptr);
    EXPECT_EQ(sent<newmassive::ReqNormalRebirth>().size(), 1u);

    // A cost row of one part: no cost shown, tag 1 sends nothing.
    loadTable(tbx::globalSettingSata(), R"(
        datas { tbxid: 1015 value: "0.5" } datas { tbxid: 1016 value: "0.8" } datas { tbxid: 1017 value: "5001" })");
    // Far more diamonds than any price here, so the refusal below can come only from the short
    // cost row.
    player()->setUserGold(100000);
    tip = make(kCard);
    EXPECT_EQ(text(tip->getMember("costNum")), "");
    EXPECT_FALSE(shown(tip->getMember("costIcon")));
    tip->buttonCallback(1);
    // Unlike the vanished card, which closes the panel, an unreadable cost leaves it open.
    EXPECT_EQ(tip->getParent(), screen);
    EXPECT_EQ(sent<newmassive::ReqHighRebirth>().size(), 2u);
}

// Hostile settings: a share that is no finite float reads 0 (as every table
// decimal does), one whose percent is past int shows int's bound; a count
// past int reads int's top, and its price in diamonds shows int's top
// instead of a wrapped figure.
TEST_F(RecycleScreens, RebirthConfirmationOverHostileSettings) {
    engine::Node* screen = kept(engine::Node::create());
    // One held splits the cases in two: a count of 1 or less is covered and shown as it is, a
    // larger one is turned into diamonds.
    fill("thisid=1 baseid=5001 num=1");
    // The share and the count read the same cell differently. For 1e40 the share overflows a float
    // and reads 0, while the count stops at the letter and reads 1. For 1e10 the share is finite,
    // but 1e10 × 100 is past int and shows 2147483647. For 2147483648 the count is held at
    // 2147483647, and its price, that number × 50, is held there again.
    const struct {
        const char* cell;
        const char* share;  // rows 1015 and 1016 hold the cell
        const char* cost;   // row 1017 holds "5001," and the cell; one of 5001 held
    } cases[] = {
        {"-3", "-300%返还资源", "-3"},
        {"nan", "0%返还资源", "0"},
        {"inf", "0%返还资源", "0"},
        {"-inf", "0%返还资源", "0"},
        {"1e40", "0%返还资源", "1"},
        {"-1", "-100%返还资源", "-1"},
        {"1e10", "2147483647%返还资源", "1"},
        {"-1e10", "-2147483648%返还资源", "-1"},
        {"2147483648", "2147483647%返还资源", "2147483647"},
        {"9223372036854775808", "2147483647%返还资源", "2147483647"},
    };
    for (const auto& c : cases) {
        // Names the cell in each failure message, as all the cases share the same expectations.
        SCOPED_TRACE(c.cell);
        const std::string cell = c.cell;
        // The rows are loaded before the panel is created, so each panel reads the cell of its own
        // case.
        loadTable(tbx::globalSettingSata(), "datas { tbxid: 1015 value: \"" + cell +
                                                "\" } datas { tbxid: 1016 value: \"" + cell +
                                                "\" } datas { tbxid: 1017 value: \"5001," + cell + "\" }");
        auto* tip = ZovGuiManager::createPanelOnly<RebornTipPanel>();
        ASSERT_NE(tip, nullptr);
        screen->addChild(tip);
        tip->setCardId(kCard);
        tip->updateBaseInfo();
        EXPECT_EQ(text(tip->getMember("giveback2")), c.share);
        EXPECT_EQ(text(tip->getMember("giveback1")), c.share);
        EXPECT_EQ(text(tip->getMember("costNum")), c.cost);
        // Takes the panel away before the next case, so that confirmations do not pile up under
        // the screen node.
        tip->removeFromParent();
    }
}

// A rebirth reply over the gateway: the returns popup on the top layer with
// a cell each; a tap opens the item's information, a press released over
// another cell does not; a count missing reads 0.
TEST_F(RecycleScreens, RebirthReturnsArriveAndOpenItemInformation) {
    // Ids and counts travel as two parallel lists, joined by position: 5001 with 4, then 1 and 2
    // with 7 each.
    newmassive::ResRebirth reply;
    for (uint32_t id : {5001u, 1u, 2u}) {
        reply.add_item_id(id);
        reply.add_item_num(id == 5001u ? 4 : 7);
    }
    ASSERT_TRUE(deliver(loopservers::protoCommand(reply)));
    std::vector<RebornGetPanel*> popups = onTop<RebornGetPanel>();
    ASSERT_EQ(popups.size(), 1u);
    RebornGetPanel* got = popups[0];
    CCGridView* grid = got->getGridView();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(got->numberOfCellsInGird(grid), 3u);
    EXPECT_EQ(grid->getCellCount(), 3u);
    ASSERT_NE(head(grid, 2), nullptr);
    EXPECT_EQ(head(grid, 2)->getItemId(), 2u);

    // A tap is a highlight followed by an unhighlight on the same cell. Here the press is on cell
    // 0 and the release on cell 1, so it is no tap.
    got->gridCellTouchHighlight(grid, grid->gridCellAtIndex(0), nullptr);
    got->gridCellTouchUnHighlight(grid, grid->gridCellAtIndex(1), nullptr);
    EXPECT_EQ(itemInfo(), nullptr) << "released over another cell";
    got->gridCellTouchHighlight(grid, grid->gridCellAtIndex(1), nullptr);
    got->gridCellTouchUnHighlight(grid, grid->gridCellAtIndex(1), nullptr);
    ASSERT_NE(itemInfo(), nullptr);
    // The cell at index 1 holds the second id of the reply, which is item 1.
    EXPECT_EQ(itemInfo()->getTableId(), 1u);
    itemInfo()->removeFromParent();

    // Two ids with one count: position 0 reads 6, and position 1 has no partner in the other list.
    newmassive::ResRebirth uneven;
    uneven.add_item_id(5001);
    uneven.add_item_id(2);
    uneven.add_item_num(6);
    ASSERT_TRUE(deliver(loopservers::protoCommand(uneven)));
    ASSERT_EQ(onTop<RebornGetPanel>().size(), 1u) << "the open popup is reused";
    // The second reply replaces the three earlier items instead of adding to them.
    ASSERT_EQ(got->getItems().size(), 2u);
    EXPECT_EQ(got->getItems()[0].num, 6u);
    EXPECT_EQ(got->getItems()[1].num, 0u);
    got->buttonCallback(1);
    EXPECT_TRUE(onTop<RebornGetPanel>().empty());
}

// The hall below and at the unlock level of feature 33, and the notice.
TEST_F(RecycleScreens, HallLocksTheEquipmentPageBelowItsLevel) {
    auto* hall = open<RecoverMain>();
    ASSERT_NE(hall, nullptr);
    auto* equip = dynamic_cast<engine::ControlButton*>(hall->getMember("equipRecover"));
    ASSERT_NE(equip, nullptr);
    EXPECT_FALSE(equip->isEnabled()) << "level 12 below 20";
    EXPECT_TRUE(shown(hall->getMember("enbaleBtn")));
    ASSERT_NE(GuiManager::instance()->getOrCreatePanel(GameMainUi::msClassTypeName), nullptr);
    // Tag 4 asks for the equipment page. While feature 33 is locked it brings up the lock tip, and
    // tag 5 gives the notice naming the level, 20, from the characterdata row that opens 33.
    hall->buttonCallback(4);
    EXPECT_NE(GuiManager::instance()->getLockedTips(), nullptr) << "locked: the lock tip instead of the page";
    hall->buttonCallback(5);
    EXPECT_TRUE(toasted("等级达到20级解锁"));

    // The hall is off stage while the new level arrives, so the unlocked state checked below comes
    // from entering it again.
    hall->onExit();

    loopservers::Config higher;
    higher.level = 25;
    ASSERT_TRUE(deliver(loopservers::mainRecordCommand(higher)));
    ASSERT_EQ(player()->getUserLevel(), 25u);
    hall->onEnter();
    EXPECT_TRUE(equip->isEnabled());
    EXPECT_FALSE(shown(hall->getMember("enbaleBtn")));
    // The tip from the locked press may still be up. Left there, it would fail the check after the
    // next press, which expects none.
    if (Panel* tip = GuiManager::instance()->getLockedTips()) {
        tip->removeFromParent();
    }
    hall->buttonCallback(4);
    EXPECT_EQ(GuiManager::instance()->getLockedTips(), nullptr) << "unlocked: no lock tip";
    // Pairs with the onEnter called by hand above, before TearDown removes the panel.
    hall->onExit();
}

// Souls: the purple warning first, then the total, then the sale; n = 0
// opens on the total; stacks of 3 and 5 at 10 and 20 make 130; a stack gone
// from the bag is left out.
TEST_F(RecycleScreens, SoulConfirmationWarnsTotalsAndSells) {
    // 3 × 10 + 5 × 20 = 130, from the sellPrice of 7101 and 7102.
    fill("thisid=31 baseid=7101 num=3\nthisid=32 baseid=7102 num=5");
    // 99 is marked but is no stack in the bag, so it must add nothing to the total and not appear
    // in the sale.
    Package::instance()->setChipsOnSale({31, 32, 99});
    RecoverComfirm* confirm = RecoverComfirm::showWithType(RECOVER_HUNPO, 1);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getParent(), top());
    EXPECT_EQ(text(confirm->getMember("comfirmTTF")), RecoverComfirm::kHunPoText);
    EXPECT_TRUE(shown(confirm->getMember("comfirmTTF")));
    EXPECT_FALSE(shown(confirm->getMember("typeNode")));
    // Tag 3 means two things in turn: on the warning it moves on to the total, and on the total it
    // sells. It therefore takes two presses to send anything.
    confirm->buttonCallback(3);
    EXPECT_EQ(confirm->getParent(), top()) << "the warning turned into the total";
    EXPECT_TRUE(shown(confirm->getMember("typeNode")));
    EXPECT_FALSE(shown(confirm->getMember("comfirmTTF")));
    EXPECT_EQ(text(confirm->getMember("numTTF")), "130");
    EXPECT_TRUE(sent<card::SaleCardSoul>().empty()) << "never while the warning was pending";
    confirm->buttonCallback(3);
    EXPECT_EQ(confirm->getParent(), nullptr);
    const std::vector<card::SaleCardSoul> sales = sent<card::SaleCardSoul>();
    ASSERT_EQ(sales.size(), 1u);
    ASSERT_EQ(sales[0].soullist_size(), 2) << "the gone stack left out";
    // The sale names the stacks by base id (7101), not by the unique id (31) under which they were
    // marked.
    EXPECT_EQ(sales[0].soullist(0), 7101u);
    EXPECT_EQ(sales[0].soullist(1), 7102u);

    confirm = RecoverComfirm::showWithType(RECOVER_HUNPO, 0);
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(shown(confirm->getMember("typeNode")));
    // The marks outlive the sale request, since no sale reply has been delivered here, so the
    // total is the same as before.
    EXPECT_EQ(text(confirm->getMember("numTTF")), "130");
    confirm->buttonCallback(1);
    EXPECT_EQ(confirm->getParent(), nullptr);
    EXPECT_EQ(sent<card::SaleCardSoul>().size(), 1u) << "cancel sends nothing";

    struct Case {
        RECOVERTYPE type;
        const char* want;
    };
    // The hero and equipment types show only their text, without the total, and tag 2 closes them.
    for (const Case& c :
         {Case{RECOVER_HERO, RecoverComfirm::kHeroText}, Case{RECOVER_EQUIP, RecoverComfirm::kEquipText}}) {
        confirm = RecoverComfirm::showWithType(c.type, 1);
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(text(confirm->getMember("comfirmTTF")), c.want);
        EXPECT_FALSE(shown(confirm->getMember("typeNode")));
        confirm->buttonCallback(2);
        EXPECT_EQ(confirm->getParent(), nullptr);
    }
}

// The preview of the marked cards: the request, the reply over the gateway
// with two cells, a tap on the second, and the sale on confirm.
TEST_F(RecycleScreens, CardPreviewRequestsFillsAndSells) {
    MonsterCardManager* cards = MonsterCardManager::instance();
    // The flag on the card is what the preview collects. The other card is left unmarked, so both
    // the request and the later sale must name 1001 alone.
    cards->getCardById(kCard)->setIsGoingSell(true);
    RecoverMayGet* preview = onStage(RecoverMayGet::showForSellingCards());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->getParent(), top());
    // The empty delivery lets the request reach the gateway before its record is read. sent() does
    // this itself, but the helper below reads the record directly.
    EXPECT_TRUE(deliver(std::vector<loopservers::Bytes>{}));
    const std::vector<std::vector<uint64_t>> asked = loopservers::preCardRequests(*_gateway);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::vector<uint64_t>{kCard});
    // The type stays at kNoPreview until a reply comes, and confirming acts by that type.
    EXPECT_EQ(preview->getPreviewType(), RecoverMayGet::kNoPreview);

    // Parallel lists again: item 1 with 500 and item 2 with 3.
    ASSERT_TRUE(deliver(loopservers::cardReply("equip.ResponsePreCardCmd", "item: [1, 2] number: [500, 3]")));
    EXPECT_EQ(preview->getPreviewType(), RecoverMayGet::kCardsPreview);
    ASSERT_EQ(preview->getItems().size(), 2u);
    EXPECT_EQ(preview->getItems()[0].num, 500u);
    EXPECT_EQ(preview->getItems()[1].num, 3u);
    CCGridView* grid = preview->getGridView();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getCellCount(), 2u);
    ASSERT_NE(head(grid, 1), nullptr);
    preview->gridCellTouchHighlight(grid, grid->gridCellAtIndex(1), nullptr);
    preview->gridCellTouchUnHighlight(grid, grid->gridCellAtIndex(1), nullptr);
    ASSERT_NE(itemInfo(), nullptr);
    EXPECT_EQ(itemInfo()->getTableId(), 2u);
    itemInfo()->removeFromParent();

    // With the cards preview in place, tag 2 sends the decompose request for the marked cards.
    preview->buttonCallback(2);
    EXPECT_EQ(preview->getParent(), nullptr);
    EXPECT_TRUE(deliver(std::vector<loopservers::Bytes>{}));
    const std::vector<loopservers::CardIdsRequest> sold = loopservers::decomposeCardRequests(*_gateway);
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0].ids, std::vector<uint64_t>{kCard});
}

// The equipment preview: cancel keeps the selection and sends nothing,
// confirm decomposes and clears it; one whose reply never came clears and
// closes, sending nothing.
TEST_F(RecycleScreens, EquipmentPreviewCancelsConfirmsAndWaitsForNothing) {
    // 41 is a blue piece and 42 a green one.
    pieces("thisid=41 baseid=810\nthisid=42 baseid=820");
    store()->selectItemWithId(41);
    RecoverMayGet* preview = onStage(RecoverMayGet::showOnTopLayer());
    ASSERT_NE(preview, nullptr);
    // No reply has been delivered yet, so the type is still kNoPreview and confirming has nothing
    // to decompose.
    preview->buttonCallback(2);
    EXPECT_EQ(preview->getParent(), nullptr);
    EXPECT_FALSE(store()->selectItemNums()) << "a confirm before the reply clears";
    EXPECT_TRUE(sent<equip::DecomposeEquipCmd>().empty());

    // The confirm above emptied the selection, so 41 has to be chosen again.
    store()->selectItemWithId(41);
    store()->selectItemWithId(42);
    preview = onStage(RecoverMayGet::showOnTopLayer());
    ASSERT_TRUE(deliver(loopservers::cardReply("equip.ResponsePreEquipCmd", "item: [2] number: [9]")));
    EXPECT_EQ(preview->getPreviewType(), RecoverMayGet::kEquipPreview);
    // Tag 1 cancels. Both pieces stay selected, and the next showing works on them without a new
    // selection.
    preview->buttonCallback(1);
    EXPECT_EQ(preview->getParent(), nullptr);
    EXPECT_TRUE(store()->getSelectedState(41)) << "cancel keeps the selection";
    EXPECT_TRUE(sent<equip::DecomposeEquipCmd>().empty());

    preview = onStage(RecoverMayGet::showOnTopLayer());
    // The type left by the cancelled showing must not carry over, or a confirm could act on a
    // preview that was never answered.
    EXPECT_EQ(preview->getPreviewType(), RecoverMayGet::kNoPreview) << "a fresh showing waits for its reply";
    ASSERT_TRUE(deliver(loopservers::cardReply("equip.ResponsePreEquipCmd", "item: [2] number: [9]")));
    preview->buttonCallback(2);
    const std::vector<equip::DecomposeEquipCmd> decomposed = sent<equip::DecomposeEquipCmd>();
    ASSERT_EQ(decomposed.size(), 1u);
    // The request carries the unique ids of the pieces, not their base ids.
    EXPECT_EQ(std::vector<uint64_t>(decomposed[0].this_id().begin(), decomposed[0].this_id().end()),
              (std::vector<uint64_t>{41, 42}));
    EXPECT_FALSE(store()->selectItemNums());
}

// The order of the equipment list: grade, then level, then base id, then
// the larger unique id; a gone id orders nothing and sorts last.
TEST_F(RecycleScreens, EquipmentListOrder) {
    // The pieces differ in one key at a time: 2 and 3 only by level and id, 4 and 5 only by id, 1
    // and 4 by base id. Piece 6 has an owner, which makes it worn.
    pieces(
        "thisid=1 baseid=810 level=0\nthisid=2 baseid=820 level=5\nthisid=3 baseid=820 level=2\n"
        "thisid=4 baseid=811 level=0\nthisid=5 baseid=811 level=0\nthisid=6 baseid=810 owner=1001");
    struct Case {
        uint64_t a, b;
        bool before;
        const char* why;
    };
    // With a gone id the answer is false both ways round, so the comparison alone gives it no
    // place. The sort below must still bring 99 from the front to the end.
    for (const Case& c :
         {Case{2, 1, true, "grade 2 before grade 3"}, Case{1, 2, false, "grade 3 after grade 2"},
          Case{3, 2, true, "the lower level first"}, Case{4, 1, true, "the higher base id first"},
          Case{5, 4, true, "the larger unique id first"}, Case{4, 5, false, "the smaller after"},
          Case{99, 1, false, "a gone id before nothing"}, Case{1, 99, false, "nothing before it"}}) {
        EXPECT_EQ(RecoverEquipResolve::equiplistsort(c.a, c.b), c.before) << c.why;
    }
    // Ids far apart compare as numbers: the 32-bit difference would cycle.
    RecoverEquipResolve::SortKey low{3, 0, 810, 0};
    // Read as signed 32-bit numbers, high − mid and mid − low are both 1610612736, but high − low,
    // 3221225472, becomes −1073741824. High would then come before mid, mid before low and low
    // before high, and a sort needs an order without such a ring.
    RecoverEquipResolve::SortKey mid{3, 0, 810, 1610612736};
    RecoverEquipResolve::SortKey high{3, 0, 810, 3221225472};
    EXPECT_TRUE(RecoverEquipResolve::keyBefore(high, mid));
    EXPECT_TRUE(RecoverEquipResolve::keyBefore(mid, low));
    EXPECT_TRUE(RecoverEquipResolve::keyBefore(high, low));

    std::vector<uint64_t> ids{99, 1, 2, 3, 4, 5};
    RecoverEquipResolve::sortEquipIds(ids);
    // The two of grade 2 come first, level 2 (id 3) before level 5 (id 2). Among grade 3, base 811
    // precedes 810, with id 5 ahead of 4, and then comes 1.
    EXPECT_EQ(ids, (std::vector<uint64_t>{3, 2, 5, 4, 1, 99}));

    auto* resolve = open<RecoverEquipResolve>();
    ASSERT_NE(resolve, nullptr);
    EXPECT_EQ(resolve->getEquipIds(), (std::vector<uint64_t>{3, 2, 5, 4, 1})) << "the worn piece left out";
    ASSERT_NE(resolve->getTableView(), nullptr);
    EXPECT_EQ(resolve->numberOfCellsInTableView(resolve->getTableView()), 5u);
    resolve->onExit();
}

// The equipment resolve buttons: one-key blue and green, a touch, decompose
// with nothing, without blue and with blue, the decompose reply, and a new
// visit starting empty.
TEST_F(RecycleScreens, EquipmentResolveSelectsAndDecomposes) {
    // 1 and 3 are blue and 2 is green, which the list shows in the order 2, 3, 1.
    pieces("thisid=1 baseid=810\nthisid=2 baseid=820\nthisid=3 baseid=811");
    auto* resolve = open<RecoverEquipResolve>();
    ASSERT_NE(resolve, nullptr);
    resolve->buttonCallback(3);
    EXPECT_TRUE(toasted(RecoverEquipResolve::kNothingChosen));
    EXPECT_TRUE(onTop<RecoverMayGet>().empty());
    EXPECT_TRUE(onTop<RecoverComfirm>().empty());

    // Tags 2 and 4 are the one-key choices for blue and green. Each works as a switch on its own
    // grade, with a mark that follows it.
    resolve->buttonCallback(2);
    EXPECT_TRUE(shown(resolve->getMember("blueSp")));
    resolve->buttonCallback(4);
    EXPECT_TRUE(shown(resolve->getMember("greenSp")));
    for (uint64_t id : {1u, 2u, 3u}) {
        EXPECT_TRUE(store()->getSelectedState(id)) << id;
    }
    resolve->buttonCallback(2);
    EXPECT_FALSE(shown(resolve->getMember("blueSp")));
    EXPECT_FALSE(store()->getSelectedState(1));
    EXPECT_FALSE(store()->getSelectedState(3));
    EXPECT_TRUE(store()->getSelectedState(2)) << "only the blue ones deselected";

    // Only green: the preview at once, with its request.
    resolve->buttonCallback(3);
    EXPECT_TRUE(onTop<RecoverComfirm>().empty());
    ASSERT_EQ(onTop<RecoverMayGet>().size(), 1u);
    // Asking for the preview names the selected piece by unique id, so only 2 is in it.
    const std::vector<equip::RequestPreEquipCmd> asked = sent<equip::RequestPreEquipCmd>();
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(asked[0].this_id_size(), 1);
    EXPECT_EQ(asked[0].this_id(0), 2u);
    // Cancelling takes the preview off the layer for the later counts and keeps piece 2 selected
    // for the next step.
    onTop<RecoverMayGet>()[0]->buttonCallback(1);

    // A touch adds a blue piece: the warning first, whose confirm previews.
    engine::TableView* table = resolve->getTableView();
    ASSERT_NE(table, nullptr);
    engine::TableViewCell* first = table->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    auto* row = dynamic_cast<NewEquipListCell*>(first->getChildByTag(RecoverEquipResolve::kRowTag));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getThisId(), 2u) << "the green piece on top";
    // Index 2 is piece 1, a blue one, so the selection now holds 1 and 2 and decomposing must
    // warn.
    resolve->tableCellTouched(table, table->cellAtIndex(2));
    EXPECT_EQ(store()->getSelectedMap().size(), 2u);
    resolve->buttonCallback(3);
    std::vector<RecoverComfirm*> warnings = onTop<RecoverComfirm>();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(text(warnings[0]->getMember("comfirmTTF")), "已选择蓝色及以上品质的装备,是否继续分解?");
    EXPECT_TRUE(onTop<RecoverMayGet>().empty());
    warnings[0]->buttonCallback(3);
    EXPECT_TRUE(onTop<RecoverComfirm>().empty());
    EXPECT_EQ(onTop<RecoverMayGet>().size(), 1u);
    // One request from the green-only preview and one from this one. The warning itself asked for
    // nothing.
    EXPECT_EQ(sent<equip::RequestPreEquipCmd>().size(), 2u);
    onTop<RecoverMayGet>()[0]->buttonCallback(1);

    // The decompose reply reloads the list and clears the selection.
    pieces("thisid=4 baseid=820");
    ASSERT_TRUE(deliver(loopservers::cardReply("equip.ResponseDecomposeCmd", "")));
    EXPECT_FALSE(store()->selectItemNums());
    // Three pieces from the start and the one just delivered. The reply carries no removals, so
    // the store still holds the old ones.
    EXPECT_EQ(resolve->getEquipIds().size(), 4u);

    // Leaving and coming back: nothing selected, both marks off.
    resolve->buttonCallback(2);
    // The blue choice made just before gives the new visit something to clear, both in the store
    // and in the mark.
    resolve->onExit();
    resolve->onEnter();
    EXPECT_FALSE(store()->selectItemNums());
    EXPECT_FALSE(shown(resolve->getMember("blueSp")));
    EXPECT_FALSE(resolve->getBlueOn());
    resolve->onExit();
}

// The soul resolve: a touch toggles a stack, one-key blue takes the stacks
// of grade 3 and below, resolve with nothing is refused with 10904, a
// purple stack warns, only blue opens on the total; a sale reply over the
// gateway empties the selection and clears the mark.
TEST_F(RecycleScreens, SoulResolveSelectsWarnsAndFollowsTheSale) {
    // 7101 and 7102 are of grade 3 and 7103 is of grade 4, so stack 33 is the purple one.
    fill("thisid=31 baseid=7101 num=3\nthisid=32 baseid=7102 num=5\nthisid=33 baseid=7103 num=1");
    auto* resolve = open<RecoverHunPoResolve>();
    ASSERT_NE(resolve, nullptr);
    // Opening the panel switches the bag into its selling state.
    EXPECT_TRUE(Package::instance()->getIsChipSellState());
    CCGridView* grid = resolve->getGridView();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getCellCount(), 3u);

    // A touch toggles the stack its cell shows; one gone from the bag is ignored.
    CCGridViewCell* cell = grid->gridCellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->getChildByTag(RecoverHunPoResolve::kCellTag), nullptr);
    // The id is read from the bag, so the test does not depend on the order in which the bag lists
    // the stacks.
    const uint64_t first = Package::instance()->getChipIdByIndex(0);
    resolve->gridCellTouched(grid, cell);
    EXPECT_EQ(Package::instance()->getChipsOnSale(), std::vector<uint64_t>{first});
    resolve->gridCellTouched(grid, cell);
    EXPECT_TRUE(Package::instance()->getChipsOnSale().empty());
    ASSERT_TRUE(deliver(loopservers::removeObjectCommand({first})));
    resolve->gridCellTouched(grid, cell);
    EXPECT_TRUE(Package::instance()->getChipsOnSale().empty()) << "a stack gone from the bag";
    // Puts the removed stack back whichever it was: 31, 32 and 33 plus 7070 give their base ids
    // 7101, 7102 and 7103.
    fill("thisid=" + std::to_string(first) + " baseid=" + std::to_string(first + 7070) + " num=1");

    resolve->buttonCallback(3);
    EXPECT_TRUE(toasted("请选择魂魄"));
    EXPECT_TRUE(onTop<RecoverComfirm>().empty());

    resolve->buttonCallback(2);
    EXPECT_TRUE(shown(resolve->getMember("selectedSp")));
    std::vector<uint64_t> chosen = Package::instance()->getChipsOnSale();
    EXPECT_EQ(chosen.size(), 2u) << "the grade-4 stack left out";
    resolve->buttonCallback(3);
    std::vector<RecoverComfirm*> confirms = onTop<RecoverComfirm>();
    ASSERT_EQ(confirms.size(), 1u);
    EXPECT_TRUE(shown(confirms[0]->getMember("typeNode"))) << "only blue: the total";
    // Cancelling leaves the two blue stacks marked, so adding 33 below makes a mixed selection.
    confirms[0]->buttonCallback(1);

    // Adds the purple stack to the marked ones, which turns the next confirmation from the total
    // to the warning.
    Package::instance()->updateChipOnSale(33);
    resolve->buttonCallback(3);
    confirms = onTop<RecoverComfirm>();
    ASSERT_EQ(confirms.size(), 1u);
    EXPECT_EQ(text(confirms[0]->getMember("comfirmTTF")), RecoverComfirm::kHunPoText);
    confirms[0]->buttonCallback(1);

    // No sale was sent in this test. The panel follows the reply by itself: it empties the marks,
    // drops the one-key state with its picture and gives the notice.
    card::SaleCardResult result;
    result.set_result(true);
    ASSERT_TRUE(deliver(loopservers::protoCommand(result)));
    EXPECT_TRUE(Package::instance()->getChipsOnSale().empty());
    EXPECT_FALSE(Package::instance()->getIsOneKeyBlueState());
    EXPECT_FALSE(shown(resolve->getMember("selectedSp")));
    EXPECT_TRUE(toasted("分解成功"));
    resolve->onExit();
}

}  // namespace
