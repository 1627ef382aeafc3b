#pragma once
// The popup of the items just obtained. Least form: keeps the item ids and
// counts it was given to show; the popup's cells grow with the rewards.
#include <cstdint>
#include <vector>

#include "CCBIPanel.h"

class GetItemPanel : public CCBIPanel {
    ZOV_PANEL(GetItemPanel, CCBIPanel)

  public:
    // The items to show, one count per id, in order.
    void updatePanleView(const std::vector<uint32_t>& ids, const std::vector<uint32_t>& counts) {
        _ids = ids;
        _counts = counts;
    }

  protected:
    std::vector<uint32_t> _ids;
    std::vector<uint32_t> _counts;
};
