/*
 * Small steps for ending a match panel: setters that ignore null nodes, the group row lookup,
 * leaving the battle and popping the panel.
 */
#include "PvpResultDrawing.h"

#include "BattleControl.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "gamedata.h"

namespace pvp_result {

void setText(engine::LabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

const pb::pkgroup_reward_group_reward& groupRow(uint32_t id) {
    // Static, so the returned reference stays valid after the call.
    static const pb::pkgroup_reward_group_reward none;
    return id != 0 ? tbx::pkgroup_reward(id) : none;
}

void leaveBattle() {
    gamedata::instance()->setPassPanelName(kReturnPanel);
    BattleControl::instance()->exitBattleScene(true);
}

void popSelf(engine::Ref* self) {
    // The added reference outlasts the pop, and autorelease gives it back later.
    self->retain();
    self->autorelease();
    ZovGuiManager::registry()->popPanel();
}

}  // namespace pvp_result
