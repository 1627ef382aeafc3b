#pragma once
// The item screens the player-property handler's replies reach. Least forms:
// each keeps only the operations the replies, the stores and the facade call,
// with empty bodies; the screens grow with the items subsystem. The screens
// that only redraw follow the bag's and the equipment store's signals while
// they are on screen.
#include <cstdint>

#include "CCBIPanel.h"
#include "Signal.h"
#include "equip.pb.h"

namespace newmassive {
class ResRebirth;
}

// Resolving hero souls: it redraws when a resolve is answered.
class RecoverHunPoResolve : public CCBIPanel {
    ZOV_PANEL(RecoverHunPoResolve, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _resolved;
};

// Resolving equipment: a recycling reply reloads the list and clears the
// selection.
class RecoverEquipResolve : public CCBIPanel {
    ZOV_PANEL(RecoverEquipResolve, CCBIPanel)

  public:
    virtual void resetAfterRecover() {}
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _decomposed;
};

// The preview of what recycling the chosen cards or equipment yields: the
// reply's items and counts, paired by index.
class RecoverMayGet : public CCBIPanel {
    ZOV_PANEL(RecoverMayGet, CCBIPanel)

  public:
    virtual void reloadData(const equip::ResponsePreCardCmd& /*preview*/) {}
    virtual void reloadEquipData(const equip::ResponsePreEquipCmd& /*preview*/) {}
};

// What a hero rebirth gave back: a grid of (item, count) pairs, each item id
// with the count at the same position (a count missing reads as 0).
class RebornGetPanel : public CCBIPanel {
    ZOV_PANEL(RebornGetPanel, CCBIPanel)

  public:
    virtual void updateData(const newmassive::ResRebirth& /*message*/) {}
};

// The grown gear tips and combine view, bag, treasure and new-equipment screens, for
// the callers that reach them here.
#include "ArtifactsCombine.h"
#include "EquipPromote.h"
#include "EquipPromotePart.h"
#include "EquipTips.h"
#include "EquipTipsCombine.h"
#include "EquipmentPanel.h"
#include "ItemBagPanel.h"
#include "NewEquipList.h"
#include "NewEquipMainPanel.h"
#include "NewEquipRefinePanel.h"
#include "NewEquipStrengthPanel.h"
#include "TreasureStrengthenPanel.h"
