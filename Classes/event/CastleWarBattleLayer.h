#pragma once
// The fight-result popup of the castle-war popup queue. Least form: it keeps
// the fight it shows; the line-ups, hit-point bars, rewards and its countdown
// grow with the siege.
#include "CCBIPanel.h"
#include "battle.pb.h"

class CastleWarBattleLayer : public CCBIPanel {
    ZOV_PANEL(CastleWarBattleLayer, CCBIPanel)

  public:
    // Takes the open popup or creates one, centred on the top UI layer, then
    // fills it; null when it cannot be built.
    static CastleWarBattleLayer* showCastleWarBattleLayer(const battle::CityBattleAttackRet& message);
    virtual void updateLayer(const battle::CityBattleAttackRet& message);
    // Off its parent, then the queue goes on.
    void closeBattleLayer();

  protected:
    battle::CityBattleAttackRet _attackRet;
};
