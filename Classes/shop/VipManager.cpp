/*
 * Combines the vipRight_base table, the player's current VIP level and the server's list of bought
 * bags into bag states, red points and privilege lines. Bag rows are collected once in the
 * constructor, while the level counts are scanned on first request and then kept. Setters that
 * store server state emit a signal after the change, so listeners that read back get the new
 * values. Levels and row ids differ by one throughout.
 */
#include "VipManager.h"

#include <algorithm>

#include "CheckinManager.h"
#include "SceneMainCharacter.h"
#include "ShopListener.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "massive.pb.h"
#include "vipRight_base.pb.h"

namespace {

// Without a main character the player counts as VIP 0, so bags of higher levels read as locked.
int playerVip() {
    return SceneMainCharacter::exists() ? static_cast<int>(SceneMainCharacter::instance()->getUserVipLevel())
                                        : 0;
}

// The row of a level has tbxid level + 1; a missing one reads as the default row.
const pb::vipRight_base_base& rowOf(int vipLevel) {
    return tbx::vipRight_base().get(static_cast<unsigned>(vipLevel + 1));
}

struct Lines {
    std::vector<std::string> ordinary;
    std::vector<std::string> highlighted;
};

// Ordinary lines are split at commas and highlighted ones at semicolons. A level with both texts
// empty therefore still has two lines.
Lines linesOf(int vipLevel) {
    const pb::vipRight_base_base& row = rowOf(vipLevel);
    // An empty text is one empty line.
    return {tbx::listItemsOrOneEmpty(row.vipdescription(), ","),
            tbx::listItemsOrOneEmpty(row.vipimportantdescription(), ";")};
}

}  // namespace

VipManager::Signals& VipManager::signals() {
    static Signals s;
    return s;
}

VipManager::VipManager() {
    for (const pb::vipRight_base_base& row : tbx::vipRight_base().datas()) {
        if (!row.vipreward().empty()) {
            _vipBagTbxIds.push_back(row.tbxid());
        }
    }
    // Descending by row id, so the bag of the highest level comes first.
    std::sort(_vipBagTbxIds.begin(), _vipBagTbxIds.end(), sortVipLevel);
}

// One scan fills all three counts, so whichever getter runs first spares the others the work.
// Starting at -1 turns the row count into a top level: 16 rows give 15. The id > 1 tests leave the
// VIP 0 row out of the other two counts.
void VipManager::initMaxVipNum() {
    _maxVip = -1;
    _haveNoRewardNum = 0;
    _haveNoVipBenefitNum = 0;
    for (const pb::vipRight_base_base& row : tbx::vipRight_base().datas()) {
        ++_maxVip;
        if (row.id() > 1 && row.vipreward().empty()) {
            ++_haveNoRewardNum;
        }
        if (row.id() > 1 && row.vipdayreward() == "0.0") {
            ++_haveNoVipBenefitNum;
        }
    }
}

int VipManager::getMaxVip() {
    if (_maxVip == 0) {
        initMaxVipNum();
    }
    return _maxVip;
}

int VipManager::getHaveNoRewardNum() {
    if (_haveNoRewardNum == -1) {
        initMaxVipNum();
    }
    return _haveNoRewardNum;
}

int VipManager::getHaveNoVipBenefitNum() {
    if (_haveNoVipBenefitNum == -1) {
        initMaxVipNum();
    }
    return _haveNoVipBenefitNum;
}

void VipManager::setGainedBenefit(bool gained) {
    _gainedBenefit = gained;
    signals().benefitChanged.emit();
}

// The lock is tested before the bought list. For a VIP 3 player who bought bags 1 and 2, level 4
// gives 0, level 3 gives 1 and level 2 gives 2.
int VipManager::getVipBagRewState(int vipLevel) const {
    if (playerVip() < vipLevel) {
        return 0;
    }
    return std::find(_gainedVipBags.begin(), _gainedVipBags.end(), vipLevel) != _gainedVipBags.end() ? 2 : 1;
}

void VipManager::updateVipBagReward(const massive::VipGiftBagInfo& info) {
    // The message carries the full list, so it replaces the old one instead of adding to it.
    _gainedVipBags.assign(info.viplv().begin(), info.viplv().end());
    signals().vipBagsChanged.emit();
}

int VipManager::getRewardTypesNum() const {
    const int n = static_cast<int>(_rewardTypes.size());
    // Review mode hides the last tab by shortening the count, so the redeem code must stay last in
    // _rewardTypes.
    return shopListener().isReview() ? n - 1 : n;
}

VipManager::RewardType VipManager::getRewardTypeByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(_rewardTypes.size())) {
        return kCheckin;
    }
    return _rewardTypes[static_cast<size_t>(index)];
}

bool VipManager::bagToBuy() const {
    return std::any_of(_vipBagTbxIds.begin(), _vipBagTbxIds.end(),
                       [this](int tbxid) { return getVipBagRewState(tbxid - 1) == 1; });
}

bool VipManager::checkinToTake() {
    return CheckinManager::instance()->checkRedPointShow();
}

bool VipManager::haveRedPointByType(int type) {
    switch (type) {
        case kVipBags:
            return bagToBuy();
        case kDailyBenefit:
            // The count serves as a threshold, which relies on the levels without a benefit being
            // the lowest ones. With 2 such levels, the point starts at VIP 3.
            return !_gainedBenefit && playerVip() > getHaveNoVipBenefitNum();
        case kCheckin:
            return checkinToTake();
        default:
            return false;
    }
}

bool VipManager::haveRewardToGain() const {
    return bagToBuy() || checkinToTake();
}

int VipManager::getVipRightDescNum(int vipLevel) const {
    const Lines lines = linesOf(vipLevel);
    return static_cast<int>(lines.ordinary.size() + lines.highlighted.size());
}

std::string VipManager::getVipRightDescByIndex(int vipLevel, int index) const {
    const Lines lines = linesOf(vipLevel);
    const int ordinary = static_cast<int>(lines.ordinary.size());
    if (index < 0) {
        return {};
    }
    if (index < ordinary) {
        return lines.ordinary[static_cast<size_t>(index)];
    }
    // Indexes run on from the ordinary lines: with 3 ordinary and 2 highlighted, index 4 is the
    // second highlighted line and index 5 gives an empty string.
    const size_t h = static_cast<size_t>(index - ordinary);
    return h < lines.highlighted.size() ? lines.highlighted[h] : std::string();
}

VipManager::Rgb VipManager::getVipRightColorByIndex(int vipLevel, int index) const {
    const int ordinary = static_cast<int>(linesOf(vipLevel).ordinary.size());
    return index < ordinary ? Rgb{255, 255, 255} : Rgb{0, 255, 0};
}
