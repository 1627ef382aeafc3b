/*
 * Turns requests phrased as base Panel pointers, class names and plain numbers into calls on the
 * concrete item, shop, campaign, task and arena panels. Methods that are handed a Panel* narrow it
 * with dynamic_cast, and a null pointer or another panel type simply fails the cast and is
 * ignored. Methods that are handed no panel look one up through ZovGuiManager::getPanel, so the
 * panel has to be registered before they are called, or the request is dropped. Nothing is
 * remembered here between calls. Where a shared store such as Package or NewEquipManager is
 * involved, it is updated before the panel is told to show itself.
 */
#include "CastleWarMapLayer.h"
#include "ChatAniPanel.h"
#include "CopyMainFun.h"
#include "ElitePassLayer.h"
#include "EnterBattleTips.h"
#include "EquipPromotePart.h"
#include "EquipmentPanel.h"
#include "GDController.h"
#include "GachaPanel.h"
#include "GuiManager.h"
#include "MakeMoneyTreePanel.h"
#include "MonDeveStartPanel.h"
#include "MonEvoStartPanel.h"
#include "NewEquipList.h"
#include "NewEquipMainPanel.h"
#include "NewEquipManager.h"
#include "NewEquipRefinePanel.h"
#include "NewPvpShopPanel.h"
#include "NextMapLayer.h"
#include "NextMapReward.h"
#include "Package.h"
#include "PvpMain.h"
#include "Recharge.h"
#include "RewardMainPanel.h"
#include "RobInfoLayer.h"
#include "ShellMainServices.h"
#include "SingleItemIcon.h"
#include "SoloBattleLayer.h"
#include "TaskPanels.h"
#include "UnitFightFinishLayer.h"
#include "VipInfoMainPanel.h"

namespace app {

// The shell's answers to the main screen about the item, shop, campaign, task and arena panels.

void ShellItemScreens::fillItemIcon(Panel* icon, unsigned itemId, int count) {
    if (auto* item = dynamic_cast<SingleItemIcon*>(icon)) {
        item->updateBaseInfo(itemId, count);
        item->setItemId(itemId);
        item->setLongTouch(true);
    }
}

// The result tells the caller whether an open equipment panel took the request. The look-up comes
// first, so on false the bag's panel type and sort order stay as they were.
bool ShellItemScreens::equipmentShowCombining() {
    EquipmentPanel* panel = ZovGuiManager::getPanel<EquipmentPanel>();
    if (panel == nullptr) {
        return false;
    }
    Package* bag = Package::instance();
    // The type is set before the sort and both come before showCombining, so the panel is switched
    // over only once the bag is in its new mode.
    bag->setEquipPanelType(static_cast<EquipmentFunType>(2));
    bag->sortForShowEquip();
    panel->showCombining(4);
    return true;
}

bool ShellItemScreens::newEquipListShowFirstRow(int usage) {
    NewEquipList* list = ZovGuiManager::getPanel<NewEquipList>();
    if (list == nullptr) {
        return false;
    }
    // The usage lives in the manager, not in the list, and is set before the list shows its first
    // row. With no list open it is left unchanged.
    NewEquipManager::instance()->setPanelUsage(usage);
    list->showFirstRow();
    return true;
}

void ShellItemScreens::newEquipMainBackFromBattle(Panel* panel) {
    if (auto* equip = dynamic_cast<NewEquipMainPanel*>(panel)) {
        equip->backFromBattle();
    }
}

void ShellItemScreens::newEquipRefineShowRefineCard(Panel* panel) {
    if (auto* refine = dynamic_cast<NewEquipRefinePanel*>(panel)) {
        // The card is not passed in: it is whatever refine card id the manager holds now, so that
        // id must be set before this call.
        refine->showCard(NewEquipManager::instance()->getRefineCardId());
    }
}

void ShellItemScreens::equipPromoteSetDaoJuId(Panel* panel, uint32_t itemId) {
    if (auto* promote = dynamic_cast<EquipPromotePart*>(panel)) {
        promote->setDaoJuId(itemId);
    }
}

void ShellItemScreens::equipPromoteSetThisId(Panel* panel, uint64_t uniqueId) {
    if (auto* promote = dynamic_cast<EquipPromotePart*>(panel)) {
        promote->setThisId(uniqueId);
    }
}

bool ShellItemScreens::pvpShopOpen() {
    return ZovGuiManager::getPanel<NewPvpShopPanel>() != nullptr;
}

// Gives no sign when the shop is closed and keeps none of the four values for later; a caller that
// needs to know asks pvpShopOpen first.
void ShellItemScreens::pvpShopEnter(int enterType, int panelType, int tab, bool startSchedule) {
    if (NewPvpShopPanel* shop = ZovGuiManager::getPanel<NewPvpShopPanel>()) {
        shop->enter(enterType, panelType, tab, startSchedule);
    }
}

// False means that nothing was added, either because the task panel is not open or because the
// tree could not be created.
bool ShellItemScreens::addMoneyTreeToTaskPanel() {
    TaskPanel* task = ZovGuiManager::getPanel<TaskPanel>();
    if (task == nullptr) {
        return false;
    }
    Panel* tree = GuiManager::instance()->createPanel(MakeMoneyTreePanel::msClassTypeName, false);
    if (tree == nullptr) {
        return false;
    }
    const engine::Size& outer = task->getContentSize();
    const engine::Size& inner = tree->getContentSize();
    // Half of the spare room on each axis centres the tree: a 600 x 500 tree in a 640 x 960 task
    // panel lands at (20, 230). The position is relative to the parent, so it can be set before
    // the tree is attached.
    tree->setPosition(engine::Vec2((outer.width - inner.width) / 2, (outer.height - inner.height) / 2));
    if (auto* panel = dynamic_cast<MakeMoneyTreePanel*>(tree)) {
        panel->setNotEnoughMoneyVis(false);
    }
    // The tree may still hang under a parent from an earlier call, and a node can have only one,
    // so it is detached before addChild. Passing false leaves its actions and schedules running
    // through the move.
    tree->removeFromParentAndCleanup(false);
    task->addChild(tree, GDController::kMoneyTreeZ);
    return true;
}

void ShellItemScreens::moneyTreeSetNotEnoughMoneyVis(Panel* panel, bool visible) {
    if (auto* tree = dynamic_cast<MakeMoneyTreePanel*>(panel)) {
        tree->setNotEnoughMoneyVis(visible);
    }
}

void ShellItemScreens::vipShowOwnLevel() {
    if (VipInfoMainPanel* vip = ZovGuiManager::getPanel<VipInfoMainPanel>()) {
        vip->showOwnLevel();
    }
}

void ShellItemScreens::rechargeSetEnterType(int type) {
    if (Recharge* topUp = ZovGuiManager::getPanel<Recharge>()) {
        topUp->setEnterType(type);
    }
}

void ShellFeatureScreens::closeEnterBattleTips() {
    if (EnterBattleTips* tips = ZovGuiManager::getPanel<EnterBattleTips>()) {
        tips->removeFromParent();
    }
}

bool ShellFeatureScreens::castleWarMapOpen() {
    return ZovGuiManager::getPanel<CastleWarMapLayer>() != nullptr;
}

void ShellFeatureScreens::enterBattleTipsSetPassId(Panel* panel, int stageId, int type) {
    if (auto* tips = dynamic_cast<EnterBattleTips*>(panel)) {
        // The stage id must not be negative, because the cast would wrap it: -1 becomes
        // 4294967295.
        tips->setPassId(static_cast<uint32_t>(stageId), type);
    }
}

void ShellFeatureScreens::showNextRewardMapLayer(int chapter, bool normal) {
    NextMapReward::showNextRewardMapLayer(chapter, normal);
}

void ShellFeatureScreens::showNextMapLayer(bool normal) {
    NextMapLayer::showNextMapLayer(normal);
}

void ShellFeatureScreens::elitePassUpdateLayer(int chapter) {
    if (ElitePassLayer* elite = ZovGuiManager::getPanel<ElitePassLayer>()) {
        elite->updateLayer(chapter);
    }
}

// Picks the panel by comparing the text of its class name, then sets the type on the open
// instance. If the gacha name comes in while that panel is closed, its branch still matches, the
// later ones are skipped and the type is lost. A name outside the chain does nothing, so a further
// panel needs its own branch here.
void ShellFeatureScreens::featureSetEnterType(const std::string& panel, int type) {
    if (panel == CopyMainFun::msClassTypeName) {
        if (CopyMainFun* copy = ZovGuiManager::getPanel<CopyMainFun>()) {
            copy->setEnterType(type);
        }
    } else if (panel == GachaPanel::msClassTypeName) {
        if (GachaPanel* gacha = ZovGuiManager::getPanel<GachaPanel>()) {
            gacha->setEnterType(type);
        }
    } else if (panel == PvpMain::msClassTypeName) {
        if (PvpMain* arena = ZovGuiManager::getPanel<PvpMain>()) {
            arena->setEnterType(type);
        }
    } else if (panel == MonDeveStartPanel::msClassTypeName) {
        if (MonDeveStartPanel* list = ZovGuiManager::getPanel<MonDeveStartPanel>()) {
            list->setEnterType(type);
        }
    } else if (panel == MonEvoStartPanel::msClassTypeName) {
        if (MonEvoStartPanel* list = ZovGuiManager::getPanel<MonEvoStartPanel>()) {
            list->setEnterType(type);
        }
    } else if (panel == RobInfoLayer::msClassTypeName) {
        if (RobInfoLayer* rob = ZovGuiManager::getPanel<RobInfoLayer>()) {
            rob->setEnterType(type);
        }
    } else if (panel == ElitePassLayer::msClassTypeName) {
        if (ElitePassLayer* elite = ZovGuiManager::getPanel<ElitePassLayer>()) {
            elite->setEnterType(type);
        }
    }
}

void ShellFeatureScreens::robInfoSetFromTask() {
    if (RobInfoLayer* rob = ZovGuiManager::getPanel<RobInfoLayer>()) {
        // This can only switch the mark on; no method here takes it back.
        rob->setFromTask(true);
    }
}

// SoloBattleLayer is not in the chain of featureSetEnterType, so its type has to come through
// here.
void ShellFeatureScreens::soloBattleSetEnterType(int type) {
    if (SoloBattleLayer* solo = ZovGuiManager::getPanel<SoloBattleLayer>()) {
        solo->setEnterType(type);
    }
}

void ShellFeatureScreens::taskPanelClick(Panel* panel, int index) {
    if (auto* tasks = dynamic_cast<TaskPanel*>(panel)) {
        tasks->click(index);
    }
}

// Serves two panel types and ignores others. In both, the base information is updated before the
// table is refreshed, so that the rows are rebuilt after the new data is in.
void ShellFeatureScreens::featurePanelRefresh(Panel* panel) {
    if (auto* tasks = dynamic_cast<TaskPanel*>(panel)) {
        tasks->updateBaseInfo();
        tasks->refreshTableView();
    } else if (auto* rewards = dynamic_cast<RewardMainPanel*>(panel)) {
        rewards->updateBaseInfo();
        rewards->refreshTableView();
    }
}

void ShellFeatureScreens::showUnitFightFinishLayer(const csvrBattle::ActivityEnd& info) {
    UnitFightFinishLayer::showUnitFightFinishLayer(info);
}

void ShellFeatureScreens::chatBubblePlayNewMsgAni(Panel* panel) {
    if (auto* bubble = dynamic_cast<ChatAniPanel*>(panel)) {
        bubble->playNewMsgAni();
    }
}

}  // namespace app
