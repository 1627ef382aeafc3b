// The arena confirmation popup over loopback TCP: a logged-in session whose
// gateway receives what the popup sends, the real opponent and shop stores,
// the game's panel registry with the layout "PvpHint" of assets/layout/, and
// the table row of the challenge price.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/app/PropertyRoadFixture.h"
#include "GuiManager.h"
#include "NewPvpShopPanel.h"
#include "PvpHintLayer.h"
#include "PvpMatchManager.h"
#include "PvpReplies.h"
#include "PvpShopManager.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/Control.h"
#include "massive.pb.h"
#include "pksettings.pb.h"
#include "support/TableLoad.h"

namespace {

using loopservers::Bytes;

// These repeat value1 and value2 of the row that SetUp loads as text, so both places have to
// change together. The expected challenge price is kValue1 plus kValue2 for each challenge already
// bought: with 2 bought, 10 + 2 * 5 = 20.
constexpr int kValue1 = 10;
constexpr int kValue2 = 5;

class PvpHintLayerTest : public PropertyRoadTest {
  protected:
    // The stores are dropped before the login, because dropping them afterwards would also discard
    // whatever the login put into them. The price row is loaded first, so it is in place before a
    // popup can ask for it.
    void SetUp() override {
        PropertyRoadTest::SetUp();
        ZovTest::loadTable(tbx::pksettings(),
                           "datas { tbxid: 4 id: 4 words: \"\" value1: 10 value2: 5 value3: 0 }");
        PvpMatchManager::destroy();
        // A fresh shop store: an earlier test's refresh holds the refresh lock.
        PvpShopManager::destroy();
        logInRunning();
        engine::Director::getInstance()->mainLoop(0.0f);
    }
    // The layer is emptied while the session still stands, before the base class takes it down.
    // The stores go last, so nothing set here reaches the next test.
    void TearDown() override {
        clearTop();
        PropertyRoadTest::TearDown();
        PvpMatchManager::destroy();
        PvpShopManager::destroy();
    }
    // Empties the whole layer but names only PvpHintLayer to the registry. The shop tests
    // therefore remove MakeMoneyTreeTips by name themselves.
    static void clearTop() {
        if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
            top->removeAllChildrenWithCleanup(true);
        }
        GuiManager::instance()->removePanel("PvpHintLayer");
    }

    // Sets the balance that the paid popups compare with their cost. The comparison is inclusive:
    // at a cost of 30, a balance of 30 sends the request and 29 opens gachaHintCash.
    static void setGold(uint32_t gold) { SceneMainCharacter::instance()->setUserGold(gold); }

    // What is on the top UI layer, by type name.
    static std::vector<std::string> onTop() {
        std::vector<std::string> names;
        // Looks at direct children only. A child that is not a Panel is listed as "node", so it
        // still counts as an entry but cannot pass for a named panel. Unlike clearTop, this needs
        // the top layer to exist.
        for (engine::Node* c : GuiManager::instance()->getTopUILayer()->getChildren()) {
            auto* panel = dynamic_cast<Panel*>(c);
            names.push_back(panel != nullptr ? panel->getTypeName() : "node");
        }
        return names;
    }
    static bool hasOnTop(const std::string& name) {
        for (const std::string& n : onTop()) {
            if (n == name) {
                return true;
            }
        }
        return false;
    }

    // Depth-first search in child order that returns the first Control with the tag, or null. A
    // plain node that happens to carry the tag is not returned, but its children are still
    // searched.
    static engine::Control* button(engine::Node* node, int tag) {
        for (engine::Node* c : node->getChildren()) {
            auto* control = dynamic_cast<engine::Control*>(c);
            if (control != nullptr && control->getTag() == tag) {
                return control;
            }
            if (engine::Control* found = button(c, tag)) {
                return found;
            }
        }
        return nullptr;
    }
    // Presses the button of that tag in the node of the popup's kind.
    static bool press(PvpHintLayer* hint, const std::string& kindNode, int tag) {
        // The search starts at the node of one kind because the same tags recur under the nodes of
        // the other kinds, which stay in the tree while hidden.
        engine::Node* node = hint->getMember(kindNode);
        engine::Control* control = node != nullptr ? button(node, tag) : nullptr;
        if (control == nullptr) {
            return false;
        }
        // The event goes straight to the control without a simulated touch, so a hidden button can
        // be pressed too. The handler may close the popup, which is why the tests do not use hint
        // again after a press.
        control->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
        return true;
    }
    static std::string text(PvpHintLayer* hint, const std::string& name) {
        auto* label = dynamic_cast<engine::LabelTTF*>(hint->getMember(name));
        return label != nullptr ? label->getString() : "<none>";
    }

    // Copies the bodies out in order of arrival, so the result stays valid when the gateway's log
    // is cleared.
    std::vector<Bytes> sent(uint16_t id) const {
        std::vector<Bytes> found;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                found.push_back(r.body);
            }
        }
        return found;
    }
    // Everything the client sent so far has arrived: a probe sent after it has.
    void flush() {
        // TCP keeps the order of the bytes, so once this 2192 probe is in the log, everything sent
        // before it is there too. The count is taken before sending because probes of earlier
        // flushes may still be in the log.
        const Bytes probe = loopservers::commandBody(2192, 10);
        const size_t before = sent(2192).size();
        CmdHandler::instance()->sendcmd(probe.data(), static_cast<int>(probe.size()));
        // A failed ASSERT leaves only flush, not its caller, so after a timeout requests() still
        // goes on and lists what has arrived.
        ASSERT_TRUE(pumpUntil([&] { return sent(2192).size() > before; }, 3000));
    }
    // The arena requests (by id) and proto types the gateway got, in order.
    std::vector<std::string> requests() {
        // Without the flush an empty list could just mean that a command was still on its way.
        flush();
        std::vector<std::string> out;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            const uint16_t id = loopservers::commandId(r.body);
            // The probes are the test's own traffic and would otherwise show up in each expected
            // list.
            if (id == 2192) {
                continue;
            }
            // Command 2134 wraps a proto message, so it is listed by the message's type name, for
            // example "msg.RefreshPvpShopInfo".
            if (id == 2134) {
                out.push_back(loopservers::protoTypeOf(r.body));
                continue;
            }
            const loopservers::PvpRequest request = loopservers::readPvpRequest(r.body);
            // Builds texts such as "2197", "2186 kind 2" or "2191 flag 1 to 77". A "?" after the
            // id marks a body that readPvpRequest could not read, so a malformed request cannot
            // match an expected entry.
            out.push_back(std::to_string(id) + (request.ok ? "" : "?") +
                          (id == 2186 ? " kind " + std::to_string(request.kind) : "") +
                          (id == 2191 ? " flag " + std::to_string(request.flag) + " to " +
                                            std::to_string(request.charId)
                                      : ""));
        }
        return out;
    }
};

// The index is the popup's kind, so the order matters: the tests look nodes up as kNodes[kind],
// and the first one walks all indices below PvpHintLayer::kKinds. The names have to match the
// layout's members.
const char* const kNodes[] = {"refreshShopListBkg",    "MoneyUnEnough",    "refreshFightTargetNode",
                              "CastRefreshTargetNode", "cleanFightCDNode", "noFightNumNode",
                              "targetInFightNode",     "targetRankChange"};

TEST_F(PvpHintLayerTest, EachKindShowsItsOwnNodeAndOneOutsideShowsNone) {
    // 8 and -1 lie just outside the two ends of the valid range. For them k == kind holds for no
    // node, so each node is expected to be hidden.
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, -1}) {
        PvpHintLayer* hint = PvpHintLayer::showPvpHintLayer(kind, 77);
        ASSERT_NE(hint, nullptr) << kind;
        EXPECT_EQ(hint->getKind(), kind);
        EXPECT_EQ(hint->getCharId(), 77u);
        for (int k = 0; k < PvpHintLayer::kKinds; ++k) {
            engine::Node* node = hint->getMember(kNodes[k]);
            ASSERT_NE(node, nullptr) << kNodes[k];
            EXPECT_EQ(node->isVisible(), k == kind) << "kind " << kind << ", node " << kNodes[k];
        }
        if (kind == 8 || kind == -1) {
            // The empty popup's buttons only close it.
            PvpMatchManager::instance()->setFreeRefreshCount(1);
            // No node is visible for these kinds, so the callback is called directly. With one
            // free refresh in stock, treating the kind as a refresh would send a 2186, which the
            // check after the loop would find.
            hint->refreshFightTarget(PvpHintLayer::kSureTag);
            EXPECT_FALSE(hasOnTop("PvpHintLayer")) << kind;
        }
        clearTop();
    }
    // The log is not cleared during the loop, so this covers all ten popups at once.
    EXPECT_EQ(requests(), std::vector<std::string>{});
}

// The stores are filled before the popup opens, because it writes its labels when shown and again
// on updateLayer.
TEST_F(PvpHintLayerTest, KindsWriteTheirNumbers) {
    PvpMatchManager* match = PvpMatchManager::instance();
    match->setFreeRefreshCount(3);
    match->setChargePrice(20);
    match->setPayFightCound(2);
    PvpShopManager::instance()->setRestRefreshTime(5);
    PvpShopManager::instance()->setFreshCost(30);
    PvpHintLayer* hint = PvpHintLayer::showPvpHintLayer(PvpHintLayer::kRefreshShop, 0);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(text(hint, "refreshTimeWriting"), "（今日还可刷新5次商品列表）");
    EXPECT_TRUE(hint->getMember("refreshTimeWriting")->isVisible());
    EXPECT_EQ(text(hint, "refreshShopCast"), "30");
    EXPECT_FALSE(hint->getMember("shopBackBtn")->isVisible());
    EXPECT_FALSE(hint->getMember("backWriting")->isVisible());
    // updateLayer turns the open popup into another kind, so the remaining checks read the same
    // instance without reopening it.
    hint->updateLayer(PvpHintLayer::kFreeRefresh);
    EXPECT_EQ(text(hint, "refreshFightNum"), "3");
    hint->updateLayer(PvpHintLayer::kPaidRefresh);
    EXPECT_EQ(text(hint, "refreshFightCast"), "20");
    hint->updateLayer(PvpHintLayer::kBuyChallenge);
    EXPECT_EQ(text(hint, "fightCast"), std::to_string(kValue1 + 2 * kValue2));
}

// The cost is 4 * (seconds / 60 + 1) with integer division. 59 s gives 4 * 1 = 4, a full 60 s
// already counts the next minute and gives 8, 0 s still costs 4, and 3725 s gives 4 * (62 + 1) =
// 252.
TEST_F(PvpHintLayerTest, ClearingTheCooldownCostsFourForEachStartedMinute) {
    struct Case {
        uint32_t seconds;
        int cost;
    };
    for (const Case& c : {Case{59, 4}, Case{60, 8}, Case{0, 4}, Case{3725, 252}}) {
        PvpMatchManager::instance()->setColdLeftTime(c.seconds);
        PvpHintLayer* hint = PvpHintLayer::showPvpHintLayer(PvpHintLayer::kClearCooldown, 0);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(text(hint, "cleanCDCast"), std::to_string(c.cost)) << c.seconds << " s";
        clearTop();
    }
    // 59 s with a balance of 4 sends the clear; 60 s with 4 opens the gems popup.
    setGold(4);
    // The pair sits on both sides of the step: at 59 s the cost of 4 equals the balance, at 60 s
    // the cost of 8 exceeds it.
    PvpMatchManager::instance()->setColdLeftTime(59);
    PvpHintLayer* hint = PvpHintLayer::showPvpHintLayer(PvpHintLayer::kClearCooldown, 0);
    ASSERT_TRUE(press(hint, "cleanFightCDNode", PvpHintLayer::kSureTag));
    EXPECT_FALSE(hasOnTop("PvpHintLayer"));
    EXPECT_EQ(requests(), std::vector<std::string>{"2197"});
    PvpMatchManager::instance()->setColdLeftTime(60);
    hint = PvpHintLayer::showPvpHintLayer(PvpHintLayer::kClearCooldown, 0);
    ASSERT_TRUE(press(hint, "cleanFightCDNode", PvpHintLayer::kSureTag));
    EXPECT_TRUE(hasOnTop("gachaHintCash"));
    EXPECT_FALSE(hasOnTop("PvpHintLayer"));
    // The log was not cleared after the first press, so its single 2197 is still listed. A second
    // one would mean that the unaffordable clear was sent as well.
    EXPECT_EQ(requests(), std::vector<std::string>{"2197"}) << "nothing more sent";
}

TEST_F(PvpHintLayerTest, ButtonsByKindSendTheirRequestsOrClose) {
    // All eight bytes differ, so an id cut to 32 bits or written in the wrong byte order gives a
    // different number in the checks below.
    const uint64_t target = 0x0102030405060708ull;
    struct Case {
        int kind;
        int tag;
        uint32_t gold;
        std::vector<std::string> sent;
        bool gemsHint;
    };
    const int cost5 = kValue1 + 2 * kValue2;
    // The paid rows come in pairs at the exact price and one below it. The free refresh needs no
    // balance, and a changed rank sends its refresh on either button. The "kind" in the 2186 texts
    // is the request's own field, 1 for free and 2 for paid, not the popup's kind.
    const Case cases[] = {
        {PvpHintLayer::kMoneyShort, 1, 1000, {}, false},
        {PvpHintLayer::kMoneyShort, 2, 1000, {}, false},
        {PvpHintLayer::kFreeRefresh, 1, 0, {"2186 kind 1"}, false},
        {PvpHintLayer::kFreeRefresh, 2, 0, {}, false},
        {PvpHintLayer::kPaidRefresh, 1, 20, {"2186 kind 2"}, false},
        {PvpHintLayer::kPaidRefresh, 1, 19, {}, true},
        {PvpHintLayer::kBuyChallenge,
         1,
         static_cast<uint32_t>(cost5),
         {"2191 flag 1 to " + std::to_string(target)},
         false},
        {PvpHintLayer::kBuyChallenge, 1, static_cast<uint32_t>(cost5 - 1), {}, true},
        {PvpHintLayer::kBuyChallenge, 2, 1000, {}, false},
        {PvpHintLayer::kTargetInFight, 1, 1000, {}, false},
        {PvpHintLayer::kTargetInFight, 2, 1000, {}, false},
        {PvpHintLayer::kTargetRankChanged, 1, 0, {"massive.RefreshPvpOneTarget"}, false},
        {PvpHintLayer::kTargetRankChanged, 2, 0, {"massive.RefreshPvpOneTarget"}, false},
    };
    // Both paid kinds cost 20 with these settings: the refresh directly, the challenge as 10 + 2 *
    // 5.
    PvpMatchManager::instance()->setChargePrice(20);
    PvpMatchManager::instance()->setPayFightCound(2);
    for (const Case& c : cases) {
        // The previous case ended with a flush inside requests(), so none of its commands can
        // arrive after this clear and be counted for the next case.
        _gateway->received().clear();
        setGold(c.gold);
        PvpHintLayer* hint = PvpHintLayer::showPvpHintLayer(c.kind, target);
        ASSERT_NE(hint, nullptr);
        ASSERT_TRUE(press(hint, kNodes[c.kind], c.tag)) << "kind " << c.kind << " tag " << c.tag;
        // The popup closes in each case, also when it sends a request or gives way to the gems
        // popup.
        EXPECT_FALSE(hasOnTop("PvpHintLayer")) << "kind " << c.kind << " closes";
        EXPECT_EQ(hasOnTop("gachaHintCash"), c.gemsHint) << "kind " << c.kind << " tag " << c.tag;
        EXPECT_EQ(requests(), c.sent) << "kind " << c.kind << " tag " << c.tag;
        clearTop();
    }
    // Kinds 1 and 6 close whatever tag reaches their callbacks.
    for (int kind : {PvpHintLayer::kMoneyShort, PvpHintLayer::kTargetInFight}) {
        PvpHintLayer* hint = PvpHintLayer::showPvpHintLayer(kind, target);
        ASSERT_NE(hint, nullptr);
        if (kind == PvpHintLayer::kMoneyShort) {
            // Tag 9 belongs to no button used in the cases, so the callback is called directly
            // instead of through press.
            hint->moneyUnEnough(9);
        } else {
            hint->targetInFightCallBack(9);
        }
        EXPECT_FALSE(hasOnTop("PvpHintLayer")) << "kind " << kind;
    }
    // The one entry is left over from the last row of the table above, since this loop does not
    // clear the log. A second entry would mean that one of the two callbacks had sent something.
    EXPECT_EQ(requests(), std::vector<std::string>{"massive.RefreshPvpOneTarget"}) << "nothing sent";
    // Kind 7's refresh names the target.
    const std::vector<Bytes> refreshes = _gateway->protoMessages("massive.RefreshPvpOneTarget");
    ASSERT_FALSE(refreshes.empty());
    massive::RefreshPvpOneTarget last;
    ASSERT_TRUE(last.ParseFromArray(refreshes.back().data(), static_cast<int>(refreshes.back().size())));
    // The text from requests() gives only the type of a proto message, so the id inside has to be
    // parsed out of the body here.
    EXPECT_EQ(last.otherid(), target);
}

TEST_F(PvpHintLayerTest, ShopRefreshWithoutRefreshesLeftOpensTheVipLimit) {
    PvpShopManager* shop = PvpShopManager::instance();
    shop->setFreshCost(30);
    // The balance covers the cost exactly, so only the missing refresh can stop the request. That
    // shows the limit being checked apart from the price.
    setGold(30);
    shop->setRestRefreshTime(0);
    PvpHintLayer* hint = PvpHintLayer::showPvpHintLayer(PvpHintLayer::kRefreshShop, 0);
    ASSERT_TRUE(press(hint, "refreshShopListBkg", PvpHintLayer::kSureTag));
    EXPECT_TRUE(hasOnTop("MakeMoneyTreeTips"));
    EXPECT_FALSE(hasOnTop("PvpHintLayer"));
    EXPECT_EQ(requests(), std::vector<std::string>{});
    clearTop();
    GuiManager::instance()->removePanel("MakeMoneyTreeTips");
    // With refreshes left and too few diamonds: the gems popup.
    shop->setRestRefreshTime(2);
    setGold(29);
    hint = PvpHintLayer::showPvpHintLayer(PvpHintLayer::kRefreshShop, 0);
    ASSERT_TRUE(press(hint, "refreshShopListBkg", PvpHintLayer::kSureTag));
    EXPECT_TRUE(hasOnTop("gachaHintCash"));
    clearTop();
    // Enough: the refresh goes out.
    setGold(30);
    hint = PvpHintLayer::showPvpHintLayer(PvpHintLayer::kRefreshShop, 0);
    ASSERT_TRUE(press(hint, "refreshShopListBkg", PvpHintLayer::kSureTag));
    // Nothing was cleared since the start of the test, so the single entry also shows that the
    // press with 29 sent nothing.
    EXPECT_EQ(requests(), std::vector<std::string>{"msg.RefreshPvpShopInfo"});
    // Back and cancel only close.
    for (int tag : {PvpHintLayer::kCancelTag, PvpHintLayer::kBackTag}) {
        hint = PvpHintLayer::showPvpHintLayer(PvpHintLayer::kRefreshShop, 0);
        // The back button is found and pressed whether or not the popup shows it, because press
        // does not look at visibility.
        ASSERT_TRUE(press(hint, "refreshShopListBkg", tag));
        EXPECT_FALSE(hasOnTop("PvpHintLayer")) << tag;
    }
}

// With no refresh left the limit popup comes up, except while the multi-shop
// panel is open on its first tab: there the balance check and the request follow.
TEST_F(PvpHintLayerTest, TheMultiShopsFirstTabWaivesTheRefreshLimit) {
    PvpShopManager* shop = PvpShopManager::instance();
    shop->setFreshCost(30);
    shop->setRestRefreshTime(0);
    // The balance equals the cost, so once the limit is waived the balance check passes and the
    // request goes out.
    setGold(30);
    struct Case {
        int shopTab;  // -1: the multi-shop panel is not open
        bool limit;
    };
    // The case without the panel comes first, before one has been created. Tab 0 is the waiver,
    // and tab 3 shows that an open panel alone is not enough.
    for (const Case& c : {Case{-1, true}, Case{0, false}, Case{3, true}}) {
        _gateway->received().clear();
        if (c.shopTab >= 0) {
            auto* multi = dynamic_cast<NewPvpShopPanel*>(
                GuiManager::instance()->createPanel(NewPvpShopPanel::msClassTypeName));
            ASSERT_NE(multi, nullptr);
            // Sets the tab directly instead of pressing a tab button. The panel is only created
            // through the registry here, not put on the top layer by the test.
            multi->setLastClickBtn(c.shopTab);
        }
        PvpHintLayer* hint = PvpHintLayer::showPvpHintLayer(PvpHintLayer::kRefreshShop, 0);
        ASSERT_TRUE(press(hint, "refreshShopListBkg", PvpHintLayer::kSureTag));
        EXPECT_EQ(hasOnTop("MakeMoneyTreeTips"), c.limit) << "tab " << c.shopTab;
        EXPECT_EQ(requests(),
                  c.limit ? std::vector<std::string>{} : std::vector<std::string>{"msg.RefreshPvpShopInfo"})
            << "tab " << c.shopTab;
        clearTop();
        GuiManager::instance()->removePanel("MakeMoneyTreeTips");
        // Removed after each case, so the next one does not meet a panel that still has the
        // previous tab selected.
        GuiManager::instance()->removePanel(NewPvpShopPanel::msClassTypeName);
    }
}

}  // namespace
