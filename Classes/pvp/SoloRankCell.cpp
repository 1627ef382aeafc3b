/*
 * Draws one ranking row from the shared SoloRankData and turns its button into a profile request.
 * The row keeps its 1-based rank rather than a copy of the entry, so both the drawing and the
 * click look the player up again at rank minus one. A click therefore acts on the ranking held at
 * that moment, which may be newer than the text on the row.
 */
#include "SoloRankCell.h"

#include "SoloPanels.h"
#include "SoloRankData.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "mapdata.pb.h"

SoloRankCell::SoloRankCell()
    : _members{"SoloRankCell.cpp",
               {ZOV_MEMBER("userName", _userName), ZOV_MEMBER("rankNum", _rankNum),
                ZOV_MEMBER("starNum", _starNum), ZOV_MEMBER("taskName", _taskName),
                ZOV_MEMBER("randNumSprite", _randNumSprite)}} {}

bool SoloRankCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler SoloRankCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &SoloRankCell::buttonCallBack);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void SoloRankCell::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void SoloRankCell::updateCell(int rank) {
    _index = rank;
    updateCell();
}

void SoloRankCell::updateCell() {
    const SoloRankData* ranks = getSoloRankData();
    // The lookup below does no range check of its own. Index 0 means no rank was given yet, and
    // with 50 entries rank 50 reads element 49 while rank 51 stops here with the old texts kept.
    if (_index < 1 || ranks->getSoloRankInfoSize() < _index) {
        return;
    }
    const newmassive::QianLiRankData& entry = ranks->getSoloRankInfoByIndex(_index - 1);
    solo::setText(_rankNum, std::to_string(entry.rank()));
    solo::setText(_userName, entry.name());
    solo::setText(_starNum, std::to_string(entry.stars()));
    solo::setText(_taskName, solo::stageName(entry.mapid()));
}

void SoloRankCell::buttonCallBack(engine::Ref* sender, unsigned /*event*/) {
    const SoloRankData* ranks = getSoloRankData();
    // The range is tested again because a shorter ranking may have replaced the one this row was
    // drawn from.
    if (solo::tagOf(sender) != kViewTag || _index < 1 || _index > ranks->getSoloRankInfoSize()) {
        return;
    }
    const newmassive::QianLiRankData& entry = ranks->getSoloRankInfoByIndex(_index - 1);
    SoloRankData::sendGetSoloCardDetail(entry.charid(), 0, static_cast<int>(entry.leaderid()));
}
