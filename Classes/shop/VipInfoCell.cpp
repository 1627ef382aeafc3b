/*
 * Draws one page of VIP information from a zero-based index: the page shows level index + 1, whose
 * vipRight row has the id level + 1. The caller sets the index first and then calls
 * updateBaseInfo, which redraws the badge, top-up state, bag icons and prices and ends by
 * reloading the privilege table. That table uses the page itself as its data source, so its row
 * count and texts follow the same index. Each row holds one line panel that is told its level and
 * position before it draws. The same page object is reused for different levels, so a redraw must
 * also hide what the last level showed.
 */
#include "VipInfoCell.h"

#include <vector>

#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "RewardMainPanel.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "VarType.h"
#include "VipInfoMainPanel.h"
#include "VipManager.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "vipRight_base.pb.h"

namespace {

constexpr float kLineWidth = 360.0f;
constexpr float kLineHeight = 30.0f;

// Without a player character this answers 0, so no page counts as reached.
int playerVip() {
    return SceneMainCharacter::exists() ? static_cast<int>(SceneMainCharacter::instance()->getUserVipLevel())
                                        : 0;
}

// With no character the total is 0, and a page then asks for the level's full cost.
int toppedUp() {
    return SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getRechargeNum() : 0;
}

}  // namespace

VipInfoCell::VipInfoCell()
    : _members{"VipInfoCell.cpp",
               {
                   ZOV_MEMBER("vipLevelImg", _vipLevelImg),
                   ZOV_MEMBER("needWriting", _needWriting),
                   ZOV_MEMBER("needMoney", _needMoney),
                   ZOV_MEMBER("haveGain", _haveGain),
                   ZOV_MEMBER("award1", _awards[0]),
                   ZOV_MEMBER("award2", _awards[1]),
                   ZOV_MEMBER("award3", _awards[2]),
                   ZOV_MEMBER("fuliImg", _fuliImg),
                   ZOV_MEMBER("adjustLayer", _adjustLayer),
                   ZOV_MEMBER("goBtn", _goBtn),
                   ZOV_MEMBER("rewardDesc", _rewardDesc),
                   ZOV_MEMBER("oriPrice", _oriPrice),
                   ZOV_MEMBER("nowPrice", _nowPrice),
               }} {}

// The table was given an extra reference when it was made, which is dropped here. The icons are
// plain children and need no release.
VipInfoCell::~VipInfoCell() {
    ui::releaseRetained(_tableView);
}

// Takes only nodes meant for this panel whose name is in the binding list; the rest go to the base
// class.
bool VipInfoCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler VipInfoCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this && selectorName == "clickGo") {
        return engine::controlHandler(this, &VipInfoCell::clickGo);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void VipInfoCell::updateBaseInfo() {
    // Index 0 is level 1, and level 1 is table row 2, because row 1 belongs to VIP 0.
    const int level = _index + 1;
    const pb::vipRight_base_base& row = tbx::vipRight_base().get(static_cast<unsigned>(level + 1));
    // Asked by name, so a badge purged when another panel closed is loaded again.
    ui::showFrame(dynamic_cast<engine::Sprite*>(_vipLevelImg), "VIP_" + std::to_string(level) + ".png");

    // The reached mark and the two top-up labels exclude each other. If the steps to level 4 add
    // up to 100 and the player has topped up 65, the level 4 page shows 35元.
    const bool reached = level <= playerVip();
    ui::setShown(_haveGain, reached);
    ui::setShown(_needWriting, !reached);
    ui::setShown(_needMoney, !reached);
    if (!reached) {
        ui::setText(_needMoney,
                    std::to_string(VipInfoMainPanel::getCostByVipLevel(level) - toppedUp()) + "元");
    }

    const std::string& bag = row.vipreward();
    // Both an empty text and "0.0" stand for no bag. Without the second test "0.0" would be split
    // like a real entry and fill the first icon.
    const std::vector<std::string> entries =
        (bag.empty() || bag == "0.0") ? std::vector<std::string>{} : tbx::listItemsOrOneEmpty(bag, ";");
    // The loop runs over the icon places, not the entries: a fourth entry is not shown, and unused
    // icons are hidden again after a fuller level. For "1001,5;1002,1" the first icon gets item
    // 1001 with count 5, the second 1002 with count 1, and the third is hidden.
    for (int k = 0; k < kIcons; ++k) {
        engine::Node* place = _awards[k];
        // An icon is made once and kept for later redraws. If making it fails, the next call tries
        // again.
        if (_icons[k] == nullptr && place != nullptr && place->getParent() != nullptr) {
            if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
                head->setPosition(place->getPosition());
                head->setButtonLongTouch(true);
                place->getParent()->addChild(head);
                _icons[k] = head;
            }
        }
        // The place from the layout only lends its position and parent, so it stays hidden even
        // when there is no icon.
        ui::setShown(place, false);
        if (_icons[k] == nullptr) {
            continue;
        }
        const std::vector<std::string> parts =
            static_cast<size_t>(k) < entries.size()
                ? tbx::listItemsOrOneEmpty(entries[static_cast<size_t>(k)], ",")
                : std::vector<std::string>{};
        if (parts.empty()) {
            ui::setShown(_icons[k], false);
            continue;
        }
        const unsigned itemId = static_cast<unsigned>(Zov::VarType(parts[0]));
        // An entry without a comma has no count, and 0 is passed on.
        const int count = parts.size() > 1 ? static_cast<int>(Zov::VarType(parts[1])) : 0;
        ui::setShown(_icons[k], true);
        _icons[k]->setItemId(itemId);
        _icons[k]->loadDaoJuWithId(itemId, count, false);
    }

    // The bag's title is table text: a value, never a format.
    ui::setText(_rewardDesc, row.name() + "特权大礼包");
    // Prices are table text turned into an int first, so the label has no decimal part.
    ui::setText(_oriPrice, std::to_string(static_cast<int>(Zov::VarType(row.pricebefore()))));
    ui::setText(_nowPrice, std::to_string(static_cast<int>(Zov::VarType(row.pricenow()))));
    refreshTableView();
}

// The layout's _adjustLayer gives the table its size, position and parent; without it there is no
// list. The table is created once and reloaded on later calls.
void VipInfoCell::refreshTableView() {
    if (_adjustLayer == nullptr || _adjustLayer->getParent() == nullptr) {
        return;
    }
    if (_tableView == nullptr) {
        engine::TableView* table = engine::TableView::create(this, _adjustLayer->getContentSize());
        table->setTableDelegate(this);
        table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        table->ignoreAnchorPointForPosition(false);
        table->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        table->setPosition(_adjustLayer->getPosition());
        _adjustLayer->getParent()->addChild(table);
        ui::setRetained(_tableView, table);
    }
    // Asks for the row count and lines of the current level. It must come before the scroll offset
    // is set, which has to be measured on the new content.
    _tableView->reloadData();
    // Every page starts at its first privilege, whatever the last one was scrolled to.
    _tableView->setContentOffset(engine::Vec2(0.0f, _tableView->minContainerOffset().y));
}

// The reward type is stored before the switch, so the hall is already on the VIP bags when it is
// refreshed below.
void VipInfoCell::clickGo(engine::Ref* /*sender*/, unsigned /*event*/) {
    VipManager::instance()->setCurrentRewardType(VipManager::kVipBags);
    ui::mainFrame().switchTo(RewardMainPanel::msClassTypeName, false);
    if (RewardMainPanel* hall = ZovGuiManager::getPanel<RewardMainPanel>()) {
        hall->updateBaseInfo();
        hall->refreshTableView();
    }
}

// A count of zero or less gives an empty list. Casting -1 straight to unsigned would ask for over
// four billion rows.
unsigned VipInfoCell::numberOfCellsInTableView(engine::TableView* /*table*/) {
    const int n = VipManager::instance()->getVipRightDescNum(_index + 1);
    return n > 0 ? static_cast<unsigned>(n) : 0u;
}

engine::Size VipInfoCell::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kLineWidth, kLineHeight);
}

// A recycled cell still carries the line of another row, so the line is found by tag and always
// given its level and index again. If the line panel can't be made, the empty cell is returned.
engine::TableViewCell* VipInfoCell::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    auto* line = dynamic_cast<VipRightDescCell*>(cell->getChildByTag(kLineTag));
    if (line == nullptr) {
        line = ZovGuiManager::createPanelOnly<VipRightDescCell>();
        if (line == nullptr) {
            return cell;
        }
        cell->addChild(line, 0, kLineTag);
    }
    line->setVipLevel(_index + 1);
    line->setIndex(static_cast<int>(idx));
    line->updateBaseInfo();
    return cell;
}

// --- one privilege line ------------------------------------------------------

VipRightDescCell::VipRightDescCell() : _members{"VipInfoCell.cpp", {ZOV_MEMBER("rightDesc", _rightDesc)}} {}

bool VipRightDescCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// Colour and text are looked up with the same level and index, so setVipLevel and setIndex must
// come first.
void VipRightDescCell::updateBaseInfo() {
    const VipManager* store = VipManager::instance();
    const VipManager::Rgb colour = store->getVipRightColorByIndex(_vipLevel, _index);
    if (_rightDesc != nullptr) {
        _rightDesc->setColor(engine::Color3B(colour.r, colour.g, colour.b));
    }
    ui::setText(_rightDesc, store->getVipRightDescByIndex(_vipLevel, _index));
}
