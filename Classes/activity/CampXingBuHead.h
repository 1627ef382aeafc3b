#pragma once
// One boss of the penalty boss's list ("CampXingBu_head"); cell index 0 is an
// empty cell.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class AnimateNode;
namespace engine {
class LabelTTF;
class LayerColor;
class Sprite;
}  // namespace engine

class CampXingBuHead : public CCBIPanel {
    ZOV_PANEL(CampXingBuHead, CCBIPanel)

  public:
    CampXingBuHead();
    ~CampXingBuHead() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void onEnter() override;
    void refreshView() override;
    int getCellIndex() const { return _cellIndex; }
    void setCellIndex(int index) { _cellIndex = index; }
    // The table row this cell shows (0 for none).
    unsigned int rowId() const;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* _frameSp = nullptr;        // retained
    engine::Sprite* _iconSp = nullptr;         // retained
    engine::Sprite* _chooseSp = nullptr;       // retained
    engine::LayerColor* _disenable = nullptr;  // retained
    engine::LabelTTF* _mapLevel = nullptr;     // retained
    engine::LabelTTF* _bossName = nullptr;     // retained
    ui::PanelBinding _members;
    int _cellIndex = 0;
    AnimateNode* _head = nullptr;  // retained
};
