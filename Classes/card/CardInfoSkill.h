#pragma once
// The hero information pop-up's skill page ("CardInfoSkill"): leader and
// active skill with its rage cost, up to five bonds stacked under
// "defaultNode". It takes no touches and draws only when handed a hero; reused
// for another hero it keeps no bond line of the one before. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}  // namespace engine

class CardInfoSkill : public CCBIPanel {
    ZOV_PANEL(CardInfoSkill, CCBIPanel)

  public:
    static constexpr int kBondLabels = 5;
    static constexpr float kBondGap = 5.0f;

    CardInfoSkill();
    ~CardInfoSkill() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    // Makes the five bond labels at "defaultNode".
    void onCreate() override;
    void refreshView() override {}

    void updateBaseInfo(int baseId);
    // Stacks the shown bond labels down from "defaultNode"; hidden ones take no room.
    void reLayoutLabel();
    int getBaseId() const { return _baseId; }
    engine::LabelTTF* getBondLabel(int index) const;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void updateSkill(const std::string& steps);

    engine::Node* _heroSkill = nullptr;
    engine::Node* _leaderSkill = nullptr;
    engine::Node* _defaultNode = nullptr;
    engine::Node* _useAnger = nullptr;
    ui::PanelBinding _members;
    engine::LabelTTF* _bonds[kBondLabels] = {};  // retained children
    int _baseId = 0;
};
