#pragma once
// The lumber-yard panel ("Castle_War_farm") with its two pages: the yard page
// (`CastleWarFarmMain`, the three wood-cutting spots on offer and the refresh
// countdown) and the player page (a `CastleWarFarmPlayerCell` per enemy at
// this place). In the other side's yard the yard tab is disabled. It keeps
// no war data: every redraw reads the war store. While on screen it redraws
// on a new user record of a lumber yard (place 1 or 3) and its yard page on
// a new wood offer.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

namespace engine {
class LabelBMFont;
class Sprite;
}  // namespace engine

class CastleHeadLayer;
class CastleWarFarmMain;

class CastleWarFarm : public CCBIPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
    ZOV_PANEL(CastleWarFarm, CCBIPanel)

  public:
    static constexpr int kCellTag = 123;
    static constexpr uint32_t kRefreshPlace = 98;
    // More enemies than this keep the list's scroll over a redraw.
    static constexpr int kKeepScrollAbove = 5;

    CastleWarFarm();
    ~CastleWarFarm() override;

    // True: the yard of the player's side (yard page); false: the enemy's
    // (player page, yard tab disabled). Takes the head counts of the place.
    virtual void setLayerMode(bool ownYard);
    // Redraws the yard page.
    virtual void refreshFarmLayer();
    void switchToFarm();
    void switchToPlayer();
    // Tag 1 leaves, 2 the yard page, 3 the player page, 4 asks for fresh data.
    void buttonCallback(engine::Ref* sender, unsigned event);
    void pressButton(int tag);

    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    void onCreate() override;
    // Draws itself from the war data when it comes on screen.
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    CastleWarFarmMain* getFarmMain() const { return _main; }
    engine::TableView* getTable() const { return _table; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    bool _ownYard = true;

  private:
    CastleWarFarmMain* _main = nullptr;   // retained
    engine::TableView* _table = nullptr;  // retained
    engine::Node* _farmMainLayer = nullptr;
    engine::Node* _playerLayer = nullptr;
    engine::Node* _farmBtn1 = nullptr;
    engine::Node* _farmBtn2 = nullptr;
    engine::Node* _playerBtn1 = nullptr;
    engine::Node* _playerBtn2 = nullptr;
    engine::Node* _myRankLabel = nullptr;
    engine::Node* _myScoreLabel = nullptr;
    engine::Node* _atkNumLabel = nullptr;
    engine::Node* _defNumLabel = nullptr;
    ui::PanelBinding _members;
    Zov::Connection _userData;
    Zov::Connection _wood;
};

// The yard page: the (up to) three spots of the stored offer with name,
// reward and duration, their start buttons (tags 1..3, only with three
// spots on offer) and the refresh button (tag 5) with its countdown.
class CastleWarFarmMain : public CCBIPanel {
    ZOV_PANEL(CastleWarFarmMain, CCBIPanel)

  public:
    CastleWarFarmMain();
    ~CastleWarFarmMain() override;

    void startTimeLeft(int seconds);
    void updataTimeLeft(float dt);
    void buttonCallback(engine::Ref* sender, unsigned event);
    void pressButton(int tag);
    int getTimeLeft() const { return _timeLeft; }

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _timeLeft = 0;
    engine::Node* _farmName = nullptr;
    engine::Node* _names[3] = {};
    engine::Node* _nums[3] = {};
    engine::Node* _times[3] = {};
    engine::Node* _refreshTimeLabel = nullptr;
    engine::Node* _refreshBtn = nullptr;
    ui::PanelBinding _members;
};

// One enemy at the lumber yard: name, level, fight value, head with its hit
// points, resources and wood carried, the collecting countdown and the
// attack buttons (tags 1 and 2), which send at most one request in 2 s.
class CastleWarFarmPlayerCell : public CCBIPanel {
    ZOV_PANEL(CastleWarFarmPlayerCell, CCBIPanel)

  public:
    static constexpr float kClickLockSeconds = 2.0f;

    CastleWarFarmPlayerCell();
    ~CastleWarFarmPlayerCell() override;

    virtual int getCellIndex() const { return _index; }
    virtual void setCellIndex(int index) { _index = index; }
    void startTimeLeft(int seconds);
    void updataTimeLeft(float dt);
    void delayUnLock(float seconds);
    void cleanClickLock();
    void buttonCallback(engine::Ref* sender, unsigned event);
    void pressButton(int tag);
    int getTimeLeft() const { return _timeLeft; }
    bool isClickLocked() const { return _clickLock; }
    CastleHeadLayer* getHead() const { return _head; }

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _index = -1;
    int _timeLeft = 0;
    bool _clickLock = false;
    CastleHeadLayer* _head = nullptr;  // retained
    engine::Node* _userName = nullptr;
    engine::Node* _userLevel = nullptr;
    engine::Node* _farmLabel = nullptr;
    engine::LabelBMFont* _fightPoint = nullptr;
    engine::Sprite* _itemIcon1 = nullptr;
    engine::Sprite* _itemIcon2 = nullptr;
    engine::Node* _itemNum1 = nullptr;
    engine::Node* _itemNum2 = nullptr;
    engine::Node* _headerLayer = nullptr;
    engine::Node* _atkNode = nullptr;
    engine::Node* _farmAtkNode = nullptr;
    ui::PanelBinding _members;
};
