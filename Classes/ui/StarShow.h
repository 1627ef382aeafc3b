#pragma once
// A layout-built widget of up to five star sprites ("starsp1" ... "starsp5")
// that shows a star count with a lit and an unlit picture. It stands in other
// panels' layouts as a sub-file whose root is this class. Main thread only.
#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}

class StarShow : public CCBIPanel {
    ZOV_PANEL(StarShow, CCBIPanel)

  public:
    static constexpr int kStars = 5;

    StarShow();
    bool init() override { return Panel::init(); }

    // The five names when this widget is the target; each node must be a
    // sprite. Every call answers handled.
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    // Star i (0 to 4, when bound) shows the lit frame when i < count, else
    // the unlit one. A null name or a frame the cache lacks leaves those
    // stars as they were (no toast: a star strip is decoration).
    void setshowstar(unsigned count, const char* unlitName, const char* litName);

    engine::Sprite* getStar(int index) const {
        return index >= 0 && index < kStars ? _stars[index] : nullptr;
    }

  private:
    engine::Sprite* _stars[kStars] = {};  // retained while bound
    ui::PanelBinding _members;            // the stars, by name
};
