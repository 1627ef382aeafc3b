#pragma once
// The item bag: the client's copy of the player's items. The server owns every
// item; each arrives as a `msg::t_Object` record and is kept as one zObject,
// by unique id and by kind, with the treasures each hero card wears. The bag
// answers the item, equipment, treasure and fragment screens' questions,
// builds their display lists, applies the game rules on the items it holds and
// sends the item requests. It changes only through updateObject and remove
// (the player-property handler's refresh and remove replies) and tells who
// cares through its signals. Main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "CardQueries.h"
#include "Signal.h"
#include "Singleton.h"
#include "equip.pb.h"
#include "message.pb.h"
#include "zObject.h"

// What the equipment list panel is doing.
enum EquipmentFunType {
    EQUIP_FUN_NONE = 0,
    EQUIP_FUN_CHOOSE_FOR_HERO = 1,
    EQUIP_FUN_BROWSE = 2,
    EQUIP_FUN_CHOOSE_MATERIALS = 3,
};

// Which screen a treasure screen returns to, handed between the equipment
// list, the treasure details, strengthening and combining.
enum TurnToWhenExit {
    TURN_DEFAULT = 1,
    TURN_STRENGTHEN_MATERIALS = 2,  // the list chooses the strengthening materials
    TURN_HERO_INFO = 3,             // a treasure position of the hero details
    TURN_TREASURE_LIST = 4,
    TURN_CHANGE = 5,  // the list opened by the details' change button
    TURN_INFO_FROM_LIST = 6,
    TURN_INFO_FROM_COMBINE = 7,
    TURN_INFO_FROM_ROB = 8,
    TURN_INFO_POPUP = 9,  // the details as a pop-up that only removes itself
};

// One treasure position of a card.
struct stObjectData {
    zObject* equip = nullptr;
    bool canLevelup = false;
    bool haveCanEquip = false;
};

// One gear slot of a hero; a blank record is all zero.
struct stGridXZBData {
    uint8_t worn = 0;
    uint8_t held = 0;  // the bag holds the item and the hero's level reaches its `zb_level`
    uint8_t combinable = 0;
    uint32_t needLevel = 0;  // the item's `zb_level` while the hero is below it
    uint32_t itemId = 0;
};

// The visitor of Package::execEvery; exec answers whether to go on.
class PackageCallback {
  public:
    virtual ~PackageCallback() = default;
    virtual bool exec(zObject* /*object*/) { return true; }
};

// Sums the `num` of the unworn items of a kind.
class checkItemNumCallback : public PackageCallback {
  public:
    explicit checkItemNumCallback(uint32_t kind) : baseId(kind) {}
    bool exec(zObject* object) override;
    uint32_t baseId;
    uint32_t total = 0;
};

// Sums the room left in the stacks of a kind, worn ones too. A stack already
// above its row's `addMax` leaves no room (rather than a wrapped difference).
class checkItemCapacityCallback : public PackageCallback {
  public:
    explicit checkItemCapacityCallback(uint32_t kind) : baseId(kind) {}
    bool exec(zObject* object) override;
    uint32_t baseId;
    uint32_t room = 0;
};

// What the bag reports; panels connect while on screen.
struct PackageSignals {
    // The bag's items were refreshed or removed.
    Zov::Signal<> itemsChanged;
    // Items left the bag (after itemsChanged): the equipment list sorts and redraws.
    Zov::Signal<> itemsRemoved;
    // A hero's gear or treasures changed: the hero screens redraw their base information.
    Zov::Signal<> heroGearChanged;
    // A treasure was taken off a hero: the equipment list turns back to browsing.
    Zov::Signal<> treasureUnequipped;
    // A treasure was forged (its item id): the forge redraws and shows its success.
    Zov::Signal<uint64_t> equipLevelledUp;
    // A treasure was strengthened: the strengthen panel clears its materials and redraws.
    Zov::Signal<> treasureEnhanced;
    // A gear piece was combined, or advanced: the combine tips and the hero panel show it.
    Zov::Signal<> gearCombined;
    Zov::Signal<> gearAdvanced;
    // A resolve of hero souls was answered, and again once its sale was cleared.
    Zov::Signal<> soulsResolved;
    // A recycling of equipment was answered: the recycling panel reloads.
    Zov::Signal<> equipDecomposed;
    // Treasures were put on a hero (the card, the places worn): the hero
    // panel shows that card and each place's effect.
    Zov::Signal<uint64_t, std::vector<uint32_t>> treasuresWorn;
    // A gear piece was worn (its slot): the hero panel shows the slot's effect.
    Zov::Signal<uint32_t> gearWorn;
    // What recycling the marked cards, or the selected equipment, returns:
    // the open recycling preview shows it.
    Zov::Signal<equip::ResponsePreCardCmd> cardsRecyclePreviewed;
    Zov::Signal<equip::ResponsePreEquipCmd> equipRecyclePreviewed;
};

class Package : public Zov::Singleton<Package, Zov::SingletonFactory<Package>> {
  public:
    using ItemMap = std::unordered_map<uint64_t, zObject*>;
    using KindMap = std::unordered_map<uint64_t, ItemMap>;
    using WornMap = std::multimap<uint64_t, zObject*>;

    // Item kinds of the `itemlistdata` type column.
    static constexpr uint32_t kTreasureType = 9;
    static constexpr uint32_t kNewEquipType = 25;
    static constexpr int kTreasurePositions = 4;
    static constexpr int kGearSlots = 6;
    static constexpr int kLineUpPlaces = 8;

    Package();
    ~Package() override;
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    static PackageSignals& signals();

    // Panel state, kept until a panel sets it again.
    virtual int getUseNum() const { return _useNum; }
    virtual void setUseNum(int value) { _useNum = value; }
    virtual int getSellNum() const { return _sellNum; }
    virtual void setSellNum(int value) { _sellNum = value; }
    virtual bool getNeedUpdateShowItems() const { return _needUpdateShowItems; }
    virtual void setNeedUpdateShowItems(bool value) { _needUpdateShowItems = value; }
    virtual uint64_t getStrengthId() const { return _strengthId; }
    virtual void setStrengthId(uint64_t value) { _strengthId = value; }
    virtual uint64_t getWearEquipCardId() const { return _wearEquipCardId; }
    virtual void setWearEquipCardId(uint64_t value) { _wearEquipCardId = value; }
    virtual EquipmentFunType getEquipPanelType() const { return _equipPanelType; }
    virtual void setEquipPanelType(EquipmentFunType value) { _equipPanelType = value; }
    virtual uint64_t getTreasureInfoId() const { return _treasureInfoId; }
    virtual void setTreasureInfoId(uint64_t value) { _treasureInfoId = value; }
    virtual int getequipPosition() const { return _equipPosition; }
    virtual void setequipPosition(int value) { _equipPosition = value; }
    virtual std::vector<uint64_t> getChipsOnSale() const { return _chipsOnSale; }
    virtual void setChipsOnSale(const std::vector<uint64_t>& ids) { _chipsOnSale = ids; }
    virtual bool getIsChipSellState() const { return _isChipSellState; }
    virtual void setIsChipSellState(bool value) { _isChipSellState = value; }
    virtual bool getIsOneKeyBlueState() const { return _isOneKeyBlueState; }
    virtual void setIsOneKeyBlueState(bool value) { _isOneKeyBlueState = value; }

    // --- updates from the server (the player-property handler) ---
    void updateObject(const msg::t_Object& record);
    bool remove(uint64_t id);
    // Takes the object over; false for null or a known id (the caller keeps it then).
    bool add(zObject* object);
    void equipItem(uint64_t itemId, uint64_t cardId);
    void unequipItem(uint64_t itemId, uint64_t cardId);

    // --- lookups and counts ---
    zObject* getItemById(uint64_t id) const;
    zObject* get_object(uint64_t id) const { return getItemById(id); }
    bool get_object(uint32_t baseId, std::vector<zObject*>& out) const;
    uint64_t getOneKindItemNum(uint64_t baseId) const;
    uint32_t checkItemNum(uint32_t baseId);
    uint32_t checkItemCapacity(uint32_t baseId);
    uint32_t space() const;
    uint32_t size() const { return _capacity; }
    bool set_size(uint32_t capacity);
    void execEvery(PackageCallback& callback);
    bool checkHaveOperationWithTeam() const { return false; }

    // What the bag holds, for the screens and tests that walk it.
    const ItemMap& getItems() const { return _items; }
    const KindMap& getItemsByBase() const { return _itemsByBase; }
    const WornMap& getWornEquip() const { return _wornEquip; }
    const std::vector<zObject*>& getShowItems() const { return _showItems; }
    const std::vector<uint64_t>& getAllChips() const { return _allChips; }

    // --- display lists ---
    void updateShowItems();
    void updateShowItemsData();
    void sortForBag();
    void sortEquipmentByOwner();
    void sortForShowEquip();
    void sortForStrengthEquip();
    int getItemNumByPage(int tab);
    // The bag's table reads a tab entry by entry: while nothing changed since
    // the last read of the same tab, that tab's list answers at once.
    zObject* getShowItemByPageAndIndex(int tab, int index) {
        if (!_needUpdateShowItems && _lastTabList != nullptr && _lastTab == tab &&
            _filterVersion == _showVersion && index >= 0 &&
            static_cast<size_t>(index) < _lastTabList->size()) {
            return (*_lastTabList)[static_cast<size_t>(index)];
        }
        return showItemByPageAndIndex(tab, index);
    }
    int getShowItemNum(int type);
    zObject* getShowItemByIndex(int index, int type);
    std::vector<bool> getItemRedPoint();

    // Comparators (whether a comes before b). A null or gone entry sorts after
    // every present one, and two of them are equivalent.
    static bool sortShowItems(const zObject* a, const zObject* b);
    static bool sortEquipment(const zObject* a, const zObject* b);
    static bool sortEquip2(const zObject* a, const zObject* b);
    static bool sortEquip3(const zObject* a, const zObject* b);
    static bool sortEquip4(const zObject* a, const zObject* b);
    static bool sortEquip1(const zObject* a, const zObject* b, uint64_t cardId);

    // --- hero fragments ---
    bool isChip(uint32_t itemId);
    void updateAllChips();
    void sortAllChips();
    int getChipsNum();
    uint64_t getChipIdByIndex(int index);
    uint32_t getChipIdByCardId(uint32_t heroId);
    bool enoughChipToPurpleCard();
    bool hasBlueSelected() const;
    void autoSelectBlueChips();

    // --- selections ---
    static std::vector<uint64_t> getSelectedMaterials() { return selectedMaterials; }
    static void resetSelectMaterials(const std::vector<uint64_t>& ids) { selectedMaterials = ids; }
    static void updateSelectedMaterials(uint64_t id);
    static bool isMaterialsSelected(uint64_t id);
    static int getMaterialIndexById(uint64_t id);
    void updateChipsOnSale(const std::vector<uint64_t>& ids) { _chipsOnSale = ids; }
    void updateChipOnSale(uint64_t id);
    bool chipIsSelected(uint64_t id) const;
    void updateChipOffSale() { _chipsOnSale.clear(); }

    // --- treasures worn by heroes ---
    bool checkCanEquip(uint64_t cardId, const zObject* object) const;
    bool checkHaveEquip(uint64_t cardId, uint32_t position) const;
    std::vector<stObjectData> getCardInfo(uint64_t cardId);
    bool checkHeroHaveCanEquip(uint64_t cardId);
    bool checkHeroInTeamHaveLevelupEquip();
    bool checkHeroInTeamHaveCanEquip();
    std::vector<zObject*> getAllCanEquipItem(uint64_t cardId, uint32_t position, int unused,
                                             uint64_t leaveOut) const;
    int getEquipNumByPosition(uint32_t position, uint64_t cardId, int unused, uint64_t leaveOut);
    zObject* getEquipByIndexAndPosition(int index, uint32_t position, uint64_t cardId, int unused,
                                        uint64_t leaveOut);
    void sortForWearEquip(uint64_t cardId);
    bool ptEquipItem(uint64_t itemId, uint64_t cardId);
    bool ptUnequipItem(uint64_t itemId, uint64_t cardId);
    bool equipItemAuto(uint64_t cardId);

    // --- forging and strengthening treasures ---
    bool checkCanLevelup(const zObject* object);
    bool ptEquipLevelup(uint64_t itemId);
    std::vector<uint64_t> getEnhanceMaterialIds();
    int getEnhanceMaterialNum() { return static_cast<int>(getEnhanceMaterialIds().size()); }
    zObject* getEnhanceMaterialByIndex(int index);
    std::vector<uint64_t> getOneKeyMaterials();
    void getEquipExp(uint64_t targetId, const std::vector<uint64_t>& materials, uint32_t& levelBonus,
                     uint32_t& experience) const;
    static uint32_t calcEquipLevel(uint32_t equipId, uint32_t total);
    void equipEnhance(uint64_t targetId, const std::vector<uint64_t>& materials, uint32_t& newLevel,
                      uint32_t& newMaxLevel) const;
    bool overLimit() const;

    // --- selling and using ---
    void saleItem(const msg::t_Object& record);
    void useItem(const msg::t_Object& record);

    // --- gear slots ---
    std::vector<uint32_t> getXZBAllPos(const item::CardFacts* card) const;
    uint32_t getXZBByPos(uint32_t slot, const item::CardFacts* card) const;
    stGridXZBData getXZBOnePosData(uint64_t cardId, uint32_t slot);
    std::vector<stGridXZBData> getXZBAllPosData(uint64_t cardId);
    static int getXZBStatus(const stGridXZBData& data);
    bool checkCompositeXZB(uint32_t itemId);
    bool levelupXZB(const item::CardFacts* card) const;
    bool checkHeroInTeamHaveCanHeCheng();

    // --- properties ---
    static std::string getPropNameByType(PROPERTY_TYPE type);
    static PROPERTY_TYPE getMainProp(uint32_t equipId);
    std::map<PROPERTY_TYPE, float> equipInfo(uint64_t itemId) const;
    static std::map<PROPERTY_TYPE, float> equipInfoByBaseId(uint32_t equipId);
    static std::vector<int> getAllActiveProp(uint32_t equipId);
    static std::vector<int> getAbleActiveProp(uint32_t equipId, int level);
    static std::vector<int> getAllActiveLevel(uint32_t equipId);
    // True when the `equipmentdata` row with that id has a `main_ability_type`
    // above 9: its attributes are integer columns.
    static bool tableDataIsInt(int baseId);
    static std::string getTreSecondPropStr(int equipId);

  private:
    // Rebuilds a stale display list (and clears the mark).
    void refreshIfStale();
    // The display list or an item changed: the filtered lists are read again.
    void showChanged() { ++_showVersion; }
    // getShowItemByPageAndIndex past its quick answer: refreshes, filters, and
    // falls back to the whole list for an index past a tab's end.
    zObject* showItemByPageAndIndex(int tab, int index);
    // The tab's list and the type filter's list of the display list, each
    // filtered once per change and kept, so a panel that reads its table
    // entry by entry does not filter the whole list for every entry.
    const std::vector<zObject*>& tabList(int tab);
    const std::vector<zObject*>& shownList();
    const std::vector<zObject*>& typeList(int type);
    void dropStaleFilters();
    void fillCardChipIds();
    void unfileWorn(const zObject* object);
    bool compositeOnPath(uint32_t itemId, std::vector<uint32_t>& path);

    uint64_t _showVersion = 0;
    uint64_t _filterVersion = 0;
    std::map<int, std::vector<zObject*>> _tabLists;
    int _lastTab = 0;
    const std::vector<zObject*>* _lastTabList = nullptr;  // into _tabLists
    std::map<int, std::vector<zObject*>> _typeLists;
    std::vector<zObject*> _shownList;
    bool _shownListBuilt = false;

    ItemMap _items;  // owns the objects
    KindMap _itemsByBase;
    std::vector<zObject*> _showItems;
    uint32_t _capacity = 100;
    int _useNum = 1;
    int _sellNum = 1;
    bool _needUpdateShowItems = false;
    WornMap _wornEquip;
    uint64_t _strengthId = 0;
    uint64_t _wearEquipCardId = 0;
    EquipmentFunType _equipPanelType = EQUIP_FUN_NONE;
    uint64_t _treasureInfoId = 0;
    int _equipPosition = 0;
    std::vector<uint64_t> _chipsOnSale;
    bool _isChipSellState = false;
    bool _isOneKeyBlueState = false;
    std::vector<uint64_t> _allChips;
    std::vector<uint32_t> _chipItemIds;
    bool _chipItemIdsFilled = false;
    std::map<uint32_t, uint32_t> _cardChipIds;
    bool _cardChipIdsFilled = false;

    // The materials picked on the treasure strengthen screen and the equipment list.
    static std::vector<uint64_t> selectedMaterials;
};

// Whether the bag's fragment a comes before fragment b (unique ids): a
// fragment of a hero not owned first, then one that trades for its hero, then
// the larger stack, the smaller item id, the larger id. An id the bag no
// longer holds sorts after every held one.
bool sortChip(uint64_t a, uint64_t b);

// The one bag, created on first use.
Package* getPackage();
