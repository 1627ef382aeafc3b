#pragma once
// The hero row of every guild mercenary list (layout "Guild_Helper_Cell"):
// the hero's card, name in its quality colour, level, enhancement, stars,
// attack, defence, hit points and fight value, and by its type the dispatch
// button (own heroes; covered below the least level), the hire button (other
// members' mercenaries weaker than the hire limit) or none. The row claims no
// touches; its list's table does nothing on a touch.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "massive.pb.h"

class MonsterGrid;

namespace engine {
class ControlButton;
class LabelBMFont;
class LabelTTF;
class LayerColor;
class Sprite;
class TableView;
class TableViewCell;
}  // namespace engine

class ArmyMercenarycell : public CCBIPanel {
    ZOV_PANEL(ArmyMercenarycell, CCBIPanel)

  public:
    // Row types: where row i comes from and which button it may show.
    static constexpr int kDispatch = 0;   // own heroes to dispatch
    static constexpr int kGuildList = 1;  // the guild's mercenaries, read only
    static constexpr int kHire = 2;       // the guild's mercenaries, for hire
    static constexpr int kConfirm = 3;    // the hero of the hire confirmation

    // A mercenary list's cell at `idx`: the table's reused cell, or a new one
    // holding a row under `tag`. `*row` is that row (null when it did not
    // build), given the index and type and not yet drawn.
    static engine::TableViewCell* listCell(engine::TableView* table, unsigned idx, int type, int tag,
                                           ArmyMercenarycell** row);
    // Guild_settings rows: the hire limit in thousandths of the own best
    // fight, and the least level of a dispatched hero.
    static constexpr unsigned kHireLimitRow = 14;
    static constexpr unsigned kDispatchLevelRow = 20;

    ArmyMercenarycell();
    ~ArmyMercenarycell() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    bool ccTouchBegan(engine::Touch* touch) override;

    void setType(int type) { _type = type; }
    int getType() const { return _type; }
    virtual int getCurrentindex() const { return _currentindex; }
    virtual void setCurrentindex(int index) { _currentindex = index; }

    // Fills the row from its list by type; an index outside the list leaves it
    // as it was.
    void updateBaseInfo();
    // Fills the row from one card; `ownerName` is the mercenary's owner (hire
    // rows only).
    void setCellData(const massive::UserCardData& card, const std::string& ownerName);

    void clickCallHelpButton(engine::Ref* sender, unsigned event);
    void clickAssignmentButton(engine::Ref* sender, unsigned event);

    MonsterGrid* getHeroGrid() const { return _heroGrid; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    // The steps of setCellData.
    void showStars(int stars);
    void showHireState(const massive::UserCardData& card, const std::string& ownerName);
    bool showDispatchState(const massive::UserCardData& card);
    engine::Sprite* _headPhoto = nullptr;
    engine::Sprite* _stars[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    engine::Sprite* _hide = nullptr;
    engine::LabelTTF* _nameLabel = nullptr;
    engine::LabelBMFont* _lv = nullptr;
    engine::LabelTTF* _jinjieNum = nullptr;
    engine::LabelBMFont* _attack = nullptr;
    engine::LabelBMFont* _defence = nullptr;
    engine::LabelBMFont* _mHp = nullptr;
    engine::LabelBMFont* _mFight = nullptr;
    engine::ControlButton* _callhelp = nullptr;
    engine::ControlButton* _assignment = nullptr;
    engine::Sprite* _inLine = nullptr;
    engine::LayerColor* _assignmentHide = nullptr;
    engine::Sprite* _tooManyStar = nullptr;
    ui::PanelBinding _members;

    int _type = kDispatch;
    int _currentindex = 0;
    MonsterGrid* _heroGrid = nullptr;  // retained, a child of headPhoto's parent
};
