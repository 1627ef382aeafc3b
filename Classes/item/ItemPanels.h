#pragma once
// The item screens the player-property handler's replies reach. The screens
// that only redraw follow the bag's and the equipment store's signals while
// they are on screen.
#include <cstdint>

#include "CCBIPanel.h"
#include "Signal.h"
#include "equip.pb.h"

namespace newmassive {
class ResRebirth;
}

// The grown gear tips and combine view, bag, treasure, new-equipment and recycling screens, for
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
#include "RebornGetPanel.h"
#include "RecoverEquipResolve.h"
#include "RecoverHunPoResolve.h"
#include "RecoverMayGet.h"
#include "TreasureStrengthenPanel.h"
