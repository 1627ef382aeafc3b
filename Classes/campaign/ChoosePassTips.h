#pragma once
// The popup of an opened chapter chest. Least form: it keeps the picture of
// the item received and how many, which the chest reply hands it; drawing
// them (with the toast of a missing picture) grows with the chapter screens.
#include <string>

#include "CCBIPanel.h"

class ChoosePassTips : public CCBIPanel {
    ZOV_PANEL(ChoosePassTips, CCBIPanel)

  public:
    // The item's picture (a sprite-frame name) and the number received.
    virtual void initLayer(const std::string& picture, int number) {
        _picture = picture;
        _number = number;
    }

  protected:
    std::string _picture;
    int _number = 0;
};
