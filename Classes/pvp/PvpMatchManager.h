#pragma once
// The arena's match-making between panels: the last opponent reply with its
// six opponents sorted for display, the opponent picked, the battle reports,
// the refresh counts and price, the challenge cooldown, the challenges bought
// today, and whether the opponent list has been shown since the last battle
// start. The arena handler writes it from the server's replies; the panels
// read it and follow its signals. Plain copies of the records; no I/O. Main
// thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "PvpCmds.h"
#include "Signal.h"
#include "Singleton.h"

class PvpMatchManager : public Zov::Singleton<PvpMatchManager> {
  public:
    PvpMatchManager() = default;
    ~PvpMatchManager() override = default;
    PvpMatchManager(const PvpMatchManager&) = delete;
    PvpMatchManager& operator=(const PvpMatchManager&) = delete;

    struct Signals {
        Zov::Signal<> opponentsChanged;  // a new opponent reply is stored
        Zov::Signal<> reportsChanged;    // a new report list is stored
        Zov::Signal<> coldTimeChanged;   // a new challenge cooldown is stored
        // The player's arena rank as stored (`SceneMainCharacter::setRank`).
        Zov::Signal<int> rankChanged;
        // An opponent's line-up arrived (2189): the challenge screen shows it.
        Zov::Signal<Cmd::stRetMatchPlayerInfo> opponentTeamArrived;
    };
    // Outlive the instance, so a panel may connect before it is made.
    static Signals& signals();

    virtual int getCurrentPlayer() const { return _currentPlayer; }
    virtual void setCurrentPlayer(int index) { _currentPlayer = index; }
    // The last opponent reply, its opponents sorted; null before the first.
    virtual const Cmd::stRetMatchPlayer* getMatchPlayerInfo() const { return _matchPlayerInfo.get(); }
    virtual uint64_t getFreeRefreshCount() const { return _freeRefreshCount; }
    virtual void setFreeRefreshCount(uint64_t count) { _freeRefreshCount = count; }
    virtual uint64_t getPayRefreshCount() const { return _payRefreshCount; }
    virtual void setPayRefreshCount(uint64_t count) { _payRefreshCount = count; }
    virtual uint32_t getColdLeftTime() const { return _coldLeftTime; }
    virtual void setColdLeftTime(uint32_t seconds) { _coldLeftTime = seconds; }
    // The reports in reply order, by value.
    virtual std::vector<Cmd::PvpLogData> getPvpLogData() const { return _pvpLogData; }
    virtual uint32_t getChargePrice() const { return _chargePrice; }
    virtual void setChargePrice(uint32_t price) { _chargePrice = price; }
    virtual bool getInPvpMatch() const { return _inPvpMatch; }
    virtual void setInPvpMatch(bool on) { _inPvpMatch = on; }
    virtual uint32_t getPayFightCound() const { return _payFightCound; }
    virtual void setPayFightCound(uint32_t count) { _payFightCound = count; }

    // Stores a whole opponent reply and sorts its six opponents by `cmpa`,
    // keeping the reply order of equal keys.
    void initMatchPlayers(const Cmd::stRetMatchPlayer& reply);
    // Replaces the report list.
    void initMatchLog(std::vector<Cmd::PvpLogData> reports);

    // The display order: a ranked opponent before an unranked one, and the
    // higher rank number (the lower placed) first.
    static bool cmpa(const Cmd::stPvpMatchData& a, const Cmd::stPvpMatchData& b);

  private:
    int _currentPlayer = 0;
    std::unique_ptr<Cmd::stRetMatchPlayer> _matchPlayerInfo;
    uint64_t _freeRefreshCount = 0;
    uint64_t _payRefreshCount = 0;
    uint32_t _coldLeftTime = 0;
    std::vector<Cmd::PvpLogData> _pvpLogData;
    uint32_t _chargePrice = 0;
    bool _inPvpMatch = true;
    uint32_t _payFightCound = 0;
};
