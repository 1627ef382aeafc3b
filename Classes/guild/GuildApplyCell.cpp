/*
 * Shows one application and sends the player's answer to it. The row keeps only a user id, and
 * updateBaseInfo reads the rest from the shared LegionData store, so setUserId has to come first.
 * Both buttons send the same message, with type 1 to accept and 2 to refuse. Neither changes the
 * store or the row; GuildApplyList redraws when the store signals a new list.
 */
#include "GuildApplyCell.h"

#include "CmdHandler.h"
#include "GuildUi.h"
#include "Guild_level.pb.h"
#include "LegionData.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "union.pb.h"

GuildApplyCell::GuildApplyCell()
    : _members{"guildapplycell",
               {ZOV_MEMBER("level", _level), ZOV_MEMBER("name", _name), ZOV_MEMBER("fight", _fight)}} {}

bool GuildApplyCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler GuildApplyCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickReceive") {
            return engine::controlHandler(this, &GuildApplyCell::clickReceive);
        }
        if (selectorName == "clickRefuse") {
            return engine::controlHandler(this, &GuildApplyCell::clickRefuse);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Finds the record by user id and not by position, so a reused row is right again once it has its
// new id.
void GuildApplyCell::updateBaseInfo() {
    const Union::union_apply_info& info = getLegionData()->getApplyInfoById(_userId);
    guild::setText(_level, std::to_string(info.level()));
    guild::setText(_name, info.name());
    guild::setText(_fight, std::to_string(info.fight_capacity()));
}

void GuildApplyCell::clickReceive(engine::Ref* /*sender*/, unsigned /*event*/) {
    LegionData* store = getLegionData();
    const auto members = static_cast<uint32_t>(store->getUnionMembers().members_size());
    // Reaching the limit already counts as full: with a limit of 30, 30 members stop the request
    // and 29 let it through.
    if (members >= tbx::Guild_level().get(store->getArmyInfo().union_level()).membermax()) {
        guild::toast("军团成员数量已达到上限");
        return;
    }
    Union::union_apply_handle request;
    request.set_member_id(_userId);
    request.set_type(1);
    CmdHandler::instance()->send_protomsg(request);
}

// Needs no member count check, since refusing adds nobody.
void GuildApplyCell::clickRefuse(engine::Ref* /*sender*/, unsigned /*event*/) {
    Union::union_apply_handle request;
    request.set_member_id(_userId);
    request.set_type(2);
    CmdHandler::instance()->send_protomsg(request);
}
