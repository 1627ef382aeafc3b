// The tab button with its listener and default click sound, the layout check
// box of the fixture panel "SmallWidgets", the control button wrapper's three
// events, and the touch pass-through for nested layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoverBtn.h"
#include "WidgetTestSupport.h"
#include "ZovButton.h"
#include "ZovCheckBox.h"
#include "ZovTouchDelegate.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Menu.h"
#include "support/PanelRecorders.h"

namespace {

using widgettest::shows;
using widgettest::Toast;

class TabButtonsTest : public widgettest::WidgetFixture {};

struct TabListener : CoverBtnDelegate {
    void click(int clickType) override { clicks.push_back(clickType); }
    std::vector<int> clicks;
};

// Hands a button one whole touch, as the scene's routing does.
void touch(CoverBtn* button) {
    engine::Touch* finger = engine::Touch::create(0, engine::Vec2(1.0f, 1.0f));
    EXPECT_TRUE(button->ccTouchBegan(finger)) << "every routed touch is taken";
    button->ccTouchEnded(finger);
}

TEST_F(TabButtonsTest, InitMakesTwoSpritesOnceAndShowsTheNormalState) {
    CoverBtn* tab = CoverBtn::create();
    ASSERT_NE(nullptr, tab);
    EXPECT_EQ(0u, tab->getChildrenCount()) << "no sprites yet";
    m_scene->addChild(tab);
    ASSERT_TRUE(tab->init(6, "tab_normal.png", "tab_pressed.png"));
    ASSERT_EQ(2u, tab->getChildrenCount());
    engine::Sprite* normal = tab->getNormalSprite();
    engine::Sprite* pressed = tab->getPressedSprite();
    EXPECT_EQ(normal, tab->getChildren()[0]) << "the normal sprite first";
    EXPECT_EQ(pressed, tab->getChildren()[1]);
    EXPECT_TRUE(shows(normal, "tab_normal.png"));
    EXPECT_TRUE(shows(pressed, "tab_pressed.png"));
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    EXPECT_EQ(6, tab->getZOrder());
    EXPECT_EQ(engine::Size(60.0f, 30.0f), tab->getContentSize()) << "the normal picture's size";
    EXPECT_EQ(tab->getAnchorPoint(), normal->getAnchorPoint());
    EXPECT_EQ(tab->getAnchorPoint(), pressed->getAnchorPoint());

    tab->setPressState();
    EXPECT_EQ(800, tab->getZOrder());
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(pressed->isVisible());
    tab->setNormalState();
    EXPECT_EQ(6, tab->getZOrder());
    tab->setNormalZOrder(3);
    tab->setPressState();
    EXPECT_EQ(800, tab->getZOrder());
    tab->setNormalState();
    EXPECT_EQ(3, tab->getZOrder());

    // A second init reuses both sprites.
    ASSERT_TRUE(tab->init(2, "tab_pressed.png", "tab_normal.png"));
    EXPECT_EQ(2u, tab->getChildrenCount());
    EXPECT_EQ(normal, tab->getNormalSprite());
    EXPECT_EQ(pressed, tab->getPressedSprite());
    EXPECT_TRUE(shows(normal, "tab_pressed.png"));
    EXPECT_EQ(2, tab->getZOrder());
    EXPECT_EQ(engine::Size(64.0f, 34.0f), tab->getContentSize());
    tab->updateNormalImg("tab_normal.png");
    EXPECT_TRUE(shows(normal, "tab_normal.png"));
    EXPECT_TRUE(widgettest::toasts().empty());
}

TEST_F(TabButtonsTest, AMissingPictureIsToastedAndTheSpriteKeepsItsPicture) {
    CoverBtn* tab = CoverBtn::create();
    tab->init(1, "tab_normal.png", "tab_pressed.png");
    tab->updateNormalImg("tab_gone.png");
    EXPECT_TRUE(shows(tab->getNormalSprite(), "tab_normal.png"));
    EXPECT_EQ(std::vector<Toast>{(Toast{"tab_gone.png", 4, 0.0f})}, widgettest::toasts());
}

TEST_F(TabButtonsTest, TheEndOfATouchGivesTheListenerTheClickType) {
    TabListener listener;
    CoverBtn* first = CoverBtn::create();
    CoverBtn* second = CoverBtn::create();
    first->init(6, "tab_normal.png", "tab_pressed.png");
    second->init(5, "tab_normal.png", "tab_pressed.png");
    first->setClickType(4);
    second->setClickType(4);
    touch(first);  // no listener yet: ignored
    first->setMyDelegate(&listener);
    second->setMyDelegate(&listener);
    touch(first);
    touch(second);
    second->setClickType(1);
    touch(second);
    EXPECT_EQ((std::vector<int>{4, 4, 1}), listener.clicks) << "the type, not the button";
    EXPECT_EQ(6, first->getZOrder()) << "a click does not switch the button";
    EXPECT_TRUE(first->getNormalSprite()->isVisible());
}

TEST_F(TabButtonsTest, TheDefaultClickPlaysTheTabSoundOncePerClick) {
    CoverBtnDelegate plain;
    CoverBtn* tab = CoverBtn::create();
    tab->init(0, "tab_normal.png", "tab_pressed.png");
    tab->setMyDelegate(&plain);
    touch(tab);
    touch(tab);
    EXPECT_EQ((std::vector<std::string>{"playEffect(888)", "playEffect(888)"}), m_services.calls);
}

TEST_F(TabButtonsTest, TheCheckBoxFollowsItsCheckMark) {
    engine::LayoutReader* reader = engine::LayoutReader::create(m_registry->getLoaderLibrary());
    reader->setLayoutDirectory("layout/");
    engine::Node* holder = reader->readNodeGraphFromFile("SmallWidgets");
    ASSERT_NE(nullptr, holder);
    auto* box = dynamic_cast<ZovCheckBox*>(holder->getChildByTag(1));
    ASSERT_NE(nullptr, box);
    ASSERT_NE(nullptr, box->getBacksp());
    ASSERT_NE(nullptr, box->getFgsp());
    EXPECT_FALSE(box->getChecked()) << "the layout hides the mark";
    box->setChecked(true);
    EXPECT_TRUE(box->getFgsp()->isVisible());
    EXPECT_TRUE(box->getChecked());
    box->getFgsp()->setVisible(false);
    EXPECT_FALSE(box->getChecked()) << "the mark's visibility is the state";

    ZovCheckBox* bare = ZovCheckBox::create();
    bare->setChecked(true);
    EXPECT_FALSE(bare->getChecked()) << "no mark, never checked";

    writeLayout("BadBox", R"(<layout><node class="CCLayer" customClass="ZovCheckBox">
        <node class="CCLayer" memberName="fgsp"/></node></layout>)");
    m_log.clear();
    auto* bad = dynamic_cast<ZovCheckBox*>(reader->readNodeGraphFromFile("BadBox"));
    ASSERT_NE(nullptr, bad);
    EXPECT_EQ(nullptr, bad->getFgsp());
    EXPECT_TRUE(logged("zovcheckbox function:onAssignCCBMemberVariable line:"));
}

// --- the control button wrapper -------------------------------------------------

struct ButtonListener : ZovButtonDelegate {
    void btnClick(ZovButton* button) override { heard.push_back(button == expected ? "click" : "other"); }
    void btnClickDown(ZovButton* button) override { heard.push_back(button == expected ? "down" : "other"); }
    void btnClickUpOutside(ZovButton* button) override {
        heard.push_back(button == expected ? "upOutside" : "other");
    }
    ZovButton* expected = nullptr;
    std::vector<std::string> heard;
};

TEST_F(TabButtonsTest, TheWrappedButtonsThreeEventsReachTheThreeOperations) {
    ZovButton* button = ZovButton::create("btn_normal.png", "btn_lit.png", "btn_fg.png");
    ASSERT_NE(nullptr, button);
    engine::ControlButton* control = button->getControlButton();
    ASSERT_NE(nullptr, control);
    EXPECT_EQ(engine::Size(90.0f, 40.0f), control->getPreferredSize());
    ASSERT_NE(nullptr, control->getBackgroundSpriteForState(engine::Control::STATE_HIGHLIGHTED));
    EXPECT_NE(control->getBackgroundSpriteForState(engine::Control::STATE_NORMAL),
              control->getBackgroundSpriteForState(engine::Control::STATE_HIGHLIGHTED));
    ASSERT_NE(nullptr, button->getForeground());
    EXPECT_EQ(button->getForeground(), button->getChildByTag(ZovButton::kForegroundTag));
    EXPECT_TRUE(shows(button->getForeground(), "btn_fg.png"));

    ButtonListener listener;
    listener.expected = button;
    button->setPosition(300.0f, 300.0f);  // the control spans 255 .. 345 by 280 .. 320
    m_scene->addChild(button);
    widgettest::down(300.0f, 300.0f);
    widgettest::up(300.0f, 300.0f);  // no listener yet
    button->setDelegate(&listener);
    widgettest::down(300.0f, 300.0f);
    widgettest::up(310.0f, 305.0f);
    widgettest::down(300.0f, 300.0f);
    widgettest::up(500.0f, 500.0f);
    EXPECT_EQ((std::vector<std::string>{"down", "click", "down", "upOutside"}), listener.heard);

    ZovTest::writeFile(m_dir.path() + "fg_file.png", fixturePng({"RRRR", "RRRR"}));
    button->setFgFile("fg_file.png");
    EXPECT_EQ(engine::TextureCache::getInstance()->addImage("fg_file.png"),
              button->getForeground()->getTexture());
    button->setFgPosition(engine::Vec2(5.0f, 6.0f));
    EXPECT_EQ(engine::Vec2(5.0f, 6.0f), button->getForeground()->getPosition());
}

TEST_F(TabButtonsTest, WithoutItsFramesTheWrapperHasNoPartsAndItsSettersDoNothing) {
    ZovButton* button = ZovButton::create("btn_gone.png", "btn_lit.png", "fg_gone.png");
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(nullptr, button->getControlButton());
    EXPECT_EQ(nullptr, button->getForeground());
    EXPECT_EQ(0u, button->getChildrenCount());
    button->setFgFile("fg_file.png");
    button->setFgPosition(engine::Vec2(5.0f, 6.0f));
    EXPECT_EQ(0u, button->getChildrenCount());
}

TEST_F(TabButtonsTest, ADestroyedWrapperIsNotReachedThroughItsControl) {
    ButtonListener listener;
    engine::ControlButton* control = nullptr;
    {
        ZovButton* button = ZovButton::create("btn_normal.png", "btn_lit.png", "btn_fg.png");
        button->setDelegate(&listener);
        control = button->getControlButton();
        control->retain();
        engine::AutoreleasePool::getCurrent()->clear();  // the wrapper goes
    }
    EXPECT_EQ(1u, control->getReferenceCount()) << "only this test still holds it";
    control->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
    EXPECT_TRUE(listener.heard.empty());
    control->release();
}

// --- the touch pass-through -------------------------------------------------------

// Every touch event its nodes hear, in order.
std::vector<std::string>& heard() {
    static std::vector<std::string> events;
    return events;
}

template <class Base>
class Recording : public Base {
  public:
    static Recording* make(const std::string& name, bool claims) {
        auto* node = new Recording();
        node->init();
        node->autorelease();
        node->_name = name;
        node->_claims = claims;
        return node;
    }
    bool ccTouchBegan(engine::Touch*) override {
        heard().push_back(_name + " began");
        return _claims;
    }
    void ccTouchMoved(engine::Touch*) override { heard().push_back(_name + " moved"); }
    void ccTouchEnded(engine::Touch*) override { heard().push_back(_name + " ended"); }
    void ccTouchCancelled(engine::Touch*) override { heard().push_back(_name + " cancelled"); }

  private:
    std::string _name;
    bool _claims = false;
};
using RecordingLayer = Recording<engine::Layer>;
using RecordingMenu = Recording<engine::Menu>;
using RecordingNode = Recording<engine::Node>;

// A node that nests a pass-through of its own over its children.
class NestedNode : public engine::Node, public ZovTouchDelegate {
  public:
    static NestedNode* make() {
        auto* node = new NestedNode();
        node->init();
        node->autorelease();
        node->setRootNode(node);
        return node;
    }
};

class TouchPassTest : public TabButtonsTest {
  protected:
    void SetUp() override {
        TabButtonsTest::SetUp();
        heard().clear();
        m_root = engine::Node::create();
        m_root->retain();
        m_pass.setRootNode(m_root);
    }
    void TearDown() override {
        m_root->release();
        TabButtonsTest::TearDown();
    }
    engine::Touch* finger() { return engine::Touch::create(0, engine::Vec2(10.0f, 10.0f)); }

    engine::Node* m_root = nullptr;
    ZovTouchDelegate m_pass;
};

TEST_F(TouchPassTest, MovesAndTheEndReachTheRecordedMenusBeforeTheOtherNodes) {
    RecordingNode* holder = RecordingNode::make("holder", false);
    RecordingMenu* menu = RecordingMenu::make("menu", true);
    holder->addChild(menu);
    m_root->addChild(holder);
    engine::Touch* t = finger();
    EXPECT_TRUE(m_pass.ZovTouchBegan(t));
    EXPECT_EQ(std::vector<engine::Node*>{menu}, m_pass.getRecordedMenus());
    EXPECT_EQ(std::vector<engine::Node*>{holder}, m_pass.getRecordedNodes());
    heard().clear();
    m_pass.ZovTouchMoved(t);
    m_pass.ZovTouchEnded(t);
    EXPECT_EQ((std::vector<std::string>{"menu moved", "holder moved", "menu ended", "holder ended"}),
              heard());
    EXPECT_TRUE(m_pass.getRecordedMenus().empty());
    EXPECT_TRUE(m_pass.getRecordedNodes().empty());

    EXPECT_TRUE(m_pass.ZovTouchBegan(t));
    heard().clear();
    m_pass.ZovTouchCancelled(t);
    EXPECT_EQ((std::vector<std::string>{"menu cancelled", "holder cancelled"}), heard());
    EXPECT_TRUE(m_pass.getRecordedMenus().empty());
    EXPECT_TRUE(m_pass.getRecordedNodes().empty());
}

TEST_F(TouchPassTest, TheTopmostTakerWinsAndHiddenOrMissedNodesAreSkipped) {
    RecordingLayer* below = RecordingLayer::make("below", true);
    RecordingLayer* above = RecordingLayer::make("above", true);
    RecordingLayer* hidden = RecordingLayer::make("hidden", true);
    RecordingNode* away = RecordingNode::make("away", true);
    away->addChild(RecordingLayer::make("awayInner", true));
    hidden->setVisible(false);
    away->setContentSize(engine::Size(5.0f, 5.0f));  // the finger at (10, 10) misses it
    m_root->addChild(below);
    m_root->addChild(above);
    m_root->addChild(hidden);
    m_root->addChild(away);
    EXPECT_TRUE(m_pass.ZovTouchBegan(finger()));
    EXPECT_EQ(std::vector<engine::Node*>{above}, m_pass.getRecordedNodes());
    EXPECT_EQ(std::vector<std::string>{"above began"}, heard());
    m_pass.ZovTouchEnded(finger());

    // A layer that declines is walked in turn: its child takes the touch.
    heard().clear();
    above->setVisible(false);
    below->removeFromParent();
    RecordingLayer* shy = RecordingLayer::make("shy", false);
    RecordingLayer* inner = RecordingLayer::make("inner", true);
    shy->addChild(inner);
    m_root->addChild(shy);
    EXPECT_TRUE(m_pass.ZovTouchBegan(finger()));
    EXPECT_EQ((std::vector<std::string>{"shy began", "inner began"}), heard());
    EXPECT_EQ((std::vector<engine::Node*>{inner, shy}), m_pass.getRecordedNodes());
    m_pass.ZovTouchEnded(finger());

    // Nothing takes it: nothing recorded.
    shy->removeFromParent();
    EXPECT_FALSE(m_pass.ZovTouchBegan(finger()));
    EXPECT_FALSE(m_pass.passMessage(nullptr, finger()));
}

TEST_F(TouchPassTest, ANestedPassThroughIsOfferedTheTouchThroughItsOwnWalk) {
    NestedNode* nested = NestedNode::make();
    RecordingLayer* deep = RecordingLayer::make("deep", true);
    nested->addChild(deep);
    m_root->addChild(nested);
    engine::Touch* t = finger();
    EXPECT_TRUE(m_pass.ZovTouchBegan(t));
    EXPECT_EQ(std::vector<engine::Node*>{nested}, m_pass.getRecordedNodes());
    EXPECT_EQ(std::vector<engine::Node*>{deep}, nested->getRecordedNodes());
    m_pass.ZovTouchMoved(t);
    m_pass.ZovTouchEnded(t);
    EXPECT_EQ((std::vector<std::string>{"deep began", "deep moved", "deep ended"}), heard());
    EXPECT_TRUE(nested->getRecordedNodes().empty()) << "the nested walk ended too";
}

TEST_F(TouchPassTest, ANodeRemovedMidTouchIsStillSafeToReach) {
    RecordingLayer* doomed = RecordingLayer::make("doomed", true);
    m_root->addChild(doomed);
    engine::Touch* t = finger();
    t->retain();
    ASSERT_TRUE(m_pass.ZovTouchBegan(t));
    doomed->removeFromParent();
    engine::AutoreleasePool::getCurrent()->clear();
    EXPECT_EQ(1u, doomed->getReferenceCount()) << "the pass-through's hold";
    m_pass.ZovTouchMoved(t);
    m_pass.ZovTouchEnded(t);  // releases (and frees) it
    EXPECT_EQ((std::vector<std::string>{"doomed began", "doomed moved", "doomed ended"}), heard());
    t->release();
}

}  // namespace
