#pragma once
// The item, equipment, shop and top-up panels as the main screen and the
// scripting facade command them, on the panel handed in when it is of that
// class, else on the open one; none open and the call does nothing (false).
// The shell installs the answers.
#include <cstdint>

class Panel;

namespace mainscreen {

class ItemScreens {
  public:
    virtual ~ItemScreens() = default;
    // An item icon panel ("SingleItemIcon") showing the item and its amount,
    // its details on a long press.
    virtual void fillItemIcon(Panel* /*icon*/, unsigned /*itemId*/, int /*count*/) {}
    // The open equipment list on its combining tab (the bag sorted for it,
    // back to screen 4); false when none is open.
    virtual bool equipmentShowCombining() { return false; }
    // The open new equipment list in a usage, on its first row; false when
    // none is open.
    virtual bool newEquipListShowFirstRow(int /*usage*/) { return false; }
    // The new equipment screen back from a battle; the refine panel on the
    // equipment store's refine card.
    virtual void newEquipMainBackFromBattle(Panel*) {}
    virtual void newEquipRefineShowRefineCard(Panel*) {}
    // The forge on an item and a piece.
    virtual void equipPromoteSetDaoJuId(Panel*, uint32_t) {}
    virtual void equipPromoteSetThisId(Panel*, uint64_t) {}
    // The open arena shop: whether it is; entered from a route (its entry
    // type, panel type and tab), its countdown started or its buttons drawn.
    virtual bool pvpShopOpen() { return false; }
    virtual void pvpShopEnter(int /*enterType*/, int /*panelType*/, int /*tab*/, bool /*startSchedule*/) {}
    // The money tree on an open task panel; false when none is open.
    virtual bool addMoneyTreeToTaskPanel() { return false; }
    // On a money-tree panel: its not-enough-money line shown or hidden.
    virtual void moneyTreeSetNotEnoughMoneyVis(Panel*, bool) {}
    // The open VIP screen turned to the player's own level; the open top-up
    // panel's entry type.
    virtual void vipShowOwnLevel() {}
    virtual void rechargeSetEnterType(int) {}
};

ItemScreens& itemScreens();
void setItemScreens(ItemScreens* screens);

}  // namespace mainscreen
