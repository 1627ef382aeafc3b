#pragma once
// The task panel with its two tabs, its task cell and the task tip. They read
// the task store and send requests; every change comes back with a reply
// that the store signals.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "CoverBtn.h"
#include "FrameNeeds.h"
#include "MissionDailyPanels.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

namespace engine {
class ControlButton;
class LabelTTF;
class Layer;
class Sprite;
}  // namespace engine
class CoverBtn;
class HeaderItemSmall;

// One target task of the task panel ("missionCell"): title, description with
// progress, up to two reward icons, state, go-to and claim. It holds only the
// task id and re-reads the store on every fill; it takes no touches so the
// table scrolls under it.
class TaskCell : public CCBIPanel {
    ZOV_PANEL(TaskCell, CCBIPanel)

  public:
    static constexpr int kFirstIconTag = 9981;
    static constexpr int kSecondIconTag = 9982;

    TaskCell();
    ~TaskCell() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "clickGo", "clickGain".
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    void refreshView() override { updateBaseInfo(); }

    virtual uint64_t getTaskId() const { return _taskId; }
    virtual void setTaskId(uint64_t taskId) { _taskId = taskId; }
    void updateBaseInfo();
    void clickGo(engine::Ref* sender = nullptr, unsigned event = 0);
    void clickGain(engine::Ref* sender = nullptr, unsigned event = 0);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void showReward(int k, bool shown, uint32_t itemId, int count);

    uint64_t _taskId = 0;
    engine::LabelTTF* _title = nullptr;
    engine::LabelTTF* _desc = nullptr;
    engine::LabelTTF* _num[2] = {};
    engine::LabelTTF* _state = nullptr;
    engine::Sprite* _reward[2] = {};
    engine::Sprite* _backImg = nullptr;
    engine::ControlButton* _gainBtn = nullptr;
    engine::ControlButton* _goBtn = nullptr;
    ui::PanelBinding _members;
};

// The task panel ("mission"): the target tab lists the target tasks in a
// table of task cells; the daily tab shows the daily-missions layer. It
// follows the task store while on screen.
class TaskPanel : public CCBIPanel,
                  public ui::FrameNeedsOwner,
                  public engine::TableViewDataSource,
                  public engine::TableViewDelegate,
                  public CoverBtnDelegate {
    ZOV_PANEL(TaskPanel, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::framed(); }

  public:
    static constexpr int kWrapperTag = 800;
    static constexpr int kCellTag = 900;
    static constexpr int kPopupZOrder = 1000;

    TaskPanel();
    ~TaskPanel() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "clickClose".
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // Shows the tab of the store's panel type, or asks for the task list when
    // it has nothing to show.
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    // Title, tab buttons and badges.
    virtual void updateBaseInfo();
    virtual void refreshTableView();
    // The tab switch (0 target, 1 daily); also the tab buttons' callback.
    void click(int index) override;
    virtual int getLastTaskId() const { return _lastTaskId; }
    virtual void setLastTaskId(int id) { _lastTaskId = id; }
    int getTab() const { return _lastTab; }
    void initCoverBtns();
    void updateRedPointAndUnlockInfo();
    void refreshDailyMissionStatus();
    // The daily-missions layer once the daily tab was chosen (retained), or null.
    MissionDaily* getDailyLayer() const { return _daily; }
    void setDailyLayer(MissionDaily* layer);
    void clickClose(engine::Ref* sender = nullptr, unsigned event = 0);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

    engine::TableView* getTable() const { return _table; }
    CoverBtn* getTabButton(int k) const { return k == 0 || k == 1 ? _tabs[k] : nullptr; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::LabelTTF* _title = nullptr;
    engine::TableView* _table = nullptr;  // retained
    engine::Layer* _adjustLayer = nullptr;
    engine::Sprite* _titleImg = nullptr;
    engine::Node* _targetBtn = nullptr;
    engine::Node* _dailyBtn = nullptr;
    CoverBtn* _tabs[2] = {};  // retained
    engine::Sprite* _targetTips = nullptr;
    engine::Sprite* _dailyTips = nullptr;
    int _lastTab = 0;
    MissionDaily* _daily = nullptr;  // retained
    float _cellDelay = 0.05f;
    bool _firstEnter = true;
    int _lastTaskId = 0;
    ui::PanelBinding _members;
    Zov::Connection _tasks;
    Zov::Connection _counters;
    Zov::Connection _cold;
    Zov::Connection _removed;
};

// The tip of a task whose progress changed ("UI_missionTips"): its name,
// state and progress; it goes when its timeline calls "removeCallBack".
class TaskTips : public CCBIPanel {
    ZOV_PANEL(TaskTips, CCBIPanel)

  public:
    static constexpr int kTag = 998;
    static constexpr int kZOrder = 100;

    TaskTips();
    ~TaskTips() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "removeCallBack".
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;
    // Takes no room of its own on the top UI layer.
    void onEnter() override;

    virtual void removeCallBack() { removeFromParent(); }
    virtual uint64_t getTaskId() const { return _taskId; }
    virtual void setTaskId(uint64_t taskId) { _taskId = taskId; }
    // Title, state and progress of the task, read from the task store;
    // nothing when the store no longer holds it.
    void updateBase();

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    // Puts a tip of the task on the top UI layer in place of the one there.
    static TaskTips* showFor(uint64_t missionId);

  private:
    uint64_t _taskId = 0;
    engine::LabelTTF* _state = nullptr;
    engine::LabelTTF* _title = nullptr;
    engine::LabelTTF* _desc = nullptr;
    ui::PanelBinding _members;
};
