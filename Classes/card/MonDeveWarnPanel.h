#pragma once
// The development warning (layout "cardLevelupInfo"), over the material
// chooser when a ticked material has 3 stars or more: those materials in the
// list of bag function 5; confirm sends the development (2016) and closes,
// cancel only closes. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "MonsterBagLayer.h"
#include "PanelBinding.h"

namespace engine {
class Layer;
}

class MonDeveWarnPanel : public CCBIPanel {
    ZOV_PANEL(MonDeveWarnPanel, CCBIPanel)

  public:
    static constexpr int kBagFunction = 5;  // the ticked materials of 3 stars or more
    static constexpr int kSituation = 1;

    MonDeveWarnPanel();
    ~MonDeveWarnPanel() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override;

    void clickSure(engine::Ref* sender, unsigned event);
    void clickCancel(engine::Ref* sender, unsigned event);

    MonsterBagLayer* getBagLayer() const { return bagLayer; }

  private:
    MonsterBagLayer* bagLayer = nullptr;  // retained
    engine::Layer* adjustLayer = nullptr;
    ui::PanelBinding _members;
};
