/*
 * Shows today's VIP benefit of the player's level and lists those of the levels above. The page,
 * rowCount and the rows' levelOf share one base: the greater of the player's level and the store's
 * highest level without a benefit. They must keep agreeing on it, or the list's length and the
 * levels in its rows drift apart. updateBaseInfo fills the fixed part and refreshTableView the
 * list, so a change of level needs both calls. Collecting only sends a request; the buttons change
 * when updateBaseInfo next reads the store.
 */
#include "RewardBenefitPanel.h"

#include <algorithm>

#include "CmdHandler.h"
#include "HeroHeader.h"
#include "SceneMainCharacter.h"
#include "ShopDrawing.h"
#include "TableCatalogue.h"
#include "VipManager.h"
#include "ZovGuiManager.h"
#include "engine/ui/Control.h"
#include "engine/ui/UiHandlers.h"
#include "massive.pb.h"
#include "vipRight_base.pb.h"

namespace {

// Without a main character the level counts as 0, so the page can still be drawn.
int playerVip() {
    return SceneMainCharacter::exists() ? static_cast<int>(SceneMainCharacter::instance()->getUserVipLevel())
                                        : 0;
}

// The table's row ids run one ahead of the levels: level 0 has row 1, and level 3 reads row 4.
const std::string& dayRewardOf(int vipLevel) {
    return tbx::vipRight_base().get(static_cast<unsigned>(vipLevel + 1)).vipdayreward();
}

// The buttons are held as plain nodes, so the cast finds out whether one can be enabled. A null
// pointer or a node that is no control is passed over.
void setEnabled(engine::Node* node, bool enabled) {
    if (auto* control = dynamic_cast<engine::Control*>(node)) {
        control->setEnabled(enabled);
    }
}

}  // namespace

RewardBenefitPanel::RewardBenefitPanel()
    : _members{"RewardBenefitPanel.cpp",
               {
                   ZOV_MEMBER("vipLevel", _vipLevel),
                   ZOV_MEMBER("reward1", _rewards[0]),
                   ZOV_MEMBER("reward2", _rewards[1]),
                   ZOV_MEMBER("reward3", _rewards[2]),
                   ZOV_MEMBER("reward4", _rewards[3]),
                   ZOV_MEMBER("reward5", _rewards[4]),
                   ZOV_MEMBER("hasGainBtn", _hasGainBtn),
                   ZOV_MEMBER("cannotGainBtn", _cannotGainBtn),
                   ZOV_MEMBER("gainBtn", _gainBtn),
                   ZOV_MEMBER("adjustLayer", _adjustLayer),
                   ZOV_MEMBER("rewardLayer", _rewardLayer),
                   ZOV_MEMBER("vipLevelLow", _vipLevelLow),
                   ZOV_MEMBER("maxVipLevelTip", _maxVipLevelTip),
               }} {}

RewardBenefitPanel::~RewardBenefitPanel() {
    // The page holds its own reference to the list besides the one of the list's parent, and gives
    // it back here.
    ui::releaseRetained(_tableView);
}

bool RewardBenefitPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    // Names the binding does not take, and those meant for another target, go on to the base
    // class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RewardBenefitPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                         const std::string& selectorName) {
    if (target == this && selectorName == "clickGain") {
        return engine::controlHandler(this, &RewardBenefitPanel::clickGain);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void RewardBenefitPanel::updateBaseInfo() {
    VipManager* store = VipManager::instance();
    const int v = playerVip();
    const int top = store->getMaxVip();
    const int none = store->getHaveNoVipBenefitNum();
    // Shown when no level is left above the base. With a top of 10 and none at 2, level 10 gives 0
    // and shows the notice, level 9 gives 1 and hides it. It stands before the early return so
    // that it is right for low levels too.
    ui::setShown(_maxVipLevelTip, top - std::max(v, none) <= 0);
    // A level equal to none still has no benefit. The return leaves the buttons, level text and
    // icons as they were; the next call at a higher level sets them all.
    if (v <= none) {
        ui::setShown(_rewardLayer, false);
        ui::setShown(_vipLevelLow, true);
        return;
    }
    ui::setShown(_rewardLayer, true);
    ui::setShown(_vipLevelLow, false);
    ui::setShown(_cannotGainBtn, false);
    const bool gained = store->getGainedBenefit();
    // Of the collected and collect buttons exactly one shows, by the store's flag. The collected
    // one is only a mark, hence it is disabled below.
    ui::setShown(_hasGainBtn, gained);
    ui::setShown(_gainBtn, !gained);
    setEnabled(_hasGainBtn, false);
    setEnabled(_cannotGainBtn, false);
    ui::setText(_vipLevel, "vip" + std::to_string(v));
    shop::fillRewardIcons(_icons, _rewards, kIcons, shop::rewardEntries(dayRewardOf(v)));
}

int RewardBenefitPanel::rowCount() {
    VipManager* store = VipManager::instance();
    // With a top of 10, level 3 and none at 2 this gives 7 rows, for levels 4 to 10. A negative
    // difference becomes 0, because numberOfCellsInTableView casts the result to unsigned, where
    // -1 would turn into a huge count.
    const int rows = store->getMaxVip() - std::max(playerVip(), store->getHaveNoVipBenefitNum());
    return rows > 0 ? rows : 0;
}

void RewardBenefitPanel::refreshTableView() {
    // _adjustLayer is a placeholder: the list copies its size and position and joins the same
    // parent, so the position means the same spot. If the placeholder or its parent is missing,
    // nothing is made and the next call tries again.
    if (_tableView == nullptr && _adjustLayer != nullptr && _adjustLayer->getParent() != nullptr) {
        engine::TableView* table = engine::TableView::create(this, _adjustLayer->getContentSize());
        table->setTableDelegate(this);
        table->setPosition(_adjustLayer->getPosition());
        table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        _adjustLayer->getParent()->addChild(table);
        ui::setRetained(_tableView, table);
    }
    if (_tableView != nullptr) {
        _tableView->reloadData();
    }
}

void RewardBenefitPanel::clickGain(engine::Ref* /*sender*/, unsigned /*event*/) {
    CmdHandler::instance()->send_protomsg(massive::GetDailyVipAward());
}

unsigned RewardBenefitPanel::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(rowCount());
}

engine::Size RewardBenefitPanel::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kRowWidth, kRowHeight);
}

engine::TableViewCell* RewardBenefitPanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    // A recycled cell may still carry its row panel, found by the tag; only a cell without one
    // gets a new panel. If that cannot be made, the bare cell is returned, so the table still has
    // a cell for this index.
    auto* row = dynamic_cast<VipDailyRewardPanel*>(cell->getChildByTag(kRowTag));
    if (row == nullptr) {
        row = ZovGuiManager::createPanelOnly<VipDailyRewardPanel>();
        if (row == nullptr) {
            return cell;
        }
        cell->addChild(row, 0, kRowTag);
    }
    // The index goes in before the redraw, since levelOf counts from it and a recycled row still
    // holds its former one.
    row->setIndex(static_cast<int>(idx));
    row->updateBaseInfo();
    return cell;
}

VipDailyRewardPanel::VipDailyRewardPanel()
    : _members{"RewardBenefitPanel.cpp",
               {
                   ZOV_MEMBER("vipLevel", _vipLevel),
                   ZOV_MEMBER("adjust1", _adjust[0]),
                   ZOV_MEMBER("adjust2", _adjust[1]),
                   ZOV_MEMBER("adjust3", _adjust[2]),
                   ZOV_MEMBER("adjust4", _adjust[3]),
                   ZOV_MEMBER("adjust5", _adjust[4]),
               }} {}

bool VipDailyRewardPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// With the player at 3 and none at 2, index 0 gives level 4 and index 1 level 5. With the player
// at 0, index 0 gives 3, the first level that has a benefit.
int VipDailyRewardPanel::levelOf() const {
    const int v = playerVip();
    const int none = VipManager::instance()->getHaveNoVipBenefitNum();
    return _index + (v > none ? v : none) + 1;
}

void VipDailyRewardPanel::updateBaseInfo() {
    const int level = levelOf();
    ui::setText(_vipLevel, "VIP" + std::to_string(level));
    shop::fillRewardIcons(_icons, _adjust, kIcons, shop::rewardEntries(dayRewardOf(level)));
}
