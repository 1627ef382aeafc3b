#pragma once
// The assistant generals of one line-up (layout "LieutenantGenerals"): the
// four main heroes with the bond bonuses each receives, the slot counter, and
// a grid of candidate cards that a tap makes or unmakes assistants (cell 0
// fills the slots automatically); holding a candidate 0.2 s previews what it
// would add, with each bond's fight ratio. The panel only asks: the server's
// line-up update (the line-up store's `changed`) redraws it and, after an
// own request, names the bond the new assistant completed. Opened from the
// line-up editor (`setTeamIndex`) or, read-only, from another player's view
// (`viewRelationWithData`). Main thread.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "PanelBinding.h"
#include "RelationData.h"
#include "Signal.h"
#include "card.pb.h"

class LieutenantGeneralsCell;
class LieutenantGeneralsInfo;
class MonsterCard;

// The bond bonuses of one main position.
struct MainRelationEffect {
    int count = 0;
    float hpRate = 0;
    float attackRate = 0;
    float defenceRate = 0;
    float fightRatio = 0;
    std::vector<int> bondIds;
};

class LieutenantGenerals : public CCBIPanel, public CCGridViewDataSource, public CCGridViewDelegate {
    ZOV_PANEL(LieutenantGenerals, CCBIPanel)

  public:
    static constexpr int kPositions = 4;
    static constexpr float kCellSide = 133.0f;
    static constexpr float kGridWidth = 532.0f;
    static constexpr int kCellTag = 1;
    static constexpr float kPreviewDelay = 0.2f;
    static constexpr uint64_t kTapGuardMs = 200;
    static constexpr const char* kPreviewKey = "LieutenantGenerals.preview";
    static constexpr const char* kTooFast = "亲....点的太快了";

    // The milliseconds of the tap guard; null restores `xMstimeGetTime`.
    using WallClock = uint64_t (*)();
    static void setWallClock(WallClock clock);
    // The life bonus every main hero receives with every slot filled
    // (`lieutenantGenerals_settings` row 2, a decimal text).
    static float fullSetLifeBonus();
    // A bonus fraction as the assistant screens show it: int(fraction x 100),
    // truncated toward zero. The fractions come from tables, so one past the
    // int range shows its bound and one that is not a number shows 0.
    static int percentOf(float fraction);

    LieutenantGenerals();
    ~LieutenantGenerals() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // Makes the grid once in "tableLayer".
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    // The line-up again, the grid keeping its scroll offset.
    void refreshView() override;

    virtual void setTeamIndex(int team);
    // Another player's line-up, read-only; its slots by the viewed level.
    virtual void viewRelationWithData(const std::vector<card::CardBaseInfo>& mains,
                                      const std::vector<card::CardBaseInfo>& assists,
                                      const std::vector<int>& assistBaseIds);
    void jiBanDeatilView();
    // By tag: 1 back, 2 the bond details, 5 the rules.
    void buttonCallback(engine::Ref* sender, unsigned event);

    void initData();
    void checkReltionState();
    void setAssistNum(int n);
    // 0 the bonuses now; a card id the preview of that candidate.
    void refreshMainCard(uint64_t previewCardId);
    int relationNumWithId(uint32_t baseId) const;
    bool sortMonsterCard(const MonsterCard* a, const MonsterCard* b) const;
    bool assistSelestIsTeams(uint64_t cardId) const;
    static bool vectContainData(const std::vector<uint32_t>& list, uint32_t value);
    void showTeamInfo();

    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    void gridCellTouchHighlight(CCGridView* grid, CCGridViewCell* cell, engine::Touch* touch) override;
    void gridCellTouchUnHighlightSpi(CCGridView* grid, CCGridViewCell* cell, bool cancelled) override;
    void gridCellTouched(CCGridView* grid, CCGridViewCell* cell) override;

    int getTeamIndex() const { return _team; }
    bool isReadOnly() const { return _readOnly; }
    const std::vector<card::CardBaseInfo>& getMainCards() const { return _mains; }
    const std::vector<card::CardBaseInfo>& getAssistCards() const { return _assists; }
    const std::vector<int>& getAssistBaseIds() const { return _assistIds; }
    const std::vector<MonsterCard*>& getCandidates() const { return _candidates; }
    const std::vector<int>& getSelectedFlags() const { return _selected; }
    const std::array<MainRelationEffect, kPositions>& getMainEffects() const { return _effects; }
    int getAssistNum() const { return _assistNum; }
    int getMaxAssistNum() const { return _maxAssists; }
    bool isSlotsFull() const { return _slotsFull; }
    bool isTapPending() const { return _tapPending; }
    uint64_t getPreviewCardId() const { return _previewCardId; }
    LieutenantGeneralsCell* getSlotCell(int i) const;
    LieutenantGeneralsInfo* getDetails() const { return _details; }
    CCGridView* getGrid() const { return _grid; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void applyBonds(RelationData* bonds);
    void applyPreviewBonds(RelationData* bonds, uint64_t previewCardId);
    void showPositions(bool preview);
    void sendToggle(const MonsterCard* candidate, bool add);

    engine::Node* _counter = nullptr;
    engine::Node* _tableLayer = nullptr;
    std::array<engine::Node*, kPositions> _slotLayers{};
    ui::PanelBinding _members;

    Zov::Connection _lineUps;
    int _team = -1;
    bool _readOnly = false;
    std::vector<card::CardBaseInfo> _mains;
    std::vector<card::CardBaseInfo> _assists;
    std::vector<int> _assistIds;
    std::vector<MonsterCard*> _candidates;
    std::vector<std::unique_ptr<MonsterCard>> _ownedCards;  // the read-only candidates
    std::vector<int> _selected;
    std::map<uint32_t, int> _bondEntries;
    std::vector<RelationEffect> _potential;
    std::array<MainRelationEffect, kPositions> _effects{};
    // Per position, the strongest capacity of the bond that set its ratio.
    std::array<uint32_t, kPositions> _previewStrongest{};
    uint64_t _previewCardId = 0;
    bool _tapPending = false;
    bool _slotsFull = false;
    int _assistNum = 0;
    int _maxAssists = 0;
    int _previousAssists = 0;
    bool _addedWithoutBond = false;
    uint32_t _lastAddedBaseId = 0;
    std::vector<uint32_t> _completedMembers;
    bool _autoPressed = false;
    uint64_t _lastTapTime = 0;
    std::array<LieutenantGeneralsCell*, kPositions> _slotCells{};  // retained
    LieutenantGeneralsInfo* _details = nullptr;                    // retained
    CCGridView* _grid = nullptr;                                   // retained
};
