#pragma once
// The solo challenge's result panel, for a battle and for a sweep. Least
// form: it keeps the stage, the stars, the items and the double mark it was
// given; its look grows with the mode.
#include <cstdint>
#include <map>

#include "CCBIPanel.h"

namespace copy {
class QianLiRaid;
}

class SoloBattleEnd : public CCBIPanel {
    ZOV_PANEL(SoloBattleEnd, CCBIPanel)

  public:
    // Opens the panel for a stage and its stars; null when it cannot be made.
    static SoloBattleEnd* showSoloBattleEnd(uint32_t mapId, uint32_t star);
    // Fills the panel from a sweep's items and double mark.
    void updateLayer(const copy::QianLiRaid& raid);

  protected:
    uint32_t _mapId = 0;
    uint32_t _star = 0;
    bool _isDouble = false;
    std::map<uint32_t, uint32_t> _items;
};
