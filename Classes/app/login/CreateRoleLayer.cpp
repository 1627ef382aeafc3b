/*
 * Builds the name box in code when the panel is constructed and turns its text into one
 * create-role command when the control bound to "buttonCallback" fires. An empty name, or a box
 * that could not be made, ends in a toast and nothing is sent.
 */
#include "CreateRoleLayer.h"

#include <cstring>

#include "CmdHandler.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/ui/EditBox.h"
#include "notifymanager.h"

CreateRoleLayer::CreateRoleLayer() {
    layoutLayer();
}

std::string CreateRoleLayer::cutName(const std::string& name) {
    if (name.size() <= kNameBytes) {
        return name;
    }
    // Step back over continuation bytes to the start of the character that
    // does not fit whole.
    size_t end = kNameBytes;
    // Eleven three-byte characters make 33 bytes: name[32] is the last byte of the eleventh, so
    // end steps from 32 back to 30 and ten whole characters stay.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0u) == 0x80u) {
        --end;
    }
    return name.substr(0, end);
}

void CreateRoleLayer::layoutLayer() {
    _editBox = createEditBox(kEditBoxImage, kEditBoxWidth, kEditBoxHeight);
    if (_editBox != nullptr) {
        _editBox->setPosition(330.0f, 535.0f);
        addChild(_editBox, 2);
    }
}

engine::EditBox* CreateRoleLayer::createEditBox(const std::string& image, float width, float height) {
    engine::Scale9Sprite* background = engine::Scale9Sprite::create(image);
    if (background == nullptr) {
        return nullptr;
    }
    return engine::EditBox::create(engine::Size(width, height), background);
}

void CreateRoleLayer::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void CreateRoleLayer::buttonCallback(engine::Ref*, unsigned) {
    const std::string name = _editBox != nullptr ? _editBox->getText() : std::string();
    if (name.empty()) {
        notifymanager::instance()->showmsg("角色名字不能为空", notifymanager::Notify0, 0.0f);
        return;
    }
    // The braces zero the name array. The cut name fills at most 32 of its 33 bytes, so the
    // terminator is there without being written; keep kNameBytes below the array's size.
    Cmd::stCreateNewRoleUserCmd cmd{};
    cmd.byCmd = Cmd::stCreateNewRoleUserCmd::CMD;
    cmd.byParam = Cmd::stCreateNewRoleUserCmd::PARA;
    const std::string cut = cutName(name);
    std::memcpy(cmd.name, cut.data(), cut.size());
    CmdHandler::instance()->sendcmd(&cmd, static_cast<int>(sizeof(cmd)));
}

engine::ControlHandler CreateRoleLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CreateRoleLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
