#pragma once
// One calendar day: its reward, its number and its state.
//
// Part of the monthly sign-in: the calendar asks for the month when it is
// created and redraws from the sign-in store while on screen; the popups show
// what they were given and are not redrawn by later replies. A button's
// meaning is its tag in the one "buttonCallback".
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class LabelBMFont;
class Sprite;
}  // namespace engine

class Checkincell : public CCBIPanel {
    ZOV_PANEL(Checkincell, CCBIPanel)

  public:
    enum eCheckinCellStatus { kPlain = 0, kSignToday = 1, kMakeUp = 2, kSigned = 3 };

    Checkincell();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // A row leaves its touches to the list's table, which taps, drags and
    // highlights it (the buttons on it still take their own).
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    // Tag 1: the item information, today's sign-in or the make-up offer.
    void actOnDay();

    int getCellIndex() const { return _day; }
    void setCellIndex(int day) { _day = day; }
    int getCellStatus() const { return _status; }
    void setCellStatus(int status) { _status = status; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* _pinzhiSp = nullptr;
    engine::Sprite* _iconSp = nullptr;
    engine::Sprite* _cellStatus = nullptr;
    engine::Sprite* _patchLabel = nullptr;
    engine::Sprite* _animateSp = nullptr;
    engine::Sprite* _zheZhaoSp = nullptr;
    engine::LabelBMFont* _itemNum = nullptr;
    engine::LabelTTF* _dayLabel = nullptr;
    ui::PanelBinding _members;
    int _day = 0;
    int _status = kPlain;
};
