#include "GameGlobalConfig.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "TableCatalogue.h"
#include "battleconfigdata.pb.h"

int32_t GameGlobalConfig::m_critFactor = 0;
int32_t GameGlobalConfig::m_recoverPct = 0;
uint32_t GameGlobalConfig::m_slabArea = 0;

int32_t GameGlobalConfig::value(uint32_t row) {
    // As atoi (leading blanks, a sign, digits; 0 without digits), clamped to
    // the int range instead of overflowing.
    const long long v = std::strtoll(tbx::battleconfigdata(row).value().c_str(), nullptr, 10);
    return static_cast<int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

void GameGlobalConfig::init() {
    m_critFactor = value(1);
    m_recoverPct = value(2);
    m_slabArea = static_cast<uint32_t>(value(11));
}
