#pragma once
// One hero of the handbook grid ("TujianCell"), the uncollected ones masked;
// the grid takes the touches. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}  // namespace engine

class HandBookGrid : public CCBIPanel {
    ZOV_PANEL(HandBookGrid, CCBIPanel)

  public:
    HandBookGrid();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

    int getIndex() const { return _index; }
    void setIndex(int index) { _index = index; }
    void updateBaseInfo();

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* _qualityImg = nullptr;
    engine::Sprite* _iconSprite = nullptr;
    engine::Node* _mask = nullptr;
    engine::Node* _name = nullptr;
    engine::Node* _maskLayer = nullptr;
    ui::PanelBinding _members;
    int _index = 0;
};
