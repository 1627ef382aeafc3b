// The maker's Java class over the fake Java world: the statics the game calls
// with their exact signatures, the login entry by kind, payment, the data
// channel's codes, the natives the Java side calls from its own thread, the
// device facts, and local notifications down to the Java pushes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "CCNotificationHelper.h"
#include "CCNotificationManager.h"
#include "Classes/shop/RecordingShopPanels.h"
#include "Classes/ui/RecordingGuiManager.h"
#include "GameState.h"
#include "GuiManager.h"
#include "LogoSceneLayer.h"
#include "MovraThirdPlatform.h"
#include "QuitGameLayer.h"
#include "Recharge.h"
#include "ShellUiServices.h"
#include "TopUILayerBase.h"
#include "core.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/nodes/Scene.h"
#include "gameconfig.h"
#include "platform/JavaCallRecord.h"
#include "support/TempDir.h"
#include "userLogoManager.h"

using platform::FakeMakerPlatform;
using platform::FakePublisherSdk;
using platform::JavaCallRecord;
using platform::RecordedArg;

namespace {

// Checks the game's static calls into Java and the natives Java calls back, over fakes of the
// maker's class and the SDK that record method, signature and arguments. Outbound tests make a
// call and read the record at once. Inbound tests push from the Java thread, wait with waitIdle or
// settle, and let a frame run before they expect game state to change; device facts are the
// exception and need no frame. Much of the state sits in process-wide singletons, so TearDown
// destroys or resets them to keep one test's login, channel or dialog out of the next.
class MakerPlatformBridgeTest : public BridgeFixture {
  protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        // gtest builds a new fixture object for each test, so each test writes into its own
        // temporary directory.
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
        // The quit dialog is a panel of the shell's registry, read from its layout.
        engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
        app::installUiServices();
    }
    void TearDown() override {
        BridgeFixture::TearDown();
        GameState::destroy();
        userLogoManager::destroy();
        gameconfig::destroy();
        QuitGameLayer::close();
        // The start-up screen's state is static: it is closed here and a leftover redirect address
        // is read out, since taking the address also empties it.
        LogoSceneLayer::setOpen(false);
        LogoSceneLayer::takeLocationUrl();
        GuiManager::destroy();
        CCNotificationManager::destroyNotificationManager();
        // A default AppSysInfo replaces the device facts, so a carrier or path set by one test is
        // not read by the next.
        MovraThirdPlatform::setAppSysInfo(AppSysInfo());
    }

    // Every call into either Java class, as "method signature" in order.
    std::vector<std::string> javaCalls() const {
        std::vector<std::string> out;
        for (const JavaCallRecord& r : maker->calls().all()) {
            out.push_back(r.method + " " + r.signature);
        }
        // The SDK's calls are listed after all of the maker's, so the order holds within one class
        // but not between the two. Kind 5 therefore shows loginWithId before ObSetPermission
        // whichever was made first.
        for (const JavaCallRecord& r : sdk->calls().all()) {
            out.push_back(r.method + " " + r.signature);
        }
        return out;
    }
    void clearCalls() {
        // Both recorders are emptied because javaCalls joins both; clearing one would leave old
        // calls in the next comparison.
        maker->calls().clear();
        sdk->calls().clear();
    }

    TempDir dir;
};

TEST_F(MakerPlatformBridgeTest, LoginByKind) {
    const std::string permission = "ObSetPermission (I)V";
    const std::string login = "ObLogin (Lcom/velmora/trel/consts/EPlatform;)V";
    const std::string local = "ObLoginWithLocalInfo ()V";
    struct Case {
        int kind;
        GameState::State state;
        // Whether the logo cache holds a platform account before the call; kind 7 depends on it.
        bool cachedPlatform;
        std::vector<std::string> calls;
        // The operate type expected afterwards. It is set to 0 before each row, so 0 here means
        // the login left no other value.
        int operateType;
        int loginPlatform;  // the SDK's platform of ObLogin, 0 for none
    };
    // Kinds 1 to 5 start in state Null with no account. Kind 7 has three rows because it needs two
    // conditions: in Run with a cached account it logs in with the local info, while GateLogin
    // with an account, or Run without one, stops after the permission call.
    const std::vector<Case> cases = {
        {1, GameState::Null, false, {permission, login}, 1, FakePublisherSdk::kMirra},
        {2, GameState::Null, false, {permission, login}, 1, FakePublisherSdk::kHalvex},
        {3, GameState::Null, false, {permission, local}, 4, 0},
        {4, GameState::Null, false, {permission, local}, 3, 0},
        {5, GameState::Null, false, {"loginWithId (I)V", permission}, 0, 0},
        {6, GameState::Run, true, {permission}, 0, 0},
        {7, GameState::Run, true, {permission, local}, 5, 0},
        {7, GameState::GateLogin, true, {permission}, 0, 0},
        {7, GameState::Run, false, {permission}, 0, 0},
    };
    for (const Case& c : cases) {
        // Without this the account added for the kind 7 rows would still be cached in the last
        // row, which expects no local login because it has no account.
        userLogoManager::instance()->clearLogoCache();
        if (c.cachedPlatform) {
            userLogoManager::instance()->add_Vn_ThirdPlatdata(1, "a", "p", "", "o", 0, "pf", "k", "id", "key",
                                                              "of");
        }
        GameState::set(c.state);
        // The first kind 7 row leaves 5 behind; without the reset the two rows after it, which
        // expect 0, would read that 5.
        gameconfig::instance()->setOperateType(0);
        // Cleared after the set-up and just before the call, so the comparison covers what
        // loginWithId itself sends.
        clearCalls();
        MovraThirdPlatform::loginWithId(c.kind);
        const std::string what = "kind " + std::to_string(c.kind) + " state " + std::to_string(c.state);
        EXPECT_EQ(c.calls, javaCalls()) << what;
        EXPECT_EQ(c.operateType, gameconfig::instance()->getOperateType()) << what;
        const auto permissions = sdk->calls().named("ObSetPermission");
        ASSERT_EQ(1u, permissions.size()) << what;
        EXPECT_EQ(16777215, permissions[0].integer(0)) << what;
        // Rows with 0 expect no ObLogin, so there is no recorded call to read a platform from.
        if (c.loginPlatform) {
            EXPECT_EQ(c.loginPlatform, sdk->calls().named("ObLogin").at(0).integer(0)) << what;
        }
        // Kind 5 is the row that goes to the maker's own class, and its number is passed on
        // unchanged.
        if (c.kind == 5) {
            EXPECT_EQ(5, maker->calls().named("loginWithId").at(0).integer(0));
        }
    }
}

TEST_F(MakerPlatformBridgeTest, TheRedirectDialogOpensThePageThenSignsInAgain) {
    GameState::set(GameState::Null);
    app::ShellUiServices services;
    GuiManager::instance()->setServices(&services);
    // The address is handed over here and kept by the manager; openLocationUrl takes no argument
    // and opens the one last shown.
    GuiManager::instance()->showLocationUrl("http://portal.example/moved");
    clearCalls();
    GuiManager::instance()->openLocationUrl();
    const std::vector<std::string> calls = javaCalls();
    ASSERT_EQ(3u, calls.size());
    EXPECT_EQ("openUrl (Ljava/lang/String;)V", calls[0]);
    // After the page opens, sign-in runs again as kind 5, which gives the same pair of calls as
    // the kind 5 row of LoginByKind.
    EXPECT_EQ("loginWithId (I)V", calls[1]);
    EXPECT_EQ("ObSetPermission (I)V", calls[2]);
    EXPECT_EQ("http://portal.example/moved", maker->calls().named("openUrl").at(0).text(0));
    EXPECT_EQ(5, maker->calls().named("loginWithId").at(0).integer(0));
}

TEST_F(MakerPlatformBridgeTest, PayPausesTheGameAndSendsTheZoneFirst) {
    // The zone is stored as a number but reaches Java as the text "27".
    gameconfig::instance()->setzone(27);
    MovraThirdPlatform::pay(3, "item-60");
    EXPECT_TRUE(m_director->isPaused());
    // Read from the maker's recorder alone, where the order is the real order of the calls, so
    // index 0 proves the zone went out before the payment.
    const auto calls = maker->calls().all();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ("set_zoneId", calls[0].method);
    EXPECT_EQ("(Ljava/lang/String;)V", calls[0].signature);
    EXPECT_EQ("27", calls[0].text(0));
    EXPECT_EQ("pay", calls[1].method);
    EXPECT_EQ("(ILjava/lang/String;)V", calls[1].signature);
    EXPECT_EQ(3, calls[1].integer(0));
    EXPECT_EQ("item-60", calls[1].text(1));
    // The Java strings made for both calls must be released again: local references on a thread
    // that does not return to Java pile up until it detaches.
    EXPECT_EQ(0u, jvm.localRefCount());
}

// A purchase stops the game's frames while the payment screen covers it; the
// screen's result starts them again, although a stopped director runs no
// scheduler: the result comes through the main thread's queue.
TEST_F(MakerPlatformBridgeTest, APaymentsResultStartsTheFramesThePurchaseStopped) {
    MovraThirdPlatform::pay(1, "60");
    // Checked first with ASSERT, since a director that had never stopped would make the checks at
    // the end pass without proving anything.
    ASSERT_FALSE(m_director->isAnimating());
    maker->pushDataJavaToCPlus(100, std::string("0"));
    // Waits until the Java thread has delivered the result; otherwise the frame below could run
    // before there is anything in the queue.
    maker->waitIdle();
    runFrame();
    EXPECT_TRUE(m_director->isAnimating());
    EXPECT_FALSE(m_director->isPaused());
}

TEST_F(MakerPlatformBridgeTest, TheDataChannelByCode) {
    m_director->pause();
    maker->pushDataJavaToCPlus(100, std::string("pay-ok"));
    maker->waitIdle();
    EXPECT_TRUE(m_director->isPaused()) << "nothing happens on the Java thread";
    runFrame();
    EXPECT_FALSE(m_director->isPaused()) << "a closed top-up panel: the director resumes, nothing else";
    EXPECT_EQ(nullptr, QuitGameLayer::current());

    // With the top-up panel registered under its class name, code 100 hands over its text as well
    // as resuming the director.
    auto* recharge = ZovTest::make<recording::Recharge>();
    GuiManager::instance()->registerPanel(Recharge::msClassTypeName, recharge);
    m_director->pause();
    maker->pushDataJavaToCPlus(100, std::string("pay-ok"));
    // A push without any text arrives as an empty string, so the panel gets two results, "pay-ok"
    // and then "", in the order they were pushed.
    maker->pushDataJavaToCPlus(100, std::nullopt);
    settle();
    EXPECT_FALSE(m_director->isPaused());
    EXPECT_EQ((std::vector<std::string>{"pay-ok", ""}), recharge->getResults());

    // A code with no handling changes nothing: no dialog opens and the panel still holds its two
    // earlier results.
    maker->pushDataJavaToCPlus(7, std::string("other"));
    settle();
    EXPECT_EQ(nullptr, QuitGameLayer::current());
    EXPECT_EQ(2u, recharge->getResults().size());

    maker->pushDataJavaToCPlus(102, std::string());
    settle();
    ASSERT_NE(nullptr, QuitGameLayer::current());
    // Code 102 opens the quit dialog as type 7. This is the dialog's type and has nothing to do
    // with the code 7 pushed above; nativeShowGameEnd opens the same dialog as type 0.
    EXPECT_EQ(7, QuitGameLayer::current()->type);
    GuiManager::instance()->removePanel(Recharge::msClassTypeName);
}

TEST_F(MakerPlatformBridgeTest, NativesFromTheJavaThreadActOnTheNextFrameInOrder) {
    // Update reports are kept only while the start-up screen is open, as the late report at the
    // end of this test shows.
    LogoSceneLayer::setOpen(true);
    maker->updateInfo(1, std::string("检查更新"));
    maker->updateInfo(2, std::nullopt);
    maker->initChannel(1008);
    maker->nativeShowGameEnd();
    maker->payPlatformOK();
    maker->test();
    maker->waitIdle();
    EXPECT_EQ(0u, maker->missingNatives());
    // All six natives have finished on the Java thread, yet no report, channel or dialog is
    // visible, because their effects wait for the main thread's frame.
    EXPECT_TRUE(LogoSceneLayer::takeUpdateReports().empty());
    EXPECT_EQ("", gameconfig::instance()->getChannelID());
    EXPECT_EQ(nullptr, QuitGameLayer::current());

    runFrame();
    const auto reports = LogoSceneLayer::takeUpdateReports();
    // ASSERT guards the indexing below. Both reports survive one frame, the older first, and the
    // one sent without text has an empty string.
    ASSERT_EQ(2u, reports.size());
    EXPECT_EQ(1, reports[0].state);
    EXPECT_EQ("检查更新", reports[0].text);
    EXPECT_EQ(2, reports[1].state);
    EXPECT_EQ("", reports[1].text);
    // The channel is pushed as the number 1008 and kept as text.
    EXPECT_EQ("1008", gameconfig::instance()->getChannelID());
    ASSERT_NE(nullptr, QuitGameLayer::current());
    EXPECT_EQ(0, QuitGameLayer::current()->type);
    EXPECT_TRUE(logged("payPlatformOK"));

    LogoSceneLayer::setOpen(false);
    maker->updateInfo(3, std::string("late"));
    settle();
    EXPECT_TRUE(LogoSceneLayer::takeUpdateReports().empty()) << "the start-up screen is closed";
}

TEST_F(MakerPlatformBridgeTest, DeviceFactsComeFromSystemInfo) {
    FakeMakerPlatform::DeviceInfo info;
    info.channel = "ch-9";
    info.versionCode = "31";
    info.versionName = "3.1.0";
    info.model = "Phone X";
    info.os = "Android 13";
    info.sdCardPath = "/sdcard/game";
    info.carrier = "01";
    info.ip = "10.1.2.3";
    info.wifi = true;
    maker->systemInfo(info);
    // No frame is run here, unlike for the other natives: the facts can be read as soon as the
    // Java thread is done.
    maker->waitIdle();
    EXPECT_EQ("ch-9", core::getChannel());
    EXPECT_EQ("31", core::getClientVersion());
    EXPECT_EQ("3.1.0", core::getShowClientVersion());
    EXPECT_EQ("Phone X", core::getDeviceType());
    EXPECT_EQ("Android 13", core::getOSInfo());
    EXPECT_EQ("/sdcard/game", MovraThirdPlatform::getSDCardPath());
    EXPECT_EQ("01", core::getCarrier());
    // The name is derived from the carrier code "01"; CarrierNamesByCode covers the other codes.
    EXPECT_EQ("中国联通", core::GetTelComOper());
    EXPECT_EQ("10.1.2.3", MovraThirdPlatform::getNetworkIp());
    EXPECT_TRUE(core::is_wifiConnect());
    // The values expected from here on are not set in info above.
    EXPECT_EQ("assets", core::resource_path());
    EXPECT_EQ(0, core::GetCurrentUseMemory());
    EXPECT_DOUBLE_EQ(100.0, core::GetAvailableMemory());
}

TEST_F(MakerPlatformBridgeTest, CarrierNamesByCode) {
    // Only the start of the code counts: "0312" gives the same name as "03". A code that is too
    // short, such as "0", an empty one and an unlisted one such as "46" all fall back to
    // "Other-4G".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"00", "中国移动"}, {"02", "中国移动"}, {"07", "中国移动"}, {"01", "中国联通"},
        {"06", "中国联通"}, {"03", "中国电信"}, {"05", "中国电信"}, {"20", "中国铁通"},
        {"46", "Other-4G"}, {"0", "Other-4G"},  {"", "Other-4G"},   {"0312", "中国电信"},
    };
    for (const auto& c : cases) {
        AppSysInfo info;
        info.carrier = c.first;
        // Sets the facts directly, without the Java side, so each code can be tried without a
        // push.
        MovraThirdPlatform::setAppSysInfo(info);
        EXPECT_EQ(c.second, core::GetTelComOper()) << "carrier " << c.first;
    }
}

TEST_F(MakerPlatformBridgeTest, TheDeviceIdIsMadeOnceAndKept) {
    const std::string id = core::unique_device_identifier();
    EXPECT_EQ(32u, id.size());
    // Comparing with the stored value shows that the first call saved the id and did not merely
    // return it.
    EXPECT_EQ(id, engine::UserDefault::getInstance()->getStringForKey("zov_device_id"));
    engine::UserDefault::destroyInstance();  // a restart reads it back
    EXPECT_EQ(id, core::unique_device_identifier());
}

TEST_F(MakerPlatformBridgeTest, StaticsReachJavaWithTheirSignatures) {
    struct Case {
        std::function<void()> call;
        // The space before the arguments is added even when there are none, so the expected text
        // of a call without arguments ends in a space, as in "openFeedbackAgent ()V ".
        std::string expected;  // "method signature args"
    };
    // Some rows change more than the name: set_zoneId turns 5 into the text "5", openDownloadWeb
    // shares Java's openUrl, and VnSendToHalvexShare drops its fourth argument, the picture path.
    const std::vector<Case> cases = {
        {[] { MovraThirdPlatform::set_zoneId(5); }, "set_zoneId (Ljava/lang/String;)V \"5\""},
        {[] { MovraThirdPlatform::openUrl("http://a.example/"); },
         "openUrl (Ljava/lang/String;)V \"http://a.example/\""},
        {[] { core::openDownloadWeb("http://b.example/"); },
         "openUrl (Ljava/lang/String;)V \"http://b.example/\""},
        {[] { core::feedbackAction(); }, "openFeedbackAgent ()V "},
        {[] { MovraThirdPlatform::startLocNotice(); }, "startLocNoticeService ()V "},
        {[] { MovraThirdPlatform::startUpdateWithState(4); }, "startUpdateWithState (I)V 4"},
        {[] { MovraThirdPlatform::pushDataCPlusToJava(9, "x"); },
         "pushDataCPlusToJava (ILjava/lang/String;)V 9,\"x\""},
        {[] { MovraThirdPlatform::VnSendToHalvexShare("t", "d", "tag", "/ignored.png"); },
         "VnSendToHalvexShare (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V \"t\",\"d\",\"tag\""},
        {[] { MovraThirdPlatform::VnSendToMirraWithPhoto(1, "/p.png"); },
         "VnSendToMirraWithPhoto (ILjava/lang/String;)V 1,\"/p.png\""},
        {[] { MovraThirdPlatform::VnSendToHalvexWithPhoto(0, "tag", "/p.png"); },
         "VnSendToHalvexWithPhoto (ILjava/lang/String;Ljava/lang/String;)V 0,\"tag\",\"/p.png\""},
        {[] { core::removeAllMessage(); }, "removeAllMessage ()V "},
    };
    for (const Case& c : cases) {
        clearCalls();
        c.call();
        const auto calls = maker->calls().all();
        // Exactly one call is required, which also makes calls[0] below valid.
        ASSERT_EQ(1u, calls.size()) << c.expected;
        std::string args;
        for (size_t i = 0; i < calls[0].args.size(); ++i) {
            const RecordedArg& a = calls[0].args[i];
            // Texts are put in quotes and numbers are not, with a comma before each argument but
            // the first: 9 and "x" become 9,"x". A number sent as text would therefore fail the
            // comparison.
            args += (i ? "," : "") +
                    (a.kind == RecordedArg::Kind::Text ? "\"" + a.text + "\"" : std::to_string(a.integer));
        }
        EXPECT_EQ(c.expected, calls[0].method + " " + calls[0].signature + " " + args);
        EXPECT_EQ(0u, jvm.localRefCount()) << c.expected;
    }
}

TEST_F(MakerPlatformBridgeTest, SdkForwardsPassTheirArguments) {
    MovraThirdPlatform::VnOpenUrl("http://in-sdk.example/");
    EXPECT_EQ("http://in-sdk.example/", sdk->calls().named("ObOpenUrl").at(0).text(0));
    MovraThirdPlatform::VnSendToMirraShare(1, "t", "d", "u", "tag", 3);
    const JavaCallRecord share = sdk->calls().named("ObSendToMirra").at(0);
    // The platform goes to the SDK as a Java enum object, not as an int; the record still gives
    // its number through integer(0).
    EXPECT_EQ(RecordedArg::Kind::Enum, share.args[0].kind);
    EXPECT_EQ(1, share.integer(0));
    EXPECT_EQ("tag", share.text(4));
    EXPECT_EQ(3, share.integer(5));
    MovraThirdPlatform::VnSendToMirraGameFriend(2, "o", "t", "s", "u", "i", "p", "g");
    const JavaCallRecord mirra = sdk->calls().named("ObSendToMirraGameFriend").at(0);
    // Eight arguments go in and nine come out: "g" stays at index 7 and an empty string is added
    // as the last.
    ASSERT_EQ(9u, mirra.args.size());
    EXPECT_EQ("g", mirra.text(7));
    EXPECT_EQ("", mirra.text(8));
    MovraThirdPlatform::VnSendToHdGameFriend("a", "b", "c", "d", "e", "f");
    // The SDK's method orders its arguments differently: "d" is the fourth one given here but
    // arrives at index 5.
    EXPECT_EQ("d", sdk->calls().named("ObSendToHdGameFriend").at(0).text(5));
    EXPECT_EQ(1, MovraThirdPlatform::showNoticeWithId(77));
    // The notice id is given as the number 77 and sent as text.
    EXPECT_EQ("77", sdk->calls().named("ObShowNotice").at(0).text(0));
}

TEST_F(MakerPlatformBridgeTest, AMissingJavaMethodIsSkippedAndAThrowingOneCleared) {
    platform::FakeJvm bare;  // a Java side without the maker's class
    platform::JniSupport::setJavaVM(bare.vm());
    MovraThirdPlatform::openUrl("http://a.example/");
    // In JNI a failed class or method lookup leaves an exception pending, and most further JNI
    // calls are not allowed until it is cleared, so the skipped call must clear it.
    EXPECT_FALSE(bare.exceptionPending());
    EXPECT_EQ(0u, bare.localRefCount());
    EXPECT_TRUE(bare.misuses().empty());
    // The thread leaves the bare machine before the fixture's own is put back; the rest of the
    // test and TearDown work on that one.
    bare.detachCurrentThread();
    platform::JniSupport::setJavaVM(jvm.vm());
    EXPECT_EQ(0u, maker->calls().size());

    // Replaces openUrl under the same class, name and signature, so the lookup now succeeds and
    // the failure comes from the call itself.
    jvm.registerStatic(FakeMakerPlatform::kClass, "openUrl", "(Ljava/lang/String;)V",
                       [](platform::JavaCall& call) {
                           call.raise("java/lang/RuntimeException", "no browser");
                           return platform::JavaValue::none();
                       });
    MovraThirdPlatform::openUrl("http://a.example/");
    EXPECT_FALSE(jvm.exceptionPending());
    EXPECT_TRUE(logged("openUrl threw"));
    MovraThirdPlatform::set_zoneId(1);
    EXPECT_EQ(1u, maker->calls().count("set_zoneId")) << "the next call goes through";
}

TEST_F(MakerPlatformBridgeTest, ARedirectAddressReachesTheOpenStartScreenOnlyIfItIsAWebAddress) {
    LogoSceneLayer::setOpen(true);
    // Covers other schemes, an http address with nothing after the colon, and an empty one. The
    // frame runs in each pass so that an accepted address would have arrived before the check.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "intent://x", "http:", ""}) {
        core::openLocationUrl(bad);
        runFrame();
        EXPECT_EQ("", LogoSceneLayer::takeLocationUrl()) << bad;
    }
    // The scheme is matched without regard to case, and the address is passed on exactly as
    // written.
    core::openLocationUrl("HTTPS://portal.example/notice");
    EXPECT_EQ("", LogoSceneLayer::takeLocationUrl()) << "shown on the main thread's next frame";
    runFrame();
    EXPECT_EQ("HTTPS://portal.example/notice", LogoSceneLayer::takeLocationUrl());
    LogoSceneLayer::setOpen(false);
    // A valid address is dropped too once the screen is closed, so it cannot turn up when the
    // screen opens again.
    core::openLocationUrl("http://portal.example/late");
    runFrame();
    EXPECT_EQ("", LogoSceneLayer::takeLocationUrl());
}

TEST_F(MakerPlatformBridgeTest, NotificationsReachJavaOnlyWhenScheduled) {
    CCNotificationManager* notices = CCNotificationManager::getNotificationManager();
    notices->notification("体力已满", 0, 1, 1, true);
    notices->notification("体力已满", 0, 0, 1, false);
    core::pushMessage("never", 0, 3, 0, true);
    EXPECT_EQ(0u, maker->calls().size()) << "a delay of 0 schedules nothing";

    // Of 3600, 2 and 1, Java gets the delay 3600 and the 1; the 2 is the kind, which stays on the
    // native side.
    notices->notification("体力已满", 3600, 2, 1, true);
    auto pushes = maker->calls().named("pushMessage");
    ASSERT_EQ(1u, pushes.size()) << "the cancel by id reaches nothing here";
    EXPECT_EQ("(Ljava/lang/String;JI)V", pushes[0].signature);
    EXPECT_EQ("体力已满", pushes[0].text(0));
    // The delay must travel as a Java long to match the J in the signature, while the number after
    // it is an int.
    EXPECT_EQ(RecordedArg::Kind::Long, pushes[0].args[1].kind);
    EXPECT_EQ(3600, pushes[0].integer(1));
    EXPECT_EQ(1, pushes[0].integer(2));
    EXPECT_EQ(3u, pushes[0].args.size()) << "the kind is not passed on";

    clearCalls();
    // This overload takes a date, an hour and a minute in place of a delay, and uses a different
    // Java signature under the same method name. The last flag differs between the two calls, and
    // each still gives one push.
    notices->pushMessage("攻城战开始", "20260105", "20", "00", 14, false);
    notices->pushMessage("攻城战开始", "20260106", "20", "00", 14, true);
    pushes = maker->calls().named("pushMessage");
    ASSERT_EQ(2u, pushes.size()) << "the calendar form always reaches Java";
    EXPECT_EQ("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
              pushes[0].signature);
    EXPECT_EQ("20260105", pushes[0].text(1));
    EXPECT_EQ("20", pushes[0].text(2));
    EXPECT_EQ("00", pushes[0].text(3));
    EXPECT_EQ(14, pushes[0].integer(4));

    clearCalls();
    // Cancelling a single notice makes no Java call; only removing all of them does.
    notices->cancelNotification(14);
    EXPECT_EQ(0u, maker->calls().size());
    notices->removeAllNotification();
    CCNotificationHelper::sharedInstance()->removeAllNotification();
    // The manager and the helper each send their own removeAllMessage, hence two.
    EXPECT_EQ(2u, maker->calls().count("removeAllMessage"));
    EXPECT_EQ(0u, jvm.localRefCount());
}

TEST_F(MakerPlatformBridgeTest, ALostGlContextReturnsToTheGameEnterScreenUnlessThere) {
    RecordingGuiManager* gui = RecordingGuiManager::install();
    app::ShellUiServices services;
    gui->setServices(&services);
    gui->init();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(gui->getTopUILayer());
    m_director->runWithScene(scene);
    runFrame();

    for (const char* stay : {"LoginScene", "EnterGame"}) {
        gui->switchToScene(stay);
        // Drops the scene switch made by the set-up, so anything recorded afterwards comes from
        // exitToLoginLayer.
        gui->clearCalls();
        MovraThirdPlatform::exitToLoginLayer();
        // 0.1 s is well past the 0.03 s delay, so a return that had been scheduled would show up
        // here.
        m_director->advance(0.1);
        EXPECT_TRUE(gui->calls().empty()) << stay;
    }
    gui->switchToScene("MainScene");
    gui->clearCalls();
    MovraThirdPlatform::exitToLoginLayer();
    m_director->advance(0.01);
    EXPECT_TRUE(gui->calls().empty()) << "the return waits 0.03 s";
    // 0.01 s and 0.05 s add up to 0.06 s, which passes the 0.03 s delay, and exactly one switch is
    // expected.
    m_director->advance(0.05);
    EXPECT_EQ(std::vector<std::string>{"switchToScene(EnterGame)"}, gui->calls());
    // services is a local object and the manager lives on until TearDown, so the pointer is taken
    // back before the object goes away.
    gui->setServices(nullptr);
}

}  // namespace
