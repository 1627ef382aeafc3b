/*
 * Answers the arena's replies by opening or refilling the matching panel with the reply's data,
 * which is passed straight on and not kept here.
 */
#include "ShellArenaScreens.h"

#include "GuiManager.h"
#include "HeroInfoPanel.h"
#include "PvpHintLayer.h"
#include "PvpMatchListBattle.h"
#include "PvpRankInfo.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"

namespace app {

void ShellArenaScreens::showHeroDetail(const Cmd::stRetCardDetailInfo& card) {
    GuiManager* gui = GuiManager::instance();
    auto* panel = dynamic_cast<HeroInfoPanel*>(gui->getOrCreatePanel(HeroInfoPanel::msClassTypeName));
    if (panel == nullptr) {
        return;
    }
    // A panel already on screen is not pushed again; a second reply only refills it.
    if (panel->getParent() == nullptr) {
        engine::Node* top = gui->getTopUILayer();
        gui->pushPanel(panel, true, top);
        panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Without a top layer the panel is still pushed and filled, but keeps the position it had.
        if (top != nullptr) {
            const engine::Size& size = top->getContentSize();
            panel->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        }
    }
    panel->updateHeroInfo(card);
}

void ShellArenaScreens::showRankTeam(const Cmd::stRetPvpTeamInfo& teams) {
    if (PvpRankInfo* popup = PvpRankInfo::placeOnBoard()) {
        popup->updateRankInfo(teams);
    }
}

void ShellArenaScreens::showHint(int kind, uint64_t charId) {
    PvpHintLayer::showPvpHintLayer(kind, charId);
}

void installArenaScreens() {
    // The static object lasts until the program ends, as the stored pointer requires.
    static ShellArenaScreens screens;
    pvp::setArenaScreens(&screens);
}

}  // namespace app
