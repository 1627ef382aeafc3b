#pragma once

#include "GachaHint.h"

// The recruit popup of too few jade seals; it only closes.
class gachaHintYuxi : public GachaHint {
    ZOV_PANEL(gachaHintYuxi, GachaHint)
};
