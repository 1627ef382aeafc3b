#pragma once
// The friend store: the player's platform friends, their in-game records, the
// stamina gifts waiting to be collected, the collection bonuses' progress and
// the few values the friend screens hand each other. It sends nothing; the
// friend handler and the platform bridge fill it, and it says what changed
// through its signals so that open screens refresh.
#include <cstdint>
#include <string>
#include <vector>

#include "Signal.h"
#include "Singleton.h"
#include "friend.pb.h"
#include "massive.pb.h"

// A friend on the publisher's platform.
struct FriendInfo {
    std::string nickName;
    std::string openId;
    std::string gender;
    std::string picture;  // URL of the large profile picture
};

// A friend known to the game server.
struct FriendInfomation {
    FriendInfomation() = default;
    FriendInfomation(const FriendInfomation& other) = default;
    FriendInfomation(FriendInfomation&& other) noexcept = default;
    FriendInfomation& operator=(const FriendInfomation& other) = default;
    FriendInfomation& operator=(FriendInfomation&& other) noexcept = default;

    massive::RetOtherUserInfo data;
    bool energy = false;  // the player may still give this friend stamina
    std::string openid;
};

// The collection bonuses' progress as the server last sent it.
struct FriendAchieve {
    uint32_t times = 0;       // gifts collected so far
    std::vector<bool> flags;  // achieved flags, in bonus order
};

class FriendManager : public Zov::Singleton<FriendManager> {
  public:
    // The tabs of the friends screen.
    using ItemType = int;
    enum : ItemType { FriendsTab = 0, ReceivedTab = 1, BonusTab = 2 };
    // How the last collection was made (getType).
    static constexpr int kCollectOne = 1;
    static constexpr int kCollectAll = 2;

    // What changed. Class-wide, so a screen may connect before the store exists
    // and stays connected when it is rebuilt.
    struct Signals {
        // The in-game friend list was stored (a friend-record reply).
        Zov::Signal<> friendsChanged;
        // The platform friend list was stored.
        Zov::Signal<> platformFriendsChanged;
        // The waiting gifts and the collection count were stored.
        Zov::Signal<> giftsChanged;
        // The collection bonuses' progress was stored.
        Zov::Signal<> achieveChanged;
    };
    static Signals& signals();

    FriendManager();
    ~FriendManager() override;

    virtual ItemType getCurrentItemType() const { return currentItemType; }
    virtual void setCurrentItemType(ItemType type) { currentItemType = type; }
    virtual std::string getUserName() const { return userName; }
    virtual void setUserName(std::string name) { userName = std::move(name); }
    virtual friends::ReqGetEnergy getFromId() const { return fromId; }
    virtual void setFromId(friends::ReqGetEnergy gift) { fromId = std::move(gift); }
    virtual int getGetType() const { return getType; }
    virtual void setGetType(int type) { getType = type; }
    virtual std::string getUserOpenId() const { return userOpenId; }
    virtual void setUserOpenId(std::string openId) { userOpenId = std::move(openId); }
    virtual int getEnergyTimes() const { return energyTimes; }
    virtual void setEnergyTimes(int times) { energyTimes = times; }

    // The collection limit: the integer of friends_settings row 3's value.
    static int collectionLimit();

    // itemTypes[index], or 0 for an index outside the list (negative included).
    ItemType getItemTypeByIndex(int index) const;

    std::vector<FriendInfo>* getFriendInfo() { return &friendInfo; }
    std::vector<FriendInfomation>* getfriendListInfo() { return &friendListInfo; }
    std::vector<friends::ReqGetEnergy>* getFriendSendList() { return &friendSendList; }
    FriendAchieve* getFriendAchieveList() { return &friendAchieveList; }

    // The last platform record with this open id, or null.
    FriendInfo* getOtherInfoByOpenId(const std::string& openId);
    // The last in-game record with this open id, or null.
    FriendInfomation* getFriendInfoByOpenId(const std::string& openId);

    // Strongest friend first (fighting capacity, unsigned).
    void sortFriendByFight();
    // Newest gift first.
    void sortSendListBytime();

    // Fillers, one per reply kind; each emits its signal.
    // Replaces the in-game list unless the reply continues an earlier one.
    void storeFriendInfo(const friends::RetFriendInfo& reply);
    // Replaces the waiting gifts and sets the collection count.
    void storeEnergyList(const friends::ResEnergyList& reply);
    // Replaces the bonuses' progress (times and flags).
    void storeEnergyAchieve(const friends::EnergyAchieve& reply);
    // The platform's friend-list reply. queryType 1 asked for the own profile
    // alone: such a reply changes nothing. A list whose first record has an
    // open id replaces the platform friends; one whose first record has none
    // is the player's own profile and sets userName. An empty list changes
    // nothing.
    void storePlatformFriends(int queryType, const std::vector<FriendInfo>& records);

    // Back to the login scene: the three lists and the collection count go;
    // the player's own names, the tab and the time stamps stay.
    void resetForLogin();

    // Read and written directly by the friend screens.
    int32_t lastFriendInfoTime = 0;  // device second of the last friend-record request
    int32_t lastEnterTime = 0;       // device second the friends screen last showed the overlay
    std::string giveToOpenId;        // the friend last given stamina
    std::string mediaId;             // the chat service's media id

  private:
    std::vector<ItemType> itemTypes{FriendsTab, ReceivedTab, BonusTab};
    ItemType currentItemType = FriendsTab;
    std::vector<FriendInfo> friendInfo;
    std::vector<FriendInfomation> friendListInfo;
    std::vector<friends::ReqGetEnergy> friendSendList;
    FriendAchieve friendAchieveList;
    std::string userName;
    friends::ReqGetEnergy fromId;
    int getType = 0;  // read only after a collection has set it
    std::string userOpenId;
    int energyTimes = 0;
};
