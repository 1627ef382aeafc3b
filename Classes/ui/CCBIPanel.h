#pragma once
// The base of every feature panel: Panel plus the layout reader's hooks (member
// binding, selector resolving), the "in" timeline played on entering, the
// "out" timeline that ends in `closePanelAction`, and the event lock the
// timelines switch through the callbacks "alleventlock" and "alleventunlock".
#include <string>

#include "Panel.h"
#include "engine/layout/LayoutHooks.h"

class CCBIPanel : public Panel, public engine::SelectorResolver, public engine::MemberVariableAssigner {
    ZOV_PANEL(CCBIPanel, Panel)

  public:
    // --- layout reader hooks: each panel class binds and resolves its own ----
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                       const std::string& selectorName) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // "alleventlock" and "alleventunlock", for this panel as the target only.
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;
    // "out" ends in closePanelAction.
    virtual void completedAnimationSequenceNamed(const char* name);
    virtual void runCloseAnimation();
    // Panels that play an "out" timeline close themselves here.
    virtual void closePanelAction() {}

    // --- Panel ---------------------------------------------------------------
    bool panelWillDisAppear(bool flag) override { return flag; }
    void onCCBAnimationDone(const std::string& sequenceName) override;
    void onEnter() override;

    // Runs the layout's sequence of that name when there is one.
    void runCCBAnimation(const char* name, float tween);
    void runAutoCCBAnimation(float tween);
    bool isSequenceExist(const std::string& name) const;
    void alleventlock();
    void alleventunlock();
    // The end of a disappearance: off the scene (with its box sizer, when it
    // sits in one), out of the registry, unused pictures purged.
    void panelDisAppearAniFin();

    CCBIPanel() = default;
};
