#pragma once
// The solo ride's fight purchase (layout "QianLiBuyTimes"), on the top UI
// layer: the purchases left and the next price. Buying with too few diamonds
// puts up the not-enough-diamonds popup instead; a purchase waits under the
// loading overlay for the server's new counters.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}

class SoloFightBuyLayer : public CCBIPanel {
    ZOV_PANEL(SoloFightBuyLayer, CCBIPanel)

  public:
    SoloFightBuyLayer();
    void onEnter() override;
    void onExit() override;

    static SoloFightBuyLayer* showSoloFightBuyLayer();
    void refreshView() override;
    void moreFightNumBuy(engine::Ref* sender, unsigned event);
    void clickCancle(engine::Ref* sender, unsigned event);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::LabelTTF* _timeLabel = nullptr;
    engine::LabelTTF* _goldLabel = nullptr;
    ui::PanelBinding _members;
};
