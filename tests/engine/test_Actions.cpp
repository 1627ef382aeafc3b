#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/actions/ActionInstants.h"
#include "engine/actions/Animate.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeBy.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/SkewBy.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Speed.h"
#include "engine/actions/TintBy.h"
#include "engine/actions/TintTo.h"
#include "engine/director/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/TargetIndex.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"
#include "support/EngineTestFixture.h"

using namespace engine;

class ActionsTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        m_scene = Scene::create();
        m_director->runWithScene(m_scene);
        m_director->mainLoop(0.0f);
    }
    Node* freshNode() {
        Node* node = Node::create();
        m_scene->addChild(node);
        return node;
    }
    Scene* m_scene = nullptr;
};

// Each case: a node set up, an action of 1 s, the value read at 0.25 s, 0.5 s
// and at the end (after 1.5 s, to show the end state holds).
TEST_F(ActionsTest, InterpolationAndEndStates) {
    struct Case {
        const char* name;
        std::function<void(Node*)> setUp;
        std::function<Action*()> make;
        std::function<float(Node*)> read;
        float atQuarter;
        float atHalf;
        float atEnd;
    };
    auto x = [](Node* n) { return n->getPosition().x; };
    auto y = [](Node* n) { return n->getPosition().y; };
    auto sx = [](Node* n) { return n->getScaleX(); };
    auto rot = [](Node* n) { return n->getRotation(); };
    auto opacity = [](Node* n) { return float(n->getOpacity()); };
    auto red = [](Node* n) { return float(n->getColor().r); };
    auto green = [](Node* n) { return float(n->getColor().g); };
    auto none = [](Node*) {};
    const std::vector<Case> cases = {
        {"MoveTo", [](Node* n) { n->setPosition(10, 20); }, [] { return MoveTo::create(1, Vec2(50, 60)); }, x,
         20, 30, 50},
        {"MoveTo y", [](Node* n) { n->setPosition(10, 20); }, [] { return MoveTo::create(1, Vec2(50, 60)); },
         y, 30, 40, 60},
        {"MoveBy", [](Node* n) { n->setPosition(10, 0); }, [] { return MoveBy::create(1, Vec2(-40, 0)); }, x,
         0, -10, -30},
        {"ScaleTo", none, [] { return ScaleTo::create(1, 3.0f); }, sx, 1.5f, 2.0f, 3.0f},
        {"ScaleBy", [](Node* n) { n->setScale(2.0f); }, [] { return ScaleBy::create(1, 2.0f); }, sx, 2.5f,
         3.0f, 4.0f},
        {"RotateTo short way", [](Node* n) { n->setRotation(350); }, [] { return RotateTo::create(1, 10); },
         rot, 355, 360, 10},
        {"RotateTo back", [](Node* n) { n->setRotation(90); }, [] { return RotateTo::create(1, 0); }, rot,
         67.5f, 45, 0},
        {"RotateBy", none, [] { return RotateBy::create(1, 720); }, rot, 180, 360, 720},
        {"FadeTo truncates", none, [] { return FadeTo::create(1, 0); }, opacity, 191, 127, 0},
        {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeTo::fadeIn(1); }, opacity, 63, 127,
         255},
        {"FadeBy clamps", [](Node* n) { n->setOpacity(200); }, [] { return FadeBy::create(1, 100); }, opacity,
         213, 227, 255},
        {"TintTo", none, [] { return TintTo::create(1, 0, 100, 255); }, red, 191, 127, 0},
        {"TintTo green", none, [] { return TintTo::create(1, 0, 100, 255); }, green, 216, 177, 100},
        {"TintBy clamps", [](Node* n) { n->setColor(Color3B(10, 10, 10)); },
         [] { return TintBy::create(1, -40, 0, 0); }, red, 7, 5, 0},
        {"EaseIn", none, [] { return EaseIn::create(MoveBy::create(1, Vec2(100, 0)), 2.0f); }, x, 6.25f, 25,
         100},
        {"EaseOut", none, [] { return EaseOut::create(MoveBy::create(1, Vec2(100, 0)), 2.0f); }, x, 50,
         100 * std::sqrt(0.5f), 100},
    };
    for (const Case& c : cases) {
        Node* node = freshNode();
        c.setUp(node);
        node->runAction(c.make());
        m_director->mainLoop(0.25f);
        EXPECT_NEAR(c.atQuarter, c.read(node), 1e-3) << c.name << " at 0.25";
        m_director->mainLoop(0.25f);
        EXPECT_NEAR(c.atHalf, c.read(node), 1e-3) << c.name << " at 0.5";
        m_director->mainLoop(1.0f);
        EXPECT_EQ(c.atEnd, c.read(node)) << c.name << " at the end";
        EXPECT_EQ(0u, node->getNumberOfRunningActions()) << c.name;
    }
}

TEST_F(ActionsTest, SequenceRunsInTurnAndFiresCallsAtTheirPoint) {
    Node* node = freshNode();
    std::vector<std::string> calls;
    node->runAction(Sequence::create({
        CallFunc::create([&] { calls.push_back("start"); }),
        MoveBy::create(1, Vec2(10, 0)),
        CallFunc::create([&] { calls.push_back("moved"); }),
        DelayTime::create(0.5f),
        MoveTo::create(1, Vec2(0, 0)),
        CallFunc::create([&] { calls.push_back("end"); }),
    }));
    m_director->mainLoop(0.5f);
    EXPECT_EQ((std::vector<std::string>{"start"}), calls);
    EXPECT_FLOAT_EQ(5.0f, node->getPosition().x);
    m_director->mainLoop(1.0f);  // past the first move and into the delay in one frame
    EXPECT_EQ((std::vector<std::string>{"start", "moved"}), calls);
    EXPECT_FLOAT_EQ(10.0f, node->getPosition().x);
    m_director->mainLoop(0.5f);  // the MoveTo started from 10, half-way now
    EXPECT_FLOAT_EQ(5.0f, node->getPosition().x);
    m_director->mainLoop(5.0f);
    EXPECT_EQ((std::vector<std::string>{"start", "moved", "end"}), calls);
    EXPECT_FLOAT_EQ(0.0f, node->getPosition().x);
    EXPECT_EQ(0u, node->getNumberOfRunningActions());
}

TEST_F(ActionsTest, SpawnRepeatAndInstantOnlySequences) {
    Node* node = freshNode();
    node->runAction(Spawn::create({MoveBy::create(1, Vec2(10, 0)), RotateBy::create(2, 90)}));
    m_director->mainLoop(1.0f);
    EXPECT_FLOAT_EQ(10.0f, node->getPosition().x);
    EXPECT_FLOAT_EQ(45.0f, node->getRotation());
    m_director->mainLoop(1.0f);
    EXPECT_FLOAT_EQ(90.0f, node->getRotation());
    EXPECT_EQ(0u, node->getNumberOfRunningActions());

    Node* repeated = freshNode();
    int calls = 0;
    repeated->runAction(Repeat::create(
        Sequence::create({MoveBy::create(0.5f, Vec2(1, 0)), CallFunc::create([&] { ++calls; })}), 3));
    m_director->mainLoop(0.75f);
    EXPECT_EQ(1, calls);
    EXPECT_FLOAT_EQ(1.5f, repeated->getPosition().x);
    m_director->mainLoop(10.0f);
    EXPECT_EQ(3, calls);
    EXPECT_FLOAT_EQ(3.0f, repeated->getPosition().x);

    Node* instant = freshNode();
    int fired = 0;
    instant->runAction(
        Sequence::create({CallFunc::create([&] { ++fired; }), CallFunc::create([&] { ++fired; })}));
    m_director->mainLoop(0.0f);
    EXPECT_EQ(2, fired);
}

TEST_F(ActionsTest, ActionMayRemoveItsOwnNode) {
    Node* node = freshNode();
    node->runAction(Sequence::create(
        {CallFunc::create([node] { node->removeFromParent(); }), MoveBy::create(1, Vec2(1, 0))}));
    m_director->mainLoop(0.1f);  // ASan checks that nothing freed is touched
    EXPECT_EQ(0u, m_scene->getChildrenCount());
}

TEST_F(ActionsTest, TaggedActionsCanBeFoundAndStopped) {
    Node* node = freshNode();
    Action* move = MoveBy::create(1, Vec2(10, 0));
    move->setTag(7);
    node->runAction(move);
    EXPECT_EQ(move, node->getActionByTag(7));
    node->stopActionByTag(7);
    EXPECT_EQ(nullptr, node->getActionByTag(7));
    m_director->mainLoop(0.5f);
    EXPECT_EQ(0.0f, node->getPosition().x);
}

TEST_F(ActionsTest, DirectorTeardownReleasesActionsOfManyNodes) {
    bool freed = false;
    for (int i = 0; i < 3; ++i) {
        freshNode()->runAction(MoveBy::create(5, Vec2(1, 0)));
    }
    Node* detached = Node::create();
    detached->retain();
    detached->runAction(
        Sequence::create({DelayTime::create(5), CallFunc::create([&freed] { freed = true; })}));
    engine::Director::destroyInstance();  // every action of every target goes
    EXPECT_FALSE(freed);
    detached->release();
}

namespace {
// Journals every step under its name and runs a hook after it (which may
// change the tree or the actions); never done.
class Probe : public Action {
  public:
    static Probe* create(std::string name, std::vector<std::string>* journal,
                         std::function<void()> onStep = nullptr) {
        auto* probe = new Probe(std::move(name), journal, std::move(onStep));
        probe->autorelease();
        return probe;
    }
    bool isDone() const override { return false; }
    void step(float) override {
        m_journal->push_back(m_name);
        if (m_onStep) {
            m_onStep();
        }
    }
    Probe* copy() const override { return create(m_name, m_journal, m_onStep); }

  private:
    Probe(std::string name, std::vector<std::string>* journal, std::function<void()> onStep)
        : m_name(std::move(name)), m_journal(journal), m_onStep(std::move(onStep)) {}
    std::string m_name;
    std::vector<std::string>* m_journal;
    std::function<void()> m_onStep;
};

std::string stepped(std::vector<std::string>& journal) {
    std::string out;
    for (const std::string& name : journal) {
        out += (out.empty() ? "" : " ") + name;
    }
    journal.clear();
    return out;
}
}  // namespace

// Targets step in the order of their first action; removing the actions of
// many (enough to compact the manager's list) keeps the others' order, a
// target run again goes last, and pause, resume and the per-target queries
// answer for the right node.
TEST_F(ActionsTest, TargetsKeepTheirStepOrderThroughRemovalsAndReAdds) {
    std::vector<std::string> journal;
    std::vector<Node*> nodes;
    for (int i = 0; i < 8; ++i) {
        nodes.push_back(freshNode());
        nodes.back()->runAction(Probe::create("n" + std::to_string(i), &journal));
    }
    Action* second = Probe::create("n4'", &journal);
    second->setTag(9);
    nodes[4]->runAction(second);
    for (int i : {1, 3, 5, 6, 7}) {
        nodes[i]->stopAllActions();
    }
    m_director->mainLoop(0.0f);
    EXPECT_EQ("n0 n2 n4 n4'", stepped(journal));

    nodes[3]->runAction(Probe::create("n3", &journal));
    nodes[2]->pauseSchedulerAndActions();
    nodes[4]->stopActionByTag(9);
    m_director->mainLoop(0.0f);
    EXPECT_EQ("n0 n4 n3", stepped(journal));
    EXPECT_EQ(1u, nodes[4]->getNumberOfRunningActions());
    EXPECT_EQ(nullptr, nodes[4]->getActionByTag(9));
    EXPECT_EQ(0u, nodes[5]->getNumberOfRunningActions());

    nodes[2]->resumeSchedulerAndActions();
    nodes[0]->stopAllActions();
    nodes[0]->runAction(Probe::create("n0", &journal));
    m_director->mainLoop(0.0f);
    EXPECT_EQ("n2 n4 n3 n0", stepped(journal));
}

// Changes made by an action while actions run: its own node removed (and
// freed), another target's actions stopped and one run anew (it steps from
// the next frame, last), a detached target freed with its action still
// running (the action is let go; nothing freed is touched: ASan), and an
// action stopped by a target later in the order (not stepped this frame).
TEST_F(ActionsTest, ActionsMayRemoveReAddAndFreeTargetsWhileActionsRun) {
    std::vector<std::string> journal;
    Node* remover = freshNode();
    Node* readded = freshNode();
    Node* detached = Node::create();
    detached->retain();  // ours alone once the pool lets go
    Node* later = freshNode();
    Action* detachedProbe = Probe::create("detached", &journal);
    detachedProbe->retain();
    m_director->mainLoop(0.0f);
    Action* laterProbe = Probe::create("later", &journal);

    remover->runAction(Probe::create("remover", &journal, [&] {
        remover->removeFromParent();  // the scene held it alone: freed after this step
        readded->stopAllActions();
        readded->runAction(Probe::create("readded'", &journal));
        detached->release();
        later->stopAction(laterProbe);
    }));
    readded->runAction(Probe::create("readded", &journal));
    detached->runAction(detachedProbe);
    ASSERT_EQ(2u, detachedProbe->getReferenceCount());
    later->runAction(laterProbe);
    later->runAction(Probe::create("later'", &journal));

    m_director->mainLoop(0.0f);
    EXPECT_EQ("remover later'", stepped(journal));
    EXPECT_EQ(1u, detachedProbe->getReferenceCount());  // the manager let go with the target
    EXPECT_EQ(2u, m_scene->getChildrenCount());         // remover gone; readded and later stay
    m_director->mainLoop(0.0f);
    EXPECT_EQ("later' readded'", stepped(journal));
    EXPECT_EQ(1u, readded->getNumberOfRunningActions());
    EXPECT_EQ(1u, later->getNumberOfRunningActions());
    detachedProbe->release();
}

// Many targets (the manager's index grows several times), their actions
// removed in a scattered order, some paused and some run anew: each target
// answers for itself alone and the frame moves exactly the running ones.
TEST_F(ActionsTest, ManyTargetsAnswerForThemselvesAfterScatteredRemovals) {
    constexpr int kNodes = 300;
    std::vector<Node*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        nodes.push_back(freshNode());
        nodes.back()->runAction(MoveBy::create(5, Vec2(5, 0)));
    }
    std::vector<int> actions(kNodes, 1);
    for (int k = 0; k < kNodes; ++k) {
        const int i = (k * 113) % kNodes;  // 113 and 300 share no factor: every node once
        if (i % 5 < 3) {
            nodes[i]->stopAllActions();
            actions[i] = 0;
        }
    }
    for (int i = 0; i < kNodes; i += 4) {
        nodes[i]->pauseSchedulerAndActions();
    }
    for (int i = 0; i < kNodes; i += 3) {
        if (actions[i] == 0) {
            nodes[i]->runAction(MoveBy::create(5, Vec2(5, 0)));
            actions[i] = 1;
        }
    }
    ActionManager* manager = m_director->getActionManager();
    for (int i = 0; i < kNodes; ++i) {
        ASSERT_EQ(static_cast<size_t>(actions[i]), nodes[i]->getNumberOfRunningActions()) << i;
        // A pause holds only for a target that kept its actions meanwhile.
        const bool paused = i % 4 == 0 && i % 5 >= 3;
        ASSERT_EQ(paused, manager->isTargetPaused(nodes[i])) << i;
    }
    m_director->mainLoop(1.0f);
    for (int i = 0; i < kNodes; ++i) {
        const bool moves = actions[i] == 1 && !(i % 4 == 0 && i % 5 >= 3);
        EXPECT_FLOAT_EQ(moves ? 1.0f : 0.0f, nodes[i]->getPosition().x) << i;
    }
}

// The action manager's target index against a plain map: keys made to share
// a home slot (runs that wrap around the table's end included), erased from
// the middle and the ends of their runs in several orders, then many keys
// that collide as addresses do, erased and put back as the table grows.
TEST(TargetIndexTest, AnswersAsAMapThroughCollisionsRemovalsAndGrowth) {
    using Index = TargetIndex<int>;
    auto key = [](uintptr_t n) { return reinterpret_cast<const void*>(n << 4); };
    auto check = [](const Index& index, const std::map<const void*, int*>& want, const std::string& what) {
        ASSERT_EQ(want.size(), index.size()) << what;
        for (const auto& [k, v] : want) {
            ASSERT_EQ(v, index.find(k)) << what;
        }
    };
    // 16 slots (shift 60): keys whose probes start at slots 3, 4, 15 and 0.
    auto keysAt = [&](size_t slot, int count) {
        std::vector<const void*> keys;
        for (uintptr_t n = 1; static_cast<int>(keys.size()) < count; ++n) {
            if (Index::home(key(n), 60) == slot) {
                keys.push_back(key(n));
            }
        }
        return keys;
    };
    std::vector<const void*> keys;
    for (auto [slot, count] : {std::pair<size_t, int>{3, 3}, {4, 1}, {15, 2}, {0, 2}}) {
        for (const void* k : keysAt(slot, count)) {
            keys.push_back(k);
        }
    }
    std::vector<int> values(keys.size());
    const std::vector<std::vector<size_t>> orders = {{0, 1, 2, 3, 4, 5, 6, 7},
                                                     {1, 4, 6, 0, 7, 2, 5, 3},
                                                     {7, 6, 5, 4, 3, 2, 1, 0},
                                                     {4, 0, 5, 3, 7, 1, 6, 2}};
    for (const auto& order : orders) {
        Index index;
        std::map<const void*, int*> want;
        for (size_t i = 0; i < keys.size(); ++i) {
            index.insert(keys[i], &values[i]);
            want[keys[i]] = &values[i];
        }
        ASSERT_EQ(16u, index.slots());
        for (size_t i : order) {
            index.erase(keys[i]);
            index.erase(keys[i]);  // a second time: nothing
            want.erase(keys[i]);
            EXPECT_EQ(nullptr, index.find(keys[i]));
            check(index, want, "erased " + std::to_string(i));
        }
    }
    // Addresses 16 bytes apart from a few blocks, as a heap gives them.
    Index index;
    std::map<const void*, int*> want;
    std::vector<int> many(4000);
    uint64_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return seed >> 33;
    };
    for (size_t i = 0; i < many.size(); ++i) {
        const void* k = key(1000 + (i % 4) * 100000 + i * 3);
        if (want.count(k) == 0) {
            index.insert(k, &many[i]);
            want[k] = &many[i];
        }
        if (next() % 3 == 0) {
            auto it = want.begin();
            std::advance(it, static_cast<long>(next() % want.size()));
            index.erase(it->first);
            want.erase(it);
        }
    }
    check(index, want, "after the mixed run");
    EXPECT_EQ(nullptr, index.find(nullptr));
    EXPECT_EQ(nullptr, index.find(key(7)));
}

// The motions added for the game's ready-made sequences: each 1 s action read
// at 0.25 s, 0.5 s and its end; then a copy taken while the original runs is
// run on a second node set up the same way and must move from its own start
// (the original going on untouched); then the reverse, run after the action,
// must bring the value back (NAN: the action has no reverse).
TEST_F(ActionsTest, MotionsCopiesAndReversesAsATable) {
    struct Case {
        const char* name;
        std::function<void(Node*)> setUp;
        std::function<FiniteTimeAction*()> make;
        std::function<float(Node*)> read;
        float atQuarter;
        float atHalf;
        float atEnd;
        float afterReverse;
    };
    auto x = [](Node* n) { return n->getPosition().x; };
    auto y = [](Node* n) { return n->getPosition().y; };
    auto skewX = [](Node* n) { return n->getSkewX(); };
    auto skewY = [](Node* n) { return n->getSkewY(); };
    auto sx = [](Node* n) { return n->getScaleX(); };
    auto rot = [](Node* n) { return n->getRotation(); };
    auto opacity = [](Node* n) { return float(n->getOpacity()); };
    auto red = [](Node* n) { return float(n->getColor().r); };
    auto none = [](Node*) {};
    auto at10 = [](Node* n) { n->setPosition(10, 0); };
    const BezierConfig curve{Vec2(100, 0), Vec2(0, 100), Vec2(100, 100)};
    const float kNone = NAN;
    const std::vector<Case> cases = {
        {"SkewBy x", none, [] { return SkewBy::create(1, -15, 15); }, skewX, -3.75f, -7.5f, -15, 0},
        {"SkewBy y", none, [] { return SkewBy::create(1, -15, 15); }, skewY, 3.75f, 7.5f, 15, 0},
        {"JumpBy x", at10, [] { return JumpBy::create(1, Vec2(100, 0), 20, 2); }, x, 35, 60, 110, 10},
        {"JumpBy hop", at10, [] { return JumpBy::create(1, Vec2(100, 0), 20, 2); }, y, 20, 0, 0, 0},
        {"BezierTo x", none, [curve] { return BezierTo::create(1, curve); }, x, 15.625f, 50, 100, kNone},
        {"BezierTo y", none, [curve] { return BezierTo::create(1, curve); }, y, 56.25f, 75, 0, kNone},
        {"MoveBy", at10, [] { return MoveBy::create(1, Vec2(-40, 0)); }, x, 0, -10, -30, 10},
        {"ScaleBy", [](Node* n) { n->setScale(2.0f); }, [] { return ScaleBy::create(1, 1.5f); }, sx, 2.25f,
         2.5f, 3.0f, 2.0f},
        {"RotateBy", none, [] { return RotateBy::create(1, 90); }, rot, 22.5f, 45, 90, 0},
        {"FadeBy", [](Node* n) { n->setOpacity(200); }, [] { return FadeBy::create(1, -100); }, opacity, 175,
         150, 100, 200},
        {"TintBy", [](Node* n) { n->setColor(Color3B(100, 0, 0)); },
         [] { return TintBy::create(1, 100, 0, 0); }, red, 125, 150, 200, 100},
        {"MoveTo", at10, [] { return MoveTo::create(1, Vec2(50, 0)); }, x, 20, 30, 50, kNone},
        {"Sequence of moves", none,
         [] {
             return Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 5))});
         },
         x, 5, 10, 10, 0},
        {"Spawn", none,
         [] {
             return Spawn::create({MoveBy::create(1, Vec2(8, 0)), ScaleBy::create(1, 2.0f)});
         },
         x, 2, 4, 8, 0},
        {"Repeat", none, [] { return Repeat::create(MoveBy::create(0.5f, Vec2(4, 0)), 2); }, x, 2, 4, 8, 0},
        {"EaseIn", none, [] { return EaseIn::create(MoveBy::create(1, Vec2(100, 0)), 2.0f); }, x, 6.25f, 25,
         100, 0},
        {"DelayTime", at10, [] { return DelayTime::create(1); }, x, 10, 10, 10, 10},
    };
    for (const Case& c : cases) {
        Node* node = freshNode();
        c.setUp(node);
        FiniteTimeAction* action = c.make();
        node->runAction(action);
        m_director->mainLoop(0.25f);
        EXPECT_NEAR(c.atQuarter, c.read(node), 1e-3) << c.name << " at 0.25";

        Node* twin = freshNode();
        c.setUp(twin);
        twin->runAction(action->copy());
        m_director->mainLoop(0.25f);
        EXPECT_NEAR(c.atHalf, c.read(node), 1e-3) << c.name << " at 0.5";
        EXPECT_NEAR(c.atQuarter, c.read(twin), 1e-3) << c.name << ": the copy at its 0.25";
        m_director->mainLoop(1.0f);
        EXPECT_NEAR(c.atEnd, c.read(node), 1e-4) << c.name << " at the end";
        EXPECT_NEAR(c.atEnd, c.read(twin), 1e-4) << c.name << ": the copy at the end";
        EXPECT_EQ(0u, node->getNumberOfRunningActions()) << c.name;

        FiniteTimeAction* back = c.make()->reverse();
        if (std::isnan(c.afterReverse)) {
            EXPECT_EQ(nullptr, back) << c.name;
            continue;
        }
        ASSERT_NE(nullptr, back) << c.name;
        EXPECT_FLOAT_EQ(c.make()->getDuration(), back->getDuration()) << c.name;
        node->runAction(back);
        m_director->mainLoop(2.0f);
        EXPECT_NEAR(c.afterReverse, c.read(node), 1e-4) << c.name << " after its reverse";
    }
    EXPECT_TRUE(logged("has no reverse"));
}

TEST_F(ActionsTest, ReverseOfASequenceRunsItsPartsBackwards) {
    Node* node = freshNode();
    std::vector<std::string> calls;
    Sequence* forward =
        Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)),
                          CallFunc::create([&] { calls.push_back("call"); }), SkewBy::create(0.5f, 20, 0)});
    forward->retain();  // kept past its run to build the reverse
    node->runAction(forward);
    m_director->mainLoop(1.0f);
    ASSERT_EQ(1u, calls.size());
    node->runAction(forward->reverse());
    forward->release();
    m_director->mainLoop(0.25f);  // the skew comes back first
    EXPECT_FLOAT_EQ(10.0f, node->getSkewX());
    EXPECT_FLOAT_EQ(10.0f, node->getPosition().x);
    m_director->mainLoop(0.5f);
    EXPECT_EQ(2u, calls.size());
    EXPECT_FLOAT_EQ(5.0f, node->getPosition().x);
    m_director->mainLoop(1.0f);
    EXPECT_FLOAT_EQ(0.0f, node->getPosition().x);
    EXPECT_FLOAT_EQ(0.0f, node->getSkewX());
    // One part without a reverse: the sequence has none.
    EXPECT_EQ(nullptr,
              Sequence::create({MoveBy::create(1, Vec2(1, 0)), MoveTo::create(1, Vec2())})->reverse());
}

TEST_F(ActionsTest, RepeatForeverKeepsExactTimeOnTheClock) {
    m_director->setAnimationInterval(1.0 / 30);
    Node* node = freshNode();
    int rounds = 0;
    auto* forever = RepeatForever::create(
        Sequence::create({MoveBy::create(0.25f, Vec2(1, 0)), CallFunc::create([&] { ++rounds; })}));
    node->runAction(forever);
    EXPECT_EQ(30u, m_director->advance(1.0));  // 30 frames of 1/30 s: exactly four rounds
    EXPECT_EQ(4, rounds);
    EXPECT_NEAR(4.0f, node->getPosition().x, 1e-4);
    EXPECT_FALSE(forever->isDone());
    m_director->mainLoop(0.35f);  // time left over starts the next round
    EXPECT_EQ(5, rounds);
    EXPECT_NEAR(5.4f, node->getPosition().x, 1e-4);
    m_director->mainLoop(1.0f);  // a long frame finishes several rounds
    EXPECT_EQ(9, rounds);
    EXPECT_NEAR(9.4f, node->getPosition().x, 1e-4);
    EXPECT_EQ(1u, node->getNumberOfRunningActions());
    node->stopAction(forever);
    m_director->mainLoop(1.0f);
    EXPECT_EQ(9, rounds);

    // The walking sway: a lean and its reverse, for ever; whole rounds end upright.
    Node* walker = freshNode();
    SkewBy* lean = SkewBy::create(0.2f, -15, 15);
    walker->runAction(RepeatForever::create(Sequence::create({lean, lean->reverse()})));
    const float expected[] = {-15, 0, -15, 0, -15};  // every 0.2 s
    for (float skew : expected) {
        m_director->advance(0.2);
        EXPECT_NEAR(skew, walker->getSkewX(), 1e-3);
        EXPECT_NEAR(-skew, walker->getSkewY(), 1e-3);
    }
    EXPECT_EQ(nullptr, RepeatForever::create(nullptr));
}

// The bead of the wood game: down 290 in 1 s and back up, for ever, inside a
// speed wrapper whose factor changes while it runs.
TEST_F(ActionsTest, SpeedScalesTimeAndTakesANewFactorAtOnce) {
    Node* bead = freshNode();
    auto* swing = RepeatForever::create(
        Sequence::create({MoveBy::create(1.0f, Vec2(0, -290)), MoveBy::create(1.0f, Vec2(0, 290))}));
    Speed* speed = Speed::create(swing, 1.0f);
    speed->setTag(999);
    bead->runAction(speed);
    m_director->advance(0.5);
    EXPECT_NEAR(-145.0f, bead->getPosition().y, 1e-3);
    // Faster from here on, without a restart: the bead goes on from where it is.
    static_cast<Speed*>(bead->getActionByTag(999))->setSpeed(2.0f);
    m_director->advance(0.25);
    EXPECT_NEAR(-290.0f, bead->getPosition().y, 1e-3);
    m_director->advance(0.5);
    EXPECT_NEAR(0.0f, bead->getPosition().y, 1e-3);
    EXPECT_FALSE(speed->isDone());
    EXPECT_FLOAT_EQ(2.0f, speed->getSpeed());

    // A finite inner action: the wrapper ends with it, at the scaled time.
    Node* mover = freshNode();
    mover->runAction(Speed::create(MoveBy::create(1.0f, Vec2(10, 0)), 4.0f));
    m_director->mainLoop(0.125f);
    EXPECT_NEAR(5.0f, mover->getPosition().x, 1e-3);
    m_director->mainLoop(0.2f);
    EXPECT_NEAR(10.0f, mover->getPosition().x, 1e-3);
    EXPECT_EQ(0u, mover->getNumberOfRunningActions());

    // Stopped by a negative factor, never run backwards; copies keep the factor.
    Speed* held = Speed::create(MoveBy::create(1.0f, Vec2(10, 0)), -1.0f);
    EXPECT_FLOAT_EQ(0.0f, held->getSpeed());
    Node* still = freshNode();
    still->runAction(held);
    m_director->advance(1.0);
    EXPECT_FLOAT_EQ(0.0f, still->getPosition().x);
    Speed* twin = speed->copy();
    ASSERT_NE(nullptr, twin);
    EXPECT_FLOAT_EQ(2.0f, twin->getSpeed());
    EXPECT_EQ(nullptr, Speed::create(nullptr, 1.0f));
}

// Four blinks in 1 s: hidden in the first half of each quarter, shown in the
// second, and the visibility it found given back when it ends or is stopped.
TEST_F(ActionsTest, BlinkHidesInTheFirstHalfOfEachSliceAndGivesTheVisibilityBack) {
    m_director->setAnimationInterval(1.0 / 100);
    Node* node = freshNode();
    node->runAction(Blink::create(1.0f, 4));
    const struct {
        double at;
        bool visible;
    } steps[] = {{0.05, false}, {0.20, true}, {0.30, false}, {0.45, true}, {0.55, false}, {0.95, true}};
    double now = 0.0;
    for (const auto& s : steps) {
        m_director->advance(s.at - now);
        now = s.at;
        EXPECT_EQ(s.visible, node->isVisible()) << "at " << s.at;
    }
    m_director->advance(0.1);
    EXPECT_TRUE(node->isVisible()) << "given back at the end";
    EXPECT_EQ(0u, node->getNumberOfRunningActions());

    // Started on a hidden node it ends hidden; stopped halfway it is given back.
    Node* hidden = freshNode();
    hidden->setVisible(false);
    hidden->runAction(Blink::create(0.5f, 2));
    m_director->advance(0.2);
    EXPECT_TRUE(hidden->isVisible());
    m_director->advance(0.5);
    EXPECT_FALSE(hidden->isVisible());
    Node* warned = freshNode();
    Action* forever = warned->runAction(RepeatForever::create(Blink::create(1.0f, 4)));
    m_director->advance(2.05);
    EXPECT_FALSE(warned->isVisible()) << "for ever: the ninth blink's hidden half";
    warned->stopAction(forever);
    EXPECT_TRUE(warned->isVisible());
    // stopAllActions only drops the actions (the engine's rule): the
    // visibility stays as the last step left it.
    warned->runAction(Blink::create(1.0f, 4));
    m_director->advance(0.05);
    warned->stopAllActions();
    EXPECT_FALSE(warned->isVisible());

    // No blinks: nothing changes; copies and reverses blink alike.
    Node* steady = freshNode();
    steady->runAction(Blink::create(1.0f, 0));
    m_director->advance(0.1);
    EXPECT_TRUE(steady->isVisible());
    Blink* blink = Blink::create(2.0f, 3);
    for (Blink* other : {blink->copy(), blink->reverse()}) {
        EXPECT_FLOAT_EQ(2.0f, other->getDuration());
        EXPECT_EQ(3u, other->getBlinks());
    }
}

TEST_F(ActionsTest, InstantShowHidePlaceAndRemoveSelf) {
    Node* node = freshNode();
    node->retain();
    node->runAction(Sequence::create({Hide::create(), DelayTime::create(0.5f), Show::create()->reverse(),
                                      Place::create(Vec2(7, 8)), DelayTime::create(0.5f),
                                      Hide::create()->reverse(), RemoveSelf::create()}));
    m_director->mainLoop(0.25f);
    EXPECT_FALSE(node->isVisible());
    m_director->mainLoop(0.5f);
    EXPECT_FALSE(node->isVisible());  // the reverse of Show hides
    EXPECT_EQ(Vec2(7, 8), node->getPosition());
    EXPECT_EQ(node->getParent(), m_scene);
    m_director->mainLoop(0.5f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(nullptr, node->getParent());  // removed with cleanup: nothing runs on it any more
    EXPECT_EQ(0u, node->getNumberOfRunningActions());
    EXPECT_EQ(nullptr, Place::create(Vec2())->reverse());
    node->release();
}

TEST_F(ActionsTest, AnimateStepsFramesOnTheVirtualClock) {
    m_director->setAnimationInterval(0.05);
    Texture2D* texture = Texture2D::create("strip.png", nullptr, 0);
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 3; ++i) {
        frames.push_back(
            SpriteFrame::create(texture, Rect(10.0f * i, 0, 10, 10), false, Vec2(), Size(10, 10)));
    }
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    AnimationCache::getInstance()->addAnimation(animation, "strip");
    ASSERT_EQ(animation, AnimationCache::getInstance()->animationByName("strip"));

    Sprite* sprite = Sprite::createWithTexture(texture, Rect(90, 0, 10, 10));
    m_scene->addChild(sprite);
    Animate* animate = Animate::create(AnimationCache::getInstance()->animationByName("strip"));
    EXPECT_FLOAT_EQ(0.6f, animate->getDuration());
    animate->retain();  // kept past its run to build the reverse
    sprite->runAction(animate);
    auto shown = [sprite] { return sprite->getTextureRect().origin.x; };
    // Read half-way between frame changes: at 0.025 s, then every 0.05 s.
    const std::vector<float> expected = {0, 0, 10, 10, 20, 20, 0, 0, 10, 10, 20, 20};
    m_director->mainLoop(0.025f);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i], shown()) << "at " << 0.025 + 0.05 * i << " s";
        m_director->advance(0.05);
    }
    EXPECT_EQ(90.0f, shown());  // the end: the original picture is back
    EXPECT_EQ(0u, sprite->getNumberOfRunningActions());

    // The reverse plays the frames the other way; its copy has its own animation.
    Animate* back = animate->reverse();
    animate->release();
    Animate* copy = back->copy();
    EXPECT_NE(back->getAnimation(), copy->getAnimation());
    sprite->runAction(back);
    m_director->mainLoop(0.025f);
    EXPECT_EQ(20.0f, shown());
    m_director->mainLoop(0.25f);
    EXPECT_EQ(0.0f, shown());
    m_director->advance(1.0);
    EXPECT_EQ(90.0f, shown());
    AnimationCache::destroyInstance();
}
