#pragma once
// The hire confirmation (layout "Guild_Helper_Confirm"): one guild mercenary
// with the skill of the highest star stage it has reached, or "无技能", its
// owner's name and its hero row (made 0.1 s after the first fill); confirming
// asks to hire it for the Dav Ozedi line-up's map.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "massive.pb.h"

class ArmyMercenarycell;

namespace engine {
class LabelTTF;
class LayerColor;
}  // namespace engine

class ArmyHelperConfirm : public CCBIPanel {
    ZOV_PANEL(ArmyHelperConfirm, CCBIPanel)

  public:
    static constexpr float kHeroRowDelay = 0.1f;

    ArmyHelperConfirm();
    ~ArmyHelperConfirm() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // The mercenary's place in the guild mercenary list.
    virtual int getCurrentindex() const { return _currentindex; }
    virtual void setCurrentindex(int index) { _currentindex = index; }

    // Fills the popup from the mercenary at the index; one outside the list
    // fills nothing. The hero row follows 0.1 s later.
    void setUIData();
    // Makes the hero row on its first run and fills it with the shown card.
    void createHerCell();

    void clickcancel(engine::Ref* sender, unsigned event);
    // Asks to hire the mercenary at the index (nothing for one past the list's
    // end) and pops this popup.
    void clickconfirm(engine::Ref* sender, unsigned event);

    ArmyMercenarycell* getHeroRow() const { return _heroRow; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::LabelTTF* _description = nullptr;
    engine::LabelTTF* _username = nullptr;
    engine::LayerColor* _hero = nullptr;
    ui::PanelBinding _members;

    int _currentindex = 0;
    massive::UserCardData _card;            // the card shown
    ArmyMercenarycell* _heroRow = nullptr;  // retained, a child of this popup
};
