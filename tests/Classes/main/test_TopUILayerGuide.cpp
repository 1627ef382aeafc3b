// The tutorial's masks while a battle transition covers the screen: the top UI
// layer (with its covering node, taking every touch during a rob start) over a
// scene whose guide layer holds a mask a real Lua script added. A touch inside
// the mask still raises the tutorial's event 25; one outside reaches nothing
// under the covering layer, whatever the script answers.
#include <gtest/gtest.h>
#include <tolua++.h>

#include <string>
#include <vector>

#include "GDController.h"
#include "GuiManager.h"
#include "GuideLayer.h"
#include "LuaModules.h"
#include "ShellUiServices.h"
#include "TopUILayer.h"
#include "ZovScene.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/lua/LuaEngine.h"
#include "support/EngineTestFixture.h"

namespace {

std::vector<std::string>& heard() {
    static std::vector<std::string> events;
    return events;
}

// A button under the covering layer that records the touches it gets.
class Hit : public engine::Node {
  public:
    static Hit* create(float x, float y, float w, float h) {
        Hit* node = new Hit();
        node->init();
        node->setAnchorPoint(engine::Vec2(0, 0));
        node->setPosition(engine::Vec2(x, y));
        node->setContentSize(engine::Size(w, h));
        node->autorelease();
        return node;
    }
    bool ccTouchBegan(engine::Touch*) override {
        heard().push_back("under:began");
        return true;
    }
    void ccTouchEnded(engine::Touch*) override { heard().push_back("under:ended"); }
};

class TopUILayerGuideTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        heard().clear();
        m_director->getOpenGLView()->setFrameSize(640, 960);
        m_director->getOpenGLView()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::SHOW_ALL);
        // The covering node's timelines come from the game's layouts.
        engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
        app::installAnimateNodes();
        GuiManager::destroy();
        m_registry = GuiManager::instance();
        m_registry->setServices(&m_services);
        m_registry->init();
        m_scene = ZovScene::create("TestScene");
        m_scene->retain();
        m_scene->addChild(m_registry->getTopUILayer(), 9999, 9999);
        m_director->runWithScene(m_scene);
        m_director->mainLoop(0.0f);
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
        GuiManager::destroy();
        m_scene->release();
        engine::AutoreleasePool::getCurrent()->clear();
        EngineTestFixture::TearDown();
    }

    TopUILayer* top() { return dynamic_cast<TopUILayer*>(m_registry->getTopUILayer()); }
    std::string luaEvents() {
        engine::LuaEngine* lua = engine::LuaEngine::getInstance();
        lua->executeString("function eventText() return table.concat(events, ' ') end");
        engine::LuaValue text;
        EXPECT_TRUE(lua->callGlobalFunction("eventText", 0, &text));
        return text.text;
    }
    void tap(float x, float y) {
        engine::TouchDispatcher::getInstance()->handleTouchBegan(0, x, 960 - y);
        engine::TouchDispatcher::getInstance()->handleTouchEnded(0, x, 960 - y);
    }
    // The scene's lower guide layer in mask mode, with a 50 x 50 mask at
    // (100, 100) that a script gives it through the game's bindings.
    void maskFromScript() {
        m_scene->getGuideLayer(false)->setEventLockMode(64);
        engine::Node* mask = engine::Node::create();
        mask->setAnchorPoint(engine::Vec2(0, 0));
        mask->setPosition(engine::Vec2(100, 100));
        mask->setContentSize(engine::Size(50, 50));
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        app::openLuaModules(L);
        tolua_pushusertype(L, mask, "CCNode");
        lua_setglobal(L, "maskNode");
        ASSERT_EQ(0, luaL_dostring(L, "GDController:instance():getGuideLayer(0):addMask(maskNode)"))
            << lua_tostring(L, -1);
        lua_pushnil(L);
        lua_setglobal(L, "maskNode");
        GDController::destroy();
        auto* guide = dynamic_cast<GuideLayer*>(m_scene->getGuideLayer(false));
        ASSERT_NE(nullptr, guide);
        ASSERT_EQ(1u, guide->getMaskContainer()->getChildrenCount());
    }
    void answer(int event, int value) {
        engine::LuaEngine::getInstance()->executeString(
            ("answer[" + std::to_string(event) + "] = " + std::to_string(value)).c_str());
    }

    app::ShellUiServices m_services;
    GuiManager* m_registry = nullptr;
    ZovScene* m_scene = nullptr;
};

TEST_F(TopUILayerGuideTest, MaskStillAnswersWhileARobTransitionCoversTheScreen) {
    ASSERT_NE(nullptr, top());
    m_scene->addChild(Hit::create(280, 180, 50, 50), 5);
    maskFromScript();
    top()->startRobSecneReplace(77, 0, 0);
    ASSERT_NE(nullptr, top()->getChildByTag(TopUILayer::kCoverTag));
    ASSERT_EQ(engine::Node::EVENT_LOCK_ALL, top()->getEventLockMode());
    answer(29, 1);
    answer(31, 1);
    tap(120, 120);  // inside the mask
    tap(300, 200);  // outside, over the button the layer covers
    EXPECT_EQ("25@120,120 29@300,200 31@300,200", luaEvents());
    EXPECT_TRUE(heard().empty()) << "the covering layer takes the touch";
}

TEST_F(TopUILayerGuideTest, MaskStillAnswersWhileADungeonTransitionCoversTheScreen) {
    maskFromScript();
    m_registry->startSceneReplace(101);
    ASSERT_NE(nullptr, top()->getChildByTag(TopUILayer::kCoverTag));
    tap(120, 120);
    tap(300, 200);  // the script keeps it
    EXPECT_EQ("25@120,120 29@300,200 31@300,200", luaEvents());
    EXPECT_TRUE(heard().empty());
}

}  // namespace
