/*
 * Shows one opponent of the season list and opens the detail popup when tapped. The cell keeps
 * just an index; filling and tapping both look the opponent up in the season store, so they follow
 * the current list. It switches between two states, a loading node when the index has no opponent
 * and an info node when it has one.
 */
#include "UnitFightMainCell.h"

#include <cstdio>

#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "UnitFightData.h"
#include "UnitFightEnterLayer.h"
#include "UnitFightPanels.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "unitdata.pb.h"

namespace {

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void setText(engine::LabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

}  // namespace

UnitFightMainCell::UnitFightMainCell()
    : _members{"unitfightmaincell",
               {ZOV_MEMBER("zoneLabel", _zoneLabel), ZOV_MEMBER("zoneIdLabel", _zoneIdLabel),
                ZOV_MEMBER("levelLabel", _levelLabel), ZOV_MEMBER("nameLabel", _nameLabel),
                ZOV_MEMBER("fightNum", _fightNum), ZOV_MEMBER("rankLabel", _rankLabel),
                ZOV_MEMBER("loseTipNode", _loseTipNode), ZOV_MEMBER("unitIcon", _unitIcon),
                ZOV_MEMBER("loadingNode", _loadingNode), ZOV_MEMBER("infoNode", _infoNode)}} {}

bool UnitFightMainCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void UnitFightMainCell::onEnter() {
    CCBIPanel::onEnter();
    // Every entry falls back to the loading state, even for a cell filled earlier, so updateLayer
    // or updateCell has to run after the cell enters the stage for its info to show.
    setShown(_loadingNode, true);
    setShown(_infoNode, false);
}

void UnitFightMainCell::visit() {
    // A hidden cell returns before any clipping is set up; otherwise the base draw runs inside the
    // clip.
    if (!isVisible()) {
        return;
    }
    pvp::visitClipped(this, [this] { CCBIPanel::visit(); });
}

bool UnitFightMainCell::ccTouchBegan(engine::Touch* /*touch*/) {
    // Claims the touch, without which ccTouchEnded would not be called for it.
    return true;
}

void UnitFightMainCell::ccTouchEnded(engine::Touch* /*touch*/) {
    UnitFightData* season = getUnitFightData();
    const UnitFightTarget* target = season->getUnitFightTargetByIndex(_targetIndex);
    // A tap counts while the season is open and the opponent exists and is not yet defeated;
    // otherwise it is ignored without a message.
    if (season->getUnitFightInfo()->isopen && target != nullptr && !target->defeated) {
        UnitFightEnterLayer::showUnitFightEnterLayer(_targetIndex);
    }
}

void UnitFightMainCell::updateLayer(int index) {
    // Kept so that updateCell can refresh the same slot later without being told the index again.
    _targetIndex = index;
    updateCell();
}

void UnitFightMainCell::updateCell() {
    const UnitFightTarget* target = getUnitFightData()->getUnitFightTargetByIndex(_targetIndex);
    if (target == nullptr) {
        // The labels keep their former texts here, but hiding the info node keeps them out of
        // sight.
        setShown(_infoNode, false);
        setShown(_loadingNode, true);
        return;
    }
    setShown(_loadingNode, false);
    setShown(_infoNode, true);
    char text[1024];
    // The zone number is left out because it has its own label, unlike in the detail popup, which
    // joins all three parts.
    std::snprintf(text, sizeof text, "%s%s", target->phoneSys.c_str(), target->platform.c_str());
    setText(_zoneLabel, text);
    setText(_zoneIdLabel, target->zonenum);
    std::snprintf(text, sizeof text, "LV.%d", static_cast<int>(target->level));
    setText(_levelLabel, text);
    setText(_nameLabel, target->name);
    setText(_rankLabel, std::to_string(target->rank));
    setText(_fightNum, std::to_string(target->fight_capacity));
    // Set either way on each fill, so a cell reused for an undefeated opponent loses the mark of
    // the last one.
    setShown(_loseTipNode, target->defeated);
    // The portrait is the leader's, found through the unit table: an art name of "x" gives the
    // frame "x_DT.png".
    ui::showFrame(_unitIcon, tbx::unitdata(target->leaderid).artres() + "_DT.png");
}
