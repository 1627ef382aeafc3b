#pragma once
// The battle-result screen (layout "BattleEnd"): the stars won, the coins and
// flag stones before and after with the gains counted down, the player's
// level and experience bar, the reward items in a grid of `BattleEndCell`s,
// the membership bonus lines, the no-reward count-down, sharing and the
// confirm button. The layout's star timeline ("1s", "2s", "3s", "none" for a
// sweep) drives the counting ("firstArrow", "secondArrow", "thirdArrow") and
// frees the buttons ("unlockEventBtn"). Confirming leaves the battle, or goes
// back to the stage entry after a sweep. It copies the reward it is given, so
// the caller's record may go at once.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "BattleResultActions.h"
#include "CCBIPanel.h"
#include "CCGridView.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
class Layer;
class LabelBMFont;
class LabelTTF;
class Sprite;
}  // namespace engine

class BattleEndLayer : public CCBIPanel, public CCGridViewDataSource, public CCGridViewDelegate {
    ZOV_PANEL(BattleEndLayer, CCBIPanel)

  public:
    static constexpr int kShareTag = 1;
    static constexpr float kCellSide = 116.0f;
    static constexpr unsigned kColumns = 4;

    BattleEndLayer();
    ~BattleEndLayer() override;

    // Fills the screen from a reward of a battle (`sweep` false: the star
    // timeline plays) or of a sweep (true: the final state at once).
    virtual void updateLayer(const stBattleReward& reward, bool sweep);
    void firstArrow();
    void secondArrow();
    void thirdArrow();
    void unlockEventBtn();
    void confirmBtnEvent(engine::Ref* sender, unsigned event);
    void buttonCallback(engine::Ref* sender, unsigned event);
    // The share went through: the share button is turned off for good.
    virtual void shareSuccCallBack();
    // The next queued new hero flies from its grid cell; with none left the
    // confirm button shows.
    void nextNewCard();
    // Opens the details of the first queued new hero over this screen.
    virtual void cardDetail();
    // The centre of the grid cell showing a hero card of that id, from the
    // grid's top-left corner; (0, 0) when none shows it.
    engine::Vec2 getCellPos(int heroId);
    // The seconds left of the no-reward period, one fewer each second.
    void updataCountDown(float dt);

    bool getHasAddLevelupPanel() const { return _hasAddLevelupPanel; }
    void setHasAddLevelupPanel(bool on) { _hasAddLevelupPanel = on; }
    bool isEventLocked() const { return _eventLocked; }
    CCGridView* getGridView() const { return _gridView; }
    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    bool init() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;
    void onCreate() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;

    // --- the reward grid -----------------------------------------------------
    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;
    void gridCellTouched(CCGridView* grid, CCGridViewCell* cell) override;

  private:
    void playGoldAni();
    void playStonAni();
    void playExpAni();
    void addLevelUpPanel();
    void showMembership();

    engine::LabelBMFont* _goldLabel = nullptr;       // retained
    engine::LabelBMFont* _goldGainLabel = nullptr;   // retained
    engine::LabelBMFont* _stoneLabel = nullptr;      // retained
    engine::LabelBMFont* _stoneGainLabel = nullptr;  // retained
    engine::LabelBMFont* _levelLabel = nullptr;      // retained
    engine::LabelBMFont* _heroExpLabel = nullptr;    // retained
    engine::LabelTTF* _expGainLabel = nullptr;       // retained
    engine::Sprite* _gradeLevelSprite = nullptr;     // retained
    engine::Layer* _cardListLayer = nullptr;         // retained
    engine::Sprite* _expBar = nullptr;               // retained
    engine::ControlButton* _ensureBtn = nullptr;     // retained
    engine::Node* _shareNode = nullptr;              // retained
    engine::LabelTTF* _ensureBtnLabel = nullptr;     // retained
    engine::ControlButton* _shareBtn = nullptr;      // retained
    engine::LabelTTF* _zeroLabel = nullptr;          // retained
    engine::LabelTTF* _timeout = nullptr;            // retained
    engine::Sprite* _vipTag = nullptr;               // retained
    engine::Sprite* _superVipTag = nullptr;          // retained
    engine::Node* _vipNode = nullptr;                // retained
    engine::LabelTTF* _vipExpLabel = nullptr;        // retained
    engine::LabelTTF* _vipMoneyLabel = nullptr;      // retained
    engine::LabelTTF* _vipNameLabel = nullptr;       // retained
    engine::LabelTTF* _doubleDropLabel = nullptr;    // retained
    ui::PanelBinding _members;                       // the layout members above, by name

    bool _eventLocked = false;                  // the confirm and share buttons wait for "unlockEventBtn"
    CCGridView* _gridView = nullptr;            // a child of the list layer once made
    std::map<uint32_t, uint32_t> _rewardItems;  // item id -> count, as the grid shows them
    bool _inBattle = false;                     // the reward came from a battle, not a sweep
    std::unique_ptr<stBattleReward> _reward;    // the copy shown (never null)
    int _levelNum = 0;
    int _zeroTime = 0;                 // seconds left of the no-reward period
    bool _hasAddLevelupPanel = false;  // set once, never cleared
};
