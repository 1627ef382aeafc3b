/*
 * Builds a popup for one VIP level from that level's table row and keeps it on the panel stack
 * until a touch ends. showFor runs the whole setup in order: create, fill through updateBaseInfo,
 * centre, push. Entering the stage then sets the event lock, and the end of a touch pops the panel
 * and clears the flag in gamedata.
 */
#include "VipLevelUpPanel.h"

#include "LabelDrawing.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"
#include "gamedata.h"
#include "vipRight_base.pb.h"

VipLevelUpPanel::VipLevelUpPanel()
    : _members{"VipLevelUpPanel.cpp",
               {
                   ZOV_MEMBER("vipLevelImg", _vipLevelImg),
                   ZOV_MEMBER("vipRightContent", _vipRightContent),
                   ZOV_MEMBER("currentVip", _currentVip),
               }} {}

bool VipLevelUpPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void VipLevelUpPanel::showFor(int vipLevel) {
    VipLevelUpPanel* panel = ZovGuiManager::createPanelOnly<VipLevelUpPanel>();
    if (panel == nullptr) {
        return;
    }
    panel->updateBaseInfo(vipLevel);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size size = panel->getContentSize();
    // Half of the leftover space goes on each side: a panel 400 wide in a window 640 wide gets x =
    // (640 - 400) * 0.5 = 120.
    panel->setPosition((win.width - size.width) * 0.5f, (win.height - size.height) * 0.5f);
    ZovGuiManager::registry()->pushPanel(panel, false, nullptr);
}

void VipLevelUpPanel::updateBaseInfo(int vipLevel) {
    _vipLevel = vipLevel;
    ui::showFrame(dynamic_cast<engine::Sprite*>(_vipLevelImg), "VIP_" + std::to_string(vipLevel) + ".png");
    // Table rows run one ahead of levels: VIP 3 shows VIP_3.png but reads row 4.
    const pb::vipRight_base_base& row = tbx::vipRight_base().get(static_cast<unsigned>(vipLevel + 1));
    ui::setText(_vipRightContent, row.vipdescription());
    ui::setText(_currentVip, std::string(kCongratulation) + row.name() + "!");
}

void VipLevelUpPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void VipLevelUpPanel::refreshView() {
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

void VipLevelUpPanel::ccTouchEnded(engine::Touch* /*touch*/) {
    ZovGuiManager::registry()->popPanel();
    // The flag lives in gamedata, so nothing is read from the panel once it is popped.
    gamedata::instance()->setShowVipLevelUp(false);
}
