// The reward hall built from its layouts over a session on the loopback
// gateway: the tab strip over the VIP store's tabs, the VIP gift-bag page with
// its rows and purchase popup, the daily-benefit page with its list and its
// collect request, the gift-code page and popups with their requests and
// result popups, and the VIP level-up popup a later main record brings. The
// replies (the daily benefit, the bought bags, the gift-code notice) arrive
// as command bytes over the link.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ActivityReplies.h"
#include "CharacterMainData.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "Config.h"
#include "GemPopups.h"
#include "GiftPanels.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "HintEnterCode.h"
#include "HintEnterCodeOk.h"
#include "RewardBenefitPanel.h"
#include "RewardBtn.h"
#include "RewardCode.h"
#include "RewardMainPanel.h"
#include "SceneMainCharacter.h"
#include "ShopDrawing.h"
#include "TableCatalogue.h"
#include "TypeLoader.h"
#include "VipBagCell.h"
#include "VipBagPanel.h"
#include "VipLevelUpPanel.h"
#include "VipManager.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/Control.h"
#include "engine/ui/EditBox.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "massive.pb.h"
#include "notifymanager.h"
#include "reward_main_main.pb.h"
#include "support/TableLoad.h"
#include "vipRight_base.pb.h"

namespace {

using ZovTest::loadTable;
using ZovTest::loadWholeTable;

// removePanels takes these away in teardown, and also in the middle of the test that opens the
// hall twice. The popup and the first top-up gift are on the list because tests open them as well
// as the hall.
const char* const kPanels[] = {"RewardMainPanel", "GameMainUi", "BuyVipBagTips", "GainFirstConsumeReward"};

// Replaces the whole config with one document that holds only the game model. Every document name
// but zov.xml gets a null node. The flag is captured by value, so the callback doesn't depend on
// this function's frame.
void setReview(bool review) {
    config::init([review](config::Doc& doc, const char* name) -> config::Node {
        if (std::string(name) != "zov.xml") {
            return nullptr;
        }
        // Static, so the buffer whose pointer goes to the parser still exists after the callback
        // returns. A later call writes over the same string.
        static std::string xml;
        xml = std::string("<zov><gamemodel type=\"") + (review ? "review" : "normal") + "\"/></zov>";
        return config::parse_document(doc, xml.data(), xml.size());
    });
}

// VIP 0 to 15. No daily benefit on VIP 1 and 2 (B = 2); VIP 3's is three
// items, VIP 4's seven, the others' one. Every level 1 to 15 has a bag; VIP
// 5's holds five items.
std::string vipLevels(const std::string& vipZeroBag = "") {
    // Row ids run one ahead of the levels: VIP 0 is id 1 and VIP 15 is id 16. With the default
    // empty vipZeroBag, VIP 0 has no bag; tests that need one pass "900,9", and "0.0" stands for a
    // bag without items.
    std::string rows = "datas { tbxid: 1 id: 1 Name: \"V0\" vipDayReward: \"0.0\" vipReward: \"" +
                       vipZeroBag + "\" PriceBefore: \"20\" PriceNow: \"10\" }";
    // The prices are derived from the level so that a test can tell rows apart by them: VIP 3
    // costs 300 before and 150 now, and its bag is "901,3". An entry is an item id, a comma and a
    // count, and entries are parted by semicolons.
    for (int level = 1; level <= 15; ++level) {
        std::string day = "900,1";
        if (level <= 2) {
            day = "0.0";
        } else if (level == 3) {
            day = "900,1;901,2;902,3";
        } else if (level == 4) {
            day = "900,1;901,2;902,3;903,4;904,5;905,6;906,7";
        }
        // Five items are more than the three icons of a bag row, so this level shows where the row
        // cuts its list.
        const std::string bag = level == 5 ? "900,1;901,2;902,3;903,4;904,5" : "901," + std::to_string(level);
        // The description has a comma in it on purpose of the level-up test, which expects the
        // whole text, "特权4,更多" for VIP 4, and not just a part of it.
        rows += " datas { tbxid: " + std::to_string(level + 1) + " id: " + std::to_string(level + 1) +
                " Name: \"V" + std::to_string(level) + "\" vipDayReward: \"" + day + "\" vipReward: \"" +
                bag + "\" PriceBefore: \"" + std::to_string(level * 100) + "\" PriceNow: \"" +
                std::to_string(level * 50) + "\" vipDescription: \"特权" + std::to_string(level) +
                ",更多\" }";
    }
    return rows;
}

// The reward hall's redraws, counted, over the real hall.
struct CountedHall : RewardMainPanel {
    // Counts first and then runs the real redraw, so a test can check both that a redraw happened
    // and what it drew.
    void updateBaseInfo() override {
        ++baseInfo;
        RewardMainPanel::updateBaseInfo();
    }
    void refreshTableView() override {
        ++tables;
        RewardMainPanel::refreshTableView();
    }
    // Both counters also include the calls openHall makes itself. Tests therefore take a snapshot
    // and compare differences, not absolute numbers.
    int baseInfo = 0;
    int tables = 0;
};

// Holds the tables, pictures and flags the reward hall is drawn from, and the helpers to log in,
// deliver replies, reach rows and compare sent requests. A test prepares its config and tables
// first, then calls start, then chooses the reward type and opens the hall.
class RewardHall : public PropertyRoadTest {
  protected:
    // CountedHall is registered on top of the main panels' recordings. openHall relies on it: its
    // cast yields null unless creating "RewardMainPanel" gives a CountedHall.
    static void addRecordings(ui::PanelMakers& makers) {
        MainTest::addMainRecordings(makers);
        ZovTest::addRecording<CountedHall>(makers);
    }
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        setReview(false);
        loadWholeTable(tbx::vipRight_base(), vipLevels());
        std::string items;
        // Seven items, ids 900 to 906, enough for VIP 4's seven-entry daily benefit, the longest
        // list in the VIP table.
        for (int id = 900; id <= 906; ++id) {
            items += " datas { tbxid: " + std::to_string(id) + " item_id: " + std::to_string(id) +
                     " id: " + std::to_string(id) + " name: \"道具\" type: 1 level: 1 }";
        }
        loadWholeTable(tbx::itemlistdata(), items);
        // Three rows give the three tabs of the strip. The ids skip 3, so a tab's index isn't its
        // id less one throughout: index 2 is the row with id 4.
        loadWholeTable(tbx::reward_main_main(), R"(
            datas { tbxid: 1 id: 1 Icon: "tab_qd.png" IconAn: "tab_qd_an.png" }
            datas { tbxid: 2 id: 2 Icon: "tab_lb.png" IconAn: "tab_lb_an.png" }
            datas { tbxid: 4 id: 4 Icon: "tab_dh.png" IconAn: "tab_dh_an.png" })");
        // The manager is dropped after the tables are loaded, so the next instance() starts from
        // these rows and without the previous test's reward type or bought bags. A test that loads
        // another VIP table has to drop it again before start.
        VipManager::destroy();
        // Both pictures of each tab, and one level badge. VIP_5.png is left out on purpose: the
        // level-up test expects that name in a toast, so adding the frame here would break it.
        for (const char* name : {"tab_qd.png", "tab_qd_an.png", "tab_lb.png", "tab_lb_an.png", "tab_dh.png",
                                 "tab_dh_an.png", "VIP_4.png"}) {
            frame(name);
        }
        // Both flags live in the gamedata singleton and outlast a test. A first-consume flag left
        // set would hold back the level-up popup of the next one.
        gamedata::instance()->setShowFirstConsume(false);
        gamedata::instance()->setShowVipLevelUp(false);
    }
    void TearDown() override {
        // The panels go first, while the manager, frames and tables they were drawn from are still
        // there. Only then are those dropped.
        removePanels(kPanels);
        // Tests may leave level-up popups on the stack, any number of them, so it is emptied until
        // nothing is left.
        while (!ZovGuiManager::registry()->getPanelStack().empty()) {
            ZovGuiManager::registry()->popPanel();
        }
        VipManager::destroy();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        loadTable(tbx::itemlistdata(), "");
        loadTable(tbx::reward_main_main(), "");
        gamedata::instance()->setShowFirstConsume(false);
        gamedata::instance()->setShowVipLevelUp(false);
        setReview(true);
        PropertyRoadTest::TearDown();
    }

    // The level goes into the gateway's config before the login, so the first main record already
    // carries it, and the second assert checks that it arrived. A failed assert in a helper like
    // this one returns from the helper only; the calling test goes on.
    void start(uint32_t vip) {
        loopservers::Config config;
        config.vipLevel = vip;
        configure(config);
        logInRunning();
        ASSERT_NE(nullptr, getMainCharacter());
        ASSERT_EQ(vip, getMainCharacter()->getUserVipLevel());
    }
    // A later main record (command 2142) of another VIP level.
    void becomeVip(uint32_t vip) {
        // Starts from a copy of the current record, so the VIP level is the only field that
        // changes. It needs a character, and so a start before it.
        Cmd::CharacterMainData data = *getMainCharacter()->GetMainData();
        data.vipLevel = vip;
        // The body is made at the command's full size and only the data block is filled in, at its
        // offset behind the header.
        loopservers::Bytes body = loopservers::commandBody(2142, Cmd::stDataCharacterMain::kSize);
        std::memcpy(body.data() + Cmd::stDataCharacterMain::kDataOffset, &data, sizeof data);
        ASSERT_TRUE(deliver(body));
        ASSERT_EQ(vip, getMainCharacter()->getUserVipLevel());
    }
    // The bought bags as the server lists them.
    void bought(const std::vector<uint32_t>& levels) {
        // Each list replaces the one before it and isn't added to it: after bought({1}) and then
        // bought({2}), bag 1 is buyable again. It runs over the link, so start comes first.
        massive::VipGiftBagInfo info;
        for (uint32_t level : levels) {
            info.add_viplv(level);
        }
        ASSERT_TRUE(deliver(loopservers::protoCommand(info)));
    }

    // Registers a white 2 by 2 picture under the name. All frames have the same rectangle and the
    // same pixels, so each call makes a texture of its own; that is what sets one frame apart from
    // another in showsFrame.
    static void frame(const std::string& name) {
        auto* image = new engine::Image();
        // Four pixels of four bytes each, RGBA, all opaque white.
        const unsigned char rgba[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                        255, 255, 255, 255, 255, 255, 255, 255};
        image->initWithRawData(rgba, 2, 2);
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
        // Gives back the reference from new; the texture has been made from the image by then.
        image->release();
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false, engine::Vec2(0, 0),
                                        engine::Size(2, 2)),
            name);
    }
    // Compares with the frame registered under the name, not with pixels. A null node, or one that
    // isn't a sprite, gives false.
    static bool showsFrame(engine::Node* node, const char* name) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite != nullptr &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->findSpriteFrame(name));
    }

    // The hall as its openers leave it: opened, then its base info and its strip.
    static CountedHall* openHall() {
        // Returns null if the panel can't be made or isn't the counted one, which is why each test
        // asserts the result before using it.
        auto* hall = dynamic_cast<CountedHall*>(GuiManager::instance()->createPanel("RewardMainPanel"));
        if (hall == nullptr) {
            return nullptr;
        }
        // Entered by hand only if the panel isn't running yet, so that it doesn't enter twice.
        if (!hall->isRunning()) {
            hall->onEnter();
        }
        hall->updateBaseInfo();
        hall->refreshTableView();
        return hall;
    }
    // Looks the tab up afresh on every call. Tests ask again after a redraw instead of keeping a
    // RewardBtn, since the strip may have put other cells in place. Null means no cell at that
    // index or no tab in it.
    static RewardBtn* tabAt(RewardMainPanel* hall, unsigned i) {
        engine::TableViewCell* cell = hall->getTabStrip()->cellAtIndex(i);
        return cell != nullptr ? dynamic_cast<RewardBtn*>(cell->getChildByTag(RewardMainPanel::kTabTag))
                               : nullptr;
    }
    // Calls the strip's touch handler directly with the cell at that index, so no touch event or
    // position is involved.
    static void touchTab(RewardMainPanel* hall, unsigned i) {
        hall->tableCellTouched(hall->getTabStrip(), hall->getTabStrip()->cellAtIndex(i));
    }
    // Null when the table view has no cell at the index, as may be the case for a row outside the
    // visible part. Tests therefore fetch only rows near the top.
    static VipGiftCell* bagAt(VipBagPanel* page, unsigned i) {
        engine::TableViewCell* cell = page->getTableView()->cellAtIndex(i);
        return cell != nullptr ? dynamic_cast<VipGiftCell*>(cell->getChildByTag(VipBagPanel::kRowTag))
                               : nullptr;
    }
    static VipDailyRewardPanel* benefitRowAt(RewardBenefitPanel* page, unsigned i) {
        engine::TableViewCell* cell = page->getTableView()->cellAtIndex(i);
        return cell != nullptr
                   ? dynamic_cast<VipDailyRewardPanel*>(cell->getChildByTag(RewardBenefitPanel::kRowTag))
                   : nullptr;
    }
    // Reads the member's own visibility and not that of its parents. A missing member counts as
    // hidden, so a false result alone doesn't prove that the member exists.
    template <class P>
    static bool shown(const P* panel, const char* member) {
        const engine::Node* node = panel->getMember(member);
        return node != nullptr && node->isVisible();
    }
    // False also for a missing member or one that isn't a control, so only a true result says
    // something about the member itself.
    template <class P>
    static bool enabled(const P* panel, const char* member) {
        const auto* control = dynamic_cast<const engine::Control*>(panel->getMember(member));
        return control != nullptr && control->isEnabled();
    }
    template <class P>
    static std::string text(const P* panel, const char* member) {
        return shop::textOf(panel->getMember(member));
    }
    // The state a bag row's buttons show: 0 locked, 1 buyable, 2 bought, -1 no single one.
    static int bagState(const VipGiftCell* row) {
        // The three buttons share one place in the row, and exactly one should be visible. The
        // flags are added up: only gainBtn gives 1 and the state 1, while gainBtn and hasGainBtn
        // together give 2 and the state -1.
        const bool locked = shown(row, "cannotGainBtn");
        const bool buy = shown(row, "gainBtn");
        const bool had = shown(row, "hasGainBtn");
        if (locked + buy + had != 1) {
            return -1;
        }
        return locked ? 0 : (buy ? 1 : 2);
    }
    // The item ids of the visible icons among the first n places, in order. Hidden or missing
    // icons are left out without a gap, so the result tells which items show but not in which
    // place each one sits.
    template <class P>
    static std::vector<unsigned> iconItems(const P* panel, int n) {
        std::vector<unsigned> items;
        for (int k = 0; k < n; ++k) {
            const HeroHeader* icon = panel->getIcon(k);
            if (icon != nullptr && icon->isVisible()) {
                items.push_back(icon->getItemId());
            }
        }
        return items;
    }
    // Finds the popups by type among the top layer's children at the time of the call. The
    // pointers hold only while the popups stay there, so tests call it again after each click.
    static std::vector<BuyVipBagTips*> purchasePopups() {
        std::vector<BuyVipBagTips*> found;
        for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
            if (auto* tip = dynamic_cast<BuyVipBagTips*>(child)) {
                found.push_back(tip);
            }
        }
        return found;
    }
    // The list follows the order of the layer's children; the gift-code test relies on the first
    // answer's popup coming first.
    static std::vector<HintEnterCodeOk*> resultPopups() {
        std::vector<HintEnterCodeOk*> found;
        for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
            if (auto* hint = dynamic_cast<HintEnterCodeOk*>(child)) {
                found.push_back(hint);
            }
        }
        return found;
    }
    // A bare node with a tag stands in for a pressed button, as the tag is what the callbacks are
    // given to tell the buttons apart.
    static engine::Node* button(int tag) {
        engine::Node* node = engine::Node::create();
        node->setTag(tag);
        return node;
    }
    // The 2134 bodies of this type the client sent, each cut to its message's end.
    std::vector<loopservers::Bytes> sent(const std::string& type) const {
        std::vector<loopservers::Bytes> found;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            // The fixed part of a 2134 body is 47 bytes: the type name from byte 10, the message
            // length in the four bytes from 43, then the message. Shorter bodies are skipped, as
            // their length couldn't be read.
            if (loopservers::protoTypeOf(r.body) == type && r.body.size() >= 47) {
                uint32_t length = 0;
                std::memcpy(&length, r.body.data() + 43, 4);
                // What follows the message is cut off so that bodies can be compared whole: a
                // two-byte message leaves 49 bytes. The minimum keeps the end within the body if
                // the length field claims more than has arrived.
                found.emplace_back(r.body.begin(),
                                   r.body.begin() + std::min<size_t>(r.body.size(), 47 + length));
            }
        }
        return found;
    }
    // The 2134 a request of this type and message bytes makes.
    static loopservers::Bytes request(const char* type, const std::string& message) {
        // The counterpart of sent, with the same layout. The buffer starts out zeroed, which also
        // ends the type name, so a name has to be shorter than the 33 bytes between 10 and 43. An
        // empty message gives 47 bytes with length 0.
        loopservers::Bytes body(47 + message.size(), 0);
        // The command number goes in low byte first: 2134 is 0x0856, so the body begins with 0x56
        // and 0x08.
        body[0] = 2134 & 0xff;
        body[1] = 2134 >> 8;
        std::memcpy(body.data() + 10, type, std::strlen(type));
        loopservers::putLE32(body, 43, static_cast<uint32_t>(message.size()));
        std::copy(message.begin(), message.end(), body.begin() + 47);
        return body;
    }
    // The gift-code answer: server notice 2032 of type 5 with the text.
    static loopservers::Bytes codeAnswer(const std::string& text) {
        // 18 bytes of fixed part, the text, and one zero byte to end it. The type is written at
        // byte 10 and the text from byte 18; the rest stays zero.
        loopservers::Bytes b(18 + text.size() + 1, 0);
        b[0] = 2032 & 0xff;
        b[1] = 2032 >> 8;
        loopservers::putLE32(b, 10, 5);
        std::copy(text.begin(), text.end(), b.begin() + 18);
        return b;
    }
    // Compares the header-free part of sent bodies (the session writes the
    // order number and time stamp).
    static void expectBodies(const std::vector<loopservers::Bytes>& want,
                             const std::vector<loopservers::Bytes>& got) {
        // The counts have to match as well, so this also proves that no further request of the
        // type was sent. It stops here on a mismatch, before the loop would index past the shorter
        // list.
        ASSERT_EQ(want.size(), got.size());
        for (size_t i = 0; i < want.size(); ++i) {
            ASSERT_GE(got[i].size(), 10u);
            // The first two bytes are the command number. Bytes 2 to 9 are passed over, and
            // everything from byte 10 on has to be equal, length included.
            EXPECT_EQ(loopservers::Bytes(want[i].begin(), want[i].begin() + 2),
                      loopservers::Bytes(got[i].begin(), got[i].begin() + 2))
                << i;
            EXPECT_EQ(loopservers::Bytes(want[i].begin() + 10, want[i].end()),
                      loopservers::Bytes(got[i].begin() + 10, got[i].end()))
                << i;
        }
    }
};

// --- the hall and its tabs ------------------------------------------------------

TEST_F(RewardHall, TheTabsFollowTheStoreAndTheCurrentOneChangesNothing) {
    // No bag is bought in this test, so at VIP 3 the bags 1 to 3 are all open, which is what
    // lights the red point of the second tab.
    start(3);
    CountedHall* hall = openHall();
    ASSERT_NE(nullptr, hall);
    ASSERT_NE(nullptr, hall->getTabStrip());
    ASSERT_EQ(3u, hall->numberOfCellsInTableView(hall->getTabStrip()));
    EXPECT_TRUE(shown(hall, "layer3")) << "the sign-in page first";
    for (const char* other : {"layer1", "layer2", "layer4"}) {
        EXPECT_FALSE(shown(hall, other)) << other;
    }
    const struct {
        const char* bright;
        const char* dim;
    } pictures[] = {
        {"tab_qd.png", "tab_qd_an.png"}, {"tab_lb.png", "tab_lb_an.png"}, {"tab_dh.png", "tab_dh_an.png"}};
    // The current tab shows the picture of the Icon column, the others that of IconAn. At the
    // start that is tab 0, so only there is the selected mark visible.
    for (unsigned i = 0; i < 3; ++i) {
        RewardBtn* tab = tabAt(hall, i);
        ASSERT_NE(nullptr, tab) << i;
        EXPECT_TRUE(showsFrame(tab->getMember("icon"), i == 0 ? pictures[i].bright : pictures[i].dim)) << i;
        EXPECT_EQ(i == 0, tab->getMember("selected")->isVisible()) << i;
    }
    EXPECT_TRUE(tabAt(hall, 1)->getMember("redPoint")->isVisible()) << "VIP 3 may buy bags 1 to 3";
    EXPECT_FALSE(tabAt(hall, 2)->getMember("redPoint")->isVisible()) << "the gift code never";

    // Taken after openHall, whose own redraws are already in the counters.
    const int baseInfo = hall->baseInfo;
    const int tables = hall->tables;
    // The sign-in page asked for its data when the hall opened: the count
    // starts once that request has arrived.
    sentHaveArrived();
    ASSERT_EQ(1u, sent("massive.RequestSignInInfoCmd").size());
    const size_t commands = _gateway->gameCommands().size();
    // A touch on the tab that is already current has to cause neither a redraw nor a request.
    touchTab(hall, 0);
    EXPECT_EQ(baseInfo, hall->baseInfo);
    EXPECT_EQ(tables, hall->tables);
    // Gives a request sent by mistake time to go out before the commands are counted. The second
    // sentHaveArrived adds its own probe, hence the one extra command.
    pumpFor(100);
    sentHaveArrived();
    EXPECT_EQ(commands + 1, _gateway->gameCommands().size()) << "nothing sent but the probe";

    // Another tab changes the type in the manager first of all, and redraws the base info and the
    // strip exactly once each. The pictures of the old and the new tab swap with it.
    touchTab(hall, 1);
    EXPECT_EQ(VipManager::kVipBags, VipManager::instance()->getCurrentRewardType());
    EXPECT_EQ(baseInfo + 1, hall->baseInfo);
    EXPECT_EQ(tables + 1, hall->tables);
    EXPECT_TRUE(shown(hall, "layer1"));
    EXPECT_FALSE(shown(hall, "layer3"));
    EXPECT_TRUE(showsFrame(tabAt(hall, 0)->getMember("icon"), "tab_qd_an.png"));
    EXPECT_TRUE(showsFrame(tabAt(hall, 1)->getMember("icon"), "tab_lb.png"));
    EXPECT_TRUE(tabAt(hall, 1)->getMember("selected")->isVisible());
    touchTab(hall, 2);
    EXPECT_TRUE(shown(hall, "layer4"));
    ASSERT_NE(nullptr, hall->getCodePage());
    EXPECT_EQ(hall->getMember("layer4"), hall->getCodePage()->getParent());
    // Read after two tab changes: the sign-in page is still in its host and is the only child, so
    // switching tabs neither removed it nor made a second one.
    const std::vector<engine::Node*>& calendar = hall->getMember("layer3")->getChildren();
    ASSERT_EQ(1u, calendar.size());
    const auto* page = dynamic_cast<const Panel*>(calendar.front());
    ASSERT_NE(nullptr, page);
    EXPECT_EQ("CheckinLayer", page->getTypeName()) << "the sign-in calendar in its host";
}

TEST_F(RewardHall, InReviewModeTheStripHasNoGiftCodeTab) {
    // Set before the login and before the hall is opened, so both see the review config. The table
    // still has three rows; the strip leaves out the last, and the indexes of the first two stay
    // as they were.
    setReview(true);
    start(3);
    CountedHall* hall = openHall();
    ASSERT_NE(nullptr, hall);
    EXPECT_EQ(2u, hall->numberOfCellsInTableView(hall->getTabStrip()));
    EXPECT_EQ(VipManager::kCheckin, VipManager::instance()->getRewardTypeByIndex(0));
    EXPECT_EQ(VipManager::kVipBags, VipManager::instance()->getRewardTypeByIndex(1));
}

TEST_F(RewardHall, TheTypeTheVipPanelSetsOutlivesTheHall) {
    start(3);
    // The type is kept in the manager and not in the hall. Set before the hall exists, it decides
    // the page the hall opens on.
    VipManager::instance()->setCurrentRewardType(VipManager::kVipBags);
    CountedHall* hall = openHall();
    ASSERT_NE(nullptr, hall);
    EXPECT_TRUE(shown(hall, "layer1"));
    EXPECT_NE(nullptr, hall->getBagPage());
    // Takes the hall away but leaves the manager alone. The old pointer is of no use from here on,
    // and openHall gives a new one.
    removePanels(kPanels);
    hall = openHall();
    ASSERT_NE(nullptr, hall);
    EXPECT_TRUE(shown(hall, "layer1")) << "reopened on the gift bags";
    EXPECT_FALSE(shown(hall, "layer3"));
    EXPECT_TRUE(tabAt(hall, 1)->getMember("selected")->isVisible());
}

// --- the VIP gift bags -----------------------------------------------------------

TEST_F(RewardHall, TheBagsRunFromTheLowestLevelWithTheirStatesPricesAndThreeItems) {
    start(3);
    // Delivered before the hall is opened, so its first drawing already knows the bought bag.
    bought({1});
    VipManager::instance()->setCurrentRewardType(VipManager::kVipBags);
    CountedHall* hall = openHall();
    ASSERT_NE(nullptr, hall);
    VipBagPanel* page = hall->getBagPage();
    ASSERT_NE(nullptr, page);
    // VIP 0's bag is empty in this table and makes no row, so the 16 levels give 15 rows and row 0
    // is VIP 1.
    ASSERT_EQ(15u, page->numberOfCellsInTableView(page->getTableView()));
    VipGiftCell* top = bagAt(page, 0);
    ASSERT_NE(nullptr, top);
    EXPECT_EQ(1, top->getVipLevel());
    EXPECT_EQ("V1", text(top, "vipNum"));
    EXPECT_EQ("100", text(top, "oriPrice"));
    EXPECT_EQ("50", text(top, "nowPrice"));
    EXPECT_EQ(2, bagState(top)) << "bought";
    EXPECT_FALSE(enabled(top, "hasGainBtn"));
    EXPECT_FALSE(enabled(top, "cannotGainBtn"));
    EXPECT_EQ(std::vector<unsigned>{901}, iconItems(top, VipGiftCell::kIcons));
    EXPECT_FALSE(top->getMember("award1")->isVisible()) << "the places hidden";
    // At VIP 3 with bag 1 bought: row 0 is bought, rows 1 and 2 (VIP 2 and 3) are buyable, row 3
    // (VIP 4) is locked.
    const int states[] = {2, 1, 1, 0};
    for (unsigned i = 0; i < 4; ++i) {
        VipGiftCell* row = bagAt(page, i);
        ASSERT_NE(nullptr, row) << i;
        EXPECT_EQ(static_cast<int>(i) + 1, row->getVipLevel());
        EXPECT_EQ(states[i], bagState(row)) << "VIP " << i + 1;
    }
    VipGiftCell* five = bagAt(page, 4);
    ASSERT_NE(nullptr, five);
    EXPECT_EQ(0, bagState(five));
    EXPECT_EQ((std::vector<unsigned>{900, 901, 902}), iconItems(five, VipGiftCell::kIcons))
        << "five items: the three leftmost";
    // Asks the row-to-level rule directly, as the bottom row may have no cell while the list
    // stands at its top.
    EXPECT_EQ(15, VipBagPanel::levelOfRow(14)) << "VIP 15 at the bottom";

    // A new list over the link redraws the open hall: bag 2 bought, bag 1 buyable again.
    const int baseInfo = hall->baseInfo;
    bought({2});
    EXPECT_EQ(baseInfo + 1, hall->baseInfo);
    EXPECT_EQ(1, bagState(bagAt(page, 0)));
    EXPECT_EQ(2, bagState(bagAt(page, 1)));
}

TEST_F(RewardHall, AVipZeroBagIsTheTopRowAndNeverLocked) {
    // Here VIP 0 gets a bag, which moves every row down by one: 16 rows, and a row's index is now
    // its level. The manager is dropped so that it is made again from this table.
    loadWholeTable(tbx::vipRight_base(), vipLevels("900,9"));
    VipManager::destroy();
    start(0);
    VipManager::instance()->setCurrentRewardType(VipManager::kVipBags);
    CountedHall* hall = openHall();
    ASSERT_NE(nullptr, hall);
    VipBagPanel* page = hall->getBagPage();
    ASSERT_NE(nullptr, page);
    ASSERT_EQ(16u, page->numberOfCellsInTableView(page->getTableView()));
    VipGiftCell* top = bagAt(page, 0);
    ASSERT_NE(nullptr, top);
    EXPECT_EQ(0, top->getVipLevel());
    // Level 0 is within reach of a player at VIP 0, so the bag is buyable from the start, while
    // the one for VIP 1 is locked.
    EXPECT_EQ(1, bagState(top));
    EXPECT_EQ(0, bagState(bagAt(page, 1)));
}

TEST_F(RewardHall, TwoRowsBuyThroughOnePopupRetargeted) {
    start(3);
    VipManager::instance()->setCurrentRewardType(VipManager::kVipBags);
    CountedHall* hall = openHall();
    ASSERT_NE(nullptr, hall);
    VipBagPanel* page = hall->getBagPage();
    ASSERT_NE(nullptr, page);
    // Row 0 is VIP 1, whose present price is 1 * 50.
    bagAt(page, 0)->clickGain(nullptr, 0);
    std::vector<BuyVipBagTips*> popups = purchasePopups();
    ASSERT_EQ(1u, popups.size());
    EXPECT_EQ(1, popups[0]->getVipLevel());
    EXPECT_EQ("50", shop::textOf(popups[0]->getMember("costNum")));
    const engine::Size layer = GuiManager::instance()->getTopUILayer()->getContentSize();
    const engine::Size size = popups[0]->getContentSize();
    // The popup sits in the middle of the top layer, its position being half of what the layer has
    // left over on each axis.
    EXPECT_EQ(engine::Vec2((layer.width - size.width) * 0.5f, (layer.height - size.height) * 0.5f),
              popups[0]->getPosition());
    // The first popup is still open. The click on row 2 has to turn it to VIP 3 at 3 * 50 = 150
    // and not lay a second one over it.
    bagAt(page, 2)->clickGain(nullptr, 0);
    popups = purchasePopups();
    ASSERT_EQ(1u, popups.size()) << "one popup";
    EXPECT_EQ(3, popups[0]->getVipLevel());
    EXPECT_EQ("150", shop::textOf(popups[0]->getMember("costNum")));

    // Bought through it: the request names the popup's level.
    getMainCharacter()->setUserGold(1000);
    popups[0]->clickSure(nullptr, 0);
    ASSERT_TRUE(_gateway->waitForProto("massive.GetVipGiftBag", 3000));
    massive::GetVipGiftBag want;
    want.set_viplv(3);
    // Exactly one request, for level 3; the level the popup was opened with at first, 1, isn't
    // asked for.
    expectBodies({request("massive.GetVipGiftBag", want.SerializeAsString())}, sent("massive.GetVipGiftBag"));
    EXPECT_TRUE(purchasePopups().empty());
    // A row after the popup left opens a new one.
    bagAt(page, 1)->clickGain(nullptr, 0);
    popups = purchasePopups();
    ASSERT_EQ(1u, popups.size());
    EXPECT_EQ(2, popups[0]->getVipLevel());
}

TEST_F(RewardHall, ABagRowAnswersItsItemsAsATableSource) {
    // VIP 0's bag is "0.0" here, not empty, for the check at the end that such a list counts as no
    // items.
    loadWholeTable(tbx::vipRight_base(), vipLevels("0.0"));
    VipManager::destroy();
    start(3);
    auto* five = ZovGuiManager::createPanelOnly<VipGiftCell>();
    ASSERT_NE(nullptr, five);
    five->setVipLevel(5);
    // The width of 375 is room for five cells of 75. The row itself is the data source, and the
    // cells below are asked from it directly, so what the table view has in sight doesn't matter.
    engine::TableView* items = engine::TableView::create(five, engine::Size(375, 75));
    ASSERT_NE(nullptr, items);
    EXPECT_EQ(5u, five->numberOfCellsInTableView(items)) << "one row per entry of VIP 5's bag";
    EXPECT_EQ(engine::Size(75, 75), five->cellSizeForTable(items));
    std::vector<unsigned> ids;
    for (unsigned i = 0; i < 5; ++i) {
        engine::TableViewCell* cell = five->tableCellAtIndex(items, i);
        ASSERT_NE(nullptr, cell) << i;
        auto* icon = dynamic_cast<HeroHeader*>(cell->getChildByTag(VipGiftCell::kItemTag));
        ASSERT_NE(nullptr, icon) << i;
        ids.push_back(icon->getItemId());
    }
    EXPECT_EQ((std::vector<unsigned>{900, 901, 902, 903, 904}), ids) << "every item, not only three";
    // The same table gets another count after each change of level, because the row answers for
    // its current level: VIP 1's bag has one entry.
    five->setVipLevel(1);
    EXPECT_EQ(1u, five->numberOfCellsInTableView(items));
    five->setVipLevel(0);
    EXPECT_EQ(0u, five->numberOfCellsInTableView(items)) << "\"0.0\": no items";
}

// The second gift-bag row class, which no list creates: read from a layout
// of the test's through a loader of the test's.
class VipBagCellLoader : public TypeLoader {
  public:
    // The name has to match the layout's customClass and the name the loader is registered under,
    // or the reader wouldn't come to this loader for the root node.
    std::string getClassTypename() const override { return VipBagCell::msClassTypeName; }

  protected:
    engine::Node* createNodeInstance(engine::Node*, engine::LayoutReader*) override {
        return VipBagCell::create();
    }
};

VipBagCell* readBagCell() {
    // The layout has the members the cell is tested by: the level label, five places for rewards
    // and three buttons on one spot. Only gainBtn gets a selector, bound to the root's clickGain.
    std::string text =
        "<layout>\n  <node class=\"CCLayer\" customClass=\"VipBagCell\" contentSize=\"589,165\">\n"
        "    <node class=\"CCLabelTTF\" memberName=\"vipLevel\" string=\"\" fontName=\"HYb9gj.ttf\" "
        "fontSize=\"24\" position=\"70,140\"/>\n";
    // The places stand 90 apart, from reward1 at 90,55 to reward5 at 450,55.
    for (int k = 1; k <= 5; ++k) {
        text += "    <node class=\"CCSprite\" memberName=\"reward" + std::to_string(k) + "\" position=\"" +
                std::to_string(k * 90) + ",55\"/>\n";
    }
    for (const char* button : {"cannotGainBtn", "hasGainBtn"}) {
        text += std::string("    <node class=\"CCControlButton\" memberName=\"") + button +
                "\" position=\"510,70\" preferedSize=\"120,56\"/>\n";
    }
    text +=
        "    <node class=\"CCControlButton\" memberName=\"gainBtn\" position=\"510,70\" "
        "preferedSize=\"120,56\">\n"
        "      <selector kind=\"control\" name=\"clickGain\" target=\"root\"/>\n    </node>\n  "
        "</node>\n</layout>\n";
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
    auto* loader = new VipBagCellLoader();
    library->registerNodeLoader(VipBagCell::msClassTypeName, loader);
    loader->release();  // the library holds its own reference
    engine::LayoutReader* reader = engine::LayoutReader::create(library);
    auto* cell = dynamic_cast<VipBagCell*>(reader->readNodeGraphFromData(text.data(), text.size()));
    // An empty report means that the reader found nothing to complain of, such as a member the
    // class didn't bind. It is an EXPECT because a fatal assert can't be used in a function that
    // returns a value.
    EXPECT_TRUE(reader->getReport().empty()) << ::testing::PrintToString(reader->getReport().unboundMembers);
    return cell;
}

TEST_F(RewardHall, TheSecondBagRowCountsFromTheLevelsWithoutABagAndAsksAtOnce) {
    // VIP 1 and 2 have no bag, so index 0 stands for VIP 3. VIP 3's one-time
    // list has six items, VIP 4's is "0.0", VIP 5's one item.
    loadWholeTable(tbx::vipRight_base(), R"(
        datas { tbxid: 1 id: 1 Name: "V0" vipReward: "" }
        datas { tbxid: 2 id: 2 Name: "V1" vipReward: "" }
        datas { tbxid: 3 id: 3 Name: "V2" vipReward: "" }
        datas { tbxid: 4 id: 4 Name: "V3" vipReward: "901,3" vipOneReward: "900,1;901,2;902,3;903,4;904,5;905,6" }
        datas { tbxid: 5 id: 5 Name: "V4" vipReward: "901,4" vipOneReward: "0.0" }
        datas { tbxid: 6 id: 6 Name: "V5" vipReward: "901,5" vipOneReward: "901,5" })");
    VipManager::destroy();
    start(4);
    // Together with VIP 4 this gives one row for each state: 3 is bought, 4 is within reach, 5 is
    // locked.
    bought({3});
    const struct {
        int index;
        const char* label;
        int state;
        std::vector<unsigned> items;
    } rows[] = {
        {0, "vip3", 2, {900, 901, 902, 903, 904}},
        {1, "vip4", 1, {}},
        {2, "vip5", 0, {901}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // A fresh cell for each row, so nothing drawn for one index can carry over to the next.
        VipBagCell* cell = readBagCell();
        ASSERT_NE(nullptr, cell);
        cell->setIndex(row.index);
        EXPECT_EQ(row.index, cell->getIndex());
        EXPECT_EQ(row.label, text(cell, "vipLevel"));
        EXPECT_EQ(row.state == 0, shown(cell, "cannotGainBtn"));
        EXPECT_EQ(row.state == 1, shown(cell, "gainBtn"));
        EXPECT_EQ(row.state == 2, shown(cell, "hasGainBtn"));
        EXPECT_FALSE(enabled(cell, "cannotGainBtn"));
        EXPECT_FALSE(enabled(cell, "hasGainBtn"));
        EXPECT_EQ(row.items, iconItems(cell, VipBagCell::kIcons)) << "at most five";
        if (!row.items.empty()) {
            // The first icon takes the position of the first place in the layout. VIP 4 has no
            // items and so no icon to look at.
            EXPECT_EQ(cell->getMember("reward1")->getPosition(), cell->getIcon(0)->getPosition());
        }
    }

    // Its button asks for VIP 4's bag at once, without the purchase popup.
    VipBagCell* cell = readBagCell();
    ASSERT_NE(nullptr, cell);
    // Index 1 is VIP 4, the buyable row of the three above.
    cell->setIndex(1);
    cell->clickGain(nullptr, 0);
    ASSERT_TRUE(_gateway->waitForProto("massive.GetVipGiftBag", 3000));
    massive::GetVipGiftBag want;
    want.set_viplv(4);
    expectBodies({request("massive.GetVipGiftBag", want.SerializeAsString())}, sent("massive.GetVipGiftBag"));
    EXPECT_TRUE(purchasePopups().empty());
}

// --- the daily benefit --------------------------------------------------------------

TEST_F(RewardHall, TheBenefitPageCollectsAndShowsTheAnswerOverTheLink) {
    start(3);
    // None of the strip's three tabs leads to the benefit page, so the type is set by hand before
    // the hall opens.
    VipManager::instance()->setCurrentRewardType(VipManager::kDailyBenefit);
    CountedHall* hall = openHall();
    ASSERT_NE(nullptr, hall);
    EXPECT_TRUE(shown(hall, "layer2"));
    RewardBenefitPanel* page = hall->getBenefitPage();
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(shown(page, "rewardLayer"));
    // VIP 3 is the lowest level with a benefit in this table, so the page shows neither the hint
    // for levels below it nor the one for the top level. The reward hasn't been collected, so only
    // the collect button is there.
    EXPECT_FALSE(shown(page, "vipLevelLow"));
    EXPECT_FALSE(shown(page, "maxVipLevelTip"));
    EXPECT_FALSE(shown(page, "cannotGainBtn"));
    EXPECT_TRUE(shown(page, "gainBtn"));
    EXPECT_FALSE(shown(page, "hasGainBtn"));
    EXPECT_EQ("vip3", text(page, "vipLevel"));
    EXPECT_EQ((std::vector<unsigned>{900, 901, 902}), iconItems(page, RewardBenefitPanel::kIcons))
        << "three entries: icons 1 to 3";

    page->clickGain(nullptr, 0);
    ASSERT_TRUE(_gateway->waitForProto("massive.GetDailyVipAward", 3000));
    // The request carries no fields: its message is empty and its length 0.
    expectBodies({request("massive.GetDailyVipAward", "")}, sent("massive.GetDailyVipAward"));

    const int baseInfo = hall->baseInfo;
    // This answer is given as raw message bytes, the later one as text. Both go over the link and
    // have to end up in the manager's flag and in the page's buttons.
    const loopservers::Bytes answer = request("massive.DailyVipAward", std::string("\x08\x01", 2));
    ASSERT_TRUE(deliver(answer));
    EXPECT_TRUE(VipManager::instance()->getGainedBenefit());
    EXPECT_EQ(baseInfo + 1, hall->baseInfo) << "the open hall redrawn";
    EXPECT_TRUE(shown(page, "hasGainBtn"));
    EXPECT_FALSE(enabled(page, "hasGainBtn"));
    EXPECT_FALSE(shown(page, "gainBtn"));
    // An answer of not collected takes the page back to the collect button, so the state follows
    // the latest answer.
    ASSERT_TRUE(deliver(loopservers::protoTextCommand("massive.DailyVipAward", "haveget: false")));
    EXPECT_TRUE(shown(page, "gainBtn"));
}

TEST_F(RewardHall, TheBenefitPageByLevel) {
    // One level with what the page should show: the reward layer, the too-low hint, the top-level
    // hint, the number of rows below, the level of the first row and the icons on top.
    struct Case {
        uint32_t vip;
        bool rewards;
        bool low;
        bool top;
        unsigned rows;
        int firstRowLevel;  // 0: none
        std::vector<unsigned> icons;
    };
    // The list holds the levels above the player's that have a benefit. VIP 0 and 2 both begin at
    // VIP 3, which leaves 13 rows up to VIP 15; VIP 4 begins at 5 with 11, and VIP 15 has none.
    // VIP 4's seven items are cut to the five icons.
    const Case cases[] = {
        {0, false, true, false, 13, 3, {}},
        {2, false, true, false, 13, 3, {}},
        {4, true, false, false, 11, 5, {900, 901, 902, 903, 904}},
        {5, true, false, false, 10, 6, {900}},
        {15, true, false, true, 0, 0, {900}},
    };
    start(0);
    VipManager::instance()->setCurrentRewardType(VipManager::kDailyBenefit);
    CountedHall* hall = openHall();
    ASSERT_NE(nullptr, hall);
    RewardBenefitPanel* page = hall->getBenefitPage();
    ASSERT_NE(nullptr, page);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vip);
        // The session already starts at VIP 0, so the first case needs no new record.
        if (c.vip != 0) {
            becomeVip(c.vip);  // the main record redraws the open hall
            // Each rise in level also brings a level-up popup; they are popped so that they don't
            // pile up over the cases.
            while (!ZovGuiManager::registry()->getPanelStack().empty()) {
                ZovGuiManager::registry()->popPanel();
            }
        }
        EXPECT_EQ(c.rewards, shown(page, "rewardLayer"));
        EXPECT_EQ(c.low, shown(page, "vipLevelLow"));
        EXPECT_EQ(c.top, shown(page, "maxVipLevelTip"));
        // The icons are checked only where their layer is visible; below VIP 3 there is no reward
        // to draw.
        if (c.rewards) {
            EXPECT_EQ(c.icons, iconItems(page, RewardBenefitPanel::kIcons));
        }
        ASSERT_EQ(c.rows, page->numberOfCellsInTableView(page->getTableView()));
        if (c.rows == 0) {
            continue;
        }
        VipDailyRewardPanel* first = benefitRowAt(page, 0);
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(c.firstRowLevel, first->levelOf());
        EXPECT_EQ("VIP" + std::to_string(c.firstRowLevel), text(first, "vipLevel"));
    }
}

TEST_F(RewardHall, ABenefitRowShowsAtMostFiveItems) {
    start(0);
    VipManager::instance()->setCurrentRewardType(VipManager::kDailyBenefit);
    CountedHall* hall = openHall();
    ASSERT_NE(nullptr, hall);
    RewardBenefitPanel* page = hall->getBenefitPage();
    ASSERT_NE(nullptr, page);
    const struct {
        unsigned row;
        std::vector<unsigned> items;
    } rows[] = {{0, {900, 901, 902}}, {1, {900, 901, 902, 903, 904}}, {2, {900}}};
    // At VIP 0 the list starts at VIP 3, so rows 0 to 2 are VIP 3, 4 and 5 with three, seven and
    // one items. The middle one is cut to five.
    for (const auto& r : rows) {
        VipDailyRewardPanel* row = benefitRowAt(page, r.row);
        ASSERT_NE(nullptr, row) << r.row;
        EXPECT_EQ(r.items, iconItems(row, VipDailyRewardPanel::kIcons)) << "VIP " << row->levelOf();
        // A bag row hides its places once the icons are laid; a benefit row leaves them visible.
        EXPECT_TRUE(row->getMember("adjust1")->isVisible()) << "the places stay";
    }
}

// --- the VIP level-up popup -------------------------------------------------------------

TEST_F(RewardHall, ALaterRecordOfAHigherLevelShowsTheLevelUpPopup) {
    start(3);
    // A reference to the live stack, so the checks further down see each push and pop without
    // asking for it again.
    const std::vector<Panel*>& stack = ZovGuiManager::registry()->getPanelStack();
    EXPECT_TRUE(std::none_of(stack.begin(), stack.end(), [](Panel* p) {
        return dynamic_cast<VipLevelUpPanel*>(p) != nullptr;
    })) << "the first record never";
    // A record with the same level isn't a rise, so it brings no popup.
    becomeVip(3);
    EXPECT_TRUE(stack.empty() || dynamic_cast<VipLevelUpPanel*>(stack.back()) == nullptr) << "unchanged";
    becomeVip(4);
    ASSERT_FALSE(stack.empty());
    auto* popup = dynamic_cast<VipLevelUpPanel*>(stack.back());
    ASSERT_NE(nullptr, popup);
    EXPECT_TRUE(showsFrame(popup->getMember("vipLevelImg"), "VIP_4.png"));
    EXPECT_EQ("特权4,更多", text(popup, "vipRightContent")) << "commas and all";
    EXPECT_EQ("恭喜主公升级为V4!", text(popup, "currentVip"));
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    EXPECT_EQ(engine::Vec2((win.width - popup->getContentSize().width) * 0.5f,
                           (win.height - popup->getContentSize().height) * 0.5f),
              popup->getPosition());
    // Entered by hand if it isn't running, before its lock mode and touches are checked.
    if (!popup->isRunning()) {
        popup->onEnter();
    }
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, popup->getEventLockMode());
    EXPECT_TRUE(popup->ccTouchBegan(nullptr)) << "it takes every touch";
    // The flag stays set for as long as the popup is open and is cleared when the touch ends and
    // the popup leaves the stack.
    EXPECT_TRUE(gamedata::instance()->getShowVipLevelUp());
    popup->ccTouchEnded(nullptr);
    // Only the address is compared here. The popup may be gone after the pop, so nothing is read
    // through the pointer any more.
    EXPECT_TRUE(std::find(stack.begin(), stack.end(), popup) == stack.end()) << "popped";
    EXPECT_FALSE(gamedata::instance()->getShowVipLevelUp());

    // A missing badge is named in a toast.
    notifymanager::instance()->clear();
    becomeVip(5);
    ASSERT_FALSE(notifymanager::instance()->waiting().empty());
    EXPECT_EQ("VIP_5.png", notifymanager::instance()->waiting().back().text);
}

TEST_F(RewardHall, APendingFirstTopUpGiftHoldsTheLevelUpPopupBack) {
    start(3);
    // Set after the login and before the rise in level: while this gift is pending, the level-up
    // is only noted in its flag.
    gamedata::instance()->setShowFirstConsume(true);
    becomeVip(4);
    const std::vector<Panel*>& stack = ZovGuiManager::registry()->getPanelStack();
    EXPECT_TRUE(stack.empty()) << "held back";
    EXPECT_TRUE(gamedata::instance()->getShowVipLevelUp());
    // A second rise while held back. It still opens nothing, and the popup shown later has to name
    // this level and not VIP 4.
    becomeVip(5);
    EXPECT_TRUE(stack.empty());
    auto* gift = dynamic_cast<GainFirstConsumeReward*>(
        ZovGuiManager::registry()->createPanel(GainFirstConsumeReward::msClassTypeName));
    ASSERT_NE(nullptr, gift);
    ZovGuiManager::registry()->pushPanel(gift, false, nullptr);
    // Taking the gift is what lets the noted level-up through. The popup is then on top of the
    // stack.
    gift->clickGain();
    ASSERT_FALSE(stack.empty());
    auto* popup = dynamic_cast<VipLevelUpPanel*>(stack.back());
    ASSERT_NE(nullptr, popup) << "once the gift is taken";
    EXPECT_EQ("恭喜主公升级为V5!", text(popup, "currentVip")) << "the level now";
}

// --- gift codes ---------------------------------------------------------------------

TEST_F(RewardHall, TheCodePageSendsCodesAsTypedAndEachAnswerOpensAPopup) {
    start(3);
    VipManager::instance()->setCurrentRewardType(VipManager::kRedeemCode);
    CountedHall* hall = openHall();
    ASSERT_NE(nullptr, hall);
    RewardCode* code = hall->getCodePage();
    ASSERT_NE(nullptr, code);
    engine::EditBox* box = code->getEditBox();
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(RewardCode::kPlaceHolder, box->getPlaceHolder());
    EXPECT_EQ(code->getMember("m_pCodeSp"), box->getParent());
    EXPECT_EQ(engine::Size(code->getMember("m_pCodeSp")->getContentSize().width, 60.0f),
              box->getContentSize());

    code->buttonCallback(button(RewardCode::kSubmitTag), 0);  // empty: nothing
    EXPECT_EQ(hall->getMember("layer4"), code->getParent());
    // Blanks at both ends, to show that the code goes out as typed and isn't trimmed.
    box->setText("  AB12 ");
    code->buttonCallback(button(RewardCode::kSubmitTag), 0);
    // The same code again is sent again. With the empty submit before, that makes three clicks and
    // exactly two requests, so the comparison below also proves that the empty one sent nothing.
    code->buttonCallback(button(RewardCode::kSubmitTag), 0);
    ASSERT_TRUE(_gateway->waitForProto("massive.UseActivationCode", 3000, 2));
    massive::UseActivationCode want;
    want.set_codecs("  AB12 ");
    const loopservers::Bytes bytes = request("massive.UseActivationCode", want.SerializeAsString());
    expectBodies({bytes, bytes}, sent("massive.UseActivationCode"));
    EXPECT_EQ("  AB12 ", box->getText()) << "the text stays";
    EXPECT_EQ(code, hall->getCodePage());

    // Two answers delivered together open two popups, neither replacing the other. The "%s" in the
    // first shows that the text isn't taken as a format string.
    ASSERT_TRUE(deliver({codeAnswer("兑换成功 %s"), codeAnswer("兑换码已使用")}));
    const std::vector<HintEnterCodeOk*> results = resultPopups();
    ASSERT_EQ(2u, results.size());
    EXPECT_EQ("兑换成功 %s", text(results[0], "m_pTipsLabel")) << "the server's text unchanged";
    EXPECT_EQ("兑换码已使用", text(results[1], "m_pTipsLabel"));
    // Closes the popup it is called on and leaves the other one open.
    results[1]->buttonCallback(button(HintEnterCodeOk::kCloseTag), 0);
    EXPECT_EQ(1u, resultPopups().size());

    code->buttonCallback(button(RewardCode::kCloseTag), 0);
    EXPECT_EQ(nullptr, hall->getCodePage()) << "closed until the hall is made again";
}

TEST_F(RewardHall, TheSettingsPopupClosesOnEverySubmit) {
    start(3);
    struct Case {
        const char* text;
        size_t sent;
    };
    // The empty case has to come first: the requests are counted over the whole session, so after
    // "ab c" the count would already be 1.
    const Case cases[] = {{"", 0}, {"ab c", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* popup = ZovGuiManager::createPanelOnly<HintEnterCode>();
        ASSERT_NE(nullptr, popup);
        // Submitting takes the popup off its layer, which may drop the last reference. This one
        // keeps it alive for the getParent check and is given back right after it.
        popup->retain();
        GuiManager::instance()->getTopUILayer()->addChild(popup);
        ASSERT_NE(nullptr, popup->getEditBox());
        EXPECT_EQ(engine::EditBox::ReturnType::GO, popup->getEditBox()->getReturnType());
        EXPECT_TRUE(popup->getEditBox()->getPlaceHolder().empty());
        popup->getEditBox()->setText(c.text);
        popup->buttonCallback(button(HintEnterCode::kSubmitTag), 0);
        EXPECT_EQ(nullptr, popup->getParent());
        popup->release();
        if (c.sent > 0) {
            ASSERT_TRUE(_gateway->waitForProto("massive.UseActivationCode", 3000, c.sent));
        } else {
            // There is no request to wait for, so time is given for one sent by mistake to arrive
            // before the count is checked.
            pumpFor(100);
        }
        EXPECT_EQ(c.sent, sent("massive.UseActivationCode").size());
    }
}

}  // namespace
