#pragma once
// One row of the guild member list. Least form: the row's online text; its
// labels and badges grow with the member list.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"

class GuildMemberCell : public CCBIPanel {
    ZOV_PANEL(GuildMemberCell, CCBIPanel)

  public:
    // "在线" for `offlineTime` 0, else "离线" and the whole minutes, hours or
    // days since `offlineTime` at `serverSeconds` (the server clock).
    static std::string onlineText(uint32_t offlineTime, int64_t serverSeconds);
};
