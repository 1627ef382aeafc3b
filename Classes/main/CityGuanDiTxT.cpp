/*
 * Shows three texts of one city_main row and closes on its button. The opener sets the cell type,
 * and refreshView turns it into the row id. The texts depend on nothing but that type, so
 * refreshing before the pop-up is shown and again in onEnter gives the same view. The event lock
 * taken in onEnter is given back in onExit.
 */
#include "CityGuanDiTxT.h"

#include "TableCatalogue.h"
#include "city_main.pb.h"
#include "engine/labels/LabelTTF.h"

CityGuanDiTxT::CityGuanDiTxT()
    : _members{"CityGuanDiTxT.cpp",
               {
                   ZOV_MEMBER("m_pUnlockLabel", _unlockLabel),
                   ZOV_MEMBER("m_pMinJuLabel", _minJuLabel),
                   ZOV_MEMBER("m_pUnlockSysLabel", _unlockSysLabel),
               }} {}

void CityGuanDiTxT::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
    refreshView();
}

void CityGuanDiTxT::onExit() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

void CityGuanDiTxT::refreshView() {
    // A type without its row (0, negative, past the last tier) reads the
    // table's default row, whose texts are empty.
    const unsigned id = _cellType > 0 ? static_cast<unsigned>(_cellType) : 0u;
    // A cell type of 3 reads row 3; a type of -2 has become id 0, since a plain cast would have
    // made it a huge unsigned id.
    const pb::city_main_main& row = tbx::city_main(id);
    // Each label is tested on its own, so a layout without one of them still gets the other texts.
    if (_unlockLabel != nullptr) {
        _unlockLabel->setString(row.unlocktxt());
    }
    if (_minJuLabel != nullptr) {
        _minJuLabel->setString(row.minjutxt());
    }
    if (_unlockSysLabel != nullptr) {
        _unlockSysLabel->setString(row.unlocksystemtxt());
    }
}

void CityGuanDiTxT::buttonCallback(engine::Ref* sender, unsigned) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // Tags other than the close tag do nothing, and neither does a tap that comes after the panel
    // has left its parent.
    if (button == nullptr || button->getTag() != kCloseTag || getParent() == nullptr) {
        return;
    }
    // The parent may hold the last reference while this callback still runs.
    retain();
    removeFromParentAndCleanup(true);
    release();
}

bool CityGuanDiTxT::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CityGuanDiTxT::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CityGuanDiTxT::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
