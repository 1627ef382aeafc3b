#pragma once
// The star-up confirmation (layout "cardPromoteInfo"): the cards marked as
// card materials, in the list of bag function 8 once addMonsterBag is called;
// confirm sends the star-up (2020) and shows the result screen, cancel
// closes. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "MonsterBagLayer.h"
#include "PanelBinding.h"

namespace engine {
class Layer;
}

class MonEvoWarnPanel : public CCBIPanel {
    ZOV_PANEL(MonEvoWarnPanel, CCBIPanel)

  public:
    static constexpr int kBagFunction = 8;  // the marked card materials

    MonEvoWarnPanel();
    ~MonEvoWarnPanel() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    void addMonsterBag();
    void clickSure(engine::Ref* sender, unsigned event);
    void clickCanel(engine::Ref* sender, unsigned event);

    MonsterBagLayer* getBagLayer() const { return bagLayer; }

  private:
    MonsterBagLayer* bagLayer = nullptr;  // retained
    engine::Layer* adjustLayer = nullptr;
    ui::PanelBinding _members;
};
