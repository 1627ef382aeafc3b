#include "ItemPanels.h"

#include <string>

#include "Package.h"

void EquipmentPanel::onEnter() {
    CCBIPanel::onEnter();
    PackageSignals& bag = Package::signals();
    _itemsRemoved = bag.itemsRemoved.connect([this] {
        Package::instance()->sortEquipmentByOwner();
        refreshTableView();
    });
    _treasureUnequipped = bag.treasureUnequipped.connect([this] {
        Package* store = Package::instance();
        set_FunType(EQUIP_FUN_BROWSE);
        store->updateShowItems();
        store->setNeedUpdateShowItems(false);
        store->sortForShowEquip();
        setBackPanel(kBackToTreasures);
        updateFunType();
        refreshTableView();
    });
}

void EquipmentPanel::onExit() {
    _treasureUnequipped.disconnect();
    _itemsRemoved.disconnect();
    CCBIPanel::onExit();
}

void EquipPromote::onEnter() {
    CCBIPanel::onEnter();
    _levelledUp = Package::signals().equipLevelledUp.connect([this](uint64_t) {
        setLayerData();
        duanZaoSuccAction();
    });
}

void EquipPromote::onExit() {
    _levelledUp.disconnect();
    CCBIPanel::onExit();
}

void TreasureStrengthenPanel::onEnter() {
    CCBIPanel::onEnter();
    _enhanced = Package::signals().treasureEnhanced.connect([this] {
        Package::resetSelectMaterials({});
        updateBaseInfo();
        playStrengthAni();
    });
}

void TreasureStrengthenPanel::onExit() {
    _enhanced.disconnect();
    CCBIPanel::onExit();
}

void RecoverHunPoResolve::onEnter() {
    CCBIPanel::onEnter();
    _resolved = Package::signals().soulsResolved.connect([this] { refreshView(); });
}

void RecoverHunPoResolve::onExit() {
    _resolved.disconnect();
    CCBIPanel::onExit();
}

void RecoverEquipResolve::onEnter() {
    CCBIPanel::onEnter();
    _decomposed = Package::signals().equipDecomposed.connect([this] { resetAfterRecover(); });
}

void RecoverEquipResolve::onExit() {
    _decomposed.disconnect();
    CCBIPanel::onExit();
}
