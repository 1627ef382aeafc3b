#include "SoloRankData.h"

#include "Trace.h"

SoloRankData::SoloRankData() {
    TRACE("[data] %s built", "SoloRankData");
}

SoloRankData::~SoloRankData() {
    TRACE("[data] %s released", "SoloRankData");
}

void SoloRankData::initDefaultData(const newmassive::RetQianliRankList* message) {
    if (message == nullptr) {
        return;
    }
    _myRank.CopyFrom(message->myrank());
    _ranks.clear();
    const int count = message->ranks_size() < static_cast<int>(kMaxRanks) ? message->ranks_size()
                                                                          : static_cast<int>(kMaxRanks);
    for (int i = 0; i < count; ++i) {
        _ranks.push_back(message->ranks(i));
    }
    rankChanged().emit();
}

Zov::Signal<>& SoloRankData::rankChanged() {
    static Zov::Signal<> signal;
    return signal;
}

SoloRankData* getSoloRankData() {
    return SoloRankData::instance();
}
