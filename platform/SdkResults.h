#pragma once
// The results the publisher SDK fake sends back, as plain records a test
// fills in. The fake turns each into the SDK's Java result object with the
// field names and JNI types the observer natives read. A field named in
// `nullFields` is sent as a null Java string instead of its text.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct SdkToken {
    int32_t type = 0;  // 1 Mirra access, 2 Mirra pay, 3 Halvex access, 5 Halvex refresh
    std::string value;
    int64_t expiration = 0;
};

struct SdkLoginResult {
    int32_t flag = 0;
    std::string desc;
    int32_t platform = 0;  // SDK numbering: 1 Halvex, 2 Mirra
    std::string openId;
    std::vector<SdkToken> tokens;
    std::string userId;
    std::string pf;
    std::string pfKey;
    std::set<std::string> nullFields;  // Java field names: "desc", "open_id", "user_id", "pf", "pf_key"
};

struct SdkKeyValue {
    std::string key;
    std::string value;
};

struct SdkWakeupResult {
    int32_t flag = 0;
    int32_t platform = 0;
    std::string mediaTagName;
    std::string openId;
    std::string desc;
    std::string lang;
    std::string country;
    std::string messageExt;
    std::vector<SdkKeyValue> extInfo;
    std::set<std::string> nullFields;
};

struct SdkShareResult {
    int32_t platform = 0;
    int32_t flag = 0;
    std::string desc;
    std::string extInfo;
    std::set<std::string> nullFields;
};

struct SdkPerson {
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
    std::set<std::string> nullFields;
};

struct SdkRelationResult {
    int32_t flag = 0;
    std::string desc;
    std::vector<SdkPerson> persons;
    std::set<std::string> nullFields;
};

struct SdkLocationResult {
    int32_t flag = 0;
    std::string desc;
    double longitude = 0.0;
    double latitude = 0.0;
    std::set<std::string> nullFields;
};

struct SdkNoticePic {
    int32_t screenDir = 0;
    std::string picUrl;
    std::string picHash;
};

struct SdkNotice {
    std::string noticeId;
    std::string openId;
    std::string noticeUrl;
    int32_t noticeType = 0;
    std::string noticeScene;
    std::string startTime;
    std::string endTime;
    int32_t contentType = 0;
    std::string contentWebUrl;
    std::vector<SdkNoticePic> pics;
    std::string title;
    std::string content;
};

}  // namespace platform
