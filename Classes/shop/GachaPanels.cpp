#include "GachaPanels.h"

#include "HandBookData.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "SellChipTip.h"
#include "ZovGuiManager.h"
#include "notifymanager.h"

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

void GachaPanel::sellMarkedChips() {
    if (Package::instance()->getChipsOnSale().empty()) {
        notifymanager::instance()->showMsgErrorCode(kNoChipsMarked, "", notifymanager::Notify2, 0.0f);
        return;
    }
    auto* tip = ZovGuiManager::createPanelOnly<SellChipTip>();
    if (tip == nullptr) {
        return;
    }
    tip->ignoreAnchorPointForPosition(false);
    tip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = getContentSize();
    tip->setPosition(size.width / 2, size.height / 2);
    addChild(tip);
}
