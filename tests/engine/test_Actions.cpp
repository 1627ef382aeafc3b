#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeBy.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintBy.h"
#include "engine/actions/TintTo.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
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
