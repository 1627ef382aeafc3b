#pragma once
// The sale confirmation over the card bag (layout "cardmaichu"): the number
// of marked cards and their price; confirming sends the sale and leaves sell
// state. With nothing marked it sends nothing and says so.
#include "CCBIPanel.h"
#include "PanelBinding.h"

class MonsterBag;

class ConfirmSellPanel : public CCBIPanel {
    ZOV_PANEL(ConfirmSellPanel, CCBIPanel)

  public:
    ConfirmSellPanel();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override;
    void clickSure(engine::Ref* sender, unsigned event);
    void clickCancel(engine::Ref* sender, unsigned event);

    void setMBag(MonsterBag* bag) { MBag = bag; }
    MonsterBag* getMBag() const { return MBag; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    // Off the bag (or its parent, when it has no bag).
    void leave();

    MonsterBag* MBag = nullptr;  // not owned
    engine::Node* cardsNum = nullptr;
    engine::Node* price = nullptr;
    ui::PanelBinding _members;
};
