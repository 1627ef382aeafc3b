/*
 * Shows one gear slot in miniature: updateEquipInfo turns the slot's state into either the item's
 * small picture or one of two marker pictures, and takes no touches.
 */
#include "EquipTipsCellSmall.h"

#include "NewEquipDrawing.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/sprites/Sprite.h"
#include "itemlistdata.pb.h"

EquipTipsCellSmall::EquipTipsCellSmall()
    : _members{"EquipTipsCellSmall.cpp",
               {ZOV_MEMBER("m_pEquipIcon", _icon), ZOV_MEMBER("m_pEquipStatus", _status)}} {}

bool EquipTipsCellSmall::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler EquipTipsCellSmall::onResolveCCBCCControlSelector(
    engine::Ref* /*target*/, const std::string& /*selectorName*/) {
    // An empty handler for every selector, without asking the base class, leaves the layout's
    // buttons unbound.
    return engine::ControlHandler();
}

void EquipTipsCellSmall::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void EquipTipsCellSmall::updateEquipInfo(const stGridXZBData& slot) {
    // Both sprites are hidden first, so a reused cell can't keep its last state; an empty slot
    // ends with nothing shown.
    item::setShown(_icon, false);
    item::setShown(_status, false);
    switch (Package::getXZBStatus(slot)) {
        case 0:
            ui::showFrame(_icon, tbx::itemlistdata().get(slot.itemId).itempics());
            item::setShown(_icon, true);
            break;
        case 1:
        // Wearable and combinable slots share one marker, so the two can't be told apart here.
        case 2:
            ui::showFrame(_status, "XQ_zhuangbei.png");
            item::setShown(_status, true);
            break;
        case 3:
            ui::showFrame(_status, "XQ_zhuangbei_white.png");
            item::setShown(_status, true);
            break;
        default:
            break;
    }
}
