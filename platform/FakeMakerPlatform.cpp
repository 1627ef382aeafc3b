#include "platform/FakeMakerPlatform.h"

#include <utility>

#include "Trace.h"
#include "platform/FakeJvm.h"

namespace platform {

namespace {
const struct {
    const char* name;
    const char* signature;
} kStatics[] = {
    {"set_zoneId", "(Ljava/lang/String;)V"},
    {"openUrl", "(Ljava/lang/String;)V"},
    {"openFeedbackAgent", "()V"},
    {"pushMessage", "(Ljava/lang/String;JI)V"},
    {"pushMessage", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"},
    {"removeAllMessage", "()V"},
    {"startLocNoticeService", "()V"},
    {"startUpdateWithState", "(I)V"},
    {"pushDataCPlusToJava", "(ILjava/lang/String;)V"},
    {"VnSendToHalvexShare", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {"VnSendToMirraWithPhoto", "(ILjava/lang/String;)V"},
    {"VnSendToHalvexWithPhoto", "(ILjava/lang/String;Ljava/lang/String;)V"},
    {"loginWithId", "(I)V"},
    {"pay", "(ILjava/lang/String;)V"},
};
}  // namespace

FakeMakerPlatform::FakeMakerPlatform(FakeJvm& jvm) : m_jvm(jvm) {
    JavaClass& cls = jvm.defineClass(kClass);
    for (const auto& s : kStatics) {
        cls.addStatic(s.name, s.signature, [this](JavaCall& call) {
            JavaCallRecord record = JavaCallRecord::from(call);
            m_calls.add(record);
            std::function<void(const JavaCallRecord&)> hook;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                auto it = m_hooks.find(record.method);
                if (it != m_hooks.end()) {
                    hook = it->second;
                }
            }
            if (hook) {
                hook(record);
            }
            return JavaValue::none();
        });
    }
    m_thread = std::make_unique<JavaThread>(jvm, "platform-ui");
}

FakeMakerPlatform::~FakeMakerPlatform() {
    m_thread.reset();
}

void FakeMakerPlatform::onCall(const std::string& method, std::function<void(const JavaCallRecord&)> hook) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hooks[method] = std::move(hook);
}

template <typename Fn, typename Call>
void FakeMakerPlatform::callNative(const char* name, Call call) {
    m_thread->post([this, name, call](jni::JNIEnv*) {
        auto fn = reinterpret_cast<Fn>(m_jvm.findNative(kClass, name));
        if (!fn) {
            TRACE("maker platform fake: no native %s", name);
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_missing;
            return;
        }
        {
            FakeJvm::NativeFrame frame(m_jvm);
            call(fn, frame);
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_called;
    });
}

void FakeMakerPlatform::systemInfo(const DeviceInfo& info) {
    using Fn = void (*)(jni::JNIEnv*, jni::jclass, jni::jstring, jni::jstring, jni::jstring, jni::jstring,
                        jni::jstring, jni::jstring, jni::jstring, jni::jstring, jni::jboolean);
    callNative<Fn>("systemInfo", [info](Fn fn, FakeJvm::NativeFrame& f) {
        fn(f.env(), f.classRef(kClass), f.string(info.channel), f.string(info.versionCode),
           f.string(info.versionName), f.string(info.model), f.string(info.os), f.string(info.sdCardPath),
           f.string(info.carrier), f.string(info.ip), info.wifi ? jni::JNI_TRUE : jni::JNI_FALSE);
    });
}

void FakeMakerPlatform::initChannel(int channel) {
    using Fn = void (*)(jni::JNIEnv*, jni::jclass, jni::jint);
    callNative<Fn>("initChannel",
                   [channel](Fn fn, FakeJvm::NativeFrame& f) { fn(f.env(), f.classRef(kClass), channel); });
}

void FakeMakerPlatform::updateInfo(int state, std::optional<std::string> text) {
    using Fn = void (*)(jni::JNIEnv*, jni::jclass, jni::jint, jni::jstring);
    callNative<Fn>("updateInfo", [state, text](Fn fn, FakeJvm::NativeFrame& f) {
        fn(f.env(), f.classRef(kClass), state, text ? f.string(*text) : f.nullString());
    });
}

void FakeMakerPlatform::pushDataJavaToCPlus(int code, std::optional<std::string> text) {
    using Fn = void (*)(jni::JNIEnv*, jni::jclass, jni::jint, jni::jstring);
    callNative<Fn>("pushDataJavaToCPlus", [code, text](Fn fn, FakeJvm::NativeFrame& f) {
        fn(f.env(), f.classRef(kClass), code, text ? f.string(*text) : f.nullString());
    });
}

void FakeMakerPlatform::nativeShowGameEnd() {
    using Fn = void (*)(jni::JNIEnv*, jni::jclass);
    callNative<Fn>("nativeShowGameEnd",
                   [](Fn fn, FakeJvm::NativeFrame& f) { fn(f.env(), f.classRef(kClass)); });
}

void FakeMakerPlatform::payPlatformOK() {
    using Fn = void (*)(jni::JNIEnv*, jni::jclass);
    callNative<Fn>("payPlatformOK", [](Fn fn, FakeJvm::NativeFrame& f) { fn(f.env(), f.classRef(kClass)); });
}

void FakeMakerPlatform::test() {
    using Fn = void (*)(jni::JNIEnv*, jni::jclass);
    callNative<Fn>("test", [](Fn fn, FakeJvm::NativeFrame& f) { fn(f.env(), f.classRef(kClass)); });
}

void FakeMakerPlatform::waitIdle() {
    m_thread->waitIdle();
}

size_t FakeMakerPlatform::missingNatives() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_missing;
}

size_t FakeMakerPlatform::nativeCalls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_called;
}

}  // namespace platform
