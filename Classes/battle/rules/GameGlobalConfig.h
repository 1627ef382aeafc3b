#pragma once
// The battle settings read once per battle from `battleconfigdata`: the
// critical damage factor (row 1) and the heal of a heart (row 2), per mille,
// and the slab-clearing area (row 11, 0 for none), which the end of the
// battle is checked against every frame.
#include <cstdint>

class GameGlobalConfig {
  public:
    GameGlobalConfig() { init(); }
    static void init();
    // The decimal value of a `battleconfigdata` row's `value`, as atoi reads
    // it, clamped to the int range (`tbx::itemInt`).
    static int32_t value(uint32_t row);

    static int32_t m_critFactor;
    static int32_t m_recoverPct;
    static uint32_t m_slabArea;
};
