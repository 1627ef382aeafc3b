#pragma once
// One of an opponent's heroes in the opponent detail: portrait, name, level
// and a hero head. Drawn clipped to its own rectangle.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class LayerColor;
class Sprite;
}  // namespace engine

class HeroHeader;

class UnitFightEnterCell : public CCBIPanel {
    ZOV_PANEL(UnitFightEnterCell, CCBIPanel)

  public:
    UnitFightEnterCell();
    // Puts the hero head into "bkgNode".
    void onCreate() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void visit() override;

    // Shows the hero of that base id at that level; nothing for base id 0.
    virtual void updateLayer(int baseid, int level);
    HeroHeader* getHeader() const { return _header; }

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    engine::LabelTTF* _nameLabel = nullptr;
    engine::LabelTTF* _levelLabel = nullptr;
    engine::Sprite* _unitIcon = nullptr;
    engine::LayerColor* _bkgNode = nullptr;
    HeroHeader* _header = nullptr;  // a child of _bkgNode
    ui::PanelBinding _members;      // the bound nodes above, by name
};
