/*
 * Runs the rob screen: it asks the server for the target cities and the rob log when the panel is
 * built, then redraws from RobData and TreasureData as their signals fire. The signals are
 * connected only between onEnter and onExit, so onEnter also redraws the power, the strip, the
 * report mark and the badges from the stored state. Button presses reach pressButton by node tag;
 * scouting and protection then go through runAction, which opens the confirmation popup or sends
 * the request. The two countdowns are local copies that updateTime lowers and the next signal
 * overwrites.
 */
#include "RobInfoLayer.h"

#include <algorithm>

#include "CmdHandler.h"
#include "GuiManager.h"
#include "HeroInfoPanel.h"
#include "LabelDrawing.h"
#include "LuaHandleMsg.h"
#include "MainFrame.h"
#include "MainServices.h"
#include "RobCityCell.h"
#include "RobData.h"
#include "RobHintLayer.h"
#include "RobPanelText.h"
#include "RobReportLayer.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "TopUILayerBase.h"
#include "TreasureData.h"
#include "TreasureListLayer.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/ui/ControlButton.h"
#include "gamedata.h"
#include "newmassive.pb.h"
#include "notifymanager.h"

namespace {

const char* const kTickKey = "RobInfoLayer.updateTime";
// Counted from 1: onEnter reads entry kNewFlagKind - 1, so kind 4 is entry 3 of the state array.
constexpr int kNewFlagKind = 4;
constexpr uint32_t kNewFlagSeen = 2;
constexpr int kTreasurePointerEvent = 32;
constexpr int kCityListEvent = 34;
constexpr int kVipTooLow = 16002;
constexpr int kHeroInfoButton = 51;

// Page numbers of RobHintLayer, also used to look up whether the confirmation is skipped, so they
// must stay equal to its kinds. Each action has a pair, the gold kind one above the item kind.
enum Kind {
    kScoutItem = 0,
    kScoutGold = 1,
    kProtectItem = 9,
    kProtectGold = 10,
    kHighItem = 11,
    kHighGold = 12,
};

void send(const std::vector<uint8_t>& record) {
    CmdHandler::instance()->sendcmd(record.data(), static_cast<int>(record.size()));
}

// Hours do not wrap at 24. 3725 seconds gives 3725 / 3600 = 1, 3725 % 3600 / 60 = 125 / 60 = 2 and
// 3725 % 60 = 5, so 01:02:05.
std::string countdown(uint32_t secs) {
    return rob::textf("%02d:%02d:%02d", static_cast<int>(secs / 3600), static_cast<int>(secs % 3600 / 60),
                      static_cast<int>(secs % 60));
}

}  // namespace

RobInfoLayer::RobInfoLayer()
    : _members{
          "RobInfoLayer.cpp",
          {ZOV_MEMBER("bkgLayer1", _bkgLayers[0]), ZOV_MEMBER("bkgLayer2", _bkgLayers[1]),
           ZOV_MEMBER("bkgLayer3", _bkgLayers[2]), ZOV_MEMBER("bkgLayer4", _bkgLayers[3]),
           ZOV_MEMBER("bottomBkg", _bottomBkg), ZOV_MEMBER("timeLabel", _timeLabel),
           ZOV_MEMBER("protectTime", _protectTime), ZOV_MEMBER("openProtect", _openProtect),
           ZOV_MEMBER("protectLabel", _protectLabel), ZOV_MEMBER("protectButton", _protectButton),
           ZOV_MEMBER("tipSprite", _tipSprite), ZOV_MEMBER("msgNumLabel", _msgNumLabel),
           ZOV_MEMBER("tiliNumLabel", _tiliNumLabel), ZOV_MEMBER("loadDataTip", _loadDataTip),
           ZOV_MEMBER("normalFindTip", _normalFindTip), ZOV_MEMBER("normalFindTipLabel", _normalFindTipLabel),
           ZOV_MEMBER("highFindTip", _highFindTip), ZOV_MEMBER("highFindTipLabel", _highFindTipLabel)}} {}

RobInfoLayer::~RobInfoLayer() {
    // The strip is made in code and is not in the _members table, so its reference is given back
    // here.
    ui::releaseRetained(_treasureList);
}

bool RobInfoLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RobInfoLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    // The layout's buttons share this one selector; pressButton tells them apart by tag.
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &RobInfoLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

engine::Node* RobInfoLayer::getCityHolder(int position) const {
    // Null for a position outside 0-3 as well as for a holder the layout did not bind.
    return position >= 0 && position < kCities ? _bkgLayers[position] : nullptr;
}

void RobInfoLayer::onCreate() {
    for (int i = 0; i < kCities; ++i) {
        if (_bkgLayers[i] == nullptr) {
            continue;
        }
        if (RobCityCell* cell = ZovGuiManager::createPanelOnly<RobCityCell>()) {
            _bkgLayers[i]->addChild(cell, 0, kCellTag);
            cell->setRobCityIndex(i);
        }
        // No empty cell shows while the list is on its way; updateRobCityInfo turns the holders on
        // and the loading tip off.
        _bkgLayers[i]->setVisible(false);
    }
    if (TreasureListLayer* strip = ZovGuiManager::createPanelOnly<TreasureListLayer>()) {
        // Rob mode is set before the first fill, so updateTreasure already runs with it.
        strip->setIsInRob(true);
        strip->updateTreasure();
        if (_bottomBkg != nullptr) {
            _bottomBkg->addChild(strip);
        } else {
            addChild(strip);
        }
        // A reference of our own besides the parent's keeps the pointer valid even if the strip is
        // taken off its parent.
        ui::setRetained(_treasureList, strip);
    }
    ui::setShown(_loadDataTip, true);
    // Sent once per panel, not per visit: onEnter does not ask again.
    send(rob::reqRobCityInfo());
    send(rob::reqRobLog());
    schedule(
        kTickKey, [this](float dt) { updateTime(dt); }, 1.0f);
}

void RobInfoLayer::onEnter() {
    gamedata* game = gamedata::instance();
    game->setPassPanelName(msClassTypeName);
    CCBIPanel::onEnter();
    RobData::Signals& rob = RobData::signals();
    // The handlers capture this, so onExit has to disconnect every one of them.
    _timeChanged = rob.robTimeChanged.connect([this] { updateRobTimeInfo(); });
    _numChanged = rob.robNumChanged.connect([this] { updateRobNumInfo(); });
    _reportsChanged = rob.reportsChanged.connect([this] { updateReportTip(); });
    _treasureChanged = TreasureData::signals().treasureChanged.connect([this] { updateTreasure(); });
    _citiesArrived =
        rob.citiesArrived.connect([this](const Cmd::stRetRobCityInfo& info) { updateRobCityInfo(info); });
    updateInfoLayer();
    // The flag is reported to the server and also set locally, so the next visit finds it seen and
    // sends nothing.
    if (game->getFunEffectState()[kNewFlagKind - 1] != kNewFlagSeen) {
        newmassive::UnderCoverNew seen;
        seen.set_under(kNewFlagSeen);
        CmdHandler::instance()->send_protomsg(seen);
        game->updateFunEffectState(kNewFlagKind, kNewFlagSeen);
    }
    ui::mainFrame().refreshBadges();
    // updateTime decides at its next tick whether the button shows; until then it stays hidden, as
    // protection may still be running.
    ui::setShown(_protectButton, false);
    // The tutorial points at the first treasure of the shown type that can
    // be combined now.
    if (_treasureList != nullptr) {
        const TreasureData* store = getTreasureData();
        const int type = _treasureList->getType();
        const int count = store->getTreasureTypeNum(type);
        for (int i = 0; i < count; ++i) {
            // The index counts within the shown type for the store and the strip alike, so the
            // rectangle below belongs to the treasure tested here.
            const TreasureInfo* info = store->getTreasureByIndex(i, type);
            if (info == nullptr || info->getComposeNum() == 0) {
                continue;
            }
            const engine::Rect rect = _treasureList->getCellRectInScreen(i);
            engine::EngineLog::log("treasure Rect: %f, %f, %f, %f", rect.origin.x, rect.origin.y,
                                   rect.size.width, rect.size.height);
            LuaHandleMsg::executeLuaScript(
                kTreasurePointerEvent, LuaHandleMsg::Values{engine::BoxedValue::create(rect.origin.x),
                                                            engine::BoxedValue::create(rect.origin.y),
                                                            engine::BoxedValue::create(rect.size.width),
                                                            engine::BoxedValue::create(rect.size.height)});
            // Later treasures that could be combined are ignored. If none qualifies, the script is
            // not called.
            break;
        }
    }
}

void RobInfoLayer::onExit() {
    // The origin flags last for one visit. The opener has to set them again for the next one, or
    // goBackFrom takes a later branch.
    _fromTask = false;
    _fromCombine = false;
    _timeChanged.disconnect();
    _numChanged.disconnect();
    _reportsChanged.disconnect();
    _treasureChanged.disconnect();
    _citiesArrived.disconnect();
    CCBIPanel::onExit();
}

bool RobInfoLayer::sortRobCityInfo(const Cmd::stRetRobCityInfo::CityData& a,
                                   const Cmd::stRetRobCityInfo::CityData& b) {
    // Strictly less, as std::stable_sort requires: two equal cities must compare false both ways.
    return a.fightPoint < b.fightPoint;
}

void RobInfoLayer::updateRobCityInfo(const Cmd::stRetRobCityInfo& info) {
    LuaHandleMsg::executeLuaScript(kCityListEvent);
    // The record is handed on in the server's order; only the local copy below is sorted.
    getRobData()->setRobCityInfo(info);
    Cmd::stRetRobCityInfo::CityData cities[kCities];
    // The copy runs to the end of the source, so the record may hold no more than kCities entries.
    std::copy(std::begin(info.cities), std::end(info.cities), std::begin(cities));
    // Equal capacities keep the server's order.
    std::stable_sort(std::begin(cities), std::end(cities), &RobInfoLayer::sortRobCityInfo);
    // Capacities 500, 200, 300, 200 show as 200, 200, 300, 500, with the second entry ahead of the
    // fourth.
    for (int i = 0; i < kCities; ++i) {
        if (_bkgLayers[i] == nullptr) {
            continue;
        }
        if (auto* cell = dynamic_cast<RobCityCell*>(_bkgLayers[i]->getChildByTag(kCellTag))) {
            const Cmd::stRetRobCityInfo::CityData& city = cities[i];
            cell->updateCell(rob::fieldText(city.name), city.charId, city.fightPoint, city.itemId,
                             city.extraFlag);
            // The cell gets its place on screen after sorting, not the entry's place in the
            // record.
            cell->setRobCityIndex(i);
        }
        _bkgLayers[i]->setVisible(true);
    }
    ui::setShown(_loadDataTip, false);
    // A scouting item may have been spent to get this list, and no bag signal is connected here,
    // so the badges are counted again.
    updateItemInfo();
}

void RobInfoLayer::updateRobTimeInfo() {
    // Restarts the local countdown; updateTime shows it and switches the button at its next tick.
    _protectSecs = getRobData()->getProtectTime();
    updateItemInfo();
}

void RobInfoLayer::updateRobNumInfo() {
    const RobData* rob = getRobData();
    _power = rob->getPower();
    _freeSecs = rob->getFreeTime();
    _maxPower = rob->getMaxPower();
    ui::setText(_tiliNumLabel, rob::textf("%d/%d", static_cast<int>(_power), static_cast<int>(_maxPower)));
}

void RobInfoLayer::updateTreasure() {
    if (_treasureList != nullptr) {
        _treasureList->updateTreasure();
    }
}

void RobInfoLayer::updateReportTip() {
    const int unread = getRobData()->getUnReadLogInfoSize();
    ui::setText(_msgNumLabel, rob::textf("%d", unread));
    ui::setShown(_tipSprite, unread > 0);
}

void RobInfoLayer::showItemBadge(engine::Node* badge, engine::Node* label, uint32_t count) {
    // A count of 0 only hides the badge; the label keeps its old text until a positive count
    // replaces it.
    ui::setShown(badge, count > 0);
    if (count > 0) {
        ui::setText(label, rob::textf("%u", count));
    }
}

void RobInfoLayer::updateItemInfo() {
    if (_normalFindTip != nullptr && _normalFindTipLabel != nullptr) {
        showItemBadge(_normalFindTip, _normalFindTipLabel,
                      rob::itemCount(rob::settingNumber(rob::kNormalScoutRow)));
    }
    if (_highFindTip != nullptr && _highFindTipLabel != nullptr) {
        // Below the unlocking level the badge stays hidden even when the bag holds the item, since
        // highRobCall would refuse.
        if (rob::playerVipLevel() < rob::highScoutVipLevel()) {
            _highFindTip->setVisible(false);
        } else {
            showItemBadge(_highFindTip, _highFindTipLabel,
                          rob::itemCount(rob::settingNumber(rob::kHighScoutRow)));
        }
    }
}

void RobInfoLayer::updateInfoLayer() {
    updateRobNumInfo();
    updateTreasure();
    updateReportTip();
    updateItemInfo();
}

void RobInfoLayer::updateTime(float /*dt*/) {
    if (_timeLabel != nullptr) {
        // The counters are unsigned: lowering 0 would wrap to 4294967295, hence the test here and
        // for the protection time.
        if (_freeSecs > 0) {
            --_freeSecs;
        }
        // At full power the time hides even with seconds left. A _freeSecs of 1 drops to 0 in this
        // tick and hides the label at once, so 00:00:00 is never shown here.
        if (_freeSecs == 0 || _power == _maxPower) {
            _timeLabel->setVisible(false);
            ui::setText(_timeLabel, "--:--");
        } else {
            _timeLabel->setVisible(true);
            ui::setText(_timeLabel, countdown(_freeSecs));
        }
    }
    if (_protectTime != nullptr) {
        if (_protectSecs > 0) {
            --_protectSecs;
        }
        ui::setText(_protectTime, countdown(_protectSecs));
        // One side shows at a time: the button and _openProtect at 0, the label and the time
        // otherwise.
        const bool open = _protectSecs == 0;
        ui::setShown(_protectButton, open);
        ui::setShown(_openProtect, open);
        ui::setShown(_protectLabel, !open);
        ui::setShown(_protectTime, !open);
    }
}

void RobInfoLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    // 0 matches no Button value, so a sender that is not a node does nothing.
    pressButton(button != nullptr ? button->getTag() : 0);
}

void RobInfoLayer::pressButton(int tag) {
    switch (tag) {
        case kBack:
            goBackFrom();
            break;
        case kNormalScout:
            normalRobCall();
            break;
        case kHighScout:
            highRobCall();
            break;
        case kReports:
            showReportLayer();
            break;
        case kProtect:
            showProtectHint();
            break;
        default:
            break;
    }
}

bool RobInfoLayer::checkEnoughGold(uint32_t itemId) const {
    // The price of a single item, and equal is enough: 50 gold pays a price of 50.
    return rob::playerGold() >= rob::itemPrice(itemId);
}

void RobInfoLayer::runAction(int kind, bool withGold, uint32_t itemId,
                             std::vector<uint8_t> (*request)(bool)) {
    // Without the skip nothing is sent from here. The target is 0 because these actions name no
    // character.
    if (!getRobData()->getRobHintSkip(kind)) {
        RobHintLayer::showRobHintLayer(kind, 0);
        return;
    }
    // itemId serves only this price check; the request itself is told just whether gold pays.
    if (withGold && !checkEnoughGold(itemId)) {
        GuiManager* gui = GuiManager::instance();
        if (Panel* hint = ZovGuiManager::createPanelOnly("gachaHintCash")) {
            if (TopUILayerBase* top = gui->getTopUILayer()) {
                top->addChild(hint);
            }
        }
        return;
    }
    send(request(withGold));
}

void RobInfoLayer::normalRobCall() {
    const uint32_t item = rob::settingNumber(rob::kNormalScoutRow);
    // An item in the bag goes before gold. With 2 held this runs kind 0 and request(false); with
    // none, kind 1 and request(true), priced by the same item.
    const bool gold = rob::itemCount(item) == 0;
    runAction(gold ? kScoutGold : kScoutItem, gold, item, &rob::robCityNormalRefresh);
}

void RobInfoLayer::highRobCall() {
    const int needed = rob::highScoutVipLevel();
    // Tested before the refresh counter, so a player below the level gets the level message even
    // when the counter is 0.
    if (rob::playerVipLevel() < needed) {
        notifymanager::instance()->showMsgErrorCode(kVipTooLow, rob::textf("%d", needed).c_str(),
                                                    notifymanager::Notify2, 0.0f);
        return;
    }
    if (getRobData()->getRefreshCounter() == 0) {
        GuiManager* gui = GuiManager::instance();
        if (Panel* tips = gui->getOrCreatePanel("MakeMoneyTreeTips")) {
            // With the anchor in the middle and not ignored, the position passed to show, half of
            // this panel's size, is where the popup's centre goes.
            tips->ignoreAnchorPointForPosition(false);
            tips->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            const engine::Size size = getContentSize();
            tips->show(this, false, engine::Vec2(size.width / 2, size.height / 2), nullptr);
        }
        return;
    }
    const uint32_t item = rob::settingNumber(rob::kHighScoutRow);
    const bool gold = rob::itemCount(item) == 0;
    runAction(gold ? kHighGold : kHighItem, gold, item, &rob::robCityImportantRefresh);
}

void RobInfoLayer::showProtectHint() {
    // Reads the stored time, not the local _protectSecs, so a countdown that has run out on screen
    // is not enough by itself.
    if (getRobData()->getProtectTime() != 0) {
        return;
    }
    const uint32_t item = rob::settingNumber(rob::kProtectItemRow);
    const bool gold = rob::itemCount(item) == 0;
    runAction(gold ? kProtectGold : kProtectItem, gold, item, &rob::robCityFreeWar);
}

void RobInfoLayer::showReportLayer() {
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    RobReportLayer* reports = ZovGuiManager::createPanelOnly<RobReportLayer>();
    if (reports == nullptr || top == nullptr) {
        return;
    }
    // A node hangs under one parent only, so a panel that still has one is detached first.
    if (reports->getParent() != nullptr) {
        reports->removeFromParent();
    }
    top->addChild(reports);
    const engine::Size room = top->getContentSize();
    const engine::Size size = reports->getContentSize();
    // Half of the leftover room goes on each side: 960 against 800 gives x = 80.
    reports->setPosition(engine::Vec2((room.width - size.width) / 2, (room.height - size.height) / 2));
    reports->updateLayer();
}

void RobInfoLayer::goBackFrom() {
    ui::MainFrame& frame = ui::mainFrame();
    if (!frame.present()) {
        return;
    }
    // The first flag set wins: task, then combine, then hero info, with the PVE list as the
    // fallback.
    if (_fromTask) {
        frame.goBack();
        frame.showFramed();
        if (TaskPanel* tasks = ZovGuiManager::getPanel<TaskPanel>()) {
            // The panel type is shifted down by one, so type 1 clicks entry 0.
            tasks->click(TaskManager::instance()->getPanelType() - 1);
        }
    } else if (_fromCombine) {
        frame.goBack();
    } else if (_isFormHeroInfo) {
        frame.goBack();
        if (HeroInfoPanel* hero = ZovGuiManager::getPanel<HeroInfoPanel>()) {
            hero->showCardOnTab(_oriCardId, kHeroInfoButton);
        }
    } else {
        frame.switchTo("PVEList2", false);
    }
}
