#include "GachaPanels.h"

#include "HandBookData.h"
#include "SceneMainCharacter.h"

void GachaList::onEnter() {
    CCBIPanel::onEnter();
    _recruit = SceneMainCharacter::signals().recruitChanged.connect([this] { refreshView(); });
}

void GachaList::onExit() {
    _recruit.disconnect();
    CCBIPanel::onExit();
}

void GachaPanel::onEnter() {
    CCBIPanel::onEnter();
    _recruit = SceneMainCharacter::signals().recruitChanged.connect([this] { reloadGachaData(); });
    _exchange = HandBookData::signals().exchangeChanged.connect([this] {
        refreshGridView(kExchangeTab);
        updateRedPoint();
    });
}

void GachaPanel::onExit() {
    _exchange.disconnect();
    _recruit.disconnect();
    CCBIPanel::onExit();
}
