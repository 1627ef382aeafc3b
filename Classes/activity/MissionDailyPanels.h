#pragma once
// The daily missions' tab of the task panel ("missionDaily"): the vitality bar
// and score, four chests, the refresh button and the list of mission rows; the
// chest popup ("missionDailyBoxGet") and one mission row ("missionDailyCell").
// They read the task store and send requests; every change comes back with a
// reply that the store signals.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class ControlButton;
class Layer;
class LabelTTF;
class ProgressTimer;
class Sprite;
}  // namespace engine
class AnimateNode;
class Task;

// One daily mission: description, progress, reward, state and its three
// actions (go-to, collect, instant finish). The row takes no touches: the
// list hit-tests its button faces.
class MissionDailyCell : public CCBIPanel {
    ZOV_PANEL(MissionDailyCell, CCBIPanel)

  public:
    MissionDailyCell();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "clickGo", "clickGain", "clickGoldFinsh".
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    void refreshView() override { updateBaseInfo(); }
    void updateBaseInfo();

    uint64_t getTaskId() const { return _taskId; }
    void setTaskId(uint64_t taskId) { _taskId = taskId; }

    void clickGo(engine::Ref* sender = nullptr, unsigned event = 0);
    void clickGain(engine::Ref* sender = nullptr, unsigned event = 0);
    void clickGoldFinsh(engine::Ref* sender = nullptr, unsigned event = 0);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    // The button faces the list hit-tests.
    engine::Sprite* goldFace() const { return _redBtnImg; }
    engine::Sprite* goFace() const { return _yellowBtnImg; }

  private:
    uint64_t _taskId = 0;
    engine::LabelTTF* _desc = nullptr;
    engine::LabelTTF* _reward = nullptr;
    engine::LabelTTF* _cost = nullptr;
    engine::LabelTTF* _progress = nullptr;
    engine::LabelTTF* _levelLimit = nullptr;
    engine::ControlButton* _gainBtn = nullptr;
    engine::ControlButton* _goBtn = nullptr;
    engine::ControlButton* _finishedBtn = nullptr;
    engine::Node* _goldFinishNode = nullptr;
    engine::Node* _goBtnNode = nullptr;
    engine::Sprite* _redBtnImg = nullptr;
    engine::Sprite* _yellowBtnImg = nullptr;
    ui::PanelBinding _members;
};

class MissionDaily : public CCBIPanel, public CCGridViewDataSource, public CCGridViewDelegate {
    ZOV_PANEL(MissionDaily, CCBIPanel)

  public:
    static constexpr int kChests = 4;
    static constexpr int kRowTag = 998;
    static constexpr float kRowWidth = 588.0f;
    static constexpr float kRowHeight = 104.0f;

    MissionDaily();
    ~MissionDaily() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "buttonCallback": tag 1 refresh, tags 2 to 5 chests 1 to 4.
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // Once: the bar, then the vitality request.
    void onCreate() override;
    // On screen it follows the task store: tasks, vitality, chests, removals.
    void onEnter() override;
    void onExit() override;
    // The chests, the score, the list and the bar from the store.
    void refreshView() override;
    void buttonCallback(engine::Ref* sender, unsigned event);

    // Restarts the free-refresh countdown from this many seconds.
    void startTimeLeft(int seconds);
    int getTimeLeft() const { return _timeLeft; }
    // The refresh button: the free confirmation while the store reports free
    // refreshes left, else the paid one, centred on the top UI layer.
    Panel* openRefresh();
    // A chest button (0..3): the chest popup, unless reached and claimed.
    Panel* openChest(int chest);

    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;
    void gridCellTouched(CCGridView*, CCGridViewCell*) override {}
    // Touch down arms the row's instant finish or go-to under the finger;
    // touch up fires it while still on the same visible face.
    void gridCellTouchHighlight(CCGridView* grid, CCGridViewCell* cell, engine::Touch* touch) override;
    void gridCellTouchUnHighlight(CCGridView* grid, CCGridViewCell* cell, engine::Touch* touch) override;
    void gridOffset(const engine::Vec2&) override {}

    CCGridView* getGrid() const { return _grid; }
    engine::ProgressTimer* getBar() const { return _bar; }
    AnimateNode* getChestAnimation(int chest) const {
        return chest >= 0 && chest < kChests ? _chests[chest] : nullptr;
    }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void tick(float dt);

    engine::LabelTTF* _vitalityLabel[kChests] = {};
    engine::LabelTTF* _scoreLabel = nullptr;
    engine::Sprite* _barSp = nullptr;
    engine::Sprite* _rewardSp[kChests] = {};
    engine::Sprite* _arrow[kChests] = {};
    engine::Layer* _adjustLayer = nullptr;
    ui::PanelBinding _members;
    CCGridView* _grid = nullptr;            // retained
    engine::ProgressTimer* _bar = nullptr;  // retained
    AnimateNode* _chests[kChests] = {};     // retained
    Zov::Connection _tasks;
    Zov::Connection _daily;
    Zov::Connection _removed;
    int _timeLeft = 0;
    bool _goldArmed = false;
    bool _goArmed = false;
};

// A chest's popup: the threshold, up to three rewards, and the collect button,
// enabled once the vitality reached the threshold.
class MissionDailyBoxGet : public CCBIPanel {
    ZOV_PANEL(MissionDailyBoxGet, CCBIPanel)

  public:
    MissionDailyBoxGet();
    ~MissionDailyBoxGet() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "buttonCallback": tag 1 close, tag 2 collect.
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void refreshView() override;
    void buttonCallback(engine::Ref* sender, unsigned event);

    int getDailyType() const { return _dailyType; }
    void setDailyType(int chest) { _dailyType = chest; }
    // The item icons ("SingleItemIcon", filled through the main screen's services).
    Panel* getIcon(int k) const { return k >= 0 && k < 3 ? _icons[k] : nullptr; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _dailyType = 0;
    engine::LabelTTF* _title = nullptr;
    engine::Node* _itemSp[3] = {};
    engine::ControlButton* _getBtn = nullptr;
    Panel* _icons[3] = {};  // retained
    ui::PanelBinding _members;
};

namespace mission_daily {
// The text of a row's reward: vitality and experience of its first two pairs.
std::string rewardText(const std::string& reward);
// Days left on the month card, rounded up ("(剩余" N "天)"), or -1 when expired.
int monthCardDaysShown(int64_t secondsLeft);
}  // namespace mission_daily
