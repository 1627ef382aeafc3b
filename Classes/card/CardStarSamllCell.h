#pragma once
// One star of a category's list.
//
// Part of the general stars, the page of the handbook's second tab. All read
// `HandBookManager`; the page and the lighting panel redraw on its star
// pushes while on screen. While the lighting panel is open the lists keep
// their order; they re-sort when it closes.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}  // namespace engine

class CardStarSamllCell : public CCBIPanel {
    ZOV_PANEL(CardStarSamllCell, CCBIPanel)

  public:
    CardStarSamllCell();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    int getIndex() const { return _index; }
    void setIndex(int index) { _index = index; }
    void updateBaseInfo();
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* _icon = nullptr;
    engine::Node* _star[3] = {};
    engine::Node* _buff = nullptr;
    engine::Node* _addImg = nullptr;
    engine::Sprite* _cardQuality = nullptr;
    engine::Node* _blackFrame = nullptr;
    engine::Node* _arrow[3] = {};
    ui::PanelBinding _members;
    int _index = 0;
};
