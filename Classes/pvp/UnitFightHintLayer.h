#pragma once
// The season's purchase popup. Least form: its entry point keeps the kind it
// was opened in; the popup itself grows with the season's purchases.
#include "CCBIPanel.h"

class UnitFightHintLayer : public CCBIPanel {
    ZOV_PANEL(UnitFightHintLayer, CCBIPanel)

  public:
    // Kinds: 1 buy fights, 2 free refresh, 3 paid refresh.
    static constexpr int kBuyFights = 1;
    static constexpr int kFreeRefresh = 2;
    static constexpr int kPaidRefresh = 3;

    // Shows the popup in that kind; null when it cannot be built.
    static UnitFightHintLayer* showUnitFightHintLayer(int kind);
    int getKind() const { return _kind; }

  protected:
    int _kind = 0;
};
