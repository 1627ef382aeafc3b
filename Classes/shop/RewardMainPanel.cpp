/*
 * Runs the reward hall: a strip of tabs and four layers, of which the one matching the VIP store's
 * current reward type is shown. That choice lives in the store, not here, so touching a tab writes
 * it there and then redraws layers and strip from it. The calendar and code pages are made with
 * the panel, the bag and benefit pages when their tab is first current. Between onEnter and
 * onExit, signals from the player, the sign-in store and the VIP store trigger the same redraws.
 */
#include "RewardMainPanel.h"

#include "CheckinManager.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "RewardBenefitPanel.h"
#include "RewardBtn.h"
#include "RewardCode.h"
#include "SceneMainCharacter.h"
#include "VipBagPanel.h"
#include "VipManager.h"
#include "ZovGuiManager.h"

namespace {
constexpr const char* kCheckinLayer = "CheckinLayer";
}

RewardMainPanel::RewardMainPanel()
    : _members{"RewardMainPanel.cpp",
               {
                   ZOV_MEMBER("upLayer", _upLayer),
                   ZOV_MEMBER("layer1", _layer1),
                   ZOV_MEMBER("layer2", _layer2),
                   ZOV_MEMBER("layer3", _layer3),
                   ZOV_MEMBER("layer4", _layer4),
               }} {}

RewardMainPanel::~RewardMainPanel() {
    // These three are made on demand and retained by the panel. The calendar and code pages are
    // not: their layers alone hold them.
    ui::releaseRetained(_tabStrip);
    ui::releaseRetained(_bagPage);
    ui::releaseRetained(_benefitPage);
}

bool RewardMainPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void RewardMainPanel::onCreate() {
    CCBIPanel::onCreate();
    // A layer the layout did not supply is null and gets no page; a page that cannot be made
    // leaves its layer empty, and the hall still opens.
    if (_layer3 != nullptr) {
        if (Panel* calendar = ZovGuiManager::createPanelOnly(kCheckinLayer)) {
            _layer3->addChild(calendar);
        }
    }
    if (_layer4 != nullptr) {
        if (RewardCode* code = ZovGuiManager::createPanelOnly<RewardCode>()) {
            _layer4->addChild(code);
        }
    }
}

void RewardMainPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    // The lambdas capture a bare this, so the connections must not outlive the panel; onExit cuts
    // them.
    const auto redraw = [this] {
        updateBaseInfo();
        refreshTableView();
    };
    _mainData = SceneMainCharacter::signals().mainDataChanged.connect(redraw);
    // Sign-in changes reload only the tab strip, whose red points may depend on them; the pages
    // are left alone.
    _signInData = CheckinManager::signals().signInDataChanged.connect([this] { refreshTableView(); });
    _signInSummary = CheckinManager::signals().summaryChanged.connect([this] { refreshTableView(); });
    _benefit = VipManager::signals().benefitChanged.connect(redraw);
    _bags = VipManager::signals().vipBagsChanged.connect(redraw);
}

void RewardMainPanel::onExit() {
    // Every connection made in onEnter is cut here, before the base class leaves, so that no
    // signal redraws a panel off the stage. A signal added there needs its line here.
    _mainData.disconnect();
    _signInData.disconnect();
    _signInSummary.disconnect();
    _benefit.disconnect();
    _bags.disconnect();
    CCBIPanel::onExit();
    ui::mainFrame().reloadPlayerInfo();
}

// No pointer to the code page is kept, so it is looked up by type among the layer's children. The
// result is null if the layer or the page is missing.
RewardCode* RewardMainPanel::getCodePage() const {
    if (_layer4 == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : _layer4->getChildren()) {
        if (auto* code = dynamic_cast<RewardCode*>(child)) {
            return code;
        }
    }
    return nullptr;
}

// Each call compares the current type with its own and shows or hides its layer, so all four must
// run for the former tab's layer to disappear.
void RewardMainPanel::updateBaseInfo() {
    updateVIPBag();
    updateVIPBenefit();
    updateCheckinLayer();
    updateRewardCodeLayer();
}

void RewardMainPanel::updateVIPBag() {
    const bool current = VipManager::instance()->getCurrentRewardType() == VipManager::kVipBags;
    // Set before the early return, so that switching to another tab hides this layer.
    ui::setShown(_layer1, current);
    if (!current || _layer1 == nullptr) {
        return;
    }
    // Made on the first visit and kept for later ones. After a failure the pointer stays null, and
    // the next update tries again.
    if (_bagPage == nullptr) {
        VipBagPanel* page = ZovGuiManager::createPanelOnly<VipBagPanel>();
        if (page == nullptr) {
            return;
        }
        _layer1->addChild(page);
        ui::setRetained(_bagPage, page);
    }
    _bagPage->refreshTableView();
}

void RewardMainPanel::updateVIPBenefit() {
    const bool current = VipManager::instance()->getCurrentRewardType() == VipManager::kDailyBenefit;
    ui::setShown(_layer2, current);
    if (!current || _layer2 == nullptr) {
        return;
    }
    if (_benefitPage == nullptr) {
        RewardBenefitPanel* page = ZovGuiManager::createPanelOnly<RewardBenefitPanel>();
        if (page == nullptr) {
            return;
        }
        _layer2->addChild(page);
        ui::setRetained(_benefitPage, page);
    }
    // Runs on every update while the tab is current, not just on creation: the first call renews
    // the level, buttons and icons, the second the list.
    _benefitPage->updateBaseInfo();
    _benefitPage->refreshTableView();
}

// Only the visibility changes here; the calendar itself was made in onCreate and is not redrawn.
void RewardMainPanel::updateCheckinLayer() {
    ui::setShown(_layer3, VipManager::instance()->getCurrentRewardType() == VipManager::kCheckin);
}

void RewardMainPanel::updateRewardCodeLayer() {
    ui::setShown(_layer4, VipManager::instance()->getCurrentRewardType() == VipManager::kRedeemCode);
}

void RewardMainPanel::refreshTableView() {
    // The strip takes the size, position and parent of the placeholder _upLayer. Without them
    // nothing is made, and a later call can still do it.
    if (_tabStrip == nullptr && _upLayer != nullptr && _upLayer->getParent() != nullptr) {
        engine::TableView* strip = engine::TableView::create(this, _upLayer->getContentSize());
        strip->setTableDelegate(this);
        strip->setPosition(_upLayer->getPosition());
        strip->setDirection(engine::ScrollView::HORIZONTAL);
        strip->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        _upLayer->getParent()->addChild(strip);
        ui::setRetained(_tabStrip, strip);
    }
    if (_tabStrip != nullptr) {
        _tabStrip->reloadData();
    }
}

unsigned RewardMainPanel::numberOfCellsInTableView(engine::TableView* /*table*/) {
    const int n = VipManager::instance()->getRewardTypesNum();
    // A negative count becomes 0 rather than a huge unsigned number.
    return n > 0 ? static_cast<unsigned>(n) : 0u;
}

engine::Size RewardMainPanel::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kTabSize, kTabSize);
}

engine::TableViewCell* RewardMainPanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    // A recycled cell keeps its tab under kTabTag, so a new one is made only for a cell that has
    // none.
    auto* tab = dynamic_cast<RewardBtn*>(cell->getChildByTag(kTabTag));
    if (tab == nullptr) {
        tab = ZovGuiManager::createPanelOnly<RewardBtn>();
        if (tab == nullptr) {
            return cell;
        }
        cell->addChild(tab, 0, kTabTag);
    }
    // Needed for recycled tabs too, which still show their former index; mode 0 selects the hall's
    // drawing.
    tab->setIndex(static_cast<int>(idx));
    tab->updateBaseInfo(0);
    return cell;
}

void RewardMainPanel::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    // A null cell, or one whose tab could not be made, is ignored.
    const auto* tab = cell != nullptr ? dynamic_cast<RewardBtn*>(cell->getChildByTag(kTabTag)) : nullptr;
    if (tab == nullptr) {
        return;
    }
    VipManager* store = VipManager::instance();
    const VipManager::RewardType type = store->getRewardTypeByIndex(tab->getIndex());
    // Touching the tab that is already open changes nothing and spares the reload.
    if (type == store->getCurrentRewardType()) {
        return;
    }
    // The store has to change first, as both redraws read the current type from it: updateBaseInfo
    // swaps the layers, and the reload moves the selected mark from the old tab to the new one.
    store->setCurrentRewardType(type);
    updateBaseInfo();
    refreshTableView();
}
