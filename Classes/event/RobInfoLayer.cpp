#include "RobInfoLayer.h"

#include "PanelBinding.h"
#include "RobData.h"
#include "TreasureData.h"
#include "TreasureListLayer.h"
#include "ZovGuiManager.h"

RobInfoLayer::~RobInfoLayer() {
    ui::releaseRetained(_treasureList);
}

void RobInfoLayer::onCreate() {
    if (TreasureListLayer* strip = ZovGuiManager::createPanelOnly<TreasureListLayer>()) {
        strip->setIsInRob(true);
        addChild(strip);
        ui::setRetained(_treasureList, strip);
    }
}

void RobInfoLayer::updateTreasure() {
    if (_treasureList != nullptr) {
        _treasureList->updateTreasure();
    }
}

void RobInfoLayer::onEnter() {
    CCBIPanel::onEnter();
    RobData::Signals& rob = RobData::signals();
    _timeChanged = rob.robTimeChanged.connect([this] { updateRobTimeInfo(); });
    _numChanged = rob.robNumChanged.connect([this] { updateRobNumInfo(); });
    _reportsChanged = rob.reportsChanged.connect([this] { updateReportTip(); });
    _treasureChanged = TreasureData::signals().treasureChanged.connect([this] { updateTreasure(); });
}

void RobInfoLayer::onExit() {
    _timeChanged.disconnect();
    _numChanged.disconnect();
    _reportsChanged.disconnect();
    _treasureChanged.disconnect();
    CCBIPanel::onExit();
}

void RobInfoLayer::updateRobCityInfo(const Cmd::stRetRobCityInfo& info) {
    getRobData()->setRobCityInfo(info);
}
