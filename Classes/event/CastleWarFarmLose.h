#pragma once
// The popup telling that the troops were beaten while cutting wood, one of
// the castle-war popup queue. Least form: it keeps the wood count it shows;
// its layout grows with the lumber yard.
#include "CCBIPanel.h"

class CastleWarFarmLose : public CCBIPanel {
    ZOV_PANEL(CastleWarFarmLose, CCBIPanel)

  public:
    // Takes the open popup or creates one, centred on the top UI layer; a
    // popup put up now shows the count, one already showing keeps its own.
    // Null when it cannot be built.
    static CastleWarFarmLose* showCastleWarFarmLoseLayer(int woodNum);
    void updateLayer(int woodNum) { _woodNum = woodNum; }
    // Its button: the popup closes, then the queue goes on.
    void closeLoseLayer();

  protected:
    int _woodNum = 0;
};
