// The VIP screens built from their layouts over a session on the loopback
// gateway, whose main record gives the VIP level and whose top-up reply the
// total: the paged information panel (header, bar, page buttons, the page's
// badge, money line, gift-bag icons and privilege lines, the go button) and
// the privileges list (rows, their money lines and backgrounds, its place and
// the coloured line), with the two panels' top-up and close buttons.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ActivityReplies.h"
#include "CCMediaText.h"
#include "CharacterMainData.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "GameCity.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "HeroInfoPanel.h"
#include "MonsterCardManager.h"
#include "PvpRightPanel.h"
#include "Recharge.h"
#include "RewardMainPanel.h"
#include "SceneMainCharacter.h"
#include "ShopDrawing.h"
#include "TableCatalogue.h"
#include "VipInfoCell.h"
#include "VipInfoMainPanel.h"
#include "VipManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "itemlistdata.pb.h"
#include "massive.pb.h"
#include "notifymanager.h"
#include "support/TableLoad.h"
#include "vipRight_base.pb.h"

namespace {

using ZovTest::loadTable;
using ZovTest::loadWholeTable;

// The panels TearDown removes by name, with ChargeClose for the notice a top-up press can leave on
// the top layer. GameCity is not listed, so the test that opens it removes it itself.
const char* const kPanels[] = {"VipInfoMainPanel", "PvpRightPanel", "GameMainUi", "RewardMainPanel",
                               "ChargeClose"};

// VIP 0 to 15 (16 rows): 10, 90 and 200 yuan to reach levels 1 to 3, then 100
// a level. Level 1's bag is "0.0", level 2 has none, level 3 one entry, level
// 4 four (three icons); level 3 has two ordinary and one highlighted line.
std::string vipLevels() {
    // rmb is the step from the level before, so the totals the tests work with are 10, 100, 300,
    // 400 and 500 for levels 1 to 5, and 1500 for level 15.
    std::string rows = R"(
        datas { tbxid: 1 id: 1 Name: "V0" }
        datas { tbxid: 2 id: 2 Name: "V1" rmb: 10 vipReward: "0.0" vipDescription: "one" }
        datas { tbxid: 3 id: 3 Name: "V2" rmb: 90 vipReward: "" vipDescription: "two" }
        datas { tbxid: 4 id: 4 Name: "V3" rmb: 200 vipReward: "900,5" vipDescription: "a,b"
                vipImportantDescription: "X" PriceBefore: "600" PriceNow: "400" }
        datas { tbxid: 5 id: 5 Name: "V4" rmb: 100 vipReward: "900,1;901,2;902,3;903,4" })";
    // Levels 5 to 15 carry a name and a price but no bag and no privilege text.
    for (int level = 5; level <= 15; ++level) {
        rows += " datas { tbxid: " + std::to_string(level + 1) + " id: " + std::to_string(level + 1) +
                " Name: \"V" + std::to_string(level) + "\" rmb: 100 }";
    }
    return rows;
}

// The hero information panel's button presses (sender tag, event).
struct StarUpWatch : HeroInfoPanel {
    // The press is recorded and not passed on to the real panel. A sender that is not a node is
    // noted with tag -1.
    void buttonCallback(engine::Ref* sender, unsigned event) override {
        const auto* node = dynamic_cast<engine::Node*>(sender);
        presses.emplace_back(node != nullptr ? node->getTag() : -1, event);
    }
    std::vector<std::pair<int, unsigned>> presses;
};

// The reward hall's redraws, in order.
struct HallWatch : RewardMainPanel, ZovTest::CallLog {
    // Both redraws are replaced, not extended, so the hall draws nothing through them and the test
    // reads just their order.
    void updateBaseInfo() override { record("updateBaseInfo"); }
    void refreshTableView() override { record("refreshTableView"); }
};

// Runs the panels against a live loopback session. start() brings the VIP level and the top-up
// total in over the link, the open helpers build a panel from its layout, and the tests then call
// its button handlers directly and read the result from the node tree, the VIP store or the
// recording panels.
class VipPanels : public PropertyRoadTest {
  protected:
    // Registers the recording subclasses as makers. Creating a panel by its usual name then yields
    // the recording one, which is what lets the tests cast HeroInfoPanel to StarUpWatch and
    // RewardMainPanel to HallWatch.
    static void addRecordings(ui::PanelMakers& makers) {
        MainTest::addMainRecordings(makers);
        ZovTest::addRecording<StarUpWatch>(makers);
        ZovTest::addRecording<HallWatch>(makers);
    }
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        // The tables are in place and the old store is gone before a test starts its session, so
        // the store that the panels use meets these rows and no bought bags from an earlier test.
        loadWholeTable(tbx::vipRight_base(), vipLevels());
        loadWholeTable(tbx::itemlistdata(), R"(
            datas { tbxid: 900 item_id: 900 id: 900 name: "经验丹" type: 1 level: 1 }
            datas { tbxid: 901 item_id: 901 id: 901 name: "体力丹" type: 1 level: 1 }
            datas { tbxid: 902 item_id: 902 id: 902 name: "招贤令" type: 1 level: 2 }
            datas { tbxid: 903 item_id: 903 id: 903 name: "铜钱袋" type: 1 level: 1 })");
        VipManager::destroy();
        // Frames exist for levels 1 and 3 and for the two row backgrounds. VIP_2.png is left out
        // on purpose: the page button test needs a badge that cannot be found.
        for (const char* name : {"VIP_1.png", "VIP_3.png", "VIP_di.png", "VIP_di_1.png"}) {
            frame(name);
        }
    }
    void TearDown() override {
        // The panels go first, while the store and the frames they draw from still exist.
        removePanels(kPanels);
        VipManager::destroy();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        loadTable(tbx::itemlistdata(), "");
        PropertyRoadTest::TearDown();
    }

    // A session whose main record has this VIP level and whose top-up
    // reply this total.
    void start(uint32_t vip, uint32_t toppedUp) {
        // The configuration has to be set before the login, because the gateway's main record
        // takes the VIP level from it. The total follows as a separate reply, so level and total
        // are independent: a test may have VIP 3 with 50 yuan although level 3 costs 300.
        loopservers::Config config;
        config.vipLevel = vip;
        configure(config);
        logInRunning();
        ASSERT_NE(nullptr, getMainCharacter());
        ASSERT_TRUE(deliver(
            loopservers::protoTextCommand("msg.RechargeInfo", "rechargeNum: " + std::to_string(toppedUp))));
        // A failed ASSERT in this helper returns from the helper and not from the test that called
        // it.
        ASSERT_EQ(static_cast<int>(toppedUp), getMainCharacter()->getRechargeNum());
    }
    // A later main record (command 2142) of another VIP level.
    void becomeVip(uint32_t vip) {
        // Starts from a copy of the current record, so the VIP level is the one value that changes
        // when the new record arrives.
        Cmd::CharacterMainData data = *getMainCharacter()->GetMainData();
        data.vipLevel = vip;
        loopservers::Bytes body = loopservers::commandBody(2142, Cmd::stDataCharacterMain::kSize);
        std::memcpy(body.data() + Cmd::stDataCharacterMain::kDataOffset, &data, sizeof data);
        ASSERT_TRUE(deliver(body));
        ASSERT_EQ(vip, getMainCharacter()->getUserVipLevel());
    }

    static engine::SpriteFrame* frame(const std::string& name) {
        auto* image = new engine::Image();
        // Four opaque white pixels of four bytes each. The content does not matter, since the
        // tests compare which frame a sprite holds and not what it looks like.
        const unsigned char rgba[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                        255, 255, 255, 255, 255, 255, 255, 255};
        image->initWithRawData(rgba, 2, 2);
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
        // Drops the reference that new gave, once the texture has been made from the image.
        image->release();
        engine::SpriteFrame* made = engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false,
                                                                engine::Vec2(0, 0), engine::Size(2, 2));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(made, name);
        return made;
    }
    // Compares the sprite's frame with the one cached under this name, so ask for a name that
    // SetUp registered. A node that is missing or is no sprite gives false.
    static bool showsFrame(engine::Node* node, const char* name) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite != nullptr &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->findSpriteFrame(name));
    }

    template <class T>
    static T* open() {
        // The result is null when the panel cannot be made or is of another type. Creation may
        // already have entered the panel, so onEnter is called just for one that is not running,
        // which avoids entering it twice.
        T* panel = dynamic_cast<T*>(GuiManager::instance()->createPanel(T::msClassTypeName));
        if (panel != nullptr && !panel->isRunning()) {
            panel->onEnter();
        }
        return panel;
    }
    // The information panel as its openers fill it.
    static VipInfoMainPanel* openInformation() {
        auto* panel = open<VipInfoMainPanel>();
        if (panel != nullptr) {
            panel->updateBaseInfo();
            panel->refreshGridView();
            panel->initOffset();
        }
        return panel;
    }
    static void press(VipInfoMainPanel* panel, int tag) {
        // The handler tells the buttons apart by the sender's tag, so a bare node with that tag
        // stands for the button. This works whether or not the real button is visible.
        engine::Node* button = engine::Node::create();
        button->setTag(tag);
        panel->buttonCallback(button, 0);
    }

    template <class P>
    static std::string text(const P* panel, const char* member) {
        return shop::textOf(panel->getMember(member));
    }
    template <class P>
    static bool shown(const P* panel, const char* member) {
        // Reads the node's own visible flag and not that of its parents. False means hidden or
        // absent from the layout.
        const engine::Node* node = panel->getMember(member);
        return node != nullptr && node->isVisible();
    }
    // The texts of a node's labels, in tree order, joined.
    static std::string labels(const engine::Node* node) {
        // A node's own text comes before that of its children. Rich text is split into several
        // labels where the colour changes, and joining them gives back the whole sentence to
        // compare. The node must not be null.
        std::string joined;
        if (const auto* label = dynamic_cast<const engine::LabelTTF*>(node)) {
            joined += label->getString();
        }
        for (const engine::Node* child : node->getChildren()) {
            joined += labels(child);
        }
        return joined;
    }
    static std::vector<ChargeClose*> notices() {
        std::vector<ChargeClose*> found;
        // Looks at the direct children of the top layer, not deeper.
        for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
            if (auto* notice = dynamic_cast<ChargeClose*>(child)) {
                found.push_back(notice);
            }
        }
        return found;
    }
    static VipRightDescCell* lineAt(VipInfoCell* page, unsigned i) {
        // The list holds cells just for the rows in view, so null is a normal answer for a row
        // scrolled out. The line itself is a tagged child of the list's cell.
        engine::TableViewCell* cell = page->getTableView()->cellAtIndex(i);
        return cell != nullptr ? dynamic_cast<VipRightDescCell*>(cell->getChildByTag(VipInfoCell::kLineTag))
                               : nullptr;
    }
    static PvpRightCell* rowAt(PvpRightPanel* panel, unsigned i) {
        engine::TableViewCell* cell = panel->getTableView()->cellAtIndex(i);
        return cell != nullptr ? dynamic_cast<PvpRightCell*>(cell->getChildByTag(PvpRightPanel::kCellTag))
                               : nullptr;
    }
    static std::vector<bool> iconsShown(VipInfoCell* page) {
        // One entry per icon place from left to right, where a place without an icon counts as
        // hidden.
        std::vector<bool> seen;
        for (int k = 0; k < VipInfoCell::kIcons; ++k) {
            seen.push_back(page->getIcon(k) != nullptr && page->getIcon(k)->isVisible());
        }
        return seen;
    }
};

TEST_F(VipPanels, VipZeroOpensOnLevelOnesPageWithWhatIsStillToTopUp) {
    // VIP 0 has no page of its own: page index 0 shows level 1. Level 1 costs 10 yuan and 4 are
    // paid, so 6 are still to pay and the bar stands at 4 / 10 = 40 percent.
    start(0, 4);
    VipInfoMainPanel* panel = openInformation();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(15, panel->getPageCount()) << "16 rows: 15 pages";
    EXPECT_EQ(0, VipManager::instance()->getCurrentPage());
    EXPECT_FALSE(shown(panel, "leftBtn"));
    EXPECT_TRUE(shown(panel, "rightBtn"));
    EXPECT_FALSE(shown(panel, "consumeInfo"));
    ASSERT_NE(nullptr, panel->getHeaderText());
    EXPECT_EQ("主公当前是V0,再充6元可以升级为V1", labels(panel->getHeaderText()));
    ASSERT_NE(nullptr, panel->getBar());
    EXPECT_FLOAT_EQ(40.0f, panel->getBar()->getPercentage());

    VipInfoCell* page = panel->getPage();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(0, page->getIndex());
    EXPECT_TRUE(showsFrame(page->getMember("vipLevelImg"), "VIP_1.png"));
    EXPECT_FALSE(shown(page, "haveGain"));
    EXPECT_TRUE(shown(page, "needWriting"));
    EXPECT_EQ("6元", text(page, "needMoney"));
    EXPECT_EQ((std::vector<bool>{false, false, false}), iconsShown(page)) << "a bag of \"0.0\"";
    EXPECT_EQ("V1特权大礼包", text(page, "rewardDesc"));
}

TEST_F(VipPanels, ThePageButtonsTurnThePageAndShowItsBagAndLines) {
    start(0, 4);
    VipInfoMainPanel* panel = openInformation();
    ASSERT_NE(nullptr, panel);
    VipInfoCell* page = panel->getPage();
    ASSERT_NE(nullptr, page);
    // A missing badge is named in a toast and the badge stays.
    notifymanager::instance()->clear();
    // Turns to page index 1, which is level 2, the level whose badge SetUp does not register.
    press(panel, VipInfoMainPanel::kForwardTag);
    EXPECT_EQ(1, page->getIndex());
    EXPECT_TRUE(shown(panel, "leftBtn"));
    EXPECT_EQ((std::vector<bool>{false, false, false}), iconsShown(page)) << "no bag";
    ASSERT_FALSE(notifymanager::instance()->waiting().empty());
    EXPECT_EQ("VIP_2.png", notifymanager::instance()->waiting().back().text);
    EXPECT_TRUE(showsFrame(page->getMember("vipLevelImg"), "VIP_1.png"));

    press(panel, VipInfoMainPanel::kForwardTag);
    ASSERT_EQ(2, page->getIndex());
    EXPECT_TRUE(showsFrame(page->getMember("vipLevelImg"), "VIP_3.png"));
    EXPECT_EQ("296元", text(page, "needMoney")) << "10 + 90 + 200 less 4";
    EXPECT_EQ((std::vector<bool>{true, false, false}), iconsShown(page)) << "one entry: the leftmost icon";
    EXPECT_FALSE(page->getMember("award1")->isVisible());
    EXPECT_EQ("600", text(page, "oriPrice"));
    EXPECT_EQ("400", text(page, "nowPrice"));
    // The row's "a,b" gives two ordinary lines and "X" one highlighted line, which comes last and
    // is green.
    ASSERT_EQ(3u, page->numberOfCellsInTableView(page->getTableView()));
    const struct {
        const char* text;
        engine::Color3B colour;
    } lines[] = {{"a", engine::Color3B(255, 255, 255)},
                 {"b", engine::Color3B(255, 255, 255)},
                 {"X", engine::Color3B(0, 255, 0)}};
    for (unsigned i = 0; i < 3; ++i) {
        VipRightDescCell* line = lineAt(page, i);
        ASSERT_NE(nullptr, line) << i;
        EXPECT_EQ(3, line->getVipLevel());
        EXPECT_EQ(lines[i].text, text(line, "rightDesc")) << i;
        EXPECT_EQ(lines[i].colour, line->getMember("rightDesc")->getColor()) << i;
    }

    press(panel, VipInfoMainPanel::kForwardTag);
    EXPECT_EQ((std::vector<bool>{true, true, true}), iconsShown(page)) << "four entries: three icons";
    // Level 4's bag lists items 900 to 903. The three icons take the first three in table order,
    // so 900 is leftmost, 902 is last and 903 is not drawn.
    EXPECT_EQ(900u, page->getIcon(0)->getItemId());
    EXPECT_EQ(902u, page->getIcon(2)->getItemId());
    press(panel, 99);
    EXPECT_EQ(3, VipManager::instance()->getCurrentPage()) << "another tag leaves the page";
    press(panel, VipInfoMainPanel::kBackTag);
    EXPECT_EQ(2, VipManager::instance()->getCurrentPage());
    EXPECT_EQ(2, page->getIndex());
    // Turning pages refills this one object, which is why the page pointer taken at the start
    // stays good for the whole test.
    EXPECT_EQ(page, panel->getPage()) << "one page, reused";
}

// A page's privileges start at the top, whatever the page before was
// scrolled to.
TEST_F(VipPanels, EveryPageShowsItsPrivilegesFromTheTop) {
    std::string many;
    for (int line = 0; line < 40; ++line) {
        many += (line == 0 ? "" : ",") + std::string("p") + std::to_string(line);
    }
    // Levels 1 and 2 with forty lines each, more than the list shows at once.
    std::string rows = vipLevels();
    // Edits the table text before it is loaded. The assert stops the test if the wording in
    // vipLevels() changes, as short lists would fit the view and leave nothing to scroll.
    for (const std::string old : {"vipDescription: \"one\"", "vipDescription: \"two\""}) {
        const size_t at = rows.find(old);
        ASSERT_NE(std::string::npos, at);
        rows.replace(at, old.size(), "vipDescription: \"" + many + "\"");
    }
    loadWholeTable(tbx::vipRight_base(), rows);
    start(0, 4);
    VipInfoMainPanel* panel = openInformation();
    ASSERT_NE(nullptr, panel);
    VipInfoCell* page = panel->getPage();
    ASSERT_NE(nullptr, page);
    ASSERT_NE(nullptr, page->getTableView());
    engine::TableView* table = page->getTableView();
    // The offset is negative when the content is taller than the view, and this minimum is the
    // position that shows the first line.
    const float top = table->minContainerOffset().y;
    ASSERT_LT(top, 0.0f) << "the lines do not fit the view";
    EXPECT_FLOAT_EQ(top, table->getContentOffset().y);
    // Scrolls halfway down, so an offset kept from this page would differ from the top position
    // expected on the next.
    table->setContentOffset(engine::Vec2(0.0f, top / 2));
    press(panel, VipInfoMainPanel::kForwardTag);
    ASSERT_EQ(1, page->getIndex());
    // The minimum is read again because it belongs to the lines of the page now shown.
    EXPECT_FLOAT_EQ(table->minContainerOffset().y, table->getContentOffset().y);
}

TEST_F(VipPanels, TheTopLevelEndsTheHeaderFillsTheBarAndHidesTheForwardButton) {
    // 2000 is above the 1500 that level 15 costs. Being at the top level, not the total, ends the
    // header and fills the bar.
    start(15, 2000);
    VipInfoMainPanel* panel = openInformation();
    ASSERT_NE(nullptr, panel);
    // A player above VIP 0 opens on page index level - 1, here 14, which is also the last of the
    // 15 pages.
    EXPECT_EQ(14, VipManager::instance()->getCurrentPage());
    EXPECT_EQ("主公当前是V15", labels(panel->getHeaderText()));
    EXPECT_FLOAT_EQ(100.0f, panel->getBar()->getPercentage());
    EXPECT_FALSE(shown(panel, "rightBtn"));
    EXPECT_TRUE(shown(panel, "leftBtn"));
    VipInfoCell* page = panel->getPage();
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(shown(page, "haveGain")) << "a reached level";
    EXPECT_FALSE(shown(page, "needWriting"));
    EXPECT_FALSE(shown(page, "needMoney"));
}

TEST_F(VipPanels, ANewTopUpTotalRedrawsTheOpenPanelOverTheLink) {
    start(3, 50);
    VipInfoMainPanel* panel = openInformation();
    ASSERT_NE(nullptr, panel);
    // Level 4 costs 400 in total, and 400 - 50 leaves 350.
    EXPECT_EQ("主公当前是V3,再充350元可以升级为V4", labels(panel->getHeaderText()));
    // Leaves the player's page, index 2, for index 3, so that the return to 2 after the new total
    // can be seen.
    press(panel, VipInfoMainPanel::kForwardTag);
    ASSERT_EQ(3, VipManager::instance()->getCurrentPage());
    ASSERT_TRUE(deliver(loopservers::protoTextCommand("msg.RechargeInfo", "rechargeNum: 300")));
    EXPECT_EQ("主公当前是V3,再充100元可以升级为V4", labels(panel->getHeaderText()));
    // The bar measures the whole total against the next level's whole cost, 300 / 400, and not the
    // progress since level 3.
    EXPECT_FLOAT_EQ(75.0f, panel->getBar()->getPercentage());
    EXPECT_EQ(2, VipManager::instance()->getCurrentPage()) << "back on the player's page";
    // Leaving the panel ends its updates. The total of 350 would leave 50 yuan to pay, but the
    // header keeps the 100 drawn before.
    panel->onExit();
    ASSERT_TRUE(deliver(loopservers::protoTextCommand("msg.RechargeInfo", "rechargeNum: 350")));
    EXPECT_EQ("主公当前是V3,再充100元可以升级为V4", labels(panel->getHeaderText())) << "left: not followed";
}

TEST_F(VipPanels, TheGoButtonOpensTheRewardHallOnTheGiftBags) {
    start(3, 50);
    // The main frame has to be open before the press, since the go button switches panels through
    // it and the recording frame notes the switch.
    auto* frame = dynamic_cast<MainTest::RecordingGameMainUi*>(open<GameMainUi>());
    ASSERT_NE(nullptr, frame);
    VipInfoMainPanel* panel = openInformation();
    ASSERT_NE(nullptr, panel);
    // The hall is opened beforehand so that the redraws the button asks for land in a recorder the
    // test holds.
    auto* hall = dynamic_cast<HallWatch*>(open<RewardMainPanel>());
    ASSERT_NE(nullptr, hall);
    // Forgets the switches made while the panels were opening, so that the one counted below comes
    // from the button.
    frame->switches.clear();
    panel->getPage()->clickGo(nullptr, 0);
    EXPECT_EQ(VipManager::kVipBags, VipManager::instance()->getCurrentRewardType());
    ASSERT_EQ(1u, frame->switches.size());
    EXPECT_EQ((std::pair<std::string, bool>("RewardMainPanel", false)), frame->switches[0]);
    EXPECT_EQ((std::vector<std::string>{"updateBaseInfo", "refreshTableView"}), hall->getCalls());
    hall->onExit();
}

TEST_F(VipPanels, ThePrivilegesListShowsEveryLevelAboveZero) {
    start(3, 50);
    PvpRightPanel* panel = open<PvpRightPanel>();
    ASSERT_NE(nullptr, panel);
    ASSERT_NE(nullptr, panel->getTableView());
    EXPECT_EQ(15u, panel->numberOfCellsInTableView(panel->getTableView()));
    // Leaving and entering again must not add the rows a second time.
    panel->onExit();
    panel->onEnter();
    EXPECT_EQ(15u, panel->numberOfCellsInTableView(panel->getTableView())) << "entering again: the same rows";
    // This list writes "VIP" and the number, while the information panel uses the table's name,
    // such as V3.
    EXPECT_EQ("主公当前是VIP3,再充350元可以升级为VIP4", labels(panel->getConsumeText()));
    // Rows at or below the player's level: no money line, the reached background.
    for (unsigned i = 0; i < 4; ++i) {
        // Row 0 is level 1, as VIP 0 has no row. Of these four rows, level 4 alone is above the
        // player's VIP 3; it costs 400, and 50 paid leaves 350.
        PvpRightCell* row = rowAt(panel, i);
        if (row == nullptr) {
            continue;  // out of view
        }
        EXPECT_EQ(static_cast<int>(i) + 1, row->getLevel());
        const bool above = row->getLevel() > 3;
        EXPECT_EQ(above, shown(row, "needMoney")) << i;
        EXPECT_EQ(above, shown(row, "needWriting")) << i;
        EXPECT_TRUE(showsFrame(row->getMember("bgImg"), above ? "VIP_di.png" : "VIP_di_1.png")) << i;
        if (above) {
            EXPECT_EQ("350元", text(row, "needMoney"));
        }
    }
    PvpRightCell* level3 = rowAt(panel, 2);
    ASSERT_NE(nullptr, level3) << "the player's row is in view";
    EXPECT_EQ("a,b", text(level3, "vipRightContent"));
    EXPECT_TRUE(showsFrame(level3->getMember("vipLevelImg"), "VIP_3.png"));
    // A row built afresh, as the list would for a row scrolled into view.
    auto* row = ZovGuiManager::createPanelOnly<PvpRightCell>();
    ASSERT_NE(nullptr, row);
    // The level has to be set before updateBaseInfo, which draws the row for it.
    row->setLevel(5);
    row->updateBaseInfo();
    EXPECT_EQ("450元", text(row, "needMoney")) << "cost(5) 500 less 50";
    EXPECT_TRUE(showsFrame(row->getMember("bgImg"), "VIP_di.png"));
    panel->onExit();
}

TEST_F(VipPanels, ThePrivilegesListIsPlacedForThePlayersLevel) {
    struct Case {
        uint32_t vip;
        int asLevel;
        bool more;
    };
    start(0, 0);
    for (const Case& c : {Case{0, 2, true}, Case{1, 2, true}, Case{5, 5, true}, Case{15, 14, false}}) {
        SCOPED_TRACE(c.vip);
        // One session serves all the cases. It starts at VIP 0, so the first case needs no new
        // record, and the later ones change the level over the link.
        if (c.vip != 0) {
            becomeVip(c.vip);
        }
        PvpRightPanel* panel = open<PvpRightPanel>();
        ASSERT_NE(nullptr, panel);
        const int height = static_cast<int>(panel->getTableView()->getViewSize().height);
        // The view height comes from the layout, so its remainder is worked out here. With 15
        // rows, VIP 0 and VIP 1 are placed as level 2, 13 steps of 226 below the remainder; VIP 15
        // is placed as level 14, one step below it.
        EXPECT_FLOAT_EQ(static_cast<float>(height % 226 - (15 - c.asLevel) * 226),
                        panel->getTableView()->getContentOffset().y);
        EXPECT_EQ(c.more, labels(panel->getConsumeText()).find(",再充") != std::string::npos);
        panel->onExit();
        // Removes the panel so that the next case builds one for its own level.
        GuiManager::instance()->removePanel("PvpRightPanel");
    }
}

TEST_F(VipPanels, TopUpWithPaymentOffShowsOneNoticeFromEitherPanel) {
    start(3, 50);
    VipInfoMainPanel* information = openInformation();
    PvpRightPanel* privileges = open<PvpRightPanel>();
    ASSERT_NE(nullptr, information);
    ASSERT_NE(nullptr, privileges);
    // Two presses on one panel and one on the other must leave a single notice, so a notice
    // already open counts for both panels.
    information->clickCharge(nullptr, 0);
    information->clickCharge(nullptr, 0);
    privileges->clickCharge(nullptr, 0);
    const std::vector<ChargeClose*> shownNotices = notices();
    ASSERT_EQ(1u, shownNotices.size()) << "the sample zone file has no paymodel \"ok\"";
    const engine::Size layer = GuiManager::instance()->getTopUILayer()->getContentSize();
    const engine::Size size = shownNotices[0]->getContentSize();
    // The position is the notice's corner, so half of the space left over on each axis centres it.
    EXPECT_EQ(engine::Vec2((layer.width - size.width) / 2, (layer.height - size.height) / 2),
              shownNotices[0]->getPosition());
    privileges->onExit();
}

TEST_F(VipPanels, CloseGoesWhereTheOpenerSaid) {
    start(3, 50);
    auto* frame = dynamic_cast<MainTest::RecordingGameMainUi*>(open<GameMainUi>());
    ASSERT_NE(nullptr, frame);
    // The hero panel is created but not entered here; it is needed as the receiver of the presses
    // noted below.
    auto* hero =
        dynamic_cast<StarUpWatch*>(GuiManager::instance()->createPanel(HeroInfoPanel::msClassTypeName));
    ASSERT_NE(nullptr, hero);
    VipInfoMainPanel* information = openInformation();
    PvpRightPanel* privileges = open<PvpRightPanel>();
    ASSERT_NE(nullptr, information);
    ASSERT_NE(nullptr, privileges);
    struct Case {
        std::string from;
        int lastHeroPage;
        // Set means that switchToHero must be called on the main frame, and null that it must not
        // be.
        const char* home;
        const char* switchedTo;
        std::vector<std::pair<int, unsigned>> presses;
    };
    // The opener's name decides first: GameMainUi goes back to the hero page, and Recharge is
    // switched to by name. With no name, the last hero page decides: 51 sends that tag with event
    // 1 to the hero panel, and 50 does nothing.
    const Case cases[] = {
        {"GameMainUi", 51, "switchToHero", nullptr, {}},
        {"Recharge", 51, nullptr, "Recharge", {}},
        {"", 51, nullptr, nullptr, {{51, 1u}}},
        {"", 50, nullptr, nullptr, {}},
    };
    // Both panels follow the same rules, so the cases run once for the pages and once for the
    // list. The same panel objects are used throughout, so the loop relies on clickClose leaving
    // them alive.
    for (bool list : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.from + (list ? " list" : " pages") + std::to_string(c.lastHeroPage));
            MonsterCardManager::instance()->setLastHeroInfoPanel(c.lastHeroPage);
            // Frame and hero panel are shared by all rounds, so their records are emptied before
            // the close button is pressed.
            frame->clearCalls();
            frame->switches.clear();
            hero->presses.clear();
            if (list) {
                privileges->setFromPanel(c.from);
                privileges->clickClose(nullptr, 0);
            } else {
                information->setFromPanel(c.from);
                information->clickClose(nullptr, 0);
            }
            const std::vector<std::string> calls = frame->getCalls();
            EXPECT_EQ(c.home != nullptr,
                      std::find(calls.begin(), calls.end(), "switchToHero") != calls.end());
            if (c.switchedTo != nullptr) {
                ASSERT_EQ(1u, frame->switches.size());
                EXPECT_EQ((std::pair<std::string, bool>(c.switchedTo, false)), frame->switches[0]);
            } else {
                EXPECT_TRUE(frame->switches.empty());
            }
            EXPECT_EQ(c.presses, hero->presses);
        }
    }
    privileges->onExit();
}

TEST_F(VipPanels, TheOpenCityFollowsTheBoughtGiftBags) {
    start(3, 50);
    auto* city = dynamic_cast<MainTest::RecordingGameCity*>(open<GameCity>());
    ASSERT_NE(nullptr, city);
    VipManager* store = VipManager::instance();
    // Levels 1 ("0.0" is no empty text), 3 and 4 have bags.
    massive::VipGiftBagInfo bought;
    bought.add_viplv(1);
    bought.add_viplv(3);
    // Opening the city may already have refreshed its red points, so the test counts from here and
    // not from zero.
    const int before = city->redPoints;
    store->updateVipBagReward(bought);
    EXPECT_EQ(before + 1, city->redPoints);
    EXPECT_FALSE(store->haveRedPointByType(VipManager::kVipBags))
        << "VIP 1's and 3's bags bought, VIP 4's locked";
    // An empty message clears the bought list, which opens VIP 3's bag again for the VIP 3 player
    // and refreshes the city a second time.
    store->updateVipBagReward(massive::VipGiftBagInfo());
    EXPECT_EQ(before + 2, city->redPoints);
    EXPECT_TRUE(store->haveRewardToGain()) << "VIP 3's bag buyable again";
    city->onExit();
    // The store still takes the update after the city has been left, but the city no longer hears
    // of it, so its count stays.
    store->updateVipBagReward(bought);
    EXPECT_EQ(before + 2, city->redPoints) << "left: not followed";
    GuiManager::instance()->removePanel("GameCity");
}

}  // namespace
