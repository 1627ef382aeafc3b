#pragma once
// The dungeon-progress store: one record per stage the player has progress on.
// Least form: the records by stage id with their star counts, set by the
// dungeon handlers; chapters, counts and rewards grow with the campaign.
#include <cstdint>
#include <map>

#include "Singleton.h"

struct STPassInfo {
    uint32_t id = 0;    // stage id
    uint32_t star = 0;  // 0 to 3; 0 until the stage is cleared
};

class GamePassInfo : public Zov::Singleton<GamePassInfo> {
  public:
    GamePassInfo() = default;
    ~GamePassInfo() override = default;

    // The stage's progress record, or null when it has none.
    STPassInfo* getPassInfoById(uint32_t stageId);
    void setPassInfo(uint32_t stageId, uint32_t star);
    void clear() { _passes.clear(); }

  private:
    std::map<uint32_t, STPassInfo> _passes;
};
