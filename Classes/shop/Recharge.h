#pragma once
// The top-up panel (layout "chargeMain"): the gem tiers of chargeCell_data,
// largest first, less the smallest, one RechargeCell each in an animated list
// cell; the VIP progress line; the payment result the Java payment screen
// reports while it is open. It redraws on the player data's "recharge
// changed" while on screen. The tier row (RechargeCell, "chargeCell") and the
// top-up-closed notice (ChargeClose, "chargeClose") live here too.
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class CCMediaText;
namespace engine {
class Sprite;
}

class Recharge : public CCBIPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
    ZOV_PANEL(Recharge, CCBIPanel)

  public:
    static constexpr int kCellTag = 100;
    static constexpr float kCellWidth = 588.0f;
    static constexpr float kCellHeight = 120.0f;
    // The back button's entry types besides the task panel's tabs.
    static constexpr int kFromMainFrame = 0;
    static constexpr int kFromShortage = -1;
    static constexpr int kFromHeroInfo = 2;
    // The result code that asks for the balance, and the marker of an
    // expired authorisation.
    static constexpr const char* kAuthExpired = "1018";
    static constexpr float kLogoutDelay = 1.0f;

    Recharge();
    ~Recharge() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;

    // The tiers, the VIP line and the table.
    void refreshView() override;
    virtual void ReloadTableView();
    // The VIP progress line.
    virtual void updateConsumeInfo();
    // The Java payment screen's result text.
    virtual void RechargeWithCode(const std::string& text);
    // Closes the connection and asks for a new login (an expired authorisation).
    void RechargeGetAccessAction();
    void buttonCallback(engine::Ref* sender, unsigned event);

    virtual int getEnterType() const { return _enterType; }
    virtual void setEnterType(int type) { _enterType = type; }
    virtual const std::string& getFromPanel() const { return _fromPanel; }
    virtual void setFromPanel(const std::string& name) { _fromPanel = name; }

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    const std::vector<int>& getTierIds() const { return _tierIds; }
    engine::TableView* getTableView() const { return _tableView; }
    CCMediaText* getConsumeText() const { return _consumeText; }
    // The markup of the VIP line for a VIP level and a total topped up.
    static std::string consumeMarkup(int vipLevel, int toppedUp);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void layoutTable();

    engine::Node* _vipDes = nullptr;
    engine::Node* _heroHeaders[4] = {};
    engine::Node* _daoJuSprites[4] = {};
    engine::Node* _topLayer = nullptr;
    engine::Node* _firstLayer = nullptr;
    engine::Node* _bigLayer = nullptr;
    engine::Node* _consumeInfo = nullptr;
    engine::TableView* _tableView = nullptr;  // retained, made on the first layout
    std::vector<int> _tierIds;
    bool _firstEnter = true;
    CCMediaText* _consumeText = nullptr;  // retained, made on the first refresh
    int _enterType = kFromMainFrame;
    std::string _fromPanel;
    ui::PanelBinding _members;
    Zov::Connection _recharge;
    Zov::Connection _firstGift;
};

// One gem tier of the top-up table.
class RechargeCell : public CCBIPanel {
    ZOV_PANEL(RechargeCell, CCBIPanel)

  public:
    RechargeCell();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

    // Remembers the tier and fills the row.
    void updateCellDataWithIdx(int tierId);
    int getTierId() const { return _tierId; }
    // Remembers the tier and starts the platform's payment for its gems.
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void normalbuyWithId(int tierId);

    engine::Node* _normalLayer = nullptr;
    engine::Sprite* _moneySp = nullptr;
    engine::Node* _daoJuSp1 = nullptr;
    engine::Node* _daoJu1Num = nullptr;
    engine::Node* _daoJuSp2 = nullptr;
    engine::Node* _daoJu2Num = nullptr;
    engine::Node* _monthLayer = nullptr;
    engine::Node* _moneyMonthSp = nullptr;
    engine::Node* _monthDesLabel = nullptr;
    engine::Node* _monthSp = nullptr;
    engine::Node* _monthBuyNum = nullptr;
    engine::Node* _xianGouSp = nullptr;
    engine::Node* _rechargeBtn = nullptr;
    int _tierId = 0;
    engine::Node* _extraPic = nullptr;
    ui::PanelBinding _members;
};

// The notice shown instead of the top-up panel while top-ups are off.
class ChargeClose : public CCBIPanel {
    ZOV_PANEL(ChargeClose, CCBIPanel)

  public:
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void clickClose(engine::Ref* sender, unsigned event);
};
