#pragma once
// The friend chapter race popup. Least form: it keeps the chapter it was
// filled for, with the race's start (`updateLayer`) or its result
// (`updateOverLayer`); drawing them grows with the race screens.
#include <cstdint>

#include "CCBIPanel.h"

class BattleTogether : public CCBIPanel {
    ZOV_PANEL(BattleTogether, CCBIPanel)

  public:
    enum Shown { NONE = 0, RACE = 1, RESULT = 2 };
    virtual void updateLayer(int32_t chapter) {
        _chapter = chapter;
        _shown = RACE;
    }
    virtual void updateOverLayer(int32_t chapter) {
        _chapter = chapter;
        _shown = RESULT;
    }
    int32_t getChapter() const { return _chapter; }
    Shown getShown() const { return _shown; }

  protected:
    int32_t _chapter = 0;
    Shown _shown = NONE;
};
