#pragma once
// The makers of all the shop, recruit, VIP and payment's panel classes.
#include "CCBIPanel.h"
#include "PanelMakers.h"

namespace shop {

// Adds one maker per panel class of the shop, recruit, VIP and payment.
void addPanelMakers(ui::PanelMakers& makers);

}  // namespace shop
