#include "HeroInfoPanel.h"

#include "CardPanels.h"
#include "MonsterCardManager.h"
#include "Package.h"
#include "SceneMainCharacter.h"

HeroInfoPanel::~HeroInfoPanel() {
    if (_shengXing != nullptr) {
        _shengXing->release();
    }
    if (_levelUp != nullptr) {
        _levelUp->release();
    }
}

MonEvoMainPanel* HeroInfoPanel::openShengXingPanel() {
    if (_shengXing == nullptr && (_shengXing = MonEvoMainPanel::create()) != nullptr) {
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
}

void HeroInfoPanel::updateBaseInfo(uint64_t cardId, bool /*animate*/) {
    _myId = cardId;
    _steps.push_back("updateBaseInfo " + std::to_string(cardId));
}

void HeroInfoPanel::setJinjieData(const Cmd::CardData& before, const Cmd::CardData& after) {
    _jinjieBefore = before;
    _jinjieAfter = after;
    _steps.push_back("jinjieData " + std::to_string(after.thisid));
}

void HeroInfoPanel::onExit() {
    _gearChanged.disconnect();
    _itemsChanged.disconnect();
    _cardRecord.disconnect();
    _mainData.disconnect();
    CCBIPanel::onExit();
}
