// The daily missions' refresh and instant-finish confirmations over loopback
// TCP, built from their layouts by the registry: the gateway receives the
// refresh and finish requests as the session sends them; the gems, the
// refresh cards in the bag and the table prices are set per case.
#include <string>

#include "ActivityReplies.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "Classes/shop/RecordingShopPanels.h"
#include "MissionDailyHuoYue.h"
#include "MissionDailyReflashCash.h"
#include "MissionDailyReflashFree.h"
#include "MissionDailyRules.h"
#include "MissionGoldFinishPanel.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "ZovGuiManager.h"
#include "daily_mission_settings.pb.h"
#include "engine/director/Director.h"
#include "gachaHintCash.h"
#include "massive.pb.h"
#include "message.pb.h"
#include "mission_data.pb.h"
#include "newmassive.pb.h"
#include "support/TableLoad.h"

namespace {

using loopservers::protoTextCommand;
using ZovTest::loadWholeTable;

// The settings row 3 loaded by the paid refresh test and the bag object built in setCards both use
// this id, and they have to agree for the held card to count as a refresh card.
constexpr uint32_t kCardId = 7001;
const std::string kRefresh = massive::RefreshDailyMission().GetTypeName();

// Each test starts logged in with a running top UI layer. Panels go onto that layer, confirm() or
// sure() is called directly, and the outcome is read from three places: the popup's parent, the
// hints on the layer and the requests the gateway has received.
class MissionDailyPopups : public PropertyRoadTest {
  protected:
    static void addRecordings(ui::PanelMakers& makers) {
        recording::addShopRecordings(makers);
        MainTest::addMainRecordings(makers);
    }
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        logInOnStage();
        // The hint helpers read the layer's children without a null check of their own in
        // hintsOnTop, so a missing layer has to stop the test here.
        ASSERT_NE(nullptr, top());
        ASSERT_TRUE(top()->isRunning());
    }
    void TearDown() override {
        // The hints are found through the GUI manager's top layer, so they go before the base
        // class tears down. Package and TaskManager are reached through instance(), so cards,
        // missions and refresh counts would otherwise carry over into the next test.
        removeHints();
        Package::destroy();
        TaskManager::destroy();
        PropertyRoadTest::TearDown();
    }

    static TopUILayerBase* top() { return GuiManager::instance()->getTopUILayer(); }

    template <class T>
    static T* openOnTop() {
        auto* panel = dynamic_cast<T*>(GuiManager::instance()->createPanel(T::msClassTypeName, false));
        if (panel != nullptr && panel->getParent() == nullptr && top() != nullptr) {
            top()->addChild(panel);
        }
        return panel;
    }
    static int hintsOnTop() {
        int n = 0;
        for (engine::Node* child : top()->getChildren()) {
            n += dynamic_cast<gachaHintCash*>(child) != nullptr ? 1 : 0;
        }
        return n;
    }
    // Removing a child changes the list being walked, so the loop is left at once and the search
    // starts over. With two hints the function runs three times: two calls remove one each, and
    // the third finds none and ends.
    static void removeHints() {
        if (top() == nullptr) {
            return;
        }
        for (engine::Node* child : top()->getChildren()) {
            if (dynamic_cast<gachaHintCash*>(child) != nullptr) {
                child->removeFromParent();
                return removeHints();
            }
        }
    }
    static void setGems(uint32_t gems) { SceneMainCharacter::instance()->setUserGold(gems); }
    // The bag is destroyed first, so the count replaces the previous case's instead of adding to
    // it; 0 leaves a bag without the card.
    static void setCards(uint32_t cards) {
        Package::destroy();
        if (cards != 0) {
            msg::t_Object card;
            card.set_thisid(90);
            card.set_baseid(kCardId);
            card.set_num(cards);
            Package::instance()->updateObject(card);
        }
    }
    size_t refreshes() const {
        return loopservers::protoRequests<massive::RefreshDailyMission>(*_gateway).size();
    }
};

TEST_F(MissionDailyPopups, TheVitalityBarIsAShareOf150FullFrom120) {
    // The share is taken of 150, so 75 gives 50 and 119 gives 79.3333, but from 120 the bar jumps
    // to 100 instead of showing 80.
    const struct {
        int vitality;
        float percent;
    } cases[] = {{0, 0.0f}, {75, 50.0f}, {119, 79.3333f}, {120, 100.0f}, {150, 100.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(c.percent, mission_daily::vitalityPercent(c.vitality), 0.001f) << c.vitality;
    }
}

TEST_F(MissionDailyPopups, TheVitalityPopupTellsWhatTheMissionGaveAndClosesOnTagOne) {
    auto* popup = openOnTop<MissionDailyHuoYue>();
    ASSERT_NE(nullptr, popup);
    popup->updatebaseInfo(10, 300);
    EXPECT_EQ("您获得了10点活跃度、300点经验值", popup->titleText());
    engine::Node* button = engine::Node::create();
    button->setTag(2);
    popup->buttonCallback(button, 0);
    EXPECT_NE(nullptr, popup->getParent());
    button->setTag(1);
    popup->buttonCallback(button, 0);
    EXPECT_EQ(nullptr, popup->getParent());
}

TEST_F(MissionDailyPopups, TheRefreshButtonOpensTheFreePopupWhileFreeRefreshesAreLeft) {
    auto* daily = ZovGuiManager::createPanelOnly<MissionDaily>();
    ASSERT_NE(nullptr, daily);
    // The countdown of 300 goes with no free refresh left. Both casts are checked in each round,
    // so a popup of neither class fails as well.
    for (const int freeLeft : {1, 0}) {
        massive::RefreshDailyMissionCold cold;
        cold.set_countdown(freeLeft == 0 ? 300 : 0);
        cold.set_coldnum(static_cast<uint32_t>(freeLeft));
        TaskManager::instance()->initDailyCold(cold);
        Panel* popup = daily->openRefresh();
        ASSERT_NE(nullptr, popup) << freeLeft;
        EXPECT_EQ(top(), popup->getParent());
        EXPECT_EQ(freeLeft != 0, dynamic_cast<MissionDailyReflashFree*>(popup) != nullptr) << freeLeft;
        EXPECT_EQ(freeLeft == 0, dynamic_cast<MissionDailyReflashCash*>(popup) != nullptr) << freeLeft;
        popup->removeFromParent();
    }
}

TEST_F(MissionDailyPopups, ThePaidRefreshUsesTheCardFirstThenGemsElseTheShortagePopup) {
    loadWholeTable(
        tbx::daily_mission_settings(),
        "datas { tbxid: 2 set_value: 20 } datas { tbxid: 3 set_value: " + std::to_string(kCardId) + " }");
    // Row 2 sets the price at 20 gems: exactly 20 pays with type 0, and 19 falls short. One card
    // sends type 1 even with 0 gems, and is still preferred when 100 gems would cover the price.
    const struct {
        uint32_t gems;
        uint32_t cards;
        int type;  // -1: nothing sent, the shortage popup
    } cases[] = {{20, 0, 0}, {19, 0, -1}, {0, 1, 1}, {100, 1, 1}};
    for (const auto& c : cases) {
        setGems(c.gems);
        setCards(c.cards);
        // Earlier cases leave traces: the first leaves the loading overlay up, which would fail
        // the second's check, and the second leaves a hint, which would fail the third's.
        removeHints();
        GuiManager::instance()->removeLoadingPanel(false);
        // The gateway keeps the requests of earlier cases, so each case waits for one more than
        // this count and reads the last one.
        const size_t before = refreshes();
        auto* popup = openOnTop<MissionDailyReflashCash>();
        ASSERT_NE(nullptr, popup);
        EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, popup->getEventLockMode());
        popup->confirm();
        EXPECT_EQ(nullptr, popup->getParent()) << c.gems;
        if (c.type < 0) {
            // Time for a wrongly sent request to arrive; without it the unchanged count would
            // prove nothing.
            pumpFor(100);
            EXPECT_EQ(before, refreshes()) << c.gems;
            EXPECT_EQ(1, hintsOnTop()) << c.gems;
            EXPECT_FALSE(GuiManager::instance()->isLoadingShown());
            continue;
        }
        ASSERT_TRUE(_gateway->waitForProto(kRefresh, 3000, before + 1)) << c.gems;
        const auto sent = loopservers::protoRequests<massive::RefreshDailyMission>(*_gateway);
        EXPECT_EQ(static_cast<uint32_t>(c.type), sent.back().type()) << c.gems << " " << c.cards;
        EXPECT_EQ(0, hintsOnTop());
        EXPECT_TRUE(GuiManager::instance()->isLoadingShown()) << "the mission update takes it down";
    }
}

TEST_F(MissionDailyPopups, WithoutAPriceRowThePaidRefreshAlwaysPasses) {
    // Only row 1 is given, so there is neither a price nor a card id, and the request goes out as
    // type 0 with no gems and no cards.
    loadWholeTable(tbx::daily_mission_settings(), "datas { tbxid: 1 set_value: 1 }");
    setGems(0);
    setCards(0);
    auto* popup = openOnTop<MissionDailyReflashCash>();
    ASSERT_NE(nullptr, popup);
    popup->confirm();
    ASSERT_TRUE(_gateway->waitForProto(kRefresh, 3000));
    EXPECT_EQ(0u, loopservers::protoRequests<massive::RefreshDailyMission>(*_gateway)[0].type());
    EXPECT_EQ(0, hintsOnTop());
}

TEST_F(MissionDailyPopups, TheFreeRefreshSendsTypeTwoWithoutTheOverlay) {
    // Cleared beforehand, so an overlay seen at the end could only come from confirm().
    GuiManager::instance()->removeLoadingPanel(false);
    auto* popup = openOnTop<MissionDailyReflashFree>();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, popup->getEventLockMode());
    popup->confirm();
    EXPECT_EQ(nullptr, popup->getParent());
    ASSERT_TRUE(_gateway->waitForProto(kRefresh, 3000));
    EXPECT_EQ(2u, loopservers::protoRequests<massive::RefreshDailyMission>(*_gateway)[0].type());
    EXPECT_FALSE(GuiManager::instance()->isLoadingShown());
}

TEST_F(MissionDailyPopups, TheInstantFinishPaysItsPriceOrShowsTheShortage) {
    loadWholeTable(tbx::mission_data(), "datas { tbxid: 301 price: 10 }");
    // The popup finds its price through the held mission: id 77 points to base id 301, whose row
    // costs 10.
    ASSERT_TRUE(deliver(protoTextCommand("msg.MissionUpdate",
                                         "infos { missionid: 77 mission_baseid: 301 mission_state: 1 }")));
    ASSERT_NE(nullptr, TaskManager::instance()->getTaskById(77));
    // Reads the gateway anew on each call, so every check sees the current requests.
    const auto finishes = [this] { return loopservers::protoRequests<newmassive::FinishMission>(*_gateway); };
    // 9 gems: the shortage popup, centred; this one closes, nothing is sent.
    setGems(9);
    auto* popup = openOnTop<MissionGoldFinishPanel>();
    ASSERT_NE(nullptr, popup);
    popup->setTaskId(77);
    popup->refreshView();
    EXPECT_EQ("10", popup->costText());
    popup->sure();
    EXPECT_EQ(nullptr, popup->getParent());
    EXPECT_EQ(1, hintsOnTop());
    pumpFor(100);
    EXPECT_TRUE(finishes().empty());
    // 10 gems: the finish is sent with the mission id.
    removeHints();
    setGems(10);
    popup = openOnTop<MissionGoldFinishPanel>();
    ASSERT_NE(nullptr, popup);
    // refreshView is not called this time: sure() works out the price without the label having
    // been filled.
    popup->setTaskId(77);
    popup->sure();
    ASSERT_TRUE(_gateway->waitForProto(newmassive::FinishMission().GetTypeName(), 3000));
    ASSERT_EQ(1u, finishes().size());
    EXPECT_EQ(77u, finishes()[0].mission_id());
    EXPECT_EQ(nullptr, popup->getParent());
    EXPECT_EQ(0, hintsOnTop());
    // A mission no longer held: nothing happens, the popup stays.
    popup = openOnTop<MissionGoldFinishPanel>();
    ASSERT_NE(nullptr, popup);
    // No mission 78 was delivered, so the count stays at the one finish sent for 77.
    popup->setTaskId(78);
    popup->sure();
    pumpFor(100);
    EXPECT_EQ(1u, finishes().size());
    EXPECT_NE(nullptr, popup->getParent());
    // sure() left this popup open, and TearDown's own cleanup takes down only the shortage hints.
    popup->removeFromParent();
}

}  // namespace
