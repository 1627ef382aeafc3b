#pragma once
// The top UI layer of the main screen: the registry's top UI layer in the
// running game (the shell's ui::UiServices makes it). It keeps the scrolling
// notice banner (z-order 1000), shows the zero-income countdown once (tag
// 500000), and holds the entries of the account checks and the battle
// transitions, which grow with the main screen.
#include <cstdint>
#include <string>

#include "AnimateNode.h"
#include "TopUILayerBase.h"
#include "message.pb.h"

class NoticeTips;
class PanelMultiplex;

class TopUILayer : public TopUILayerBase, public AnimateCompletedDelegate {
  public:
    // A new, initialised, autoreleased layer; null when init fails.
    static TopUILayer* create();

    static constexpr int kNoRewardViewTag = 500000;
    static constexpr int kNoticeZOrder = 1000;
    static constexpr float kNoticeY = 930.0f;

    ~TopUILayer() override;

    // Shows the forbid tip on the registry's top UI layer (tag 88888,
    // centred), made when absent, and hands it the text, end time and type.
    static void ShowControlTaskTipView(const std::string& tips, uint64_t endTime, int type);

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

    // Empties the layer (overlay, pop-ups, banner, panel host), stops its
    // actions (not its one-shot timers) and, 0.03 s later, returns to the
    // game-enter screen (`turnToEnterGameLayer`).
    void exitToLoginLayer();
    // "EnterGame", then the login screen's restart of the login when it is open.
    static void turnToEnterGameLayer();
    // A new version is out: shows "主公有新版本啦.马上更新..." and, 1 s later,
    // returns to the start-up scene (`turnToLogoScene`).
    void waitTurnToLogoScene();
    // Ends the session (link, platform log-out, login cache, connection
    // state 1, battle state) and switches to "LoginScene", whose start-up
    // runs the update check.
    static void turnToLogoScene();

    // Account checks of the platform's wake-ups and errors, each deferred by
    // a one-shot timer of the layer so the platform's callback returns first;
    // the layer moves between scenes, so a scene switch keeps the timers.
    // Records the platform and shows "AccountDiff" 0.2 s later.
    void diffAccountView(int platform);
    // The account type the mismatch panel is shown for.
    void setPlatform(int platform) { _platform = platform; }
    int getPlatform() const { return _platform; }
    // Shows the account-mismatch panel "AccountDiff" centred on the layer
    // (z-order 1001), built outside the registry's open panels.
    void diffAccountViewAct();
    // Another account took over: `diffForceLogin` 0.2 s later.
    void diffForceLoginAct();
    // "EnterGame", the toast "发生异账号，即将重新登陆", the login screen's restart.
    static void diffForceLogin();
    // A platform error code: drawing resumes when the IM app is missing
    // without a connection; `errorWithCode` 0.1 s later.
    void scheduleerrorWithCode(int code);
    // The login screen's own handling of the recorded code; −2 and 1003 (the
    // authorisation expired) also set operation type 0 and open quit dialog 7.
    void errorWithCode();
    int getErrorCode() const { return _errorCode; }
    // --- the battle transitions ------------------------------------------
    // A covering node (tag 99999, "UI_mask_interlude") closes the screen with
    // "come"; at its end the battle request goes out; the map reply's
    // finishSceneReplace switches to the battle and plays "away". Unanswered,
    // the node goes after 3.0 s. A start while the node is there sends
    // nothing, but its arguments replace the stored ones. The arena and rob
    // starts take every touch (touch mode 32) until their request is sent.
    static constexpr int kCoverTag = 99999;
    static constexpr int kCloudTag = 99998;
    static constexpr float kClearAfter = 3.0f;
    static constexpr float kRedClearAfter = 5.0f;
    // A dungeon stage: 2036 with the stage and the device seconds.
    void startSceneReplace(int stageId);
    // An arena fight: 2190 with the opponent, the kind and the device seconds.
    void startPvpSceneReplace(uint64_t opponentId, int arenaKind);
    // The map reply arrived: the battle scene, the battle started with
    // `value`, the covering node uncovering it, an open "RobFightEnd" popped.
    void finishSceneReplace(int value);
    // Ends the running transition (the time limit, or the arena calling the
    // match off): its nodes go at once and touches are normal again.
    void clearSceneReplace(bool flag);

    // The rob transition into a battle against `tarCharId`. A gold-paid rob
    // first buys the attempt (2234 with gold) and its request waits for the
    // server's acknowledgement (setRobGoldAddCheck).
    void startRobSecneReplace(uint64_t tarCharId, uint8_t fightAgain, uint8_t goldFight);
    // The gate that lets the end send the rob battle command (2229).
    void setRobGoldAddCheck(bool open) { _robGoldAddCheck = open; }
    bool getRobGoldAddCheck() const { return _robGoldAddCheck; }
    // The end of "come": a pursuit sends 2231, else 2229 goes out when the
    // gate is open and otherwise the end waits for the acknowledgement.
    void startRobAniEnd();
    // True once the end ran and is still waiting for the gate, unless the
    // transition was cleared since: the acknowledgement then ends it.
    bool isRobAniEndWaiting() const { return _robAniEnd && _robAniWaiting && !_robAniCleared; }
    bool isRobAniEndReached() const { return _robAniEnd; }
    bool isRobAniCleared() const { return _robAniCleared; }

    // The Dav Ozedi transition: clouds (tag and z-order 99998,
    // "UI_chibi_cloud") play "in", then the map data is asked for unless it
    // is held; finishRedBattleAni opens the map and plays "n_list". Unanswered,
    // the clouds go after 5.0 s.
    void enterRedBattleScene();
    bool isRedBattleAniRunning() const { return _redBattleAni; }
    virtual void finishRedBattleAni();

    // The forbid tip (tag 88888) centred on the registry's layer, made once
    // and handed each new text.
    static constexpr int kForbidTipTag = 88888;

    // The panel host at (0, 0), 640 x 960, opening "CopyFunEnum".
    PanelMultiplex* getPanelHost() const { return _panelHost; }
    void ArmySwitchToWithName(const std::string& name);
    void goBack();
    void clearHisPanel();

    // The one-second tick, while the layer is in a scene: after the log-in it
    // drives the global timed events.
    void onEnter() override;
    void onExit() override;
    void updateTime(float dt);

    // Animation nodes report their finished timelines here.
    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                         bool isLoop) override;

    // The running scene-change transition's kind (2 the recruit reveal).
    static constexpr int kGachaTransition = 2;
    void setTransitionKind(int kind) { _transitionKind = kind; }
    int getTransitionKind() const { return _transitionKind; }
    // The recruit reveal. Several cards play "cardtoys_11", which fills
    // itself from the result; one card plays "cardtoys_1", which this layer
    // fills: the hero's picture, its name in the quality's colours, its
    // aptitude, the card back and the bonds the new hero can complete; a hero
    // soul shows its item's name and breaks into pieces 1.27 s later. The
    // reveal node takes every touch; a node that cannot be built shows
    // nothing. The result is kept for the follow-up panel, which opens when
    // the node's "cardtoys11_begin" ends (completedAnimationSequenceNamed).
    virtual void beginGachaAnimate(const msg::RecruitRes& result);
    // The hero soul's pieces on the one-card node, while it is on this layer.
    void showPieceAni();
    static constexpr float kPieceDelay = 1.27f;
    const msg::RecruitRes& getGachaResult() const { return _gachaResult; }
    // The one-card node leaving the layer lets go of the hold on it (the node
    // holds this layer as its listener).
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    AnimateNode* getRevealNode() const { return _revealNode; }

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

    bool init() override;

  protected:
    TopUILayer() = default;

  private:
    // A covering or cloud node from its layout, or a bare node (no timelines,
    // run time 0) when the layout cannot be read; added with the tag.
    AnimateNode* addTransitionNode(const char* layout, int tag, int zOrder);
    // Plays the opening timeline, then `atEnd` (at once when the node has no
    // such timeline) and the clear after `clearAfter` seconds.
    void runOpening(AnimateNode* node, const char* timeline, void (TopUILayer::*atEnd)(), float clearAfter);
    // Plays a closing timeline with auto-removal on; a node without it goes at once.
    static void runClosing(AnimateNode* node, const char* timeline);
    void startAniEnd();
    void startPvpAniEnd();
    void startEnterRedBattle();

    // The one-card reveal's children, by tag, filled from the first card.
    void fillSingleReveal(AnimateNode* node, const msg::RecruitCardInfo& card);

    NoticeTips* _noticeTips = nullptr;  // retained
    // Retained while it is the reveal node on this layer: the pieces come
    // 1.27 s later, by when a tab click that empties this layer, or the
    // node's own removal at the end of its timeline, may have freed it.
    AnimateNode* _revealNode = nullptr;
    msg::RecruitRes _gachaResult;
    PanelMultiplex* _panelHost = nullptr;  // retained
    int _transitionKind = 0;
    int _platform = 0;
    int _errorCode = -100;  // the last code of scheduleerrorWithCode
    int _stageId = 0;
    uint64_t _targetId = 0;
    int _arenaKind = 0;
    bool _redBattleAni = false;
    bool _robAgain = false;
    bool _robGold = false;
    bool _robGoldAddCheck = false;
    bool _robAniEnd = false;
    bool _robAniWaiting = false;
    bool _robAniCleared = false;
};
