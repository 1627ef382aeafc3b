#pragma once
// The attribute popup of another player's hero (layout "ViewHeroInfo"): life,
// attack, defence, attack count, the four rates as the server sends them
// (whole numbers shown with two decimals, unscaled) and the skill. Main
// thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "massive.pb.h"

class ViewHeroInfo : public CCBIPanel {
    ZOV_PANEL(ViewHeroInfo, CCBIPanel)

  public:
    ViewHeroInfo();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    void updateInfo(const massive::UserCardData& card);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _hp = nullptr;
    engine::Node* _attack = nullptr;
    engine::Node* _defend = nullptr;
    engine::Node* _atkNum = nullptr;
    engine::Node* _baoJi = nullptr;
    engine::Node* _renXing = nullptr;
    engine::Node* _mingZhong = nullptr;
    engine::Node* _shanBi = nullptr;
    engine::Node* _skill = nullptr;
    ui::PanelBinding _members;
};
