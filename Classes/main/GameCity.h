#pragma once
// The home city (layout "City"): a wide picture the player drags sideways,
// with seven tappable buildings whose art and places come from the city
// tier's row of city_main, their collect markers, the weather, the daily
// tribute animation and the zero-income, timed-gift and activity-push
// countdowns; over it lie the menu buttons and badges. While it is on screen
// it follows its stores: the main record, the VIP level and the sign-in
// summary its reward red point, the residents the houses' marker, the bun
// flag the camp's, the timed gift its button and countdown, a resident
// ready, the meal times, the treasure hunt, the castle war and the stamina
// gifts a full refresh, the money tree its tree, the activities its activity
// badge, the handbook its handbook badge and the stored mails its new-mail
// mark. What it asks of the shell and of feature
// panels goes through mainscreen::MainServices. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "AnimateNode.h"
#include "CCBIPanel.h"
#include "CCExtSprite.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/core/Geometry.h"

namespace engine {
class ControlButton;
class Label;
class LabelTTF;
class Layer;
class Sprite;
}  // namespace engine
namespace pb {
class city_main_main;
}

class GameCity : public CCBIPanel, public CCExtSpriteDelegate, public AnimateCompletedDelegate {
    ZOV_PANEL(GameCity, CCBIPanel)

  public:
    static constexpr int kBuildings = 7;
    static constexpr int kTiers = 5;
    // The city layer's x stays within these while dragged: (640 - 800) / 2.
    static constexpr float kDragRight = 80.0f;
    static constexpr float kDragLeft = -80.0f;
    // The stored tier's key follows the cached login name.
    static constexpr const char* kTierKeySuffix = "user_city_level";
    static constexpr int kHouses = 2;
    static constexpr int kCamp = 3;
    static constexpr int kMarket = 5;
    // Function ids the city tests.
    static constexpr int kDailyFunction = 12;
    static constexpr int kActivityFunction = 26;
    static constexpr int kCastleWarFunction = 34;
    static constexpr int kBunFunction = 35;
    static constexpr int kChatFunction = 36;
    static constexpr int kGuildFunction = 37;
    static constexpr int kHandbookFunction = 38;
    static constexpr int kPunishFunction = 42;
    static constexpr int kTopUpFunction = 45;
    // The login platform without a friend list.
    static constexpr int kPlatformNoFriends = 3;
    // Friend requests closer than this (seconds) share one wait overlay.
    static constexpr int64_t kFriendRequestGap = 10;
    // The keys of the one-second ticks: the zero-income countdown, the timed
    // gift's and the activity push's.
    static constexpr const char* kZeroIncomeTick = "city_zero_income";
    static constexpr const char* kTimedGiftTick = "city_timed_gift";
    static constexpr const char* kPushTick = "city_activity_push";

    GameCity();
    ~GameCity() override;

    // The tier (1..5) the player's level or VIP level reaches; 1 for none.
    static int cityTier();

    // --- the panel ------------------------------------------------------------
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    // A tribute still playing holds the city as its delegate: a city taken
    // down for good drops it, so neither keeps the other alive.
    void cleanup() override;
    void refreshView() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    // --- dragging: the city claims every touch and passes it to the buildings --
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void ccTouchCancelled(engine::Touch* touch) override;

    // --- buildings and animations --------------------------------------------
    // A building was tapped (its number 1..7).
    void ExtSpriteTouched(int tag) override;
    using CCBIPanel::completedAnimationSequenceNamed;
    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                         bool isLoop) override;
    CCExtSprite* getBuilding(int n) const { return n >= 1 && n <= kBuildings ? _buildings[n] : nullptr; }
    AnimateNode* getTaxGetNode(int n) const { return n >= 0 && n <= kBuildings ? _taxGetNodes[n] : nullptr; }
    AnimateNode* getTributeNode() const { return _tributeNode; }
    AnimateNode* getWeatherNode() const { return _weatherNode; }
    engine::Node* getCityLayer() const { return _cityLayer; }
    Panel* getSideMenu() const { return _sideMenu; }

    // The tribute of resident `index`: one reward shows as gold, two as gold
    // (the second) and gems (the first); whole entries only.
    virtual void playResidentRewardAct(int index, const std::vector<uint32_t>& amounts);
    // The market's collect marker, shown when its daily refresh has passed.
    virtual void updatePvpBtnStatus(bool show);
    void showWeather();

    // --- countdowns -------------------------------------------------------------
    // Starts the activity push countdown (nothing below 1); a second start
    // restarts it.
    virtual void startTimeLeft(int seconds);
    void updataTimeOut(float dt);
    void updataTimeLeft(float dt);
    uint32_t getZeroInfoLeft() const { return _zeroInfoLeft; }
    int getPushActLeft() const { return _pushActLeft; }

    // --- badges and buttons, refreshed by refreshView -------------------------
    virtual void updateRewardRedPoint();
    virtual void updateHaveFinishAct();
    virtual void updateMakeMoneyInfo();
    virtual void updateHBRedPoint();
    virtual void updateHasNewMail();
    void updateDailyLockInfo();
    void updateChatRedPoint();
    void handbookLockInfo();
    void updateBagRedPoint();
    // The timed-gift button and its countdown (one tick).
    virtual void updateGetCaiWenjiBtn();
    void setTime();
    void updateFriendRedPoint();
    // Plays the chat bubble's new-message animation, when there is a bubble.
    void playGuildMsgAni();
    // 0 while buns are locked, else whether they can be eaten.
    static int getBaoziStatus();
    Panel* getChatBubble() const { return _chatBubble; }

    // --- the menu's handlers (layout selectors) ----------------------------------
    void clickDaily();
    void clickTarget();
    void clickMail();
    void clickMakeMoney();
    void clickBag();
    void clickActivity();
    void clickChat();
    void clickReward();
    void clickFeedBack();
    void clickFriend();
    void clickHandbook();
    void clickActivityPushBtn();
    // The tagged buttons.
    void buttonCallback(int tag);

    // The camp's collect marker: a treasure hunt to start or finish, buns to
    // eat or a punishment boss to fight.
    virtual void updateCampMarker();
    // The houses' marker, shown while a resident waits to be levied.
    virtual void updateHousesMarker();

  protected:
    // The tribute last played: resident, gold and gems.
    int _rewardIndex = -1;
    uint32_t _rewardGold = 0;
    uint32_t _rewardGems = 0;

  private:
    // The sprite frame of that name on a sprite; a missing one toasts its name.
    static void showFrame(engine::Sprite* sprite, const std::string& frame);
    // Builds the buildings from the tier's row; false on a bad position
    // column, a missing row's empty ones included (the link is then dropped
    // and the quit dialog opened).
    bool buildBuildings(const pb::city_main_main& row);
    void stopTicks();
    // Tapping the guild building.
    void enterGuild();
    // A panel centred on the city by its anchor, added unless already there.
    void addToCity(Panel* panel);

    engine::Layer* _cityLayer = nullptr;
    engine::Sprite* _cityBg = nullptr;
    engine::Layer* _menusLayer = nullptr;
    engine::Node* _zeroInfoNode = nullptr;
    engine::LabelTTF* _timeout = nullptr;
    engine::Sprite* _hasNewMail = nullptr;
    engine::Sprite* _dailyRed = nullptr;
    engine::Sprite* _targetRed = nullptr;
    engine::Sprite* _chatRedPoint = nullptr;
    engine::Sprite* _rewardRedPoint = nullptr;
    engine::Sprite* _handbookRedPoint = nullptr;
    engine::Sprite* _bagRedPoint = nullptr;
    engine::Sprite* _friendRedPoint = nullptr;
    engine::Sprite* _haveFinishedAct = nullptr;
    engine::Sprite* _restImg = nullptr;
    engine::Sprite* _qzLoginPoint = nullptr;
    engine::ControlButton* _dailyBtn = nullptr;
    engine::ControlButton* _targetBtn = nullptr;
    engine::ControlButton* _actBtn = nullptr;
    engine::ControlButton* _friendBtn = nullptr;
    engine::ControlButton* _handbookBtn = nullptr;
    engine::ControlButton* _mirraVipBtn = nullptr;
    engine::ControlButton* _castleWarBtn = nullptr;
    engine::ControlButton* _firstPayBtn = nullptr;
    engine::ControlButton* _getCaiwenji = nullptr;
    engine::LabelTTF* _restLabel = nullptr;
    engine::LabelTTF* _time = nullptr;
    engine::LabelTTF* _pushActTimeLabel = nullptr;
    engine::Layer* _chatLayer = nullptr;
    engine::Node* _qzLoginNode = nullptr;
    engine::Node* _activityPushNode = nullptr;
    engine::Sprite* _activityPushRedPoint = nullptr;
    engine::Node* _particle = nullptr;
    ui::PanelBinding _members;  // the layout members above, by name (all retained)

    CCExtSprite* _buildings[kBuildings + 1] = {};    // children of the anchors; [0] unused
    AnimateNode* _taxGetNodes[kBuildings + 1] = {};  // children of the city layer
    AnimateNode* _tributeNode = nullptr;             // a child of the city layer, or null
    AnimateNode* _weatherNode = nullptr;             // a child of the city layer, or null
    Panel* _sideMenu = nullptr;                      // retained
    Panel* _chatBubble = nullptr;                    // retained, made on first need
    uint32_t _zeroInfoLeft = 0;
    int32_t _pushActLeft = 0;
    engine::Vec2 _lastTouchPoint;
    float _lastDeltaX = 0.0f;
    bool _touchMoved = false;
    std::vector<Zov::Connection> _connections;
};
