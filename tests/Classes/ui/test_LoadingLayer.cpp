// The wait overlay on the top UI layer under the director's virtual clock:
// its two deadlines, the requests that arm or keep them, the refusal in a
// battle, its removal, the detached overlay put back, and the reconnect
// button's three answers.
#include <gtest/gtest.h>

#include "CmdHandler.h"
#include "GameState.h"
#include "LoadingLayer.h"
#include "NetErrorManager.h"
#include "RecordingServices.h"
#include "SessionListener.h"
#include "UiTestSupport.h"
#include "WorkerThread.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/ControlButton.h"

namespace {

using uitest::RecordingServices;

// The overlay's layout with the six members it binds.
const char* const kLoadingLayout = R"(<layout>
  <node class="CCLayer" customClass="LoadingLayer" contentSize="400,300">
    <node class="CCControlButton" memberName="reConnect" tag="1">
      <selector kind="control" name="buttonCallback" target="root" events="32"/>
    </node>
    <node class="CCLabelTTF" memberName="connectWriting"/>
    <node class="CCLayer" memberName="Connentiing"/>
    <node class="CCLabelTTF" memberName="oneline"/>
    <node class="CCLabelTTF" memberName="twoline"/>
    <node class="CCLabelTTF" memberName="btttf"/>
  </node>
</layout>)";

// The shell's session listener: the registry answers.
struct RegistryListener : net::SessionListener {
    // Requests and replies given to NetErrorManager reach the overlay through this listener, so
    // the tests can drive it with sendMsg and receiveMsg as well as by direct calls.
    void addLoadingPanel(bool restart) override { GuiManager::instance()->addLoadingPanel(restart); }
    void removeLoadingPanel(bool flag) override { GuiManager::instance()->removeLoadingPanel(flag); }
    void setIsLoginMsg(bool on) override {
        GuiManager::instance()->setIsLoginMsg(on);
        // Sticky on purpose: after the calls true, false the registry's flag is down again, but
        // this one still tells that it was raised.
        loginMsgRaised = loginMsgRaised || on;
    }
    bool loginMsgRaised = false;
};

// Sets up a registry that can build the overlay from the layout above, with recorded services and
// the session listener in place. GameState starts as Null, so the battle refusal applies only
// where a test asks for it.
class LoadingLayerTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        m_registry->setServices(&m_services);
        writeLayout("Loading", kLoadingLayout);
        m_registry->registCreator("LoadingLayer", new LoadingLayer::Loader(), "Loading", "");
        net::setSessionListener(&m_listener);
        GameState::set(GameState::Null);
    }
    void TearDown() override {
        // The listener and the services are members of the fixture, so the global pointers to them
        // are cleared before they are destroyed.
        net::setSessionListener(nullptr);
        NetErrorManager::destroy();
        m_registry->setServices(nullptr);
        UiFixture::TearDown();
    }
    LoadingLayer* overlay() { return m_registry->getLoadingPanel(); }
    // Gives "(none)" when the line is no label, so a comparison fails with readable text instead
    // of following a null pointer. Like the helpers below, it needs an existing overlay.
    std::string text(int line) {
        auto* label = dynamic_cast<engine::LabelTTF*>(overlay()->getLine(line));
        return label != nullptr ? label->getString() : "(none)";
    }
    // Whether the overlay shows the waiting animation or the reconnect offer.
    bool waiting() { return overlay()->isVisible() && overlay()->getConnecting()->isVisible(); }
    bool offering() { return overlay()->isVisible() && overlay()->getReConnect()->isVisible(); }
    // Calls the handler directly with the bound button as sender, so a press works even when the
    // button is not on offer.
    void press() { overlay()->buttonCallback(overlay()->getReConnect(), engine::Control::TOUCH_UP_INSIDE); }

    RecordingServices m_services;
    RegistryListener m_listener;
};

TEST_F(LoadingLayerTest, ShownAfterAFifthOfASecondAndOfferingTheReconnectAfterFifteen) {
    struct Step {
        double advance;  // seconds after the request
        bool visible;
        bool offer;
    };
    m_registry->addLoadingPanel(false);
    ASSERT_NE(nullptr, overlay());
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, overlay()->getEventLockMode()) << "takes every touch at once";
    double at = 0.0;
    // The times are counted from the request, and pairs of steps bracket each deadline: 0.19 and
    // 0.21 for showing, 15.19 and 15.21 for the offer. The step at 40 shows that the offer does
    // not expire.
    for (const Step& step : {Step{0.0, false, false}, Step{0.19, false, false}, Step{0.21, true, false},
                             Step{15.19, true, false}, Step{15.21, true, true}, Step{40.0, true, true}}) {
        // advance() takes a difference, so the step from 0.19 to 0.21 moves the clock by 0.02.
        advance(step.advance - at);
        at = step.advance;
        SCOPED_TRACE(at);
        EXPECT_EQ(step.visible, overlay()->isVisible());
        EXPECT_EQ(step.visible && !step.offer, waiting());
        EXPECT_EQ(step.offer, offering());
        EXPECT_EQ(step.offer, m_registry->isReconnectShown());
    }
    EXPECT_EQ("报告主公,网络目前不稳定", text(0));
    EXPECT_EQ("请您检查网络后再试", text(1));
    EXPECT_EQ("朕知道了", text(2));
    EXPECT_TRUE(m_services.called("setLastLoginTime"));
}

TEST_F(LoadingLayerTest, AReplyWithinAFifthOfASecondNeverShowsIt) {
    NetErrorManager::instance()->sendMsg(MessageInfo::Equip_Item);
    ASSERT_NE(nullptr, overlay());
    advance(0.1);
    EXPECT_FALSE(overlay()->isVisible());
    NetErrorManager::instance()->receiveMsg(MessageInfo::Equip_Item);
    EXPECT_EQ(nullptr, overlay());
    EXPECT_FALSE(m_registry->isLoadingShown());
    EXPECT_TRUE(NetErrorManager::instance()->getPendingMsgs().empty());
    // The clock goes to 1.1 s, well past the 0.2 s deadline, to show that no leftover check brings
    // the removed overlay back.
    advance(1.0);
    EXPECT_EQ(nullptr, m_registry->getTopUILayer()->getChildByTag(GuiManager::kLoadingTag));
}

TEST_F(LoadingLayerTest, WhileTheOverlayIsUpTheFirstReplyEndsEveryWait) {
    NetErrorManager* tracker = NetErrorManager::instance();
    tracker->sendMsg(MessageInfo::Equip_Item);
    tracker->sendMsg(MessageInfo::Wear_XZB);
    tracker->sendMsg(MessageInfo::Equip_Item);
    // Equip_Item counts twice: the list keeps one entry per request, not one per message kind.
    ASSERT_EQ(3u, tracker->getPendingMsgs().size());
    // The reply answers only the second request, yet all three entries go.
    tracker->receiveMsg(MessageInfo::Wear_XZB);
    EXPECT_TRUE(tracker->getPendingMsgs().empty());
    EXPECT_EQ(nullptr, overlay());
}

TEST_F(LoadingLayerTest, ASecondQuickRequestKeepsTheDeadlines) {
    m_registry->addLoadingPanel(false);
    const uint64_t show = overlay()->getShowDeadline();
    const uint64_t offer = overlay()->getReconnectDeadline();
    advance(0.1);
    m_registry->addLoadingPanel(false);
    EXPECT_EQ(show, overlay()->getShowDeadline());
    EXPECT_EQ(offer, overlay()->getReconnectDeadline());
    // The clock is now 0.21 s after the first request but only 0.11 s after the second. Had the
    // second one rearmed the deadlines, the overlay would still be hidden.
    advance(0.11);
    EXPECT_TRUE(waiting()) << "still 0.2 s after the first request";
}

TEST_F(LoadingLayerTest, ARequestWhileVisibleRearmsUnlessItPassesTrue) {
    m_registry->addLoadingPanel(false);
    advance(1.0);
    ASSERT_TRUE(waiting());
    const uint64_t offer = overlay()->getReconnectDeadline();
    m_registry->addLoadingPanel(true);
    EXPECT_EQ(offer, overlay()->getReconnectDeadline()) << "true keeps the running timers";
    m_registry->addLoadingPanel(false);
    EXPECT_EQ(LoadingLayer::nowUs() + LoadingLayer::kReconnectDelayUs, overlay()->getReconnectDeadline());
    // This is 15.5 s after the first request, so the old deadline has passed without an offer. One
    // more second makes 15.5 s after the rearming request, beyond the new deadline.
    advance(14.5);
    EXPECT_FALSE(offering()) << "15.2 s from the second request";
    advance(1.0);
    EXPECT_TRUE(offering());
}

TEST_F(LoadingLayerTest, TheOfferStaysOnceShown) {
    m_registry->addLoadingPanel(false);
    advance(16.0);
    ASSERT_TRUE(offering());
    const uint64_t offer = overlay()->getReconnectDeadline();
    // Neither kind of request may rearm the timers once the offer is up, or the player would lose
    // the button and wait all over again.
    m_registry->addLoadingPanel(false);
    m_registry->addLoadingPanel(true);
    advance(1.0);
    EXPECT_TRUE(offering());
    EXPECT_EQ(offer, overlay()->getReconnectDeadline());
    m_registry->showLoadingConnect(0);
    EXPECT_TRUE(offering());
}

TEST_F(LoadingLayerTest, TheReconnectOfferOnRequestStaysToo) {
    // Without an earlier request this call creates the overlay itself and goes straight to the
    // offer, with no deadline to wait for.
    m_registry->showLoadingConnect(0);
    ASSERT_NE(nullptr, overlay());
    EXPECT_TRUE(offering());
    EXPECT_FALSE(overlay()->getConnecting()->isVisible());
    EXPECT_EQ("朕知道了", text(2));
    m_registry->addLoadingPanel(false);
    // One second exceeds the 0.2 s show delay, so a request that had restarted the wait would have
    // replaced the offer by now.
    advance(1.0);
    EXPECT_TRUE(offering()) << "a later request does not hide the offer";
}

TEST_F(LoadingLayerTest, InARunningBattleARequestIsTrackedWithoutOverlay) {
    // The refusal is set up with both the running state and the services' battle answer.
    GameState::set(GameState::Run);
    m_services.inBattle = true;
    NetErrorManager::instance()->sendMsg(MessageInfo::Req_Leave_Map);
    EXPECT_EQ(nullptr, overlay());
    EXPECT_TRUE(uitest::tracedLine("在战斗场景中....."));
    EXPECT_EQ(1u, NetErrorManager::instance()->getPendingMsgs().size());
    m_registry->addLoadingPanel(true);
    EXPECT_NE(nullptr, overlay()) << "the in-battle flag passes";
    // The overlay is taken away so that the next request has to create one instead of finding this
    // one.
    m_registry->removeLoadingPanel(true);
    // GameState stays at Run. The services' answer alone lifts the refusal.
    m_services.inBattle = false;
    m_registry->addLoadingPanel(false);
    EXPECT_NE(nullptr, overlay()) << "outside the battle scene";
}

TEST_F(LoadingLayerTest, RemovingWithoutOverlayStillLowersTheRefreshLock) {
    // With nothing to remove, the call still reaches the services, so the count is already 1
    // before any overlay exists.
    m_registry->removeLoadingPanel(true);
    EXPECT_EQ(1, m_services.count("setRefreshXunLock(false)"));
    m_registry->addLoadingPanel(false);
    LoadingLayer* shown = overlay();
    // The test's own reference keeps the overlay alive after removal, so its parent, lock mode and
    // reference count can still be read.
    shown->retain();
    m_registry->removeLoadingPanel(true);
    EXPECT_EQ(2, m_services.count("setRefreshXunLock(false)"));
    EXPECT_EQ(nullptr, shown->getParent());
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, shown->getEventLockMode());
    // Emptying the pool drops references that are only waiting for release. The one left is the
    // test's, and the final release() gives it back.
    engine::AutoreleasePool::getCurrent()->clear();
    EXPECT_EQ(1u, shown->getReferenceCount()) << "the registry gave its reference back";
    shown->release();
}

TEST_F(LoadingLayerTest, TheFirstOverlayRaisesTheTopLayerAndTheRaiseIsCarriedOn) {
    TopUILayerBase* top = m_registry->getTopUILayer();
    m_registry->switchToScene("MainScene");
    EXPECT_EQ(GuiManager::kTopUILayerZ, top->getZOrder());
    m_registry->addLoadingPanel(false);
    EXPECT_EQ(GuiManager::kTopUILayerRaisedZ, top->getZOrder());
    EXPECT_EQ(top, overlay()->getParent());
    EXPECT_EQ(GuiManager::kLoadingTag, overlay()->getTag());
    // Neither removing the overlay nor changing the scene lowers the layer again, although the
    // first scene change left it at the normal height.
    m_registry->removeLoadingPanel(true);
    m_registry->switchToScene("OtherScene");
    EXPECT_EQ(GuiManager::kTopUILayerRaisedZ, top->getZOrder());
}

TEST_F(LoadingLayerTest, AnOverlayThatLostItsParentComesBack) {
    m_registry->addLoadingPanel(false);
    // The pointer stays usable after the children are removed because the registry holds a
    // reference of its own.
    LoadingLayer* first = overlay();
    TopUILayerBase* top = m_registry->getTopUILayer();
    // Removal with cleanup also stops the node's scheduled callbacks, so putting the overlay back
    // is not enough: its deadline check has to be started again.
    top->removeAllChildrenWithCleanup(true);  // as the login screen does
    ASSERT_EQ(nullptr, first->getParent());
    // Because the overlay has no parent, this call leaves it registered, and the next request
    // reuses the same object.
    m_registry->removeLoadingPanel(true);
    EXPECT_EQ(first, overlay()) << "only an attached overlay is taken away";
    m_registry->addLoadingPanel(false);
    EXPECT_EQ(first, overlay());
    EXPECT_EQ(top, first->getParent());
    EXPECT_EQ(GuiManager::kLoadingTag, first->getTag());
    const engine::Size visible = m_director->getVisibleSize();
    EXPECT_EQ(visible.width * 0.5f, first->getPosition().x);
    EXPECT_EQ(visible.height * 0.5f, first->getPosition().y);
    EXPECT_EQ(0.5f, first->getAnchorPoint().x);
    advance(0.3);
    EXPECT_TRUE(waiting()) << "its check runs again";
    // Detached a second time, to show that the direct reconnect offer puts the overlay back just
    // as a request does.
    top->removeAllChildrenWithCleanup(true);
    m_registry->showLoadingConnect(0);
    EXPECT_EQ(top, first->getParent());
    EXPECT_TRUE(offering());
}

// Starts each test with the reconnect offer already showing and the job thread stopped, so that a
// press can be judged by the services called, the overlay left behind and the job queued.
class ReconnectButtonTest : public LoadingLayerTest {
  protected:
    void SetUp() override {
        LoadingLayerTest::SetUp();
        // The job thread stays stopped, so a queued job can be seen.
        Zov::WorkerThread* jobs = Zov::WorkerThread::instance();
        // Stopping and then joining makes sure the thread has ended before the first press, so it
        // cannot take the job away before queued() looks.
        jobs->stop();
        jobs->join();
        m_registry->showLoadingConnect(0);
        ASSERT_NE(nullptr, overlay());
    }
    void TearDown() override {
        Zov::WorkerThread::destroy();
        CmdHandler::destroy();
        LoadingLayerTest::TearDown();
    }
    bool queued() { return Zov::WorkerThread::instance()->queued("connect_to_flserver"); }
};

TEST_F(ReconnectButtonTest, ARefusedLoginChangesNothing) {
    m_services.canLogin = false;
    press();
    EXPECT_TRUE(m_services.called("checkCanLogin"));
    EXPECT_EQ(0, m_services.failCount);
    EXPECT_TRUE(offering());
    EXPECT_FALSE(queued());
}

TEST_F(ReconnectButtonTest, OtherSendersAreIgnored) {
    engine::ControlButton* other = engine::ControlButton::create();
    // The bound button has tag 1 in the layout. With tag 2 the handler returns before it even asks
    // whether a login is allowed.
    other->setTag(2);
    overlay()->buttonCallback(other, engine::Control::TOUCH_UP_INSIDE);
    EXPECT_FALSE(m_services.called("checkCanLogin"));
    EXPECT_TRUE(offering());
}

TEST_F(ReconnectButtonTest, EveryCountButTheSixthReconnectsToTheLoginServer) {
    for (int count = 1; count <= 5; ++count) {
        SCOPED_TRACE(count);
        // Only the recorded calls are cleared, so each round judges its own press, while failCount
        // runs on from 1 to 5.
        m_services.calls.clear();
        // press() goes through the overlay, so one must exist before each round.
        if (overlay() == nullptr) {
            m_registry->showLoadingConnect(0);
        }
        press();
        EXPECT_EQ(count, m_services.failCount);
        EXPECT_TRUE(m_services.called("setLastLoginTime"));
        EXPECT_TRUE(queued());
        EXPECT_FALSE(m_services.called("restartLogin"));
        ASSERT_NE(nullptr, overlay()) << "the reconnect asks for a fresh overlay";
        // The overlay is a waiting one again, not the offer that was just pressed.
        EXPECT_FALSE(overlay()->getShowOutTime());
    }
    EXPECT_NE("EnterGame", m_registry->getCurSceneName());
}

TEST_F(ReconnectButtonTest, TheSixthReturnsToTheLoginScene) {
    // Five attempts are counted beforehand, so the single press below is the sixth.
    m_services.failCount = 5;
    // Leaves one request pending, so the empty list at the end shows that the return to login
    // drops it.
    NetErrorManager::instance()->sendMsg(MessageInfo::Mission_Finish);
    m_registry->showLoadingConnect(0);
    press();
    EXPECT_EQ(nullptr, overlay());
    EXPECT_EQ("EnterGame", m_registry->getCurSceneName());
    EXPECT_TRUE(m_services.called("clearWhenNetError"));
    EXPECT_TRUE(m_services.called("restartLogin"));
    EXPECT_TRUE(NetErrorManager::instance()->getPendingMsgs().empty());
    // The sixth press takes the login scene instead of a reconnect, so no connect job may be
    // queued beside it.
    EXPECT_FALSE(queued());
}

TEST_F(LoadingLayerTest, TheLoginRequestRaisesTheLoginMessageFlagAroundItsAsk) {
    // The flag goes up and down within this one call, so the registry alone could not show that it
    // was ever raised. The listener's sticky flag does.
    NetErrorManager::instance()->sendMsg(MessageInfo::st_Iphone_Login_UserCmd);
    EXPECT_TRUE(m_listener.loginMsgRaised);
    EXPECT_FALSE(m_registry->getIsLoginMsg()) << "lowered right after";
    EXPECT_NE(nullptr, overlay());
}

}  // namespace
