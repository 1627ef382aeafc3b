/*
 * Receives the platform's notifications for login, sharing, wake-up, relations, location and
 * feedback, and logs each as flags and counts. Login, share, wake-up and relation results then go
 * on to MovraThirdPlatform, while location and feedback end at the log. The one object behind
 * instance() has static lifetime.
 */
#include "GlobalCallback.h"

#include <vector>

#include "FriendManager.h"
#include "MovraThirdPlatform.h"
#include "engine/core/EngineLog.h"

namespace {
// Built during static initialisation, so static initialisers in other files must not count on it
// being ready.
GlobalCallback g_callback;
}

GlobalCallback& GlobalCallback::instance() {
    return g_callback;
}

void GlobalCallback::OnLoginNotify(loginRet_& ret) {
    // The open id is an account identifier: the log gets the flag, the
    // platform and how many tokens came, nothing that names the player.
    engine::EngineLog::log("GlobalCallback: OnLoginNotify flag %d platform %d tokens %zu", ret.flag,
                           ret.platform, ret.token.size());
    MovraThirdPlatform::VnLoginNotify(ret);
}

void GlobalCallback::OnShareNotify(ShareRet& ret) {
    engine::EngineLog::log("GlobalCallback: OnShareNotify flag %d", ret.flag);
    // The bare flag is reported first, then the share callback gets the same flag, whether it
    // means success or failure.
    MovraThirdPlatform::VnERROR_Ret(ret.flag);
    MovraThirdPlatform::VnShareToGameFriendCallBack(ret.flag);
}

void GlobalCallback::OnWakeupNotify(WakeupRet& ret) {
    engine::EngineLog::log("GlobalCallback: OnWakeupNotify flag %d platform %d", ret.flag, ret.platform);
    MovraThirdPlatform::VnOnWakeupNotify(ret.flag, ret.platform);
}

void GlobalCallback::OnRelationNotify(RelationRet& ret) {
    engine::EngineLog::log("GlobalCallback: OnRelationNotify flag %d persons %zu", ret.flag,
                           ret.persons.size());
    // The flag goes out before the list and does not stop it: a result with no persons still
    // delivers an empty vector, so the receiver gets its callback either way.
    MovraThirdPlatform::VnERROR_Ret(ret.flag);
    std::vector<FriendInfo> friends;
    friends.reserve(ret.persons.size());
    for (const PersonInfo& p : ret.persons) {
        // A fresh record for each person, which makes the move below harmless. Only these four
        // fields are carried over, and the picture is the large one.
        FriendInfo info;
        info.nickName = p.nickName;
        info.openId = p.openId;
        info.gender = p.gender;
        info.picture = p.pictureLarge;
        friends.push_back(std::move(info));
    }
    MovraThirdPlatform::VnFriendsDetainCallBack(friends);
}

// Takes the same result type as OnRelationNotify, but the persons are only counted for the log and
// not turned into friends.
void GlobalCallback::OnLocationNotify(RelationRet& ret) {
    engine::EngineLog::log("GlobalCallback: OnLocationNotify flag %d persons %zu", ret.flag,
                           ret.persons.size());
}

void GlobalCallback::OnLocationGotNotify(LocationRet& ret) {
    engine::EngineLog::log("GlobalCallback: OnLocationGotNotify flag %d", ret.flag);
}

// The body is left out of the log as well as dropped.
void GlobalCallback::OnFeedbackNotify(int flag, std::string /*body*/) {
    engine::EngineLog::log("GlobalCallback: OnFeedbackNotify flag %d", flag);
}

std::string GlobalCallback::OnCrashExtMessageNotify() {
    return kCrashExtMessage;
}
