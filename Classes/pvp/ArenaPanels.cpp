/*
 * Ties three arena panels to the data signals that redraw them, for as long as each is entered.
 * The callbacks capture the panel itself, so each onExit disconnects what its onEnter connected; a
 * connection left behind could call into a destroyed panel.
 */
#include "PvpMain.h"
#include "PvpMatchList.h"
#include "PvpMatchManager.h"
#include "PvpRandLayer.h"
#include "RankData.h"

void PvpMain::onEnter() {
    CCBIPanel::onEnter();
    _rankChanged = PvpMatchManager::signals().rankChanged.connect([this](int rank) { setMyRank(rank); });
}

void PvpMain::onExit() {
    _rankChanged.disconnect();
    CCBIPanel::onExit();
}

void PvpMatchList::onEnter() {
    CCBIPanel::onEnter();
    PvpMatchManager::Signals& match = PvpMatchManager::signals();
    _opponents = match.opponentsChanged.connect([this] {
        refreshView();
        loadDataFinish();
    });
    _reports = match.reportsChanged.connect([this] {
        refreshView();
        loadDataFinish();
    });
    // A cold-time change only redraws; loadDataFinish belongs to the two signals that announce
    // list data.
    _coldTime = match.coldTimeChanged.connect([this] { refreshView(); });
}

void PvpMatchList::onExit() {
    _opponents.disconnect();
    _reports.disconnect();
    _coldTime.disconnect();
    CCBIPanel::onExit();
}

void PvpRandLayer::onEnter() {
    CCBIPanel::onEnter();
    _boardChanged = RankData::signals().boardChanged.connect([this] { updateRank(); });
}

void PvpRandLayer::onExit() {
    _boardChanged.disconnect();
    CCBIPanel::onExit();
}
