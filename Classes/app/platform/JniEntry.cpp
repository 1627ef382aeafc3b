// The library's load hook: the Java VM goes to the publisher SDK bridge, the
// game's observer is registered (results the bridge kept before are then
// delivered), and the engine's JNI support gets the VM.
#include "GlobalCallback.h"
#include "ObPlatform.h"
#include "engine/core/EngineLog.h"
#include "platform/Jni.h"
#include "platform/JniSupport.h"

extern "C" __attribute__((visibility("default"))) jni::jint JNI_OnLoad(jni::JavaVM* vm, void* /*reserved*/) {
    engine::EngineLog::log("C++ JNI_OnLoad");
    ObPlatform* sdk = ObPlatform::GetInstance();
    sdk->init(vm);
    sdk->ObSetObserver(&GlobalCallback::instance());
    platform::JniSupport::setJavaVM(vm);
    return jni::JNI_VERSION_1_4;
}
