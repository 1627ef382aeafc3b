#pragma once
// The rebirth chooser (layout "HuishouChongsheng"): the heroes eligible for
// rebirth in the list of bag function 15; a tap opens the rebirth
// confirmation of the recycling hall for that hero, centred inside this
// panel and reused for the next tap. While on screen it rebuilds its
// candidates whenever a rebirth's returns arrive (`rebirthReturned`).
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "MonsterBagLayer.h"
#include "PanelBinding.h"
#include "Signal.h"

class RebornTipPanel;

namespace engine {
class Layer;
}

class HeroRebornPanel : public CCBIPanel, public MonsterBagLayerDelegate {
    ZOV_PANEL(HeroRebornPanel, CCBIPanel)

  public:
    HeroRebornPanel();
    ~HeroRebornPanel() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;

    // Rebuilds the candidates and shows them.
    virtual void updateBaseInfo();
    void refreshView() override { updateBaseInfo(); }
    void buttonCallback(engine::Ref* sender, unsigned event);
    // The rebirth confirmation for a card: the open one, else a new one
    // centred in this panel.
    RebornTipPanel* showRebornTip(uint64_t cardId);

    void bagTouchedIndex(uint64_t, int) override {}
    void updateBtnView(const std::string&, const std::string&, bool) override {}
    MonsterBagLayer* getBagLayer() const { return bagLayer; }

  private:
    MonsterBagLayer* bagLayer = nullptr;  // retained
    engine::Layer* tableLayer = nullptr;
    ui::PanelBinding _members;
    Zov::Connection _rebirthReturned;
};
