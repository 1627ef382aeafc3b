#pragma once
// The hero and treasure bonds: the read-only store of every bond, built once
// from the game-design tables, and the calculator of the bond effects of a
// line-up, its bond detail lines, its bond fight points and the number of
// assistant slots a player level opens. The first RelationData built is the
// singleton (the shell builds it with the other per-mode data at start-up).
// Whether a bond is active is always computed from the card lists passed in.
#include <cstdint>
#include <map>
#include <vector>

#include "RelationEffect.h"
#include "Singleton.h"
#include "card.pb.h"

namespace pb {
class unitdata_data;
class jiBan_data_data;
class jiBanTreasure_data_data;
}  // namespace pb

// Bond kinds are bits, so callers filter with a mask (-1 accepts both).
enum RelationType : uint32_t {
    kHeroRelation = 1,
    kItemRelation = 16,
};

class BaseRelation {
  public:
    uint32_t id = 0;
    uint32_t type = 0;

    // The texts of the bond's row (null for a kind without a table).
    virtual const char* getRelationDscp() const;
    virtual bool checkRelationActive(uint32_t heroId, int number) const = 0;
    virtual const char* getRelationName() const;

  protected:
    // Bonds live by value in the store's maps; no one deletes one through
    // this base.
    ~BaseRelation() = default;
};

class HeroBaseRelation : public BaseRelation {
  public:
    struct EffectData {
        float baseValue = 0;
        float addValue = 0;
        int32_t type = 0;  // 1 attack, 2 defence, 3 hp
    };
    static constexpr uint32_t kMaxHeroes = 8;

    uint32_t heroIds[kMaxHeroes] = {};
    uint32_t heroCount = 0;
    std::vector<EffectData> effects;

    bool checkRelationActive(uint32_t heroId, int number) const override;
    // True when every member is in the list.
    virtual bool checkRelationActive(const std::vector<uint32_t>& heroes) const;
};

class ItemBaseRelation : public BaseRelation {
  public:
    static constexpr uint32_t kMaxTreasures = 3;

    uint32_t treasureIds[kMaxTreasures] = {};
    uint32_t treasureCount = 0;
    std::vector<uint32_t> heroIds;  // at most 8

    bool checkRelationActive(uint32_t heroId, int number) const override;
};

// One line per bond of a line-up's bond-detail list.
struct RelationDetailInfo {
    uint32_t relationId = 0;
    float hp = 0, attack = 0, defence = 0;
    float hpMax = 0, attackMax = 0, defenceMax = 0;
    uint32_t strongestBaseId = 0;
    uint32_t weakestBaseId = 0;
    float capacityRatio = 0;
    bool active = false;
    std::map<uint32_t, bool> memberPresent;

    RelationDetailInfo() = default;
    RelationDetailInfo(const RelationDetailInfo&) = default;
    RelationDetailInfo& operator=(const RelationDetailInfo&) = default;
    RelationDetailInfo(RelationDetailInfo&&) noexcept = default;
    RelationDetailInfo& operator=(RelationDetailInfo&&) noexcept = default;

    bool operator<(const RelationDetailInfo& other) const;
};

class RelationData : public Zov::Singleton<RelationData> {
  public:
    using CardList = std::vector<card::CardBaseInfo>;

    RelationData();
    ~RelationData() override;
    RelationData(const RelationData&) = delete;
    RelationData& operator=(const RelationData&) = delete;

    void initRelationData();
    bool loadRelationInfo(const pb::jiBan_data_data& row);
    bool loadRelationEquipInfo(const pb::jiBanTreasure_data_data& row);

    const BaseRelation* getRebationByBaseID(uint32_t id) const;
    const HeroBaseRelation* getHeroRelation(uint32_t id) const;

    bool getBaseRelationByHeroID(uint32_t heroId, std::vector<const BaseRelation*>& out, int mask = -1,
                                 bool check = false, int number = 0) const;
    bool getBaseRelationByItemID(uint32_t itemId, std::vector<const BaseRelation*>& out) const;
    bool getBaseRelationByHeros(uint32_t heroId, const std::vector<uint32_t>& heroes,
                                std::vector<const HeroBaseRelation*>& out) const;
    int getRelationNumByHeroId(uint32_t heroId, int mask) const;
    // Members of the hero's bonds whose every member the player owns a card of.
    void getActivedRelation(uint32_t heroId, std::vector<uint32_t>& out) const;

    int getMaxAssistNum(uint32_t level) const;
    void getNextMaxAssist(uint32_t level, int& nextNumber, int& nextLevel) const;
    void getValidAssist(const std::vector<uint32_t>& mainHeroes, std::vector<uint32_t>& candidates,
                        uint32_t budget) const;

    void getRelationEffect(const CardList& mainCards, const CardList& presentCards,
                           std::vector<RelationEffect>& out) const;
    void fillRelationDetailInfo(const CardList& mainCards, const CardList& presentCards,
                                const std::vector<uint32_t>& validAssists,
                                std::vector<RelationDetailInfo>& out) const;
    uint32_t getTotalFightCapacity(const std::vector<RelationEffect>& effects) const;
    // The active bonds of one side of the running battle (true: the player's
    // side), asked of the installed `RelationBattleQueries`: the distinct
    // member ids of its hero bonds in ascending order (the list is replaced)
    // and the number of distinct bonds. False, the outputs untouched, when no
    // battle scene is up.
    bool getFightRelationInfo(bool playerSide, std::vector<uint32_t>& heroes, uint32_t& count) const;

    // Fight points of one stat bonus for a hero row: value / initial stat x
    // the stat's battle factor x the quality factor; 0 for an initial stat of 0.
    static double getAttackFightPoint(uint32_t value, const pb::unitdata_data& hero);
    static double getDefFightPoint(uint32_t value, const pb::unitdata_data& hero);
    static double getHpFightPoint(uint32_t value, const pb::unitdata_data& hero);

    // Weakest over strongest capacity over the settings divisor, capped at 1;
    // 0 when the strongest capacity or the divisor is 0.
    static float capacityRatio(uint32_t weakest, uint32_t strongest);

    const std::map<uint32_t, HeroBaseRelation>& heroRelations() const { return _heroRelations; }
    const std::map<uint32_t, ItemBaseRelation>& itemRelations() const { return _itemRelations; }

  private:
    // The hero bonds a hero belongs to, in table order (empty when none).
    const std::vector<const HeroBaseRelation*>& heroBondsOf(uint32_t heroId) const;

    std::map<uint32_t, BaseRelation*> _allRelations;
    std::map<uint32_t, HeroBaseRelation> _heroRelations;
    std::map<uint32_t, ItemBaseRelation> _itemRelations;
    std::map<uint32_t, std::vector<const BaseRelation*>> _relationsByHero;
    std::map<uint32_t, std::vector<const HeroBaseRelation*>> _heroBondsByHero;
    std::map<uint32_t, std::vector<const BaseRelation*>> _relationsByItem;
};

// The one RelationData, created on first use.
RelationData* getRelationData();
