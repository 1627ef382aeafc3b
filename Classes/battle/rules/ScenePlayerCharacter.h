#pragma once
// One hero of the player's side (type 2). It starts without tiles; the set-up
// places it with moveEntry. moveAction is the player's checked move.
#include <cstdint>

#include "SceneUnit.h"

namespace card {
class CardBaseInfo;
}

class ScenePlayerCharacter : public SceneUnit {
  public:
    ScenePlayerCharacter(GameSceneData* scene, uint64_t id, uint32_t x, uint32_t y, bool leader,
                         const msg::t_BattleEnemyData& record, bool autoDelete, uint32_t unused);

    bool moveAction(const CPoint& tile, bool display);
    static void fillRelationData(card::CardBaseInfo& info, const msg::t_BattleEnemyData& record);

    virtual uint32_t getTurn() const { return _turn; }
    virtual void setTurn(uint32_t v) { _turn = v; }
    virtual bool getAutoDelete() const { return _autoDelete; }
    virtual void setAutoDelete(bool v) { _autoDelete = v; }
    virtual CPoint getRefreshPos() const { return _refreshPos; }
    virtual void setRefreshPos(const CPoint& v) { _refreshPos = v; }

    static uint32_t m_turnOrder;

  private:
    uint32_t _turn = 0;
    bool _autoDelete = false;
    CPoint _refreshPos;
};
