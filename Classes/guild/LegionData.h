#pragma once
// The guild state: the player's guild and membership, the applications, the
// guild list and ranking, the welfare packs, the mercenaries, the guild
// dungeons read from GuildFB_main, the published dungeon instances and the
// reward sharing of each dungeon. Filled by the guild replies; read by the
// guild screens, which follow it through its signals. Main thread only.
//
// Built once the game-design tables are loaded (its constructor reads
// GuildFB_main and droplistdata), traced as "[data] LegionData built" /
// "[data] LegionData released".
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Signal.h"
#include "Singleton.h"
#include "massive.pb.h"
#include "union.pb.h"
#include "union_fb.pb.h"

namespace pb {
class GuildFB_main_main;
}

// One dispatched mercenary with the number of dispatch slots it came with.
struct AssignmentList {
    uint32_t groove = 0;
    Union::unionMercenary mercenary;
};

struct BaseLegBatReward {
    uint32_t itemId = 0;
    uint32_t itemNum = 0;
};

// One dungeon of the GuildFB_main table.
struct LegionBattleInfo {
    uint32_t id = 0;
    uint32_t type = 0;  // 1 a staged dungeon, other values a treasure hunt
    std::map<uint32_t, uint32_t> levelMap;
    std::vector<BaseLegBatReward> rewardList;
};

struct LegionNodeInfo {
    uint32_t levelId = 0;
    uint32_t finishPercent = 0;
    uint32_t enterTime = 0;
    uint32_t baseId = 0;
    uint32_t state = 0;  // 0 free, 1 another member fights it, 2 cleared
};

struct LegionBaseReward {
    bool allocated = false;
    bool shared = false;
    uint32_t itemId = 0;
    uint32_t itemNum = 0;
    uint64_t memberId = 0;
};

// One published dungeon instance of the player's guild.
struct LegionCopyInfo {
    uint64_t instanceId = 0;
    uint32_t copyId = 0;
    uint32_t leftTime = 0;
    uint32_t createTime = 0;
    uint64_t triggerId = 0;
    uint64_t unionId = 0;
    uint32_t leftJoinTime = 0;
    uint32_t appliedNum = 0;
    std::string triggerName;
    std::map<uint32_t, BaseLegBatReward> dropItemMap;
    std::map<uint32_t, LegionNodeInfo> nodeInfoMap;
    std::vector<LegionBaseReward> shareList;
    bool isApplied = false;
    uint32_t finishPercent = 0;
};

struct LegionRewardMem {
    uint64_t memberId = 0;
    std::string name;
    uint32_t damage = 0;
    uint32_t activeValue = 0;
    bool allocated = false;
    bool shared = false;
    uint32_t itemId = 0;
    uint32_t itemNum = 0;
};

// The reward sharing state of one dungeon.
struct LegionRewardInfo {
    int32_t copyId = 0;
    uint64_t instanceId = 0;
    std::map<uint32_t, LegionBaseReward> itemMap;
    std::vector<LegionRewardMem> memberList;  // highest damage first

    LegionRewardMem* getRewardMemByID(uint64_t memberId);
};

class LegionData : public Zov::Singleton<LegionData> {
  public:
    // What changed, for the guild screens on stage. Class-wide, so a screen
    // may connect before the store exists.
    struct Signals {
        Zov::Signal<> guildInfoChanged;     // the guild record
        Zov::Signal<> memberInfoChanged;    // the player's own member record
        Zov::Signal<> membersChanged;       // the member list
        Zov::Signal<> applicantsChanged;    // the applications to the guild
        Zov::Signal<int> guildListChanged;  // the guild list (1) or the ranking (2) was replaced
        Zov::Signal<> appliedChanged;       // the guilds the player has applied to
        Zov::Signal<> dispatchedChanged;    // the player's dispatched mercenaries
        Zov::Signal<> hireListChanged;      // the hireable mercenaries
        Zov::Signal<> dispatchableChanged;  // the cards that can be dispatched
        Zov::Signal<> welfareChanged;       // the welfare packs
        Zov::Signal<> shopChanged;          // a purchase went through: the shop's stocks
        Zov::Signal<> noticePublished;      // the server answered a notice publication
        Zov::Signal<> copyPublished;        // a guild dungeon was published
        Zov::Signal<bool> copiesChanged;    // the known dungeons (true: replaced, not merged)
        Zov::Signal<> rewardShared;         // loot of a dungeon was shared out
        Zov::Signal<> guildCreated;         // the server accepted the player's new guild
    };
    static Signals& signals();

    LegionData();
    virtual ~LegionData();
    LegionData(const LegionData&) = delete;
    LegionData& operator=(const LegionData&) = delete;

    virtual bool getapplyState() const { return _applyState; }
    virtual void setapplyState(bool state) { _applyState = state; }
    virtual int getTagIdx() const { return _tagIdx; }
    virtual void setTagIdx(int idx) { _tagIdx = idx; }
    virtual bool getResetCopy() const { return _resetCopy; }
    virtual void setResetCopy(bool reset) { _resetCopy = reset; }

    // --- guild, members and applications ---
    void initArmyInfo(const Union::union_info& info);
    const Union::union_info& getArmyInfo() const { return _armyInfo; }
    const Union::union_info& getLegionInfo() const { return _armyInfo; }
    bool getArmyInfoInitState() const { return _armyInfoInitState; }
    void setArmyInfoId(uint64_t id) { _armyInfoId = id; }
    uint64_t getArmyInfoId() const { return _armyInfoId; }
    void setArmyMemberInfo(const Union::union_member_info& info);
    const Union::union_member_info& getArmyMemberInfo() const { return _armyMemberInfo; }
    void updateUnionMember(const Union::union_member& members);
    const Union::union_member& getUnionMembers() const { return _unionMembers; }
    const std::vector<uint64_t>& getMemberIdList() const { return _memberIdList; }
    void sortGuildMembers();
    // The member with that id; an empty record when none has it.
    const Union::union_member_info& getUnionMemberById(uint64_t userId) const;
    bool isUnionMember(uint64_t userId) const;
    void updateUnionApplyList(const Union::union_apply_list& list);
    const Union::union_apply_list& getUnionApplyList() const { return _unionApplyList; }
    // The application of that id; an empty record when none has it.
    const Union::union_apply_info& getApplyInfoById(uint64_t userId) const;
    Union::union_welfare_info_get& getJunXiang() { return _junXiang; }
    // Replaces the welfare state with a copy of the reply.
    void updateJunXiang(const Union::union_welfare_info_get& welfare);
    // Replies that carry nothing to keep but change what a screen shows: a
    // purchase in the guild shop, a notice publication answered, a dungeon
    // published, loot shared out. Each emits its signal.
    void noteGoodBought();
    void notePublishAnswered();
    void noteCopyPublished();
    void noteRewardShared();

    // --- guild list, applications and ranking ---
    void updataUnionRequireList(const Union::union_require_list& list);
    std::vector<Union::union_require> getRequireList() const { return _requireList; }
    std::vector<Union::union_require>& getArmyRankRequireList();
    void setArmyRank(const Union::union_rank& rank);
    const Union::union_rank& getArmyRank() const { return _armyRank; }
    bool getIsSendArmyRankProto() const { return _isSendArmyRankProto; }
    void setIsSendArmyRankProto(bool sent) { _isSendArmyRankProto = sent; }
    void addApplyList(uint64_t unionId);
    void cancelApplyList(uint64_t unionId);
    std::vector<uint64_t> getApplyList() const { return _applyIdList; }
    int getApplyArmyCount() const { return static_cast<int>(_applyIdList.size()); }
    void setJustApplyArmyId(uint64_t id) { _justApplyArmyId = id; }
    uint64_t getJustApplyArmyId() const { return _justApplyArmyId; }

    // --- mercenaries ---
    void updataUnionMercenary(const Union::ResMercenary& message);
    std::vector<AssignmentList>& getUnionMercenaryList() { return _unionMercenaryList; }
    std::vector<int32_t>& getPositionList() { return _positionList; }
    // One more reward unit for the dispatched mercenary at that place of the
    // list (the slot clock's ten-minute mark); nothing outside the list.
    void addDispatchedReward(size_t position);
    void updataMercenaryList(const Union::ResMercenaryList& message);
    std::vector<Union::mercenaryList>& getMercenaryList() { return _mercenaryList; }
    // Modes 0 and 1: highest fight first, equal fights in reply order.
    void sortMerListByfight(int mode);
    void updataDisMercenaryList(const Union::ResDisMerList& message);
    std::vector<massive::UserCardData>& getDisMercenaryList() { return _disMercenaryList; }

    // --- guild dungeons ---
    const LegionBattleInfo* getBaseBattleInfo(uint32_t id) const;
    const LegionBattleInfo* getBaseBattleInfoByIndex(unsigned index) const;
    int getBaseBattleSize(int type) const;
    void refreshCopyInfo(const union_fb::union_copy& message);
    void clearCopyInfo();
    unsigned getLegionBattleSize() const { return static_cast<unsigned>(_copyInfoMap.size()); }
    LegionCopyInfo* getCopyInfoByIndex(int index);
    LegionCopyInfo* getCopyInfoByID(int key);
    LegionCopyInfo* getCopyInfoByCopyID(int copyId);
    void refreshRewardList(const union_fb::union_copy_share_list& message);
    LegionRewardInfo* getRewardInfoByID(int copyId);

  private:
    bool loadBaseLegionBattleInfo(const pb::GuildFB_main_main& row);

    Union::union_member _unionMembers;
    Union::union_apply_list _unionApplyList;
    std::vector<int32_t> _positionList;
    std::vector<AssignmentList> _unionMercenaryList;
    std::vector<uint64_t> _memberIdList;
    std::vector<Union::mercenaryList> _mercenaryList;
    std::vector<massive::UserCardData> _disMercenaryList;
    bool _applyState = false;
    int _tagIdx = 0;
    bool _resetCopy = true;
    std::map<uint32_t, LegionCopyInfo> _copyInfoMap;
    Union::union_rank _armyRank;
    std::map<uint32_t, LegionBattleInfo> _baseBattleMap;
    int _typeOneCount = 0;
    int _otherTypeCount = 0;
    std::map<int32_t, LegionRewardInfo> _rewardInfoMap;
    Union::union_info _armyInfo;
    Union::union_member_info _armyMemberInfo;
    uint64_t _armyInfoId = 0;
    bool _armyInfoInitState = false;
    Union::union_welfare_info_get _junXiang;
    bool _isSendArmyRankProto = false;
    std::vector<uint64_t> _applyIdList;
    std::vector<Union::union_require> _requireList;
    uint64_t _justApplyArmyId = 0;
};

// Member order: title ascending, then contribution, level and the low 32 bits
// of the id (unsigned), each descending.
bool sortMember(uint64_t a, uint64_t b);
bool sortRewardMemList(const LegionRewardMem& a, const LegionRewardMem& b);

// The one LegionData, created on first use.
LegionData* getLegionData();
