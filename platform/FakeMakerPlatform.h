#pragma once
// A fake of the maker's Java platform class "nulbix/com/Platform": it records
// every static the game calls (with decoded arguments) and, on request, calls
// the class's natives from its own Java thread, as the phone's UI thread
// would. A hook per method lets a test or the host answer a call (a payment
// screen that reports back, say).
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/CallLog.h"
#include "platform/JavaThread.h"

namespace platform {

class FakeJvm;

class FakeMakerPlatform {
  public:
    static constexpr const char* kClass = "nulbix/com/Platform";

    // What the Java side reports at start-up, in the order `systemInfo` takes it.
    struct DeviceInfo {
        std::string channel;
        std::string versionCode;
        std::string versionName;
        std::string model;
        std::string os;
        std::string sdCardPath;
        std::string carrier;
        std::string ip;
        bool wifi = false;
    };

    explicit FakeMakerPlatform(FakeJvm& jvm);
    ~FakeMakerPlatform();
    FakeMakerPlatform(const FakeMakerPlatform&) = delete;
    FakeMakerPlatform& operator=(const FakeMakerPlatform&) = delete;

    const CallLog& calls() const { return m_calls; }
    CallLog& calls() { return m_calls; }
    // Runs on the calling thread right after the call is recorded.
    void onCall(const std::string& method, std::function<void(const JavaCallRecord&)> hook);

    // The natives, called from the platform's Java thread (asynchronously;
    // waitIdle to be sure they ran). A null optional sends a null string.
    void systemInfo(const DeviceInfo& info);
    void initChannel(int channel);
    void updateInfo(int state, std::optional<std::string> text);
    void pushDataJavaToCPlus(int code, std::optional<std::string> text);
    void nativeShowGameEnd();
    void payPlatformOK();
    void test();

    void waitIdle();
    // Native calls that found no native in the library.
    size_t missingNatives() const;
    size_t nativeCalls() const;

  private:
    template <typename Fn, typename Call>
    void callNative(const char* name, Call call);

    FakeJvm& m_jvm;
    CallLog m_calls;
    mutable std::mutex m_mutex;
    std::map<std::string, std::function<void(const JavaCallRecord&)>> m_hooks;
    size_t m_missing = 0;
    size_t m_called = 0;
    std::unique_ptr<JavaThread> m_thread;  // last: stops first
};

}  // namespace platform
