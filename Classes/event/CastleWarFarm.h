#pragma once
// The lumber-yard panel. Least form: it keeps its mode; while on screen it
// redraws on a new user record of a lumber yard (place 1 or 3) and its yard
// list on a new wood offer. The pages, head counts and lists grow with the
// siege.
#include "CCBIPanel.h"
#include "Signal.h"

class CastleWarFarm : public CCBIPanel {
    ZOV_PANEL(CastleWarFarm, CCBIPanel)

  public:
    // True: the yard of the player's side (yard page); false: the enemy's
    // (player page).
    virtual void setLayerMode(bool ownYard) { _ownYard = ownYard; }
    // Redraws the yard list.
    virtual void refreshFarmLayer() {}

    // Draws itself from the war data when it comes on screen.
    void onEnter() override;
    void onExit() override;

  protected:
    bool _ownYard = true;

  private:
    Zov::Connection _userData;
    Zov::Connection _wood;
};
