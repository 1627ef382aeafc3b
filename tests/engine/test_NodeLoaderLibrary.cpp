// The process-wide node-loader library: what the game adds there reaches
// every default library made afterwards, and only those.
#include <gtest/gtest.h>

#include "engine/layout/NodeLoader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "support/EngineTestFixture.h"

using namespace engine;

namespace {

class NodeLoaderLibraryTest : public EngineTestFixture {
  protected:
    void TearDown() override {
        NodeLoaderLibrary::destroyInstance();
        EngineTestFixture::TearDown();
    }
};

TEST_F(NodeLoaderLibraryTest, DefaultLibrariesCopyTheProcessWideLoadersMadeBeforeThem) {
    NodeLoaderLibrary* before = NodeLoaderLibrary::createDefault();
    const size_t standard = before->size();
    EXPECT_EQ(nullptr, NodeLoaderLibrary::getInstanceIfExists()) << "made only when asked for";

    NodeLoader* added = NodeLoader::create();
    LayerLoader* replacing = LayerLoader::create();
    NodeLoaderLibrary::getInstance()->registerNodeLoader("CCGameOwn", added);
    NodeLoaderLibrary::getInstance()->registerNodeLoader("CCSprite", replacing);

    NodeLoaderLibrary* after = NodeLoaderLibrary::createDefault();
    EXPECT_EQ(added, after->getNodeLoader("CCGameOwn"));
    EXPECT_EQ(replacing, after->getNodeLoader("CCSprite"))
        << "the process-wide loader wins over the standard one";
    EXPECT_NE(nullptr, after->getNodeLoader("CCLayer"));
    EXPECT_EQ(standard + 1, after->size());
    EXPECT_EQ(nullptr, before->getNodeLoader("CCGameOwn")) << "a library made before keeps what it had";
    EXPECT_EQ(nullptr, NodeLoaderLibrary::create()->getNodeLoader("CCGameOwn"))
        << "an empty library stays empty";

    // A copy holds its own reference: the loader outlives the process-wide library.
    after->retain();
    NodeLoaderLibrary::destroyInstance();
    EXPECT_EQ(nullptr, NodeLoaderLibrary::getInstanceIfExists());
    EXPECT_EQ(added, after->getNodeLoader("CCGameOwn"));
    EXPECT_EQ(standard, NodeLoaderLibrary::createDefault()->size());
    after->release();
}

// A name registered again keeps one entry holding one reference to its
// latest loader; the one it replaced is given back, also when it is the same.
TEST_F(NodeLoaderLibraryTest, RegisteringANameAgainHoldsOnlyItsLatestLoader) {
    NodeLoaderLibrary* library = NodeLoaderLibrary::create();
    NodeLoader* first = NodeLoader::create();
    NodeLoader* second = NodeLoader::create();
    const unsigned unheld = first->getReferenceCount();
    library->registerNodeLoader("Kind", first);
    EXPECT_EQ(unheld + 1, first->getReferenceCount());
    library->registerNodeLoader("Kind", second);
    library->registerNodeLoader("Kind", second);
    EXPECT_EQ(unheld, first->getReferenceCount());
    EXPECT_EQ(unheld + 1, second->getReferenceCount());
    EXPECT_EQ(second, library->getNodeLoader("Kind"));
    EXPECT_EQ(1u, library->size());
    library->unregisterNodeLoader("Kind");
    EXPECT_EQ(unheld, second->getReferenceCount());
    EXPECT_EQ(nullptr, library->getNodeLoader("Kind"));
    EXPECT_EQ(0u, library->size());
}

// Answers come from the table as it is now, however often a name was asked
// for before: withdrawn, replaced, purged, or sharing its recent slot with
// other names (same length and letters where the slot looks).
TEST_F(NodeLoaderLibraryTest, AnswersFollowRegistrationsAfterRepeatedLookups) {
    NodeLoaderLibrary* library = NodeLoaderLibrary::create();
    NodeLoader* first = NodeLoader::create();
    NodeLoader* second = LayerLoader::create();
    const char* const names[] = {"CCSprite", "CCLayer", "CCBFile", "CCNode", "ABxDEF", "ABzDEF", "A"};
    for (const char* name : names) {
        library->registerNodeLoader(name, first);
    }
    for (int round = 0; round < 3; ++round) {
        for (const char* name : names) {
            EXPECT_EQ(first, library->getNodeLoader(name)) << name;
        }
    }
    EXPECT_EQ(nullptr, library->getNodeLoader("ABwDEF")) << "a name of the same shape, never registered";
    EXPECT_EQ(nullptr, library->getNodeLoader(""));

    library->unregisterNodeLoader("ABxDEF");
    EXPECT_EQ(nullptr, library->getNodeLoader("ABxDEF"));
    EXPECT_EQ(first, library->getNodeLoader("ABzDEF"));
    library->registerNodeLoader("CCSprite", second);
    EXPECT_EQ(second, library->getNodeLoader("CCSprite"));
    EXPECT_EQ(first, library->getNodeLoader("CCLayer"));
    library->purge();
    for (const char* name : names) {
        EXPECT_EQ(nullptr, library->getNodeLoader(name)) << name;
    }
    library->registerNodeLoader("CCLayer", second);
    EXPECT_EQ(second, library->getNodeLoader("CCLayer"));
}

// A name offered and withdrawn around every read (as the panel registry
// does) is known exactly while it is offered, holds its loader only then, and
// a withdrawn name of the process-wide library reaches no default library.
TEST_F(NodeLoaderLibraryTest, NamesOfferedAndWithdrawnRoundAfterRound) {
    const size_t standard = NodeLoaderLibrary::createDefault()->size();
    NodeLoaderLibrary* library = NodeLoaderLibrary::create();
    NodeLoader* row = NodeLoader::create();
    const unsigned unheld = row->getReferenceCount();
    library->registerNodeLoader("CCNode", NodeLoader::create());
    for (int round = 0; round < 3; ++round) {
        library->registerNodeLoader("SingleItemPanel", row);
        EXPECT_EQ(row, library->getNodeLoader("SingleItemPanel"));
        EXPECT_EQ(2u, library->size());
        EXPECT_EQ(unheld + 1, row->getReferenceCount());
        library->unregisterNodeLoader("SingleItemPanel");
        library->unregisterNodeLoader("SingleItemPanel");  // twice: the second does nothing
        EXPECT_EQ(nullptr, library->getNodeLoader("SingleItemPanel"));
        EXPECT_EQ(1u, library->size());
        EXPECT_EQ(unheld, row->getReferenceCount());
    }

    NodeLoaderLibrary::getInstance()->registerNodeLoader("CCGameOwn", row);
    NodeLoaderLibrary::getInstance()->unregisterNodeLoader("CCGameOwn");
    NodeLoaderLibrary* copy = NodeLoaderLibrary::createDefault();
    EXPECT_EQ(nullptr, copy->getNodeLoader("CCGameOwn"));
    EXPECT_EQ(standard, copy->size());
    EXPECT_EQ(unheld, row->getReferenceCount());
}

}  // namespace
