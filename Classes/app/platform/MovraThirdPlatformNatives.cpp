// The natives of the maker's Java class "nulbix/com/Platform", exported under
// their JNI names. The Java side calls them on its own threads: each copies
// its arguments there (a null string arrives as "") and posts the work to the
// engine's main thread, except systemInfo, which only fills the device record
// before the engine starts.
#include <string>
#include <utility>

#include "CmdHandler.h"
#include "GuiManager.h"
#include "MovraThirdPlatform.h"
#include "PlatformScreens.h"
#include "Recharge.h"
#include "SdkJavaRecords.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "gameconfig.h"
#include "newmassive.pb.h"
#include "platform/Jni.h"

#define ZOV_JNI_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

void onMainThread(std::function<void()> work) {
    engine::Director::getInstance()->getMainThreadQueue().post(std::move(work));
}

}  // namespace

ZOV_JNI_EXPORT void Java_nulbix_com_Platform_systemInfo(jni::JNIEnv* env, jni::jclass /*cls*/,
                                                        jni::jstring channel, jni::jstring versionCode,
                                                        jni::jstring versionName, jni::jstring model,
                                                        jni::jstring os, jni::jstring sdCard,
                                                        jni::jstring carrier, jni::jstring ip,
                                                        jni::jboolean wifi) {
    AppSysInfo info;
    info.channel = sdkjava::text(env, channel);
    info.versionCode = sdkjava::text(env, versionCode);
    info.versionName = sdkjava::text(env, versionName);
    info.model = sdkjava::text(env, model);
    info.os = sdkjava::text(env, os);
    info.sdCardPath = sdkjava::text(env, sdCard);
    info.carrier = sdkjava::text(env, carrier);
    info.ip = sdkjava::text(env, ip);
    info.wifi = wifi != 0;
    MovraThirdPlatform::setAppSysInfo(info);
}

ZOV_JNI_EXPORT void Java_nulbix_com_Platform_initChannel(jni::JNIEnv* /*env*/, jni::jclass /*cls*/,
                                                         jni::jint channel) {
    onMainThread([channel] { gameconfig::instance()->setChannelID(std::to_string(channel)); });
}

ZOV_JNI_EXPORT void Java_nulbix_com_Platform_updateInfo(jni::JNIEnv* env, jni::jclass /*cls*/,
                                                        jni::jint state, jni::jstring text) {
    std::string copy = sdkjava::text(env, text);
    onMainThread([state, copy] { app::platformScreens().javaUpdateReport(state, copy); });
}

ZOV_JNI_EXPORT void Java_nulbix_com_Platform_pushDataJavaToCPlus(jni::JNIEnv* env, jni::jclass /*cls*/,
                                                                 jni::jint code, jni::jstring text) {
    std::string copy = sdkjava::text(env, text);
    onMainThread([code, copy] {
        engine::Director* director = engine::Director::getInstance();
        director->resume();
        director->startAnimation();
        switch (code) {
            case 100:
                if (Recharge* panel = GuiManager::getPanel<Recharge>()) {
                    panel->RechargeWithCode(copy);
                }
                break;
            case 101:
                CmdHandler::instance()->send_protomsg(newmassive::ReqFreshMirraVipState());
                break;
            case 102:
                app::platformScreens().showQuitDialog(7);
                break;
            default:
                break;
        }
    });
}

ZOV_JNI_EXPORT void Java_nulbix_com_Platform_nativeShowGameEnd(jni::JNIEnv* /*env*/, jni::jclass /*cls*/) {
    onMainThread([] { app::platformScreens().showQuitDialog(0); });
}

ZOV_JNI_EXPORT void Java_nulbix_com_Platform_payPlatformOK(jni::JNIEnv* /*env*/, jni::jclass /*cls*/) {
    engine::EngineLog::log("platform: payPlatformOK");
}

ZOV_JNI_EXPORT void Java_nulbix_com_Platform_test(jni::JNIEnv* /*env*/, jni::jclass /*cls*/) {
    engine::EngineLog::log("platform: test");
}
