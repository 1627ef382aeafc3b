/*
 * Draws one boss of the list from a 1-based cell index and the stage in XunBaoManager. rowId
 * combines the two into a table row, and refreshView fills the labels, the marker and the portrait
 * from it. The list sets the index first and then calls refreshView; entering the stage refreshes
 * once more.
 */
#include "CampXingBuHead.h"

#include "ActivityDrawing.h"
#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CardTeamManager.h"
#include "LabelDrawing.h"
#include "TableCatalogue.h"
#include "XingBu_data.pb.h"
#include "XunBaoManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "unitdata.pb.h"

CampXingBuHead::CampXingBuHead()
    : _members{"CampXingBuHead.cpp",
               {
                   ZOV_MEMBER("m_pFrameSp", _frameSp),
                   ZOV_MEMBER("m_pIconSp", _iconSp),
                   ZOV_MEMBER("m_pChooseSp", _chooseSp),
                   ZOV_MEMBER("m_pDisenableLayer", _disenable),
                   ZOV_MEMBER("m_pMapLevelLabel", _mapLevel),
                   ZOV_MEMBER("m_pBossNameLabel", _bossName),
               }} {}

CampXingBuHead::~CampXingBuHead() {
    ui::releaseRetained(_head);
}

bool CampXingBuHead::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void CampXingBuHead::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

// Shifts the cell index by the stage so that cell 1 is the current boss: at stage 4, cell 3 shows
// row 3 + 4 - 1 = 6. At stage 0 the index is the row itself.
unsigned int CampXingBuHead::rowId() const {
    if (_cellIndex <= 0) {
        return 0;
    }
    const int stage = XunBaoManager::instance()->getXingBuIndex();
    return static_cast<unsigned int>(stage != 0 ? _cellIndex + stage - 1 : _cellIndex);
}

void CampXingBuHead::refreshView() {
    const unsigned int id = rowId();
    if (id == 0) {
        return;
    }
    const pb::XingBu_data_data& row = tbx::XingBu_data(id);
    ui::setText(_mapLevel, row.unlocklevelname());
    ui::setText(_bossName, row.name());
    // Only the first cell can be current, and at stage 0 none is, so the whole list gets the
    // disabled layer.
    const bool current = _cellIndex == 1 && XunBaoManager::instance()->getXingBuIndex() != 0;
    ui::setShown(_chooseSp, current);
    ui::setShown(_disenable, !current);
    // A cell is refreshed many times as the list reloads; without this the old portrait would stay
    // under the new one.
    if (_head != nullptr) {
        _head->removeFromParent();
        ui::releaseRetained(_head);
    }
    const std::string art = tbx::unitdata(row.arthead()).artres();
    AnimateNode* head = AnimateActionManager::instance()->createAnimateNode(art.c_str());
    if (head != nullptr && _iconSp != nullptr && _iconSp->getParent() != nullptr) {
        head->setPosition(_iconSp->getPosition());
        head->setScale(0.7f);
        _iconSp->getParent()->addChild(head);
        ui::setRetained(_head, head);
    }
}
