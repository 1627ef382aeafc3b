#pragma once
// The town panel. Least form: it keeps the tab it shows; the shop, the enemy
// table and the bars grow with the siege.
#include "CCBIPanel.h"

class CastleWarTown : public CCBIPanel {
    ZOV_PANEL(CastleWarTown, CCBIPanel)

  public:
    // Shows a tab (0 armaments, 1 enemy troops) and redraws.
    virtual void click(int page) { _currentPage = page; }
    virtual int getCurrentPage() const { return _currentPage; }
    virtual void setCurrentPage(int page) { _currentPage = page; }

  private:
    int _currentPage = 0;
};
