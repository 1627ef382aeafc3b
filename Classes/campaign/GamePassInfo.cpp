#include "GamePassInfo.h"

STPassInfo* GamePassInfo::getPassInfoById(uint32_t stageId) {
    const auto it = _passes.find(stageId);
    return it == _passes.end() ? nullptr : &it->second;
}

void GamePassInfo::setPassInfo(uint32_t stageId, uint32_t star) {
    STPassInfo& info = _passes[stageId];
    info.id = stageId;
    info.star = star;
}
