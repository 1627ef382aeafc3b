/*
 * Tracks requests that await an answer and shows the loading panel meanwhile. sendMsg records a
 * type with its send time, receiveMsg drops one record of that type, and checkOverTimeMsg sends a
 * late leave-map request again from the copy kept by updateLeaveMapInfo. That copy must be set
 * before a resend can fall due.
 */
#include "NetErrorManager.h"

#include "CmdHandler.h"
#include "GameTime.h"
#include "SessionListener.h"
#include "engine/core/EngineLog.h"

NetErrorManager::~NetErrorManager() {
    engine::EngineLog::log("~NetErrorManager()");
    clearData();
}

void NetErrorManager::sendMsg(MessageType type) {
    net::SessionListener& shell = net::sessionListener();
    if (type == MessageInfo::st_Iphone_Login_UserCmd) {
        // The flag is up only while this panel is added, so later panels are not taken for the
        // login one.
        shell.setIsLoginMsg(true);
        shell.addLoadingPanel(false);
        shell.setIsLoginMsg(false);
    } else {
        shell.addLoadingPanel(false);
    }
    _pending.push_back(std::make_unique<MessageInfo>(type, GameTime::instance()->GetServerMSTime()));
    if (type == MessageInfo::Req_Leave_Map) {
        // Counting starts at 1 so that the first resend waits one full step rather than none.
        _resendCount = 1;
    }
}

void NetErrorManager::receiveMsg(MessageType type) {
    net::sessionListener().removeLoadingPanel(true);
    // The overlay's removal may have emptied the list already.
    for (auto it = _pending.begin(); it != _pending.end(); ++it) {
        if ((*it)->getMsgType() == type) {
            // Only the oldest record of the type goes; the erase invalidates the iterator, so the
            // loop must end here.
            _pending.erase(it);
            return;
        }
    }
}

void NetErrorManager::updateLeaveMapInfo(const battle::ReqLeaveMap& request) {
    _leaveMap.CopyFrom(request);
}

void NetErrorManager::resendLeaveMapMsg() {
    CmdHandler::instance()->send_protomsg(_leaveMap);
}

void NetErrorManager::checkOverTimeMsg() {
    if (_pending.empty()) {
        return;
    }
    const uint64_t now = GameTime::instance()->GetServerMSTime();
    // A resend leaves the list as it is; the shared count spaces the sends.
    for (const auto& info : _pending) {
        if (info->getMsgType() != MessageInfo::Req_Leave_Map) {
            continue;
        }
        const uint64_t sent = info->getSendTime();
        // A server clock set back would wrap the unsigned difference to a huge wait; it counts as
        // 0 instead.
        const uint64_t waited = now > sent ? now - sent : 0;
        // The wait runs from the first send, so resends fall due after 1 step, 2 steps and so on
        // up to kMaxLeaveMapResends. After that the record stays until receiveMsg or clearData
        // removes it.
        if (_resendCount <= kMaxLeaveMapResends &&
            waited >= kLeaveMapResendStepMs * static_cast<uint64_t>(_resendCount)) {
            resendLeaveMapMsg();
            ++_resendCount;
        }
    }
}

size_t NetErrorManager::pendingCount(int type) const {
    size_t count = 0;
    for (const auto& info : _pending) {
        count += static_cast<int>(info->getMsgType()) == type ? 1 : 0;
    }
    return count;
}

void NetErrorManager::clearData() {
    _pending.clear();
}

std::string NetErrorManager::getStrByMsgType(int type) {
    static const char* const kNames[] = {
        "Req_Leave_Map",          "Mission_Finish",    "Equip_Item",         "Equip_Item_Auto",
        "Unequip_Item",           "Wear_XZB",          "Evolution_Card",     "Equip_Enhance",
        "Req_Into_Map",           "Levelup_XZB",       "Rob_City_Continue",  "st_Iphone_Login_UserCmd",
        "st_Req_Rob_City_Battle", "st_Req_Pvp_Battle", "Start_Chibi_Battle",
    };
    // Types count from 1, so 1 is "Req_Leave_Map" and 15 "Start_Chibi_Battle"; others give an
    // empty string.
    if (type < 1 || type > static_cast<int>(sizeof(kNames) / sizeof(kNames[0]))) {
        return std::string();
    }
    return kNames[type - 1];
}
