/*
 * Copies three settings from fixed table rows into shared statics, which hold 0 until init runs
 * and are overwritten by each later run.
 */
#include "GameGlobalConfig.h"

#include "TableCatalogue.h"
#include "TableLists.h"
#include "battleconfigdata.pb.h"

int32_t GameGlobalConfig::m_critFactor = 0;
int32_t GameGlobalConfig::m_recoverPct = 0;
uint32_t GameGlobalConfig::m_slabArea = 0;

int32_t GameGlobalConfig::value(uint32_t row) {
    return tbx::itemInt(tbx::battleconfigdata(row).value());
}

void GameGlobalConfig::init() {
    m_critFactor = value(1);
    m_recoverPct = value(2);
    m_slabArea = static_cast<uint32_t>(value(11));
}
