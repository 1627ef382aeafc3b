#pragma once
// The shell's answers to the treasure screens (item::TreasureRoutes): the
// hero details back on their treasure tab, robbing from the combine panel,
// the shop's treasure page, the campaign's stage rows, the treasure share
// card and the material sources' recruit and robbing screens. Installed by
// `installTreasureRoutes` at start-up.
#include "TreasureRoutes.h"

namespace app {

class ShellTreasureRoutes : public item::TreasureRoutes {
  public:
    // The open hero details: marked as returned to from a treasure screen,
    // redrawn when asked, then their tab button 7 pressed (value 1).
    bool heroTreasureTab(bool refresh) const override;
    // The open robbing main panel told it came from the combine panel.
    void robFromCombine() const override;
    // "NewPvpShopPanel" in the main frame, entered as kind 2 from panel 5 on tab 0.
    void openTreasureShop() const override;
    // A `ChoosePasscell` row filled with the stage (attempts shown).
    void fillStageRow(Panel* row, int stage, int index) const override;
    // A "ShareBaowu" added to the host and filled with the treasure.
    void shareTreasure(engine::Node* host, uint32_t treasureId) const override;
    void showMaterialInfo(engine::Node* host, uint32_t itemId) const override;
    // The card screens' marking of a recruit or robbing panel (the shell's
    // card services), the robbing panel first told it came from a task.
    void markFromHeroInfo(Panel* target, uint64_t cardId, bool fromTask) const override;
};

void installTreasureRoutes();

}  // namespace app
