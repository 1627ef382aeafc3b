#include "HeroInfoPanel.h"

#include "CardPanels.h"
#include "GamePassInfo.h"
#include "MonsterCardManager.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "ZovGuiManager.h"

HeroInfoPanel::~HeroInfoPanel() {
    if (_shengXing != nullptr) {
        _shengXing->release();
    }
    if (_levelUp != nullptr) {
        _levelUp->release();
    }
}

void HeroInfoPanel::openLevelUpLayer() {
    if (_levelUp == nullptr && (_levelUp = ZovGuiManager::createPanelOnly<HeroInfoLevelUp>()) != nullptr) {
        _levelUp->retain();
    }
}

MonEvoMainPanel* HeroInfoPanel::openShengXingPanel() {
    if (_shengXing == nullptr &&
        (_shengXing = ZovGuiManager::createPanelOnly<MonEvoMainPanel>()) != nullptr) {
        _shengXing->retain();
        addChild(_shengXing);
    }
    return _shengXing;
}

void HeroInfoPanel::onEnter() {
    CCBIPanel::onEnter();
    _mainData = SceneMainCharacter::signals().mainDataChanged.connect([this] {
        if (HeroInfoLevelUp* layer = getLevelUpLayer()) {
            layer->updateLayer();
        }
    });
    _cardRecord = MonsterCardManager::signals().cardRecordApplied.connect([this](uint64_t id) {
        if (id == _myId) {
            updateFightPV();
        }
    });
    _itemsChanged = Package::signals().itemsChanged.connect([this] { refreshBaseInfo(); });
    _gearChanged = Package::signals().heroGearChanged.connect([this] { refreshBaseInfo(); });
    _gearAdvanced = Package::signals().gearAdvanced.connect([this] { runCCBAnimation("jinjie", 0.f); });
    // The item sources it lists open the stage entry; its drops may have changed.
    _stageEntryClosed = GamePassInfo::signals().stageEntryClosed.connect([this] { refreshBaseInfo(); });
}

void HeroInfoPanel::updateBaseInfo(uint64_t cardId, bool /*animate*/) {
    _myId = cardId;
}

void HeroInfoPanel::onExit() {
    _stageEntryClosed.disconnect();
    _gearAdvanced.disconnect();
    _gearChanged.disconnect();
    _itemsChanged.disconnect();
    _cardRecord.disconnect();
    _mainData.disconnect();
    CCBIPanel::onExit();
}
