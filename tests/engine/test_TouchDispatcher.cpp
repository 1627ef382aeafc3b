/*
 * Feeds touches to the shared dispatcher through its handleTouch calls and checks which delegates
 * hear them and in what order. Each probe appends its name and the event to one journal owned by
 * the fixture, so a single vector comparison covers both selection and order. A touch is tied
 * together by its id: began decides who claims it, and the later events with that id follow that
 * decision. The dispatcher is a singleton, so the fixture empties it after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TouchTestSupport.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "support/EngineTestFixture.h"

using engine::Touch;
using engine::TouchDispatcher;

namespace {
// Records every call into a shared journal; claims when told to.
class Probe : public engine::TouchDelegate {
  public:
    // The journal is borrowed, not owned, and has to outlive the probe. With claims false the
    // probe hears began but declines the touch.
    Probe(std::string name, std::vector<std::string>* journal, bool claims = true)
        : m_name(std::move(name)), m_journal(journal), m_claims(claims) {}
    bool ccTouchBegan(Touch*) override {
        m_journal->push_back(m_name + ".began");
        // The hook runs after the journal entry and before the answer is returned, so whatever it
        // changes in the dispatcher happens while this touch is still being delivered.
        if (onBegan) {
            onBegan();
        }
        return m_claims;
    }
    void ccTouchMoved(Touch*) override { m_journal->push_back(m_name + ".moved"); }
    void ccTouchEnded(Touch* touch) override {
        m_journal->push_back(m_name + ".ended");
        lastEnd = touch->getLocation();
    }
    void ccTouchCancelled(Touch*) override { m_journal->push_back(m_name + ".cancelled"); }
    std::function<void()> onBegan;
    engine::Vec2 lastEnd;

  private:
    std::string m_name;
    std::vector<std::string>* m_journal;
    bool m_claims;
};

class TouchDispatcherTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        // Frame and design are the same size, so the scale is 1 and there are no borders unless a
        // test sets another frame.
        m_director->getOpenGLView()->setFrameSize(480, 320);
        m_director->getOpenGLView()->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::SHOW_ALL);
        d = TouchDispatcher::getInstance();
    }
    // The probes live on the stack: unregister them before the teardown.
    void TearDown() override {
        d->removeAllDelegates();
        EngineTestFixture::TearDown();
    }
    TouchDispatcher* d = nullptr;
    std::vector<std::string> journal;
};

TEST_F(TouchDispatcherTest, LowerPriorityFirstAndEqualPrioritiesInRegistrationOrder) {
    // All four decline, so nobody can stop the touch and the whole order shows. Sorted it is -10,
    // 0, 5, 5, with a before c because a was added first.
    Probe a("a", &journal, false), b("b", &journal, false), c("c", &journal, false), e("e", &journal, false);
    d->addTargetedDelegate(&a, 5, false);
    d->addTargetedDelegate(&b, -10, false);
    d->addTargetedDelegate(&c, 5, false);
    d->addTargetedDelegate(&e, 0, false);
    d->handleTouchBegan(0, 10, 10);
    EXPECT_EQ((std::vector<std::string>{"b.began", "e.began", "a.began", "c.began"}), journal);
}

TEST_F(TouchDispatcherTest, SwallowingClaimStopsTheTouchAndOnlyClaimersHearTheRest) {
    Probe watcher("w", &journal, true), swallower("s", &journal, true), below("x", &journal, true),
        passive("p", &journal, false);
    // The last argument is the swallow flag. The passive probe declines and drops out after began;
    // the watcher claims without swallowing, so the touch goes on; the swallower claims and ends
    // the search before priority 1 is reached.
    d->addTargetedDelegate(&passive, -2, false);
    d->addTargetedDelegate(&watcher, -1, false);
    d->addTargetedDelegate(&swallower, 0, true);
    d->addTargetedDelegate(&below, 1, true);
    d->handleTouchBegan(0, 10, 10);
    d->handleTouchMoved(0, 12, 10);
    d->handleTouchEnded(0, 14, 10);
    EXPECT_EQ((std::vector<std::string>{"p.began", "w.began", "s.began", "w.moved", "s.moved", "w.ended",
                                        "s.ended"}),
              journal);
}

TEST_F(TouchDispatcherTest, FrameCoordinatesBecomeDesignPointsFromTheBottomLeft) {
    // A 960 x 800 frame shows the 480 x 320 design at scale 2, letter-boxed by 80 px top and bottom.
    m_director->getOpenGLView()->setFrameSize(960, 800);
    Probe p("p", &journal);
    d->addTargetedDelegate(&p, 0, true);
    d->handleTouchBegan(0, 100, 80);
    d->handleTouchEnded(0, 100, 80);
    // The scale is the smaller of 960/480 = 2 and 800/320 = 2.5. The picture is 640 px high,
    // leaving (800 - 640) / 2 = 80 px above it. So x is 100 / 2 = 50, and y = 80 lies on the
    // picture's top edge, which is 320 counted from the bottom.
    EXPECT_FLOAT_EQ(50.0f, p.lastEnd.x);
    EXPECT_FLOAT_EQ(320.0f, p.lastEnd.y);
}

TEST_F(TouchDispatcherTest, ChangesDuringDispatchApplyAfterTheEvent) {
    Probe first("first", &journal, false), second("second", &journal, false), late("late", &journal, false);
    d->addTargetedDelegate(&first, 0, false);
    d->addTargetedDelegate(&second, 1, false);
    first.onBegan = [&] {
        d->removeDelegate(&second);                // not called again, even now
        d->addTargetedDelegate(&late, -5, false);  // hears the next touch
        d->setPriority(10, &first);
    };
    d->handleTouchBegan(0, 1, 1);
    EXPECT_EQ((std::vector<std::string>{"first.began"}), journal);
    EXPECT_FALSE(d->isRegistered(&second));
    EXPECT_EQ(10, d->getPriority(&first));
    journal.clear();
    // Without this the second touch would run the same changes again while it is being delivered.
    first.onBegan = nullptr;
    // Nobody claimed touch 0, so its end adds nothing to the cleared journal.
    d->handleTouchEnded(0, 1, 1);
    d->handleTouchBegan(1, 1, 1);
    // The new order is late at -5, then first at 10; the removed probe is absent.
    EXPECT_EQ((std::vector<std::string>{"late.began", "first.began"}), journal);
}

TEST_F(TouchDispatcherTest, PriorityChangeReordersAndRegisteringTwiceKeepsTheFirst) {
    Probe a("a", &journal, false), b("b", &journal, false);
    d->addTargetedDelegate(&a, 0, false);
    d->addTargetedDelegate(&b, 1, false);
    // The repeated add is logged and makes no second entry, so a.began appears once below. Moving
    // a to 2 then puts it behind b at 1.
    d->addTargetedDelegate(&a, 5, true);
    d->setPriority(2, &a);
    d->handleTouchBegan(0, 1, 1);
    EXPECT_EQ((std::vector<std::string>{"b.began", "a.began"}), journal);
    EXPECT_TRUE(logged("registered twice"));
}

TEST_F(TouchDispatcherTest, EachTouchGoesOnlyToTheDelegatesThatClaimedIt) {
    Probe a("a", &journal, true);
    d->addTargetedDelegate(&a, 0, false);
    d->handleTouchBegan(1, 1, 1);
    d->removeDelegate(&a);
    Probe b("b", &journal, false);
    // Registered in the middle of touch 1, b never saw its began, and a, which claimed it, is
    // gone. The move and the cancel therefore reach neither.
    d->addTargetedDelegate(&b, 0, false);
    d->handleTouchMoved(1, 2, 2);
    d->handleTouchCancelled(1, 2, 2);
    d->handleTouchMoved(7, 2, 2);  // unknown id
    EXPECT_EQ((std::vector<std::string>{"a.began"}), journal);
    // The cancel closes touch 1, and a move with an unknown id does not open a new touch.
    EXPECT_EQ(0u, d->getActiveTouchCount());
}

TEST_F(TouchDispatcherTest, LayersRegisterWhileOnStageAndAreRetained) {
    engine::Scene* scene = touchtest::runScene(m_director);
    engine::Layer* layer = engine::Layer::create();
    layer->setTouchEnabled(true);
    // Off stage the layer just remembers its priority; entering the scene registers it with that
    // value. Once registered, a new priority reaches the dispatcher at once.
    layer->setTouchPriority(3);
    EXPECT_FALSE(d->isRegistered(layer));
    scene->addChild(layer);
    EXPECT_TRUE(d->isRegistered(layer));
    EXPECT_EQ(3, d->getPriority(layer));
    layer->setTouchPriority(-4);
    EXPECT_EQ(-4, d->getPriority(layer));
    layer->removeFromParent();
    EXPECT_FALSE(d->isRegistered(layer));
}
}  // namespace
