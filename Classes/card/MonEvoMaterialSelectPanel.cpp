/*
 * Lets the player mark card materials in an embedded list and shows how many are marked against
 * how many are needed. Both numbers are read from the card manager at each update, so the panel
 * keeps no count of its own. Taps arrive through the list's delegate call, and confirming only
 * switches the screen, since the marks are already in the store.
 */
#include "MonEvoMaterialSelectPanel.h"

#include "LabelDrawing.h"
#include "MainFrame.h"
#include "MonsterCardManager.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/UiHandlers.h"

MonEvoMaterialSelectPanel::MonEvoMaterialSelectPanel()
    : _members{"MonEvoMaterialSelectPanel.cpp",
               {ZOV_MEMBER("adjustLayer", adjustLayer), ZOV_MEMBER("selectedNum", selectedNum)}} {}

MonEvoMaterialSelectPanel::~MonEvoMaterialSelectPanel() {
    // The list may outlive this panel if something else still holds it, so its pointer back is
    // cleared before the reference is dropped.
    if (bagLayer != nullptr) {
        bagLayer->setMyDelegate(nullptr);
    }
    ui::releaseRetained(bagLayer);
}

bool MonEvoMaterialSelectPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                          engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MonEvoMaterialSelectPanel::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "clickSure") {
        return engine::controlHandler(this, &MonEvoMaterialSelectPanel::clickSure);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MonEvoMaterialSelectPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void MonEvoMaterialSelectPanel::refreshView() {
    // One list kept and reloaded, so entering again never stacks a second one.
    if (bagLayer != nullptr) {
        bagLayer->refreshGridView();
    } else if (MonsterBagLayer* layer = card::embedBagLayer(adjustLayer, kBagFunction, this)) {
        ui::setRetained(bagLayer, layer);
    }
    updateSelectNum();
}

int MonEvoMaterialSelectPanel::neededCards() {
    MonsterCardManager* cards = MonsterCardManager::instance();
    const std::vector<EvolutionMaterial> materials = cards->getEvoMaterial(cards->getEvolvingId());
    // Only the first material counts. An empty list gives 0, so the label then ends in "/0".
    return materials.empty() ? 0 : materials.front().getNum();
}

void MonEvoMaterialSelectPanel::updateSelectNum() {
    // With two cards marked and three needed the label reads "2/3".
    ui::setText(selectedNum, std::to_string(MonsterCardManager::instance()->getUsedEvoCardNum()) + "/" +
                                 std::to_string(neededCards()));
}

void MonEvoMaterialSelectPanel::bagTouchedIndex(uint64_t /*cardId*/, int /*index*/) {
    // With three needed, counts of 0 to 3 redraw the label; at 4 it keeps its last text.
    if (MonsterCardManager::instance()->getUsedEvoCardNum() <= neededCards()) {
        updateSelectNum();
    }
}

void MonEvoMaterialSelectPanel::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    ui::mainFrame().switchTo("MonEvoMainPanel", false);
}
