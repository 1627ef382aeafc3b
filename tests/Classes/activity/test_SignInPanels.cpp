// The sign-in calendar and its popups over loopback TCP, built from their
// layouts by the registry: the gateway sends the month's records and summary
// as the server would and receives the sign-in requests the panels send; the
// calendar's grid, bar, box animations and labels, and the popups' nodes,
// show what the panels did.
#include <string>
#include <vector>

#include "ActivityDrawing.h"
#include "ActivityReplies.h"
#include "AnimateNode.h"
#include "BagReplies.h"
#include "CheckInBegin.h"
#include "CheckinBox.h"
#include "CheckinLayer.h"
#include "CheckinManager.h"
#include "CheckinTipD.h"
#include "Checkincell.h"
#include "CheicinVIP.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "Classes/shop/RecordingShopPanels.h"
#include "Config.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "Recharge.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "checkin_box.pb.h"
#include "droplistdata.pb.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "globalSettingSata.pb.h"
#include "itemlistdata.pb.h"
#include "support/TableLoad.h"

namespace {

using loopservers::protoTextCommand;
using ZovTest::loadWholeTable;

const char* const kPanels[] = {"CheckinLayer", "ItemInfoPanel", "CheckInBegin", "ChargeClose"};

void setPayment(bool on) {
    const std::string xml = std::string("<zov><paymodel type=\"") + (on ? "ok" : "off") + "\"/></zov>";
    config::init([xml](config::Doc& doc, const char* name) -> config::Node {
        if (std::string(name) != "zov.xml") {
            return nullptr;
        }
        return config::parse_document(doc, xml.data(), xml.size());
    });
}

// The month's day records 1 to n, each item 900 × its day.
std::string month(int days, const std::string& boxes = "") {
    std::string text;
    for (int day = 1; day <= days; ++day) {
        text += "sign_in_data { id: " + std::to_string(day) + " item_id: 900 number: " + std::to_string(day) +
                " } ";
    }
    return text + boxes;
}

std::string summary(int signed_, int amount, bool today) {
    return "days: " + std::to_string(signed_) + " amount: " + std::to_string(amount) +
           (today ? " is_sign_in: true" : " is_sign_in: false");
}

class SignInPanels : public PropertyRoadTest {
  protected:
    static void addRecordings(ui::PanelMakers& makers) {
        recording::addShopRecordings(makers);
        MainTest::addMainRecordings(makers);
    }
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        loadWholeTable(tbx::checkin_box(), R"(
            datas { tbxid: 1 day: 3 gem: 50 vip: 2 dropID: 11 } datas { tbxid: 2 day: 7 gem: 100 vip: 4 }
            datas { tbxid: 3 day: 15 gem: 200 vip: 6 } datas { tbxid: 4 day: 25 gem: 300 vip: 8 })");
        loadWholeTable(tbx::droplistdata(),
                       R"(datas { tbxid: 11 dropItemId: "900,1;901,1;902,1;903,1;900,2;901,2;902,2"
                                                  dropItemNum: "1;2;3;4;5;6;7" })");
        loadWholeTable(tbx::itemlistdata(), R"(
            datas { tbxid: 900 id: 900 name: "经验丹" level: 1 type: 1 }
            datas { tbxid: 901 id: 901 name: "补签卡" level: 1 type: 1 })");
        loadWholeTable(tbx::globalSettingSata(), R"(datas { tbxid: 2001 value: "901" })");
        CheckinManager::destroy();
        configure(loopservers::Config());
        logInRunning();
        // The scene the registry switched to, with the top UI layer in it,
        // takes the stage as the director's next frame would make it.
        engine::Director* director = engine::Director::getInstance();
        if (director->getNextScene() != nullptr) {
            director->mainLoop(0.0f);
        }
        ASSERT_NE(nullptr, top());
        ASSERT_TRUE(top()->isRunning());
        RecordingGuiManager::current()->clearCalls();
    }
    void TearDown() override {
        removePanels(kPanels);
        CheckinManager::destroy();
        PropertyRoadTest::TearDown();
    }

    static TopUILayerBase* top() { return GuiManager::instance()->getTopUILayer(); }

    static CheckinLayer* openCalendar() {
        auto* calendar = dynamic_cast<CheckinLayer*>(GuiManager::instance()->createPanel("CheckinLayer"));
        if (calendar != nullptr && calendar->getParent() == nullptr && top() != nullptr) {
            top()->addChild(calendar);
        }
        return calendar;
    }
    // The day cell of grid index i, when its row is built.
    static Checkincell* dayCell(CheckinLayer* calendar, unsigned i) {
        CCGridViewCell* cell = calendar->getGrid()->gridCellAtIndex(i);
        return cell != nullptr ? dynamic_cast<Checkincell*>(cell->getChildByTag(CheckinLayer::kCellTag))
                               : nullptr;
    }
    static std::string playing(AnimateNode* node) {
        const engine::AnimationManager* manager = node != nullptr ? node->getCCBAnimationManager() : nullptr;
        return manager != nullptr ? manager->getRunningSequenceName() : std::string();
    }
    // The last child of class T of the top UI layer.
    template <class T>
    static T* onTop() {
        T* found = nullptr;
        for (engine::Node* child : top()->getChildren()) {
            if (auto* panel = dynamic_cast<T*>(child)) {
                found = panel;
            }
        }
        return found;
    }
    static bool shown(const engine::Node* node) { return node != nullptr && node->isVisible(); }
};

TEST_F(SignInPanels, TheCalendarFollowsTheMonth) {
    CheckinLayer* calendar = openCalendar();
    ASSERT_NE(nullptr, calendar);
    ASSERT_TRUE(_gateway->waitForProto(massive::RequestSignInInfoCmd().GetTypeName(), 3000));
    // Before the first reply: no cells, no signed days, an empty bar.
    ASSERT_NE(nullptr, calendar->getGrid());
    EXPECT_EQ(0u, calendar->getGrid()->getCellCount());
    EXPECT_EQ("累计签到：0天", ui::textOf(calendar->getMember("m_pCheckinDayLabel")));
    ASSERT_NE(nullptr, calendar->getBar());
    EXPECT_EQ(0.0f, calendar->getBar()->getPercentage());
    EXPECT_FALSE(shown(calendar->getMember("m_pCheckinSp")));
    EXPECT_EQ("25天", ui::textOf(calendar->getMember("_fourgift")));

    // 31 days: 7 rows of 5, the last with one cell.
    ASSERT_TRUE(
        deliver({protoTextCommand("massive.ResponseSignInDataCmd", month(31, "box_times { id: 2 times: 2 }")),
                 protoTextCommand("massive.RefreshSignInCmd", summary(20, 25, false))}));
    CCGridView* grid = calendar->getGrid();
    EXPECT_EQ(31u, grid->getCellCount());
    EXPECT_EQ(7u, grid->numberOfCellsInTableView(grid));
    EXPECT_EQ("累计签到：20天", ui::textOf(calendar->getMember("m_pCheckinDayLabel")));
    EXPECT_FLOAT_EQ(80.0f, calendar->getBar()->getPercentage());
    // 20 signed days leave the grid where it is; 21 bring it back to (0, 0).
    EXPECT_NE(0.0f, grid->getContentOffset().y);
    ASSERT_TRUE(deliver(protoTextCommand("massive.RefreshSignInCmd", summary(21, 25, false))));
    EXPECT_EQ(engine::Vec2(0.0f, 0.0f), grid->getContentOffset());
    grid->setContentOffset(engine::Vec2(0.0f, -100.0f));
    ASSERT_TRUE(deliver(protoTextCommand("massive.RefreshSignInCmd", summary(21, 25, true))));
    EXPECT_EQ(engine::Vec2(0.0f, 0.0f), grid->getContentOffset()) << "on every refresh";

    // The bar: full at box 4's days, and no more above them.
    ASSERT_TRUE(deliver(protoTextCommand("massive.RefreshSignInCmd", summary(25, 31, false))));
    EXPECT_FLOAT_EQ(100.0f, calendar->getBar()->getPercentage());
    ASSERT_TRUE(deliver(protoTextCommand("massive.RefreshSignInCmd", summary(30, 31, false))));
    EXPECT_FLOAT_EQ(100.0f, calendar->getBar()->getPercentage());
    // Boxes: reached and not bought glows; bought twice is emptied without
    // its caption, though its days are reached or not.
    EXPECT_EQ("award1_loop", playing(calendar->getBoxAnimation(1)));
    EXPECT_EQ("award1_done_empty_list", playing(calendar->getBoxAnimation(2)));
    EXPECT_FALSE(shown(calendar->getMember("_twogift")));
    EXPECT_TRUE(shown(calendar->getMember("_onegift")));
}

TEST_F(SignInPanels, TheDayCellsActByTheirState) {
    CheckinLayer* calendar = openCalendar();
    ASSERT_NE(nullptr, calendar);
    ASSERT_TRUE(deliver({protoTextCommand("massive.ResponseSignInDataCmd", month(5)),
                         protoTextCommand("massive.RefreshSignInCmd", summary(3, 5, false))}));
    Checkincell* signedDay = dayCell(calendar, 0);
    Checkincell* today = dayCell(calendar, 3);
    Checkincell* later = dayCell(calendar, 4);
    ASSERT_NE(nullptr, signedDay);
    ASSERT_NE(nullptr, today);
    ASSERT_NE(nullptr, later);
    EXPECT_EQ(Checkincell::kSigned, signedDay->getCellStatus());
    EXPECT_TRUE(shown(signedDay->getMember("m_pCellStatus")));
    EXPECT_EQ("1天", ui::textOf(signedDay->getMember("m_pDayLabel")));
    EXPECT_EQ(Checkincell::kSignToday, today->getCellStatus());
    EXPECT_EQ("4", ui::textOf(today->getMember("m_pItemNum")));
    EXPECT_EQ(Checkincell::kPlain, later->getCellStatus());

    // A signed day opens the item information and asks nothing.
    calendar->gridCellTouched(calendar->getGrid(), calendar->getGrid()->gridCellAtIndex(0));
    EXPECT_NE(nullptr, top()->getChildByTag(GuiManager::kItemInfoTag));
    // Today's day signs in with its number and shows the overlay.
    RecordingGuiManager::current()->clearCalls();
    today->actOnDay();
    ASSERT_TRUE(_gateway->waitForProto(massive::SignInCmd().GetTypeName(), 3000));
    const auto signs = loopservers::protoRequests<massive::SignInCmd>(*_gateway);
    ASSERT_EQ(1u, signs.size());
    EXPECT_EQ(4u, signs[0].day());
    EXPECT_TRUE(RecordingGuiManager::current()->called("addLoadingPanel(false)"));
    // Signed today: the next day is a make-up, which asks for its offer.
    ASSERT_TRUE(deliver(protoTextCommand("massive.RefreshSignInCmd", summary(3, 5, true))));
    EXPECT_EQ(Checkincell::kMakeUp, today->getCellStatus());
    EXPECT_TRUE(shown(today->getMember("m_pPatchLabel")));
    today->actOnDay();
    ASSERT_TRUE(_gateway->waitForProto(massive::RequestSignInTimesCmd().GetTypeName(), 3000));
    EXPECT_EQ(1u, loopservers::protoRequests<massive::SignInCmd>(*_gateway).size());
}

TEST_F(SignInPanels, TheMakeUpPopupOffersTheCardFirstAndSignsWithDayZero) {
    massive::ResponseSignInTimesCmd offer;
    offer.set_times(2);
    offer.set_money(50);
    offer.set_viplevel(3);
    offer.set_addtimes(1);
    auto* tip = ZovGuiManager::createPanelOnly<CheckinTipD>();
    ASSERT_NE(nullptr, tip);
    tip->show(top());
    tip->initLayerData(offer);
    EXPECT_TRUE(shown(tip->getMember("m_pBuyCardNode")));
    EXPECT_TRUE(shown(tip->getMember("m_pDiamondNode")));
    EXPECT_FALSE(shown(tip->getMember("m_pUserCardNode")));
    EXPECT_EQ("V特权3", ui::textOf(tip->getMember("m_pVipStrLabel")));
    EXPECT_EQ("1次", ui::textOf(tip->getMember("m_pVipTimesLabel")));
    EXPECT_EQ("50", ui::textOf(tip->getMember("m_pDiamondNumLabel")));
    // None left and no VIP level to add more: the VIP offer with its tip.
    offer.set_times(0);
    offer.set_viplevel(0);
    tip->initLayerData(offer);
    EXPECT_TRUE(shown(tip->getMember("m_pBuyVipNode")));
    EXPECT_FALSE(shown(tip->getMember("m_pDiamondNode")));
    EXPECT_EQ(" 啊欧~你就是传说中V特权12的大神吗！", ui::textOf(tip->getMember("m_pTipsLabel")));
    EXPECT_FALSE(shown(tip->getMember("m_pVipStrLabel")));
    // With the make-up card (settings row 2001) in the bag: only the card.
    ASSERT_TRUE(deliver(loopservers::refreshObjectCommand("thisid=77 baseid=901 num=1")));
    offer.set_times(2);
    tip->initLayerData(offer);
    EXPECT_TRUE(shown(tip->getMember("m_pUserCardNode")));
    for (const char* other : {"m_pBuyCardNode", "m_pBuyVipNode", "m_pDiamondNode"}) {
        EXPECT_FALSE(shown(tip->getMember(other))) << other;
    }
    // Tags 2 and 4 sign the make-up with day 0 and close.
    for (int tag : {2, 4}) {
        auto* popup = ZovGuiManager::createPanelOnly<CheckinTipD>();
        ASSERT_NE(nullptr, popup);
        popup->show(top());
        engine::Node* button = engine::Node::create();
        button->setTag(tag);
        popup->buttonCallback(button, 0);
        EXPECT_EQ(nullptr, popup->getParent()) << tag;
    }
    ASSERT_TRUE(_gateway->waitForProto(massive::SignInCmd().GetTypeName(), 3000, 2));
    const auto signs = loopservers::protoRequests<massive::SignInCmd>(*_gateway);
    ASSERT_EQ(2u, signs.size());
    for (const massive::SignInCmd& sign : signs) {
        EXPECT_TRUE(sign.has_day());
        EXPECT_EQ(0u, sign.day());
    }
}

// The make-up card's id is settings row 2001's leading number, read as an id:
// one past 32 bits names no item (4294967295) instead of wrapping onto the held
// card 901, so the popup offers the purchase, not a card the player lacks.
TEST_F(SignInPanels, TheMakeUpCardIdPast32BitsNamesNoHeldCard) {
    ASSERT_TRUE(deliver(loopservers::refreshObjectCommand("thisid=77 baseid=901 num=1")));
    massive::ResponseSignInTimesCmd offer;
    offer.set_times(2);
    const struct {
        const char* value;
        bool card;
    } cases[] = {
        {"901", true},
        {"901:1", true},
        {" 901", true},
        {"-3", false},
        {"-1", false},
        {"nan", false},
        {"inf", false},
        {"1e10", false},
        {"2147483648", false},
        {"4294967296", false},
        {"4294968197", false},
        {"9223372036854775808", false},
        {"18446744073709552517", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        loadWholeTable(tbx::globalSettingSata(),
                       std::string("datas { tbxid: 2001 value: \"") + c.value + "\" }");
        auto* tip = ZovGuiManager::createPanelOnly<CheckinTipD>();
        ASSERT_NE(nullptr, tip);
        tip->show(top());
        tip->initLayerData(offer);
        EXPECT_EQ(c.card, shown(tip->getMember("m_pUserCardNode")));
        EXPECT_EQ(!c.card, shown(tip->getMember("m_pBuyCardNode")));
        tip->removeFromParent();
    }
}

// The make-up popup's and the VIP popup's top-up buttons: while payment is
// off they give the top-up-closed notice, once, and stay; with it on they close.
TEST_F(SignInPanels, TheTopUpButtonsGiveTheClosedNoticeWhilePaymentIsOff) {
    setPayment(false);
    auto* tip = ZovGuiManager::createPanelOnly<CheckinTipD>();
    auto* vip = ZovGuiManager::createPanelOnly<CheicinVIP>();
    ASSERT_NE(nullptr, tip);
    ASSERT_NE(nullptr, vip);
    tip->show(top());
    vip->show(top());
    engine::Node* three = engine::Node::create();
    three->setTag(3);
    engine::Node* two = engine::Node::create();
    two->setTag(2);
    tip->buttonCallback(three, 0);
    vip->buttonCallback(two, 0);
    EXPECT_EQ(top(), tip->getParent());
    EXPECT_EQ(top(), vip->getParent());
    unsigned notices = 0;
    for (engine::Node* child : top()->getChildren()) {
        notices += dynamic_cast<ChargeClose*>(child) != nullptr ? 1u : 0u;
    }
    EXPECT_EQ(1u, notices);
    setPayment(true);
    tip->buttonCallback(three, 0);
    vip->buttonCallback(two, 0);
    EXPECT_EQ(nullptr, tip->getParent());
    EXPECT_EQ(nullptr, vip->getParent());
}

// A drop list of seven entries fills the five slots and no more.
TEST_F(SignInPanels, TheBoxPopupShowsAtMostFiveOfItsContents) {
    auto* box = ZovGuiManager::createPanelOnly<CheckinBox>();
    ASSERT_NE(nullptr, box);
    box->show(top());
    box->updateLayer(1);
    EXPECT_EQ("3", ui::textOf(box->getMember("m_pDayLabel")));
    EXPECT_EQ("50", ui::textOf(box->getMember("m_pPriceTag")));
    EXPECT_EQ("V特权2以上可额外购买一次", ui::textOf(box->getMember("m_pVipLabel")));
    for (int slot = 0; slot < CheckinBox::kSlots; ++slot) {
        HeroHeader* header = box->getHeader(slot);
        ASSERT_NE(nullptr, header) << slot;
        EXPECT_TRUE(header->isVisible()) << slot;
        EXPECT_EQ(slot < 4 ? 900u + static_cast<unsigned>(slot) : 900u, header->getItemId()) << slot;
    }
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, box->getEventLockMode());
}

// The box's ids and counts pair by place, so an empty entry keeps its slot
// (shown, left unfilled) and the entries after it keep their counts.
TEST_F(SignInPanels, TheBoxPopupKeepsTheContentsPlaces) {
    loadWholeTable(tbx::checkin_box(), "datas { tbxid: 2 day: 7 gem: 100 vip: 4 dropID: 12 }");
    loadWholeTable(tbx::droplistdata(),
                   R"(datas { tbxid: 12 dropItemId: "900,1;;902,1" dropItemNum: "1;2;3" })");
    auto* box = ZovGuiManager::createPanelOnly<CheckinBox>();
    ASSERT_NE(nullptr, box);
    box->show(top());
    box->updateLayer(2);
    const uint32_t ids[] = {900, 0, 902};
    for (int slot = 0; slot < CheckinBox::kSlots; ++slot) {
        HeroHeader* header = box->getHeader(slot);
        ASSERT_NE(nullptr, header) << slot;
        EXPECT_EQ(slot < 3, header->isVisible()) << slot;
        EXPECT_EQ(slot < 3 ? ids[slot] : 0u, header->getItemId()) << slot;
    }
}

// A member bonus is a pair cut as every table list: a trailing or doubled
// "," still gives two parts; one or three parts show nothing.
TEST_F(SignInPanels, AMemberBonusPairIsCutAsEveryTableList) {
    SceneMainCharacter::instance()->setMirraVipOn(true);
    const struct {
        const char* value;
        const char* count;  // what the count label shows after the line is drawn
    } cases[] = {
        {"901,5", "5"}, {"901,5,", "5"}, {",901,,5", "5"}, {"901", "-"}, {"901,5,6", "-"}, {"", "-"},
    };
    for (const auto& c : cases) {
        loadWholeTable(tbx::globalSettingSata(),
                       std::string("datas { tbxid: 3007 value: \"") + c.value + "\" }");
        engine::Node* line = engine::Node::create();
        engine::Node* memberTag = engine::Node::create();
        engine::Node* superTag = engine::Node::create();
        engine::LabelTTF* count = engine::LabelTTF::create("-", "", 20);
        engine::Sprite* icon = engine::Sprite::create();
        activity::showMembershipLine(line, memberTag, superTag, count, icon, 3007, 3008);
        EXPECT_TRUE(line->isVisible()) << c.value;
        EXPECT_TRUE(memberTag->isVisible()) << c.value;
        EXPECT_EQ(c.count, count->getString()) << c.value;
    }
    SceneMainCharacter::instance()->setMirraVipOn(false);
}

}  // namespace
