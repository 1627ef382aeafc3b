#pragma once
// The Dav Ozedi line-up ("RedCliffBattleReady"), opened on the map panel by
// the stage view's fight button. Least form: it keeps the stage to fight; its
// cards, slots, enemies and buttons grow with the line-up.
#include "CCBIPanel.h"

class RedCliffBattleReady : public CCBIPanel {
    ZOV_PANEL(RedCliffBattleReady, CCBIPanel)

  public:
    void setMapId(int mapId) { _mapId = mapId; }
    int getMapId() const { return _mapId; }

  private:
    int _mapId = 0;
};
