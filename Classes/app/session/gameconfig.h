#pragma once
// The session flags: the process-wide switches of the running session (device
// id, selected zone, pending platform request, review and payment switches of
// the zone file, run, maintenance and forced-update flags of the login flow).
// The main thread owns them; only the values other threads reach are guarded:
// the device id and the resource version texts by locks, the zone, the in-net
// mode and the run, maintenance and forced-update flags as atomics.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "Singleton.h"

class gameconfig : public Zov::Singleton<gameconfig> {
  public:
    static constexpr const char* kZoneKey = "zone";
    static constexpr const char* kNoticeKey = "m_nNoticeId";

    gameconfig() = default;
    ~gameconfig() override = default;

    virtual bool getGameInit() const { return _gameInit; }
    virtual void setGameInit(bool v) { _gameInit = v; }
    virtual bool getNeedSelectAccount() const { return _needSelectAccount; }
    virtual void setNeedSelectAccount(bool v) { _needSelectAccount = v; }
    virtual uint8_t getLastAccountType() const { return _lastAccountType; }
    virtual void setLastAccountType(uint8_t v) { _lastAccountType = v; }
    virtual uint32_t getForceUpdate() const { return _forceUpdate.load(); }
    virtual void setForceUpdate(uint32_t v) { _forceUpdate.store(v); }
    virtual std::string getChannelID() const { return _channelId; }
    virtual void setChannelID(const std::string& v) { _channelId = v; }
    virtual std::string getuuid() const;
    virtual void setuuid(const std::string& v);
    virtual bool getNoticeState() const { return _noticeState; }
    virtual void setNoticeState(bool v) { _noticeState = v; }
    virtual int getInNet() const { return _inNet.load(); }
    virtual void setInNet(int v) { _inNet.store(v); }
    virtual int getOperateType() const { return _operateType; }
    virtual void setOperateType(int v) { _operateType = v; }
    virtual int getFriendType() const { return _friendType; }
    virtual void setFriendType(int v) { _friendType = v; }
    virtual int getShareType() const { return _shareType; }
    virtual void setShareType(int v) { _shareType = v; }
    virtual int getIsTestVersion() const { return _isTestVersion; }
    virtual void setIsTestVersion(int v) { _isTestVersion = v; }
    virtual int getIsMaintenance() const { return _isMaintenance.load(); }
    virtual void setIsMaintenance(int v) { _isMaintenance.store(v); }
    virtual bool getIsGameRun() const { return _isGameRun.load(); }
    virtual void setIsGameRun(bool v) { _isGameRun.store(v); }
    virtual bool getBackgroundToExit() const { return _backgroundToExit; }
    virtual void setBackgroundToExit(bool v) { _backgroundToExit = v; }
    virtual uint64_t getGameEnterTime() const { return _gameEnterTime; }
    // Stores the current time of day in milliseconds.
    virtual void setGameEnterTime();
    // The zone's resource version texts: stored by the update threads, read by
    // the main screen, so they are kept under a lock.
    virtual std::string getZovCrc() const;
    virtual void setZovCrc(const std::string& v);
    virtual std::string getDownLoadCrc() const;
    virtual void setDownLoadCrc(const std::string& v);

    // The selected zone, kept across runs under "zone"; 0 in the cache means
    // "read the stored setting again".
    void setzone(int zone);
    int getzone();
    // The zone as last read or set on the main thread, for the job thread.
    int cachedZone() const { return _zone.load(); }
    void setNoticeId(int id);
    int getNoticeId();

    // Switches of the zone file.
    bool isReview() const;
    bool isPaymodelOk() const;
    bool isPelandoOk() const;

    // The statistics hook of the login screens; sends nothing (the endpoint
    // lies outside this system), and a recorder may stand in for it.
    virtual void sendStatisticsHttpPost(int kind, const std::string& fragment);

  private:
    bool _gameInit = false;
    bool _needSelectAccount = false;
    uint8_t _lastAccountType = 0;
    std::atomic<uint32_t> _forceUpdate{0};
    std::string _channelId;
    mutable std::mutex _uuidMutex;  // the job thread reads the device id
    std::string _uuid;
    bool _noticeState = false;
    std::atomic<int> _inNet{0};
    int _operateType = 0;
    int _friendType = 0;
    int _shareType = 0;
    int _isTestVersion = 0;
    std::atomic<int> _isMaintenance{0};
    std::atomic<bool> _isGameRun{false};
    bool _backgroundToExit = true;
    uint64_t _gameEnterTime = 0;
    mutable std::mutex _crcMutex;
    std::string _zovCrc;
    std::string _downLoadCrc;
    std::atomic<int> _zone{0};
    int _noticeId = 0;
};
