/*
 * Draws the season store into the panel's bound nodes and opponent rows through one full redraw,
 * updateLayer, and between redraws lets tick rewrite the running countdown. onCreate hangs the
 * rows in their places, onEnter connects to the store's signals before it sends the enter request
 * and starts the timer, and onExit takes both down. updateLayer leaves the open state, the clock
 * second and the two counts in fields that tick carries on from, so a redraw also resets the
 * countdown. The buttons change no season state themselves: they open other panels and, for the
 * rankings, send requests.
 */
#include "UnitFightMainLayer.h"

#include <cstdio>

#include "CmdHandler.h"
#include "GameTime.h"
#include "ItemScreens.h"
#include "MainFrame.h"
#include "MainServices.h"
#include "ServerBattleRankData.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "UnitFightData.h"
#include "UnitFightFinishLayer.h"
#include "UnitFightHintLayer.h"
#include "UnitFightMainCell.h"
#include "UnitFightPanels.h"
#include "UnitFightRuleLayer.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/ControlButton.h"
#include "gamedata.h"
#include "newmassive.pb.h"

namespace {

constexpr int kShopEnterType = 4;
constexpr int kShopTab = 8;

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void setText(engine::LabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

std::string seasonText(uint32_t raceId) {
    char text[1024];
    std::snprintf(text, sizeof text, "第%d赛期", static_cast<int>(raceId));
    return text;
}

// The server's second, as the countdowns count it (32-bit signed).
int nowSecond() {
    return static_cast<int>(GameTime::instance()->GetServerMSTime() / 1000);
}

// Seconds from now to a server time, never below 0.
int secondsTo(uint32_t time, int now) {
    // The unsigned time is made signed before the subtraction, so a time already past gives a
    // negative value and not a huge one: 985 against a now of 990 gives -5, returned as 0.
    const int left = static_cast<int>(time) - now;
    return left > 0 ? left : 0;
}

// A null sender, or one that is not a node, gives 0, which matches none of the button tags, as
// those start at 1.
int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : 0;
}

}  // namespace

// The layout counts its opponent places from 1 and the array from 0, so targetCell1 is bound to
// _targetCells[0].
UnitFightMainLayer::UnitFightMainLayer()
    : _members{"unitfightmainlayer",
               {ZOV_MEMBER("finishTime", _finishTime), ZOV_MEMBER("gameNums", _gameNums),
                ZOV_MEMBER("curScore", _curScore), ZOV_MEMBER("curRank", _curRank),
                ZOV_MEMBER("fightNum", _fightNum), ZOV_MEMBER("refreshNum", _refreshNum),
                ZOV_MEMBER("refreshTipNode", _refreshTipNode),
                ZOV_MEMBER("refreshTipLabel", _refreshTipLabel), ZOV_MEMBER("m_pRefreshBtn", _refreshBtn),
                ZOV_MEMBER("openTipNode", _openTipNode), ZOV_MEMBER("m_pCloseTipNode", _closeTipNode),
                ZOV_MEMBER("openGameNum", _openGameNum), ZOV_MEMBER("openFinishTime", _openFinishTime),
                ZOV_MEMBER("targetCell1", _targetCells[0]), ZOV_MEMBER("targetCell2", _targetCells[1]),
                ZOV_MEMBER("targetCell3", _targetCells[2]), ZOV_MEMBER("targetCell4", _targetCells[3])}} {}

bool UnitFightMainLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler UnitFightMainLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                         const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallBack") {
        return engine::controlHandler(this, &UnitFightMainLayer::buttonCallback);
    }
    if (target == this && selectorName == "closeClick") {
        return engine::controlHandler(this, &UnitFightMainLayer::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void UnitFightMainLayer::onCreate() {
    CCBIPanel::onCreate();
    for (int i = 0; i < kRows; ++i) {
        // A place the layout did not bind, or one that already has its row, is passed over, so a
        // second run adds no second row. _rows takes no reference of its own and relies on the row
        // staying a child of its place; its entry stays null when the row cannot be built.
        if (_targetCells[i] == nullptr || _rows[i] != nullptr) {
            continue;
        }
        if (UnitFightMainCell* row = ZovGuiManager::createPanelOnly<UnitFightMainCell>()) {
            _targetCells[i]->addChild(row);
            _rows[i] = row;
        }
    }
}

void UnitFightMainLayer::onEnter() {
    CCBIPanel::onEnter();
    UnitFightData::Signals& season = UnitFightData::signals();
    _connections.push_back(season.seasonChanged.connect([this] { updateLayer(); }));
    _connections.push_back(season.seasonEnded.connect(
        [](const csvrBattle::ActivityEnd& info) { UnitFightFinishLayer::showUnitFightFinishLayer(info); }));
    _connections.push_back(season.refused.connect([](uint32_t ret) {
        if (ret == 4) {  // no fights left
            UnitFightHintLayer::showUnitFightHintLayer(UnitFightHintLayer::kBuyFights);
        }
    }));
    gamedata* game = gamedata::instance();
    // Flags are numbered from 1 but stored from 0, so flag 6 is read at entry 5. The server is
    // told and the local state set only while the flag is not yet seen, so later entries send
    // nothing for it.
    if (game->getFunEffectState()[kNewFlag - 1] != kNewFlagSeen) {
        newmassive::ServerBattleNew seen;
        seen.set_server_battle(2);
        CmdHandler::instance()->send_protomsg(seen);
        game->updateFunEffectState(kNewFlag, kNewFlagSeen);
    }
    CmdHandler::instance()->send_protomsg(csvrBattle::EnterCSvrBattle());
    schedule(&UnitFightMainLayer::tick, 1.0f);
}

void UnitFightMainLayer::onExit() {
    // Emptying the list keeps a later onEnter from adding a second set of handlers, and the one
    // that captures this from being kept while the panel is off screen.
    _connections.clear();
    unschedule(&UnitFightMainLayer::tick);
    CCBIPanel::onExit();
}

UnitFightMainCell* UnitFightMainLayer::getRow(int index) const {
    return index >= 0 && index < kRows ? _rows[static_cast<size_t>(index)] : nullptr;
}

void UnitFightMainLayer::updateLayer() {
    const UnitFightInfo& season = *getUnitFightData()->getUnitFightInfo();
    const int now = nowSecond();
    // tick compares the store with this field, so it has to record the state drawn below;
    // otherwise tick would redraw every second.
    _shownOpen = season.isopen;
    _lastSecond = now;
    _secondsToEnd = secondsTo(season.end_time, now);
    _secondsToStart = secondsTo(season.next_start_time, now);
    if (season.isopen) {
        setText(_openFinishTime, _secondsToEnd == 0 ? "活动已结束" : pvp::countdownText(_secondsToEnd));
        updateOpenBlock();
        setShown(_openTipNode, true);
        setShown(_closeTipNode, false);
    } else {
        setText(_finishTime, _secondsToStart == 0 ? "--:--:--" : pvp::countdownText(_secondsToStart));
        setShown(_openTipNode, false);
        setShown(_closeTipNode, true);
        setText(_gameNums, seasonText(season.race_id));
    }
    setShown(_refreshTipLabel, season.isopen);
    setShown(_refreshBtn, season.isopen);
    for (int i = 0; i < kRows; ++i) {
        if (_rows[i] != nullptr) {
            _rows[i]->updateLayer(i);
        }
    }
}

void UnitFightMainLayer::updateOpenBlock() {
    const UnitFightInfo& season = *getUnitFightData()->getUnitFightInfo();
    setText(_openGameNum, seasonText(season.race_id));
    setText(_curScore, std::to_string(season.score));
    setText(_curRank, std::to_string(season.rank));
    setText(_fightNum, std::to_string(season.left_num));
    setText(_refreshNum, std::to_string(season.refresh_num));
    setShown(_refreshTipNode, season.refresh_num > 0);
}

void UnitFightMainLayer::tick(float /*dt*/) {
    const UnitFightInfo& season = *getUnitFightData()->getUnitFightInfo();
    const int now = nowSecond();
    const bool sameSecond = now == _lastSecond;
    _lastSecond = now;
    // A second counted twice in one server second is taken off once.
    auto count = [&](int& left, uint32_t time, engine::LabelTTF* label) {
        // A count that has reached 0 stays there until updateLayer sets it again.
        if (left <= 0) {
            left = 0;
        } else if (sameSecond) {
            // The timer fired again before the server clock moved on, so one second is taken off
            // by hand to keep the text moving. With an end at 1000 and 10 left at 990, a second
            // tick at 990 shows 9, and the next at 991 works out 1000 - 991 = 9 again.
            --left;
        } else {
            left = static_cast<int>(time) - now;
        }
        setText(label, left < 1 ? "活动已结束" : pvp::countdownText(left));
    };
    if (season.isopen) {
        count(_secondsToEnd, season.end_time, _openFinishTime);
    } else {
        count(_secondsToStart, season.next_start_time, _finishTime);
    }
    // Catches an opening or closing that is in the store but not yet drawn; the count above has
    // then already run for the new state and is replaced by the full redraw.
    if (season.isopen != _shownOpen) {
        updateLayer();
    }
}

void UnitFightMainLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const UnitFightInfo& season = *getUnitFightData()->getUnitFightInfo();
    switch (tagOf(sender)) {
        case kRankTag: {
            ServerBattleRankData* ranks = ServerBattleRankData::instance();
            // The running season's ranking is asked for only while there is one, the history in
            // either case. The panel opens at once, without waiting for an answer.
            if (season.isopen) {
                ranks->sendGetCurrRankData();
            }
            ranks->sendGetHistoryRankData();
            ZovGuiManager::registry()->showCentredOnTopLayer("BattleBetweenServerRank");
            break;
        }
        case kRefreshTag:
            UnitFightHintLayer::showUnitFightHintLayer(season.refresh_num >= 1
                                                           ? UnitFightHintLayer::kFreeRefresh
                                                           : UnitFightHintLayer::kPaidRefresh);
            break;
        case kShopTag:
            ui::mainFrame().switchTo("NewPvpShopPanel", false);
            // The shop panel is commanded through the main screen's item screens: the shop's
            // panels use the arena's popups, so this library cannot link them.
            mainscreen::itemScreens().pvpShopEnter(kShopEnterType, kShopTab, kShopTab, true);
            break;
        case kRuleTag:
            UnitFightRuleLayer::showUnitFightRuleLayer();
            break;
        case kBuyTag:
            UnitFightHintLayer::showUnitFightHintLayer(UnitFightHintLayer::kBuyFights);
            break;
        default:
            break;
    }
}

void UnitFightMainLayer::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    ui::MainFrame& frame = ui::mainFrame();
    if (!frame.present()) {
        return;
    }
    if (_enterType == 0) {
        frame.switchToPVE2();
        return;
    }
    frame.switchTo("TaskPanel", false);
    frame.showFramed();
    // The task panel is looked up only after the switch, and may be null. Its click takes a number
    // one below the panel type, so type 3 clicks 2.
    if (TaskPanel* tasks = ZovGuiManager::getPanel<TaskPanel>()) {
        tasks->click(TaskManager::instance()->getPanelType() - 1);
    }
}
