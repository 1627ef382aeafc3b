#pragma once
// The castle siege map ("Castle_War_Map"), the main panel of the scene
// "CastleWar": both towns' hit points over their bars, the people and
// vehicles at the four places, the countdown to the next vehicle wave, the
// player's rank, score, wood and resources and own vehicle, the chat bubble
// and the buttons for the ranking (tag 1) and for leaving (tag 2). Tapping a
// place asks the server to move there. Losses of the towns are played back
// as falling numbers, one part a second. While on screen it redraws on new
// city data (and restarts the countdown) and on new user data.
#include <cstdint>
#include <deque>
#include <string>

#include "CCBIPanel.h"
#include "CCExtSprite.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

class CastleWarMapLayer : public CCBIPanel, public CCExtSpriteDelegate {
    ZOV_PANEL(CastleWarMapLayer, CCBIPanel)

  public:
    static constexpr int kRankTag = 1;
    static constexpr int kLeaveTag = 2;
    static constexpr int kScriptEvent = 52;  // "enterCityWarBegin"
    static constexpr int kLeaveEffect = 4013;
    static constexpr unsigned kCreateMusicRow = 8;
    static constexpr unsigned kEnterMusicRow = 4000;
    static constexpr int kOwnVehicleTag = 1;
    static constexpr int kTeamVehicleTag = 2;

    CastleWarMapLayer();
    ~CastleWarMapLayer() override;

    // Redraws the whole map from the castle-war data.
    virtual void updateLayer();
    // Restarts the vehicle-wave countdown from the stored city data.
    virtual void resetUpdateTime();
    void updateChatPanel();
    void playGuildMsgAni();
    // The 1-second tick: the countdown and one part of each damage queue.
    void timeUpdate(float dt);
    void updateVehicle(uint32_t vehicleType);
    void updateBloodAni();
    // Five parts of a loss: over 1000 four fifths and the rest, 1..1000
    // four zeros and the whole; nothing for 0.
    void pushBloodInfo(int64_t amount, bool own);
    void showBloodAni();
    // A place sprite tapped: 1 own town, 2 enemy town, 3 own yard, 4 enemy yard.
    void ExtSpriteTouched(int id) override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    void pressButton(int tag);
    void enterCastleWarCallLua();

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override { updateChatPanel(); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    engine::ProgressTimer* getBar(bool own) const { return own ? _ownBar : _enemyBar; }
    const std::deque<uint32_t>& getQueue(bool own) const { return own ? _ownQueue : _enemyQueue; }
    int64_t getShownHp(bool own) const { return own ? _ownShown : _enemyShown; }
    uint32_t getCountdown() const { return _countdown; }
    uint32_t getVehicleType() const { return _vehicleType; }
    Panel* getChatPanel() const { return _chat; }

  private:
    void drawTown(bool own);
    void playPart(bool own);

    engine::ProgressTimer* _ownBar = nullptr;    // retained
    engine::ProgressTimer* _enemyBar = nullptr;  // retained
    Panel* _chat = nullptr;                      // retained
    uint32_t _countdown = 0;
    uint32_t _vehicleType = 0;
    std::deque<uint32_t> _ownQueue;
    std::deque<uint32_t> _enemyQueue;
    // Last hit points received (all ones until the first update), shown, maximum.
    uint32_t _ownLast = UINT32_MAX;
    uint32_t _enemyLast = UINT32_MAX;
    int64_t _ownShown = 0;
    int64_t _enemyShown = 0;
    int64_t _ownMax = 0;
    int64_t _enemyMax = 0;
    bool _initialised = false;

    engine::Node* _selfBloodCur = nullptr;
    engine::Node* _selfBloodMax = nullptr;
    engine::Node* _selfName = nullptr;
    engine::Node* _enemyBloodCur = nullptr;
    engine::Node* _enemyBloodMax = nullptr;
    engine::Node* _enemyName = nullptr;
    engine::Node* _myRank = nullptr;
    engine::Node* _myScore = nullptr;
    engine::Node* _timeLabel = nullptr;
    engine::Node* _selfCityNum = nullptr;
    engine::Node* _selfFormNum = nullptr;
    engine::Node* _targetCityNum = nullptr;
    engine::Node* _targetFormNum = nullptr;
    engine::Node* _selfForm = nullptr;
    engine::Node* _selfCity = nullptr;
    engine::Node* _enemyForm = nullptr;
    engine::Node* _enemyCity = nullptr;
    engine::Sprite* _selfBloodBar = nullptr;
    engine::Sprite* _enemyBloodBar = nullptr;
    engine::Node* _vehicleBkgNode = nullptr;
    engine::Node* _chatLayer = nullptr;
    engine::Node* _woodLabel = nullptr;
    engine::Node* _resourceLabel = nullptr;
    engine::Node* _enemyVehicleNode = nullptr;
    engine::Node* _vehiclePath = nullptr;
    engine::Node* _enemyVehiclePath = nullptr;
    ui::PanelBinding _members;
    Zov::Connection _cityData;
    Zov::Connection _userData;
};
