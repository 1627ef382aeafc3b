#pragma once
// The player-property handler: the gateway's replies about the player's own
// state. `init` registers its binary records and protobuf messages in the fixed
// order of its registration table; this class holds the login road (time sync,
// role creation, the main record, level-up, stamina countdown, zero-reward info).
#include <cstdint>

#include "PropertyCmds.h"
#include "SubCmdHandler.h"

namespace newmassive {
class ZeroInfo;
}

class PropertyCmdHandler : public SubCmdHandler {
  public:
    void init() override;

    bool on_stTimeSyncUserCmd(const Cmd::stTimeSyncUserCmd* cmd, uint32_t length);
    bool on_stNotifyUserOnline(const Cmd::stNotifyUserOnline* cmd, uint32_t length);
    bool on_stDataCharacterMain(const Cmd::stDataCharacterMain* cmd, uint32_t length);
    bool on_stNeedCreateRole(const Cmd::stNeedCreateRole* cmd, uint32_t length);
    bool on_stLevelUpUserCmd(const Cmd::stLevelUpUserCmd* cmd, uint32_t length);
    bool on_stGetTiLiZhiTime(const Cmd::stGetTiLiZhiTime* cmd, uint32_t length);
    void on_ZeroInfo(const newmassive::ZeroInfo& message);
};
