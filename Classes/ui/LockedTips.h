#pragma once
// The lock tip: a small popup naming what opens a closed feature, the player
// level or the dungeon stage to clear.
#include <string>

#include "CCBIPanel.h"

class LockedTips : public CCBIPanel {
    ZOV_PANEL(LockedTips, CCBIPanel)

  public:
    // A level above 0 names the level; else a stage id of at least 1 names the
    // stage (its `mapdata` name); else the tip stays empty.
    void setLevel(int level, unsigned int stageId);
    const std::string& getText() const { return _text; }

  private:
    std::string _text;
};
