#pragma once
// The panel history: one record per visited panel, with the values the panel
// saved, so that a panel shown again (or the main frame after a battle) can
// read back where the player was. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "Singleton.h"
#include "VarType.h"

struct PanelHisData {
    std::string panelName;
    std::map<Zov::VarType, Zov::VarType> data;
};

class PanelCacheData : public Zov::Singleton<PanelCacheData> {
  public:
    PanelCacheData() = default;
    ~PanelCacheData() override;

    // Stores (key, value) for the panel: on its own record when it is the
    // top one (the key's old entry goes first), else on a new record. An
    // empty key or value text stores nothing.
    void addHisData(const std::string& panelName, const Zov::VarType& key, const Zov::VarType& value);
    // A copy of the top record; an empty one when there is none.
    PanelHisData getTopPanelStack() const;
    void popTopPanelStack();
    void clearPanelCacheData();
    // Every record, oldest first.
    std::vector<PanelHisData> getPanelCacheData() const { return _records; }

  private:
    std::vector<PanelHisData> _records;
};
