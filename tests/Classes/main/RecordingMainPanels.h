#pragma once
// Recording stand-ins of the main screen's panels, registered under their
// classes' names (support/PanelRecorders.h), and of the top UI layer, which
// a test's UI services make: each notes the calls made on it, in order, and
// keeps what it was handed.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "GameCity.h"
#include "GameMainUi.h"
#include "TopUILayer.h"
#include "message.pb.h"
#include "support/PanelRecorders.h"

namespace MainTest {

// The main frame: its switches and other operations in order
// ("mainUISwitchToWithName EquipmentPanel 0", "setCityMode 0",
// "switchToHero", "switchToRob", "clickBuyStrength", "switchToUnitFight",
// "updateGuideButtonAnimate"), the switches asked for (class name, whole
// screen) and its redraws counted, each from the end of its entry (which
// draws the bar and the badges and routes the host itself).
struct RecordingGameMainUi : GameMainUi, ZovTest::CallLog {
    void onEnter() override {
        GameMainUi::onEnter();
        clearCalls();
        switches.clear();
        playerInfoReloads = 0;
        taskRedTipUpdates = 0;
        newSpriteUpdates = 0;
        zhengZhanUpdates = 0;
    }
    void reloadPlayerInfo() override { ++playerInfoReloads; }
    void switchToRedBattle() override { ++redBattleSwitches; }
    void updateTaskRedTipState() override {
        GameMainUi::updateTaskRedTipState();
        ++taskRedTipUpdates;
    }
    void updateNewSpriteState() override { ++newSpriteUpdates; }
    void updateZhengZhanRedTipState() override { ++zhengZhanUpdates; }
    void mainUISwitchToWithName(const std::string& name, bool flag) override {
        record("mainUISwitchToWithName " + name + (flag ? " 1" : " 0"));
        switches.emplace_back(name, flag);
        GameMainUi::mainUISwitchToWithName(name, flag);
    }
    void setCityMode(bool city) override { record(std::string("setCityMode ") + (city ? "1" : "0")); }
    void switchToHero() override { record("switchToHero"); }
    void switchToRob() override { record("switchToRob"); }
    void clickBuyStrength(engine::Ref*) override { record("clickBuyStrength"); }
    void switchToUnitFight() override { record("switchToUnitFight"); }
    void updateGuideButtonAnimate() override { record("updateGuideButtonAnimate"); }

    std::vector<std::pair<std::string, bool>> switches;
    int playerInfoReloads = 0;
    int redBattleSwitches = 0;
    int taskRedTipUpdates = 0;
    int newSpriteUpdates = 0;
    int zhengZhanUpdates = 0;
};

// The home city: its redraws counted, the tributes it played and the
// buildings touched, in order.
struct RecordingGameCity : GameCity {
    void refreshView() override { ++refreshes; }
    void updateRewardRedPoint() override { ++redPoints; }
    void playResidentRewardAct(int index, const std::vector<uint32_t>& amounts) override {
        GameCity::playResidentRewardAct(index, amounts);
        ++rewardActs;
    }
    void updateHaveFinishAct() override { ++activityBadges; }
    void updateMakeMoneyInfo() override { ++makeMoneys; }
    void updateHBRedPoint() override { ++handbookBadges; }
    void updateHasNewMail() override { ++newMailMarks; }
    void startTimeLeft() override { ++timeLeftStarts; }
    void ExtSpriteTouched(int tag) override { touched.push_back(tag); }
    // The tribute last played: resident, gold and gems.
    int rewardIndex() const { return _rewardIndex; }
    uint32_t rewardGold() const { return _rewardGold; }
    uint32_t rewardGems() const { return _rewardGems; }

    int refreshes = 0;
    int redPoints = 0;
    int rewardActs = 0;
    int activityBadges = 0;
    int makeMoneys = 0;
    int handbookBadges = 0;
    int newMailMarks = 0;
    int timeLeftStarts = 0;
    std::vector<int> touched;
};

// The top UI layer: the reveals it was asked to play, the Dav Ozedi
// transitions it finished and the foreground checks it ran.
class RecordingTopUILayer : public TopUILayer {
  public:
    static RecordingTopUILayer* create() { return ZovTest::make<RecordingTopUILayer>(); }
    void beginGachaAnimate(const msg::RecruitRes& result) override { gachaReveals.push_back(result); }
    void finishRedBattleAni() override {
        TopUILayer::finishRedBattleAni();
        ++redBattleAniFinishes;
    }
    void checkHdInstall() override {
        TopUILayer::checkHdInstall();
        ++hdInstallChecks;
    }
    void checkNeedRefreshToken() override {
        TopUILayer::checkNeedRefreshToken();
        ++refreshTokenChecks;
    }

    std::vector<msg::RecruitRes> gachaReveals;
    int redBattleAniFinishes = 0;
    int hdInstallChecks = 0;
    int refreshTokenChecks = 0;
};

// The main screen recordings, for a suite's makers before the game's.
inline void addMainRecordings(ui::PanelMakers& makers) {
    ZovTest::addRecording<RecordingGameMainUi>(makers);
    ZovTest::addRecording<RecordingGameCity>(makers);
}

}  // namespace MainTest
