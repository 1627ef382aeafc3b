#pragma once
// The end panel of a siege. Least form: it keeps the end message it was
// filled from and counts its fills; the labels, the animation and the buttons
// grow with the siege.
#include "CCBIPanel.h"
#include "battle.pb.h"

class CastleWarEndLayer : public CCBIPanel {
    ZOV_PANEL(CastleWarEndLayer, CCBIPanel)

  public:
    // Takes the open panel or creates one, centred on the top UI layer, then
    // fills it; null when it cannot be built.
    static CastleWarEndLayer* showCastleWarEndLayer(const battle::CityBattleEnd& message);
    void updateLayer(const battle::CityBattleEnd& message);

    const battle::CityBattleEnd& getEnd() const { return _end; }
    int getUpdateCount() const { return _updates; }

  private:
    battle::CityBattleEnd _end;
    int _updates = 0;
};
