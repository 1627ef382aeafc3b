/*
 * Draws one tab button for either the reward hall or the camp hub. The mode is not stored but
 * passed to each updateBaseInfo call, and setIndex has to come before it, as both modes look
 * everything up by the index. Both then set the same three sprites, so a button can be reused for
 * another tab by setting the index and drawing again.
 */
#include "RewardBtn.h"

#include "LabelDrawing.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "VipManager.h"
#include "XunBaoManager.h"
#include "camp_main.pb.h"
#include "engine/sprites/Sprite.h"
#include "gamedata.h"
#include "reward_main_main.pb.h"

namespace {

constexpr int kHuntTab = 0;
constexpr int kBunsTab = 1;
constexpr int kPenaltyTab = 2;
// Table rows count from 1, so tab 2 has row 3.
constexpr unsigned int kPenaltyRow = 3;

bool unlocked(UnLockFunType feature) {
    return SceneMainCharacter::instance()->funIsUnlock(feature);
}

}  // namespace

RewardBtn::RewardBtn()
    : _members{"RewardBtn.cpp",
               {
                   ZOV_MEMBER("icon", _icon),
                   ZOV_MEMBER("selected", _selected),
                   ZOV_MEMBER("redPoint", _redPoint),
               }} {}

bool RewardBtn::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                          engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void RewardBtn::updateBaseInfo(int mode) {
    if (mode != 0) {
        updateCampInfo();
    } else {
        updateHallInfo();
    }
}

void RewardBtn::updateHallInfo() {
    VipManager* store = VipManager::instance();
    // The index is only a position in the store's tab list. The table row, the selected mark and
    // the red point all go by the type found there.
    const VipManager::RewardType type = store->getRewardTypeByIndex(_index);
    const pb::reward_main_main_main& row = tbx::reward_main_main(static_cast<unsigned int>(type));
    const bool current = type == store->getCurrentRewardType();
    ui::showFrame(_icon, current ? row.icon() : row.iconan());
    ui::setShown(_selected, current);
    ui::setShown(_redPoint, store->haveRedPointByType(type));
}

void RewardBtn::updateCampInfo() {
    const pb::camp_main_main& row = tbx::camp_main(static_cast<unsigned int>(_index + 1));
    // The normal icon goes in first; the locked cases below replace it with a grey one.
    ui::showFrame(_icon, row.icon());
    const XunBaoManager* hunt = XunBaoManager::instance();
    ui::setShown(_selected, hunt->getYingDiType() == _index);
    switch (_index) {
        case kHuntTab:
            // Any state other than a running search lights the point.
            ui::setShown(_redPoint, hunt->getSearchState() != XunBaoManager::kSearching);
            break;
        case kBunsTab:
            if (unlocked(UNLOCK_EAT_BUNS)) {
                ui::setShown(_redPoint, gamedata::instance()->getCanEat());
            } else {
                ui::showFrame(_icon, kLockedBunsIcon);
                ui::setShown(_redPoint, false);
            }
            break;
        case kPenaltyTab:
            if (unlocked(UNLOCK_PENALTY_BOSS)) {
                // One attempt left is enough for the point; at 0 it goes out.
                ui::setShown(_redPoint, hunt->getXingBuTimes() > 0);
            } else {
                ui::showFrame(_icon, tbx::camp_main(kPenaltyRow).icongray());
                ui::setShown(_redPoint, false);
            }
            break;
        default:
            // Any other index keeps the icon and mark set above, and its red point stays
            // unchanged.
            break;
    }
}
