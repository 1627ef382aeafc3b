#pragma once
// The title bar of list panels: a title label (tag 3) and buttons whose
// layout selector "onBtnClick" reports their role by tag; the back button
// (tag 2) takes the main scene's sub-panel host back one panel. Its layout
// members are accepted and left alone. No layout file of the game builds
// it (its loader is registered nowhere). Main thread only.
#include <string>

#include "CCBIPanel.h"

class ListTitle : public CCBIPanel {
    ZOV_PANEL(ListTitle, CCBIPanel)

  public:
    static constexpr int kTitleTag = 3;
    static constexpr int kBackTag = 2;

    // The tag-3 label's text, when there is such a label.
    void setTitle(const std::string& text);
    void onBtnClick(engine::Ref* sender);

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
};
