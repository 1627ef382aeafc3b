/*
 * Fills one member row from the guild store. The list sets the user id first and then calls
 * updateBaseInfo, which reads that id's record, writes the four labels and picks the badge. Rows
 * are reused for other members, so a new id shows only after the next updateBaseInfo.
 */
#include "GuildMemberCell.h"

#include "GameTime.h"
#include "GuildUi.h"
#include "LegionData.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Node.h"

GuildMemberCell::GuildMemberCell()
    : _members{"guildmembercell",
               {ZOV_MEMBER("level", _level), ZOV_MEMBER("name", _name),
                ZOV_MEMBER("contribution", _contribution), ZOV_MEMBER("online", _online),
                ZOV_MEMBER("firstLayer", _badges[0]), ZOV_MEMBER("secondLayer", _badges[1]),
                ZOV_MEMBER("thirdLayer", _badges[2]), ZOV_MEMBER("forthLayer", _badges[3])}} {}

bool GuildMemberCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

std::string GuildMemberCell::onlineText(uint32_t offlineTime, int64_t serverSeconds) {
    if (offlineTime == 0) {
        return "在线";
    }
    // Each division drops the remainder: 7,199 seconds pass the minute limit and give 7199 / 3600
    // = 1 hour, while 90,000 seconds give 90000 / 86400 = 1 day.
    const int64_t elapsed = serverSeconds - offlineTime;
    if (elapsed < 3600) {
        return "离线" + std::to_string(elapsed / 60) + "分钟";
    }
    if (elapsed < 86400) {
        return "离线" + std::to_string(elapsed / 3600) + "小时";
    }
    return "离线" + std::to_string(elapsed / 86400) + "天";
}

void GuildMemberCell::updateBaseInfo() {
    const Union::union_member_info& member = getLegionData()->getUnionMemberById(_userId);
    guild::setText(_level, "Lv " + std::to_string(member.level()));
    guild::setText(_name, member.name());
    guild::setText(_contribution, std::to_string(member.contribute()));
    // The server clock counts milliseconds; onlineText compares whole seconds, hence the division.
    const int64_t now = static_cast<int64_t>(GameTime::instance()->GetServerMSTime() / 1000);
    guild::setText(_online, onlineText(member.offline_time(), now));
    const uint32_t title = member.title();
    if (title >= 1 && title <= 4) {
        for (uint32_t i = 0; i < 4; ++i) {
            // Badge index i belongs to title i + 1, so title 1 shows _badges[0] and hides the
            // other three.
            guild::setShown(_badges[i], i + 1 == title);
        }
    }
}
