/*
 * Shows two buttons on a black 640 x 960 layer and sends numbered test packets on a timer.
 * Pressing start resets the shared counter and schedules update, which raises the counter and
 * sends one packet per run. Pressing close removes the layer from its parent.
 */
#include "testNetWorkLayer.h"

#include "CmdHandler.h"
#include "SessionCmds.h"
#include "engine/ui/ControlButton.h"

uint32_t testNetWorkLayer::s_CmdId = 0;

namespace {

// The button comes back retained, or null on failure; the layer's destructor gives up that
// reference.
engine::ControlButton* makeButton(const char* title, float x, float y) {
    engine::ControlButton* button = engine::ControlButton::create(title, "helvetica", 32);
    if (button != nullptr) {
        button->setPreferredSize(engine::Size(120, 60));
        button->setPosition(x, y);
        button->retain();
    }
    return button;
}

}  // namespace

testNetWorkLayer* testNetWorkLayer::create() {
    auto* layer = new testNetWorkLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

testNetWorkLayer::~testNetWorkLayer() {
    if (_start != nullptr) {
        _start->release();
    }
    if (_close != nullptr) {
        _close->release();
    }
}

bool testNetWorkLayer::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 255), 640, 960)) {
        return false;
    }
    _start = makeButton("start", 240, 320);
    _close = makeButton("close", 480, 320);
    // If only one button was made, create deletes the layer and the destructor releases that one.
    if (_start == nullptr || _close == nullptr) {
        return false;
    }
    _start->addTargetWithActionForControlEvents(
        this, engine::controlHandler(this, &testNetWorkLayer::onStart), engine::Control::TOUCH_DOWN);
    _close->addTargetWithActionForControlEvents(
        this, engine::controlHandler(this, &testNetWorkLayer::onClose), engine::Control::TOUCH_DOWN);
    addChild(_start);
    addChild(_close);
    return true;
}

void testNetWorkLayer::onStart(engine::Ref*, unsigned) {
    // Update increments before it sends, so the next packet carries 1. The counter is static and
    // shared by all layers of this class.
    s_CmdId = 0;
    schedule(
        "testNetWork", [this](float dt) { update(dt); }, 60.0f);
}

void testNetWorkLayer::onClose(engine::Ref*, unsigned) {
    removeFromParent();
}

void testNetWorkLayer::update(float) {
    ++s_CmdId;
    // Zeroed first, so fields not set below go out as 0.
    Cmd::stTestNetPack pack{};
    pack.byCmd = Cmd::stTestNetPack::CMD;
    pack.byParam = Cmd::stTestNetPack::PARA;
    pack.cmdId = s_CmdId;
    CmdHandler::instance()->sendcmd(&pack, sizeof(pack));
}
