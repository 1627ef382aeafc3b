#pragma once
// The hero card page (layout "NewCard"), also the card preview a hero header
// opens: portrait, small figure with its attack-direction arrows, name in the
// quality's colours, handbook number, active and leader skill, and the hero's
// voice. Closing with tag 1 takes the head of the new-card queue and lets an
// open battle result mark the next new hero; tag 2 only closes. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class UnitArrowLayer;

namespace engine {
class Sprite;
}

class NewCard : public CCBIPanel {
    ZOV_PANEL(NewCard, CCBIPanel)

  public:
    NewCard();
    ~NewCard() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void refreshView() override {}

    // Fills the panel for that hero; a panel shown again for another hero
    // directs a new arrow node for it.
    virtual void setBaseID(int baseId);
    // Shows or hides the PvP part.
    virtual void setPvpLayerEnable(bool enabled);
    // By tag: 1 closes and takes the queue head, 2 closes.
    void buttonCallback(engine::Ref* sender, unsigned event);

    int getBaseId() const { return _baseId; }
    UnitArrowLayer* getArrows() const { return _arrows; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _heroName = nullptr;
    engine::Node* _heroSkill = nullptr;
    engine::Node* _leaderSkill = nullptr;
    engine::Node* _heroNo = nullptr;
    engine::Sprite* _heroImg = nullptr;
    engine::Sprite* _heroSmall = nullptr;
    engine::Node* _baseStar = nullptr;
    engine::Node* _pvpFunLayer = nullptr;
    ui::PanelBinding _members;
    UnitArrowLayer* _arrows = nullptr;  // a child, retained
    int _baseId = 0;
};
