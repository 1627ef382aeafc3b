#pragma once
// The reward hall ("RewardMain"): a strip of tab buttons (RewardBtn) over the
// VIP store's tabs, and one page per tab type, each in its host layer: the
// sign-in calendar (type 1, "layer3"), the VIP gift bags (2, "layer1"), the
// VIP daily benefit (3, "layer2") and the gift code (4, "layer4"). The current
// type lives in the VIP store, so the hall reopens on the tab last shown.
// While on screen it redraws on each main record, each sign-in reply and the
// VIP store's benefit and gift-bag changes.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class VipBagPanel;
class RewardBenefitPanel;
class RewardCode;

class RewardMainPanel : public CCBIPanel,
                        public engine::TableViewDataSource,
                        public engine::TableViewDelegate {
    ZOV_PANEL(RewardMainPanel, CCBIPanel)

  public:
    static constexpr int kTabTag = 900;
    static constexpr float kTabSize = 116.0f;

    RewardMainPanel();
    ~RewardMainPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // Puts the sign-in calendar into "layer3" and a gift-code page into "layer4".
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // Shows the current type's page and hides the others.
    virtual void updateBaseInfo();
    // Makes the tab strip on the first call; reloads it on every call.
    virtual void refreshTableView();

    void updateVIPBag();
    void updateVIPBenefit();
    void updateCheckinLayer();
    void updateRewardCodeLayer();

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    // A touched tab becomes current; the current one changes nothing.
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTabStrip() const { return _tabStrip; }
    VipBagPanel* getBagPage() const { return _bagPage; }
    RewardBenefitPanel* getBenefitPage() const { return _benefitPage; }
    // The gift-code page while it is in its host layer (closing it takes it out).
    RewardCode* getCodePage() const;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _upLayer = nullptr;
    engine::Node* _layer1 = nullptr;
    engine::Node* _layer2 = nullptr;
    engine::Node* _layer3 = nullptr;
    engine::Node* _layer4 = nullptr;
    engine::TableView* _tabStrip = nullptr;      // retained, made on the first refresh
    VipBagPanel* _bagPage = nullptr;             // retained, made on the first gift-bag visit
    RewardBenefitPanel* _benefitPage = nullptr;  // retained, made on the first benefit visit
    ui::PanelBinding _members;
    Zov::Connection _mainData;
    Zov::Connection _signInData;
    Zov::Connection _signInSummary;
    Zov::Connection _benefit;
    Zov::Connection _bags;
};
