#pragma once
// One cell of the assistant generals' candidate grid (layout "LieAssitCell"):
// a candidate card's head with its selection mark and, for a candidate that
// helps no bond of the main heroes, the dimming layer; or, without a card,
// the automatic-assistants button. The grid takes the touches, the cell
// none. Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class HeroHeader;
class MonsterCard;

class LieAssitCell : public CCBIPanel {
    ZOV_PANEL(LieAssitCell, CCBIPanel)

  public:
    static constexpr int kSelectedHeadZ = 50;
    static constexpr int kSelectedMarkZ = 49;
    static constexpr int kDimZ = 100;

    LieAssitCell();
    ~LieAssitCell() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* touch) override;
    // Makes the head once, at the place of "temHeadSp", its button off.
    void onCreate() override;
    void refreshView() override {}

    // A candidate; null makes the automatic-assistants cell.
    void updateDataWithId(const MonsterCard* card);
    void selectedHero(bool selected, int index);
    void setNormalState(bool normal);

    uint64_t getThisId() const { return _cardId; }
    uint32_t getBaseId() const { return _baseId; }
    int getIdx() const { return _index; }
    HeroHeader* getHead() const { return _head; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _headPlace = nullptr;
    engine::Node* _autoPicture = nullptr;
    engine::Node* _selectedMark = nullptr;
    engine::Node* _dim = nullptr;
    ui::PanelBinding _members;

    HeroHeader* _head = nullptr;  // retained, a child of the head place's parent
    uint64_t _cardId = 0;
    uint32_t _baseId = 0;
    int _index = 0;
};
