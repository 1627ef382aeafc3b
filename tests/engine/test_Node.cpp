/*
 * Exercises the scene graph's nodes: child order, reference counts, life-cycle calls, timers,
 * transforms and the walks that draw, exit and clean up a tree. Small node subclasses write their
 * calls into a journal owned by the test, and the expected text of that journal is the order in
 * which the engine must call them. Nodes made by create sit in the autorelease pool until mainLoop
 * runs a frame, so counts and moments of destruction depend on whether a frame has passed. Time
 * moves only by the seconds given to mainLoop. Many cases change the tree from inside a callback,
 * which is where order and ownership matter most.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/render/RenderContext.h"
#include "support/EngineTestFixture.h"

using engine::Node;
using engine::Scene;
using engine::Vec2;

namespace {
// Records its life-cycle calls into a shared journal.
class Recorder : public Node {
  public:
    // Hands the node's first reference to the pool: a test that needs it beyond the next frame
    // must retain it or add it to a parent.
    static Recorder* create(const std::string& name, std::vector<std::string>* journal) {
        auto* node = new Recorder(name, journal);
        node->autorelease();
        return node;
    }
    void onEnter() override {
        Node::onEnter();
        m_journal->push_back(m_name + ".enter");
    }
    void onExit() override {
        Node::onExit();
        m_journal->push_back(m_name + ".exit");
    }
    void cleanup() override {
        Node::cleanup();
        m_journal->push_back(m_name + ".cleanup");
    }
    // Counts the frames in which the node was updated; the time passed is ignored.
    void update(float) override { ++updates; }
    int updates = 0;

  private:
    Recorder(std::string name, std::vector<std::string>* journal)
        : m_name(std::move(name)), m_journal(journal) {}
    std::string m_name;
    std::vector<std::string>* m_journal;
};
}  // namespace

class NodeTest : public EngineTestFixture {
  protected:
    Scene* runScene() {
        Scene* scene = Scene::create();
        m_director->runWithScene(scene);
        // A frame of zero length lets the scene start running without moving any timer or action
        // forward.
        m_director->mainLoop(0.0f);
        return scene;
    }
};

TEST_F(NodeTest, ChildrenKeepZOrderThenArrival) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1, 10);
    parent->addChild(b, 0, 11);
    parent->addChild(c, 1, 12);
    parent->addChild(d, -1, 13);
    // Lowest z first: d at -1, b at 0, then a and c, which share z 1 and keep the order in which
    // they were added.
    EXPECT_EQ((std::vector<Node*>{d, b, a, c}), parent->getChildren());
    parent->reorderChild(a, 1);  // same z, new arrival: behind c
    EXPECT_EQ((std::vector<Node*>{d, b, c, a}), parent->getChildren());
    EXPECT_EQ(b, parent->getChildByTag(11));
    EXPECT_EQ(nullptr, parent->getChildByTag(99));
    parent->removeChildByTag(12);
    EXPECT_EQ(3u, parent->getChildrenCount());
    // c can still be read after its removal, because no frame has run and the pool holds it.
    EXPECT_EQ(nullptr, c->getParent());
}

TEST_F(NodeTest, AddingAChildThatHasAParentIsRefused) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    second->addChild(child);
    EXPECT_EQ(first, child->getParent());
    EXPECT_EQ(0u, second->getChildrenCount());
    // One reference for the pool and one for the first parent; the refused addChild must not leave
    // a third.
    EXPECT_EQ(2u, child->getReferenceCount());
    EXPECT_TRUE(logged("already has a parent"));
}

TEST_F(NodeTest, EnterExitAndTimersAcrossReparenting) {
    Scene* scene = runScene();
    Node* left = Node::create();
    Node* right = Node::create();
    scene->addChild(left);
    scene->addChild(right);
    std::vector<std::string> journal;
    Recorder* node = Recorder::create("n", &journal);
    node->retain();  // ours while detached
    int ticks = 0;
    node->schedule(
        "tick", [&](float) { ++ticks; }, 0.1f);
    node->scheduleUpdate();
    node->runAction(engine::MoveBy::create(1.0f, Vec2(100, 0)));

    // Detached: scheduled but paused.
    m_director->mainLoop(0.5f);
    EXPECT_EQ(0, ticks);
    EXPECT_EQ(0, node->updates);
    EXPECT_EQ(Vec2(0, 0), node->getPosition());

    left->addChild(node);
    EXPECT_TRUE(node->isRunning());
    // One tick of the 0.1 second timer, one update, and a tenth of the one-second move by 100: x
    // is 10.
    m_director->mainLoop(0.1f);
    EXPECT_EQ(1, ticks);
    EXPECT_EQ(1, node->updates);
    EXPECT_FLOAT_EQ(10.0f, node->getPosition().x);

    node->removeFromParentAndCleanup(false);  // re-parenting keeps timers, paused
    EXPECT_FALSE(node->isRunning());
    m_director->mainLoop(0.3f);
    EXPECT_EQ(1, ticks);
    EXPECT_FLOAT_EQ(10.0f, node->getPosition().x);
    right->addChild(node);
    // Timer and action go on from where they stood: x becomes 20, and neither the 0.5 nor the 0.3
    // seconds spent detached are made up for.
    m_director->mainLoop(0.1f);
    EXPECT_EQ(2, ticks);
    EXPECT_EQ(2, node->updates);
    EXPECT_FLOAT_EQ(20.0f, node->getPosition().x);
    EXPECT_EQ((std::vector<std::string>{"n.enter", "n.exit", "n.enter"}), journal);

    node->removeFromParent();  // with cleanup: timers and actions gone for good
    // The cleanup comes after the exit, and only now: the earlier removal passed false and left no
    // such entry.
    EXPECT_EQ((std::vector<std::string>{"n.enter", "n.exit", "n.enter", "n.exit", "n.cleanup"}), journal);
    node->release();
}

TEST_F(NodeTest, CleanupStopsTimersAndActionsForGood) {
    Scene* scene = runScene();
    Node* node = Node::create();
    node->retain();
    scene->addChild(node);
    int ticks = 0;
    node->schedule(
        "tick", [&](float) { ++ticks; }, 0.0f);
    node->runAction(engine::MoveBy::create(1.0f, Vec2(10, 0)));
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
    EXPECT_EQ(0u, node->getNumberOfRunningActions());
    // The node is alive thanks to our reference. Entering the scene again must not bring back what
    // the cleanup dropped.
    scene->addChild(node);
    m_director->mainLoop(0.5f);
    EXPECT_EQ(0, ticks);
    EXPECT_EQ(Vec2(0, 0), node->getPosition());
    node->release();
}

TEST_F(NodeTest, DestroyedTimerTargetLeavesNoCallback) {
    Scene* scene = runScene();
    int ticks = 0;
    {
        Node* node = Node::create();
        scene->addChild(node);
        node->schedule(
            "tick", [&](float) { ++ticks; }, 0.0f);
        // Dropped without cleanup: only the destructor can unhook the timer.
        node->retain();
        // The count goes from three (pool, scene, ours) to two here and to one with the release,
        // so the frame below destroys the node.
        scene->removeChild(node, false);
        node->release();
        m_director->mainLoop(0.0f);  // the pool lets go: the node dies
    }
    // The counter outlives the node on purpose: a timer left behind would still fire here and
    // raise it.
    m_director->mainLoop(0.1f);
    EXPECT_EQ(0, ticks);
}

TEST_F(NodeTest, GameHooksAndLayoutNotification) {
    // Records the layout notifications it gets from its children, with the child and its new
    // order.
    class Sizer : public Node {
      public:
        void reorderChildLayout(Node* child, int order) override { calls.emplace_back(child, order); }
        std::vector<std::pair<Node*, int>> calls;
    };
    auto* sizer = new Sizer();
    sizer->autorelease();
    Node* child = Node::create();
    EXPECT_EQ(Node::EVENT_LOCK_NORMAL, child->getEventLockMode());
    EXPECT_EQ(0, child->getNodeKind());
    EXPECT_FALSE(child->canPositionBeModified());
    child->setEventLockMode(Node::EVENT_LOCK_ALL);
    child->setNodeKind(Node::KIND_PANEL);
    // Compared with plain numbers, so that a change to the values of the constants would show.
    EXPECT_EQ(32u, child->getEventLockMode());
    EXPECT_EQ(3, child->getNodeKind());

    child->setCustomColorPair(2, 0.25f, 0.75f);
    child->setCustomColorPair(4, 9.0f, 9.0f);  // no such channel
    EXPECT_EQ(Vec2(0.25f, 0.75f), child->getCustomColorPair(2));
    // The write to channel 4 was dropped, and reading an unknown channel gives zeros rather than 9
    // and 9.
    EXPECT_EQ(Vec2(0, 0), child->getCustomColorPair(4));

    child->setLayoutOrder(5);  // no parent: only stored
    sizer->addChild(child);
    child->setLayoutOrder(7);
    child->_setLayoutOrder(9);  // a sizer's own setter does not notify
    // Of the orders 5, 7 and 9 only 7 is reported: the first was set without a parent, adding the
    // child does not notify, and the underscored setter stays silent.
    ASSERT_EQ(1u, sizer->calls.size());
    EXPECT_EQ(child, sizer->calls[0].first);
    EXPECT_EQ(7, sizer->calls[0].second);
    EXPECT_EQ(9, child->getLayoutOrder());
    child->setLayoutOrderOfArrival(42);
    EXPECT_EQ(42u, child->getLayoutOrderOfArrival());
}

TEST_F(NodeTest, UserObjectIsRetainedAndReplaced) {
    Node* node = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    node->setUserObject(first);
    // One reference is the pool's, the other the holder's. Replacing the object must give the
    // second one back, which leaves first at 1.
    EXPECT_EQ(2u, first->getReferenceCount());
    node->setUserObject(second);
    EXPECT_EQ(1u, first->getReferenceCount());
    EXPECT_EQ(2u, second->getReferenceCount());
    EXPECT_EQ(second, node->getUserObject());
}

TEST_F(NodeTest, ColourLayerTakesColourAndWindowSize) {
    // Has to come before create, because the layer takes its size from the window when it is made.
    m_director->getOpenGLView()->setFrameSize(640, 960);
    auto* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100));
    // The fourth component of the colour becomes the opacity; the other three are kept apart as
    // the colour.
    EXPECT_EQ(100, layer->getOpacity());
    EXPECT_EQ(engine::Color3B(0, 0, 0), layer->getColor());
    EXPECT_EQ(engine::Size(640, 960), layer->getContentSize());
}

namespace {
// Leaves its parent from its own exit handler, as script exit handlers may.
class LeavesOnExit : public Node {
  public:
    LeavesOnExit(bool* destroyed, int* exits) : m_destroyed(destroyed), m_exits(exits) {}
    ~LeavesOnExit() override { *m_destroyed = true; }
    void onExit() override {
        Node::onExit();
        ++*m_exits;
        // Runs while the parent is already removing this node, so a second removal starts inside
        // the first.
        removeFromParentAndCleanup(true);
    }

  private:
    bool* m_destroyed;
    int* m_exits;
};
}  // namespace

TEST_F(NodeTest, ChildRemovingItselfWhileBeingRemovedIsFreedOnce) {
    Scene* scene = runScene();
    bool destroyed = false;
    int exits = 0;
    auto* child = new LeavesOnExit(&destroyed, &exits);
    scene->addChild(child);
    child->release();  // the scene holds the only reference
    ASSERT_EQ(1u, child->getReferenceCount());
    scene->removeChild(child, true);
    // The nested removal must not cause a second exit, and the last reference may be dropped only
    // once. The node was never in the pool, so it dies within removeChild, without a frame.
    EXPECT_EQ(1, exits);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(0u, scene->getChildrenCount());
}

// Lines through two points each: where they cross, on or beyond the points;
// parallel and coincident lines, and a "line" of one point, cross nowhere.
TEST_F(NodeTest, LinesCrossWhereBothRunAndParallelLinesNowhere) {
    using engine::Vec2;
    // The point "at" counts only where the lines cross. Second case: the first line falls 2.5 for
    // each 5 to the right, so from (320, 320) it reaches x = 640 at 320 - 160 = 160. Fourth case:
    // rising 1 for each 2 from (1, 1), it reaches y = 5 at x = 9.
    const struct {
        Vec2 a, b, c, d;
        bool crosses;
        Vec2 at;
    } cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},                       // an X
        {{320, 320}, {325, 317.5f}, {640, 0}, {640, 640}, true, {640, 160}},  // beyond the points
        {{0, 160}, {5, 162.5f}, {0, 0}, {0, 640}, true, {0, 160}},            // at the first point
        {{1, 1}, {3, 2}, {0, 5}, {4, 5}, true, {9, 5}},
        {{0, 0}, {1, 1}, {0, 1}, {1, 2}, false, {}},  // parallel
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}, false, {}},  // the same line
        {{0, 0}, {0, 0}, {0, 1}, {1, 1}, false, {}},  // one point: no line
        {{0, 0}, {640, 0}, {0, 640}, {640, 640}, false, {}},
    };
    for (const auto& c : cases) {
        // A marker value that must come back unchanged when the lines do not cross.
        Vec2 point(-7, -7);
        EXPECT_EQ(c.crosses, engine::lineIntersection(c.a, c.b, c.c, c.d, &point));
        EXPECT_EQ(c.crosses ? c.at : Vec2(-7, -7), point) << c.a.x << "," << c.a.y;
    }
}

TEST_F(NodeTest, SkewLeansBeforeScaleAndRectUnionHoldsBoth) {
    engine::Node* node = engine::Node::create();
    // The tangent of 45 degrees is 1, so the point (0, 10) moves to x = 0 + 10.
    node->setSkewX(45.0f);  // x' = x + y
    EXPECT_NEAR(10.0f, node->nodeToParentTransform().apply(engine::Vec2(0, 10)).x, 1e-4);
    node->setScale(2.0f);
    node->setSkewY(45.0f);  // y' = x + y as well, then doubled
    // The point (1, 0) is leaned to (1, 1) and then doubled to (2, 2).
    const engine::Vec2 p = node->nodeToParentTransform().apply(engine::Vec2(1, 0));
    EXPECT_NEAR(2.0f, p.x, 1e-4);
    EXPECT_NEAR(2.0f, p.y, 1e-4);

    using engine::Rect;
    // The second rectangle spans x from -5 to 15 and y from 20 to 30. Together with 0 to 10 both
    // ways this gives x from -5 to 15 and y from 0 to 30, so a width of 20 and a height of 30.
    EXPECT_EQ(Rect(-5, 0, 20, 30), Rect(0, 0, 10, 10).unionWithRect(Rect(-5, 20, 20, 10)));
    EXPECT_EQ(Rect(0, 0, 10, 10), Rect(2, 2, 3, 3).unionWithRect(Rect(0, 0, 10, 10)));
}

// The transform to the parent is kept between frames: every property it is
// made of must make it stale, read back or not in between.
TEST_F(NodeTest, EveryTransformPropertyRenewsTheKeptTransform) {
    // One property setter to try, applied in the same way to two nodes.
    struct Case {
        const char* what;
        void (*change)(Node*);
    };
    const Case cases[] = {
        {"position", [](Node* n) { n->setPosition(3, -4); }},
        {"anchor point", [](Node* n) { n->setAnchorPoint(Vec2(0.25f, 1.0f)); }},
        {"content size", [](Node* n) { n->setContentSize(engine::Size(40, 10)); }},
        {"scale x", [](Node* n) { n->setScaleX(2.0f); }},
        {"scale y", [](Node* n) { n->setScaleY(-1.5f); }},
        {"scale", [](Node* n) { n->setScale(0.5f); }},
        {"rotation", [](Node* n) { n->setRotation(30.0f); }},
        {"skew x", [](Node* n) { n->setSkewX(20.0f); }},
        {"skew y", [](Node* n) { n->setSkewY(-10.0f); }},
        {"anchor ignored", [](Node* n) { n->ignoreAnchorPointForPosition(true); }},
    };
    // Size, anchor and position are all non-zero, since some changes would not show otherwise:
    // with an anchor of zero, a new content size would leave the transform as it is.
    auto prepared = []() {
        Node* n = Node::create();
        n->setContentSize(engine::Size(20, 30));
        n->setAnchorPoint(Vec2(0.5f, 0.5f));
        n->setPosition(7, 9);
        return n;
    };
    const Vec2 probe(5, 6);
    for (const Case& c : cases) {
        Node* kept = prepared();
        const Vec2 before = kept->nodeToParentTransform().apply(probe);  // computed and kept
        c.change(kept);
        // The reference result comes from a node that gets the same change before its transform is
        // first asked for, so it has no older transform to fall back on.
        Node* fresh = prepared();
        c.change(fresh);
        const Vec2 want = fresh->nodeToParentTransform().apply(probe);
        const Vec2 got = kept->nodeToParentTransform().apply(probe);
        // Guards the test itself: if the change left the probe where it was, a stale transform
        // would pass the two checks below.
        EXPECT_TRUE(want.x != before.x || want.y != before.y) << c.what << ": the change must move the probe";
        EXPECT_NEAR(want.x, got.x, 1e-4) << c.what;
        EXPECT_NEAR(want.y, got.y, 1e-4) << c.what;
    }
}

namespace {
// Journals its visits; its own draw runs a hook (which may change the tree).
class Walked : public Node {
  public:
    static Walked* create(const std::string& name, std::vector<std::string>* journal) {
        auto* node = new Walked(name, journal);
        node->autorelease();
        return node;
    }
    void draw() override {
        // Written before the hook runs, so a node that removes itself or its siblings is still
        // listed in its place.
        m_journal->push_back(m_name);
        if (onDraw) {
            onDraw(this);
        }
    }
    // Runs at each draw, not just once, so a node drawn twice in a walk calls it twice.
    std::function<void(Walked*)> onDraw;

  private:
    Walked(std::string name, std::vector<std::string>* journal)
        : m_name(std::move(name)), m_journal(journal) {}
    std::string m_name;
    std::vector<std::string>* m_journal;
};

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) {
        // The space goes in front of each part but the first, so "a" and "P" give "a P".
        out += (out.empty() ? "" : " ") + p;
    }
    return out;
}
}  // namespace

// A walk whose callbacks change the children it walks goes on with what is
// drawn after the last child visited: removed children are not drawn, freed
// ones are not touched (ASan), added ones behind are drawn, and it ends.
TEST_F(NodeTest, WalkGoesOnWhenCallbacksChangeTheChildren) {
    std::vector<std::string> journal;
    // The arrange function sets up the hooks before the walk; the wanted text lists the nodes in
    // the order they were drawn.
    struct Case {
        const char* what;
        std::function<void(Walked* parent, std::vector<Walked*>& kids)> arrange;
        const char* want;
    };
    // The undisturbed order is "a P b c d": a has z -1 and is drawn before its parent, while b and
    // c at 0 and d at 1 come after it.
    const std::vector<Case> cases = {
        {"nothing changes", [](Walked*, std::vector<Walked*>&) {}, "a P b c d"},
        {"b removes itself (the parent held its only reference)",
         [](Walked*, std::vector<Walked*>& kids) {
             kids[1]->onDraw = [](Walked* self) { self->removeFromParent(); };
         },
         "a P b c d"},
        {"b removes c and d",
         [](Walked* parent, std::vector<Walked*>& kids) {
             // The pointers are copied out because the vector is emptied before the walk, so a
             // hook must not look into it.
             Walked* c = kids[2];
             Walked* d = kids[3];
             kids[1]->onDraw = [parent, c, d](Walked*) {
                 parent->removeChild(c);
                 parent->removeChild(d);
             };
         },
         "a P b"},
        {"c adds e behind d and z below 0 (not drawn: its place is passed)",
         [&journal](Walked* parent, std::vector<Walked*>& kids) {
             kids[2]->onDraw = [parent, &journal](Walked*) {
                 // When c is drawn, z 5 still lies ahead and z -3 lies behind, so e is drawn in
                 // this walk and f is not.
                 parent->addChild(Walked::create("e", &journal), 5);
                 parent->addChild(Walked::create("f", &journal), -3);
             };
         },
         "a P b c d e"},
        {"the parent's own draw removes a and b",
         [](Walked* parent, std::vector<Walked*>& kids) {
             // By the time the parent draws, a at z -1 has been drawn already, so removing it
             // changes nothing in the journal; b is still to come and drops out.
             Walked* a = kids[0];
             Walked* b = kids[1];
             parent->onDraw = [parent, a, b](Walked*) {
                 parent->removeChild(a);
                 parent->removeChild(b);
             };
         },
         "a P c d"},
        // Re-added, d is drawn after itself once more (a reordered child is
        // drawn where it now stands rather than skipped for a frame).
        {"d re-adds itself every visit: the walk still ends",
         [](Walked* parent, std::vector<Walked*>& kids) {
             kids[3]->onDraw = [parent](Walked* self) {
                 // Our reference carries the node over the moment when no parent holds it. The
                 // hook runs again on the second drawing of d and re-adds it again, yet there must
                 // be no third.
                 self->retain();
                 self->removeFromParent();
                 parent->addChild(self, 1);
                 self->release();
             };
         },
         "a P b c d d"},
    };
    for (const Case& c : cases) {
        journal.clear();
        Walked* parent = Walked::create("P", &journal);
        std::vector<Walked*> kids;
        for (const char* name : {"a", "b", "c", "d"}) {
            kids.push_back(Walked::create(name, &journal));
        }
        // The z values put a before the parent and the others after it. All the expected texts
        // build on this layout.
        parent->addChild(kids[0], -1);
        parent->addChild(kids[1], 0);
        parent->addChild(kids[2], 0);
        parent->addChild(kids[3], 1);
        c.arrange(parent, kids);
        kids.clear();  // some may be freed by the walk
        parent->visit();
        EXPECT_EQ(c.want, joined(journal)) << c.what;
    }
}

// Hidden children are not walked: the parent draws in its place among them,
// a child shown or hidden again (also while removed, re-added or reordered)
// is walked as its visibility says, and a draw that shows a hidden child
// after it gets it drawn in the same walk.
TEST_F(NodeTest, WalkSkipsHiddenChildrenAndFollowsTheirVisibility) {
    std::vector<std::string> journal;
    // Same scheme as in the test above, but here arrange mostly changes visibility before the walk
    // begins.
    struct Case {
        const char* what;
        std::function<void(Walked* parent, std::vector<Walked*>& kids)> arrange;
        const char* want;
    };
    const std::vector<Case> cases = {
        {"b hidden", [](Walked*, std::vector<Walked*>& kids) { kids[1]->setVisible(false); }, "a P c d"},
        {"all hidden: the parent alone",
         [](Walked*, std::vector<Walked*>& kids) {
             for (Walked* kid : kids) {
                 kid->setVisible(false);
             }
         },
         "P"},
        {"all hidden, then c shown again",
         [](Walked*, std::vector<Walked*>& kids) {
             for (Walked* kid : kids) {
                 kid->setVisible(false);
             }
             kids[2]->setVisible(true);
         },
         "P c"},
        {"a hidden and removed, then b and d hidden: c is still counted as shown",
         [](Walked* parent, std::vector<Walked*>& kids) {
             kids[0]->setVisible(false);
             // The parent must forget that a was hidden along with a itself. Were it still
             // counted, there would be three hidden among three children, and c would be passed
             // over.
             parent->removeChild(kids[0]);
             kids[1]->setVisible(false);
             kids[3]->setVisible(false);
         },
         "P c"},
        {"hidden a re-added to the parent after the others were hidden",
         [](Walked* parent, std::vector<Walked*>& kids) {
             Walked* a = kids[0];
             a->retain();
             parent->removeChild(a);
             // Hidden while it has no parent, so the parent can learn of it only when the child is
             // added again.
             a->setVisible(false);
             for (Walked* kid : {kids[1], kids[2], kids[3]}) {
                 kid->setVisible(false);
             }
             parent->addChild(a, 2);
             a->release();
         },
         "P"},
        {"hidden d reordered below the parent, then shown",
         [](Walked* parent, std::vector<Walked*>& kids) {
             for (Walked* kid : kids) {
                 kid->setVisible(false);
             }
             // The new place must be kept although the child is hidden: at z -2 it belongs before
             // the parent, so once shown it gives "d P".
             parent->reorderChild(kids[3], -2);
             kids[3]->setVisible(true);
         },
         "d P"},
        {"all hidden: the parent's draw shows c",
         [](Walked* parent, std::vector<Walked*>& kids) {
             for (Walked* kid : kids) {
                 kid->setVisible(false);
             }
             Walked* c = kids[2];
             // When the walk starts no child is shown. It must still look at the children after
             // the parent's own draw, because this one appears only then.
             parent->onDraw = [c](Walked*) { c->setVisible(true); };
         },
         "P c"},
        {"all hidden: the parent's draw adds e behind them",
         [&journal](Walked* parent, std::vector<Walked*>& kids) {
             for (Walked* kid : kids) {
                 kid->setVisible(false);
             }
             parent->onDraw = [parent, &journal](Walked*) {
                 parent->addChild(Walked::create("e", &journal), 5);
             };
         },
         "P e"},
        {"a's draw hides c and shows nothing else",
         [](Walked*, std::vector<Walked*>& kids) {
             Walked* c = kids[2];
             // a is drawn first of all, so c still lies ahead when it is hidden, and the walk has
             // to heed the change.
             kids[0]->onDraw = [c](Walked*) { c->setVisible(false); };
         },
         "a P b d"},
    };
    for (const Case& c : cases) {
        journal.clear();
        Walked* parent = Walked::create("P", &journal);
        std::vector<Walked*> kids;
        for (const char* name : {"a", "b", "c", "d"}) {
            kids.push_back(Walked::create(name, &journal));
        }
        parent->addChild(kids[0], -1);
        parent->addChild(kids[1], 0);
        parent->addChild(kids[2], 0);
        parent->addChild(kids[3], 1);
        c.arrange(parent, kids);
        kids.clear();
        parent->visit();
        EXPECT_EQ(c.want, joined(journal)) << c.what;
    }
}

// A plain engine::Node with nothing shown under it draws nothing, so the walk
// passes it by; once it holds a shown child, that child is drawn where it
// stands and in the place the plain node's transform gives it.
TEST_F(NodeTest, WalkPassesPlainNodesWithNothingShownAndFollowsTheirChildren) {
    std::vector<std::string> journal;
    Walked* parent = Walked::create("P", &journal);
    // A plain node, not a Walked one: it leaves no journal entry of its own and shows only through
    // what it holds.
    Node* box = Node::create();
    box->setPosition(Vec2(10.0f, 20.0f));
    parent->addChild(box, 0);
    // At z 1, behind the box, so whatever the box holds must be drawn between P and l.
    parent->addChild(Walked::create("l", &journal), 1);
    Walked* x = Walked::create("x", &journal);
    x->setPosition(Vec2(1.0f, 2.0f));
    Vec2 seenAt(-1.0f, -1.0f);
    x->onDraw = [&seenAt](Walked*) {
        // Read during the draw, when the current transform is that of x in the world: with the box
        // at (10, 20) and x at (1, 2), its offset is (11, 22).
        const engine::AffineTransform& world = engine::RenderContext::currentTransform();
        seenAt = Vec2(world.tx, world.ty);
    };
    // Steps build on one another: unlike the cases above, each one finds the tree as the step
    // before left it.
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* want;
    };
    const std::vector<Step> steps = {
        {"empty box", [] {}, "P l"},
        {"x added hidden",
         [&] {
             x->setVisible(false);
             box->addChild(x);
         },
         "P l"},
        {"x shown", [&] { x->setVisible(true); }, "P x l"},
        {"box moved while it holds x", [&] { box->setPosition(Vec2(30.0f, 40.0f)); }, "P x l"},
        {"x taken out",
         [&] {
             // Keeps x alive from this step into the next, where the release follows once the box
             // holds it again.
             x->retain();
             box->removeChild(x);
         },
         "P l"},
        {"x back, box moved while empty",
         [&] {
             // Moved while the walk has no reason to enter the box. The move must not be lost: x
             // is next drawn at (50 + 1, 60 + 2).
             box->setPosition(Vec2(50.0f, 60.0f));
             box->addChild(x);
             x->release();
         },
         "P x l"},
    };
    // Where x is drawn in each step; (-1, -1) means that it is not drawn at all.
    const std::vector<Vec2> seen = {{-1, -1}, {-1, -1}, {11, 22}, {31, 42}, {-1, -1}, {51, 62}};
    for (size_t i = 0; i < steps.size(); ++i) {
        journal.clear();
        // Reset before each step, so a position left from an earlier draw cannot pass for a new
        // one.
        seenAt = Vec2(-1.0f, -1.0f);
        steps[i].act();
        parent->visit();
        EXPECT_EQ(steps[i].want, joined(journal)) << steps[i].what;
        EXPECT_EQ(seen[i].x, seenAt.x) << steps[i].what;
        EXPECT_EQ(seen[i].y, seenAt.y) << steps[i].what;
    }
}

namespace {
// Journals its exit and cleanup; a one-shot hook runs after each (it may
// change the tree).
class Hooked : public Node {
  public:
    static Hooked* create(const std::string& name, std::vector<std::string>* journal) {
        auto* node = new Hooked(name, journal);
        node->autorelease();
        return node;
    }
    void onExit() override {
        // The base call takes the children through their exits first, which is why their entries
        // stand before the parent's.
        Node::onExit();
        m_journal->push_back(m_name + ".exit");
        fire(onExitHook);
    }
    void cleanup() override {
        Node::cleanup();
        m_journal->push_back(m_name + ".cleanup");
        fire(onCleanupHook);
    }
    std::function<void()> onExitHook;
    std::function<void()> onCleanupHook;

  private:
    Hooked(std::string name, std::vector<std::string>* journal)
        : m_name(std::move(name)), m_journal(journal) {}
    static void fire(std::function<void()>& hook) {
        if (hook) {
            // Moved out and cleared before it runs. A hook on cleanup may remove its own node and
            // so cause a second cleanup; with the hook still in place this would never end. The
            // local copy also stays valid if the node is destroyed while the hook runs.
            std::function<void()> once = std::move(hook);
            hook = nullptr;
            once();
        }
    }
    std::string m_name;
    std::vector<std::string>* m_journal;
};
}  // namespace

// A parent with children a b c d leaves the running scene (exit, then
// cleanup). Callbacks that change its children: each walk calls exactly the
// children it found at its start (the exit walk only those still its own),
// none is touched once freed (ASan), and children added meanwhile wait.
TEST_F(NodeTest, ExitAndCleanupWalksCallTheChildrenFoundAtTheirStart) {
    Scene* scene = runScene();
    std::vector<std::string> journal;
    using Kids = std::vector<Hooked*>;
    struct Case {
        const char* what;
        std::function<void(Hooked* parent, Kids& kids)> arrange;
        const char* want;
    };
    const std::vector<Case> cases = {
        {"nothing changes", [](Hooked*, Kids&) {},
         "a.exit b.exit c.exit d.exit P.exit a.cleanup b.cleanup c.cleanup d.cleanup P.cleanup"},
        {"b's exit removes c (freed: the parent held it alone)",
         [](Hooked* parent, Kids& kids) {
             Hooked* c = kids[2];
             // Removal cleans c up at once, without an exit entry. After that neither walk may
             // reach it: the exit walk goes on with d, and the later cleanup lists only a, b and
             // d.
             kids[1]->onExitHook = [parent, c] { parent->removeChild(c); };
         },
         "a.exit b.exit c.cleanup d.exit P.exit a.cleanup b.cleanup d.cleanup P.cleanup"},
        {"b's exit clears the parent",
         [](Hooked* parent, Kids& kids) { kids[1]->onExitHook = [parent] { parent->removeAllChildren(); }; },
         "a.exit b.exit a.cleanup b.cleanup c.cleanup d.cleanup P.exit P.cleanup"},
        {"c's exit moves c behind d (out without cleanup and back)",
         [](Hooked* parent, Kids& kids) {
             Hooked* c = kids[2];
             // c has had its exit when it moves, so the exit walk must not call it again in its
             // new place. The cleanup walk starts later and finds the new order, with c at z 5
             // after d.
             c->onExitHook = [parent, c] {
                 c->retain();
                 parent->removeChild(c, false);
                 parent->addChild(c, 5);
                 c->release();
             };
         },
         "a.exit b.exit c.exit d.exit P.exit a.cleanup b.cleanup d.cleanup c.cleanup P.cleanup"},
        {"b's cleanup removes b and adds e (not cleaned: it came after the start)",
         [&journal](Hooked* parent, Kids& kids) {
             Hooked* b = kids[1];
             // b is cleaned up twice: once by the walk, whose hook this is, and once by the
             // removal. e is added with its parent already in cleanup and leaves no entry.
             b->onCleanupHook = [parent, b, &journal] {
                 parent->removeChild(b);
                 parent->addChild(Hooked::create("e", &journal));
             };
         },
         "a.exit b.exit c.exit d.exit P.exit a.cleanup b.cleanup b.cleanup c.cleanup d.cleanup P.cleanup"},
        // Two walks of the parent at once: the cleanup walk inside the exit
        // walk (b's exit cleans the parent up), where c's cleanup removes d.
        // The inner walk still cleans d up once more (cleanup calls every
        // child it found); the outer one no longer exits it.
        {"nested walks of one parent, the inner one changing the children",
         [](Hooked* parent, Kids& kids) {
             Hooked* d = kids[3];
             // The qualified call goes straight to the base class, so this inner cleanup covers
             // the children but writes no P.cleanup.
             kids[1]->onExitHook = [parent] { parent->Node::cleanup(); };
             // Fires in the inner walk, so d is cleaned up by this removal and then once more by
             // that walk. The outer exit walk goes on with c and leaves d out, as does the final
             // cleanup.
             kids[2]->onCleanupHook = [parent, d] { parent->removeChild(d); };
         },
         "a.exit b.exit a.cleanup b.cleanup c.cleanup d.cleanup d.cleanup c.exit P.exit a.cleanup b.cleanup "
         "c.cleanup P.cleanup"},
    };
    for (const Case& c : cases) {
        journal.clear();
        Hooked* parent = Hooked::create("P", &journal);
        Kids kids;
        for (const char* name : {"a", "b", "c", "d"}) {
            kids.push_back(Hooked::create(name, &journal));
            parent->addChild(kids.back());
        }
        scene->addChild(parent);
        m_director->mainLoop(0.0f);  // the pool lets go: the tree holds every node alone
        // The hooks are set only now, with the parent already in the running scene and the pool
        // emptied, so what they remove is freed during the walks.
        c.arrange(parent, kids);
        kids.clear();  // some may be freed by the walks
        // The scene holds the parent alone by now, so without this reference it would die inside
        // removeChild.
        parent->retain();
        // Starts both walks, first the exit and then the cleanup; everything in the expected text
        // comes from this one call.
        scene->removeChild(parent);
        EXPECT_EQ(c.want, joined(journal)) << c.what;
        parent->release();
    }
}
