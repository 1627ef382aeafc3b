#pragma once
// The cross-server season's end on the top UI layer: the season ("第%d赛期结束"),
// the player's final rank and score and the leader's portrait. Its entry
// point puts it up (again on every entry of the main frame while the record
// waits); a screen still shown keeps what it shows. Its close ends the
// season store's wait. Every touch stays with it while shown.
#include <string>

#include "CCBIPanel.h"
#include "CrossServerBattle.pb.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}

class UnitFightFinishLayer : public CCBIPanel {
    ZOV_PANEL(UnitFightFinishLayer, CCBIPanel)

  public:
    static constexpr int kZOrder = 999;

    // The open screen or a new one; a new one goes centred on the top UI
    // layer at z-order 999, filled from the record. Null when it cannot be
    // built.
    static UnitFightFinishLayer* showUnitFightFinishLayer(const csvrBattle::ActivityEnd& info);

    UnitFightFinishLayer();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;

    void updateLayer(const csvrBattle::ActivityEnd& info);
    const csvrBattle::ActivityEnd& getInfo() const { return _info; }
    // Clears the season store's waiting record, then removes it.
    using Panel::close;
    void close();
    void clickClose(engine::Ref* sender, unsigned event);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    csvrBattle::ActivityEnd _info;
    engine::Node* _score = nullptr;
    engine::Node* _rank = nullptr;
    engine::Node* _raceInfo = nullptr;
    engine::Sprite* _icon = nullptr;
    ui::PanelBinding _members;
};
