#pragma once
// The game's daily moments (the rows of `global_timemain`: a time of day per
// system, or a group of other rows) and whether one has passed. The top UI
// layer's one-second tick drives it once the player has logged in; once a
// minute it checks the market's refresh (event 8), which marks the city's
// market at once when the city is open and at the city's next refresh
// otherwise. Times are the device clock's seconds (rob::deviceSeconds, which
// tests replace); moments are read in the device's local time zone.
//
// An event fires at most once per run: the fired set is never cleared, so a
// run that passes midnight does not fire an event again on the new day.
// Main thread only.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "Singleton.h"

class GlobalTimer : public Zov::Singleton<GlobalTimer> {
  public:
    // The market's refresh.
    static constexpr uint32_t kMarketRefresh = 8;
    // The moment of a row whose time has fewer than three parts (long past).
    static constexpr int kNoMoment = 99999999;

    // The per-second entry point.
    void timer();
    // Whether event `id` (or one member of group `id`) is due; with `mark`, a
    // due plain event is recorded as fired and answers true only once.
    bool checkTime(uint32_t id, bool mark);
    // Records event `id` (each due member of a group) as refreshed now.
    void setRefreshTime(uint32_t id);
    // The stored refresh time of event `id` (0 when none).
    int getRefreshTime(uint32_t id) const;
    // The settings key of event `id` for the current player.
    std::string getKey(uint32_t id) const;
    // Today's moment of event `id` in seconds since 1970.
    int mkTime(uint32_t id) const;
    // True when the last refresh came before the moment and now is past it.
    bool compareResetTime(uint32_t lastRefresh, uint32_t moment) const;
    // Whether event `id` fired in this run.
    bool checkNotified(uint32_t id) const;
    void one_sec_timer() {}
    void one_min_timer();

    uint32_t now() const { return _now; }

  private:
    // A group that lists itself, directly or through its members, would be
    // followed without end: the rows on the path being followed.
    bool checkTimeOn(uint32_t id, std::set<uint32_t>& path);
    void setRefreshTimeOn(uint32_t id, std::set<uint32_t>& path);

    std::map<uint32_t, bool> _fired;
    uint32_t _now = 0;
    uint32_t _before = 0;
};
