#pragma once
// The hero details pop-up. Least form: it keeps the hero base id and the kind
// of entry it was filled with; the views grow with the hero panels.
#include "CCBIPanel.h"

class CardInfoLayer : public CCBIPanel {
    ZOV_PANEL(CardInfoLayer, CCBIPanel)

  public:
    // Shows the hero of a base id; kind 2 is the entry from an item.
    void updateBaseInfo(unsigned int baseId, int kind) {
        _baseId = baseId;
        _kind = kind;
    }
    // Its action buttons hidden and its share button shown.
    void setShareMode() { _shareMode = true; }
    bool isShareMode() const { return _shareMode; }
    // Opened from the recruit panel's hero exchange.
    void setIsFromExchange(bool value) { _fromExchange = value; }
    bool getIsFromExchange() const { return _fromExchange; }
    unsigned int getBaseId() const { return _baseId; }
    int getKind() const { return _kind; }

  private:
    unsigned int _baseId = 0;
    int _kind = 0;
    bool _shareMode = false;
    bool _fromExchange = false;
};
