#pragma once
// One row of the arena rank board (layout "PvpRankCell"): the entry's head,
// name, fighting capacity, rank (its number, or the medal of ranks 1 to 3),
// the row background of the rank and, while the account shows them, the
// membership tags. Refilled with its 1-based row each time the board shows
// it; a touch on the row or its award button opens the entry's line-ups.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
class Sprite;
class ControlButton;
}  // namespace engine
class HeroHeader;

namespace pvp {

// The medal of ranks 1 to 3, else the plate of the other ranks.
const char* rankPlate(uint32_t rank);
// The row background of ranks 1 to 3, else that of the other ranks.
const char* rankBackground(uint32_t rank);
// The font size of a rank's number: 55 up to 99, 50 up to 999, 40 up to
// 9999, 35 above.
float rankFontSize(uint32_t rank);

}  // namespace pvp

class PvpRankCell : public CCBIPanel {
    ZOV_PANEL(PvpRankCell, CCBIPanel)

  public:
    static constexpr int kTagZOrder = 5;

    PvpRankCell();
    ~PvpRankCell() override;
    // Hides the tags; makes the head in "UserHeader", its buttons off.
    void onCreate() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // A row leaves its touches to the list's table, which taps, drags and
    // highlights it (the buttons on it still take their own).
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // Shows board entry row - 1 (nothing outside the board).
    void updateCell(int row);
    // The row's touch: another player's entry asks for the line-ups (2194);
    // the player's own shows the own line-ups in the popup on the board.
    void buttonCallBack();

    int getRow() const { return _row; }
    HeroHeader* getHead() const { return _head; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void onButton(engine::Ref* sender, unsigned event);

    int _row = 0;
    HeroHeader* _head = nullptr;  // retained
    engine::LabelTTF* _userName = nullptr;
    engine::LabelBMFont* _fightNum = nullptr;
    engine::LabelTTF* _rankNum = nullptr;
    engine::Sprite* _randNumSprite = nullptr;
    engine::Node* _userHeader = nullptr;
    engine::ControlButton* _awardBtn = nullptr;
    engine::Sprite* _cellBkgSprite = nullptr;
    engine::Sprite* _vipTagSp = nullptr;
    engine::Sprite* _svipTagSp = nullptr;
    ui::PanelBinding _members;  // the bound nodes above, by name
};
