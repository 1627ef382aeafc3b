/*
 * Copies a battle result into the panel and draws it from that copy. The grid asks back through
 * the data source methods, which read the same reward map, so updateLayer reloads the grid after
 * storing a record. The resolver overrides tie named nodes and selectors of the layout to this
 * object, and onCreate hangs the grid in one of those nodes. The count-up is started by the
 * layout's timeline, apart from the redraw.
 */
#include "RedBattleEndLayer.h"

#include <limits>

#include "BattleControl.h"
#include "EventResultActions.h"
#include "GameActions.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "ShowFrame.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "gamedata.h"

namespace {

const uint32_t kLocked = 32;
const char* const kVictoryFrame = "v_zhandoushengli.png";
const char* const kBackPanel = "RedCliffMapLayer";

// Saturates at the int maximum: 3000000000 becomes 2147483647, where a plain cast would give a
// negative number.
int clampedInt(uint64_t value) {
    const uint64_t most = static_cast<uint64_t>(std::numeric_limits<int>::max());
    return static_cast<int>(value < most ? value : most);
}

}  // namespace

RedBattleEndLayer::RedBattleEndLayer()
    : _members{"RedBattleEndLayer.cpp",
               {
                   ZOV_MEMBER("awardBkgLayer", _awardBkgLayer),
                   ZOV_MEMBER("scoreLabel", _scoreLabel),
                   ZOV_MEMBER("totalScoreLabel", _totalScoreLabel),
                   ZOV_MEMBER("fightEndTip", _fightEndTip),
               }} {
    setEventLockMode(kLocked);
}

RedBattleEndLayer::~RedBattleEndLayer() {
    ui::releaseRetained(_grid);
}

bool RedBattleEndLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RedBattleEndLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this && selectorName == "_confirm_btn_callback") {
        return engine::controlHandler(this, &RedBattleEndLayer::confirmBtnEvent);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

engine::CallFuncHandler RedBattleEndLayer::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                          const std::string& selectorName) {
    if (target == this && selectorName == "scoreKeyFrameCall") {
        // The lambda captures this, so the handler must not outlive the panel.
        return [this](engine::Node*) { runScoreAni(); };
    }
    return CCBIPanel::onResolveCCBCCCallFuncSelector(target, selectorName);
}

void RedBattleEndLayer::onCreate() {
    CCBIPanel::onCreate();
    // The grid is built once: a second call finds _grid set and leaves it alone. Without the award
    // node there is nothing to size the grid by, so _grid stays null and updateLayer has to test
    // it.
    if (_grid != nullptr || _awardBkgLayer == nullptr) {
        return;
    }
    CCGridView* grid = CCGridView::create(this, _awardBkgLayer->getContentSize());
    if (grid == nullptr) {
        return;
    }
    grid->m_gridDelegate = this;
    grid->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    // With the anchor at 0,0 and not ignored, position 0,0 puts the grid's lower left corner on
    // that of the award node.
    grid->ignoreAnchorPointForPosition(false);
    grid->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    grid->setPosition(engine::Vec2(0.0f, 0.0f));
    _awardBkgLayer->addChild(grid);
    ui::setRetained(_grid, grid);
}

void RedBattleEndLayer::onEnter() {
    CCBIPanel::onEnter();
    if (ui::UiServices* services = GuiManager::instance()->getServices()) {
        services->playEffect(kEnterSound);
    }
}

bool RedBattleEndLayer::ccTouchBegan(engine::Touch* /*touch*/) {
    return true;
}

void RedBattleEndLayer::updateLayer(const stRedBattleReward* record) {
    // A null record keeps the values already held and still redraws them.
    if (record != nullptr) {
        _rewards = record->rewards;
        _score = record->score;
        _totalScore = record->totalScore;
        _win = record->isWin != 0;
    }
    updateLayer();
}

void RedBattleEndLayer::updateLayer() {
    // Shows the final score at once; runScoreAni later overwrites this text with its running
    // count.
    ui::setText(_scoreLabel, std::to_string(_score));
    ui::setText(_totalScoreLabel, std::to_string(_totalScore));
    if (_grid != nullptr) {
        _grid->reloadData();
    }
    if (_win && _fightEndTip != nullptr) {
        ui::showFrame(_fightEndTip, kVictoryFrame);
    }
}

void RedBattleEndLayer::runScoreAni() {
    if (_scoreLabel != nullptr) {
        // The end value is clamped because the action prints it with "%d", which takes an int.
        _scoreLabel->runAction(CCNumberAction::create(kCountSeconds, 0, clampedInt(_score), "%d"));
    }
}

bool RedBattleEndLayer::getRewardByIndex(int index, uint32_t& itemId, uint32_t& count) const {
    // With 3 rewards the indexes 0 to 2 pass. On false both out parameters keep the caller's
    // values.
    if (index < 0 || static_cast<size_t>(index) >= _rewards.size()) {
        return false;
    }
    // Map iterators have no random access, so this walks index steps from the start: with rewards
    // 5:10 and 9:2, index 1 gives item 9, count 2.
    auto it = _rewards.begin();
    std::advance(it, index);
    itemId = it->first;
    count = it->second;
    return true;
}

engine::Size RedBattleEndLayer::cellSizeForGrid(CCGridView* /*grid*/) {
    return engine::Size(kCellSide, kCellSide);
}

unsigned RedBattleEndLayer::numberOfCellsInGird(CCGridView* /*grid*/) {
    return static_cast<unsigned>(_rewards.size());
}

void RedBattleEndLayer::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    inColumn = kColumns;
    inRow = kRows;
}

void RedBattleEndLayer::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    if (cell == nullptr) {
        return;
    }
    // A cell that already carries a head under kHeadTag keeps it and just gets new contents; the
    // head is built on the first pass.
    auto* head = dynamic_cast<HeroHeader*>(cell->getChildByTag(kHeadTag));
    if (head == nullptr) {
        head = ZovGuiManager::createPanelOnly<HeroHeader>();
        if (head == nullptr) {
            return;
        }
        cell->addChild(head, 0, kHeadTag);
        head->setContentSize(engine::Size(0.0f, 0.0f));
        head->setButtonEnable(false);
        head->setPosition(engine::Vec2(0.0f, 0.0f));
    }
    uint32_t itemId = 0;
    uint32_t count = 0;
    if (getRewardByIndex(static_cast<int>(idx), itemId, count)) {
        head->loadDaoJuWithId(itemId, clampedInt(count), true);
    }
}

void RedBattleEndLayer::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    // The item id is read from the head in the cell, not from the reward map, so a tap opens what
    // the cell shows. A cell without a head is ignored.
    const auto* head = cell != nullptr ? dynamic_cast<HeroHeader*>(cell->getChildByTag(kHeadTag)) : nullptr;
    if (head != nullptr) {
        GuiManager::instance()->addItemInfoPanel(head->getItemId());
    }
}

void RedBattleEndLayer::confirmBtnEvent(engine::Ref* /*sender*/, unsigned /*event*/) {
    // popPanel may drop the last reference to this panel. The retain, balanced by autorelease,
    // keeps the object alive until the pool is drained, so the method can finish.
    retain();
    autorelease();
    ZovGuiManager::registry()->popPanel();
    // Set before the scene exit, so the panel name is in place when the battle is left.
    gamedata::instance()->setPassPanelName(kBackPanel);
    BattleControl::instance()->exitBattleScene(true);
}
