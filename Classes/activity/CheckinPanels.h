#pragma once
// The monthly sign-in's panels: the calendar ("Checkin"), its day cells, the
// gift box popup, the rules popup, the make-up popup, the VIP popup and the
// frame that hosts the calendar. The calendar asks for the month when it is
// created and redraws from the sign-in store while on screen; the popups
// show what they were given and are not redrawn by later replies. A button's
// meaning is its tag in the one "buttonCallback".
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "massive.pb.h"

namespace engine {
class ControlButton;
class Layer;
class LabelTTF;
class LabelBMFont;
class ProgressTimer;
class Sprite;
}  // namespace engine

class AnimateNode;
class HeroHeader;

// The month's calendar: five days to a row, the signed days, the bar towards
// the fourth box, the four boxes and the membership bonus line.
class CheckinLayer : public CCBIPanel, public CCGridViewDataSource, public CCGridViewDelegate {
    ZOV_PANEL(CheckinLayer, CCBIPanel)

  public:
    static constexpr int kColumns = 5;
    static constexpr int kBoxes = 4;
    static constexpr int kCellTag = 999;
    static constexpr int kGridZOrder = 2;
    // Above this many signed days every refresh scrolls the grid to its start.
    static constexpr int kScrollBackAfter = 20;

    CheckinLayer();
    ~CheckinLayer() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // Once: the grid, the bar, the box animations and captions, the request.
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;
    void gridCellTouched(CCGridView* grid, CCGridViewCell* cell) override;

    CCGridView* getGrid() const { return _grid; }
    engine::ProgressTimer* getBar() const { return _bar; }
    AnimateNode* getBoxAnimation(int box) const {
        return box >= 1 && box <= kBoxes ? _boxes[box - 1] : nullptr;
    }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Layer* _gridViewLayer = nullptr;
    engine::Node* _gridBgNode = nullptr;
    engine::Sprite* _checkinSp = nullptr;
    engine::LabelTTF* _checkinDayLabel = nullptr;
    engine::Sprite* _rewardSp[kBoxes] = {};
    engine::LabelTTF* _giftCaption[kBoxes] = {};
    engine::Node* _vipNode = nullptr;
    engine::Node* _vipTagSpNode = nullptr;
    engine::Node* _sVipTagSpNode = nullptr;
    engine::LabelTTF* _vipGetNumLabel = nullptr;
    engine::Sprite* _vipGetIconSp = nullptr;
    ui::PanelBinding _members;
    CCGridView* _grid = nullptr;            // retained
    engine::ProgressTimer* _bar = nullptr;  // retained
    AnimateNode* _boxes[kBoxes] = {};       // retained
    Zov::Connection _data;
    Zov::Connection _summary;
};

// One calendar day: its reward, its number and its state.
class Checkincell : public CCBIPanel {
    ZOV_PANEL(Checkincell, CCBIPanel)

  public:
    enum eCheckinCellStatus { kPlain = 0, kSignToday = 1, kMakeUp = 2, kSigned = 3 };

    Checkincell();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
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

// The popup of one gift box: days, price, the second purchase's VIP level,
// up to five of its contents, and the buy button.
class CheckinBox : public CCBIPanel {
    ZOV_PANEL(CheckinBox, CCBIPanel)

  public:
    static constexpr int kSlots = 5;

    CheckinBox();
    ~CheckinBox() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // Once: the five headers at the reward slots, hidden.
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    // Fills the popup for box 1 to 4.
    void updateLayer(int box);
    void setBoxId(int box) { _box = box; }
    // The buy button: the purchase, or the VIP popup on the top UI layer when
    // the second purchase needs a higher VIP level.
    void clickBuy();

    HeroHeader* getHeader(int slot) const { return slot >= 0 && slot < kSlots ? _headers[slot] : nullptr; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::LabelTTF* _dayLabel = nullptr;
    engine::LabelTTF* _priceTag = nullptr;
    engine::LabelTTF* _vipLabel = nullptr;
    engine::Node* _rewardLayer[kSlots] = {};
    engine::ControlButton* _buyBtn = nullptr;
    ui::PanelBinding _members;
    HeroHeader* _headers[kSlots] = {};  // retained
    int _box = 0;
};

// The rules popup; its text is all in its layout.
class CheckinInstr : public CCBIPanel {
    ZOV_PANEL(CheckinInstr, CCBIPanel)

  public:
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void buttonCallback(engine::Ref* sender, unsigned event);
};

// The make-up popup: its cost, the make-ups left and the offers that apply.
class CheckinTipD : public CCBIPanel {
    ZOV_PANEL(CheckinTipD, CCBIPanel)

  public:
    CheckinTipD();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void initLayerData(const massive::ResponseSignInTimesCmd& offer);
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    massive::ResponseSignInTimesCmd _offer;

  private:
    engine::Node* _userCardNode = nullptr;
    engine::Node* _buyCardNode = nullptr;
    engine::Node* _buyVipNode = nullptr;
    engine::Node* _diamondNode = nullptr;
    engine::LabelTTF* _diamondNumLabel = nullptr;
    engine::LabelTTF* _allDiamondNumLabel = nullptr;
    engine::LabelTTF* _buyTimesLabel = nullptr;
    engine::LabelTTF* _vipStrLabel = nullptr;
    engine::LabelTTF* _vipTimesLabel = nullptr;
    engine::LabelTTF* _tipsLabel = nullptr;
    ui::PanelBinding _members;
};

// The popup that names the VIP level a box's second purchase needs.
class CheicinVIP : public CCBIPanel {
    ZOV_PANEL(CheicinVIP, CCBIPanel)

  public:
    CheicinVIP();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void initLayerByData(int vipLevel);
    void buttonCallback(engine::Ref* sender, unsigned event);

  protected:
    int _vipLevel = 0;
    std::string _text;

  private:
    engine::LabelTTF* _strLabel = nullptr;
    ui::PanelBinding _members;
};

// The frame that hosts the calendar.
class CheckInBegin : public CCBIPanel {
    ZOV_PANEL(CheckInBegin, CCBIPanel)

  public:
    CheckInBegin();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void buttonCallback(engine::Ref* sender, unsigned event);

  private:
    engine::Layer* _checkinLayer = nullptr;
    ui::PanelBinding _members;
};
