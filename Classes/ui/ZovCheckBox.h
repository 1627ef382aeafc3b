#pragma once
// A tiny check box built from a layout: a box picture ("backsp") and a check
// mark ("fgsp") whose visibility is the check state. It has no layout of its
// own: it stands in other panels' layouts as a sub-file whose root is this
// class. Main thread only.
#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}

class ZovCheckBox : public CCBIPanel {
    ZOV_PANEL(ZovCheckBox, CCBIPanel)

  public:
    ZovCheckBox();

    // "backsp" and "fgsp" when this box is the target; each node must be a
    // sprite.
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    // Whether the check mark shows; false without one.
    bool getChecked() const;
    void setChecked(bool checked);

    engine::Sprite* getBacksp() const { return _backsp; }
    engine::Sprite* getFgsp() const { return _fgsp; }

  private:
    engine::Sprite* _backsp = nullptr;  // retained while bound
    engine::Sprite* _fgsp = nullptr;    // retained while bound
    ui::PanelBinding _members;          // the two above, by name
};
