/*
 * Connects a layer to the touch and keypad dispatchers and forwards its touches to a Lua function.
 * The enabled flags may be set at any time: off stage they are just stored and `onEnter` registers
 * from them, on stage the setters register or unregister at once, and `onExit` undoes the
 * registration. Touch events go through `scriptTouch`, which calls the held function reference; 0
 * stands for no handler.
 */
#include "engine/nodes/Layer.h"

#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/lua/LuaEngine.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        // Not yet in the autorelease pool, so it is deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    ignoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer::~Layer() {
    unregisterScriptTouchHandler();
}

void Layer::onEnter() {
    if (m_keypadEnabled) {
        Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
    }
    if (m_touchEnabled) {
        registerWithTouchDispatcher();
    }
    Node::onEnter();
}

void Layer::onExit() {
    if (Director* director = Director::getInstanceIfExists()) {
        director->getKeypadDispatcher()->removeDelegate(this);
    }
    if (m_touchEnabled) {
        unregisterFromTouchDispatcher();
    }
    Node::onExit();
}

void Layer::registerWithTouchDispatcher() {
    if (m_scriptTouchHandler != 0) {
        TouchDispatcher::getInstance()->addTargetedDelegate(this, m_scriptPriority, m_scriptSwallows);
        return;
    }
    TouchDispatcher::getInstance()->addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == m_keypadEnabled) {
        return;
    }
    m_keypadEnabled = enabled;
    if (!isRunning()) {
        return;
    }
    KeypadDispatcher* keypad = Director::getInstance()->getKeypadDispatcher();
    if (enabled) {
        keypad->addDelegate(this);
    } else {
        keypad->removeDelegate(this);
    }
}

void Layer::registerScriptTouchHandler(int handler, bool, int priority, bool swallowsTouches) {
    // Releases the handler held before, so its Lua function is not kept alive by a lost reference.
    unregisterScriptTouchHandler();
    m_scriptTouchHandler = handler;
    m_scriptPriority = priority;
    m_scriptSwallows = swallowsTouches;
    // Priority and swallowing are handed over on registration, so a layer already registered is
    // removed and added again to pass the new values.
    if (m_touchEnabled && isRunning()) {
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

void Layer::unregisterScriptTouchHandler() {
    if (m_scriptTouchHandler == 0) {
        return;
    }
    // Without an engine there is nothing to release through, but the field is still cleared, so a
    // second call, such as the destructor's, does nothing.
    if (LuaEngine* lua = LuaEngine::getInstanceIfExists()) {
        lua->releaseFunctionRef(m_scriptTouchHandler);
    }
    m_scriptTouchHandler = 0;
}

bool Layer::scriptTouch(const char* event, Touch* touch) {
    LuaEngine* lua = LuaEngine::getInstanceIfExists();
    if (m_scriptTouchHandler == 0 || lua == nullptr || touch == nullptr) {
        return false;
    }
    // Event, x and y are pushed in the order the function receives them, matching the count of 3
    // below.
    lua->pushString(event);
    lua->pushFloat(touch->getLocation().x);
    lua->pushFloat(touch->getLocation().y);
    LuaValue result;
    // True and nonzero numbers claim the touch: 1 does, while 0, nil, a string or a failed call do
    // not. Lua itself would treat 0 as true.
    return lua->callFunctionByRef(m_scriptTouchHandler, 3, &result) &&
           ((result.type == LuaValue::Type::Boolean && result.boolean) ||
            (result.type == LuaValue::Type::Number && result.number != 0.0));
}

bool Layer::ccTouchBegan(Touch* touch) {
    return scriptTouch("began", touch);
}

void Layer::ccTouchMoved(Touch* touch) {
    // The script's answer is dropped here; it counts for "began".
    scriptTouch("moved", touch);
}

void Layer::ccTouchEnded(Touch* touch) {
    scriptTouch("ended", touch);
}

void Layer::ccTouchCancelled(Touch* touch) {
    scriptTouch("cancelled", touch);
}

void Layer::unregisterFromTouchDispatcher() {
    if (TouchDispatcher* dispatcher = TouchDispatcher::getInstanceIfExists()) {
        dispatcher->removeDelegate(this);
    }
}

void Layer::setTouchEnabled(bool enabled) {
    // An unchanged value returns early, so a registered layer is not added a second time.
    if (enabled == m_touchEnabled) {
        return;
    }
    m_touchEnabled = enabled;
    if (!isRunning()) {
        return;
    }
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterFromTouchDispatcher();
    }
}

void Layer::setTouchPriority(int priority) {
    m_touchPriority = priority;
    if (TouchDispatcher* dispatcher = TouchDispatcher::getInstanceIfExists()) {
        if (dispatcher->isRegistered(this)) {
            dispatcher->setPriority(priority, this);
        }
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallows == m_swallowsTouches) {
        return;
    }
    m_swallowsTouches = swallows;
    if (m_touchEnabled && isRunning()) {
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

}  // namespace engine
