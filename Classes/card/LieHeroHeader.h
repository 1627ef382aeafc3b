#pragma once
// One small hero head of a bond line (layout "LieutenSmallCell"): its small
// quality frame and icon, dimmed when the hero is not present, the line-up
// mark when it stands in the current line-up, and the weakest or strongest
// mark. Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}

class LieHeroHeader : public CCBIPanel {
    ZOV_PANEL(LieHeroHeader, CCBIPanel)

  public:
    // The mark of a head: 1 none, 2 the weakest, 3 the strongest; other
    // values leave both marks as they are.
    enum SHOWType { kNoMark = 1, kWeakest = 2, kStrongest = 3 };

    LieHeroHeader();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void refreshView() override {}

    void updateWithId(uint32_t baseId, bool present, int mark);
    const std::string& getShowName() const { return _name; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _teamMark = nullptr;
    engine::Sprite* _frame = nullptr;
    engine::Sprite* _icon = nullptr;
    engine::Node* _weakest = nullptr;
    engine::Node* _strongest = nullptr;
    engine::Node* _dim = nullptr;
    ui::PanelBinding _members;

    std::string _name;
};
