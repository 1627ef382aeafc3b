/*
 * Shows what a solo stage or a sweep yielded and decides where confirming leads. showSoloBattleEnd
 * opens or reuses the panel and starts the star timeline; one of the result overloads of
 * updateLayer then fills the reward slots. The overload used also sets _fought, which clickClose
 * reads to choose between leaving the battle and just closing. The top layer's lock is taken on
 * entering and given back on exit, so the two calls must stay paired.
 */
#include "SoloBattleEnd.h"

#include <cstdio>

#include "BattleControl.h"
#include "EventResultActions.h"
#include "HeroHeader.h"
#include "LuaHandleMsg.h"
#include "NewEquipRefinePanel.h"
#include "SoloPanels.h"
#include "SoloPassData.h"
#include "ZovGuiManager.h"
#include "copy.pb.h"
#include "engine/labels/LabelTTF.h"
#include "gamedata.h"

namespace {

constexpr int kIconTag = 1;
constexpr int kLuaEnterEvent = 35;
constexpr int32_t kFromMaterials = 2;

}  // namespace

SoloBattleEnd::SoloBattleEnd()
    : _members{"SoloBattleEnd.cpp",
               {ZOV_MEMBER("rewardRoot", _rewardRoot), ZOV_MEMBER("m_pDoubleDropLabel", _doubleDropLabel)}} {}

bool SoloBattleEnd::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler SoloBattleEnd::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "_confirm_btn_callback") {
        return engine::controlHandler(this, &SoloBattleEnd::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void SoloBattleEnd::onCreate() {
    CCBIPanel::onCreate();
    // Hidden until a result says the drop was doubled.
    solo::setShown(_doubleDropLabel, false);
}

void SoloBattleEnd::onEnter() {
    CCBIPanel::onEnter();
    solo::lockTopLayer(true);
    LuaHandleMsg::executeLuaScript(kLuaEnterEvent, BattleControl::instance()->getMapId());
}

void SoloBattleEnd::onExit() {
    CCBIPanel::onExit();
    solo::lockTopLayer(false);
}

SoloBattleEnd* SoloBattleEnd::showSoloBattleEnd(uint32_t mapId, int stars) {
    ZovGuiManager* gui = ZovGuiManager::registry();
    auto* panel = dynamic_cast<SoloBattleEnd*>(gui->getPanel(msClassTypeName));
    if (panel == nullptr) {
        panel = dynamic_cast<SoloBattleEnd*>(gui->createPanel(msClassTypeName));
    }
    // The manager must report this very panel as shown; otherwise the caller gets null and neither
    // the stage nor the stars are stored.
    if (panel == nullptr || gui->showCentredOnTopLayer(msClassTypeName) != panel) {
        return nullptr;
    }
    // Stored before showStarAni, which builds the timeline's name from _stars.
    panel->_mapId = mapId;
    panel->_stars = stars;
    panel->showStarAni();
    panel->refreshView();
    return panel;
}

void SoloBattleEnd::showStarAni() {
    // The unsigned comparison catches negative counts too: 5 and -1 both become 3, while 0 stays
    // and plays "0s".
    if (static_cast<uint32_t>(_stars) > 3) {
        _stars = 3;
    }
    char name[1024];
    std::snprintf(name, sizeof name, "%ds", static_cast<int>(_stars));
    runCCBAnimation(name, 0.0f);
}

void SoloBattleEnd::updateLayer(int itemId, int count, int slot) {
    // Slots 0 to 7 map to the child tags 1 to 8, so slot 7 uses tag 8. A ninth item arrives as
    // slot 8 and is dropped silently.
    if (slot > 7 || slot < 0 || _rewardRoot == nullptr) {
        return;
    }
    engine::Node* node = _rewardRoot->getChildByTag(slot + 1);
    if (node == nullptr) {
        return;
    }
    auto* header = dynamic_cast<HeroHeader*>(node->getChildByTag(kIconTag));
    // The icon is built on a slot's first use and tagged, so that later calls reuse it and
    // clearSlots can find it.
    if (header == nullptr) {
        header = ZovGuiManager::createPanelOnly<HeroHeader>();
        if (header == nullptr) {
            return;
        }
        node->addChild(header);
        header->setTag(kIconTag);
        header->setButtonLongTouch(true);
    }
    header->loadDaoJuWithId(static_cast<unsigned>(itemId), count, true);
}

void SoloBattleEnd::clearSlots() {
    if (_rewardRoot == nullptr) {
        return;
    }
    for (int slot = 0; slot <= 7; ++slot) {
        // Only the icon is removed; the slot node belongs to the layout and is needed for the next
        // result.
        if (engine::Node* node = _rewardRoot->getChildByTag(slot + 1)) {
            if (engine::Node* header = node->getChildByTag(kIconTag)) {
                node->removeChild(header, true);
            }
        }
    }
}

void SoloBattleEnd::updateLayer(const stSoloEnd& result) {
    _fought = true;
    clearSlots();
    int slot = 0;
    for (const auto& [item, count] : result.items) {
        // The slot number advances with every item, even when no icon could be placed, so the
        // items keep their positions.
        updateLayer(static_cast<int>(item), static_cast<int>(count), slot++);
    }
    solo::setShown(_doubleDropLabel, result.isDouble != 0);
}

void SoloBattleEnd::updateLayer(const copy::QianLiRaid& raid) {
    // Marks the result as a sweep, so confirming does not try to leave a battle.
    _fought = false;
    clearSlots();
    int slot = 0;
    for (const copy::QianLiRewardItem& item : raid.items()) {
        updateLayer(static_cast<int>(item.objid()), static_cast<int>(item.objnum()), slot++);
    }
    solo::setShown(_doubleDropLabel, raid.is_double());
}

void SoloBattleEnd::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (!_fought) {
        removeFromParent();
        // An open refine panel is refreshed after the sweep; if there is none, nothing is created.
        // No member of this panel is read once it has been removed.
        if (NewEquipRefinePanel* refine = ZovGuiManager::getPanel<NewEquipRefinePanel>()) {
            refine->updataBaseInfo();
        }
        return;
    }
    // The return panel is named before the battle scene is left. Entry type 2 leads back to
    // "NewEquipRefinePanel", any other value to "SoloBattleLayer".
    gamedata::instance()->setPassPanelName(getSoloPassData()->getEnterSoloBatterType() == kFromMaterials
                                               ? "NewEquipRefinePanel"
                                               : "SoloBattleLayer");
    BattleControl::instance()->exitBattleScene(true);
}
