/*
 * Shows the item and number from an opened chest and, once closed, tells the scripts so they can
 * go on. initLayer fills the panel, and buttonCallback pops it and then fires the script event.
 */
#include "ChoosePassTips.h"

#include <cstdio>

#include "GuiManager.h"
#include "LuaHandleMsg.h"
#include "ShowFrame.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr int kStarRewardOkEvent = 19;  // "getStarRewardOk"

}  // namespace

ChoosePassTips::ChoosePassTips()
    : _members{"ChoosePassTips.cpp",
               {
                   ZOV_MEMBER("itemIcon", _itemIcon),
                   ZOV_MEMBER("itemNum", _itemNum),
               }} {}

ChoosePassTips::~ChoosePassTips() = default;

void ChoosePassTips::initLayer(const std::string& picture, int number) {
    _picture = picture;
    _number = number;
    ui::showFrame(_itemIcon, picture);
    // Sixteen bytes hold any 32-bit int: "-2147483648" takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    // The layout decides which label class the number uses, so the member is a plain node and both
    // kinds are tried. A missing node fails both casts and the number is just not drawn.
    if (auto* font = dynamic_cast<engine::LabelBMFont*>(_itemNum)) {
        font->setString(text);
    } else if (auto* label = dynamic_cast<engine::LabelTTF*>(_itemNum)) {
        label->setString(text);
    }
}

void ChoosePassTips::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr || button->getTag() != kCloseTag) {
        return;
    }
    // The pop may let the registry drop this panel: keep it for the call.
    retain();
    GuiManager::instance()->popPanel();
    // The event is sent after the pop, so the script runs when this notice has already been taken
    // down and can open its own panel.
    LuaHandleMsg::executeLuaScript(kStarRewardOkEvent);
    // Matches the retain above; it comes last because the panel must live through both the pop and
    // the script.
    autorelease();
}

bool ChoosePassTips::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ChoosePassTips::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &ChoosePassTips::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
