#pragma once
// One hero of the overview with its three stars.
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

class CardStarCell : public CCBIPanel {
    ZOV_PANEL(CardStarCell, CCBIPanel)

  public:
    CardStarCell();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    int getIndex() const { return _index; }
    void setIndex(int index) { _index = index; }
    void updateBaseInfo();
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* _icon = nullptr;
    engine::Sprite* _cardQuality = nullptr;
    engine::Node* _star[3] = {};
    engine::Node* _blackStar[3] = {};
    engine::Node* _buff[3] = {};
    engine::Node* _addImg = nullptr;
    engine::Node* _isNewCard = nullptr;
    engine::Node* _blackFrame = nullptr;
    ui::PanelBinding _members;
    int _index = 0;
};
