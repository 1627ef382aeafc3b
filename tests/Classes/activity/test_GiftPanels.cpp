// The gift panels over loopback TCP, built from their layouts by the
// registry: the gateway sends the login days (2175) and the first top-up gift
// as the server would, and receives the collect command 2176 and the gift
// requests byte for byte as the session sends them. The timed gift, the
// reward grid and the first top-up gift are read from their layout members.
#include <algorithm>
#include <string>
#include <vector>

#include "ActivityReplies.h"
#include "Classes/activity/RecordingActivityPanels.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "Classes/shop/RecordingShopPanels.h"
#include "GameTime.h"
#include "GetItemPanel.h"
#include "Get_CaiWenJi_main.pb.h"
#include "GiftPanels.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "ZovScene.h"
#include "chargeCell_firstGift.pb.h"
#include "engine/director/Director.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "message.pb.h"
#include "newmassive.pb.h"
#include "sevenDaysGift_base.pb.h"
#include "support/TableLoad.h"

namespace {

using loopservers::Bytes;
using loopservers::protoTextCommand;
using ZovTest::loadWholeTable;

constexpr uint16_t kCollect = 2176;

// TearDown removes these by name, so a panel left open by a test that stopped at a failed ASSERT
// does not reach the next one. A test that opens another panel should add its name here.
const char* const kPanels[] = {"LoginRewardPanel",       "GiveRewardPanel", "GetItemPanel",
                               "GainFirstConsumeReward", "Recharge",        "TaskPanel",
                               "VipLevelUpPanel"};

// Each test gets its own login on a running scene, then drives the panels through gateway replies,
// gamedata and direct clicks. What the client sent is read back from the gateway.
class GiftPanels : public PropertyRoadTest {
  protected:
    // Adds the recording versions of the shop and main panels to the registry's makers, so that
    // Recharge and VipLevelUpPanel expose what the tests read, such as the reload count and the
    // level shown.
    static void addRecordings(ui::PanelMakers& makers) {
        recording::addShopRecordings(makers);
        MainTest::addMainRecordings(makers);
    }
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        // The key is the login day: day 3 gives item 902 and day 4 item 903, which the login
        // reward test reads back through the item names loaded below.
        loadWholeTable(tbx::sevenDaysGift_base(), R"(
            datas { tbxid: 1 itemid: 900 num: 5 } datas { tbxid: 2 itemid: 901 num: 2 }
            datas { tbxid: 3 itemid: 902 num: 1 } datas { tbxid: 4 itemid: 903 num: 3 }
            datas { tbxid: 5 itemid: 900 num: 9 } datas { tbxid: 6 itemid: 901 num: 4 }
            datas { tbxid: 7 itemid: 902 num: 2 })");
        loadWholeTable(tbx::itemlistdata(), R"(
            datas { tbxid: 900 id: 900 name: "经验丹" level: 1 } datas { tbxid: 901 id: 901 name: "体力丹" level: 1 }
            datas { tbxid: 902 id: 902 name: "招贤令" level: 2 } datas { tbxid: 903 id: 903 name: "铜钱袋" level: 1 })");
        // The key is the step about to be collected, one above the stored step, and timeLimit is
        // in seconds. A stored step of 1 therefore waits on row 2, 3600 seconds.
        loadWholeTable(tbx::Get_CaiWenJi_main(), R"(
            datas { tbxid: 1 itemid: 900 timeLimit: 60 } datas { tbxid: 2 itemid: 901 timeLimit: 3600 }
            datas { tbxid: 3 itemid: 902 timeLimit: 7200 })");
        configure(loopservers::Config());
        logInRunning();
        // The scene the registry switched to, with the top UI layer in it,
        // takes the stage as the director's next frame would make it.
        engine::Director* director = engine::Director::getInstance();
        // A scene switch takes effect on the next frame. Without this pass the top layer would not
        // be running, and a panel added to it would not be entered.
        if (director->getNextScene() != nullptr) {
            director->mainLoop(0.0f);
        }
        ASSERT_NE(nullptr, top());
        ASSERT_TRUE(top()->isRunning());
        // gamedata is a shared instance, so the gain index and both popup flags are put back to
        // nothing pending before the test body runs.
        gamedata::instance()->setGainIndex(0);
        gamedata::instance()->setShowFirstConsume(false);
        gamedata::instance()->setShowVipLevelUp(false);
    }
    // Panels and the queue are cleared before the base fixture is taken down, and the task store
    // is destroyed so that a mission delivered in one test is not held in the next.
    void TearDown() override {
        removePanels(kPanels);
        ZovGuiManager::registry()->clearPanelQueue();
        TaskManager::destroy();
        PropertyRoadTest::TearDown();
    }

    static TopUILayerBase* top() { return GuiManager::instance()->getTopUILayer(); }

    // Built by the registry and put on the top UI layer, as its openers do.
    template <class T>
    static T* openOnTop() {
        // The result is null when the registry built nothing or a panel of another type. A panel
        // that already has a parent is not added again. Adding it enters it, and it may close
        // itself right there, so a non-null result can still have no parent.
        auto* panel = dynamic_cast<T*>(GuiManager::instance()->createPanel(T::msClassTypeName));
        if (panel != nullptr && panel->getParent() == nullptr && top() != nullptr) {
            top()->addChild(panel);
        }
        return panel;
    }

    // Returns copies of the matching command bodies in the order the gateway lists them, so the
    // size tells how often a command went out.
    std::vector<Bytes> sent(uint16_t id) const {
        std::vector<Bytes> found;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                found.push_back(r.body);
            }
        }
        return found;
    }

    // regtime is the second the wait starts from and step the last step collected. An open panel
    // follows the update by itself, so tests can call this again without reopening it.
    static void setGift(uint32_t regtime, uint32_t step) {
        newmassive::CaiwenjiInfo gift;
        gift.set_onoff(1);
        gift.set_regtime(regtime);
        gift.set_step(step);
        gamedata::instance()->updateCaiwenJiInfo(gift);
    }
    // The server clock counts milliseconds while regtime is in seconds; the fraction is dropped.
    static uint32_t serverNow() {
        return static_cast<uint32_t>(GameTime::instance()->GetServerMSTime() / 1000);
    }

    // A missing member counts as not shown, so a false result does not tell a hidden member from
    // an absent one.
    static bool shown(const engine::Node* node) { return node != nullptr && node->isVisible(); }

    // The VIP level-up popup on the panel stack, or null.
    static recording::VipLevelUpPanel* levelUp() {
        for (Panel* panel : ZovGuiManager::registry()->getPanelStack()) {
            if (auto* popup = dynamic_cast<recording::VipLevelUpPanel*>(panel)) {
                return popup;
            }
        }
        return nullptr;
    }
};

// 2175 sets the gain index to the first collectable day; a record with no
// such day, or one byte short, leaves the index as it was.
TEST_F(GiftPanels, TheLoginDaysSetTheFirstCollectableDay) {
    // The cases share one gain index and depend on their order. The first two set 2 and 3; the
    // next three leave 3 in place: no collectable day, a body cut by one byte although day 1 is
    // collectable, and a state of 2, which does not count. The last sets 7.
    const struct {
        std::vector<uint32_t> states;
        size_t cut;
        int expected;
    } cases[] = {
        {{0, 1, 1, 0, 0, 0, 0}, 0, 2}, {{0, 0, 1, 0, 1, 0, 0}, 0, 3}, {{0, 0, 0, 0, 0, 0, 0}, 0, 3},
        {{1, 0, 0, 0, 0, 0, 0}, 1, 3}, {{0, 0, 0, 0, 0, 0, 2}, 0, 3}, {{0, 0, 0, 0, 0, 0, 1}, 0, 7},
    };
    for (const auto& c : cases) {
        const Bytes body = loopservers::accuLoginCommand(c.states, c.cut);
        // A full body is 38 bytes, which fits a 10-byte header and seven states of four bytes
        // each.
        ASSERT_EQ(38u - c.cut, body.size());
        // Delivery succeeds for the short body too; it is the handler that leaves the index alone.
        ASSERT_TRUE(deliver(body));
        EXPECT_EQ(c.expected, gamedata::instance()->getGainIndex()) << "cut " << c.cut;
    }
    EXPECT_EQ(nullptr, GuiManager::instance()->getPanel("LoginRewardPanel")) << "the reply opens nothing";
}

TEST_F(GiftPanels, LoginRewardMarksTheCollectedDaysAndCollectsOnce) {
    // The reply has to come before the panel is opened, since the panel takes its marks and
    // pointer from the gain index.
    ASSERT_TRUE(deliver(loopservers::accuLoginCommand({0, 0, 0, 1, 0, 0, 0})));
    ASSERT_EQ(4, gamedata::instance()->getGainIndex());
    auto* reward = openOnTop<LoginRewardPanel>();
    ASSERT_NE(nullptr, reward);
    ASSERT_TRUE(reward->isRunning());
    for (int day = 1; day <= LoginRewardPanel::kDays; ++day) {
        const engine::Node* mark = reward->getMember("finishImg" + std::to_string(day));
        ASSERT_NE(nullptr, mark) << day;
        // The marks follow the index and not the states: days 1 to 3 were sent as 0, yet they show
        // as collected because they lie before day 4.
        EXPECT_EQ(day < 4, mark->isVisible()) << day;
        EXPECT_EQ(LoginRewardPanel::kMarkZOrder, mark->getZOrder());
        HeroHeader* header = reward->getHeader(day);
        ASSERT_NE(nullptr, header) << day;
        // The pointer hangs on the header of the collectable day alone, found by its tag.
        EXPECT_EQ(day == 4, header->getChildByTag(LoginRewardPanel::kPointerTag) != nullptr) << day;
    }
    EXPECT_EQ("招贤令", ui::textOf(reward->getMember("item3")));
    EXPECT_EQ(902u, reward->getHeader(3)->getItemId());
    EXPECT_EQ("铜钱袋", ui::textOf(reward->getMember("item4")));
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, reward->getEventLockMode());

    const size_t before = _gateway->gameCommands().size();
    reward->clickGain();
    ASSERT_TRUE(pumpUntil([this] { return !sent(kCollect).empty(); }, 3000));
    // The click itself clears the index, without waiting for a reply; 0 means nothing to collect.
    EXPECT_EQ(0, gamedata::instance()->getGainIndex());
    const std::vector<Bytes> collects = sent(kCollect);
    ASSERT_EQ(1u, collects.size());
    ASSERT_GE(collects[0].size(), 10u);
    // The command id is stored low byte first: 128 + 8 x 256 = 2176.
    EXPECT_EQ(128, collects[0][0]);
    EXPECT_EQ(8, collects[0][1]);
    EXPECT_TRUE(std::all_of(collects[0].begin() + 10, collects[0].end(), [](uint8_t b) { return b == 0; }))
        << "the header alone (a batch's pad at most)";
    EXPECT_GT(_gateway->gameCommands().size(), before);
    // A second tap only plays the sound.
    reward->clickGain();
    // Time for a second command to arrive, if one had been sent, so that the count below means
    // something.
    pumpFor(200);
    EXPECT_EQ(1u, sent(kCollect).size());
}

TEST_F(GiftPanels, TheTimedGiftCountsDownAndCollectsThroughTheGrid) {
    // 3661 is one hour, one minute and one second. Hours are not wrapped into days and grow to
    // three digits at 100, and a negative rest reads as zero.
    EXPECT_EQ("01:01:01", GiveRewardPanel::leftText(3661));
    EXPECT_EQ("100:00:00", GiveRewardPanel::leftText(100 * 3600));
    EXPECT_EQ("00:00:00", GiveRewardPanel::leftText(-5));

    // Every step collected: the panel closes on its first refresh.
    setGift(0, 3);
    auto* gift = openOnTop<GiveRewardPanel>();
    ASSERT_NE(nullptr, gift);
    // The pointer is still usable although the panel has left its parent. Removing it by name on
    // the next line keeps the next opening from starting with this closed panel.
    EXPECT_EQ(nullptr, gift->getParent());
    GuiManager::instance()->removePanel("GiveRewardPanel");

    // Due exactly now: the collect controls.
    setGift(serverNow() - 3600, 1);
    gift = openOnTop<GiveRewardPanel>();
    ASSERT_NE(nullptr, gift);
    ASSERT_NE(nullptr, gift->getParent());
    // Row 2 allows 3600 seconds and the start lies 3600 back, so nothing is left: a rest of
    // exactly zero already counts as due.
    EXPECT_TRUE(shown(gift->getMember("getBtn")));
    EXPECT_TRUE(shown(gift->getMember("cangetLabel")));
    EXPECT_FALSE(shown(gift->getMember("okBtn")));
    EXPECT_FALSE(shown(gift->getMember("time")));

    // A start time in the future waits longer than the step's limit.
    setGift(serverNow() + 3600, 1);
    // The open panel has switched back from collecting to waiting on the new data alone.
    EXPECT_FALSE(shown(gift->getMember("getBtn")));
    EXPECT_TRUE(shown(gift->getMember("time")));
    const std::string left = ui::textOf(gift->getMember("time"));
    // 3600 seconds until the start plus the limit of 3600 make 7200, or 02:00:00. The clock may
    // pass a second between setting and reading, hence the second text.
    EXPECT_TRUE(left == "01:59:59" || left == "02:00:00") << left;

    // Collecting step 3 (stored step 2): the grid popup as the gift's child.
    setGift(0, 2);
    // With a start of 0 the 7200 seconds of row 3 are long over, so the gift can be collected.
    // This click opens the popup; the request waits for the confirm.
    gift->clickGain();
    auto* popup = ZovGuiManager::getPanel<GetItemPanel>();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(gift, popup->getParent());
    EXPECT_EQ(GiveRewardPanel::kPopupZOrder, popup->getZOrder());
    EXPECT_EQ(GetItemPanel::kTimedGiftType, popup->getType());
    // The popup carries the step to collect, the stored 2 plus 1, and the request below sends that
    // same number.
    EXPECT_EQ(3u, popup->getStep());
    popup->clickSure();
    ASSERT_TRUE(_gateway->waitForProto(newmassive::ReqGetRegReward().GetTypeName(), 3000));
    const auto collects = loopservers::protoRequests<newmassive::ReqGetRegReward>(*_gateway);
    // One request in all, so neither the click on the gift nor the opening of the popup sent one
    // of its own.
    ASSERT_EQ(1u, collects.size());
    EXPECT_EQ(3u, collects[0].step());
    EXPECT_EQ(nullptr, popup->getParent()) << "the confirm closes it";
}

// max(12, n rounded up to a row of four); the real grid holds that many.
TEST_F(GiftPanels, TheRewardGridHasAtLeastThreeRowsOfFour) {
    auto* popup = openOnTop<GetItemPanel>();
    ASSERT_NE(nullptr, popup);
    // Zero items still fill the minimum of 12 cells, 12 fit exactly, and one more opens a whole
    // new row: 13 gives 16 and 17 gives 20.
    const struct {
        size_t items;
        unsigned cells;
    } cases[] = {{0, 12}, {5, 12}, {12, 12}, {13, 16}, {17, 20}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.cells, GetItemPanel::cellCountFor(c.items)) << c.items;
        // Ids and counts are parallel lists of the same length. The one popup is refilled for each
        // case, so the grid must also grow from an earlier size.
        popup->updatePanleView(std::vector<uint32_t>(c.items, 900), std::vector<uint32_t>(c.items, 2));
        ASSERT_NE(nullptr, popup->getGrid());
        EXPECT_EQ(c.cells, popup->getGrid()->getCellCount()) << c.items;
        // The table view's cells are rows of four: 12 grid cells are 3 rows, 20 are 5.
        EXPECT_EQ(c.cells / 4, popup->getGrid()->numberOfCellsInTableView(popup->getGrid())) << c.items;
    }
    EXPECT_FALSE(shown(popup->getMember("m_pQzLoginLabel")));
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, popup->getEventLockMode());
    // Shown only: the confirm closes and sends nothing.
    popup->setType(7);
    // Type 7 is not the timed gift's, so the confirm has nothing to claim and just closes the
    // popup.
    popup->clickSure();
    EXPECT_EQ(nullptr, popup->getParent());
    pumpFor(100);
    EXPECT_TRUE(loopservers::protoRequests<newmassive::ReqGetRegReward>(*_gateway).empty());
}

TEST_F(GiftPanels, WithTheTaskPanelOpenTheGridClaimsTheTaskAndStays) {
    // The mission must be held before the confirm, because the claim is filled from the task
    // store. 55 is the id of this task and 101 its base id.
    ASSERT_TRUE(deliver(protoTextCommand("msg.MissionUpdate",
                                         "infos { missionid: 55 mission_baseid: 101 mission_state: 2 }")));
    ASSERT_NE(nullptr, TaskManager::instance()->getTaskById(55));
    ASSERT_NE(nullptr, openOnTop<TaskPanel>());
    auto* popup = openOnTop<GetItemPanel>();
    ASSERT_NE(nullptr, popup);
    popup->setTaskThisId(55);
    // This is the type that sends ReqGetRegReward in the timed gift test. Setting it here shows
    // that the open task panel decides, since no such request arrives.
    popup->setType(GetItemPanel::kTimedGiftType);
    popup->clickSure();
    ASSERT_TRUE(_gateway->waitForProto(msg::MissionFinish().GetTypeName(), 3000));
    const auto claims = loopservers::protoRequests<msg::MissionFinish>(*_gateway);
    ASSERT_EQ(1u, claims.size());
    EXPECT_EQ(55u, claims[0].info().missionid());
    // The popup was given just 55; the base id 101 comes from the held task.
    EXPECT_EQ(101u, claims[0].info().mission_baseid());
    EXPECT_NE(nullptr, popup->getParent()) << "the reply closes it";
    EXPECT_TRUE(loopservers::protoRequests<newmassive::ReqGetRegReward>(*_gateway).empty());
    // A task no longer held: nothing is sent, the popup stays.
    popup->setTaskThisId(56);
    // 56 is not in the task store, so the lookup finds no task. The count stays at the one claim
    // made before.
    popup->clickSure();
    pumpFor(100);
    EXPECT_EQ(1u, loopservers::protoRequests<msg::MissionFinish>(*_gateway).size());
    EXPECT_NE(nullptr, popup->getParent());
}

TEST_F(GiftPanels, TheFirstTopUpGiftGoesOverTheTopUpPanelOrOnTheStack) {
    // The rows fill the slots in order, row 1 in slot 0 and row 2 in slot 1; slots beyond the
    // table stay without a header.
    loadWholeTable(tbx::chargeCell_firstGift(),
                   "datas { tbxid: 1 id: 900 num: 3 } datas { tbxid: 2 id: 901 num: 1 }");
    auto* recharge = openOnTop<recording::Recharge>();
    ASSERT_NE(nullptr, recharge);
    // The message carries no fields: its arrival is the signal, and the items come from the table.
    // It reloads the top-up panel once and opens the gift.
    ASSERT_TRUE(deliver(protoTextCommand("msg.RechargeFirstGift", "")));
    EXPECT_EQ(1, recharge->getReloadCount());
    auto* gift = ZovGuiManager::getPanel<GainFirstConsumeReward>();
    ASSERT_NE(nullptr, gift);
    EXPECT_EQ(recharge, gift->getParent());
    // Centred in height within the top-up panel: a parent 1000 high and a gift 600 high would put
    // it at y = 200. x stays 0.
    EXPECT_EQ(engine::Vec2(0.0f, (recharge->getContentSize().height - gift->getContentSize().height) * 0.5f),
              gift->getPosition());
    // The flag is up while the gift is open; the close takes it down again.
    EXPECT_TRUE(gamedata::instance()->getShowFirstConsume());
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, gift->getEventLockMode());
    ASSERT_NE(nullptr, gift->getHeader(0));
    ASSERT_NE(nullptr, gift->getHeader(1));
    EXPECT_EQ(900u, gift->getHeader(0)->getItemId());
    EXPECT_EQ(901u, gift->getHeader(1)->getItemId());
    EXPECT_EQ(nullptr, gift->getHeader(2)) << "two rows fill two slots";
    // Closing over the top-up panel leaves it; a pending level-up shows after.
    gamedata::instance()->setShowVipLevelUp(true);
    // Setting the pending flag does not open the popup by itself; it waits for the gift to close.
    EXPECT_EQ(nullptr, levelUp()) << "not before";
    // One click closes the gift, clears its flag and then opens the waiting level-up, all before
    // the call returns, so no pumping is needed.
    gift->clickGain();
    EXPECT_EQ(nullptr, gift->getParent());
    EXPECT_EQ(top(), recharge->getParent());
    EXPECT_FALSE(gamedata::instance()->getShowFirstConsume());
    ASSERT_NE(nullptr, levelUp()) << "right after";
    EXPECT_EQ(static_cast<int>(SceneMainCharacter::instance()->getUserVipLevel()), levelUp()->getVipLevel());
}

TEST_F(GiftPanels, WithoutTheTopUpPanelTheGiftIsPushedAndShowsFourItems) {
    // Five rows for four slots: the fifth row is left out, and slot 0 shows 900 through to slot 3
    // with 903.
    loadWholeTable(tbx::chargeCell_firstGift(), R"(
        datas { tbxid: 1 id: 900 num: 1 } datas { tbxid: 2 id: 901 num: 2 } datas { tbxid: 3 id: 902 num: 3 }
        datas { tbxid: 4 id: 903 num: 4 } datas { tbxid: 5 id: 900 num: 5 })");
    ASSERT_TRUE(deliver(protoTextCommand("msg.RechargeFirstGift", "")));
    auto* gift = ZovGuiManager::getPanel<GainFirstConsumeReward>();
    ASSERT_NE(nullptr, gift);
    // Taken by reference, so the search after the click sees the stack as it is then.
    const std::vector<Panel*>& stack = ZovGuiManager::registry()->getPanelStack();
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(gift, stack.back());
    const ZovScene* scene = GuiManager::instance()->getSceen(GuiManager::instance()->getCurSceneName());
    // With no top-up panel to sit in, the gift is centred by the current scene's height; without a
    // scene the height counts as 0.
    const float room = scene != nullptr ? scene->getContentSize().height : 0.0f;
    EXPECT_EQ(engine::Vec2(0.0f, (room - gift->getContentSize().height) * 0.5f), gift->getPosition());
    EXPECT_TRUE(gamedata::instance()->getShowFirstConsume());
    for (int slot = 0; slot < GainFirstConsumeReward::kSlots; ++slot) {
        ASSERT_NE(nullptr, gift->getHeader(slot)) << slot;
        EXPECT_EQ(900u + static_cast<unsigned>(slot), gift->getHeader(slot)->getItemId());
    }
    gift->clickGain();
    // The pointer is just compared with the stack's entries and not followed, as the gift may be
    // gone after the close.
    EXPECT_TRUE(std::find(stack.begin(), stack.end(), gift) == stack.end()) << "popped";
    EXPECT_FALSE(gamedata::instance()->getShowFirstConsume());
    // SetUp left the level-up flag down, so closing the gift opens nothing after it.
    EXPECT_EQ(nullptr, levelUp()) << "no level-up waited";
}

}  // namespace
