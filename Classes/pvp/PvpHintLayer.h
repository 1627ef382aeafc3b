#pragma once
// The arena's confirmation popup (layout "PvpHint"), also opened by the
// shops' refresh buttons and by a buy refused for want of currency. Least
// form: the popup is shown on the top UI layer with its kind and target; the
// kinds' texts and buttons grow with the arena.
#include <cstdint>

#include "CCBIPanel.h"

class PvpHintLayer : public CCBIPanel {
    ZOV_PANEL(PvpHintLayer, CCBIPanel)

  public:
    // Kinds the shops open.
    static constexpr int kRefreshShop = 0;
    static constexpr int kMoneyShort = 1;

    // The open popup, or a new one centred on the top UI layer, set to the
    // kind and target; null when it cannot be shown.
    static PvpHintLayer* showPvpHintLayer(int kind, uint64_t charId);
    virtual void updateLayer(int kind) { _kind = kind; }
    int getKind() const { return _kind; }
    uint64_t getCharId() const { return _charId; }

  private:
    int _kind = -1;
    uint64_t _charId = 0;
};
