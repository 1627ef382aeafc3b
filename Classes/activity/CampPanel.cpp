/*
 * Runs a hub of three tabs whose selection is stored in XunBaoManager and not here. A touch goes
 * from the table cell to touchTab, which checks the unlock, stores the tab and calls
 * refreshTableView; that hides the three areas, has tabPanel build the chosen tab's panel if
 * needed, and shows its area. Signals connected in onEnter lead to the same redraw and are cut in
 * onExit. The table and the tab panels are held by retained pointers until the destructor.
 */
#include "CampPanel.h"

#include "ActivityDrawing.h"
#include "AnimateActionManager.h"
#include "CampBunsRules.h"
#include "CampChiBaoZi.h"
#include "CampXingBu.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "RewardBtn.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TaskManager.h"
#include "XunBaoDoing.h"
#include "XunBaoMain.h"
#include "XunBaoManager.h"
#include "XunBaoRewardGet.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "gamedata.h"
#include "newmassive.pb.h"

namespace {

using camp::sendMealStateRequest;

using activity::tagOf;

// The tab numbers are also the table's cell indices and the values given to setYingDiType, so they
// must stay 0 to kTabs - 1.
constexpr int kHuntTab = 0;

constexpr int kBunsTab = 1;

constexpr int kPenaltyTab = 2;

}  // namespace

CampPanel::CampPanel()
    : _members{"CampPanel.cpp",
               {
                   ZOV_MEMBER("m_pXunBaoLayer", _xunBaoLayer),
                   ZOV_MEMBER("m_pChiBaoZiLayer", _chiBaoZiLayer),
                   ZOV_MEMBER("m_pXingBuLayer", _xingBuLayer),
                   ZOV_MEMBER("upLayer", _upLayer),
                   ZOV_MEMBER("m_pTitleSp", _titleSp),
               }} {}

CampPanel::~CampPanel() {
    // The loop goes over the addresses of the slots, so the members themselves are released and
    // not copies of the pointers.
    for (Panel** slot : {&_chiBaoZi, &_xunBaoMain, &_xunBaoDoing, &_xunBaoReward, &_xingBu}) {
        ui::releaseRetained(*slot);
    }
    ui::releaseRetained(_table);
}

bool CampPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                          engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CampPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CampPanel::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CampPanel::onCreate() {
    CCBIPanel::onCreate();
    // The table takes its size, place and parent from this layer. Without it there is no table,
    // which is why later uses of `_table` test for null.
    if (_upLayer == nullptr) {
        return;
    }
    engine::TableView* table = engine::TableView::create(this, _upLayer->getContentSize());
    if (table == nullptr) {
        return;
    }
    table->setTableDelegate(this);
    table->setPosition(_upLayer->getPosition());
    table->setDirection(engine::ScrollView::HORIZONTAL);
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    if (engine::Node* parent = _upLayer->getParent()) {
        parent->addChild(table);
    }
    ui::setRetained(_table, table);
}

void CampPanel::onEnter() {
    CCBIPanel::onEnter();
    // The connections come before the two requests, so an answer cannot arrive unheard; the
    // refreshView at the end draws what is known until then.
    _canEat = gamedata::canEatChanged().connect([this] { updataRewardBtn(); });
    _searchText = XunBaoManager::signals().searchTextChanged.connect([this] { refreshView(); });
    _penalty = XunBaoManager::signals().penaltyChanged.connect([this] { refreshView(); });
    sendMealStateRequest();
    CmdHandler::instance()->send_protomsg(newmassive::ReqPenaltyList());
    refreshView();
}

void CampPanel::onExit() {
    // The lambdas hold `this`; cutting them here keeps signals from redrawing a hub that is off
    // screen. onEnter connects anew.
    _canEat.disconnect();
    _searchText.disconnect();
    _penalty.disconnect();
    CCBIPanel::onExit();
}

Panel* CampPanel::getTabPanel(const std::string& className) const {
    // A slot keeps its panel after that panel has closed itself, so the result may be one that is
    // no longer on screen.
    for (Panel* panel : {_chiBaoZi, _xunBaoMain, _xunBaoDoing, _xunBaoReward, _xingBu}) {
        if (panel != nullptr && panel->getTypeName() == className) {
            return panel;
        }
    }
    return nullptr;
}

Panel* CampPanel::tabPanel(Panel*& slot, const char* className, engine::Node* area, bool registered) {
    // A tab panel that closed itself is built anew.
    if (slot != nullptr && slot->getParent() == area && area != nullptr) {
        return slot;
    }
    // `registered` picks the factory. A panel that removed itself has a null parent, fails the
    // test above and is replaced here.
    Panel* panel = registered ? GuiManager::instance()->createPanel(className, false)
                              : ZovGuiManager::createPanelOnly(className);
    if (panel == nullptr || area == nullptr) {
        return nullptr;
    }
    // The factory may hand back a panel that already has a parent. It is moved only from a
    // different one, since a node can have just one parent.
    if (panel->getParent() != nullptr && panel->getParent() != area) {
        panel->removeFromParent();
    }
    if (panel->getParent() == nullptr) {
        area->addChild(panel);
    }
    // The slot changes only after the panel is in place; the early return above leaves the old
    // pointer as it was.
    ui::setRetained(slot, panel);
    return panel;
}

void CampPanel::setTitle(const char* frame) {
    ui::showFrame(_titleSp, frame);
}

void CampPanel::refreshView() {
    refreshTableView();
}

void CampPanel::refreshTableView() {
    // All three areas are hidden first, so a stored tab outside 0 to 2 shows none of them.
    ui::setShown(_xunBaoLayer, false);
    ui::setShown(_chiBaoZiLayer, false);
    ui::setShown(_xingBuLayer, false);
    updataRewardBtn();
    switch (XunBaoManager::instance()->getYingDiType()) {
        case kHuntTab:
            setTitle("xunbao_xunbaodui_title2.png");
            refreshXunbaoLayer();
            ui::setShown(_xunBaoLayer, true);
            break;
        case kBunsTab:
            setTitle("baozipu_camp_title.png");
            // No refreshView is needed here: an existing panel was redrawn by updataRewardBtn
            // above, and a new one draws itself in its onEnter.
            tabPanel(_chiBaoZi, CampChiBaoZi::msClassTypeName, _chiBaoZiLayer, false);
            ui::setShown(_chiBaoZiLayer, true);
            break;
        case kPenaltyTab:
            setTitle("XingBu_title.png");
            if (Panel* boss = tabPanel(_xingBu, CampXingBu::msClassTypeName, _xingBuLayer, true)) {
                ui::setShown(_xingBuLayer, true);
                boss->refreshView();
            } else {
                ui::setShown(_xingBuLayer, true);
            }
            break;
        default:
            break;
    }
}

void CampPanel::refreshXunbaoLayer() {
    for (Panel* panel : {_xunBaoMain, _xunBaoDoing, _xunBaoReward}) {
        ui::setShown(panel, false);
    }
    XunBaoManager* hunt = XunBaoManager::instance();
    if (hunt->getSearchState() == XunBaoManager::kSearching) {
        if (Panel* doing = tabPanel(_xunBaoDoing, XunBaoDoing::msClassTypeName, _xunBaoLayer, false)) {
            doing->setVisible(true);
            doing->refreshView();
        }
    }
    if (hunt->getSearchState() == XunBaoManager::kNoSearch) {
        if (Panel* main = tabPanel(_xunBaoMain, XunBaoMain::msClassTypeName, _xunBaoLayer, false)) {
            main->setVisible(true);
            main->refreshView();
        }
    }
    if (hunt->getSearchState() == XunBaoManager::kRewardWaits) {
        // The panel is built before the request goes out and is drawn at once from the present
        // state. Each redraw in this state sends the request again.
        Panel* reward = tabPanel(_xunBaoReward, XunBaoRewardGet::msClassTypeName, _xunBaoLayer, true);
        CmdHandler::instance()->send_protomsg(massive::ReqSearchRewardInfo());
        if (reward != nullptr) {
            reward->setVisible(true);
            reward->refreshView();
        }
    }
    if (_table != nullptr) {
        _table->reloadData();
    }
}

void CampPanel::updataRewardBtn() {
    if (_table != nullptr) {
        _table->reloadData();
    }
    if (_chiBaoZi != nullptr) {
        _chiBaoZi->refreshView();
    }
}

void CampPanel::touchTab(int t) {
    const int current = XunBaoManager::instance()->getYingDiType();
    SceneMainCharacter* player = SceneMainCharacter::instance();
    if (t == kBunsTab) {
        if (!player->funUnlockWithNotice(UNLOCK_EAT_BUNS)) {
            return;
        }
        // This comes before the test for the current tab, so touching the open bun tab again also
        // rebuilds a panel that was removed.
        tabPanel(_chiBaoZi, CampChiBaoZi::msClassTypeName, _chiBaoZiLayer, false);
    }
    if (t == kPenaltyTab && !player->funUnlockWithNotice(UNLOCK_PENALTY_BOSS)) {
        return;
    }
    // The unlock tests have run by now. With tab 0 open, a touch on a locked tab 2 gives the
    // notice and leaves 0 stored.
    if (t == current) {
        return;
    }
    XunBaoManager::instance()->setYingDiType(t);
    if (_table != nullptr) {
        _table->reloadData();
    }
    refreshTableView();
}

engine::Size CampPanel::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kCellSide, kCellSide);
}

unsigned CampPanel::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return kTabs;
}

engine::TableViewCell* CampPanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        // The button is added only to a new cell; a dequeued one still carries its own under
        // kButtonTag.
        if (RewardBtn* button = ZovGuiManager::createPanelOnly<RewardBtn>()) {
            button->setTag(kButtonTag);
            cell->addChild(button);
        }
    }
    if (auto* button = dynamic_cast<RewardBtn*>(cell->getChildByTag(kButtonTag))) {
        // A reused cell may have served another tab, so the index is set on each use;
        // tableCellTouched reads it back from the button.
        button->setIndex(static_cast<int>(idx));
        button->updateBaseInfo(1);
    }
    return cell;
}

void CampPanel::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    auto* button = cell != nullptr ? dynamic_cast<RewardBtn*>(cell->getChildByTag(kButtonTag)) : nullptr;
    if (button != nullptr) {
        touchTab(button->getIndex());
    }
}

void CampPanel::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (tagOf(sender) == 1) {
        removeFromParentAndCleanup(true);
    }
}
