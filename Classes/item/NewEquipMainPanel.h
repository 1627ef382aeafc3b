#pragma once
// The new-equipment page of the attack line-up (layout "NewEquip"): the four
// heroes, the selected hero's portrait, attributes, four positions, the
// strengthening-set and refining-set tiers, the defence hero that shares the
// set and the red points. A tap on a worn piece opens its tips, on an empty
// position the list of pieces that fit it; the portrait swipes between the
// heroes. While on screen it redraws for each stored assignment (after the
// floating change texts and the fight count) and for the red points, and a
// line-up the server replaced selects the hero whose card changed. Main
// thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class Sprite;
}

class NewEquipCell;
class NewEquipHeroCell;
class NewEquipdef;
struct NewEquipPropChange;

class NewEquipMainPanel : public CCBIPanel, public ui::FrameNeedsOwner {
    ZOV_PANEL(NewEquipMainPanel, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::wholeScreen(); }

  public:
    static constexpr int kPlaces = 4;
    // Taps on a position within this long after entering do nothing.
    static constexpr int64_t kEntryGuardMs = 1000;
    static constexpr float kSwipe = 100.0f;
    static constexpr float kFloatInterval = 0.5f;

    NewEquipMainPanel();
    ~NewEquipMainPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    // Takes the portrait's home position.
    void refreshView() override;

    virtual void updateBaseInfo();
    void updateActiveProp();
    void updateRefineProp();
    void updateRedPointInfo();
    void playPropChangeAni(const std::vector<std::string>& texts, const std::vector<int>& signs);
    void playFightNumAni();
    void goToNextCardPanel(bool next);
    // Set when the panel comes back after a battle.
    virtual void setIsBattle(bool battle) { _isBattle = battle; }
    // Back from a battle: marked so, and drawn.
    void backFromBattle();
    bool isBattle() const { return _isBattle; }

    // The buttons, by the tag of the pressed control (1 to 4 for heroes and positions).
    void clickHero(int tag);
    void clickEquip(int tag);
    void clickBack();
    void clickOneKey();
    void clickDef();

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    NewEquipCell* positionCell(int i) const { return i >= 0 && i < kPlaces ? _equipCells[i] : nullptr; }
    NewEquipHeroCell* heroCell(int i) const { return i >= 0 && i < kPlaces ? _heroCells[i] : nullptr; }
    NewEquipdef* defenceChooser() const { return _def; }
    const engine::Vec2& portraitHome() const { return _home; }

  private:
    void clickHero(engine::Ref* sender, unsigned event);
    void clickEquip(engine::Ref* sender, unsigned event);
    void clickBack(engine::Ref* sender, unsigned event);
    void clickOneKey(engine::Ref* sender, unsigned event);
    void clickDef(engine::Ref* sender, unsigned event);
    void playOneAni(float dt);
    void assignmentStored(const NewEquipPropChange& change);
    void makeCells();
    void fillRefineRow(int row, int star);
    uint64_t selectedCard() const;
    void portraitHomeAgain();

    bool _isBattle = false;
    NewEquipCell* _equipCells[kPlaces] = {};     // children of the placeholders' parents
    NewEquipHeroCell* _heroCells[kPlaces] = {};  // likewise
    std::vector<std::string> _floatTexts;
    std::vector<int> _floatSigns;
    size_t _nextFloat = 0;
    bool _dragging = false;
    float _dragStartX = 0.0f;
    engine::Vec2 _home;
    NewEquipdef* _def = nullptr;  // a child of this panel
    int32_t _lastFight = 0;
    double _enteredAt = 0.0;  // the director's clock, in seconds

    engine::Node* _level = nullptr;
    engine::Node* _name = nullptr;
    engine::Node* _talent = nullptr;
    engine::Node* _fight = nullptr;
    engine::Sprite* _heroImg = nullptr;
    engine::Node* _heroSpots[kPlaces] = {};
    engine::Node* _equipSpots[kPlaces] = {};
    engine::Node* _activeRows[2][4] = {};  // level, attack, defend, blood of tiers 1 and 2
    engine::Node* _refineRows[2][4] = {};  // starlevel, refineatt, refinedef, refinehp
    engine::Node* _ori[3] = {};
    engine::Node* _add[3] = {};
    engine::Sprite* _defIcon = nullptr;
    engine::Sprite* _defFrame = nullptr;
    engine::Node* _cardRedPoints[kPlaces] = {};
    engine::Node* _positionRedPoints[kPlaces] = {};
    ui::PanelBinding _members;  // the layout members above (retained), by name

    Zov::Connection _lineUpReplaced;
    Zov::Connection _assignment;
    Zov::Connection _redPoints;
};
