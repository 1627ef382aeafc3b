#pragma once
// One tab of the hero handbook's main panel's row ("TujianIndex"); the row
// takes the touches. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}  // namespace engine

class HandBookBtn : public CCBIPanel {
    ZOV_PANEL(HandBookBtn, CCBIPanel)

  public:
    static constexpr const char* kLockedStarIcon = "tj_jiangxing_hui.png";

    HandBookBtn();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

    int getIndex() const { return _index; }
    void setIndex(int index) { _index = index; }
    void updateBaseInfo();
    // The icon frame of a tab index ("" past the two).
    static std::string iconName(int index);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* _icon = nullptr;
    engine::Node* _bg = nullptr;
    engine::Node* _redPoint = nullptr;
    ui::PanelBinding _members;
    int _index = 0;
};
