#pragma once
// The end panel of a siege ("Castle_War_End"): the winning side ("%s获胜"),
// the player's score and rank, the layout's "in" (won) or "lost" sequence,
// and two buttons: 1 the ranking as a pop-up beside it, 2 back to the main
// scene, out of the war (its refresh tick stops).
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "battle.pb.h"

namespace engine {
class LabelTTF;
}

class CastleWarEndLayer : public CCBIPanel {
    ZOV_PANEL(CastleWarEndLayer, CCBIPanel)

  public:
    static constexpr int kRankTag = 1;
    static constexpr int kBackTag = 2;
    // The siege's sound, paused on the way back.
    static constexpr unsigned int kWarEffect = 4013;

    CastleWarEndLayer();

    // Takes the open panel or creates one, centred on the top UI layer, then
    // fills it; null when it cannot be built.
    static CastleWarEndLayer* showCastleWarEndLayer(const battle::CityBattleEnd& message);
    virtual void updateLayer(const battle::CityBattleEnd& message);
    void buttonCallback(engine::Ref* sender, unsigned event);

    void onEnter() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    battle::CityBattleEnd _end;  // the message shown

  private:
    engine::LabelTTF* _scoreLabel = nullptr;  // retained
    engine::LabelTTF* _rankLabel = nullptr;   // retained
    engine::LabelTTF* _winName = nullptr;     // retained
    ui::PanelBinding _members;
};
