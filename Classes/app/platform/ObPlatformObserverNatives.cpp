// The natives of the SDK's observer class "com/velmora/trel/api/
// ObPlatformObserverForSO", exported under their JNI names. Each reads the
// Java result on the SDK's thread into its record and hands the record to
// ObPlatform, which posts it to the main thread (or keeps it while no
// observer is registered). Diagnostics name the native, the flag, the
// platform and list sizes; never a token, open id, pf key or user id.
#include "ObPlatform.h"
#include "SdkJavaRecords.h"
#include "engine/core/EngineLog.h"
#include "platform/Jni.h"

#define ZOV_JNI_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
const char* const kTag = ObPlatform::kLogTag;
}

ZOV_JNI_EXPORT void Java_com_velmora_trel_api_ObPlatformObserverForSO_OnLoginNotify(jni::JNIEnv* env,
                                                                                    jni::jobject /*thiz*/,
                                                                                    jni::jobject result) {
    engine::EngineLog::log("%s: OnLoginNotify start", kTag);
    loginRet_ ret;
    sdkjava::readLoginRet(env, result, ret);
    engine::EngineLog::log("%s: OnLoginNotify flag %d platform %d tokens %zu", kTag, ret.flag, ret.platform,
                           ret.token.size());
    ObPlatform::GetInstance()->receiveLogin(std::move(ret));
    engine::EngineLog::log("%s: OnLoginNotify end", kTag);
}

ZOV_JNI_EXPORT void Java_com_velmora_trel_api_ObPlatformObserverForSO_OnShareNotify(jni::JNIEnv* env,
                                                                                    jni::jobject /*thiz*/,
                                                                                    jni::jobject result) {
    ShareRet ret;
    sdkjava::readShareRet(env, result, ret);
    engine::EngineLog::log("%s: OnShareNotify flag %d platform %d", kTag, ret.flag, ret.platform);
    ObPlatform::GetInstance()->receiveShare(std::move(ret));
}

ZOV_JNI_EXPORT void Java_com_velmora_trel_api_ObPlatformObserverForSO_OnWakeupNotify(jni::JNIEnv* env,
                                                                                     jni::jobject /*thiz*/,
                                                                                     jni::jobject result) {
    WakeupRet ret;
    sdkjava::readWakeupRet(env, result, ret);
    engine::EngineLog::log("%s: OnWakeupNotify flag %d platform %d extras %zu", kTag, ret.flag, ret.platform,
                           ret.extInfo.size());
    ObPlatform::GetInstance()->receiveWakeup(std::move(ret));
}

ZOV_JNI_EXPORT void Java_com_velmora_trel_api_ObPlatformObserverForSO_OnRelationNotify(jni::JNIEnv* env,
                                                                                       jni::jobject /*thiz*/,
                                                                                       jni::jobject result) {
    RelationRet ret;
    sdkjava::readRelationRet(env, result, ret, false);
    engine::EngineLog::log("%s: OnRelationNotify flag %d persons %zu", kTag, ret.flag, ret.persons.size());
    ObPlatform::GetInstance()->receiveRelation(std::move(ret));
}

ZOV_JNI_EXPORT void Java_com_velmora_trel_api_ObPlatformObserverForSO_OnLocationNotify(jni::JNIEnv* env,
                                                                                       jni::jobject /*thiz*/,
                                                                                       jni::jobject result) {
    RelationRet ret;
    sdkjava::readRelationRet(env, result, ret, true);
    engine::EngineLog::log("%s: OnLocationNotify flag %d persons %zu", kTag, ret.flag, ret.persons.size());
    ObPlatform::GetInstance()->receiveLocation(std::move(ret));
}

ZOV_JNI_EXPORT void Java_com_velmora_trel_api_ObPlatformObserverForSO_OnLocationGotNotify(
    jni::JNIEnv* env, jni::jobject /*thiz*/, jni::jobject result) {
    LocationRet ret;
    sdkjava::readLocationRet(env, result, ret);
    engine::EngineLog::log("%s: OnLocationGotNotify flag %d", kTag, ret.flag);
    ObPlatform::GetInstance()->receiveLocationGot(std::move(ret));
}

ZOV_JNI_EXPORT void Java_com_velmora_trel_api_ObPlatformObserverForSO_OnFeedbackNotify(jni::JNIEnv* env,
                                                                                       jni::jobject /*thiz*/,
                                                                                       jni::jint flag,
                                                                                       jni::jstring body) {
    engine::EngineLog::log("%s: OnFeedbackNotify flag %d", kTag, flag);
    ObPlatform::GetInstance()->receiveFeedback(flag, sdkjava::text(env, body));
}

ZOV_JNI_EXPORT jni::jstring Java_com_velmora_trel_api_ObPlatformObserverForSO_OnCrashExtMessageNotify(
    jni::JNIEnv* env, jni::jobject /*thiz*/) {
    const std::string text = ObPlatform::GetInstance()->crashExtMessage();
    return env->NewStringUTF(text.c_str());
}
