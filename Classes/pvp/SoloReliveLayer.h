#pragma once
// The relive offer (layout "QianLiContinue"), on the top UI layer while a
// lost battle on a stage that may be continued waits: the stage's drops (a
// solo-ride battle's through its solo-ride row), the next relive's price and
// the diamonds owned. A relive is asked at most once in 3 seconds
// of the director's clock; giving up ends the battle as lost.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}

class SoloReliveLayer : public CCBIPanel {
    ZOV_PANEL(SoloReliveLayer, CCBIPanel)

  public:
    static constexpr int kReliveGap = 3;

    SoloReliveLayer();
    // Takes the battle's stage and draws.
    void onEnter() override;
    void onExit() override;

    virtual uint32_t getMapID() const { return _mapId; }
    virtual void setMapID(uint32_t mapId) { _mapId = mapId; }
    void refreshView() override;
    void reliveUnit(engine::Ref* sender, unsigned event);
    void cancelRelive(engine::Ref* sender, unsigned event);

    int32_t getLastReliveTime() const { return _lastReliveTime; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    uint32_t _mapId = 0;
    engine::LabelTTF* _castGoldLabel = nullptr;
    engine::LabelTTF* _totalGoldLabel = nullptr;
    engine::Node* _reliveRoot = nullptr;
    int32_t _lastReliveTime = 0;
    ui::PanelBinding _members;
};
