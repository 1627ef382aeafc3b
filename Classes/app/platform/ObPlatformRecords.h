#pragma once
// The publisher SDK's result records and the observer that receives them.
// Records are plain values (every member owned), built on the Java thread
// that reports a result and handed to the main thread whole; the Java field
// each member is read from is given in ObPlatformObserverNatives.cpp.
#include <cstdint>
#include <string>
#include <vector>

// The SDK's platform numbering; the game's own login types (1 Mirra,
// 2 Halvex) are the other way round.
enum _ePlatform { ePlatform_None = 0, ePlatform_Halvex = 1, ePlatform_Mirra = 2 };
// Enumerations handed to the SDK as their Java enum objects (getEnum).
using _eADType = int;
using _ePonduScene = int;
using _eMirraScene = int;
using _ApiName = int;

struct TokenRet {
    int32_t type = 0;  // 1 Mirra access, 2 Mirra pay, 3 Halvex access, 5 Halvex refresh
    std::string value;
    int64_t expiration = 0;
};

struct loginRet_ {
    int32_t flag = 0;  // 0 success
    std::string desc;
    int32_t platform = 0;  // _ePlatform
    std::string open_id;
    std::vector<TokenRet> token;
    std::string user_id;
    std::string pf;
    std::string pf_key;
};

struct KVPair {
    std::string key;
    std::string value;
};

struct WakeupRet {
    int32_t flag = 0;  // 0 success; 3001 to 3004 account cases
    int32_t platform = 0;
    std::string media_tag_name;
    std::string open_id;
    std::string desc;
    std::string lang;
    std::string country;
    std::string messageExt;
    std::vector<KVPair> extInfo;
};

struct PersonInfo {
    std::string nickName;
    std::string openId;
    std::string gender;
    std::string pictureSmall;
    std::string pictureMiddle;
    std::string pictureLarge;
    std::string province;
    std::string city;
    bool isFriend = false;
    float distance = 0.0f;
    std::string lang;
    std::string country;
    std::string gpsCity;
};

struct RelationRet {
    int32_t flag = 0;
    std::string desc;
    std::vector<PersonInfo> persons;
    std::string extInfo;  // never read from Java: always empty
};

struct ShareRet {
    int32_t platform = 0;
    int32_t flag = 0;
    std::string desc;
    std::string extInfo;
};

struct LocationRet {
    int32_t flag = 0;
    std::string desc;
    double longitude = 0.0;
    double latitude = 0.0;
};

struct PicInfo {
    int32_t mScreenDir = 0;
    std::string mPicUrl;
    std::string mPicHash;
};

struct NoticeInfo {
    std::string mNoticeId;
    std::string mOpenId;
    std::string mNoticeUrl;
    int32_t mNoticeType = 0;
    std::string mNoticeScene;
    std::string mNoticeStartTime;
    std::string mNoticeEndTime;
    int32_t mNoticeContentType = 0;
    std::string mNoticeContentWebUrl;
    std::vector<PicInfo> mNoticePics;
    std::string mNoticeTitle;
    std::string mNoticeContent;
};

// Receives the SDK's results. Every method but OnCrashExtMessageNotify runs on
// the engine's main thread, on the frame after the result arrived.
class ObPlatformObserver {
  public:
    virtual void OnLoginNotify(loginRet_& ret) = 0;
    virtual void OnShareNotify(ShareRet& ret) = 0;
    virtual void OnWakeupNotify(WakeupRet& ret) = 0;
    virtual void OnRelationNotify(RelationRet& ret) = 0;
    virtual void OnLocationNotify(RelationRet& ret) = 0;
    virtual void OnLocationGotNotify(LocationRet& ret) = 0;
    virtual void OnFeedbackNotify(int flag, std::string body) = 0;
    // Runs on the SDK's thread: it must answer at once and touch no game state.
    virtual std::string OnCrashExtMessageNotify() = 0;
    virtual ~ObPlatformObserver() = default;
};

// Stored only; this client shows no advertisements and runs no saving update.
class ObADObserver {
  public:
    virtual ~ObADObserver() = default;
};

class ObSaveUpdateObserver {
  public:
    virtual ~ObSaveUpdateObserver() = default;
};
