#include "HeroInfoPanel.h"

#include "MonsterCardManager.h"
#include "SceneMainCharacter.h"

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
}

void HeroInfoPanel::onExit() {
    _cardRecord.disconnect();
    _mainData.disconnect();
    CCBIPanel::onExit();
}
