/*
 * Taps a small tree of panels and buttons under a routing layer and checks which node receives the
 * touch for each lock mode, visibility, transform and redirect. Panels count the touches they get
 * themselves, while buttons push their control events into vectors held by the test, so a case can
 * also prove that a node heard nothing. Children added later lie on top, which makes the order of
 * the addChild calls part of each case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TouchTestSupport.h"
#include "engine/ui/ControlButton.h"
#include "support/EngineTestFixture.h"

using engine::ControlButton;
using engine::Node;
using touchtest::place;

namespace {
// A panel claims every touch handed to it, as the game's panels do.
class Panel : public engine::Layer {
  public:
    static Panel* create() {
        auto* panel = new Panel();
        panel->init();
        panel->autorelease();
        return panel;
    }
    // A touch taken by a button inside the panel does not come here, so the count separates hits
    // on the panel from hits on its buttons.
    bool ccTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class TouchRoutingTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        scene = touchtest::runScene(m_director);
        router = touchtest::RoutingLayer::create();
        scene->addChild(router);
    }
    // Adds a 100 x 50 button with its lower left corner at x, y in the parent. The callback keeps
    // the vector's address, so the vector must outlive the last touch sent to the button.
    ControlButton* button(Node* parent, float x, float y, std::vector<unsigned>* events) {
        ControlButton* b = place(ControlButton::create(), x, y, 100, 50);
        b->setPreferredSize(engine::Size(100, 50));
        b->setZoomOnTouchDown(false);
        // The mask has all bits set, so the vector receives each control event in order, including
        // any that a test does not expect.
        b->addTargetWithActionForControlEvents(
            nullptr, [events](engine::Ref*, unsigned e) { events->push_back(e); }, ~0u);
        parent->addChild(b);
        return b;
    }
    engine::Scene* scene = nullptr;
    touchtest::RoutingLayer* router = nullptr;
};

TEST_F(TouchRoutingTest, ButtonInALockedPanelTakesTheTapAndTheUnlockedSiblingBelowGetsNothing) {
    Panel* lower = place(Panel::create(), 0, 0, 480, 320);  // mode 2
    Panel* upper = place(Panel::create(), 0, 0, 240, 160);
    upper->setEventLockMode(Node::EVENT_LOCK_ALL);
    router->addChild(lower);
    router->addChild(upper);
    std::vector<unsigned> lowerEvents, upperEvents;
    // This one covers 300 to 400 by 200 to 250, outside the 240 x 160 locked panel, and is the
    // target of the third tap.
    button(lower, 300, 200, &lowerEvents);
    button(lower, 10, 10, &lowerEvents);  // under the locked panel's button
    button(upper, 10, 10, &upperEvents);

    touchtest::tap(20, 20);
    EXPECT_EQ((std::vector<unsigned>{ControlButton::TOUCH_DOWN, ControlButton::TOUCH_UP_INSIDE}),
              upperEvents);
    // Outside the locked panel's button but inside the panel: the panel takes it.
    touchtest::tap(200, 140);
    // A count of 1 after two taps shows that the first went to the button alone.
    EXPECT_EQ(1, upper->began);
    // Mode 32 takes the touch wherever it lands, so the unlocked panel's button hears nothing.
    touchtest::tap(310, 210);
    EXPECT_EQ(2, upper->began);
    EXPECT_TRUE(lowerEvents.empty());
    EXPECT_EQ(0, lower->began);
}

TEST_F(TouchRoutingTest, LockedPanelBlocksEverythingBeneathEvenOutsideItsBounds) {
    Panel* lower = place(Panel::create(), 0, 0, 480, 320);
    std::vector<unsigned> events;
    button(lower, 300, 200, &events);
    // The cover is a 10 x 10 corner patch, far from the tap at 310, 210, so its bounds cannot
    // explain why it gets the touch; the lock mode must.
    Panel* cover = place(Panel::create(), 0, 0, 10, 10);
    cover->setEventLockMode(Node::EVENT_LOCK_ALL);
    router->addChild(lower);
    router->addChild(cover);
    touchtest::tap(310, 210);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(1, cover->began);
    // Back to normal: the button hears the tap again.
    cover->setEventLockMode(Node::EVENT_LOCK_NORMAL);
    touchtest::tap(310, 210);
    // One tap gives two events, the press and the release. The blocked tap before left none, so
    // both come from this one.
    EXPECT_EQ(2u, events.size());
}

TEST_F(TouchRoutingTest, InvisibleNodesAreSkippedWithTheirSubtree) {
    Panel* hidden = place(Panel::create(), 0, 0, 480, 320);
    hidden->setEventLockMode(Node::EVENT_LOCK_ALL);
    std::vector<unsigned> hiddenEvents, events;
    button(hidden, 10, 10, &hiddenEvents);
    Panel* lower = place(Panel::create(), 0, 0, 480, 320);
    button(lower, 10, 10, &events);
    router->addChild(lower);
    // Added last, the locked panel would take the tap if it were visible. Hidden, it drops out
    // together with its button, and the button at the same place in the lower panel answers.
    router->addChild(hidden);
    hidden->setVisible(false);
    touchtest::tap(20, 20);
    EXPECT_TRUE(hiddenEvents.empty());
    EXPECT_EQ(2u, events.size());
}

TEST_F(TouchRoutingTest, TouchInsideCountsEdgesAndFollowsTheNodeTransform) {
    Node* node = place(Node::create(), 100, 100, 50, 20);
    // Scaled by 2, the 50 x 20 node covers 100 to 200 by 100 to 140. The corner 200, 140 still
    // counts as inside, while 200.5 and 141 are out.
    node->setScale(2.0f);
    router->addChild(node);
    struct Case {
        float x, y;
        bool inside;
    } cases[] = {
        {100, 100, true}, {200, 140, true}, {200.5f, 120, false}, {99.5f, 120, false}, {150, 141, false}};
    for (const Case& c : cases) {
        engine::Touch* touch = engine::Touch::create(0, engine::Vec2(c.x, c.y));
        EXPECT_EQ(c.inside, node->isTouchInside(touch)) << c.x << "," << c.y;
    }
}

TEST_F(TouchRoutingTest, MaskLookupFindsTheTopmostVisibleNodeWithBit64) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* deep = Node::create();
    router->addChild(a);
    router->addChild(b);
    a->addChild(deep);
    EXPECT_EQ(nullptr, scene->getMaskModeNode());
    // The mask bit is combined with another mode here, so the lookup has to test the bit rather
    // than compare the whole value. It also has to descend through a, which lacks the bit.
    deep->setEventLockMode(Node::EVENT_MASK_MODE | Node::EVENT_LOCK_NORMAL);
    EXPECT_EQ(deep, scene->getMaskModeNode());
    // Being added after a, b lies above the whole subtree of a and wins until it is hidden.
    b->setEventLockMode(Node::EVENT_MASK_MODE);
    EXPECT_EQ(b, scene->getMaskModeNode());
    b->setVisible(false);
    EXPECT_EQ(deep, scene->getMaskModeNode());
}

TEST_F(TouchRoutingTest, TouchTargetQueryCanHandTheTouchToAnotherNode) {
    struct Forwarder : public Node {
        Node* other = nullptr;
        // Answers with the other node whatever the point. The touch at 50, 50 is inside the
        // forwarder but far outside the panel at 400, 300, so the panel can get it just through
        // this redirect.
        Node* getTouchTarget(engine::Touch*) override { return other; }
    };
    auto* forwarder = new Forwarder();
    forwarder->autorelease();
    place(forwarder, 0, 0, 100, 100);
    Panel* other = place(Panel::create(), 400, 300, 10, 10);
    forwarder->other = other;
    router->addChild(other);
    router->addChild(forwarder);
    touchtest::down(50, 50);
    // Checked between down and up, while the router still holds the touch.
    EXPECT_EQ(other, router->target);
    EXPECT_EQ(1, other->began);
    touchtest::up(50, 50);
}
}  // namespace
