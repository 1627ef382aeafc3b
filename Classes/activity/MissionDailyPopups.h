#pragma once
// The daily missions' popups: the vitality a claimed mission gave, and three
// confirmations: the paid refresh (gems or one
// refresh card), the free refresh, and the instant finish of one mission for
// its price in gems. Each sends one request and closes; the replies update
// the task store, which redraws the daily tab.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}  // namespace engine

namespace mission_daily {
// What a refresh confirmation does: the request's type, or the shortage popup.
enum class RefreshChoice { Gems = 0, Card = 1, Free = 2, ShortOfGems = -1 };
// The card wins whenever one is held; without it the gems must cover the price.
RefreshChoice choosePaidRefresh(int price, int gems, uint32_t cards);
// The vitality bar in percent: a share of 150, full from 120 on.
float vitalityPercent(int vitality);
// Settings row 2 (refresh price) and row 3 (the refresh card's item id).
int refreshPrice();
uint32_t refreshCardId();
}  // namespace mission_daily

class MissionDailyReflashCash : public CCBIPanel {
    ZOV_PANEL(MissionDailyReflashCash, CCBIPanel)

  public:
    MissionDailyReflashCash();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "buttonCallback": tag 1 cancel, tag 2 confirm.
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    void confirm();

  private:
    engine::LabelTTF* _cashNum = nullptr;     // retained
    engine::LabelTTF* _ownCashNum = nullptr;  // retained
    engine::LabelTTF* _cardNum = nullptr;     // retained
    engine::LabelTTF* _ownCardNum = nullptr;  // retained
    ui::PanelBinding _members;
};

class MissionDailyReflashFree : public CCBIPanel {
    ZOV_PANEL(MissionDailyReflashFree, CCBIPanel)

  public:
    // "buttonCallback": tag 1 cancel, tag 2 confirm.
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    void confirm();
};

class MissionGoldFinishPanel : public CCBIPanel {
    ZOV_PANEL(MissionGoldFinishPanel, CCBIPanel)

  public:
    MissionGoldFinishPanel();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "clickCancel" and "clickSure".
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override;
    uint64_t getTaskId() const { return _taskId; }
    void setTaskId(uint64_t taskId) { _taskId = taskId; }
    void clickCancel(engine::Ref* /*sender*/, unsigned /*event*/) { removeFromParent(); }
    void clickSure(engine::Ref* /*sender*/, unsigned /*event*/) { sure(); }
    void sure();
    // The price shown, or empty before one is shown.
    std::string costText() const;

  private:
    uint64_t _taskId = 0;
    engine::LabelTTF* _costNum = nullptr;  // retained
    ui::PanelBinding _members;
};

// What a claimed daily mission gave ("missionDailyHuoYue"); tag 1 closes it.
class MissionDailyHuoYue : public CCBIPanel {
    ZOV_PANEL(MissionDailyHuoYue, CCBIPanel)

  public:
    MissionDailyHuoYue();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "buttonCallback".
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void refreshView() override;
    void updatebaseInfo(int vitality, int experience);
    int getHuoYueNum() const { return _huoYueNum; }
    void setHuoYueNum(int value) { _huoYueNum = value; }
    int getExpNum() const { return _expNum; }
    void setExpNum(int value) { _expNum = value; }
    std::string titleText() const;
    void buttonCallback(engine::Ref* sender, unsigned event);

  private:
    int _huoYueNum = 0;
    int _expNum = 0;
    engine::LabelTTF* _title = nullptr;  // retained
    ui::PanelBinding _members;
};
