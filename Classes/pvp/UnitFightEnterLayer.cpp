/*
 * Builds the opponent popup out of nodes bound by the layout and fills it by index from the shared
 * season store. onCreate makes the hero cells once, while reward heads are made the first time an
 * item needs them; both are then reused for later opponents. While on the stage the popup listens
 * to the season signals, which refill or close it. The index is what it keeps between calls: a
 * refill and the challenge button both look the opponent up anew through it.
 */
#include "UnitFightEnterLayer.h"

#include <cstdio>

#include "CmdHandler.h"
#include "CrossServerBattle.pb.h"
#include "HeroHeader.h"
#include "UnitFightData.h"
#include "UnitFightEnterCell.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "gamedata.h"

namespace {

// No fights left: the season panel opens the buy popup.
constexpr uint32_t kNoFightsLeft = 4;

void setText(engine::LabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

// A null sender, or one that is not a node, gives 0. That differs from kChallengeTag, so
// buttonCallback treats it as a request to close.
int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : 0;
}

}  // namespace

UnitFightEnterLayer* UnitFightEnterLayer::showUnitFightEnterLayer(int index) {
    auto* popup = ZovGuiManager::registry()->showCentredOnTopLayer<UnitFightEnterLayer>();
    if (popup != nullptr) {
        popup->updateLayer(index);
    }
    return popup;
}

// The layout counts its nodes from 1 and the arrays from 0, so "targetCell1" lands in
// _targetCells[0] and "itemBkg4" in _itemBkgs[3].
UnitFightEnterLayer::UnitFightEnterLayer()
    : _members{"unitfightenterlayer",
               {ZOV_MEMBER("rankLabel", _rankLabel), ZOV_MEMBER("fightNum", _fightNum),
                ZOV_MEMBER("levelLabel", _levelLabel), ZOV_MEMBER("nameLabel", _nameLabel),
                ZOV_MEMBER("zoneName", _zoneName), ZOV_MEMBER("itemBkg1", _itemBkgs[0]),
                ZOV_MEMBER("itemBkg2", _itemBkgs[1]), ZOV_MEMBER("itemBkg3", _itemBkgs[2]),
                ZOV_MEMBER("itemBkg4", _itemBkgs[3]), ZOV_MEMBER("targetCell1", _targetCells[0]),
                ZOV_MEMBER("targetCell2", _targetCells[1]), ZOV_MEMBER("targetCell3", _targetCells[2]),
                ZOV_MEMBER("targetCell4", _targetCells[3])}} {}

bool UnitFightEnterLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler UnitFightEnterLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                          const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &UnitFightEnterLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void UnitFightEnterLayer::onCreate() {
    CCBIPanel::onCreate();
    for (size_t i = 0; i < _cells.size(); ++i) {
        // A slot without a bound node keeps a null cell, which is why updateLayer tests each one.
        // A slot already filled is passed over, so a repeated call adds nothing.
        if (_targetCells[i] == nullptr || _cells[i] != nullptr) {
            continue;
        }
        if (UnitFightEnterCell* cell = ZovGuiManager::createPanelOnly<UnitFightEnterCell>()) {
            _targetCells[i]->addChild(cell);
            _cells[i] = cell;
        }
    }
}

void UnitFightEnterLayer::onEnter() {
    CCBIPanel::onEnter();
    gamedata::instance()->setPassPanelName("UnitFightMainLayer");
    UnitFightData::Signals& season = UnitFightData::signals();
    // A new list refills the shown index, so the popup shows the opponent its
    // challenge names.
    _connections.push_back(season.opponentsChanged.connect([this] { updateLayer(_targetIndex); }));
    _connections.push_back(season.seasonEnded.connect([this](const csvrBattle::ActivityEnd&) { close(); }));
    _connections.push_back(season.refused.connect([this](uint32_t ret) {
        // Other refusal codes leave the popup open, so the player can try again or close it.
        if (ret == kNoFightsLeft) {
            close();
        }
    }));
}

void UnitFightEnterLayer::onExit() {
    // The handlers capture this, so they must not outlast the popup's time on the stage. onEnter
    // adds a fresh set each time, and a set left over would pile up beside it.
    _connections.clear();
    CCBIPanel::onExit();
}

void UnitFightEnterLayer::close() {
    // The season's end, a refusal and a button can each lead here, so a popup already taken off
    // its parent is left alone.
    if (getParent() != nullptr) {
        removeFromParent();
    }
}

UnitFightEnterCell* UnitFightEnterLayer::getCell(int slot) const {
    // The lower bound is tested before the cast, since -1 as a size_t would become a huge index.
    // Valid slots are 0 to 3; others give null, as does a slot whose cell was not made.
    return slot >= 0 && slot < kSlots ? _cells[static_cast<size_t>(slot)] : nullptr;
}

HeroHeader* UnitFightEnterLayer::getRewardHead(int slot) const {
    return slot >= 0 && slot < kSlots ? _rewardHeads[static_cast<size_t>(slot)] : nullptr;
}

void UnitFightEnterLayer::updateLayer(int index) {
    // Stored before the lookup, so an index with no opponent yet is still remembered and the next
    // opponentsChanged can fill it.
    _targetIndex = index;
    const UnitFightTarget* target = getUnitFightData()->getUnitFightTargetByIndex(index);
    if (target == nullptr) {
        return;
    }
    char text[1024];
    setText(_rankLabel, std::to_string(target->rank));
    setText(_fightNum, std::to_string(target->fight_capacity));
    std::snprintf(text, sizeof text, "LV.%d", static_cast<int>(target->level));
    setText(_levelLabel, text);
    setText(_nameLabel, target->name);
    // System, platform and zone number are joined without separators. snprintf cuts the result to
    // the buffer, at most 1023 bytes and the terminator.
    std::snprintf(text, sizeof text, "%s%s%s", target->phoneSys.c_str(), target->platform.c_str(),
                  target->zonenum.c_str());
    setText(_zoneName, text);

    // Hiding all cells first clears what a longer list left behind: after four heroes, an opponent
    // with two shows cells 0 and 1 while 2 and 3 stay hidden.
    for (UnitFightEnterCell* cell : _cells) {
        if (cell != nullptr) {
            cell->setVisible(false);
        }
    }
    // Both bounds matter: the opponent may have fewer cards than there are cells, and cards beyond
    // the fourth are not shown.
    for (size_t j = 0; j < target->cards.size() && j < _cells.size(); ++j) {
        if (_cells[j] != nullptr) {
            _cells[j]->setVisible(true);
            _cells[j]->updateLayer(static_cast<int>(target->cards[j].baseid),
                                   static_cast<int>(target->cards[j].level));
        }
    }

    // Declared outside the loop because the hiding loop below goes on from where filling stopped.
    // With two items, heads 0 and 1 are filled and 2 and 3 are hidden; with six, four are filled
    // and none hidden.
    size_t shown = 0;
    for (; shown < target->items.size() && shown < _rewardHeads.size(); ++shown) {
        // A reference to the array slot, so a head created below is stored there and the next
        // refill reuses it instead of adding another child.
        HeroHeader*& head = _rewardHeads[shown];
        if (head == nullptr && _itemBkgs[shown] != nullptr) {
            head = ZovGuiManager::createPanelOnly<HeroHeader>();
            if (head != nullptr) {
                head->setButtonLongTouch(true);
                _itemBkgs[shown]->addChild(head);
            }
        }
        if (head != nullptr) {
            head->setVisible(true);
            head->loadDaoJuWithId(target->items[shown].itemid, static_cast<int>(target->items[shown].num),
                                  true);
        }
    }
    for (; shown < _rewardHeads.size(); ++shown) {
        if (_rewardHeads[shown] != nullptr) {
            _rewardHeads[shown]->setVisible(false);
        }
    }
}

void UnitFightEnterLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (tagOf(sender) != kChallengeTag) {
        close();
        return;
    }
    // Looked up at the press rather than kept as a pointer from the last fill, since the list may
    // have been replaced since. If the index no longer has an opponent, nothing is sent and the
    // popup stays.
    const UnitFightTarget* target = getUnitFightData()->getUnitFightTargetByIndex(_targetIndex);
    if (target == nullptr) {
        return;
    }
    csvrBattle::StartBattle request;
    request.set_enemyid(target->charid);
    CmdHandler::instance()->send_protomsg(request);
}
