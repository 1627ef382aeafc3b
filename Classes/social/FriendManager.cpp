/*
 * Holds the friend data in plain vectors, replaces or extends them from server and platform
 * replies, and tells listeners through static signals. Each store method finishes its changes
 * before it emits, since listeners such as FriendMainPanel read the store back during the signal.
 * Sorting reorders the stored vectors themselves, so positions and pointers into them hold only
 * until the next sort or store.
 */
#include "FriendManager.h"

#include <algorithm>

#include "TableCatalogue.h"
#include "VarType.h"
#include "friends_settings.pb.h"

FriendManager::Signals& FriendManager::signals() {
    static Signals s;
    return s;
}

namespace {
constexpr unsigned kLimitRow = 3;
}  // namespace

int FriendManager::collectionLimit() {
    return static_cast<int>(Zov::VarType(tbx::friends_settings(kLimitRow).value()));
}

FriendManager::FriendManager() = default;
FriendManager::~FriendManager() = default;

FriendManager::ItemType FriendManager::getItemTypeByIndex(int index) const {
    // The cast turns -1 into a huge unsigned value, so this one comparison rejects negative
    // indexes too.
    if (static_cast<size_t>(index) < itemTypes.size()) {
        return itemTypes[static_cast<size_t>(index)];
    }
    return 0;
}

FriendInfo* FriendManager::getOtherInfoByOpenId(const std::string& openId) {
    // The scan does not stop at a match, so the last duplicate wins. The pointer refers into the
    // vector and must not be kept across a store or reset.
    FriendInfo* found = nullptr;
    for (FriendInfo& info : friendInfo) {
        if (info.openId == openId) {
            found = &info;
        }
    }
    return found;
}

FriendInfomation* FriendManager::getFriendInfoByOpenId(const std::string& openId) {
    FriendInfomation* found = nullptr;
    for (FriendInfomation& info : friendListInfo) {
        if (info.openid == openId) {
            found = &info;
        }
    }
    return found;
}

void FriendManager::sortFriendByFight() {
    std::sort(friendListInfo.begin(), friendListInfo.end(),
              [](const FriendInfomation& a, const FriendInfomation& b) {
                  // Strictly greater, as std::sort requires; with >= equal friends would break its
                  // ordering rule. Friends of equal strength may come out in any order.
                  return a.data.main().fightpoint() > b.data.main().fightpoint();
              });
}

void FriendManager::sortSendListBytime() {
    std::sort(friendSendList.begin(), friendSendList.end(),
              [](const friends::ReqGetEnergy& a, const friends::ReqGetEnergy& b) {
                  return a.create_time() > b.create_time();
              });
}

void FriendManager::storeFriendInfo(const friends::RetFriendInfo& reply) {
    // Zero starts a new list and any other value appends: a reply of 50 with 0, then one of 20
    // with 1, leaves 70 records.
    if (reply.multimsg() == 0) {
        friendListInfo.clear();
    }
    for (int i = 0; i < reply.data_size(); ++i) {
        FriendInfomation info;
        info.data = reply.data(i);
        // Entries the reply lacks read as "may not give" and "no open id".
        info.energy = i < reply.energy_size() && reply.energy(i);
        if (i < reply.openid_size()) {
            info.openid = reply.openid(i);
        }
        friendListInfo.push_back(std::move(info));
    }
    signals().friendsChanged.emit();
}

void FriendManager::storeEnergyList(const friends::ResEnergyList& reply) {
    friendSendList.assign(reply.req_get_energy().begin(), reply.req_get_energy().end());
    // Set before the emit, because the redraw reads the gifts and the count together.
    energyTimes = static_cast<int>(reply.times());
    signals().giftsChanged.emit();
}

void FriendManager::storeEnergyAchieve(const friends::EnergyAchieve& reply) {
    friendAchieveList.times = reply.times();
    friendAchieveList.flags.assign(reply.achieve().begin(), reply.achieve().end());
    signals().achieveChanged.emit();
}

void FriendManager::storePlatformFriends(int queryType, const std::vector<FriendInfo>& records) {
    if (queryType == 1 || records.empty()) {
        return;
    }
    // The first record alone decides between a friend list and the player's own profile.
    if (records.front().openId.empty()) {
        userName = records.front().nickName;
        return;
    }
    friendInfo = records;
    signals().platformFriendsChanged.emit();
}

void FriendManager::resetForLogin() {
    friendInfo.clear();
    friendListInfo.clear();
    friendSendList.clear();
    energyTimes = 0;
    // Emitted only after everything is cleared, so the first listener already finds all three
    // lists empty.
    signals().friendsChanged.emit();
    signals().platformFriendsChanged.emit();
    signals().giftsChanged.emit();
}
