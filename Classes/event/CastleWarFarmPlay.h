#pragma once
// The wood-cutting mini game. Least form: the bead, the chops and the end
// layer grow with the lumber yard.
#include "CCBIPanel.h"

class CastleWarFarmPlay : public CCBIPanel {
    ZOV_PANEL(CastleWarFarmPlay, CCBIPanel)

  public:
    // The server's verdict on the game arrived: the end layer shows it.
    virtual void endFarmGameAct() {}
};
