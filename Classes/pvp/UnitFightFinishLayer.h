#pragma once
// The cross-server season's finish screen. Least form: its entry point puts
// it up centred on the top UI layer (again on every entry of the main frame
// while the record waits) holding the record it was given, and its close
// ends the wait; what it shows grows with the season's screens.
#include "CCBIPanel.h"
#include "CrossServerBattle.pb.h"

class UnitFightFinishLayer : public CCBIPanel {
    ZOV_PANEL(UnitFightFinishLayer, CCBIPanel)

  public:
    // Shows the season's end; the shown screen is refilled. Null when it
    // cannot be built.
    static UnitFightFinishLayer* showUnitFightFinishLayer(const csvrBattle::ActivityEnd& info);

    const csvrBattle::ActivityEnd& getInfo() const { return _info; }
    // Removes it and clears the season store's waiting record.
    void close();

  private:
    csvrBattle::ActivityEnd _info;
};
