/*
 * Keeps the solo ride's stage records and counters and tells the panels when they change. The
 * constructor fills _mapInfos and the item-to-stages index from the tables. Server results enter
 * through the two refreshPassInfo overloads taking a message, which merge stars and then call the
 * plain one to work out unlocking and emit passInfoChanged. The counter setters emit countsChanged
 * instead.
 */
#include "SoloPassData.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "QianLi_data.pb.h"
#include "TableCatalogue.h"
#include "TableJson.h"
#include "TableLists.h"
#include "Trace.h"
#include "copy.pb.h"
#include "mapdata.pb.h"

SoloPassData::SoloPassData() {
    TRACE("[data] %s built", "SoloPassData");
    initSoloPassData();
}

SoloPassData::~SoloPassData() {
    TRACE("[data] %s released", "SoloPassData");
}

// Static and separate from the data object, so panels can connect without an instance and share
// the same signals.
SoloPassData::Signals& SoloPassData::signals() {
    static Signals s;
    return s;
}

void SoloPassData::initSoloPassData() {
    tbx::QianLi_data().for_each([this](const pb::QianLi_data_data& row) { return loadBaseSoloPass(row); });
    // Three stars for each stored stage; rows repeating a map id share one record and count once.
    _totalStar = 3 * static_cast<uint32_t>(_mapInfos.size());
}

bool SoloPassData::loadBaseSoloPass(const pb::QianLi_data_data& row) {
    std::map<uint32_t, uint32_t> reward;
    // An entry is used when it has at least two values (item id, count).
    for (const std::vector<std::string>& values : tbx::listEntries(row.first3stars(), ";", ",")) {
        if (values.size() >= 2) {
            // the first entry of an item wins
            reward.emplace(tbx::itemUnsigned(values[0]), tbx::itemUnsigned(values[1]));
        }
    }
    initCaiLiaoMap(row.mapid());
    SoloMapInfo info;
    info.mapId = row.mapid();
    info.threeStarReward = std::move(reward);
    _mapInfos.emplace(row.mapid(), std::move(info));  // the earlier row wins
    return true;
}

// Builds the reverse index from a drop item to the stages that give it. A stage is added once per
// item, even if its reward text names the item twice.
void SoloPassData::initCaiLiaoMap(uint32_t mapId) {
    for (const uint32_t item : tbx::jsonIds(tbx::mapdata(mapId).rewardinfo())) {
        std::list<uint32_t>& stages = _caiLiaoMap[item];
        if (std::find(stages.begin(), stages.end(), mapId) == stages.end()) {
            stages.push_back(mapId);
        }
    }
}

// Recounts the unlocked stages. A cleared stage is counted and skipped, so it never locks again,
// even if the star count falls.
void SoloPassData::refreshPassInfo() {
    _mapUnLockSize = 0;
    for (auto& [mapId, stage] : _mapInfos) {
        if (stage.cleared) {
            ++_mapUnLockSize;
            continue;
        }
        const pb::QianLi_data_data& row = tbx::QianLi_data(mapId);
        const bool enough = _starCount >= row.unlockstarnum();
        bool prerequisite = true;
        // nextlevelid is read as the stage that must be cleared first: 0 asks for none, and an id
        // with no record keeps this stage locked.
        if (row.nextlevelid() != 0) {
            const auto it = _mapInfos.find(row.nextlevelid());
            prerequisite = it != _mapInfos.end() && it->second.cleared;
        }
        stage.unlocked = enough && prerequisite;
        // Stars alone do not clear a stage; it must be unlocked as well.
        stage.cleared = stage.unlocked && stage.star != 0;
        if (stage.unlocked) {
            ++_mapUnLockSize;
        }
    }
    signals().passInfoChanged.emit();
}

void SoloPassData::refreshPassInfo(const copy::QianLiPassData& result) {
    if (SoloMapInfo* stage = getMapInfoById(result.mapid())) {
        stage->getThree = result.getthree();
        // The best result is kept and only the gain is added to the total: going from 2 to 3 stars
        // adds 1, while a later 1-star result adds 0. As best is never below the old value, the
        // unsigned difference cannot wrap.
        const uint32_t best = std::max(stage->star, result.star());
        _starCount += best - stage->star;
        stage->star = best;
        // Set for each result of a known stage, even when its stars stay the same.
        stage->starChanged = true;
    }
    refreshPassInfo();
}

void SoloPassData::refreshPassInfo(const copy::QianLiPassList& list) {
    // The total is rebuilt from the list, so receiving it again does not count stars twice.
    _starCount = 0;
    for (const copy::QianLiPassData& entry : list.data()) {
        SoloMapInfo* stage = getMapInfoById(entry.mapid());
        if (stage == nullptr) {
            continue;
        }
        stage->star = std::max(stage->star, entry.star());
        stage->getThree = entry.getthree();
        _starCount += entry.star();
    }
    refreshPassInfo();
}

// The index follows the iteration order of _mapInfos; one past the end gives null.
SoloMapInfo* SoloPassData::getMapInfoByIndex(unsigned index) {
    if (index >= _mapInfos.size()) {
        return nullptr;
    }
    return &std::next(_mapInfos.begin(), static_cast<long>(index))->second;
}

SoloMapInfo* SoloPassData::getMapInfoById(unsigned mapId) {
    const auto it = _mapInfos.find(mapId);
    return it == _mapInfos.end() ? nullptr : &it->second;
}

// Returns a copy, empty for an item no stage drops.
std::list<uint32_t> SoloPassData::getPassListInfoById(uint64_t itemId) const {
    const auto it = _caiLiaoMap.find(static_cast<uint32_t>(itemId));
    return it == _caiLiaoMap.end() ? std::list<uint32_t>() : it->second;
}

// The value is stored before the signal, so listeners read the new one. It is emitted even when
// the value is unchanged.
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
