#pragma once
// The popup that a guild treasure dungeon was found (layout "GuildFB_Find"):
// the dungeon's name, the minutes it stays open and its map picture. It lives
// on the top UI layer, so it also shows over a battle, until its button
// removes it; a second find while it is up leaves it as it is. On screen it
// takes every touch.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class LegionTreasureFindLayer : public CCBIPanel {
    ZOV_PANEL(LegionTreasureFindLayer, CCBIPanel)

  public:
    // The popup, filled for that GuildFB_main id and put on the top UI layer
    // when it is not up yet; null when it cannot be built.
    static LegionTreasureFindLayer* showLegionTreasureFindLayer(int copyId);

    LegionTreasureFindLayer();
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    virtual void updateLayer(int copyId);
    void buttonCallBack(engine::Ref* sender, unsigned event);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::LabelTTF* _battleNameLabel = nullptr;
    engine::LabelTTF* _openTimeLabel = nullptr;
    engine::Sprite* _treaBkg = nullptr;
    ui::PanelBinding _members;
};
