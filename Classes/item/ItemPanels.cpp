#include "ItemPanels.h"

#include <string>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CardTeamManager.h"
#include "GuiManager.h"
#include "NewEquipGetPanel.h"
#include "NewEquipManager.h"
#include "Package.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "notifymanager.h"

namespace {

// An animation node of the file in the middle of the panel, or null when the
// file cannot be read.
AnimateNode* playInMiddle(engine::Node* panel, const char* file) {
    AnimateNode* node = AnimateActionManager::instance()->createAniNode<AnimateNode>(file);
    if (node != nullptr) {
        const engine::Size size = panel->getContentSize();
        node->setPosition(size.width * 0.5f, size.height * 0.5f);
        panel->addChild(node);
    }
    return node;
}

}  // namespace

void ItemBagPanel::onEnter() {
    CCBIPanel::onEnter();
    _itemsChanged = Package::signals().itemsChanged.connect([this] { refreshTableView(); });
}

void ItemBagPanel::onExit() {
    _itemsChanged.disconnect();
    CCBIPanel::onExit();
}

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

void EquipTipsCombine::onEnter() {
    CCBIPanel::onEnter();
    _combined = Package::signals().gearCombined.connect([this] { comSucc(); });
}

void EquipTipsCombine::onExit() {
    _combined.disconnect();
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

void NewEquipMainPanel::onEnter() {
    CCBIPanel::onEnter();
    _lineUpReplaced = CardTeamManager::signals().lineUpReplaced.connect([this](int changed) {
        NewEquipManager::instance()->setHeroIndex(changed);
        updateBaseInfo();
    });
    NewEquipSignals& equipment = NewEquipManager::signals();
    _assignment = equipment.assignmentStored.connect([this](const NewEquipPropChange&) { updateBaseInfo(); });
    _redPoints = equipment.redPointsChanged.connect([this] { updateBaseInfo(); });
}

void NewEquipMainPanel::onExit() {
    _redPoints.disconnect();
    _assignment.disconnect();
    _lineUpReplaced.disconnect();
    CCBIPanel::onExit();
}

void NewEquipList::onEnter() {
    CCBIPanel::onEnter();
    NewEquipSignals& equipment = NewEquipManager::signals();
    _assignment = equipment.assignmentStored.connect([this](const NewEquipPropChange&) { updateBaseInfo(); });
    _composed = equipment.composed.connect([this](uint32_t baseId, bool res) {
        if (res) {
            pieceComposed(baseId);
        }
    });
}

void NewEquipList::onExit() {
    _composed.disconnect();
    _assignment.disconnect();
    CCBIPanel::onExit();
}

void NewEquipList::pieceComposed(uint32_t baseId) {
    NewEquipManager* store = NewEquipManager::instance();
    store->sortForChips();
    refreshTableView();
    if (NewEquipGetPanel* popup = ZovGuiManager::createPanelOnly<NewEquipGetPanel>()) {
        popup->setBaseId(baseId);
        popup->updateBaseInfo();
        if (engine::Node* top = GuiManager::instance()->getTopUILayer()) {
            top->addChild(popup);
        }
    }
    store->sortForShowList();
}

void NewEquipRefinePanel::onEnter() {
    CCBIPanel::onEnter();
    _refined = NewEquipManager::signals().refined.connect([this](uint32_t ret) { refined(ret); });
}

void NewEquipRefinePanel::onExit() {
    _refined.disconnect();
    CCBIPanel::onExit();
}

void NewEquipRefinePanel::refined(uint32_t ret) {
    switch (ret) {
        case 0:
            updataBaseInfo();
            playInMiddle(this, "UI_levelup");
            break;
        case 1:
            notifymanager::instance()->showmsg("主公您的材料不足", notifymanager::Notify2, 0.0f);
            break;
        case 2:
            notifymanager::instance()->showmsg("主公装备已经精炼到最高等级了", notifymanager::Notify2, 0.0f);
            break;
        default:
            break;
    }
}

void NewEquipStrengthPanel::onEnter() {
    CCBIPanel::onEnter();
    _enhanced = NewEquipManager::signals().enhanced.connect(
        [this](bool res, uint32_t critnum, bool oneKey) { enhanced(res, critnum, oneKey); });
}

void NewEquipStrengthPanel::onExit() {
    _enhanced.disconnect();
    CCBIPanel::onExit();
}

void NewEquipStrengthPanel::enhanced(bool res, uint32_t critnum, bool oneKey) {
    updateBaseInfo();
    if (!res) {
        return;
    }
    if (critnum != 0) {
        if (AnimateNode* crit = playInMiddle(this, "UI_equipcrit")) {
            if (auto* label = dynamic_cast<engine::LabelTTF*>(crit->getChildByTag(kCritLabelTag))) {
                label->setString("暴击X" + std::to_string(critnum));
            }
        }
    } else {
        playInMiddle(this, "UI_levelup");
    }
    if (oneKey) {
        playPropChangeAni();
    }
}
