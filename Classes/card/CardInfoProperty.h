#pragma once
// The hero information pop-up's first page ("CardInfoProperty"): the battle
// figure and the level-1 attributes. Like the other pages it takes no touches
// and draws only when handed a hero. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class CardInfoProperty : public CCBIPanel {
    ZOV_PANEL(CardInfoProperty, CCBIPanel)

  public:
    CardInfoProperty();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    void refreshView() override {}

    void updateBaseInfo(int baseId);
    static float getBaseValue(int base, float growth, int star, int level);
    int getBaseId() const { return _baseId; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _heroAniBkg = nullptr;
    engine::Node* _attack = nullptr;
    engine::Node* _defence = nullptr;
    engine::Node* _life = nullptr;
    engine::Node* _crit = nullptr;
    engine::Node* _acc = nullptr;
    engine::Node* _dodge = nullptr;
    engine::Node* _touch = nullptr;
    ui::PanelBinding _members;
    int _baseId = 0;
};
