#pragma once
// The end panel of a siege. Least form: it keeps the end message it was
// filled from; the labels, the animation and the buttons grow with the siege.
#include "CCBIPanel.h"
#include "battle.pb.h"

class CastleWarEndLayer : public CCBIPanel {
    ZOV_PANEL(CastleWarEndLayer, CCBIPanel)

  public:
    // Takes the open panel or creates one, centred on the top UI layer, then
    // fills it; null when it cannot be built.
    static CastleWarEndLayer* showCastleWarEndLayer(const battle::CityBattleEnd& message);
    virtual void updateLayer(const battle::CityBattleEnd& message);

  protected:
    battle::CityBattleEnd _end;
};
