#pragma once
// The main frame of the scene "GameMainUi" (layout "MainUIBottom"): the
// information bar at the top, the bottom bar with six tabs and a few extra
// buttons, and the feature host, a PanelMultiplex that shows one feature panel
// at a time with a back history. Nearly every feature opens its panel through
// `mainUISwitchToWithName`, `goBack` and `switchToWholeScreen`. On entry the
// frame routes to the panel a battle was started from (the session data's
// return panel, else the panel history), shows the platform notice once after
// 1.0 s and watches the zone's resource version once a second.
//
// The information bar at the top (GameMainUiInfoBar.cpp) shows the name,
// level, balances (in their units, or counted up with a sound on a rise), exp
// and stamina with the stamina countdown, the VIP picture and the member
// tags; the frame also carries the bottom bar's red points and "new" badges,
// the mail badge, the top bar's buttons and the flying coins of a resident's
// tribute. While on screen the bar follows the main record, the stored
// recruit values, the line-ups, each single card record, the hero exchanges
// and the new equipment's fighting capacity; its task badge the task store;
// its "new" badges the dungeon progress and the modes' markers; its campaign
// point the expedition red point; its mail badge the stored mails. Calls into
// the shell and into feature panels go through mainscreen::MainServices. Main
// thread only.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class ControlButton;
class FiniteTimeAction;
class Label;
class LabelBMFont;
class LabelTTF;
class Layer;
class LayerColor;
class Scale9Sprite;
class Sprite;
}  // namespace engine
class AnimateNode;
class PanelMultiplex;

class GameMainUi : public CCBIPanel {
    ZOV_PANEL(GameMainUi, CCBIPanel)

  public:
    static constexpr int kTabCount = 6;
    static constexpr float kDesignWidth = 640.0f;
    static constexpr float kDesignHeight = 960.0f;
    // The host's y in normal mode, above the bottom bar.
    static constexpr float kNormalY = 106.0f;
    static constexpr int kHostTag = 100;
    static constexpr int kEdgeZOrder = 1000;
    static constexpr int kRoleInfoZOrder = 999;
    // Two accepted clicks are at least this many milliseconds apart.
    static constexpr uint64_t kClickInterval = 350;
    // The host's first panel and the bottom bar's first current tab.
    static constexpr const char* kFirstPanel = "CopyFunEnum";
    static constexpr int kFirstTab = 2;

    GameMainUi();
    ~GameMainUi() override;

    // --- the panel ------------------------------------------------------------
    void onCreate() override;
    // The tabs with tab 2 selected, the top bar, the host made once at
    // (0, 106) showing "CopyFunEnum", the backgrounds and the badges.
    void refreshView() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    // --- the feature host -------------------------------------------------------
    // The host (retained), or null before the first refreshView.
    PanelMultiplex* getMainPanel() const { return _host; }
    void setMainPanel(PanelMultiplex* host);
    // Forgets the host's history; nothing without a host.
    void cleanHistory();
    // The class name of the hosted feature panel; empty without a host.
    std::string getCurGameMainUiPanel() const;

    // --- layout and mode --------------------------------------------------------
    void showTopAndBottom(bool top, bool bottom);
    // Full: host at (0, 0). Not full: host at (0, 106) with both bars shown.
    // Nothing without a host.
    virtual void switchToWholeScreen(bool full);
    virtual void setCityMode(bool city);
    bool isCityMode() const { return _cityMode; }
    void reloadUIBkg();
    void setMainPanelZorder(int z);

    // --- navigation (panel class names of the registry) ---------------------
    // Shows a feature panel in the host: at (0, 0) full screen, else at
    // (0, 106) with both bars; "Recharge" needs function 13.
    virtual void mainUISwitchToWithName(const std::string& name, bool full);
    // Host to (0, 106), then back to the previous panel; false without a
    // host or history.
    bool goBack();
    // Plain host switches (no change of position or bars); nothing without a host.
    void switchInPlace(const std::string& name) { hostSwitch(name); }
    void organizeTeams();
    void deveMonPanel();
    void deveMonMainPanel();
    void deveAniPanel();
    void evoStartPanel();
    void evoMainPanel();
    void evoSelectPanel();
    void evoAniPanel();
    void openMonBag();
    void switchToPVE2();
    void editTeams(int team, int slot);
    virtual void switchToHero();
    void switchToGacha();
    virtual void switchToRob();
    static void switchToPvpMain();
    // Function 7 unlocked: "UnitFightMainLayer" full screen; else its locked tip.
    virtual void switchToUnitFight();
    // Asks for the Dav Ozedi map's mercenaries and shows the map full screen.
    virtual void switchToRedBattle();
    // The stage-entry pop-up on the top UI layer, centred; type 1 and 3 kept,
    // any other becomes 2.
    void saoDangAction(int stageId, int type);
    // Leaves for a dungeon battle: the top UI layer's transition, the host's
    // history forgotten, an open item tip hidden.
    void turnToGameScene(int stageId);
    void initLoginRewardPanel();
    void addOpenShopPanel();
    virtual void updateGuideButtonAnimate();

    // --- the panels' declarations (ui::FrameNeeds) -------------------------------
    // A panel came on stage: its needs are applied and what they replaced is
    // kept. A panel of the host that declares nothing only marks the kept
    // modes as replaced, so its arrival is never undone by a leaving panel.
    void applyNeeds(Panel& panel, const ui::FrameNeeds& needs);
    // A declaring panel left: the mode it replaced comes back when nothing
    // changed the frame's mode since it was applied.
    void restoreNeeds(Panel& panel);
    // The host's place, the bars' and the lit bottom button as they are now.
    struct Mode {
        bool wholeScreen = false;
        bool top = true;
        bool bottom = true;
        int litTab = -1;
    };
    Mode currentMode() const;

    // --- the bottom bar -----------------------------------------------------------
    // Draws the six tab icons with `selected` (tag - 1) selected; locked tabs
    // show their locked frame.
    void buttonStateWithInx(int selected);
    // Every navigation button: the sender's tag picks the action.
    void buttonCallback(engine::Ref* sender, unsigned event);
    int getCurrentTab() const { return _currentTab; }
    // The button last drawn lit (tag - 1), -1 for none.
    int getLitTab() const { return _litTab; }

    // --- return from a battle ---------------------------------------------------
    // Reopens the panel the battle was started from (the return panel name,
    // consumed here), else the panel history, else the home screen.
    void SwithFromGameScene();
    // Rebuilds the host history from the panel history and reopens the
    // newest panel when it is the hero panel or the exchange.
    void cachePanelsShow();

    // --- timers -----------------------------------------------------------------
    // The resource-version watch, every 1.0 s from entry.
    void onPrepareGameData(float dt);
    // The platform notice, once 1.0 s after entry.
    void showNotice(float dt);

    // --- the information bar, badges and top-bar actions -----------------------
    // The bar's four balances.
    enum class Counter { Coins, Diamonds, Merit, Fight };
    // A balance's fixed text above its thresholds: "%d亿" of value / 10^8 over
    // 100,000,000 for coins and diamonds, else "%d万" of value / 10,000 over
    // 100,000; empty when the value is counted instead.
    static std::string counterText(Counter counter, int64_t value);
    // The name, level, balances, exp, stamina, recruit point, VIP picture and
    // member tags from the player data; nothing without a main record.
    virtual void reloadPlayerInfo();
    void refreshExpData();
    void refreshTiLi();
    // Every second while entered: the stamina countdown, and an open profile.
    virtual void scheduleCDTime(float dt);
    // "%02d:%02d" of the seconds.
    static void getCDTime(unsigned seconds, std::string& text);
    // Lights the task badge: daily missions unlocked and a vitality chest or
    // a daily reward waiting, or target tasks unlocked and a target reward
    // waiting.
    virtual void updateTaskRedTipState();
    bool isTaskRedTipShown() const { return _taskRedTip; }
    // The "new" badges of the dungeon and campaign tabs, and the campaign point.
    virtual void updateNewSpriteState();
    virtual void updateZhengZhanRedTipState();
    void updateHasNewMail();
    // The red points once made (tasks, recruit, campaign), or null.
    AnimateNode* getTaskPoint() const { return _taskPoint; }
    AnimateNode* getGachaPoint() const { return _gachaPoint; }
    AnimateNode* getZhengZhanPoint() const { return _zhengZhanPoint; }
    // The top bar's buttons; each but the mail stops in a zero-income period.
    virtual void clickBuyStrength(engine::Ref* sender);
    void clickBuyGem(engine::Ref* sender);
    void clickAddMoney(engine::Ref* sender);
    void clickMail(engine::Ref* sender, unsigned event);

    // One flying coin as drawn: three jumps, a 0.2 s move, a 0.2 s wait, a
    // curve to the target and a 0.2 s fade before it leaves.
    struct CoinFlight {
        static constexpr float kMoveSeconds = 0.2f;
        static constexpr float kWaitSeconds = 0.2f;
        static constexpr float kFadeSeconds = 0.2f;
        struct Jump {
            float seconds = 0;
            engine::Vec2 by;
            float height = 0;
        };
        Jump jumps[3];
        engine::Vec2 moveBy;
        float bezierSeconds = 0;
        engine::Vec2 control;  // both control points
        engine::Vec2 to;
    };
    // Draws a flight of a kind (1 to the left, 2 to the right) from the
    // frame's own generator.
    CoinFlight planCoinFlight(int kind, const engine::Vec2& from, const engine::Vec2& to);
    // The actions of one drawn flight.
    engine::FiniteTimeAction* getGoldAction(int kind, const engine::Vec2& from, const engine::Vec2& to);
    // A resident's tribute: 24 coins from the child of the source tag to the
    // child of tag 3, and with a count above 1 a diamond to the child of tag 4.
    // Nothing without those children. The reward is not read.
    void showResidentAct(int sourceTag, int reward, int count);
    void seedCoins(uint32_t seed) { _coinRandom.seed(seed); }

  private:
    // Sets a sprite's frame by name; an unknown frame toasts its name and
    // leaves the sprite as it was.
    static void showFrame(engine::Sprite* sprite, const std::string& frame);
    // The host's switch with history; nothing without a host.
    void hostSwitch(const std::string& name);
    void placeHost(float y);
    // The locked tip of a function (its unlock level and stage, when either is set).
    static void showLockedTip(int function);
    void logUiSwitch(const char* label);
    // A bottom tab pressed (1 to kTabCount): it becomes the current tab.
    void enterTab(int tag);
    void switchToTasks();
    void showRoleInfo();

    engine::Sprite* _teamSprite[kTabCount] = {};  // retained: "teamSprite0" .. "teamSprite5"
    engine::LabelTTF* _nameLabel = nullptr;
    engine::LabelBMFont* _levelBmLabel = nullptr;
    engine::LabelBMFont* _jinBiBmFont = nullptr;
    engine::LabelBMFont* _baoShiBmFont = nullptr;
    engine::LabelTTF* _expBMFont = nullptr;
    engine::Scale9Sprite* _expSprite = nullptr;
    engine::LabelBMFont* _tiliBMFont = nullptr;
    engine::Scale9Sprite* _tiliSprite = nullptr;
    engine::LabelBMFont* _gongxunBMFont = nullptr;
    engine::LabelBMFont* _fightpoint = nullptr;
    engine::LayerColor* _colorBkg = nullptr;
    engine::Sprite* _topBkgSprite = nullptr;
    engine::Sprite* _downBkgSprite = nullptr;
    engine::LabelTTF* _gonggaoLabel = nullptr;
    engine::ControlButton* _memBtn = nullptr;
    engine::LabelBMFont* _cdTimeText = nullptr;
    engine::Sprite* _max = nullptr;
    engine::Sprite* _plus = nullptr;
    engine::Sprite* _hasNewMail = nullptr;
    engine::Layer* _normLayer = nullptr;
    engine::Layer* _cityLayer = nullptr;
    engine::Layer* _topUiLayer = nullptr;
    engine::Sprite* _vipTagSp = nullptr;
    engine::Sprite* _sVipTagSp = nullptr;
    engine::Sprite* _vipNum = nullptr;
    engine::Sprite* _hasFinishTask = nullptr;
    engine::Sprite* _gachaSp = nullptr;
    engine::Sprite* _hasFinishZhengZhan = nullptr;
    engine::Sprite* _fubenNew = nullptr;
    engine::Sprite* _zhengzhanNew = nullptr;
    ui::PanelBinding _members;  // the layout members above, by name (all retained)

    PanelMultiplex* _host = nullptr;     // retained
    engine::Node* _guideHand = nullptr;  // retained, made on first need
    bool _cityMode = false;
    int _currentTab = kFirstTab;
    uint64_t _lastClickTime = 0;
    std::vector<Zov::Connection> _connections;
    bool _taskRedTip = false;
    int _litTab = -1;

    // What each declaring panel on stage replaced, oldest first, with the
    // mode count right after it applied its needs.
    struct KeptMode {
        const Panel* panel;
        Mode before;
        unsigned changes;
    };
    std::vector<KeptMode> _keptModes;
    unsigned _modeChanges = 0;  // every change of place, bars or lit button

    // The information bar's own parts.
    void updateCounter(engine::Node* label, Counter counter, int64_t value);
    void updateGachaRedPoint();
    // The red point of an anchor, made on first need beside it; null when it
    // cannot be made.
    AnimateNode* redPoint(AnimateNode*& point, engine::Node* anchor);
    void showRedPoint(AnimateNode*& point, engine::Node* anchor, bool shown);
    uint32_t coinInt();
    double coinRandom();

    AnimateNode* _taskPoint = nullptr;       // retained, made on first need
    AnimateNode* _gachaPoint = nullptr;      // retained, made on first need
    AnimateNode* _zhengZhanPoint = nullptr;  // retained, made on first need
    std::mt19937 _coinRandom{std::random_device{}()};
};
