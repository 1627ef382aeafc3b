#pragma once
// Completing a hero's gear rank in one step (layout "yiJianBuQuanConfirm"):
// the gold for every slot the hero does not wear (the slot items'
// `buyPrice`); tag 2 sends `massive::auto_levelxzb` when the gold suffices,
// else opens the not-enough-gold popup; tag 1 closes. Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class YiJianBuQuanConfirm : public CCBIPanel {
    ZOV_PANEL(YiJianBuQuanConfirm, CCBIPanel)

  public:
    YiJianBuQuanConfirm();
    ~YiJianBuQuanConfirm() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override {}

    void setThisId(uint64_t cardId);
    uint64_t getThisId() const { return _thisId; }
    int getBaoShiNum() const;
    void buttonCallback(int tag);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);

    uint64_t _thisId = 0;
    engine::Node* _costBaoShi = nullptr;
    engine::Node* _noticeLbl = nullptr;
    ui::PanelBinding _members;
};
