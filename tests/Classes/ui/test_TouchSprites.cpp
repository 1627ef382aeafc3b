// The touch sprites through the base scene's routing, with pictures from
// fixture PNG files: the alpha hit test, the pressed look, the delegate's
// reports, the tap slop, the disabled sprite, the pass-through node and a new
// picture; the cell background; the title bar's back button over the main
// scene's sub-panel host and the chosen-index panel.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "CCExtSprite.h"
#include "CellBackGround.h"
#include "GuiManager.h"
#include "ListTitle.h"
#include "PanelMultiplex.h"
#include "StateChooseLabel.h"
#include "UiTestSupport.h"
#include "ZovScene.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/ControlButton.h"
#include "notifymanager.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"
#include "support/TempDir.h"

namespace {

using engine::Vec2;

// 64 x 64 rows: `clear` marks a transparent 16 x 16 corner ("tl" top left,
// "br" bottom right), the rest opaque white.
std::vector<std::string> picture(const std::string& clear) {
    // One character is one pixel and row 0 is the top of the picture.
    std::vector<std::string> rows(64, std::string(64, 'W'));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (clear == "tl") {
                rows[y][x] = '.';
            } else {
                // Any value but "tl" lands here. Mirroring both indexes turns 0..15 into 63..48,
                // the bottom right corner.
                rows[63 - y][63 - x] = '.';
            }
        }
    }
    return rows;
}

class Reports : public CCExtSpriteDelegate {
  public:
    void ExtSpriteTouchBegin(int id) override { heard.push_back("began " + std::to_string(id)); }
    void ExtSpriteTouched(int id) override { heard.push_back("touched " + std::to_string(id)); }
    std::vector<std::string> heard;
};

// A node beneath the sprite that claims the touches it is offered.
class Beneath : public engine::Node {
  public:
    // The node is autoreleased, so a test must add it to a parent before the next frame ends if it
    // wants to keep it.
    static Beneath* create() {
        auto* node = new Beneath();
        node->init();
        // As large as the screen, so a touch that the sprite lets through lands here wherever it
        // falls.
        node->setContentSize(engine::Size(480, 320));
        node->autorelease();
        return node;
    }
    bool ccTouchBegan(engine::Touch*) override {
        // Claiming the touch is what brings the matching end call, so a touch that got through is
        // heard as "began" and then "ended".
        heard.push_back("began");
        return true;
    }
    void ccTouchEnded(engine::Touch*) override { heard.push_back("ended"); }
    std::vector<std::string> heard;
};

// The base scene on a 480 x 320 screen with the registry behind it.
class TouchSpriteTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        // Frame and design size are equal, so the view scales by one and the coordinates in the
        // tests are screen points.
        m_director->getOpenGLView()->setFrameSize(480, 320);
        m_director->getOpenGLView()->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::SHOW_ALL);
        GuiManager::instance()->init();
        m_scene = ZovScene::create("TestScene");
        // The test's own reference keeps the scene valid until TearDown releases it, after the
        // registry has been destroyed.
        m_scene->retain();
        m_director->runWithScene(m_scene);
        // One frame makes the scene the running one before touches are sent.
        m_director->mainLoop(0.0f);
        // The frames have to be in the frame cache before the sprite is created, because create()
        // and the later picture changes look them up by these names.
        addPictureFrame("ext.png", picture("tl"));
        addPictureFrame("ext2.png", picture("br"));
        addPictureFrame("ext_touch.png", picture("br"));
        // Added before the sprite at the same z order, so it lies under the sprite and is offered
        // a touch after it.
        m_beneath = Beneath::create();
        m_scene->addChild(m_beneath);
        m_sprite = CCExtSprite::create("ext.png", 9);
        ASSERT_NE(nullptr, m_sprite);
        // The 64 x 64 sprite now covers 100 to 164 on both axes. The point 132,132 is its middle,
        // and its top left corner block is x 100 to 116, y 148 to 164.
        m_sprite->setPosition(100, 100);
        m_sprite->setDelegate(&m_reports);
        m_scene->addChild(m_sprite);
    }
    void TearDown() override {
        // The registry and the notices go first, then the scene. The pool is cleared before the
        // base class tears the engine down, so that autoreleased nodes are freed while it still
        // exists.
        GuiManager::destroy();
        notifymanager::destroyInstance();
        m_scene->release();
        engine::AutoreleasePool::getCurrent()->clear();
        EngineTestFixture::TearDown();
    }
    // The PNG file read into the texture cache, its whole picture a frame.
    void addPictureFrame(const std::string& name, const std::vector<std::string>& rows) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // whole file is on disk when the cache reads it on the next line.
        std::ofstream(m_dir.path() + name, std::ios::binary) << fixturePng(rows);
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(m_dir.path() + name);
        ASSERT_NE(nullptr, texture);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 64, 64), false, Vec2(),
                                        engine::Size(64, 64)),
            name);
    }
    // Tests count y upwards from the bottom while the dispatcher takes it from the top, so y 100
    // is sent as 220. The three helpers use touch id 0, which makes them one finger.
    void down(float x, float y) { engine::TouchDispatcher::getInstance()->handleTouchBegan(0, x, 320 - y); }
    void move(float x, float y) { engine::TouchDispatcher::getInstance()->handleTouchMoved(0, x, 320 - y); }
    void up(float x, float y) { engine::TouchDispatcher::getInstance()->handleTouchEnded(0, x, 320 - y); }
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }
    // The normal picture is the first child. The cast is unchecked, so this holds only while no
    // child is placed in front of it in the list.
    engine::Sprite* normal() const { return static_cast<engine::Sprite*>(m_sprite->getChildren().front()); }
    // Demands the scale and the light on all three colour pairs. A sprite that changed only in
    // part matches neither this nor normalLook(), so the tests ask for the look they expect and do
    // not negate the other.
    bool pressedLook() const {
        return normal()->getScale() == CCExtSprite::kPressedScale &&
               normal()->getCustomColorPair(0).x == CCExtSprite::kPressedLight &&
               normal()->getCustomColorPair(1).x == CCExtSprite::kPressedLight &&
               normal()->getCustomColorPair(2).x == CCExtSprite::kPressedLight;
    }
    bool normalLook() const {
        return normal()->getScale() == 1.0f && normal()->getCustomColorPair(0).x == 0.0f &&
               normal()->getCustomColorPair(1).x == 0.0f && normal()->getCustomColorPair(2).x == 0.0f;
    }

    TempDir m_dir;
    ZovScene* m_scene = nullptr;
    Beneath* m_beneath = nullptr;
    CCExtSprite* m_sprite = nullptr;
    Reports m_reports;
};

TEST_F(TouchSpriteTest, ATransparentCornerIsNotTheSprite) {
    EXPECT_EQ(engine::Size(64, 64), m_sprite->getContentSize());
    EXPECT_TRUE(normal()->isCustomColorMode());
    EXPECT_EQ(Vec2(0, 0), normal()->getAnchorPoint());
    // Five points in from the left and four down from the top, so inside the clear block although
    // also inside the sprite's rectangle: the pixel decides, not the bounds.
    down(105, 160);  // in the transparent top-left 16 x 16
    EXPECT_TRUE(normalLook());
    up(105, 160);
    EXPECT_TRUE(m_reports.heard.empty());
    EXPECT_EQ((std::vector<std::string>{"began", "ended"}), m_beneath->heard) << "the touch went on beneath";
}

TEST_F(TouchSpriteTest, AnOpaqueTapHighlightsThenReports) {
    down(132, 132);
    EXPECT_TRUE(pressedLook());
    EXPECT_EQ((std::vector<std::string>{"began 9"}), m_reports.heard);
    up(132, 132);
    EXPECT_TRUE(normalLook());
    EXPECT_EQ((std::vector<std::string>{"began 9", "touched 9"}), m_reports.heard);
    EXPECT_TRUE(m_beneath->heard.empty()) << "the sprite claimed it";
    // Just inside the transparent corner's edge is opaque.
    tap(116.5f, 147.5f);
    // The tap at 116.5,147.5 is 16.5 points from the left and from the top, just past pixels 0 to
    // 15 of the clear block. It adds a second "began" and "touched" to the first two reports.
    EXPECT_EQ(4u, m_reports.heard.size());
}

TEST_F(TouchSpriteTest, AMoveOfMoreThanFifteenPointsIsNoTap) {
    struct Case {
        float dx, dy;
        bool taps;
    };
    // Exactly 15 is still a tap and 16 is not, in either direction. The last case moves about 21
    // points in a straight line and still taps, so each axis is measured by itself.
    for (const Case& c : {Case{16, 0, false}, Case{15, 0, true}, Case{0, -16, false}, Case{-15, 15, true}}) {
        m_reports.heard.clear();
        down(132, 132);
        move(132 + c.dx, 132 + c.dy);
        EXPECT_EQ(!c.taps, normalLook()) << c.dx << "," << c.dy << ": the look returns when it moved too far";
        // All four end points are still over opaque pixels of the sprite, so only the distance can
        // decide whether the tap is reported.
        up(132 + c.dx, 132 + c.dy);
        EXPECT_TRUE(normalLook());
        const std::vector<std::string> want =
            c.taps ? std::vector<std::string>{"began 9", "touched 9"} : std::vector<std::string>{"began 9"};
        EXPECT_EQ(want, m_reports.heard) << c.dx << "," << c.dy;
    }
}

TEST_F(TouchSpriteTest, ADisabledSpriteTakesTheTouchAndDoesNothing) {
    m_sprite->setBtnEnable(false);
    down(132, 132);
    EXPECT_TRUE(normalLook());
    // 28 points to the right, far enough to undo a pressed look; the disabled sprite has none to
    // undo and stays silent through move and end.
    move(160, 132);
    up(132, 132);
    EXPECT_TRUE(m_reports.heard.empty());
    EXPECT_TRUE(m_beneath->heard.empty()) << "claimed all the same";
    // Enabling it again is enough: the touch it swallowed while disabled leaves nothing behind
    // that spoils the next tap.
    m_sprite->setBtnEnable(true);
    tap(132, 132);
    EXPECT_EQ((std::vector<std::string>{"began 9", "touched 9"}), m_reports.heard);
}

TEST_F(TouchSpriteTest, APassThroughNodeTakesOpaqueTouches) {
    Beneath* other = Beneath::create();
    // Placed under the screen-wide node, which claims what it is offered, so a touch heard here
    // can only have been handed over by the sprite.
    m_scene->addChild(other, -1);
    m_sprite->setZovTouchDelegate(other);
    tap(132, 132);
    EXPECT_EQ((std::vector<std::string>{"began", "ended"}), other->heard) << "its began runs once";
    EXPECT_TRUE(m_reports.heard.empty());
    EXPECT_TRUE(normalLook());
    // The alpha test comes before the hand-over: on a clear pixel the sprite does not claim the
    // touch, and it falls to the node beneath instead.
    tap(105, 160);
    EXPECT_EQ(2u, other->heard.size()) << "not for a transparent pixel";
    EXPECT_EQ((std::vector<std::string>{"began", "ended"}), m_beneath->heard);
}

TEST_F(TouchSpriteTest, AChildOfTheSpriteIsOfferedTouchesFirst) {
    Beneath* badge = Beneath::create();
    badge->setContentSize(engine::Size(20, 20));
    // The badge covers 100 to 120 on both axes. The picture is opaque at 110,110, so the sprite
    // would have claimed that tap itself had it been asked before its child.
    m_sprite->addChild(badge);
    tap(110, 110);
    EXPECT_EQ((std::vector<std::string>{"began", "ended"}), badge->heard);
    EXPECT_TRUE(m_reports.heard.empty());
    tap(132, 132);
    EXPECT_EQ((std::vector<std::string>{"began 9", "touched 9"}), m_reports.heard) << "outside the badge";
}

TEST_F(TouchSpriteTest, ANewPictureMovesTheHitTestWithIt) {
    tap(132, 132);  // the image of the first picture is kept
    m_reports.heard.clear();
    // The two pictures have opposite clear corners, so a hit test still using the first image
    // would give the wrong answer for both taps that follow.
    m_sprite->setNormalSprite("ext2.png");
    EXPECT_TRUE(
        normal()->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName("ext2.png")));
    tap(105, 160);
    EXPECT_EQ((std::vector<std::string>{"began 9", "touched 9"}), m_reports.heard)
        << "the old corner is opaque now";
    m_reports.heard.clear();
    // 60 points from the left and 5 up from the bottom, inside the clear bottom right block of the
    // new picture.
    tap(160, 105);
    EXPECT_TRUE(m_reports.heard.empty()) << "the new transparent corner";
}

TEST_F(TouchSpriteTest, AMissingPictureIsToldAndTheOldOneStays) {
    m_sprite->setNormalSprite("gone.png");
    EXPECT_TRUE(
        normal()->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName("ext.png")));
    // The missing name is not dropped silently: it is queued as a notice whose text is the frame
    // name.
    const std::vector<notifymanager::MessageInfo> waiting = notifymanager::instance()->waiting();
    ASSERT_EQ(1u, waiting.size());
    EXPECT_EQ("gone.png", waiting[0].text);
    EXPECT_EQ(notifymanager::Notify4, waiting[0].type);
    tap(105, 160);
    EXPECT_TRUE(m_reports.heard.empty()) << "the hit test is still the old picture's";
    // With no earlier picture to fall back on, creation itself fails and returns null.
    EXPECT_EQ(nullptr, CCExtSprite::create("gone.png", 1));
}

TEST_F(TouchSpriteTest, TheTouchPictureStandsInWhilePressed) {
    m_sprite->setTouchSprite("ext_touch.png");
    m_sprite->setTouchSprite("ext_touch.png");  // the earlier one goes
    // The normal picture and one touch picture. Had the second call kept the earlier one, there
    // would be three children.
    ASSERT_EQ(2u, m_sprite->getChildrenCount());
    auto* touchPicture = static_cast<engine::Sprite*>(m_sprite->getChildren().back());
    EXPECT_FALSE(touchPicture->isVisible());
    down(132, 132);
    EXPECT_TRUE(touchPicture->isVisible());
    EXPECT_FALSE(normal()->isVisible());
    // With a touch picture the pressed look is a swap of visibility, so the normal picture must
    // not be scaled as well.
    EXPECT_EQ(1.0f, normal()->getScale()) << "not enlarged";
    up(132, 132);
    EXPECT_FALSE(touchPicture->isVisible());
    EXPECT_TRUE(normal()->isVisible());
    EXPECT_EQ((std::vector<std::string>{"began 9", "touched 9"}), m_reports.heard);
}

TEST_F(TouchSpriteTest, ACellBackgroundLooksPressedWhileTouched) {
    std::ofstream(m_dir.path() + "cell.png", std::ios::binary) << fixturePng(picture("tl"));
    std::ofstream(m_dir.path() + "cell_on.png", std::ios::binary) << fixturePng(picture("br"));
    // Takes file paths, unlike the touch sprite, which takes names of frames already in the cache.
    CellBackGround* cell = CellBackGround::create(m_dir.path() + "cell.png", m_dir.path() + "cell_on.png");
    ASSERT_NE(nullptr, cell);
    ASSERT_EQ(2u, cell->getChildrenCount());
    EXPECT_EQ(engine::Size(64, 64), cell->getContentSize());
    cell->setPosition(300, 200);
    m_scene->addChild(cell);
    // Order matters: the normal picture is child 0 and the pressed one child 1, and just one of
    // them is visible at a time.
    engine::Node* normalPicture = cell->getChildren()[0];
    engine::Node* pressedPicture = cell->getChildren()[1];
    EXPECT_FALSE(pressedPicture->isVisible());
    EXPECT_EQ(CellBackGround::kTouchPriority, engine::TouchDispatcher::getInstance()->getPriority(cell));

    // 20 points inside the cell, which covers 300 to 364 across and 200 to 264 up.
    down(320, 220);
    EXPECT_TRUE(pressedPicture->isVisible());
    EXPECT_FALSE(normalPicture->isVisible());
    up(320, 220);
    EXPECT_FALSE(pressedPicture->isVisible());
    EXPECT_TRUE(normalPicture->isVisible());

    // Without its normal picture nothing looks pressed.
    CellBackGround* half = CellBackGround::create(m_dir.path() + "missing.png", m_dir.path() + "cell_on.png");
    ASSERT_NE(nullptr, half);
    ASSERT_EQ(1u, half->getChildrenCount());
    // Set by hand so that the touch at 20,210 surely falls inside the cell, which starts at
    // 10,200. The hidden picture then proves a rule and not a missed touch.
    half->setContentSize(engine::Size(64, 64));
    half->setPosition(10, 200);
    m_scene->addChild(half);
    down(20, 210);
    EXPECT_FALSE(half->getChildren()[0]->isVisible());
    up(20, 210);

    cell->removeFromParent();
    EXPECT_FALSE(engine::TouchDispatcher::getInstance()->isRegistered(cell))
        << "off the stage, off the dispatcher";
}

// The title bar and the chosen-index panel, read from layouts through a test
// library that knows them (the game registers neither).
class TitlePanelTest : public uitest::UiFixture {
  protected:
    // Builds a root from layout text with a fresh library on each call, so loaders do not carry
    // over between reads. The reader is kept so that a test can look at its report; a root that
    // could not be built comes back as null and is not stored.
    engine::Node* read(const std::string& xml) {
        engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
        library->registerNodeLoader("ListTitle", ListTitle::Loader::loader());
        library->registerNodeLoader("StateChooseLabel", StateChooseLabel::Loader::loader());
        m_reader = engine::LayoutReader::create(library);
        engine::Node* root = m_reader->readNodeGraphFromData(xml.data(), xml.size());
        if (root != nullptr) {
            m_roots.push_back(root);
            root->retain();  // past the frames the test runs
        }
        return root;
    }
    void TearDown() override {
        // Gives back the references read() took, before the base class takes the engine down.
        for (engine::Node* root : m_roots) {
            root->release();
        }
        UiFixture::TearDown();
    }
    engine::LayoutReader* m_reader = nullptr;
    std::vector<engine::Node*> m_roots;
};

TEST_F(TitlePanelTest, TheBackButtonTakesTheMainSceneHostBackAndOthersDoNothing) {
    writeRootOnly("fixture", "FixturePanel");
    for (const char* name : {"A", "B"}) {
        // Both names share one layout and one class but get a loader each, since a registration
        // takes over the loader it is given.
        m_registry->registCreator(name, new uitest::FixturePanel::Loader(), "fixture", "");
    }
    m_registry->switchToScene("MainScene");
    frame();
    ZovScene* mainScene = m_registry->getSceen("MainScene");
    ASSERT_NE(nullptr, mainScene);
    // The title read below is neither added to this scene nor given the host, so its button has to
    // find the host by itself. Node and host both carry tag 100.
    engine::Node* frameNode = engine::Node::create();
    mainScene->addChild(frameNode, 0, 100);
    // The panel names end with a null pointer, cast so that it has the same type as the names
    // before it.
    PanelMultiplex* host = PanelMultiplex::create(0, CCBoxSizer::ALIGN_CENTER, engine::Size(640, 800), "A",
                                                  "B", static_cast<const char*>(nullptr));
    frameNode->addChild(host, 0, 100);
    // A is opened before B, with a frame after each switch, so that going back from B has a panel
    // to return to.
    host->switchToPanel("A", 1);
    frame();
    host->switchToPanel("B", 2);
    frame();
    ASSERT_EQ("B", host->getCurrentPanel());

    // Both buttons send the same selector to the root and differ only in their tags, 5 and 2, so
    // the handler has to tell them apart by tag.
    engine::Node* root = read(R"(<layout>
  <node class="CCLayer" customClass="ListTitle" memberName="whatever">
    <node class="CCLabelTTF" tag="3" string="旧" fontName="Helvetica" fontSize="20" memberName="titleLabel"/>
    <node class="CCControlButton" tag="5"><selector kind="control" name="onBtnClick" target="root"/></node>
    <node class="CCControlButton" tag="2"><selector kind="control" name="onBtnClick" target="root"/></node>
  </node>
</layout>)");
    auto* title = dynamic_cast<ListTitle*>(root);
    ASSERT_NE(nullptr, title);
    EXPECT_TRUE(m_reader->getReport().unboundMembers.empty()) << "members are accepted";
    EXPECT_TRUE(m_reader->getReport().unresolvedSelectors.empty());

    title->setTitle("列表");
    EXPECT_EQ("列表", static_cast<engine::LabelTTF*>(title->getChildByTag(3))->getString());

    // The event is sent straight to the button, so no touch routing takes part. The frame
    // afterwards lets a switch that is carried out later show up before the check.
    static_cast<engine::ControlButton*>(title->getChildByTag(5))
        ->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
    frame();
    EXPECT_EQ("B", host->getCurrentPanel()) << "a button tagged 5";
    static_cast<engine::ControlButton*>(title->getChildByTag(2))
        ->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
    frame();
    EXPECT_EQ("A", host->getCurrentPanel()) << "the back button";

    // A click without a sender is accepted and must not be dereferenced.
    title->onBtnClick(nullptr);
    EXPECT_EQ("ListTitle", title->getTypeName());
    EXPECT_TRUE(title->_isKindOf("CCBIPanel"));
}

TEST_F(TitlePanelTest, ATitleWithoutItsLabelIgnoresTheText) {
    engine::Node* root = read(R"(<layout><node class="CCLayer" customClass="ListTitle"/></layout>)");
    auto* title = dynamic_cast<ListTitle*>(root);
    ASSERT_NE(nullptr, title);
    // With no label bound the text is dropped; the child count shows that no label is made to hold
    // it.
    title->setTitle("列表");
    EXPECT_EQ(0u, title->getChildrenCount());
}

TEST_F(TitlePanelTest, TheChooseButtonSetsTheIndex) {
    // Only the first node names a member. The second is there as a sender whose tag the panel does
    // not act on.
    engine::Node* root = read(R"(<layout>
  <node class="CCLayer" customClass="StateChooseLabel">
    <node class="CCNode" tag="1001" memberName="chooseOne"/>
    <node class="CCNode" tag="1002"/>
  </node>
</layout>)");
    auto* panel = dynamic_cast<StateChooseLabel*>(root);
    ASSERT_NE(nullptr, panel);
    EXPECT_TRUE(m_reader->getReport().unboundMembers.empty());
    EXPECT_EQ(0, panel->getindex());
    panel->clickBtn(nullptr);
    EXPECT_EQ(0, panel->getindex()) << "no sender";
    panel->clickBtn(panel->getChildByTag(1002));
    EXPECT_EQ(0, panel->getindex());
    // The index follows the sender's tag: 1001 sets 1, while null and 1002 above left it at 0.
    panel->clickBtn(panel->getChildByTag(1001));
    EXPECT_EQ(1, panel->getindex());
    // The setter takes a value that neither node stands for and keeps it unchanged.
    panel->setindex(4);
    EXPECT_EQ(4, panel->getindex());
    EXPECT_EQ("StateChooseLabel", panel->getTypeName());
}

}  // namespace
