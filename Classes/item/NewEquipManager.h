#pragma once
// The new-equipment store: every hero of the attack line-up has four slots;
// the server owns the assignment and sends it whole (equip::NewEquipData),
// the pieces themselves are bag items. The store keeps the last assignment
// and red-point message, the id lists of new equipment and its fragments in
// the bag, the recycling selection, one-key wearing, the red points, the
// panel state the new-equipment panels hand to each other, and the
// attribute and cost questions over the pieces (NewEquipAttributes.cpp).
//
// Reads of the stored assignment are bounded: a missing set, a slot past a
// set's end, a hero index past `defendindex` and a red-point record whose
// `position` list is short all read as empty. The store includes no panel:
// what changed goes out through `NewEquipManager::signals()`. Main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Signal.h"
#include "Singleton.h"
#include "card.pb.h"
#include "equip.pb.h"

class zObject;

// What the list panel shows.
enum NEWEQUIP_PANEL_USAGE : int32_t {
    NEWEQUIP_WEAR = 1,
    NEWEQUIP_SHOW = 2,
    NEWEQUIP_CHIPS = 3,
    NEWEQUIP_RECOVER = 4,
};

// The change of the shown hero's bonus an assignment made: one text a
// changed stat ("攻击  -5", "防御  +20", ...), with -1 for a loss and 1 for
// a gain, in the order attack, defence, life.
struct NewEquipPropChange {
    std::vector<std::string> texts;
    std::vector<int> markers;
};

struct NewEquipSignals {
    // A new assignment is stored: the main panel plays the change (when
    // there are texts) and the fight number, then redraws; the list, the
    // line-up panel and the top bar redraw.
    Zov::Signal<NewEquipPropChange> assignmentStored;
    // The red points may have changed.
    Zov::Signal<> redPointsChanged;
    // The fighting capacity shown in the top bar may have changed.
    Zov::Signal<> fightPointChanged;
    // A request was refused on the client with this error code (a toast of type 2).
    Zov::Signal<int> refused;
    // A strengthening reply: success, the critical multiple (0 for none) and
    // whether it answered a one-key request. The open strengthening panel
    // redraws and plays its effect.
    Zov::Signal<bool, uint32_t, bool> enhanced;
    // A combining reply: the piece's item id and success. The open list
    // re-sorts and shows the obtained popup.
    Zov::Signal<uint32_t, bool> composed;
    // A refining reply: 0 done, 1 too few materials, 2 at the highest star.
    Zov::Signal<uint32_t> refined;
};

class NewEquipManager : public Zov::Singleton<NewEquipManager, Zov::SingletonFactory<NewEquipManager>> {
  public:
    static constexpr uint32_t kEquipType = 25;
    static constexpr uint32_t kChipType = 26;
    static constexpr int kSlots = 4;
    static constexpr int kHeroes = 4;
    static constexpr int kNothingBetterCode = 23001;
    static constexpr uint32_t kCapSettingId = 1013;
    using EquipSet = std::array<uint64_t, 4>;

    static NewEquipSignals& signals();

    ~NewEquipManager() override = default;

    // --- panel state -------------------------------------------------------
    virtual int32_t getPanelUsage() const { return _panelUsage; }
    virtual void setPanelUsage(int32_t usage) { _panelUsage = usage; }
    virtual int32_t getPosition() const { return _position; }
    virtual void setPosition(int32_t position) { _position = position; }
    virtual uint64_t getOriEquipId() const { return _oriEquipId; }
    virtual void setOriEquipId(uint64_t id) { _oriEquipId = id; }
    virtual int32_t getHeroIndex() const { return _heroIndex; }
    virtual void setHeroIndex(int32_t index) { _heroIndex = index; }
    virtual uint64_t getStrengthCardId() const { return _strengthId; }
    virtual void setStrengthCardId(uint64_t id) { _strengthId = id; }
    virtual uint64_t getRefineCardId() const { return _refineId; }
    virtual void setRefineCardId(uint64_t id) { _refineId = id; }
    virtual int32_t getenterRefineType() const { return _enterRefineType; }
    virtual void setenterRefineType(int32_t type) { _enterRefineType = type; }
    virtual int32_t getCurTeamIdx() const { return _curTeamIdx; }
    virtual void setCurTeamIdx(int32_t index) { _curTeamIdx = index; }

    // --- server updates ----------------------------------------------------
    // Stores the assignment and raises "assignment stored" with the change of
    // the shown hero's attack, defence and life bonus, then "fight point changed".
    void updateNewEquipData(const equip::NewEquipData& data);
    void updateEquipRedP(const card::EquipRedPoint& redPoints);
    // The strengthening, combining and refining replies, passed on as they came.
    void enhanceAnswered(bool res, uint32_t critnum, bool oneKey);
    void composeAnswered(uint32_t baseId, bool res);
    void refineAnswered(uint32_t ret);
    // A new-equipment piece was gained: turns on the today flag of every slot
    // it would better. Null does nothing.
    void gainNewEquipResetTodayRed(const zObject* object);
    // The equipment ids are rebuilt from the whole bag, worn pieces included,
    // in the bag's order (the panels sort before showing). The rebuild runs
    // when the ids are next read, so a refresh of many pieces walks the bag
    // once rather than once per piece.
    void updateNewEquipIds() { _equipIdsStale = true; }
    void updateNewEquipChipIds();
    // Hooks the bag calls when it changes or drops an item or rebuilds its display list.
    void updateOneItem(const zObject* /*object*/) {}
    void removeOneItem(const zObject* /*object*/) {}
    void updateNewEquipList() {}

    // --- lists ---------------------------------------------------------------
    // The unique ids of the new equipment / fragments in the bag; an id may outlive its item.
    const std::vector<uint64_t>& getEquipIds();
    const std::vector<uint64_t>& getChipIds() const { return _chipIds; }
    void sortForOneKeyWear();
    void sortForWearList();
    void sortForShowList();
    void sortForChips();
    static bool sort1(uint64_t a, uint64_t b);
    static bool sort2(uint64_t a, uint64_t b);
    static bool sort3(uint64_t a, uint64_t b);
    static bool sort4(uint64_t a, uint64_t b);
    int32_t getNumInList();
    uint64_t getItemIdByIndex(int32_t index);
    std::vector<uint64_t> getEquipRecoverList();
    uint32_t getMaxTalentOfUnwaerEquip(int32_t slot);

    // --- hero, slots, line-ups ---------------------------------------------
    const equip::NewEquipData& getNewEquipData() const { return _data; }
    // Slot s of set h of the stored assignment; 0 outside it.
    uint64_t slotItemId(int hero, int slot) const;
    // Set h of the stored assignment, empty slots as 0.
    EquipSet storedSet(int hero) const;
    uint64_t getCardIdByIndexInTeam(int32_t position) const;
    uint64_t getCardIdByIndexInDefTeam(int32_t position) const;
    // `defendindex` at the hero index; 0 when the list does not reach it.
    uint32_t getCurrentDefId() const;
    uint64_t getItemIdByDefIndex(int32_t n) const;
    uint64_t getNextEquipId(bool forward, uint64_t current) const;

    // --- recycling selection -------------------------------------------------
    void selectItemWithId(uint64_t id);
    bool getSelectedState(uint64_t id) const { return _selected.count(id) != 0; }
    bool selectItemNums() const { return !_selected.empty(); }
    bool hasBlueEquipWithSelected() const;
    void oneKeyBlueEquip(bool select) { oneKeyGrade(3, select); }
    void oneKeyGreenEquip(bool select) { oneKeyGrade(2, select); }
    void resetSelectedMap() { _selected.clear(); }
    void clearSelectedMap() { _selected.clear(); }
    const std::map<uint64_t, bool>& getSelectedMap() const { return _selected; }
    void recoverEquip();
    void checkEquipRecover();

    // --- red points ------------------------------------------------------------
    const card::EquipRedPoint& getRedPoints() const { return _redPoints; }
    bool todayRedVis(uint64_t cardId, int32_t slot) const;
    bool haveRedPointForPosition(int32_t slot, int32_t hero);
    bool haveRedPointForCard(int32_t hero);
    bool haveRedPointForTeam();
    void resetTodayRedPointInfo(int32_t hero, int32_t slot, bool flag);
    void updateNewEquipRedPoint();

    // --- requests and refreshes ------------------------------------------------
    // One-key wearing for the shown hero: the best unworn piece of each slot
    // better than what it holds; error code 23001 and nothing sent when
    // there is none.
    void sendOnekeyWearMsg();
    void updateFightPoint();

    // --- attributes and costs (NewEquipAttributes.cpp) -------------------------
    std::string getEquipProp(uint64_t id) const;
    int32_t getEquipPropValue(uint64_t id, int32_t extraLevels) const;
    int32_t getEquipPropValueCooki(const zObject* object, int32_t extraLevels) const;
    int32_t getAllEquipBaseProp(const EquipSet& set, int32_t stat) const;
    int32_t getEquipLevelAddProp(const EquipSet& set, int32_t stat, uint64_t cardId) const;
    int32_t getEquipSuitAddProp(const EquipSet& set, int32_t stat) const;
    int32_t getAllEquipAddProp(const EquipSet& set, int32_t stat, uint64_t cardId) const;
    int32_t getRefinePropFactor(const EquipSet& set, int32_t stat) const;
    int32_t getCurrentEquipAddProp(int32_t stat) const;
    // The line-up bonus of a stat for position q of the attack line-up (true)
    // or the defence line-up (false), refining included.
    virtual int32_t getEquipPropForTeam(int32_t position, bool attackTeam, int32_t stat) const;
    std::array<int32_t, 3> changeEquipVector(uint64_t candidate) const;
    int32_t getLevelNum() const;
    int32_t getLevelByIndex(int32_t index) const;
    int32_t getFourEquipPropValue(int32_t stat, int32_t index) const;
    int32_t getActiveMaxNum() const;
    int32_t getActiveSuitNum(uint64_t id) const;
    int32_t getSuitProp(uint64_t id, int32_t pieces, int32_t stat) const;
    int32_t getRefineMaxLevel() const;
    int32_t getEquipMinRefineLevel() const;
    std::map<uint32_t, uint32_t> getStrMaterialByThisId(uint64_t id) const;
    std::map<uint32_t, uint32_t> getRefineCostMasterialById(uint64_t id) const;
    int32_t getMaxStrLevel() const;

  private:
    void oneKeyGrade(uint32_t grade, bool select);
    void refreshShowItemsIfAsked();
    // The ids the wear list shows (usage 1): matching pieces other than the replaced one.
    std::vector<uint64_t> wearList();
    std::vector<uint64_t> recoverList();
    // The card whose level bonus counts (0: the one at the shown hero index).
    uint64_t bonusCard(uint64_t cardId) const;
    int32_t levelsReached(const EquipSet& set, uint64_t cardId) const;
    // getAllEquipAddProp scaled by the refine percentage, as the float steps go.
    float scaledBonus(const EquipSet& set, int32_t stat, uint64_t cardId) const;

    std::map<uint64_t, bool> _selected;
    int32_t _panelUsage = NEWEQUIP_SHOW;
    int32_t _position = 0;
    uint64_t _oriEquipId = 0;
    equip::NewEquipData _data;
    int32_t _heroIndex = 0;
    uint64_t _strengthId = 0;
    uint64_t _refineId = 0;
    int32_t _enterRefineType = 0;
    int32_t _curTeamIdx = 0;
    card::EquipRedPoint _redPoints;
    std::vector<uint64_t> _equipIds;
    std::vector<uint64_t> _chipIds;
    bool _equipIdsStale = false;
};
