#pragma once
// One unit of the enemy side (type 1): its strength scaled by the area's
// factor, the area's rate bonuses, and the drops and money it leaves at death.
#include <cstdint>
#include <vector>

#include "SceneUnit.h"

class SceneNpc : public SceneUnit {
  public:
    // scale: per mille, the area's `factor`.
    SceneNpc(GameSceneData* scene, const msg::t_BattleEnemyData& record, const PosList& tiles,
             uint32_t unused, uint32_t scale, bool leader);

    bool moveEntry(const PosList& tiles, bool display, bool collect) override;
    bool dead(SceneUnit* killer, bool show) override;

    std::vector<msg::t_NpcDropData>& drops() { return _drops; }
    uint32_t getMoney() const { return _money; }
    void setMoney(uint32_t money) { _money = money; }
    const PosList& getSpawnPos() const { return _spawnPos; }

  private:
    std::vector<msg::t_NpcDropData> _drops;
    uint32_t _money = 0;
    PosList _spawnPos;
};
