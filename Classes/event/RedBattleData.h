#pragma once
// The Dav Ozedi event as the client knows it: the static stage graph built
// from the table red_cliff_map, the live stages the server sends with a state
// per stage, the score, resets and passes, the detail of the stage being
// looked at, and the rank list of the rank reply (2035). It sends and shows
// nothing; the handlers fill it and the event's panels read it, following its
// signals.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Signal.h"
#include "Singleton.h"
#include "battle.pb.h"

namespace pb {
class red_cliff_map_map;
}

namespace Cmd {
#pragma pack(push, 1)
// One rank entry of the rank reply, 57 bytes as on the wire.
struct ChibiRankUnit {
    uint64_t unread;
    char name[33];  // NUL-terminated within its 33 bytes when the sender is sound
    uint32_t rank;  // 0: not ranked
    uint32_t score;
    uint32_t headId;
    uint32_t vipKind;  // 1 super member, 2 member, other values none
};
#pragma pack(pop)
static_assert(sizeof(ChibiRankUnit) == 57, "rank entry layout");
struct stRetChibiRankInfo;
}  // namespace Cmd

// One node of the static graph, from one table row.
struct BaseRedInfo {
    uint32_t id = 0;
    uint32_t level = 0;
    std::map<uint32_t, uint32_t> drop;
    std::map<uint32_t, uint32_t> changeDrop;
    std::vector<uint32_t> preNodes;
    std::vector<uint32_t> way;
    std::vector<uint32_t> sameLevel;
};

// One live stage, from one server stage record.
struct RedInfo {
    uint32_t id = 0;
    int lastState = 0;
    int state = 0;
    bool linkShown = false;
    battle::ChibiMap info;
    const BaseRedInfo* baseInfo = nullptr;  // null when the table has no such row
};

class RedBattleData : public Zov::Singleton<RedBattleData> {
  public:
    // The start node: the entrance of the map, and the answer of
    // getFightNodeID when no stage can be fought.
    static constexpr uint32_t kStartNode = 9999;
    static constexpr uint32_t kLastLevel = 11;
    // The rank reply: header, count, own entry, then the entries.
    static constexpr uint32_t kRankHeadSize = 69;
    static constexpr uint32_t kRankEntrySize = 57;

    RedBattleData();
    ~RedBattleData() override;
    RedBattleData(const RedBattleData&) = delete;
    RedBattleData& operator=(const RedBattleData&) = delete;

    // Adds one graph node from a table row (the earlier row of an id stays).
    bool loadBaseRedInfo(const pb::red_cliff_map_map& row);
    // Fills preNodes of every node reachable from the level-1 nodes.
    void initBasePreNode();
    void initBasePreNode(BaseRedInfo* node);

    bool getBaseInfoByLevel(std::vector<uint32_t>& ids, uint32_t level) const;
    const BaseRedInfo* getBaseInfoById(uint32_t id) const;
    RedInfo* getRedInfoById(uint32_t id);
    const std::map<uint32_t, RedInfo>& getAllRedInfo() const { return _redInfos; }
    int getRedInfoState(uint32_t id) const;
    void refreshLinkInfo(bool full);
    void initRedInfo(const battle::ChibiMapData& message);
    void refreshRedInfo(const battle::ChibiMapData& message);
    void initDetailInfo(const battle::ChibiBattleDetailInfo& message);
    const battle::ChibiBattleDetailInfo& getDetailInfo() const { return _detailInfo; }
    // Reads the rank reply within its received length.
    void initChibiRank(const Cmd::stRetChibiRankInfo* cmd, uint32_t length);
    const std::vector<Cmd::ChibiRankUnit>& getChibiRank() const { return _chibiRank; }
    const Cmd::ChibiRankUnit* getMyChibiRank() const { return _myChibiRank.get(); }
    int getFightNodeID() const;
    int getNewPassNode() const;
    void stateSave();
    bool isRedBattleClear() const;

    virtual int getPassNum() const { return _passNum; }
    virtual void setPassNum(int value) { _passNum = value; }
    virtual uint32_t getScore() const { return _score; }
    virtual void setScore(uint32_t value) { _score = value; }
    virtual uint32_t getLeftRefreshNum() const { return _leftRefreshNum; }
    virtual void setLeftRefreshNum(uint32_t value) { _leftRefreshNum = value; }
    virtual bool getInitData() const { return _initData; }
    virtual void setInitData(bool value) { _initData = value; }

    // A main record arrived for this character. Another character than the
    // one before drops the live stages, the ranking and the full-map flag, so
    // that the next entry asks for that character's own map.
    void noteCharacter(uint64_t charId);

    struct Signals {
        // A rank reply is stored (the ranking page refreshes).
        Zov::Signal<> rankChanged;
        // The live stages were stored: true for a whole map (initRedInfo),
        // false for a refresh of some (refreshRedInfo); the map redraws.
        Zov::Signal<bool> mapChanged;
        // A stage's battle detail was stored (its map id): the map shows its battle view.
        Zov::Signal<uint32_t> detailChanged;
    };
    static Signals& signals();

  private:
    int _passNum = 0;
    uint32_t _score = 0;
    uint32_t _leftRefreshNum = 0;
    bool _initData = false;
    std::map<uint32_t, BaseRedInfo> _baseInfos;
    std::map<uint32_t, RedInfo> _redInfos;
    battle::ChibiBattleDetailInfo _detailInfo;
    std::vector<Cmd::ChibiRankUnit> _chibiRank;
    std::unique_ptr<Cmd::ChibiRankUnit> _myChibiRank;
    uint64_t _charId = 0;
    bool _haveCharId = false;

    // The server's state of a live stage; false when there is none.
    bool serverState(uint32_t id, uint32_t& state) const;
    void addRedInfo(const battle::ChibiMap& stage);
};

// The one RedBattleData, created on first use.
RedBattleData* getRedBattleData();
