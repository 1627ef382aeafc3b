#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "support/EngineTestFixture.h"

using engine::AutoreleasePool;
using engine::Node;

namespace {
class Probe : public Node {
  public:
    explicit Probe(bool* destroyed) : m_destroyed(destroyed) {}
    ~Probe() override { *m_destroyed = true; }

  private:
    bool* m_destroyed;
};
}  // namespace

class RefTest : public EngineTestFixture {};

TEST_F(RefTest, CountsAndPoolAcrossOneFrame) {
    AutoreleasePool* pool = AutoreleasePool::getCurrent();
    ASSERT_EQ(0u, pool->getObjectCount());

    Node* kept = Node::create();  // count 1, owned by the pool
    Node* parent = Node::create();
    EXPECT_EQ(1u, kept->getReferenceCount());
    EXPECT_EQ(1u, kept->getAutoreleaseCount());
    EXPECT_EQ(2u, pool->getObjectCount());
    EXPECT_TRUE(pool->contains(kept));

    parent->retain();
    parent->addChild(kept);
    EXPECT_EQ(2u, kept->getReferenceCount());
    EXPECT_EQ(2u, parent->getReferenceCount());

    m_director->mainLoop(1.0f / 30);
    EXPECT_EQ(0u, pool->getObjectCount());
    EXPECT_FALSE(pool->contains(kept));
    EXPECT_EQ(1u, kept->getReferenceCount());  // the parent's
    EXPECT_EQ(0u, kept->getAutoreleaseCount());
    EXPECT_EQ(1u, parent->getReferenceCount());  // our retain

    parent->release();  // frees the parent and with it the child
}

TEST_F(RefTest, UnheldObjectIsFreedAtTheEndOfTheFrameNotBefore) {
    bool destroyed = false;
    auto* probe = new Probe(&destroyed);
    probe->autorelease();
    probe->autorelease();  // two pool entries need two references
    probe->retain();
    EXPECT_EQ(2u, AutoreleasePool::getCurrent()->getObjectCount());
    EXPECT_EQ(2u, probe->getAutoreleaseCount());
    m_director->advance(0.0);  // no whole frame: nothing happens
    EXPECT_FALSE(destroyed);
    m_director->mainLoop(0.0f);
    EXPECT_TRUE(destroyed);
}

TEST_F(RefTest, ObjectsAutoreleasedWhileThePoolEmptiesWaitForTheNextFrame) {
    bool destroyed = false;
    class Chain : public Node {
      public:
        Probe* next = nullptr;
        ~Chain() override {
            if (next != nullptr) {
                next->autorelease();  // handed to the pool during its clear
            }
        }
    };
    auto* chain = new Chain();
    chain->next = new Probe(&destroyed);
    chain->autorelease();
    m_director->mainLoop(0.0f);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(1u, AutoreleasePool::getCurrent()->getObjectCount());
    m_director->mainLoop(0.0f);
    EXPECT_TRUE(destroyed);
}

TEST_F(RefTest, ReleaseAtCountZeroIsRefusedAndLogged) {
    class SelfReleasing : public Node {
      public:
        ~SelfReleasing() override { release(); }  // a faulty back reference
    };
    auto* node = new SelfReleasing();
    node->release();  // reaches 0: destructor runs and releases once more
    EXPECT_TRUE(logged("reference count is already 0"));
}

TEST_F(RefTest, DeletedWhileInThePoolLeavesNoDanglingEntry) {
    auto* node = Node::create();
    node->retain();
    delete node;  // bypasses the counts: the pool must forget it
    EXPECT_EQ(0u, AutoreleasePool::getCurrent()->getObjectCount());
    EXPECT_TRUE(logged("pending autorelease"));
    m_director->mainLoop(0.0f);
}

TEST_F(RefTest, RetainAndReleaseThroughARefReachAnOverridingClass) {
    // A node that follows its own holders, as an animated node that stops
    // its animation with its last owner does.
    struct Counts {
        int retains = 0;
        int releases = 0;
        bool destroyed = false;
    };
    class Watched : public Node {
      public:
        explicit Watched(Counts* counts) : m_counts(counts) {}
        ~Watched() override { m_counts->destroyed = true; }
        void retain() override {
            ++m_counts->retains;
            Node::retain();
        }
        void release() override {
            ++m_counts->releases;
            Node::release();
        }

      private:
        Counts* m_counts;
    };
    Counts counts;
    engine::Ref* ref = new Watched(&counts);
    ref->retain();
    EXPECT_EQ(1, counts.retains);
    ref->release();
    EXPECT_EQ(1, counts.releases);
    EXPECT_FALSE(counts.destroyed);

    // Engine code holds it only as a Ref* or Node*: a parent and a user object.
    Node* parent = Node::create();
    parent->addChild(static_cast<Node*>(ref));
    ref->release();  // the creator's reference; the parent keeps it
    EXPECT_FALSE(counts.destroyed);
    parent->removeAllChildren();
    EXPECT_TRUE(counts.destroyed);
    EXPECT_EQ(counts.retains + 1, counts.releases);  // every retain, and the creator's reference
}
