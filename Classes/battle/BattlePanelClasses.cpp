/*
 * Fills the caller's registry with the end layer, end cell, pause menu and error dialog classes.
 */
#include "BattlePanelClasses.h"

#include "BattleEndCell.h"
#include "BattleEndLayer.h"
#include "BattleErrorLayer.h"
#include "BattleMenu.h"

namespace battle {

void addPanelMakers(ui::PanelMakers& makers) {
    makers.add<BattleEndLayer>();
    makers.add<BattleEndCell>();
    makers.add<BattleMenu>();
    makers.add<BattleErrorLayer>();
}

}  // namespace battle
