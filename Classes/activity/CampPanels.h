#pragma once
// The camp hub ("Camp") with its three tabs, and the bun-eating screens: the
// tab ("CampChiBaoZi"), the game ("ChiBaoZi") and its result ("ChiBaoZiGet").
// The hub's selected tab is the treasure-hunt store's camp tab, so it
// survives closing; the hub follows the store's log lines and penalty-boss
// numbers and the session's can-eat flag while on screen. The game counts
// its time on a clock of its own that the engine's frames advance at real
// speed whatever the time scale its fast taps set (the engine's virtual
// clock in tests).
#include <array>
#include <cstdint>
#include <string>

#include "AnimateNode.h"
#include "CCBIPanel.h"
#include "CCExtSprite.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class CampChiBaoZi;
class XunBaoDoing;
class XunBaoMain;
namespace engine {
class ControlButton;
class Layer;
class LayerColor;
class LabelTTF;
class ProgressTimer;
class Sprite;
}  // namespace engine

// The camp hub: treasure hunt (tab 0), bun eating (tab 1), penalty boss (tab 2).
class CampPanel : public CCBIPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
    ZOV_PANEL(CampPanel, CCBIPanel)

  public:
    static constexpr int kTabs = 3;
    static constexpr int kButtonTag = 900;
    static constexpr float kCellSide = 116.0f;
    CampPanel();
    ~CampPanel() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    // Asks for the bun-eating and penalty-boss states, then redraws.
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    void refreshTableView();
    void refreshXunbaoLayer();
    // Redraws every tab button and the bun-eating tab.
    virtual void updataRewardBtn();
    // A touch on tab t.
    void touchTab(int t);
    engine::TableView* getTableView() const { return _table; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    Panel* getTabPanel(const std::string& className) const;

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView* /*view*/) override {}
    void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    // The tab panel of that slot, built (into `area`) when it is missing or
    // was removed; null when it cannot be built.
    Panel* tabPanel(Panel*& slot, const char* className, engine::Node* area, bool registered);
    void setTitle(const char* frame);

    engine::Layer* _xunBaoLayer = nullptr;    // retained
    engine::Layer* _chiBaoZiLayer = nullptr;  // retained
    engine::Layer* _xingBuLayer = nullptr;    // retained
    engine::LayerColor* _upLayer = nullptr;   // retained
    engine::Sprite* _titleSp = nullptr;       // retained
    ui::PanelBinding _members;
    engine::TableView* _table = nullptr;  // retained
    Panel* _chiBaoZi = nullptr;           // retained
    Panel* _xunBaoMain = nullptr;         // retained
    Panel* _xunBaoDoing = nullptr;        // retained
    Panel* _xunBaoReward = nullptr;       // retained
    Panel* _xingBu = nullptr;             // retained
    Zov::Connection _canEat;
    Zov::Connection _searchText;
    Zov::Connection _penalty;
};

// The bun-eating tab: start when eating is open, a not-meal-time text else.
class CampChiBaoZi : public CCBIPanel {
    ZOV_PANEL(CampChiBaoZi, CCBIPanel)

  public:
    CampChiBaoZi();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override;
    // 1 opens the game full screen and closes the hub.
    void press(int tag);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::LabelTTF* _notTime = nullptr;        // retained
    engine::ControlButton* _startEat = nullptr;  // retained
    ui::PanelBinding _members;
};

// The bun-eating game.
class EatBunsLayer : public CCBIPanel, public CCExtSpriteDelegate, public AnimateCompletedDelegate {
    ZOV_PANEL(EatBunsLayer, CCBIPanel)

  public:
    static constexpr int kTapSound = 1031;
    static constexpr unsigned int kFirstStartRow = 11;
    static constexpr unsigned int kFirstEndRow = 12;
    static constexpr unsigned int kSecondStartRow = 13;
    static constexpr unsigned int kSecondEndRow = 14;
    static constexpr unsigned int kLengthRow = 15;
    static constexpr unsigned int kFullCountRow = 4;
    static constexpr int kCountdownZOrder = 100;
    static constexpr float kIdleReset = 0.5f;
    EatBunsLayer();
    ~EatBunsLayer() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // The meal's state (2171): stores the best count and the share (percent
    // × 100) in the session data, shows them, and opens or closes eating.
    void updateLayerInfo(bool canEat, uint32_t best, uint32_t share);
    void updateLayer();
    void updateProgress();
    void enableEat();
    void disableEat();
    void resetGame();
    // 1 starts a game, 2 closes.
    void press(int tag);
    void ExtSpriteTouchBegin(int id) override;
    void ExtSpriteTouched(int /*id*/) override {}
    using CCBIPanel::completedAnimationSequenceNamed;
    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                         bool isLoop) override;
    // The countdown after a frame: the clock's whole seconds since the reference.
    void countDown();
    void timeUp();
    bool getFromTask() const { return _fromTask; }
    void setFromTask(bool fromTask) { _fromTask = fromTask; }
    int getEnterType() const { return _enterType; }
    void setEnterType(int type) { _enterType = type; }

    int getEaten() const { return _eaten; }
    int getSecondsLeft() const { return _secondsLeft; }
    bool isPlaying() const { return _running; }
    float getTapSpeed() const { return _tapSpeed; }
    uint64_t clockMs() const { return _clockMs; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    AnimateNode* getHint() const { return _hint; }
    AnimateNode* getBun() const { return _bun; }
    AnimateNode* getEater() const { return _eater; }
    // The next meal window's start and end texts, "%s:%s:00", for a server
    // time of `minuteOfDay` minutes after midnight.
    static std::array<std::string, 2> nextWindow(int minuteOfDay);

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    void tick(float dt);
    void updateEatBuns(float dt);
    void showCountdown(const char* timeline);
    void dropCountdown();
    void showLeft();

    engine::LabelTTF* _userMaxEat = nullptr;       // retained
    engine::LabelTTF* _cityMaxEat = nullptr;       // retained
    engine::LabelTTF* _currentEat = nullptr;       // retained
    engine::LabelTTF* _currentEatTitle = nullptr;  // retained
    engine::LabelTTF* _leftTime = nullptr;         // retained
    engine::LabelTTF* _leftTimeTitle = nullptr;    // retained
    engine::LabelTTF* _firstTime = nullptr;        // retained
    engine::LabelTTF* _secondTime = nullptr;       // retained
    engine::LabelTTF* _nextBegin = nullptr;        // retained
    engine::LabelTTF* _nextEnd = nullptr;          // retained
    engine::Sprite* _progressTmp = nullptr;        // retained
    engine::Node* _progressNode = nullptr;         // retained
    engine::Node* _leftBtnNode = nullptr;          // retained
    engine::Node* _rightBtnNode = nullptr;         // retained
    engine::Node* _eatAnimateNode = nullptr;       // retained
    engine::Node* _bunAnimateNode = nullptr;       // retained
    engine::LayerColor* _endLayer = nullptr;       // retained
    engine::ControlButton* _startBtn = nullptr;    // retained
    engine::ControlButton* _closeBtn = nullptr;    // retained
    ui::PanelBinding _members;
    engine::ProgressTimer* _progress = nullptr;  // retained
    std::array<CCExtSprite*, 2> _tapButtons{};   // retained
    AnimateNode* _eater = nullptr;               // retained
    AnimateNode* _bun = nullptr;                 // retained
    AnimateNode* _hint = nullptr;                // retained
    AnimateNode* _countdown = nullptr;           // retained: the last countdown shown
    int _best = 0;
    int _share = 0;
    int _eaten = 0;
    int _fullCount = 0;
    float _tapSpeed = 1.0f;
    bool _hintArmed = false;
    bool _tapped = false;
    uint64_t _lastTapMs = 0;
    int _secondsLeft = 0;
    uint64_t _referenceSecond = 0;
    bool _counting = false;      // the countdown runs from the reference second
    bool _startPending = false;  // it starts on the next frame
    bool _fromTask = false;
    int _enterType = 0;
    bool _running = false;
    bool _reported = false;
    // Real milliseconds since the panel was built, advanced every frame.
    uint64_t _clockMs = 0;
    double _clockRest = 0.0;
};

// The popup of a meal's result, with the share button.
class EatBunsGetLayer : public CCBIPanel {
    ZOV_PANEL(EatBunsGetLayer, CCBIPanel)

  public:
    static constexpr const char* kShareOk = "GAME_SHARE_OK";
    static constexpr int kNoSharePlatform = 3;
    EatBunsGetLayer();
    ~EatBunsGetLayer() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    // Shows the stamina gained, the buns eaten and the share beaten (percent ×
    // 100) and the top-eater icon; stores buns eaten and share in the session data.
    void initView(uint32_t tili, bool top, uint32_t eaten, uint32_t share);
    // 8 closes back to the camp hub, 1 shows the share card.
    void press(int tag);
    // The share as the screens show it: "%0.2f%%" of share / 100.
    static std::string shareText(uint32_t share);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::LabelTTF* _textLabel = nullptr;      // retained
    engine::LabelTTF* _eatNumLabel = nullptr;    // retained
    engine::LabelTTF* _beyondCity = nullptr;     // retained
    engine::Sprite* _eatTopIcon = nullptr;       // retained
    engine::Node* _shareNode = nullptr;          // retained
    engine::Node* _okBtnNode = nullptr;          // retained
    engine::ControlButton* _shareBtn = nullptr;  // retained
    ui::PanelBinding _members;
};
