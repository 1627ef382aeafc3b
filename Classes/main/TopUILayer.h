#pragma once
// The top UI layer of the main screen: the registry's top UI layer in the
// running game (the shell's ui::UiServices makes it). It keeps the scrolling
// notice banner (z-order 1000), shows the zero-income countdown once (tag
// 500000), and holds the entries of the account checks and the battle
// transitions, which grow with the main screen.
#include <cstdint>
#include <string>

#include "TopUILayerBase.h"
#include "message.pb.h"

class NoticeTips;

class TopUILayer : public TopUILayerBase {
  public:
    // A new, initialised, autoreleased layer; null when init fails.
    static TopUILayer* create();

    static constexpr int kNoRewardViewTag = 500000;
    static constexpr int kNoticeZOrder = 1000;
    static constexpr float kNoticeY = 930.0f;

    ~TopUILayer() override;

    // Shows the zero-income countdown `NoRewardView` centred on the
    // registry's top UI layer (tag 500000, z-order 1000), unless one is
    // there; it takes itself off when the period ends.
    static void ShowNoRewardView();

    // The notice banner: made on first use ("NoticeTips", centred across
    // the layer at y 930) and attached again when the layer's children were
    // removed.
    void noticeSys();
    // Shows a text (rich-text markup) in the banner, first when `front`.
    void pushTipString(const std::string& text, bool front);
    // Drops the banner (the scene does when a touch ends); the next notice
    // makes a new one.
    void clearNoticeTip() override;
    NoticeTips* getNoticeTips() const { return _noticeTips; }

    // Stops the layer's actions and, 0.03 s later, returns to the game-enter
    // screen ("EnterGame").
    void exitToLoginLayer();
    // A new version is out: shows "主公有新版本啦.马上更新..." and, 1 s later,
    // returns to the start-up scene (`turnToLogoScene`).
    void waitTurnToLogoScene();
    // Least form: switches to "LoginScene", whose start-up runs the update
    // check; ending the session first comes with the scenes.
    static void turnToLogoScene();

    // Account checks of the platform's wake-ups and errors. Least form: they
    // do nothing yet; the deferred views grow with the account checks.
    void diffAccountView(int /*platform*/) {}
    // The account type the mismatch panel is shown for.
    void setPlatform(int platform) { _platform = platform; }
    int getPlatform() const { return _platform; }
    // Shows the account-mismatch panel "AccountDiff" centred on the layer
    // (z-order 1001), built outside the registry's open panels.
    void diffAccountViewAct();
    void diffForceLoginAct() {}
    void scheduleerrorWithCode(int /*code*/) {}
    // The battle transitions. Least form: they do nothing yet; the covering
    // animation and the battle requests grow with the transitions.
    void startSceneReplace(int /*stageId*/) {}
    void startPvpSceneReplace(uint64_t /*opponentId*/, int /*arenaKind*/) {}
    void finishSceneReplace(int /*value*/) {}
    // Ends the running transition: the Dav Ozedi one stops, and a rob
    // transition's end no longer sends when its acknowledgement comes late.
    void clearSceneReplace(bool /*flag*/) {
        _redBattleAni = false;
        _robAniCleared = true;
    }

    // The rob transition into a battle against `tarCharId`. Its start resets
    // the end marks; a gold-paid rob first has the attempt counted (2234 with
    // gold), and the gate stays shut until the server says so. Least form: the
    // covering animation grows with the rob screens; the end runs when the
    // animation would finish (startRobAniEnd).
    void startRobSecneReplace(uint64_t tarCharId, uint8_t fightAgain, uint8_t goldFight);
    // The gate that lets the end send the rob battle command (2229).
    void setRobGoldAddCheck(bool open) { _robGoldAddCheck = open; }
    bool getRobGoldAddCheck() const { return _robGoldAddCheck; }
    // The end step: marks the end reached and the rob panel as the one to
    // return to; a pursuit sends 2231, else 2229 goes out when the gate is
    // open and otherwise the end waits for the acknowledgement.
    void startRobAniEnd();
    // True once the end ran and is still waiting for the gate, unless the
    // transition was cleared since: the acknowledgement then ends it.
    bool isRobAniEndWaiting() const { return _robAniEnd && _robAniWaiting && !_robAniCleared; }
    bool isRobAniEndReached() const { return _robAniEnd; }
    bool isRobAniCleared() const { return _robAniCleared; }

    // The Dav Ozedi transition: started on entering the event, it runs until
    // the full map arrives (finishRedBattleAni opens the map) or the
    // transition is cleared. Least form: the covering animation and the map's
    // opening grow with the event.
    void enterRedBattleScene() { _redBattleAni = true; }
    bool isRedBattleAniRunning() const { return _redBattleAni; }
    virtual void finishRedBattleAni() { _redBattleAni = false; }

    // The running scene-change transition's kind (2 the recruit reveal).
    static constexpr int kGachaTransition = 2;
    void setTransitionKind(int kind) { _transitionKind = kind; }
    int getTransitionKind() const { return _transitionKind; }
    // Plays the reveal of one or ten recruited cards; the animation grows
    // with the recruit screens.
    virtual void beginGachaAnimate(const msg::RecruitRes& /*result*/) {}

    // The foreground's account checks, in this order. A player signed in
    // through the chat app (platform 2) that is no longer installed is told
    // so and, 1.0 s later, goes back to the login screen. A player with the
    // platform's authorisation who spent more than 300 s in the background
    // (the server time now against the heartbeat reference the background
    // set) gets the token refreshed 0.5 s later (platform login kind 4). A
    // clock that went back counts as no time away.
    virtual void checkHdInstall();
    virtual void checkNeedRefreshToken();
    static constexpr uint64_t kRefreshAfterSeconds = 300;

  protected:
    TopUILayer() = default;

  private:
    NoticeTips* _noticeTips = nullptr;  // retained
    int _transitionKind = 0;
    int _platform = 0;
    bool _redBattleAni = false;
    uint64_t _robTarget = 0;
    bool _robAgain = false;
    bool _robGold = false;
    bool _robGoldAddCheck = false;
    bool _robAniEnd = false;
    bool _robAniWaiting = false;
    bool _robAniCleared = false;
};
