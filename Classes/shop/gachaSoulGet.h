#pragma once

#include <string>

#include "CCBIPanel.h"
#include "HeroHeader.h"
#include "PanelBinding.h"

// The hero-soul pop-up of a one-card recruit that drew a hero's soul
// ("gachaSoulGet"): the soul's item icon, which opens the hero the soul
// belongs to; any button closes it.
class gachaSoulGet : public CCBIPanel, public HeroHeaderDelegate {
    ZOV_PANEL(gachaSoulGet, CCBIPanel)

  public:
    gachaSoulGet();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // The icon of the soul's item and how many were drawn.
    virtual void initHeroHead(int itemId, int count);
    void heroHeaderWithIdx(int /*id*/, const std::string& /*text*/) override {}
    void heroHeaderWithIdxAndItem(int id, bool isItem) override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _headNode = nullptr;  // retained
    ui::PanelBinding _members;
};
