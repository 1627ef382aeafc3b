/*
 * Stores the server's opponents and battle reports for the panels and tells them through signals.
 * Each store finishes before its signal goes out, so a listener that reads back at once gets the
 * new data.
 */
#include "PvpMatchManager.h"

#include <utility>

PvpMatchManager::Signals& PvpMatchManager::signals() {
    static Signals s;
    return s;
}

bool PvpMatchManager::cmpa(const Cmd::stPvpMatchData& a, const Cmd::stPvpMatchData& b) {
    const uint32_t rankA = a.rank;
    const uint32_t rankB = b.rank;
    // The comparison is strict: equal ranks give false both ways, which keeps the sort stable.
    return rankA != 0 && (rankB == 0 || rankB < rankA);
}

void PvpMatchManager::initMatchPlayers(const Cmd::stRetMatchPlayer& reply) {
    if (!_matchPlayerInfo) {
        _matchPlayerInfo = std::make_unique<Cmd::stRetMatchPlayer>();
        std::memset(_matchPlayerInfo.get(), 0, sizeof(Cmd::stRetMatchPlayer));
        _matchPlayerInfo->byCmd = Cmd::stRetMatchPlayer::CMD;
        _matchPlayerInfo->byParam = Cmd::stRetMatchPlayer::PARA;
    }
    // Later replies overwrite the same block, so a pointer from getMatchPlayerInfo stays valid but
    // its contents change.
    std::memcpy(_matchPlayerInfo.get(), &reply, sizeof(Cmd::stRetMatchPlayer));
    // Insertion sort: stable, so equal keys keep their reply order.
    Cmd::stPvpMatchData* players = _matchPlayerInfo->players;
    // Ranks 5, 0, 9 become 9, 5, 0.
    for (int i = 1; i < Cmd::stRetMatchPlayer::kPlayers; ++i) {
        const Cmd::stPvpMatchData moving = players[i];
        int j = i;
        while (j > 0 && cmpa(moving, players[j - 1])) {
            players[j] = players[j - 1];
            --j;
        }
        players[j] = moving;
    }
    signals().opponentsChanged.emit();
}

void PvpMatchManager::initMatchLog(std::vector<Cmd::PvpLogData> reports) {
    _pvpLogData = std::move(reports);
    signals().reportsChanged.emit();
}
