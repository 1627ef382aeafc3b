#pragma once
// The castle-war entry panel. Least form: it keeps the war information it
// was filled from; the two sides, the head widget and the entry button grow
// with the siege.
#include "CCBIPanel.h"
#include "battle.pb.h"

class CastleWarEnterLayer : public CCBIPanel {
    ZOV_PANEL(CastleWarEnterLayer, CCBIPanel)

  public:
    // Takes the open panel or creates one, centred on the top UI layer, then
    // fills it; null when it cannot be built.
    static CastleWarEnterLayer* showCastleWarEnterLayer(const battle::GetCityBattleInfo& message);
    virtual void updateLayer(const battle::GetCityBattleInfo& message);

  protected:
    battle::GetCityBattleInfo _info;
};
