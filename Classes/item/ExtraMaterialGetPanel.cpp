/*
 * Shows how the item `_baseId` can be obtained and sends the player to the way that is picked.
 * `updateBaseInfo` splits the item row's texts and `clickGo` splits the codes of the same row, so
 * a text and its code are matched only by their place in the two lists. `setBaseId` just stores
 * the id: the shown texts change when `updateBaseInfo` runs, while a click reads the row afresh.
 */
#include "ExtraMaterialGetPanel.h"

#include <vector>

#include "GameCity.h"
#include "MainFrame.h"
#include "NewEquipDrawing.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "TreasureRoutes.h"
#include "ZovGuiManager.h"
#include "engine/ui/ControlButton.h"
#include "itemlistdata.pb.h"

ExtraMaterialGetPanel::ExtraMaterialGetPanel()
    : _members{
          "ExtraMaterialGetPanel.cpp",
          {ZOV_MEMBER("gainWay1", _gainWay[0]), ZOV_MEMBER("gainWay2", _gainWay[1]),
           ZOV_MEMBER("gainWay3", _gainWay[2]), ZOV_MEMBER("gainWay4", _gainWay[3]),
           ZOV_MEMBER("goBtn1", _goBtn[0]), ZOV_MEMBER("goBtn2", _goBtn[1]), ZOV_MEMBER("goBtn3", _goBtn[2]),
           ZOV_MEMBER("goBtn4", _goBtn[3]), ZOV_MEMBER("noWay", _noWay)}} {}

bool ExtraMaterialGetPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                      engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// Each selector gets an empty handler and the base class is not asked.
engine::ControlHandler ExtraMaterialGetPanel::onResolveCCBCCControlSelector(
    engine::Ref* /*target*/, const std::string& /*selectorName*/) {
    return engine::ControlHandler();
}

void ExtraMaterialGetPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void ExtraMaterialGetPanel::updateBaseInfo() {
    const pb::itemlistdata_data& row = tbx::itemlistdata().get(static_cast<uint32_t>(_baseId));
    const std::vector<std::string> texts = tbx::listItems(row.gettxt(), ";");
    // Texts past the fourth are ignored. With "a;b" the first two places are filled, the third is
    // hidden and the loop ends.
    for (size_t i = 0; i < static_cast<size_t>(kWays); ++i) {
        if (i < texts.size()) {
            item::setText(_gainWay[i], texts[i]);
            item::setShown(_gainWay[i], true);
            item::setShown(_goBtn[i], true);
        } else {
            // The places after the first empty one keep what the layout gave them.
            item::setShown(_gainWay[i], false);
            item::setShown(_goBtn[i], false);
            break;
        }
    }
    item::setShown(_noWay, texts.empty());
}

void ExtraMaterialGetPanel::clickGo(engine::Ref* sender, unsigned /*event*/) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        clickGo(node->getTag());
    }
}

void ExtraMaterialGetPanel::clickGo(int tag) {
    const pb::itemlistdata_data& row = tbx::itemlistdata().get(static_cast<uint32_t>(_baseId));
    const std::vector<std::string> codes = tbx::listItems(row.getgoto(), ";");
    // Tags count from 1 and the list from 0: with codes "2;17", tag 2 reads `codes[1]`, which is
    // 17. Tag 0 has to be refused because the index `tag - 1` would wrap around. A button whose
    // text has no code in the same place does nothing.
    if (tag <= 0 || static_cast<size_t>(tag) > codes.size()) {
        return;
    }
    ui::MainFrame& frame = ui::mainFrame();
    if (!frame.present()) {
        return;
    }
    switch (tbx::itemInt(codes[static_cast<size_t>(tag) - 1])) {
        case kRecruit:
            frame.switchTo(kRecruitPanel, false);
            // The panel is looked up after the switch, and the route is marked only if the
            // registry has it by then.
            if (Panel* recruit = ZovGuiManager::registry()->getPanel(kRecruitPanel)) {
                item::treasureRoutes().markFromHeroInfo(recruit, _cardId, false);
            }
            break;
        case kRob:
            frame.switchToRob();
            if (Panel* rob = ZovGuiManager::registry()->getPanel(kRobPanel)) {
                item::treasureRoutes().markFromHeroInfo(rob, _cardId, true);
            }
            break;
        case kCamp:
            frame.switchToHero();
            if (GameCity* city = ZovGuiManager::getPanel<GameCity>()) {
                city->ExtSpriteTouched(kCampBuilding);
            }
            break;
        // A code with no case here leaves the player on the present screen.
        default:
            break;
    }
}

void ExtraMaterialGetPanel::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    clickClose();
}

void ExtraMaterialGetPanel::clickClose() {
    removeFromParent();
}
