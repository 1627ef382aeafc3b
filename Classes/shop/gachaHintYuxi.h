#pragma once

#include "GachaHint.h"

class gachaHintYuxi : public GachaHint {
    ZOV_PANEL(gachaHintYuxi, GachaHint)
};
