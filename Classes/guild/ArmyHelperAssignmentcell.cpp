/*
 * Shows one dispatch slot in one of three states: locked by VIP level, vacant, or occupied by a
 * mercenary. updateBaseInfo picks the state from the VIP table and the guild store's position
 * list, and hands the vacant case to setCellState. While the row is on stage, setTime runs every
 * second, rewrites the service clock and adds reward units to the store. Rows are reused for other
 * slots, so each state sets the nodes it needs anew and does not rely on what was shown before.
 * The two buttons send requests and leave the row's look as it is.
 */
#include "ArmyHelperAssignmentcell.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ArmyHelperChoose.h"
#include "CmdHandler.h"
#include "DataPool.h"
#include "GameTime.h"
#include "GuildUi.h"
#include "LabelDrawing.h"
#include "LegionData.h"
#include "MonsterGrid.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "union.pb.h"
#include "unitdata.pb.h"
#include "vipRight_base.pb.h"

namespace {

constexpr const char* kTickKey = "ArmyHelperAssignmentcell::setTime";
const engine::Vec2 kHeroOffset(12.0f, 12.0f);
constexpr uint64_t kMarkSeconds = 600;  // a reward unit for every ten minutes of service

// Slots count from 0, so 2 and 3 are the third and fourth rows. The first two have no unlock text.
const char* unlockText(int slot) {
    switch (slot) {
        case 2:
            return "VIP4解锁";
        case 3:
            return "VIP7解锁";
        default:
            return "";
    }
}

}  // namespace

// Hours are not folded into days, and two digits are a minimum width: 3725 seconds give "01:02:05"
// and 360000 give "100:00:00".
std::string ArmyHelperAssignmentcell::clockText(uint64_t seconds) {
    char text[1024];
    std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(seconds / 3600),
                  static_cast<unsigned long long>(seconds % 3600 / 60),
                  static_cast<unsigned long long>(seconds % 60));
    return text;
}

// The subtraction is unsigned and would wrap to a huge service time if the clock were behind the
// dispatch. With now 1000 and dispatch 1010 the result is 0.
uint64_t ArmyHelperAssignmentcell::serviceSeconds(uint64_t now, uint32_t dispatchTime) {
    return now > dispatchTime ? now - dispatchTime : 0;
}

ArmyHelperAssignmentcell::ArmyHelperAssignmentcell()
    : _members{
          "Classes/ArmyHelperAssignmentCell",
          {ZOV_MEMBER("unLockedLayer", _unLockedLayer), ZOV_MEMBER("lockedLayer", _lockedLayer),
           ZOV_MEMBER("unlockedsp", _unlockedsp), ZOV_MEMBER("lockedsp", _lockedsp),
           ZOV_MEMBER("lockedLabel", _lockedLabel), ZOV_MEMBER("tips", _tips),
           ZOV_MEMBER("unLockedLabel", _unLockedLabel), ZOV_MEMBER("assignmentNumLabel", _assignmentNumLabel),
           ZOV_MEMBER("assignmentNum", _assignmentNum),
           ZOV_MEMBER("assignmentGoldLabel", _assignmentGoldLabel),
           ZOV_MEMBER("assignmentGoldNum", _assignmentGoldNum), ZOV_MEMBER("goldSp", _goldSp),
           ZOV_MEMBER("stopBtn", _stopBtn), ZOV_MEMBER("addbtn", _addbtn), ZOV_MEMBER("add", _add)}} {}

ArmyHelperAssignmentcell::~ArmyHelperAssignmentcell() {
    ui::releaseRetained(_heroGrid);
}

void ArmyHelperAssignmentcell::onEnter() {
    CCBIPanel::onEnter();
    // The timer captures this row, so onExit removes it under the same key.
    schedule(
        kTickKey, [this](float) { setTime(); }, 1.0f);
}

void ArmyHelperAssignmentcell::onExit() {
    unschedule(kTickKey);
    CCBIPanel::onExit();
}

bool ArmyHelperAssignmentcell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                         engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ArmyHelperAssignmentcell::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickStopButton") {
            return engine::controlHandler(this, &ArmyHelperAssignmentcell::clickStopButton);
        }
        if (selectorName == "clickAssignmentBtn") {
            return engine::controlHandler(this, &ArmyHelperAssignmentcell::clickAssignmentBtn);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Declining the touch leaves a drag that begins on the row to the table.
bool ArmyHelperAssignmentcell::ccTouchBegan(engine::Touch* /*touch*/) {
    return false;
}

// Occupancy comes from the store's position list, not from the mercenary records. The callers look
// up the record separately and must cope with finding none.
bool ArmyHelperAssignmentcell::isOccupied() const {
    const std::vector<int32_t>& positions = getLegionData()->getPositionList();
    return std::find(positions.begin(), positions.end(), _currentindex) != positions.end();
}

void ArmyHelperAssignmentcell::updateBaseInfo() {
    engine::Node* const service[] = {_assignmentNumLabel, _assignmentNum, _assignmentGoldLabel,
                                     _assignmentGoldNum,  _goldSp,        _stopBtn};
    const uint32_t vip = SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserVipLevel() : 0;
    // The table row is the VIP level plus one, so level 0, also used when there is no character
    // yet, reads row 1. The groove value counts open slots: with 2, slots 0 and 1 are open while 2
    // and 3 are locked.
    const int unlocked = tbx::vipRight_base(vip + 1).groove();
    if (_currentindex >= unlocked) {
        ui::setText(_lockedLabel, unlockText(_currentindex));
        // A reused row may still carry the portrait of another slot, which must not show on a
        // locked one.
        if (_heroGrid != nullptr) {
            _heroGrid->removeFromParent();
            ui::releaseRetained(_heroGrid);
        }
        ui::setShown(_unLockedLayer, false);
        ui::setShown(_tips, false);
        ui::setShown(_unLockedLabel, true);
        ui::setShown(_lockedLayer, true);
        for (engine::Node* node : service) {
            ui::setShown(node, false);
        }
        return;
    }
    if (!isOccupied()) {
        setCellState();
        return;
    }
    for (engine::Node* node : {static_cast<engine::Node*>(_tips), static_cast<engine::Node*>(_lockedLayer),
                               static_cast<engine::Node*>(_unLockedLabel), static_cast<engine::Node*>(_add),
                               static_cast<engine::Node*>(_addbtn)}) {
        ui::setShown(node, false);
    }
    for (engine::Node* node : service) {
        ui::setShown(node, true);
    }
    for (const AssignmentList& dispatched : getLegionData()->getUnionMercenaryList()) {
        const Union::unionMercenary& hero = dispatched.mercenary;
        if (static_cast<int64_t>(hero.card_position()) != _currentindex) {
            continue;
        }
        // The portrait is made once and then reused. It becomes a sibling of the unlocked layer,
        // so it needs that layer's parent and is positioned from the layer's own place.
        if (_heroGrid == nullptr && _unLockedLayer != nullptr && _unLockedLayer->getParent() != nullptr) {
            if (MonsterGrid* grid = ZovGuiManager::createPanelOnly<MonsterGrid>()) {
                grid->ignoreAnchorPointForPosition(false);
                grid->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                const engine::Vec2 at = _unLockedLayer->getPosition();
                grid->setPosition(engine::Vec2(at.x + kHeroOffset.x, at.y + kHeroOffset.y));
                // The tag is what setCellState later searches for when it clears the portrait.
                grid->setTag(_currentindex + kHeroTagBase);
                _unLockedLayer->getParent()->addChild(grid);
                ui::setRetained(_heroGrid, grid);
            }
        }
        if (_heroGrid != nullptr) {
            const pb::unitdata_data& unit = tbx::unitdata(hero.card_base_id());
            // Runs for an existing portrait too, as the slot or its mercenary may have changed
            // since the portrait was made.
            _heroGrid->updateViewByData(false, 0, false, false, false, unit.artres(), false, false,
                                        static_cast<int>(unit.quality()));
        }
        char text[1024];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(hero.number()));
        ui::setText(_assignmentGoldNum, text);
    }
}

void ArmyHelperAssignmentcell::setCellState() {
    if (_unLockedLayer != nullptr && _unLockedLayer->getParent() != nullptr) {
        engine::Node* parent = _unLockedLayer->getParent();
        // The whole tag range is searched, because a portrait keeps the tag of the slot it was
        // made for. One made for slot 0 still has kHeroTagBase + 0 after the row is reused for
        // slot 2.
        for (int tag = kHeroTagBase; tag < kHeroTagBase + kSlots; ++tag) {
            // getChildByTag returns one child at a time, so the search repeats until none with
            // this tag is left.
            while (engine::Node* card = parent->getChildByTag(tag)) {
                parent->removeChild(card, true);
            }
        }
    }
    // Follows the removal from the parent; updateBaseInfo makes a new portrait once the slot is
    // occupied again.
    ui::releaseRetained(_heroGrid);
    for (engine::Node* node :
         {static_cast<engine::Node*>(_unLockedLayer), static_cast<engine::Node*>(_addbtn),
          static_cast<engine::Node*>(_add), static_cast<engine::Node*>(_tips)}) {
        ui::setShown(node, true);
    }
    for (engine::Node* node :
         {static_cast<engine::Node*>(_lockedLayer), static_cast<engine::Node*>(_unLockedLabel),
          static_cast<engine::Node*>(_assignmentNumLabel), static_cast<engine::Node*>(_assignmentNum),
          static_cast<engine::Node*>(_assignmentGoldLabel), static_cast<engine::Node*>(_assignmentGoldNum),
          static_cast<engine::Node*>(_goldSp), static_cast<engine::Node*>(_stopBtn)}) {
        ui::setShown(node, false);
    }
}

void ArmyHelperAssignmentcell::setTime() {
    if (!isOccupied()) {
        return;
    }
    // The server clock is in milliseconds, while dispatch times are compared in seconds.
    const uint64_t now = GameTime::instance()->GetServerMSTime() / 1000;
    LegionData* store = getLegionData();
    // By place, the list read afresh each turn: a reward unit redraws the
    // panel, which may refill this slot before the loop goes on.
    for (size_t j = 0; j < store->getUnionMercenaryList().size(); ++j) {
        const Union::unionMercenary& hero = store->getUnionMercenaryList()[j].mercenary;
        if (static_cast<int64_t>(hero.card_position()) != _currentindex) {
            continue;
        }
        const uint64_t elapsed = serviceSeconds(now, hero.dispatch_time());
        ui::setText(_assignmentNum, clockText(elapsed));
        // The tick flags are indexed by place in the list, not by slot, so this also guards the
        // array's bounds. The clock above is still updated for later places.
        if (j >= static_cast<size_t>(kSlots)) {
            continue;  // at most four heroes have a local tick
        }
        const uint64_t minute = elapsed % 3600 / 60;
        // True for the whole minute of a mark, not for one instant. At 600 seconds it is still
        // false, from 601 to 659 it is true, and at 660 the minute is 11 and it turns false. At
        // 3600 the minute is 0, which counts as a mark too.
        const bool atMark = minute % 10 == 0 && elapsed > kMarkSeconds;
        // Any second outside a mark arms the tick, and the first second seen inside one uses it
        // up. The timer may thus run some sixty times during the minute and still add a single
        // unit.
        if (!atMark) {
            _tickArmed[j] = true;
        } else if (_tickArmed[j]) {
            _tickArmed[j] = false;  // before the store's signal, which may bring this slot back here
            store->addDispatchedReward(j);
            // Rewrites the shown amount from the store after the unit was added.
            updateBaseInfo();
        }
    }
}

void ArmyHelperAssignmentcell::clickStopButton(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Stays 0 if no record holds this slot; the request goes out with the slot number either way.
    uint64_t card = 0;
    for (const AssignmentList& dispatched : getLegionData()->getUnionMercenaryList()) {
        if (static_cast<int64_t>(dispatched.mercenary.card_position()) == _currentindex) {
            card = dispatched.mercenary.card_id();
            break;
        }
    }
    Union::reqStopDispatch request;
    request.set_card_id(card);
    request.set_position(static_cast<uint32_t>(_currentindex));
    CmdHandler::instance()->send_protomsg(request);
}

void ArmyHelperAssignmentcell::clickAssignmentBtn(engine::Ref* /*sender*/, unsigned /*event*/) {
    CmdHandler::instance()->send_protomsg(Union::ReqDisMerList());
    // Copied before the chooser opens, so the value stored afterwards does not depend on this row
    // still holding the same slot. DataPool receives it only once openCentred has returned.
    const int slot = _currentindex;
    guild::openCentred(ArmyHelperChoose::msClassTypeName);
    DataPool::instance()->setMercenaryDispatchSlot(slot);
}
