#pragma once
// A panel that holds a chosen index: the button tagged 1001 chooses 1. Its
// layout members are accepted and left alone; it binds no selectors. No
// layout file of the game builds it (its loader is registered nowhere).
// Main thread only.
#include <string>

#include "CCBIPanel.h"

class StateChooseLabel : public CCBIPanel {
    ZOV_PANEL(StateChooseLabel, CCBIPanel)

  public:
    static constexpr int kChooseOneTag = 1001;

    int getindex() const { return _index; }
    void setindex(int index) { _index = index; }
    // A sender tagged 1001 sets the index to 1; a null sender does nothing.
    void clickBtn(engine::Ref* sender);

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  private:
    int _index = 0;
};
