// Three small scene pieces on a running scene and the virtual clock: the
// writing that fades in and out (its wall clock hooked and advanced with the
// virtual one), the flying sprite and the panel laid out by box sizers.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "CCBoxSizer.h"
#include "ExpandablePanel.h"
#include "FadeInAndOut.h"
#include "FlyObeject.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"

namespace {

using engine::Size;
using engine::Vec2;

// A global and not a fixture member, because the clock hook is a lambda without captures and can't
// reach anything that belongs to a fixture object.
int32_t g_now = 0;  // the fade's wall clock, in milliseconds

class ScenePiecesTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        m_director->getOpenGLView()->setFrameSize(480, 320);
        m_director->getOpenGLView()->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::SHOW_ALL);
        m_scene = engine::Scene::create();
        m_director->runWithScene(m_scene);
        m_director->mainLoop(0.0f);
        // Set afresh for each test: the value outlives the fixture, and the wrap test leaves it
        // negative.
        g_now = 1000;
        FadeInAndOut::setClock([] { return g_now; });
    }
    void TearDown() override {
        FadeInAndOut::setClock(nullptr);
        for (engine::Node* node : m_held) {
            node->release();
        }
        EngineTestFixture::TearDown();
    }
    // Both clocks move on together.
    void advance(double seconds) {
        m_director->advance(seconds);
        // Added as unsigned, since signed overflow is undefined and the wrap test pushes the clock
        // past its maximum: 2147483547 + 200 comes out as -2147483549. The 0.5 rounds to the
        // nearest millisecond, so a product that falls just short of 300 still counts as 300.
        g_now = static_cast<int32_t>(static_cast<uint32_t>(g_now) +
                                     static_cast<uint32_t>(seconds * 1000.0 + 0.5));
    }
    template <class T>
    T* hold(T* node) {
        // For nodes that leave their parent, or never get one, while the test still reads them.
        // The extra reference lasts until TearDown.
        node->retain();
        m_held.push_back(node);
        return node;
    }
    // A fade panel read from a layout through a test library that knows it.
    FadeInAndOut* fade() {
        // Starts from the default loaders, which cover the plain nodes, and adds the one for the
        // custom class; without it the cast below would find no FadeInAndOut.
        engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
        library->registerNodeLoader("FadeInAndOut", FadeInAndOut::Loader::loader());
        engine::LayoutReader* reader = engine::LayoutReader::create(library);
        const std::string xml = R"(<layout>
  <node class="CCLayer" customClass="FadeInAndOut" memberName="ignored">
    <node class="CCSprite" memberName="writing" opacity="0"/>
    <node class="CCNode" memberName="other"/>
  </node>
</layout>)";
        auto* panel = dynamic_cast<FadeInAndOut*>(reader->readNodeGraphFromData(xml.data(), xml.size()));
        EXPECT_NE(nullptr, panel);
        EXPECT_TRUE(reader->getReport().unboundMembers.empty()) << "every member name is accepted";
        return panel != nullptr ? hold(panel) : nullptr;
    }
    // Reads the first child, so writing has to stay ahead of other in the layout above.
    static uint8_t opacity(FadeInAndOut* panel) { return panel->getChildren().front()->getOpacity(); }
    static bool tapBegan(FadeInAndOut* panel) {
        engine::Touch* touch = engine::Touch::create(0, Vec2(240, 160));
        const bool claimed = panel->ccTouchBegan(touch);
        touch->release();
        return claimed;
    }

    engine::Scene* m_scene = nullptr;
    std::vector<engine::Node*> m_held;
};

TEST_F(ScenePiecesTest, ATapDuringTheFadeInShowsTheWritingAndStartsTheFadeOut) {
    FadeInAndOut* panel = fade();
    ASSERT_NE(nullptr, panel);
    m_scene->addChild(panel);
    EXPECT_TRUE(engine::TouchDispatcher::getInstance()->isRegistered(panel)) << "touches are on";
    advance(0.2);
    EXPECT_GT(opacity(panel), 0);
    EXPECT_LT(opacity(panel), 255) << "fading in";

    EXPECT_FALSE(tapBegan(panel)) << "never claimed";
    EXPECT_EQ(255, opacity(panel)) << "at once";
    // The tap starts a fade-out of half a second: after 0.25 s the opacity is 255 * 0.5, about
    // 127. The 3 either way allows for frame steps, and the further 0.3 s below runs just past the
    // end.
    advance(0.25);
    EXPECT_NEAR(127, opacity(panel), 3) << "half way out";
    EXPECT_FALSE(tapBegan(panel));
    EXPECT_NEAR(127, opacity(panel), 3) << "a second tap does nothing";
    advance(0.3);
    EXPECT_EQ(0, opacity(panel));
}

TEST_F(ScenePiecesTest, ATapAfterTheHoldDoesNothing) {
    FadeInAndOut* panel = fade();
    ASSERT_NE(nullptr, panel);
    m_scene->addChild(panel);
    // Fade-in and hold together last about 1.5 s, so this lands where the fade-out begins;
    // accepting 250 leaves room for its first steps.
    advance(1.5);
    EXPECT_GE(opacity(panel), 250) << "the hold has just ended";
    EXPECT_FALSE(tapBegan(panel));
    advance(0.25);
    EXPECT_NEAR(127, opacity(panel), 3) << "the fade-out keeps its own time";

    // A new show takes taps again.
    panel->refreshView();
    advance(0.1);
    EXPECT_LT(opacity(panel), 255);
    tapBegan(panel);
    EXPECT_EQ(255, opacity(panel));
}

TEST_F(ScenePiecesTest, TheFadeClockMayWrap) {
    FadeInAndOut* panel = fade();
    ASSERT_NE(nullptr, panel);
    // Set before the panel joins the scene, so its start time falls 100 ms short of the maximum
    // and the next 200 ms cross it. Compared directly, the start would look later than the
    // present; the difference taken modulo 2^32 is still 200.
    g_now = std::numeric_limits<int32_t>::max() - 100;
    m_scene->addChild(panel);
    advance(0.2);
    EXPECT_LT(g_now, 0) << "the clock wrapped";
    tapBegan(panel);
    EXPECT_EQ(255, opacity(panel)) << "200 ms in, across the wrap";
    advance(0.5);
    EXPECT_EQ(0, opacity(panel));
}

TEST_F(ScenePiecesTest, AWritingMemberThatIsNoSpriteLeavesNoWriting) {
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
    library->registerNodeLoader("FadeInAndOut", FadeInAndOut::Loader::loader());
    engine::LayoutReader* reader = engine::LayoutReader::create(library);
    const std::string xml = R"(<layout>
  <node class="CCLayer" customClass="FadeInAndOut"><node class="CCNode" memberName="writing"/></node>
</layout>)";
    auto* panel = dynamic_cast<FadeInAndOut*>(reader->readNodeGraphFromData(xml.data(), xml.size()));
    ASSERT_NE(nullptr, panel);
    hold(panel);
    EXPECT_TRUE(logged("not a sprite"));
    m_scene->addChild(panel);
    advance(0.2);
    EXPECT_FALSE(tapBegan(panel));
    EXPECT_EQ(255, panel->getChildren().front()->getOpacity()) << "nothing runs on the node";
    EXPECT_EQ("FadeInAndOut", panel->getTypeName());
}

// Registers a 2 by 2 frame under the given name, which is how createFlyObeject finds it, so the
// flying tests call this first.
engine::SpriteFrame* addFrame(const std::string& name) {
    engine::Image* image = fixtureImage({"WW", "WW"});
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image, name);
    image->release();
    engine::SpriteFrame* frame =
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false, Vec2(), Size(2, 2));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    return frame;
}

TEST_F(ScenePiecesTest, AFlyingSpriteWithoutADurationArrivesAndLeaves) {
    addFrame("arrow.png");
    EXPECT_EQ(nullptr, FlyObeject::createFlyObeject("no_arrow.png"));
    FlyObeject* arrow = hold(FlyObeject::createFlyObeject("arrow.png"));
    ASSERT_NE(nullptr, arrow);
    EXPECT_FLOAT_EQ(-90.0f, arrow->getRotation());
    // The destination is set before the sprite is added, since the flight starts on joining the
    // scene. A duration, where one is wanted, goes in before that too.
    arrow->setDstPosition(Vec2(300, 40));
    m_scene->addChild(arrow);
    // With no duration set, a few frames are enough. The bound of three keeps a sprite that fails
    // to leave from hanging the test; the checks after the loop then report it.
    for (int i = 0; i < 3 && arrow->getParent() != nullptr; ++i) {
        m_director->mainLoop(1.0f / 60.0f);
    }
    EXPECT_EQ(Vec2(300, 40), arrow->getPosition());
    EXPECT_EQ(nullptr, arrow->getParent());
    EXPECT_EQ(0u, arrow->getNumberOfRunningActions()) << "cleaned up";
}

TEST_F(ScenePiecesTest, AFlyingSpriteTakesItsDuration) {
    addFrame("arrow.png");
    FlyObeject* arrow = hold(FlyObeject::createFlyObeject("arrow.png"));
    arrow->setPosition(0, 0);
    arrow->setDstPosition(Vec2(200, 100));
    arrow->setDuration(0.5f);
    m_scene->addChild(arrow);
    advance(0.25);
    EXPECT_NEAR(100.0f, arrow->getPosition().x, 4.0f);
    EXPECT_EQ(m_scene, arrow->getParent()) << "still flying";
    advance(0.25);
    EXPECT_EQ(Vec2(200, 100), arrow->getPosition());
    // Removal is a step that follows the move, so it gets a little more time than the flight
    // itself.
    advance(0.05);
    EXPECT_EQ(nullptr, arrow->getParent());
}

TEST_F(ScenePiecesTest, TheFlyingSpritesCallbackRemovesItOnlyWithANode) {
    addFrame("arrow.png");
    FlyObeject* arrow = hold(FlyObeject::createFlyObeject("arrow.png"));
    engine::Node* parent = engine::Node::create();
    parent->addChild(arrow);
    arrow->callBackFunc(nullptr);
    EXPECT_EQ(parent, arrow->getParent());
    arrow->callBackFunc(parent);
    EXPECT_EQ(nullptr, arrow->getParent());
}

// An expandable panel with the parts a subclass supplies.
class Parted : public ExpandablePanel {
  public:
    // Does the steps of a create method by hand, so that the object is a Parted. The result is
    // autoreleased: hold it or add it to a parent to keep it.
    static Parted* make() {
        auto* panel = new Parted();
        panel->init();
        panel->autorelease();
        return panel;
    }
    // onCreate asks for the parts through these overrides; each one notes the node it made so that
    // the tests can compare by pointer.
    engine::Node* createHeader() override { return header = part(Size(100, 20)); }
    engine::Node* createContent() override { return content = part(Size(80, 30)); }
    engine::Node* createFooter() override { return footer = part(Size(100, 10)); }
    static engine::Node* part(const Size& size) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(size);
        return node;
    }
    engine::Node* header = nullptr;
    engine::Node* content = nullptr;
    engine::Node* footer = nullptr;
};

// Gives null both for an index past the end and for a child of another kind, so one check of the
// result covers both.
CCBoxSizer* sizerChild(engine::Node* node, size_t index) {
    return index < node->getChildrenCount() ? dynamic_cast<CCBoxSizer*>(node->getChildren()[index]) : nullptr;
}

TEST_F(ScenePiecesTest, AnExpandablePanelWithoutPartsHoldsOneEmptyRow) {
    ExpandablePanel* panel = hold(ExpandablePanel::create());
    ASSERT_NE(nullptr, panel);
    // The size has to come before onCreate, which builds from it: the column takes the full 300 by
    // 200, and the row takes the width of 300 with a height of 10.
    panel->setContentSize(Size(300, 200));
    panel->onCreate();
    ASSERT_EQ(1u, panel->getChildrenCount());
    CCBoxSizer* outer = sizerChild(panel, 0);
    ASSERT_NE(nullptr, outer);
    EXPECT_EQ(CCBoxSizer::TYPE_COLUMN, outer->getSizerType());
    EXPECT_EQ(CCBoxSizer::ALIGN_TOP, outer->getAlign());
    EXPECT_EQ(Size(0, 0), outer->getGap());
    EXPECT_EQ(Size(300, 200), outer->getContentSize());
    ASSERT_EQ(1u, outer->getLayoutChildren().size());
    auto* row = dynamic_cast<CCBoxSizer*>(outer->getLayoutChildren()[0]);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(CCBoxSizer::TYPE_ROW, row->getSizerType());
    EXPECT_EQ(CCBoxSizer::ALIGN_EXPAND | CCBoxSizer::ALIGN_CENTER, row->getAlign());
    EXPECT_EQ(Size(11, 0), row->getGap());
    EXPECT_EQ(Size(300, 10), row->getContentSize());
    EXPECT_TRUE(row->getLayoutChildren().empty());
    EXPECT_EQ(nullptr, panel->createBackgrond());
    EXPECT_TRUE(panel->_isKindOf("ExpandablePanel"));
    EXPECT_TRUE(panel->_isKindOf("Panel"));
    EXPECT_EQ("ExpandablePanel", panel->getTypeName());

    panel->onCreate();
    EXPECT_EQ(1u, panel->getChildrenCount()) << "built again, the earlier column went";
}

TEST_F(ScenePiecesTest, ThePartsStandInTheirSizers) {
    Parted* panel = hold(Parted::make());
    panel->setContentSize(Size(300, 200));
    panel->onCreate();
    CCBoxSizer* outer = sizerChild(panel, 0);
    ASSERT_NE(nullptr, outer);
    // Header and footer stand directly in the column, while the content goes one level down into
    // the row, so the column holds header, row, footer in that order.
    ASSERT_EQ(3u, outer->getLayoutChildren().size());
    EXPECT_EQ(panel->header, outer->getLayoutChildren()[0]);
    auto* row = dynamic_cast<CCBoxSizer*>(outer->getLayoutChildren()[1]);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(std::vector<engine::Node*>{panel->content}, row->getLayoutChildren());
    EXPECT_EQ(panel->footer, outer->getLayoutChildren()[2]);
}

TEST_F(ScenePiecesTest, AStretchingSizerGivesThePanelAndItsColumnItsSize) {
    CCBoxSizer* parent =
        CCBoxSizer::create(CCBoxSizer::TYPE_COLUMN, CCBoxSizer::ALIGN_EXPAND | CCBoxSizer::ALIGN_TOP,
                           Size(0, 0), Size(400, 600));
    m_scene->addChild(parent);
    Parted* panel = Parted::make();
    // The panel starts at a size unlike the parent's 400 by 600 and is built before it is added.
    // The column therefore already exists at the old size, and the check below can tell whether
    // the expansion reached it.
    panel->setContentSize(Size(300, 200));
    panel->onCreate();
    parent->addChild(panel);
    parent->forceExpand();
    EXPECT_EQ(Size(400, 600), panel->getContentSize());
    EXPECT_EQ(Size(400, 600), sizerChild(panel, 0)->getContentSize()) << "the column follows";

    ExpandablePanel* alone = hold(ExpandablePanel::create());
    alone->setContentSize(Size(30, 20));
    alone->onCreate();
    alone->onExpand();
    EXPECT_EQ(Size(30, 20), alone->getContentSize()) << "no parent, nothing to follow";
}

}  // namespace
