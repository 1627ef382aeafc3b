#pragma once
// The month's calendar: five days to a row, the signed days, the bar towards
// the fourth box, the four boxes and the membership bonus line.
//
// Part of the monthly sign-in: the calendar asks for the month when it is
// created and redraws from the sign-in store while on screen; the popups show
// what they were given and are not redrawn by later replies. A button's
// meaning is its tag in the one "buttonCallback".
#include <string>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "PanelBinding.h"
#include "Signal.h"

class AnimateNode;
namespace engine {
class Layer;
class LabelTTF;
class ProgressTimer;
class Sprite;
}  // namespace engine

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
