#pragma once
// The cross-server season panel, full screen in the main frame: the open
// season (its number, score, rank, fights and free refreshes left, the time to
// its end) or the closed one (the next season's number and the time to its
// start), the four opponent rows (UnitFightMainCell) and the buttons to the
// rankings, the refresh and purchase popups, the shop and the rules. Entering
// asks the server for the season state; while on screen it follows the season
// store and counts down once a second on the director's clock (never asking
// anything: the season opens or closes with the server's next state).
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "CrossServerBattle.pb.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class ControlButton;
class LabelTTF;
class LayerColor;
class Node;
}  // namespace engine

class UnitFightMainCell;

class UnitFightMainLayer : public CCBIPanel, public ui::FrameNeedsOwner {
    ZOV_PANEL(UnitFightMainLayer, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::wholeScreen(); }

  public:
    static constexpr int kRows = 4;
    // The main frame's feature-effect flag of the season's new mark.
    static constexpr int kNewFlag = 6;
    static constexpr uint32_t kNewFlagSeen = 2;
    // Tags of "buttonCallBack".
    static constexpr int kRankTag = 1;
    static constexpr int kRefreshTag = 2;
    static constexpr int kShopTag = 3;
    static constexpr int kRuleTag = 4;
    static constexpr int kBuyTag = 5;

    UnitFightMainLayer();
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // Where closing returns to: 0 the game-mode list, else the task panel.
    virtual int getEnterType() const { return _enterType; }
    virtual void setEnterType(int type) { _enterType = type; }

    // Everything again from the season state.
    virtual void updateLayer();
    // The once-a-second countdown.
    void tick(float dt);
    void buttonCallback(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);

    UnitFightMainCell* getRow(int index) const;

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    void updateOpenBlock();

    int _enterType = 0;
    std::array<UnitFightMainCell*, kRows> _rows{};
    engine::LabelTTF* _finishTime = nullptr;
    engine::LabelTTF* _gameNums = nullptr;
    engine::LabelTTF* _curScore = nullptr;
    engine::LabelTTF* _curRank = nullptr;
    engine::LabelTTF* _fightNum = nullptr;
    engine::LabelTTF* _refreshNum = nullptr;
    engine::Node* _refreshTipNode = nullptr;
    engine::LabelTTF* _refreshTipLabel = nullptr;
    engine::ControlButton* _refreshBtn = nullptr;
    engine::Node* _openTipNode = nullptr;
    engine::Node* _closeTipNode = nullptr;
    engine::LabelTTF* _openGameNum = nullptr;
    engine::LabelTTF* _openFinishTime = nullptr;
    std::array<engine::LayerColor*, kRows> _targetCells{};
    int _lastSecond = 0;
    int _secondsToEnd = 0;
    int _secondsToStart = 0;
    bool _shownOpen = true;
    ui::PanelBinding _members;  // the bound nodes above, by name

  private:
    std::vector<Zov::Connection> _connections;
};
