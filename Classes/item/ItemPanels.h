#pragma once
// The item screens the player-property handler's replies redraw. Least forms:
// each records the calls made to it, in order, so a reply's effect can be
// checked; the screens grow with the items subsystem. The bag panel redraws
// its table on each change of the bag while it is on screen.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "CCBIPanel.h"
#include "RecordingPanel.h"
#include "Signal.h"
#include "equip.pb.h"

namespace newmassive {
class ResRebirth;
}

namespace item {
using RecordingPanel = ui::RecordingPanel;
}  // namespace item

// The item bag.
class ItemBagPanel : public item::RecordingPanel {
    ZOV_PANEL(ItemBagPanel, item::RecordingPanel)

  public:
    void refreshTableView() { record("refreshTableView"); }
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _itemsChanged;
};

// The equipment and treasure list.
class EquipmentPanel : public item::RecordingPanel {
    ZOV_PANEL(EquipmentPanel, item::RecordingPanel)

  public:
    void refreshTableView() { record("refreshTableView"); }
    void set_FunType(int type) { record("set_FunType " + std::to_string(type)); }
    void setBackPanel(int screen) { record("setBackPanel " + std::to_string(screen)); }
    void updateFunType() { record("updateFunType"); }
    void setHeChengBtnVis(bool visible) { record(std::string("setHeChengBtnVis ") + (visible ? "1" : "0")); }
};

// Forging a treasure.
class EquipPromote : public item::RecordingPanel {
    ZOV_PANEL(EquipPromote, item::RecordingPanel)

  public:
    void setLayerData() { record("setLayerData"); }
    void duanZaoSuccAction() { record("duanZaoSuccAction"); }
};

// The tips of a gear piece.
class EquipTips : public item::RecordingPanel {
    ZOV_PANEL(EquipTips, item::RecordingPanel)

  public:
    void closeAction() { record("closeAction"); }
};

// Combining a gear piece.
class EquipTipsCombine : public item::RecordingPanel {
    ZOV_PANEL(EquipTipsCombine, item::RecordingPanel)

  public:
    void comSucc() { record("comSucc"); }
};

// Strengthening a treasure.
class TreasureStrengthenPanel : public item::RecordingPanel {
    ZOV_PANEL(TreasureStrengthenPanel, item::RecordingPanel)

  public:
    void updateBaseInfo() { record("updateBaseInfo"); }
    void playStrengthAni() { record("playStrengthAni"); }
};

// Resolving hero souls.
class RecoverHunPoResolve : public item::RecordingPanel {
    ZOV_PANEL(RecoverHunPoResolve, item::RecordingPanel)

  public:
    void refreshView() override { record("refreshView"); }
};

// Resolving equipment.
class RecoverEquipResolve : public item::RecordingPanel {
    ZOV_PANEL(RecoverEquipResolve, item::RecordingPanel)

  public:
    // Reloads the equipment list and clears the selection after recycling.
    void resetAfterRecover() { record("resetAfterRecover"); }
};

// The preview of what recycling the chosen cards or equipment yields.
class RecoverMayGet : public item::RecordingPanel {
    ZOV_PANEL(RecoverMayGet, item::RecordingPanel)

  public:
    void reloadData(const equip::ResponsePreCardCmd& preview);
    void reloadEquipData(const equip::ResponsePreEquipCmd& preview);
    // The items and counts of the last preview shown, paired by index.
    const std::vector<uint32_t>& getItems() const { return _items; }
    const std::vector<uint32_t>& getNumbers() const { return _numbers; }

  private:
    std::vector<uint32_t> _items;
    std::vector<uint32_t> _numbers;
};

// The new-equipment page of a line-up hero.
class NewEquipMainPanel : public item::RecordingPanel {
    ZOV_PANEL(NewEquipMainPanel, item::RecordingPanel)

  public:
    void updateBaseInfo() { record("updateBaseInfo"); }
};

// The new equipment's list.
class NewEquipList : public item::RecordingPanel {
    ZOV_PANEL(NewEquipList, item::RecordingPanel)

  public:
    void updateBaseInfo() { record("updateBaseInfo"); }
    // Selects the list's entry (tab).
    void click(int index) { record("click " + std::to_string(index)); }
};

// Combining treasures from fragments.
class ArtifactsCombine : public item::RecordingPanel {
    ZOV_PANEL(ArtifactsCombine, item::RecordingPanel)

  public:
    // A treasure was made: plays the success effect for the new item.
    void playSuccessEffect(uint64_t thisId) {
        record("playSuccessEffect");
        _madeIds.push_back(thisId);
    }
    const std::vector<uint64_t>& getMadeIds() const { return _madeIds; }

  private:
    std::vector<uint64_t> _madeIds;
};

// What a hero rebirth gave back: a grid of (item, count) pairs.
class RebornGetPanel : public item::RecordingPanel {
    ZOV_PANEL(RebornGetPanel, item::RecordingPanel)

  public:
    // Fills the grid: each item id with the count at the same position (a
    // count missing reads as 0).
    void updateData(const newmassive::ResRebirth& message);
    const std::vector<std::pair<uint32_t, uint32_t>>& getItems() const { return _items; }

  private:
    std::vector<std::pair<uint32_t, uint32_t>> _items;
};
