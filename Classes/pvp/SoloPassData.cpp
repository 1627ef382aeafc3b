#include "SoloPassData.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "QianLi_data.pb.h"
#include "TableCatalogue.h"
#include "Trace.h"
#include "copy.pb.h"
#include "mapdata.pb.h"

namespace {

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// A whole unsigned number, or false.
bool unsignedOf(const std::string& text, uint32_t* value) {
    if (text.empty() || text.size() > 10 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return false;
    }
    const unsigned long long v = std::stoull(text);
    if (v > UINT32_MAX) {
        return false;
    }
    *value = static_cast<uint32_t>(v);
    return true;
}

}  // namespace

SoloPassData::SoloPassData() {
    TRACE("[data] %s built", "SoloPassData");
    initSoloPassData();
}

SoloPassData::~SoloPassData() {
    TRACE("[data] %s released", "SoloPassData");
}

SoloPassData::Signals& SoloPassData::signals() {
    static Signals s;
    return s;
}

void SoloPassData::initSoloPassData() {
    tbx::QianLi_data().for_each([this](const pb::QianLi_data_data& row) { return loadBaseSoloPass(row); });
    _totalStar = 3 * static_cast<uint32_t>(_mapInfos.size());
}

bool SoloPassData::loadBaseSoloPass(const pb::QianLi_data_data& row) {
    std::map<uint32_t, uint32_t> reward;
    for (const std::string& piece : split(row.first3stars(), ';')) {
        const std::vector<std::string> parts = split(piece, ',');
        uint32_t item = 0;
        uint32_t count = 0;
        if (parts.size() == 2 && unsignedOf(parts[0], &item) && unsignedOf(parts[1], &count)) {
            reward.emplace(item, count);  // the first entry of an item wins
        }
    }
    initCaiLiaoMap(row.mapid());
    SoloMapInfo info;
    info.mapId = row.mapid();
    info.threeStarReward = std::move(reward);
    _mapInfos.emplace(row.mapid(), std::move(info));  // the earlier row wins
    return true;
}

void SoloPassData::initCaiLiaoMap(uint32_t mapId) {
    const std::string& text = tbx::mapdata(mapId).rewardinfo();
    Json::Value list;
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(text.data(), text.data() + text.size(), &list, nullptr) || !list.isArray()) {
        return;
    }
    for (const Json::Value& element : list) {
        if (!element.isIntegral()) {
            continue;
        }
        const auto item = static_cast<uint32_t>(element.asLargestInt());
        std::list<uint32_t>& stages = _caiLiaoMap[item];
        if (std::find(stages.begin(), stages.end(), mapId) == stages.end()) {
            stages.push_back(mapId);
        }
    }
}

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
        if (row.nextlevelid() != 0) {
            const auto it = _mapInfos.find(row.nextlevelid());
            prerequisite = it != _mapInfos.end() && it->second.cleared;
        }
        stage.unlocked = enough && prerequisite;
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
        const uint32_t best = std::max(stage->star, result.star());
        _starCount += best - stage->star;
        stage->star = best;
        stage->starChanged = true;
    }
    refreshPassInfo();
}

void SoloPassData::refreshPassInfo(const copy::QianLiPassList& list) {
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

std::list<uint32_t> SoloPassData::getPassListInfoById(uint64_t itemId) const {
    const auto it = _caiLiaoMap.find(static_cast<uint32_t>(itemId));
    return it == _caiLiaoMap.end() ? std::list<uint32_t>() : it->second;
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
