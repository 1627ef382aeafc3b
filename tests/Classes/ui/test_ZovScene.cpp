// The base scene: its layers, the panels it releases on leaving the stage, and
// its touch routing, with touches injected through the engine's dispatcher and
// the tutorial events answered by real Lua scripts through the shell.
#include <gtest/gtest.h>
#include <tolua++.h>

#include <climits>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "CCBoxSizer.h"
#include "GDController.h"
#include "GuiManager.h"
#include "GuideLayer.h"
#include "LuaModules.h"
#include "Panel.h"
#include "ShellUiServices.h"
#include "ZovScene.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"
#include "support/TempDir.h"

namespace {

// One log shared by every Hit and Dialog, so entries from different nodes line up in the order
// their handlers ran. It outlives a single test, which is why SetUp clears it.
std::vector<std::string>& heard() {
    static std::vector<std::string> events;
    return events;
}

// A node that claims touches inside it and records its handlers by name.
class Hit : public engine::Node {
  public:
    // The zero anchor makes (x, y) the lower left corner: a node created with 200, 100, 50, 50
    // covers x 200 to 250 and y 100 to 150. The result is autoreleased, so it must be given a
    // parent or retained before the pool is next cleared.
    static Hit* create(const std::string& name, float x, float y, float w, float h) {
        Hit* node = new Hit();
        node->init();
        node->_name = name;
        node->setAnchorPoint(engine::Vec2(0, 0));
        node->setPosition(engine::Vec2(x, y));
        node->setContentSize(engine::Size(w, h));
        node->autorelease();
        return node;
    }
    // It claims whatever it is offered and does no bounds check of its own. A "began" entry
    // therefore shows that the caller's routing chose this node, not that the node accepted the
    // position.
    bool ccTouchBegan(engine::Touch*) override {
        heard().push_back(_name + ":began");
        return true;
    }
    void ccTouchMoved(engine::Touch*) override { heard().push_back(_name + ":moved"); }
    void ccTouchEnded(engine::Touch*) override { heard().push_back(_name + ":ended"); }
    void ccTouchCancelled(engine::Touch*) override { heard().push_back(_name + ":cancelled"); }

  private:
    std::string _name;
};

// A dialog panel that reports a given type name (as the game's dialogs do).
class Dialog : public Panel {
  public:
    // The panel starts as large as the window; openDialog shrinks it afterwards so that a tap can
    // fall outside it. Like Hit, it is autoreleased on return.
    static Dialog* create(const std::string& typeName) {
        Dialog* dialog = new Dialog();
        dialog->init();
        dialog->_typeName = typeName;
        dialog->setAnchorPoint(engine::Vec2(0, 0));
        dialog->setContentSize(engine::Size(480, 320));
        dialog->autorelease();
        return dialog;
    }
    // The type name is kept apart from the name used in the registry, so a test can register a
    // panel under one name while it reports another.
    std::string getTypeName() const override { return _typeName; }
    bool ccTouchBegan(engine::Touch*) override {
        heard().push_back(_typeName + ":began");
        return true;
    }
    // Moves and cancels are not overridden here, so they leave no entry in the log for a dialog.
    void ccTouchEnded(engine::Touch*) override { heard().push_back(_typeName + ":ended"); }

  private:
    std::string _typeName;
};

// The registry with a wait overlay the test puts up.
class OverlayGuiManager : public GuiManager {
  public:
    engine::Node* getLoadingLayer() const override { return overlay; }
    // Null means no overlay is up. The pointer counts as one held reference: putOverlay retains
    // the node and TearDown releases it.
    engine::Node* overlay = nullptr;
};

// Each test gets a new registry, a new scene and an empty script log. Frame and design size are
// both 480 x 320, so no scaling comes between the numbers in a test and the scene's coordinates.
class ZovSceneTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        heard().clear();
        m_director->getOpenGLView()->setFrameSize(480, 320);
        m_director->getOpenGLView()->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::SHOW_ALL);
        // An instance still alive from before would keep its place, and the registry built next
        // would not become the shared one that the scene is tested against.
        GuiManager::destroy();
        m_registry = new OverlayGuiManager();  // the first one built becomes the instance
        m_registry->setServices(&m_services);
        m_registry->init();
        m_scene = ZovScene::create("TestScene");
        // This reference belongs to the fixture. It keeps m_scene valid for the whole test,
        // whatever the director does with the scene, until TearDown gives it back.
        m_scene->retain();
        m_director->runWithScene(m_scene);
        // One pass of the main loop runs before the test body, so each test starts with a scene
        // that has already been through a frame.
        m_director->mainLoop(0.0f);
        // The scripts record every event and answer what the test sets.
        engine::LuaEngine::getInstance()->executeString(
            "answer = {}\n"
            "local function raise(name, id) _G[name] = function(x, y)\n"
            "  events[#events + 1] = id .. '@' .. x .. ',' .. y\n"
            "  return answer[id] end end\n"
            "events = {}\n"
            "raise('clickMaskOtherPlace', 25) raise('maskEventBegin', 29)\n"
            "raise('maskEventMove', 30) raise('maskEventEnd', 31)\n");
    }
    void TearDown() override {
        // The overlay has to be read and released first, because it is reached through m_registry,
        // and that pointer must not be used once GuiManager::destroy() has run.
        if (m_registry->overlay != nullptr) {
            m_registry->overlay->release();
        }
        GuiManager::destroy();
        m_scene->release();
        // Autoreleased nodes the test left behind are let go here, before the base fixture takes
        // the engine down.
        engine::AutoreleasePool::getCurrent()->clear();
        EngineTestFixture::TearDown();
    }

    // Sets what the script for this event number returns from now on. An event without an answer
    // returns nil, and the routing cases show that this withholds the touch just as 0 would.
    void answer(int event, int value) {
        engine::LuaEngine::getInstance()->executeString(
            ("answer[" + std::to_string(event) + "] = " + std::to_string(value)).c_str());
    }
    // Joins the recorded events with spaces, in the order they were raised, for example
    // "29@210,110 31@210,110". With no events the result is an empty string, so a case that
    // expects "" checks that no script was called. EXPECT is used since ASSERT cannot stand in a
    // function that returns a value.
    std::string luaEvents() {
        engine::LuaEngine* lua = engine::LuaEngine::getInstance();
        lua->executeString("function eventText() return table.concat(events, ' ') end");
        engine::LuaValue text;
        EXPECT_TRUE(lua->callGlobalFunction("eventText", 0, &text));
        return text.text;
    }
    // The dispatcher counts y from the top of the window and the scene from the bottom, hence the
    // flip: down(210, 110) is injected at y 210 and reaches the scripts as 210,110. All four
    // helpers use touch id 0, so they act as one finger.
    void down(float x, float y) { engine::TouchDispatcher::getInstance()->handleTouchBegan(0, x, 320 - y); }
    void move(float x, float y) { engine::TouchDispatcher::getInstance()->handleTouchMoved(0, x, 320 - y); }
    void up(float x, float y) { engine::TouchDispatcher::getInstance()->handleTouchEnded(0, x, 320 - y); }
    void cancel(float x, float y) {
        engine::TouchDispatcher::getInstance()->handleTouchCancelled(0, x, 320 - y);
    }

    // A panel opened under `name` and shown on the scene.
    Dialog* openDialog(const std::string& name, uint32_t lockMode) {
        // The panel ends up over x 400 to 440 and y 250 to 290, well away from the button at (200,
        // 100). A tap at (210, 110) is therefore outside the dialog, and whether the dialog still
        // gets it depends on the lock mode.
        Dialog* dialog = Dialog::create(name);
        dialog->setEventLockMode(lockMode);
        dialog->setPosition(engine::Vec2(400, 250));
        dialog->setContentSize(engine::Size(40, 40));
        m_registry->registerPanel(name, dialog);
        m_scene->addChild(dialog, 500);
        return dialog;
    }
    // The scene's own lower guide layer, as large as the window.
    GuideLayer* guide() { return dynamic_cast<GuideLayer*>(m_scene->getGuideLayer(false)); }
    // A plain node over (x, y)-(x + w, y + h), as a script's mask is.
    static engine::Node* area(float x, float y, float w, float h) {
        engine::Node* node = engine::Node::create();
        node->setAnchorPoint(engine::Vec2(0, 0));
        node->setPosition(engine::Vec2(x, y));
        node->setContentSize(engine::Size(w, h));
        return node;
    }
    // The lower guide layer masking the screen, with no mask yet.
    void maskMode() { m_scene->getGuideLayer(false)->setEventLockMode(64); }
    // ... and the one 50 x 50 mask at (100, 100).
    void maskWithGuide() {
        // The lock mode is what makes the scene raise the tutorial events: once
        // new_touch_first_ends_the_held_one sets it back to 0, a further tap adds nothing to the
        // script log.
        maskMode();
        // The mask spans 100 to 150 on both axes. (120, 120) is inside it, while the test button,
        // which begins at x 200, is outside.
        guide()->addMask(area(100, 100, 50, 50));
    }

    app::ShellUiServices m_services;
    OverlayGuiManager* m_registry = nullptr;
    ZovScene* m_scene = nullptr;
    TempDir m_dir;
};

TEST_F(ZovSceneTest, OnCreateMakesTheFixedLayers) {
    struct Row {
        int tag;
        int z;
        bool visible;
    };
    // Both guide layers and the popup sizer start visible, and the cover at tag 33 starts hidden.
    // The ASSERT on the child ends the test before a missing layer could be dereferenced.
    for (const Row& row :
         {Row{33, 50, false}, Row{200, 100, true}, Row{1000, 1000, true}, Row{10086, 10086, true}}) {
        engine::Node* child = m_scene->getChildByTag(row.tag);
        ASSERT_NE(nullptr, child) << row.tag;
        EXPECT_EQ(row.z, child->getZOrder()) << row.tag;
        EXPECT_EQ(row.visible, child->isVisible()) << row.tag;
    }
    auto* cover = dynamic_cast<engine::LayerColor*>(m_scene->getChildByTag(33));
    ASSERT_NE(nullptr, cover);
    EXPECT_EQ(128, cover->getOpacity());
    EXPECT_EQ(engine::Size(480, 320), cover->getContentSize());
    // Tag 111 belongs to the background picture, which does not exist until setBackground loads
    // one.
    EXPECT_EQ(nullptr, m_scene->getChildByTag(111));
    EXPECT_EQ("TestScene", m_scene->getSceneName());
    // The flag picks between two layers: false gives the lower one at z 1000, true the upper one
    // at z 10086.
    EXPECT_EQ(m_scene->getChildByTag(1000), m_scene->getGuideLayer(false));
    EXPECT_EQ(m_scene->getChildByTag(10086), m_scene->getGuideLayer(true));
    EXPECT_TRUE(engine::TouchDispatcher::getInstance()->isRegistered(m_scene));
    EXPECT_EQ(-256, engine::TouchDispatcher::getInstance()->getPriority(m_scene));
}

TEST_F(ZovSceneTest, SetBackgroundTwiceLeavesOneCentredSprite) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file. A named stream still open at the next line could leave setBackground reading an
    // incomplete picture.
    std::ofstream(m_dir.path() + "bg.png", std::ios::binary) << fixturePng({"RG", "BW"});
    m_scene->setBackground(m_dir.path() + "bg.png");
    m_scene->setBackground(m_dir.path() + "bg.png");
    int backgrounds = 0;
    // The children are counted by hand because getChildByTag returns a single node and would hide
    // a second background with the same tag.
    for (engine::Node* child : m_scene->getChildren()) {
        if (child->getTag() == 111) {
            ++backgrounds;
            EXPECT_EQ(-10, child->getZOrder());
            // The middle of the 480 x 320 window: 480 / 2 = 240 and 320 / 2 = 160.
            EXPECT_EQ(engine::Vec2(240, 160), child->getPosition());
        }
    }
    EXPECT_EQ(1, backgrounds);
    // An unreadable file removes the old picture and adds none.
    m_scene->setBackground(m_dir.path() + "missing.png");
    EXPECT_EQ(nullptr, m_scene->getChildByTag(111));
}

TEST_F(ZovSceneTest, AGuideLayersTouchTestAsksItsMasksOnly) {
    struct Point {
        float x, y;
        bool inside;
    };
    // The touches are built directly in scene coordinates and passed to isTouchInside, so neither
    // the dispatcher nor the y flip of down() is involved. The stage text tells which step a
    // failing point belongs to.
    auto expectPoints = [this](const char* stage, std::initializer_list<Point> points) {
        for (const Point& p : points) {
            engine::Touch* touch = engine::Touch::create(0, engine::Vec2(p.x, p.y));
            EXPECT_EQ(p.inside, guide()->isTouchInside(touch)) << stage << " (" << p.x << ", " << p.y << ")";
        }
    };
    ASSERT_NE(nullptr, guide());
    EXPECT_EQ(engine::Size(480, 320), guide()->getContentSize()) << "as large as the window";
    expectPoints("no mask", {{120, 120, false}, {1, 1, false}, {479, 319, false}});

    // With the mask over 100 to 150, the points at exactly 100 and 150 are inside, and half a unit
    // further out at 99.5 or 150.5 is already outside.
    guide()->addMask(area(100, 100, 50, 50));
    expectPoints("one mask", {{120, 120, true},
                              {100, 100, true},  // the edges count, as the engine's rectangle test has it
                              {150, 150, true},
                              {150.5f, 150, false},
                              {99.5f, 120, false},
                              {300, 200, false}});

    // This mask covers x 120 to 220 and y 120 to 140. (130, 130) lies in both masks, (200, 130) in
    // the second alone, and (200, 145) is 5 above its top edge.
    guide()->addMask(area(120, 120, 100, 20));  // overlaps the first
    expectPoints("two masks", {{130, 130, true}, {200, 130, true}, {200, 145, false}});

    // Clearing the layer's children keeps the masks; removing them leaves none.
    guide()->addChild(area(0, 0, 480, 320));
    // The child just added is as large as the window. After the clearing, (10, 10) must be outside
    // and both masks must still answer, so masks are not dropped along with ordinary children.
    guide()->removeAllChildrenWithCleanup(true);
    expectPoints("after clearing the children", {{120, 120, true}, {200, 130, true}, {10, 10, false}});
    guide()->removeMask();
    expectPoints("after removeMask", {{120, 120, false}, {200, 130, false}});

    // Off the scene, nothing is inside.
    guide()->addMask(area(100, 100, 50, 50));
    // This layer gets the same mask as the scene's own but is never added to a scene. The same
    // touch at (120, 120) is then inside for one and outside for the other, and being on the scene
    // is what makes the difference.
    GuideLayer* loose = GuideLayer::create();
    loose->addMask(area(100, 100, 50, 50));
    engine::Touch* touch = engine::Touch::create(0, engine::Vec2(120, 120));
    EXPECT_TRUE(guide()->isTouchInside(touch));
    EXPECT_FALSE(loose->isTouchInside(touch));
    EXPECT_FALSE(guide()->isTouchInside(nullptr));
}

TEST_F(ZovSceneTest, AGuideLayersScriptHandlerSeesTouchesFirstAndPassesThem) {
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    lua->executeString("function guideTouch(event, x, y) return true end");
    lua_State* L = lua->getLuaState();
    lua_getglobal(L, "guideTouch");
    // The engine hands back a number that stands for the function on top of the Lua stack. The pop
    // that follows balances lua_getglobal and leaves the stack as it was.
    const int handler = lua->referenceFunction(-1);
    lua_pop(L, 1);
    guide()->setTouchEnabled(true);
    // What the caller asks for is ignored.
    guide()->registerScriptTouchHandler(handler, true, 7, true);
    engine::TouchDispatcher* dispatcher = engine::TouchDispatcher::getInstance();
    ASSERT_TRUE(dispatcher->isRegistered(guide()));
    // The requested priority of 7 is not used. INT_MIN is the smallest possible value and places
    // the layer ahead of the scene, which is registered at -256.
    EXPECT_EQ(INT_MIN, dispatcher->getPriority(guide()));
    EXPECT_EQ(handler, guide()->getScriptTouchHandler());
    // Not swallowing: the scene still sees the touch the script claimed.
    m_scene->addChild(Hit::create("button", 200, 100, 50, 50), 10);
    // The script returns true for this touch. Had the layer swallowed it, as the registration call
    // asked, the button would have heard nothing.
    down(210, 110);
    up(210, 110);
    EXPECT_EQ(std::vector<std::string>({"button:began", "button:ended"}), heard());
    guide()->setTouchEnabled(false);
}

TEST_F(ZovSceneTest, LeavingTheStageReleasesOnlyPanelsStillOnIt) {
    // The three panels are all in the registry but differ in where they are at exit: one is a
    // direct child of the scene, one has been taken off it, and one sits in the popup sizer.
    Dialog* kept = openDialog("KeptPanel", 0);
    Dialog* removed = openDialog("RemovedPanel", 0);
    Dialog* popup = Dialog::create("PopupPanel");
    m_registry->registerPanel("PopupPanel", popup);
    m_scene->addPopup(popup);
    m_scene->removeChild(removed, true);
    // The scene's own list has already lost the removed panel and never took in the pop-up, so
    // KeptPanel is the one name left to release.
    EXPECT_EQ(std::set<std::string>({"KeptPanel"}), m_scene->getPanelNames());
    (void)kept;
    // Calling onExit directly runs the release without switching scenes. Afterwards the panels are
    // looked up by name, since the kept pointer may no longer be valid.
    m_scene->onExit();
    EXPECT_EQ(nullptr, m_registry->getPanel("KeptPanel"));
    EXPECT_NE(nullptr, m_registry->getPanel("RemovedPanel"));
    EXPECT_NE(nullptr, m_registry->getPanel("PopupPanel"));
    EXPECT_FALSE(engine::TouchDispatcher::getInstance()->isRegistered(m_scene));
    // Balances the direct onExit, so the scene has been entered again by the time the fixture's
    // teardown runs.
    m_scene->onEnter();
}

// Removed pop-ups leave the sizer's layout too: nothing laid out, counted
// or held for them after removePopup.
TEST_F(ZovSceneTest, RemovingThePopupsDropsThemFromTheSizersLayout) {
    auto* sizer = dynamic_cast<CCBoxSizer*>(m_scene->getChildByTag(ZovScene::TAG_POPUP_SIZER));
    ASSERT_NE(nullptr, sizer);
    Dialog* first = Dialog::create("FirstPopup");
    Dialog* second = Dialog::create("SecondPopup");
    // The counts are taken before the sizer sees the pop-ups. The pool still holds its reference
    // to each during the test, so the objects survive removePopup and their counts can be compared
    // afterwards.
    const unsigned firstHolds = first->getReferenceCount();
    const unsigned secondHolds = second->getReferenceCount();
    m_scene->addPopup(first);
    m_scene->addPopup(second);
    // Checks that both pop-ups really entered the layout; without this, the empty list expected
    // after removal would prove nothing.
    ASSERT_EQ(2u, sizer->getLayoutChildren().size());
    m_scene->removePopup();
    EXPECT_EQ(0u, sizer->getChildrenCount());
    EXPECT_TRUE(sizer->getLayoutChildren().empty());
    EXPECT_EQ(0, sizer->getVisibleCount());
    // Removal has to leave the layout marked for recalculation, as the arrangement made for two
    // pop-ups no longer applies.
    EXPECT_TRUE(sizer->isLayoutDirty());
    EXPECT_EQ(firstHolds, first->getReferenceCount()) << "neither the sizer nor its layout holds it";
    EXPECT_EQ(secondHolds, second->getReferenceCount());
    // A pop-up added afterwards is laid out alone.
    m_scene->addPopup(first);
    // An entry left over from the earlier pair would show up here as a longer list.
    EXPECT_EQ(std::vector<engine::Node*>{first}, sizer->getLayoutChildren());
    m_scene->removePopup();
}

// Declared ahead because the two types need each other: RouteCase names the fixture in its steps,
// and the fixture derives from an interface that takes RouteCase as its parameter.
class ZovSceneRouting;

// One row of the routing table. A row passes when both logs match exactly, so an extra event or a
// different order fails it as much as a missing one.
struct RouteCase {
    const char* name;
    // Runs the gestures, and may hold checks of its own about state that neither log shows, such
    // as the target still held.
    std::function<void(ZovSceneRouting*)> steps;
    std::vector<std::string> nodes;  // what the nodes heard, in order
    const char* lua;                 // the scripts' events
};

// The steps are lambdas outside the class and cannot reach protected members. The using
// declarations and the two accessors make public just what the table needs.
class ZovSceneRouting : public ZovSceneTest, public ::testing::WithParamInterface<RouteCase> {
  public:
    using ZovSceneTest::answer;
    using ZovSceneTest::area;
    using ZovSceneTest::cancel;
    using ZovSceneTest::down;
    using ZovSceneTest::guide;
    using ZovSceneTest::maskMode;
    using ZovSceneTest::maskWithGuide;
    using ZovSceneTest::move;
    using ZovSceneTest::openDialog;
    using ZovSceneTest::up;
    ZovScene* scene() { return m_scene; }
    OverlayGuiManager* registry() { return m_registry; }
    // A script gives the running scene's lower guide layer the node as a
    // mask, through the game's bindings.
    void addMaskFromScript(engine::Node* node) {
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        // The bindings must be open before the script runs, as it reaches the guide layer through
        // GDController.
        app::openLuaModules(L);
        tolua_pushusertype(L, node, "CCNode");
        lua_setglobal(L, "maskNode");
        // luaL_dostring returns 0 on success and otherwise leaves the error message on top of the
        // stack, which becomes the failure text. The ASSERT leaves this helper alone; the calling
        // steps carry on.
        ASSERT_EQ(0, luaL_dostring(L, "GDController:instance():getGuideLayer(0):addMask(maskNode)"))
            << lua_tostring(L, -1);
        // Clears the global so that later scripts cannot reach the node through it.
        lua_pushnil(L);
        lua_setglobal(L, "maskNode");
        GDController::destroy();
        // Confirms that the layer the script got with 0 is the one guide() returns, and that it
        // now holds exactly one mask.
        ASSERT_EQ(1u, guide()->getMaskContainer()->getChildrenCount());
    }
};

TEST_P(ZovSceneRouting, Routes) {
    const RouteCase& c = GetParam();
    // The button is there in every case, over x 200 to 250 and y 100 to 150, and is added before
    // the steps run. Cases that expect no node events rely on its presence to show that the touch
    // was held back.
    m_scene->addChild(Hit::create("button", 200, 100, 50, 50), 10);
    c.steps(this);
    EXPECT_EQ(c.nodes, heard());
    EXPECT_EQ(c.lua, luaEvents());
}

// The overlay is handed to the registry and not added to the scene, so the scene can find it only
// through getLoadingLayer(). Its single child covers the corner from 0 to 40; the rest of the
// overlay has nothing that takes a touch.
void putOverlay(ZovSceneRouting* t) {
    engine::Layer* overlay = engine::Layer::create();
    overlay->retain();
    overlay->addChild(Hit::create("overlay", 0, 0, 40, 40));
    t->registry()->overlay = overlay;
}

// The name of each row becomes part of its test name, so names must be unique and keep to letters,
// digits and underscores, or GoogleTest rejects them.
INSTANTIATE_TEST_SUITE_P(
    Table, ZovSceneRouting,
    ::testing::Values(RouteCase{"plain_tap",
                                [](ZovSceneRouting* t) {
                                    t->down(210, 110);
                                    t->move(212, 112);
                                    t->up(212, 112);
                                },
                                {"button:began", "button:moved", "button:ended"},
                                ""},
                      RouteCase{"hidden_scene_not_claimed",
                                [](ZovSceneRouting* t) {
                                    // The touch is not claimed at its beginning, so the end goes
                                    // nowhere either. Visibility is put back before the teardown.
                                    t->scene()->setVisible(false);
                                    t->down(210, 110);
                                    t->up(210, 110);
                                    t->scene()->setVisible(true);
                                },
                                {},
                                ""},
                      RouteCase{"overlay_button_before_open_dialog",
                                [](ZovSceneRouting* t) {
                                    // The dialog in mode 32 would take a touch outside itself, as
                                    // quit_dialog_mode_32_takes_outside_touch shows. (10, 10) hits
                                    // the overlay's child first, so the dialog hears nothing.
                                    putOverlay(t);
                                    t->openDialog("QuitGameLayer", 32);
                                    t->down(10, 10);
                                    t->up(10, 10);
                                },
                                {"overlay:began", "overlay:ended"},
                                ""},
                      RouteCase{"outside_overlay_falls_through",
                                [](ZovSceneRouting* t) {
                                    // (210, 110) is outside the overlay's 40 x 40 child, so the
                                    // touch goes on to the button although the overlay is up.
                                    putOverlay(t);
                                    t->down(210, 110);
                                    t->up(210, 110);
                                },
                                {"button:began", "button:ended"},
                                ""},
                      RouteCase{"quit_dialog_mode_32_takes_outside_touch",
                                [](ZovSceneRouting* t) {
                                    t->openDialog("QuitGameLayer", 32);
                                    t->down(210, 110);
                                    t->up(210, 110);
                                },
                                {"QuitGameLayer:began", "QuitGameLayer:ended"},
                                ""},
                      RouteCase{"quit_dialog_mode_2_lets_it_through",
                                [](ZovSceneRouting* t) {
                                    // Same tap and same dialog position as the case before; the
                                    // lock mode alone decides that the button gets the touch this
                                    // time.
                                    t->openDialog("QuitGameLayer", 2);
                                    t->down(210, 110);
                                    t->up(210, 110);
                                },
                                {"button:began", "button:ended"},
                                ""},
                      RouteCase{"panel_of_another_type_is_no_quit_dialog",
                                [](ZovSceneRouting* t) {
                                    // Registered as QuitGameLayer and in mode 32, but reporting
                                    // another type, so it does not take the outside touch. It is
                                    // hidden and not on the scene, so it cannot be hit directly
                                    // either.
                                    Dialog* impostor = Dialog::create("OtherPanel");
                                    impostor->setEventLockMode(32);
                                    impostor->setVisible(false);
                                    t->registry()->registerPanel("QuitGameLayer", impostor);
                                    t->down(210, 110);
                                    t->up(210, 110);
                                },
                                {"button:began", "button:ended"},
                                ""},
                      RouteCase{"mask_inside_reaches_no_node",
                                [](ZovSceneRouting* t) {
                                    t->maskWithGuide();
                                    // This node lies exactly under the mask and would claim the
                                    // touch if it were offered one.
                                    t->scene()->addChild(Hit::create("under", 100, 100, 50, 50), 5);
                                    // The script receives whole numbers with the fraction dropped:
                                    // 120.7 and 130.2 arrive as 120,130. Inside a mask the
                                    // beginning raises event 25 and the end raises nothing.
                                    t->down(120.7f, 130.2f);
                                    t->up(120, 130);
                                },
                                {},
                                "25@120,130"},
                      RouteCase{"mask_outside_reaches_the_button_under_it",
                                [](ZovSceneRouting* t) {
                                    t->maskWithGuide();
                                    t->scene()->addChild(Hit::create("under", 280, 180, 50, 50), 5);
                                    // Both answers are set before the first tap and have no effect
                                    // on it, since a touch inside the mask raises 25 and never
                                    // asks 29 or 31. They count for the second tap at (300, 200),
                                    // which is on the node.
                                    t->answer(29, 1);
                                    t->answer(31, 1);
                                    t->down(120, 120);
                                    t->up(120, 120);
                                    t->down(300, 200);
                                    t->up(300, 200);
                                },
                                {"under:began", "under:ended"},
                                "25@120,120 29@300,200 31@300,200"},
                      RouteCase{"either_of_two_masks_counts",
                                [](ZovSceneRouting* t) {
                                    t->maskWithGuide();
                                    // The second mask covers x 300 to 340 and y 40 to 80, so (330,
                                    // 70) is inside it and outside the first. (200, 200) is in
                                    // neither and goes through events 29 and 31.
                                    t->guide()->addMask(ZovSceneRouting::area(300, 40, 40, 40));
                                    t->down(120, 120);
                                    t->up(120, 120);
                                    t->down(330, 70);
                                    t->up(330, 70);
                                    t->down(200, 200);  // outside both
                                    t->up(200, 200);
                                },
                                {},
                                "25@120,120 25@330,70 29@200,200 31@200,200"},
                      RouteCase{"no_mask_leaves_every_touch_outside",
                                [](ZovSceneRouting* t) {
                                    // With the mode set but no mask to be inside of, the touch
                                    // counts as outside and the scripts decide; both answer 1, so
                                    // the button gets it.
                                    t->maskMode();
                                    t->answer(29, 1);
                                    t->answer(31, 1);
                                    t->down(210, 110);
                                    t->up(210, 110);
                                },
                                {"button:began", "button:ended"},
                                "29@210,110 31@210,110"},
                      RouteCase{"mask_added_by_a_script_is_used",
                                [](ZovSceneRouting* t) {
                                    t->maskMode();
                                    // The mask arrives through the bindings and then behaves like
                                    // one added from C++: 25 inside it, 29 and 31 outside.
                                    t->addMaskFromScript(ZovSceneRouting::area(100, 100, 50, 50));
                                    t->down(120, 120);
                                    t->up(120, 120);
                                    t->down(300, 200);
                                    t->up(300, 200);
                                },
                                {},
                                "25@120,120 29@300,200 31@300,200"},
                      RouteCase{"mask_outside_answer_0_reaches_no_node",
                                [](ZovSceneRouting* t) {
                                    t->maskWithGuide();
                                    // No answer is set, so the button is skipped. The end still
                                    // raises 31 although no node took the beginning.
                                    t->down(210, 110);
                                    t->up(210, 110);
                                },
                                {},
                                "29@210,110 31@210,110"},
                      RouteCase{"mask_outside_answer_1_reaches_touched_child",
                                [](ZovSceneRouting* t) {
                                    t->maskWithGuide();
                                    // Each phase is asked separately: 29 for the beginning, 30 for
                                    // the move, 31 for the end. All three must be answered for the
                                    // button to hear the whole gesture.
                                    t->answer(29, 1);
                                    t->answer(30, 1);
                                    t->answer(31, 1);
                                    t->down(210, 110);
                                    t->move(211, 111);
                                    t->up(211, 111);
                                },
                                {"button:began", "button:moved", "button:ended"},
                                "29@210,110 30@211,111 31@211,111"},
                      RouteCase{"move_and_end_withheld_keep_both_held",
                                [](ZovSceneRouting* t) {
                                    t->maskWithGuide();
                                    t->answer(29, 1);
                                    t->down(210, 110);
                                    t->move(211, 111);
                                    t->up(211, 111);
                                    // The end was withheld, so the button never learned that the
                                    // touch was over. The scene keeps it as target, and keeps the
                                    // lower guide layer as mask target, even after the finger is
                                    // up.
                                    EXPECT_NE(nullptr, t->scene()->getTouchTarget());
                                    EXPECT_EQ(t->scene()->getGuideLayer(false), t->scene()->getMaskTarget());
                                },
                                {"button:began"},
                                "29@210,110 30@211,111 31@211,111"},
                      RouteCase{"new_touch_first_ends_the_held_one",
                                [](ZovSceneRouting* t) {
                                    t->maskWithGuide();
                                    t->answer(29, 1);
                                    t->down(210, 110);
                                    t->up(210, 110);  // withheld: the button stays held
                                    // Mode 0 takes the scripts out of the second tap, so whatever
                                    // ends the held button must come from the scene itself.
                                    t->scene()->getGuideLayer(false)->setEventLockMode(0);
                                    // This one touch yields two entries: first "ended" for the
                                    // button still held from the earlier tap, then "began" for the
                                    // new one.
                                    t->down(220, 120);
                                    t->up(220, 120);
                                },
                                {"button:began", "button:ended", "button:began", "button:ended"},
                                "29@210,110 31@210,110"},
                      RouteCase{"cancel_reaches_the_held_target",
                                [](ZovSceneRouting* t) {
                                    t->down(210, 110);
                                    t->cancel(210, 110);
                                    // A cancel lets go of the target just as a delivered end
                                    // would, so the next touch starts with nothing held.
                                    EXPECT_EQ(nullptr, t->scene()->getTouchTarget());
                                },
                                {"button:began", "button:cancelled"},
                                ""}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

}  // namespace
