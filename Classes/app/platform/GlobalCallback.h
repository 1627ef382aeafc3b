#pragma once
// The game's observer of the publisher SDK: one static instance
// (`GlobalCallback::instance`), registered with ObPlatform by the load hook.
// Its handlers run on the main thread (ObPlatform posts every result there)
// and hand each result to MovraThirdPlatform's result handlers. The crash
// report's extra text is answered on the SDK's thread and touches nothing.
#include <string>

#include "ObPlatformRecords.h"

class GlobalCallback : public ObPlatformObserver {
  public:
    static constexpr const char* kCrashExtMessage = "new jni update extra jni crash log now!";

    static GlobalCallback& instance();

    void OnLoginNotify(loginRet_& ret) override;
    void OnShareNotify(ShareRet& ret) override;
    void OnWakeupNotify(WakeupRet& ret) override;
    void OnRelationNotify(RelationRet& ret) override;
    void OnLocationNotify(RelationRet& ret) override;
    void OnLocationGotNotify(LocationRet& ret) override;
    void OnFeedbackNotify(int flag, std::string body) override;
    std::string OnCrashExtMessageNotify() override;
};
