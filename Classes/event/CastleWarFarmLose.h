#pragma once
// The popup telling that the troops were beaten while cutting wood
// ("Castle_War_farm_lose"), one of the castle-war popup queue: the wood
// count; its button (tag 1) closes it and lets the queue go on.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class CastleWarFarmLose : public CCBIPanel {
    ZOV_PANEL(CastleWarFarmLose, CCBIPanel)

  public:
    // Takes the open popup or creates one, centred on the top UI layer; a
    // popup put up now shows the count, one already showing keeps its own.
    // Null when it cannot be built.
    static CastleWarFarmLose* showCastleWarFarmLoseLayer(int woodNum);
    CastleWarFarmLose();
    void updateLayer(int woodNum);
    // Its button: the popup closes, then the queue goes on.
    void closeLoseLayer();
    void buttonCallback(engine::Ref* sender, unsigned event);
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    int _woodNum = 0;

  private:
    engine::Node* _farmNumLabel = nullptr;
    ui::PanelBinding _members;
};
