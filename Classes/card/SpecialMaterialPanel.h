#pragma once
// The hero cards chosen as material of a special star-up (layout
// "cardPromotePart2"): up to eight card pictures, empty boxes for the ones
// still to choose, the number and star of cards required. A touch on its
// cells opens the material card chooser. Main thread.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}

class SpecialMaterialPanel : public CCBIPanel {
    ZOV_PANEL(SpecialMaterialPanel, CCBIPanel)

  public:
    static constexpr int kSlots = 8;
    static constexpr const char* kEmptyBox = "box_empty.png";

    SpecialMaterialPanel();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override { updateSelectCardViewInfo(); }
    // Claims every touch; one on the cells opens the chooser.
    bool ccTouchBegan(engine::Touch* touch) override;

    void updateSelectCardViewInfo();
    void updateStarAndNum();
    // 1 inside the cells (world x 77 to 564, y 278 to 496), else -1.
    static int getIndexByXY(float x, float y);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    std::array<engine::Sprite*, kSlots> icon{};
    engine::Node* cardNum = nullptr;
    engine::Node* cardStar = nullptr;
    ui::PanelBinding _members;
};
