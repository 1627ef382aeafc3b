#include "SoloPassData.h"

#include <algorithm>

#include "Trace.h"
#include "copy.pb.h"

SoloPassData::SoloPassData() {
    TRACE("[data] %s built", "SoloPassData");
}

SoloPassData::~SoloPassData() {
    TRACE("[data] %s released", "SoloPassData");
}

SoloPassData::Signals& SoloPassData::signals() {
    static Signals s;
    return s;
}

void SoloPassData::refreshPassInfo(const copy::QianLiPassList& list) {
    _passInfos.clear();
    for (const copy::QianLiPassData& stage : list.data()) {
        PassInfo& info = _passInfos[stage.mapid()];
        info.star = stage.star();
        info.getThree = stage.getthree();
    }
    signals().passInfoChanged.emit();
}

void SoloPassData::refreshPassInfo(const copy::QianLiPassData& stage) {
    PassInfo& info = _passInfos[stage.mapid()];
    info.star = std::max(info.star, stage.star());
    info.getThree = stage.getthree();
    signals().passInfoChanged.emit();
}

const SoloPassData::PassInfo* SoloPassData::getPassInfo(uint32_t mapId) const {
    auto it = _passInfos.find(mapId);
    return it == _passInfos.end() ? nullptr : &it->second;
}

void SoloPassData::setFightNum(uint32_t value) {
    _fightNum = value;
    signals().countsChanged.emit();
}

void SoloPassData::setTotalNum(uint32_t value) {
    _totalNum = value;
    signals().countsChanged.emit();
}

void SoloPassData::setBuyNum(uint32_t value) {
    _buyNum = value;
    signals().countsChanged.emit();
}

SoloPassData* getSoloPassData() {
    return SoloPassData::instance();
}
