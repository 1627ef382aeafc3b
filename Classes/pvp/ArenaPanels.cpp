#include "PvpMatchManager.h"
#include "PvpRandLayer.h"
#include "RankData.h"

void PvpRandLayer::onEnter() {
    CCBIPanel::onEnter();
    _boardChanged = RankData::signals().boardChanged.connect([this] { updateRank(); });
}

void PvpRandLayer::onExit() {
    _boardChanged.disconnect();
    CCBIPanel::onExit();
}
