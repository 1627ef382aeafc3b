#include "GuildMemberCell.h"

std::string GuildMemberCell::onlineText(uint32_t offlineTime, int64_t serverSeconds) {
    if (offlineTime == 0) {
        return "在线";
    }
    const int64_t elapsed = serverSeconds - offlineTime;
    if (elapsed < 3600) {
        return "离线" + std::to_string(elapsed / 60) + "分钟";
    }
    if (elapsed < 86400) {
        return "离线" + std::to_string(elapsed / 3600) + "小时";
    }
    return "离线" + std::to_string(elapsed / 86400) + "天";
}
