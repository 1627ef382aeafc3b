/*
 * Builds the GM button with its hidden command line, send button and list, and opens the shared
 * console on the top UI layer. Both the send button and the edit box's return key end in
 * onSendHandler, which sends the line through CmdHandler and then opens the console. The edit box
 * and the command list hold pointers back to this view, so the destructor clears them.
 */
#include "GmPanel.h"

#include "CmdHandler.h"
#include "GMTableView.h"
#include "GmChatCmd.h"
#include "NewGMPanel.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"

namespace {

constexpr const char* kButtonFont = "HYb9gj.ttf";

bool tallScreen(const engine::Size& visible) {
    // Strictly greater: a height of 960 takes the short layout, with the send button at -800, and
    // 1136 takes the tall one, at -960.
    return visible.height > 960.0f;
}

}  // namespace

GmPanel* GmPanel::create() {
    auto* view = new GmPanel();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

GmPanel::~GmPanel() {
    // Both back pointers are cleared first, so that a box or list still held elsewhere cannot call
    // into a destroyed view.
    if (_editBox != nullptr) {
        _editBox->setDelegate(nullptr);
    }
    if (_commandList != nullptr) {
        _commandList->setGMPanel(nullptr);
        // Balances the retain in init; the reference held as a child is separate.
        _commandList->release();
    }
}

bool GmPanel::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const bool tall = tallScreen(visible);
    using Button = void (GmPanel::*)(engine::Ref*, unsigned);

    _shade =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), visible.width, visible.height + 200.0f);
    _shade->setPosition(-320.0f, -visible.height);
    _shade->setVisible(false);
    addChild(_shade);

    _editBox = engine::EditBox::create(engine::Size(600.0f, 80.0f), engine::Scale9Sprite::create());
    const std::string font = _editBox->getFontName();
    _editBox->setFont(font, 30.0f);
    _editBox->setFontColor(engine::Color3B(255, 255, 255));
    _editBox->setPlaceHolder("GM Console");
    _editBox->setReturnType(engine::EditBox::ReturnType::SEND);
    _editBox->setDelegate(this);
    _editBox->setPosition(0.0f, -100.0f);
    _editBox->setVisible(false);
    addChild(_editBox);

    _sendButton = engine::ControlButton::create("确认发送命令", kButtonFont, 55.0f);
    _sendButton->setPosition(0.0f, tall ? -960.0f : -800.0f);
    _sendButton->setVisible(false);
    _sendButton->addTargetWithActionForControlEvents(
        this, engine::controlHandler(this, static_cast<Button>(&GmPanel::onSendHandler)),
        engine::Control::TOUCH_UP_INSIDE);
    addChild(_sendButton);

    _openButton = engine::ControlButton::create("开/关", kButtonFont, 50.0f);
    _openButton->setPreferredSize(engine::Size(185.0f, 77.0f));
    _openButton->setPosition(0.0f, 0.0f);
    _openButton->addTargetWithActionForControlEvents(
        this, engine::controlHandler(this, static_cast<Button>(&GmPanel::onOpenHandler)),
        engine::Control::TOUCH_UP_INSIDE);
    addChild(_openButton);

    _commandList = GMTableView::create();
    // The view still comes up without the list, so other code has to allow for getCommandList()
    // being null.
    if (_commandList != nullptr) {
        _commandList->retain();
        _commandList->setGMPanel(this);
        _commandList->setPosition(-320.0f, tall ? -895.0f : -695.0f);
        _commandList->setVisible(false);
        addChild(_commandList);
    }
    setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
    return true;
}

void GmPanel::onOpenHandler(engine::Ref*, unsigned) {
    openGmPanel();
}

void GmPanel::onSendHandler(engine::Ref*, unsigned) {
    // Sent before the console opens; with no edit box an empty text goes out.
    sendToGM(_editBox != nullptr ? _editBox->getText() : std::string());
    openGmPanel();
}

void GmPanel::openGmPanel() {
    ZovGuiManager* registry = ZovGuiManager::registry();
    engine::Node* top = registry != nullptr ? registry->getTopUILayer() : nullptr;
    // Without a registry or a top layer there is nowhere to put the console, so the press has no
    // effect.
    if (top == nullptr) {
        return;
    }
    // The cast also guards the tag: a child of another class under the same tag gives null, and
    // the code goes on to fetch the console from the registry.
    if (auto* shown = dynamic_cast<NewGMPanel*>(top->getChildByTag(NewGMPanel::kTag))) {
        shown->clearBox();
        shown->setVisible(true);
        return;
    }
    // The layer may have been emptied (the login screen and the main frame's
    // tabs do): the console made before comes back as it was, not moved again.
    const bool made = registry->getPanel(NewGMPanel::msClassTypeName) == nullptr;
    auto* console = dynamic_cast<NewGMPanel*>(registry->createPanel(NewGMPanel::msClassTypeName, false));
    if (console == nullptr) {
        return;
    }
    if (made && tallScreen(engine::Director::getInstance()->getVisibleSize())) {
        console->setPosition(console->getPosition().x, console->getPosition().y + 100.0f);
    }
    // A node can have one parent at a time, so a console still attached elsewhere is detached
    // before it is added here.
    if (console->getParent() != nullptr) {
        console->removeFromParent();
    }
    // It may come back hidden from its last use, so it is shown explicitly.
    console->setVisible(true);
    top->addChild(console, 0, NewGMPanel::kTag);
}

void GmPanel::sendToGM(const std::string& text) {
    // The record stays in this local while sendcmd reads it through the raw pointer.
    const std::vector<uint8_t> record = Cmd::stGmChatUserCmd::build(text);
    CmdHandler::instance()->sendcmd(record.data(), static_cast<int>(record.size()));
}

void GmPanel::writeGMCommand(const std::string& text) {
    if (_editBox != nullptr) {
        _editBox->setText(text);
    }
}

void GmPanel::editBoxEditingDidBegin(engine::EditBox* box) {
    // The prefix goes into an empty box only, so a line filled in by writeGMCommand or typed
    // earlier is kept.
    if (box != nullptr && box->getText().empty()) {
        box->setText("//");
    }
}

void GmPanel::editBoxReturn(engine::EditBox*) {
    // Uses the button's own path, so both ways of sending behave alike; the handler ignores its
    // sender, hence the null.
    onSendHandler(nullptr, engine::Control::TOUCH_UP_INSIDE);
}
