/*
 * Builds the victory and defeat panels of a season battle and handles their confirm buttons. For
 * the victory, the static show method creates the panel, centres it, has updateLayer copy the
 * action's scores and rewards into the nodes bound from the layout, and only then pushes it. Both
 * panels take the event lock on entering and give it back on leaving, and both end by telling
 * BattleControl to exit the battle scene. The victory panel relies on being on top of the panel
 * stack when its button is clicked.
 */
#include "UnitFightBattleEnd.h"

#include "BattleControl.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "PvpResultActions.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/ui/UiHandlers.h"

namespace {

void centre(engine::Node* panel) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The anchor has to count for the position and lie in the middle; otherwise a corner of the
    // panel could land on the screen's centre.
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setPosition(engine::Vec2(visible.width / 2.0f, visible.height / 2.0f));
}

// Back to the main frame: the top panel (this one) is popped first, kept
// alive while its button still reports; leaving the battle scene then takes
// down what stood on it.
void leaveBattle(engine::Ref* self) {
    // The extra reference lasts until the autorelease pool is next drained, so popPanel cannot
    // destroy the object whose click handler is still running.
    self->retain();
    self->autorelease();
    ZovGuiManager::registry()->popPanel();
    BattleControl::instance()->exitBattleScene(true);
}

}  // namespace

// --- UnitFightBattleEndLayer ------------------------------------------------

UnitFightBattleEndLayer* UnitFightBattleEndLayer::showUnitFightBattleEndLayer(
    const stUnitFightBattleEnd* action) {
    ZovGuiManager* gui = ZovGuiManager::registry();
    auto* panel = dynamic_cast<UnitFightBattleEndLayer*>(gui->createPanel(msClassTypeName));
    // A parent marks a panel that is already up; a failed creation or cast leaves through the same
    // exit as null.
    if (panel == nullptr || panel->getParent() != nullptr) {
        return panel;
    }
    centre(panel);
    panel->updateLayer(action);
    gui->pushPanel(panel, false, nullptr);
    return panel;
}

UnitFightBattleEndLayer::UnitFightBattleEndLayer()
    : _members{"unitfightbattleendlayer",
               {ZOV_MEMBER("awardScore", _awardScore), ZOV_MEMBER("curScore", _curScore),
                ZOV_MEMBER("newScore", _newScore), ZOV_MEMBER("awardItem1", _awardItems[0]),
                ZOV_MEMBER("awardItem2", _awardItems[1]), ZOV_MEMBER("awardItem3", _awardItems[2]),
                ZOV_MEMBER("awardItem4", _awardItems[3])}} {}

bool UnitFightBattleEndLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                        engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler UnitFightBattleEndLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &UnitFightBattleEndLayer::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void UnitFightBattleEndLayer::onEnter() {
    CCBIPanel::onEnter();
    // The unlock in onExit pairs with this lock and runs before the base class's exit, the reverse
    // of the order here.
    alleventlock();
}

void UnitFightBattleEndLayer::onExit() {
    alleventunlock();
    CCBIPanel::onExit();
}

HeroHeader* UnitFightBattleEndLayer::getRewardHead(int slot) const {
    // The range is tested before the cast: -1 and 4 give null, as does a valid slot that has
    // received no head.
    return slot >= 0 && slot < kRewards ? _heads[static_cast<size_t>(slot)] : nullptr;
}

void UnitFightBattleEndLayer::updateLayer(const stUnitFightBattleEnd* action) {
    if (action == nullptr) {
        return;
    }
    ui::setText(_curScore, std::to_string(action->currentScore));
    ui::setText(_awardScore, std::to_string(action->score));
    // Summed in 64 bits: two large 32-bit scores show their true total, not a wrapped one.
    ui::setText(_newScore, std::to_string(uint64_t{action->score} + action->currentScore));
    // Item and slot advance together, so six items stop after slot 3, while two items leave slots
    // 2 and 3 as they were.
    size_t slot = 0;
    // The map is ordered by item id: the first four are the lowest.
    for (auto item = action->items.begin(); item != action->items.end() && slot < _heads.size();
         ++item, ++slot) {
        // A reference to the array element, so a head created below is remembered and reused if
        // updateLayer runs again, instead of a second child being added.
        HeroHeader*& head = _heads[slot];
        if (head == nullptr && _awardItems[slot] != nullptr) {
            head = ZovGuiManager::createPanelOnly<HeroHeader>();
            if (head != nullptr) {
                _awardItems[slot]->addChild(head);
                head->setContentSize(engine::Size(0.0f, 0.0f));
                head->setTouchEnabled(false);
                head->setPosition(engine::Vec2(kHeadPlace, kHeadPlace));
            }
        }
        // A slot whose frame is unbound or whose head could not be built is skipped, and its item
        // does not move on to the next frame.
        if (head != nullptr) {
            head->loadDaoJuWithId(item->first, static_cast<int>(item->second), false);
        }
    }
}

void UnitFightBattleEndLayer::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    leaveBattle(this);
}

// --- UnitFightBattleLoseLayer -----------------------------------------------

UnitFightBattleLoseLayer* UnitFightBattleLoseLayer::showUnitFightBattleLoseLayer() {
    return ZovGuiManager::registry()->showCentredOnTopLayer<UnitFightBattleLoseLayer>();
}

engine::ControlHandler UnitFightBattleLoseLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &UnitFightBattleLoseLayer::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void UnitFightBattleLoseLayer::onEnter() {
    CCBIPanel::onEnter();
    alleventlock();
}

void UnitFightBattleLoseLayer::onExit() {
    alleventunlock();
    CCBIPanel::onExit();
}

// It sits on the top UI layer, not on the panel stack: it takes itself off
// rather than popping a panel that is not its own.
void UnitFightBattleLoseLayer::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    BattleControl::instance()->exitBattleScene(true);
    if (getParent() != nullptr) {
        // Removal may drop the last reference to the panel; this pair defers the release until the
        // click call has returned.
        retain();
        autorelease();
        removeFromParent();
    }
}
