#pragma once
// A layout-built widget that stacks a back picture, a front picture and an
// icon (the members "_backsp", "_fgsp", "_iconsp") and lets code swap each by
// sprite-frame name. It stands in other panels' layouts as a sub-file whose
// root is this class. Main thread only.
#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}

class ComplexSprite : public CCBIPanel {
    ZOV_PANEL(ComplexSprite, CCBIPanel)

  public:
    ComplexSprite();

    // The three names when this widget is the target; each node must be a
    // sprite. Every call answers handled.
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    // The named frame on the bound sprite (ui::showFrame); a null name does
    // nothing.
    void set_backsp(const char* name);
    void set_fgsp(const char* name);
    void set_iconsp(const char* name);

    engine::Sprite* getBacksp() const { return _backsp; }
    engine::Sprite* getFgsp() const { return _fgsp; }
    engine::Sprite* getIconsp() const { return _iconsp; }

  private:
    engine::Sprite* _backsp = nullptr;  // retained while bound
    engine::Sprite* _fgsp = nullptr;    // retained while bound
    engine::Sprite* _iconsp = nullptr;  // retained while bound
    ui::PanelBinding _members;          // the three above, by name
};
