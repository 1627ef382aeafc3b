#pragma once
// The city-robbing state: the rob power and its refill time, the protection
// time, the target chosen last, the pursuit counters, the high scouts left,
// the last city list, the reports and the confirmation kinds not to ask about
// again. One for the whole run (built with the other per-mode data objects at
// start-up and released at teardown; never reset): the skip choices live in
// memory only and survive the rob panels. The rob handler and the rob panels
// write it; it sends nothing, counts nothing down and owns no timer. Panels on
// screen follow its signals. Main thread.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "RobCmds.h"
#include "Signal.h"
#include "Singleton.h"

class RobData : public Zov::Singleton<RobData> {
  public:
    // Confirmation kinds 0-12 have a skip flag; other kinds have none.
    static constexpr int kHintKinds = 13;

    RobData();
    ~RobData() override;
    RobData(const RobData&) = delete;
    RobData& operator=(const RobData&) = delete;

    virtual uint32_t getPower() const { return _power; }
    virtual void setPower(uint32_t value) { _power = value; }
    virtual uint32_t getMaxPower() const { return _maxPower; }
    virtual void setMaxPower(uint32_t value) { _maxPower = value; }
    virtual uint32_t getProtectTime() const { return _protectTime; }
    virtual void setProtectTime(uint32_t value) { _protectTime = value; }
    virtual uint32_t getFreeTime() const { return _freeTime; }
    virtual void setFreeTime(uint32_t value) { _freeTime = value; }
    virtual uint64_t getTarCharId() const { return _tarCharId; }
    virtual void setTarCharId(uint64_t value) { _tarCharId = value; }
    virtual int getClickIndex() const { return _clickIndex; }
    virtual void setClickIndex(int value) { _clickIndex = value; }
    virtual uint32_t getAgainNum() const { return _againNum; }
    virtual void setAgainNum(uint32_t value) { _againNum = value; }
    virtual uint32_t getRefreshCounter() const { return _refreshCounter; }
    virtual void setRefreshCounter(uint32_t value) { _refreshCounter = value; }
    virtual uint32_t getRobAgainItemLevel() const { return _robAgainItemLevel; }
    virtual void setRobAgainItemLevel(uint32_t value) { _robAgainItemLevel = value; }

    // 2232 and 2233: the protection time, and the rob power with its maximum
    // and refill time; each emits its signal.
    void updateRobCityTime(const Cmd::stRobCityTime& time);
    void updateRobBattleData(const Cmd::stRobCityBattleData& power);

    // The last city list, whole; before any, four cities of charId 0.
    void setRobCityInfo(const Cmd::stRetRobCityInfo& info) { _robCityInfo = info; }
    const Cmd::stRetRobCityInfo& getRobCityInfo() const { return _robCityInfo; }

    // Replaces the reports with a received 2222. A record shorter than its
    // fixed part or whose count runs past its bytes is refused (false) and
    // the reports stay.
    bool initReportData(const Cmd::stRetRobLog* cmd, size_t length);
    int getRobLogInfoSize() const { return static_cast<int>(_robLogInfo.size()); }
    // The report at that index; null when the index is out of range.
    const Cmd::RobLogData* getRobLogInfoByIndex(int index) const;
    int getUnReadLogInfoSize() const;
    // Marks every report read.
    bool clearUnReadLogState();

    // The skip flag of a confirmation kind; false and unchanged outside 0-12.
    bool getRobHintSkip(int kind) const;
    void setRobHintSkip(int kind, bool skip);

    struct Signals {
        // A protection time was stored (2232).
        Zov::Signal<> robTimeChanged;
        // The rob power was stored (2233).
        Zov::Signal<> robNumChanged;
        // The reports were replaced (2222).
        Zov::Signal<> reportsChanged;
        // The city list arrived (2220): the open main panel stores and shows it.
        Zov::Signal<Cmd::stRetRobCityInfo> citiesArrived;
        // The rob target's side arrived (2227): the challenge screen shows it.
        Zov::Signal<Cmd::stRetRobCityPlayer> targetArrived;
    };
    static Signals& signals();

  private:
    uint32_t _power = 0;
    uint32_t _maxPower = 0;
    uint32_t _protectTime = 0;
    uint32_t _freeTime = 0;
    uint64_t _tarCharId = 0;
    int _clickIndex = 0;
    uint32_t _againNum = 0;
    uint32_t _refreshCounter = 0;
    uint32_t _robAgainItemLevel = 0;
    std::vector<Cmd::RobLogData> _robLogInfo;
    bool _robHintSkip[kHintKinds] = {};
    Cmd::stRetRobCityInfo _robCityInfo;
};

// The one RobData, created on first use.
RobData* getRobData();
