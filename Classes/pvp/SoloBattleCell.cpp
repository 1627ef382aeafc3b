/*
 * Draws one stage row from the solo pass data and the stage tables. A draw can come from the list,
 * by index, or from onEnter when nothing has been drawn yet; both make sure the animation nodes
 * exist before the stage's state is applied. The state picks one of several looks: unlocked with
 * newly gained stars, cleared, not yet cleared, or locked. Drawing also writes back to the shared
 * stage record, because it uses up the star-gain flag.
 */
#include "SoloBattleCell.h"

#include <cstdio>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "QianLi_data.pb.h"
#include "ShowFrame.h"
#include "SoloPanels.h"
#include "SoloPassData.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "mapdata.pb.h"

namespace {

constexpr const char* kStarFile = "ChoosePassCell_star";
constexpr const char* kRewardFile = "ChoosePass_rich";
constexpr const char* kRewardLoop = "ready_loop";

// The format must take exactly one int: "%dstar" with 2 gives "2star", and "%dstarcopy" with 3
// gives "3starcopy".
std::string starTimeline(const char* format, uint32_t stars) {
    char name[1024];
    std::snprintf(name, sizeof name, format, static_cast<int>(stars));
    return name;
}

}  // namespace

SoloBattleCell::SoloBattleCell()
    : _members{
          "SoloBattleCell.cpp",
          {ZOV_MEMBER("unLockTipLabel", _unLockTipLabel), ZOV_MEMBER("unLockDscpLabel", _unLockDscpLabel),
           ZOV_MEMBER("unLockStarNum", _unLockStarNum), ZOV_MEMBER("nameLabel", _nameLabel),
           ZOV_MEMBER("unLockStar", _unLockStar), ZOV_MEMBER("StarNode", _starNode),
           ZOV_MEMBER("starRewardAniNode", _starRewardAniNode), ZOV_MEMBER("bgSprite", _bgSprite),
           ZOV_MEMBER("lockBkg", _lockBkg), ZOV_MEMBER("lockNode", _lockNode)}} {}

bool SoloBattleCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void SoloBattleCell::onEnter() {
    CCBIPanel::onEnter();
    createAnimations();
    // A row the list drew before it entered keeps that drawing, so its
    // star-gain timeline is not replaced by the resting one.
    if (!_drawn) {
        updateLayer();
    }
}

void SoloBattleCell::createAnimations() {
    AnimateActionManager* animations = AnimateActionManager::instance();
    // This runs on every indexed draw and again on entering; the null check keeps a second
    // animation node from being added.
    if (_starAni == nullptr && _starNode != nullptr) {
        _starAni = animations->createAnimateNode(kStarFile);
        if (_starAni != nullptr) {
            // The node is kept in a field and replayed by later draws, so it must not remove
            // itself when a timeline ends.
            _starAni->setAnimateAutoRemove(false);
            _starNode->addChild(_starAni);
        }
    }
    if (_starRewardAniNode != nullptr && _rewardAni == nullptr) {
        _rewardAni = animations->createAnimateNode(kRewardFile);
        if (_rewardAni != nullptr) {
            _rewardAni->setAnimateAutoRemove(false);
            _starRewardAniNode->addChild(_rewardAni);
            _rewardAni->runAnimate(kRewardLoop, 0.0f);
        }
    }
}

void SoloBattleCell::updateLayer(unsigned index) {
    _index = index;
    // A row drawn before it enters the stage gets its animations now, so the
    // first drawing already shows its stars.
    createAnimations();
    updateLayer();
}

void SoloBattleCell::updateLayer() {
    SoloMapInfo* stage = getSoloPassData()->getMapInfoByIndex(_index);
    // Without a stage the row keeps its look and _drawn is not set, so a row that has never been
    // drawn tries again in onEnter.
    if (stage == nullptr) {
        return;
    }
    _mapId = stage->mapId;
    _drawn = true;
    const pb::QianLi_data_data& row = tbx::QianLi_data(_mapId);
    ui::showFrame(_bgSprite, row.cellart());  // a missing frame toasts its name
    // The optional parts are hidden first and the branches below reveal what applies, so a row
    // redrawn for another stage does not keep the previous one's marks.
    solo::setShown(_starRewardAniNode, false);
    solo::setShown(_unLockTipLabel, false);
    solo::setShown(_unLockDscpLabel, false);
    solo::setShown(_unLockStarNum, false);
    solo::setShown(_unLockStar, false);
    solo::setShown(_starAni, false);
    solo::setShown(_lockNode, !stage->unlocked);
    if (stage->unlocked) {
        solo::setShown(_lockBkg, true);
        solo::setShown(_starAni, true);
        // A fresh star gain wins over the cleared state. With 2 stars this draw plays "2star"; the
        // flag is then dropped in the shared record, so the next draw of a cleared stage plays
        // "2starcopy" instead.
        if (stage->starChanged) {
            if (_starAni != nullptr) {
                _starAni->runAnimate(starTimeline("%dstar", stage->star).c_str(), 0.0f);
            }
            stage->starChanged = false;
        } else if (stage->cleared) {
            if (_starAni != nullptr) {
                _starAni->runAnimate(starTimeline("%dstarcopy", stage->star).c_str(), 0.0f);
            }
        } else {
            // Unlocked but not cleared: takes back the star animation and the background that were
            // shown just above.
            solo::setShown(_starAni, false);
            solo::setShown(_lockBkg, false);
        }
        // The reward animation needs a cleared stage with exactly 3 stars and getThree still
        // unset; with 2 stars its node stays hidden.
        if (!stage->getThree && stage->cleared && _rewardAni != nullptr && stage->star == 3) {
            solo::setShown(_starRewardAniNode, true);
            _rewardAni->runAnimate(kRewardLoop, 0.0f);
        }
    } else if (row.unlockstarnum() > getSoloPassData()->getStarCount()) {
        solo::setShown(_unLockTipLabel, true);
        solo::setShown(_unLockStar, true);
        solo::setShown(_unLockStarNum, true);
        char text[1024];
        std::snprintf(text, sizeof text, " %d", static_cast<int>(row.unlockstarnum()));
        solo::setText(_unLockStarNum, text);
    } else if (row.nextlevelid() != 0) {
        solo::setShown(_unLockDscpLabel, false);
        solo::setShown(_lockBkg, false);
        solo::setShown(_unLockTipLabel, false);
    }
    solo::setText(_nameLabel, tbx::mapdata(_mapId).name());
}
