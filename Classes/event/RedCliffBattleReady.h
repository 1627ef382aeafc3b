#pragma once
// The Dav Ozedi line-up ("RedCliffBattleReady"), opened on the map panel by
// the stage view's fight button: the player's cards four to a page, the four
// line-up slots, the stage's enemies, both sides' power, the stage buff and
// the heroes it favours, and, in a guild, the mercenary hire. A card is
// placed by a tap (first free slot) or a drag onto a slot; placed heroes are
// swapped by a drag and removed by a tap. The same hero never stands twice.
// While on screen it redraws when the card store's mercenary changes. The
// fight button sends the line-up with the stage (battle::StartChibiBattle).
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"
#include "Signal.h"

class AnimateNode;
class HeroHeader;
class MonsterCard;
class RedCliffHeroCell;

namespace engine {
class ControlButton;
class Sprite;
class Touch;
}  // namespace engine

class RedCliffBattleReady : public CCBIPanel, public ui::FrameNeedsOwner {
    ZOV_PANEL(RedCliffBattleReady, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::wholeScreen(); }

  public:
    static constexpr int kSlots = 4;
    static constexpr int kPerPage = 4;
    static constexpr float kCellOffset = 66.0f;
    static constexpr int kEmptyError = 17003;
    static constexpr int kFullError = 17004;
    static constexpr int kDeadError = 17005;
    static constexpr int kCannotJoinError = 17006;
    static constexpr int kFightWait = 15;
    // The "source" of element 0 of a stage buff's effect list: false without one.
    static bool buffSource(const std::string& effect, std::string* source);
    // The grid position sent for slot 1-4.
    struct Position {
        uint32_t x;
        uint32_t y;
    };
    static Position slotPosition(int slot);

    RedCliffBattleReady();
    ~RedCliffBattleReady() override;

    void setMapId(int mapId) { _mapId = mapId; }
    int getMapId() const { return _mapId; }

    // Rebuilds the whole panel.
    void refreshView() override;
    // The card list and the cards' line-up flags.
    void updateChiBiData();
    void removeZhuzhenFromChiBiList(uint64_t cardId);
    static bool buffForCard(const std::string& target, uint32_t baseId);
    void refreshGeneralLayer(int, int) {}

    // Tags 1 fight, 5 previous page, 6 next page, 8 close.
    void buttonCallback(engine::Ref* sender, unsigned event);
    void pressButton(int tag);
    void clickCallHelp(engine::Ref* sender, unsigned event);

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void ccTouchCancelled(engine::Touch* /*touch*/) override {}

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // --- what is shown -------------------------------------------------------
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    int getCurrentPage() const { return _page; }
    int getPageCount() const;
    const std::vector<MonsterCard*>& getCardList() const { return _cards; }
    // Slot 1-4's card id (0 empty).
    uint64_t getSlotId(int slot) const;
    uint64_t getMercenaryId() const { return _mercenaryId; }
    const std::vector<uint32_t>& getBaseIds() const { return _baseIds; }
    HeroHeader* getListHead(int place) const;        // place 0-3
    RedCliffHeroCell* getSlotCell(int slot) const;   // slot 1-4
    RedCliffHeroCell* getEnemyCell(int unit) const;  // unit 1-4 in message order
    AnimateNode* getDragImage() const { return _dragImage; }
    // Hero sprite 0-7: list places 0-3, slots 4-7.
    engine::Sprite* getHeroSprite(int index) const;

  private:
    MonsterCard* cardOf(uint64_t id) const;
    bool hasBaseId(uint32_t baseId) const;
    void placeInSlot(int slotIndex, uint64_t id, uint32_t baseId);
    void emptySlot(int slotIndex);
    MonsterCard* touchedListCard() const;
    int slotAt(const engine::Vec2& point) const;
    void drawList();
    void drawSlots();
    void drawEnemies();
    void drawBuff();
    void clearDragImage();

    int _mapId = 0;
    int _page = 1;
    std::vector<MonsterCard*> _cards;  // not owned
    uint64_t _slots[kSlots] = {};
    uint64_t _mercenaryId = 0;
    std::vector<uint32_t> _baseIds;
    int _touched = -1;
    bool _touchedSlot = false;
    bool _dragging = false;
    uint64_t _draggedId = 0;
    AnimateNode* _dragImage = nullptr;           // retained while a list card is dragged
    HeroHeader* _heads[kPerPage] = {};           // retained
    RedCliffHeroCell* _slotCells[kSlots] = {};   // retained
    RedCliffHeroCell* _enemyCells[kSlots] = {};  // retained
    uint32_t _enemyBaseIds[kSlots] = {};

    engine::Sprite* _heroSp[8] = {};
    engine::Sprite* _foeSp[4] = {};
    engine::Node* _curAllNum = nullptr;
    engine::Node* _fightNum = nullptr;
    engine::Node* _foeFightNum = nullptr;
    engine::Node* _buffLabel = nullptr;
    engine::Node* _leftPageBtn = nullptr;
    engine::Node* _rightPageBtn = nullptr;
    engine::Sprite* _buffIcon = nullptr;
    engine::ControlButton* _callHelpBtn = nullptr;
    engine::Node* _zhuzhenLabel = nullptr;
    engine::Node* _hadZhuzhenLabel = nullptr;
    engine::Node* _helpers[kPerPage] = {};
    ui::PanelBinding _members;
    Zov::Connection _zhuzhenChanged;
};
