// The SDK's results as the game handles them, end to end over the fake Java
// world: a login started through the bridge, answered by the scripted SDK on
// its own thread, delivered by the observer natives to GlobalCallback on the
// main thread; the toasts of result codes, wake-ups, shares, friend lists
// and the signed guild binding.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "BattleEndLayer.h"
#include "BridgeFixture.h"
#include "Classes/net/SessionLogCapture.h"
#include "Classes/social/RecordingSocialPanels.h"
#include "Classes/ui/RecordingServices.h"
#include "EnterGameLayer.h"
#include "FriendMainPanel.h"
#include "FriendManager.h"
#include "GameDataListener.h"
#include "GlobalCallback.h"
#include "GuiManager.h"
#include "HttpServer.h"
#include "LoginSecretStore.h"
#include "MD5.h"
#include "MovraThirdPlatform.h"
#include "PublisherSettings.h"
#include "SceneMainCharacter.h"
#include "ShareDelegate.h"
#include "Trace.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/network/HttpClient.h"
#include "gameconfig.h"
#include "gamedata.h"
#include "massive.pb.h"
#include "newmassive.pb.h"
#include "notifymanager.h"
#include "platform/ProtectedStore.h"
#include "support/PanelRecorders.h"
#include "support/PngFixture.h"
#include "support/TempDir.h"
#include "userLogoManager.h"

using platform::FakePublisherSdk;
using platform::SdkLoginResult;
using platform::SdkPerson;
using platform::SdkRelationResult;

namespace {

// What the player data sent (the diamond balance requests).
class SentRecorder : public GameDataListener {
  public:
    // Keeps the type name alone, since the tests compare which requests went out and in what
    // order. It answers true, so the caller sees every send as done.
    bool sendProto(const google::protobuf::Message& message) override {
        sent.push_back(message.GetTypeName());
        return true;
    }
    std::vector<std::string> sent;
};

// Most state under test lives in process-wide singletons, so SetUp puts them in a known state and
// TearDown destroys them again. A test that touches a further singleton needs it added to
// TearDown, or its values carry over into the next test.
class PlatformResultsTest : public BridgeFixture {
  protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        // The settings file, the protected store and the saved head pictures are looked for under
        // this directory, so the path has to be set before anything is written.
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
        // The screen's answers go to the top UI layer through the services.
        GuiManager::destroy();
        GuiManager::instance()->init();
        GuiManager::instance()->setServices(&services);
        // The listener is a plain pointer to a member of this fixture, and TearDown sets it back
        // to null before the member goes.
        setGameDataListener(&recorder);
        notifymanager::instance()->clear();
        app::PublisherSettings settings;
        // The two app ids differ so that a test can tell which one a login stored: 1100000001 for
        // a Mirra login, wx0000000000000001 for a Halvex one.
        settings.platformAppId = "1100000001";
        settings.platformAppKey = "KeyPlatform0001x";
        settings.chatAppId = "wx0000000000000001";
        settings.chatAppKey = "0123456789abcdef0123456789abcdef";
        settings.offerId = "1100000001";
        app::setPublisherSettings(settings);
        // From here on the SDK's results end in GlobalCallback, which is what lets a test script
        // an answer and then look at the game's own state.
        ObPlatform::GetInstance()->ObSetObserver(&GlobalCallback::instance());
        SessionLogCapture::start();
        // The sink holds this fixture and may be called off the main thread, hence the lock round
        // each append. Readers of the collected lines take the same lock.
        Zov::traceLog().setSink([this](const char* text) {
            std::lock_guard<std::mutex> lock(traceMutex);
            traced.emplace_back(text);
        });
    }

    void TearDown() override {
        // Before the director goes: pictures not in yet are dropped.
        engine::HttpClient::destroyInstance();
        // The picture server stops after the HTTP client has been destroyed, so no download is
        // still asking it for a reply.
        pictures.stop();
        BridgeFixture::TearDown();
        // Cleared after the base teardown, so lines traced during it still find a live fixture,
        // and before the members that the sink writes to are destroyed.
        Zov::traceLog().setSink(nullptr);
        SessionLogCapture::stop();
        app::setPublisherSettings(app::PublisherSettings());
        EnterGameLayer::setOpen(false);
        setGameDataListener(nullptr);
        // The services object belongs to the fixture, so the manager lets go of it before it is
        // destroyed itself.
        GuiManager::instance()->setServices(nullptr);
        GuiManager::destroy();
        SceneMainCharacter::destroy();
        gamedata::destroy();
        FriendManager::destroy();
        ShareDelegate::destroyInstance();
        notifymanager::instance()->clear();
        userLogoManager::destroy();
        gameconfig::destroy();
        LoginSecretStore::destroyInstance();
    }

    // A platform person whose large picture the loopback picture server holds.
    SdkPerson person(const std::string& nick, const std::string& openId) {
        // The server starts with the first person made, so tests without pictures run without it.
        if (!pictures.running()) {
            pictures.start();
        }
        // The digest turns any nickname, such as 小明, into plain ASCII for a URL, and lets a test
        // count the requests for one person by name. Two persons with the same nickname share one
        // path.
        const std::string path = "/large/" + MD5(nick).hex_digest();
        // A reply is set for the large picture and none for the small one, so a request for the
        // large path shows which of the two URLs the game picked.
        pictures.set(path, httpserver::Reply::ok(fixturePng({"RG", "BW"})));
        SdkPerson p;
        p.nickName = nick;
        p.openId = openId;
        p.gender = "1";
        p.pictureSmall = pictures.url("/small/" + MD5(nick).hex_digest());
        p.pictureLarge = pictures.url(path);
        return p;
    }
    // Frames until the picture downloads asked for are answered.
    bool picturesAnswered() {
        // Downloads are finished by running frames, so the loop alternates a frame with a 1 ms
        // sleep. It gives up after 2000 rounds, at least two seconds, and the result is then
        // false. With nothing asked for it returns true at once, so tests check the list first
        // where that matters.
        for (int i = 0; i < 2000 && !ShareDelegate::getInstance()->getDownloadList().empty(); ++i) {
            runFrame();
            usleep(1000);
        }
        return ShareDelegate::getInstance()->getDownloadList().empty();
    }

    // A login of the kind through the bridge, answered by the scripted SDK.
    void loginThroughBridge(int kind, const SdkLoginResult& answer) {
        // The answer is queued before the login is started, because the scripted SDK replies on
        // its own thread and may do so at once.
        sdk->queueLogin(answer);
        MovraThirdPlatform::loginWithId(kind);
        settle();
    }
    // Pushes a result without going through loginWithId(), so the pending kind is the one the test
    // itself put into gameconfig.
    void deliver(const SdkLoginResult& r) {
        sdk->pushLogin(r);
        settle();
    }

    // The token list is left to the caller, since the order and kinds of tokens are what the login
    // tests vary. For this platform kind 1 ends as the access token and kind 2 as the pay token.
    static SdkLoginResult mirra(int flag, std::vector<platform::SdkToken> tokens) {
        SdkLoginResult r;
        r.flag = flag;
        r.platform = FakePublisherSdk::kMirra;
        r.openId = "OPENID-M-77";
        r.tokens = std::move(tokens);
        r.pf = "pf-mirra";
        r.pfKey = "PFKEY-M-55";
        return r;
    }
    static SdkLoginResult halvex(int flag) {
        SdkLoginResult r;
        r.flag = flag;
        r.platform = FakePublisherSdk::kHalvex;
        r.openId = "OPENID-H-88";
        // Kind 3 is the access token here and kind 5 the refresh token. Kind 3 comes twice, so a
        // login that stores the last one ends with HX-ACCESS-2 and one that stores the first is
        // caught.
        r.tokens = {{3, "HX-ACCESS-1", 0}, {5, "HX-REFRESH-1", 0}, {3, "HX-ACCESS-2", 0}};
        r.pfKey = "PFKEY-H-66";
        return r;
    }

    // Reads the waiting messages without taking them off the queue, so a test with several cases
    // clears the queue between them or compares the sum of all. Each message must also be of type
    // Notify2.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const auto& m : notifymanager::instance()->waiting()) {
            EXPECT_EQ(notifymanager::Notify2, m.type);
            out.push_back(m.text);
        }
        return out;
    }

    // A file that cannot be opened reads as an empty string. Callers that look for the absence of
    // a text therefore check first that the result is not empty.
    std::string fileText(const char* name) const {
        std::ifstream in(dir.path() + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    TempDir dir;
    uitest::RecordingServices services;
    SentRecorder recorder;
    std::mutex traceMutex;
    // Filled by the trace sink under traceMutex.
    std::vector<std::string> traced;
    httpserver::Server pictures;  // the platforms' picture service, started by person()
};

TEST_F(PlatformResultsTest, AMirraLoginStoresTheLastTokenOfEachKind) {
    // A different account is set beforehand, so the later check shows that the login replaced it
    // with the open id.
    gameconfig::instance()->setuuid("device-id");
    // Kind 1 comes twice with another kind between: a1 is stored first and a2 replaces it, while
    // p1 stays as the one pay token.
    loginThroughBridge(1, mirra(0, {{1, "a1", 0}, {2, "p1", 0}, {1, "a2", 0}}));
    userLogoManager* cache = userLogoManager::instance();
    EXPECT_EQ("a2", cache->accessToken());
    EXPECT_EQ("p1", cache->payToken());
    // No refresh token was in the answer, and the cache gives an empty text for it.
    EXPECT_EQ("", cache->refreshToken());
    EXPECT_EQ(1, cache->platform());
    EXPECT_EQ("OPENID-M-77", cache->openid());
    EXPECT_EQ("OPENID-M-77", gameconfig::instance()->getuuid())
        << "the open id is the account at the gateway";
    EXPECT_EQ("1100000001", cache->appid());
    EXPECT_EQ("KeyPlatform0001x", cache->appkey());
    EXPECT_EQ(0, gameconfig::instance()->getOperateType());

    // Tokens are kept in protected storage, never in the settings file.
    engine::UserDefault::getInstance()->flush();
    const std::string plain = fileText(engine::UserDefault::FILE_NAME);
    EXPECT_FALSE(plain.empty());
    const std::string sealed = fileText(platform::ProtectedStore::kDataFile);
    EXPECT_FALSE(sealed.empty());
    // Each value is looked for in quotes and between tag brackets, the ways a settings file would
    // hold it whole. This form also works for the two-letter tokens, which could otherwise match
    // inside a longer word.
    for (const std::string secret : {"a2", "p1", "OPENID-M-77", "PFKEY-M-55", "KeyPlatform0001x"}) {
        EXPECT_EQ(std::string::npos, plain.find("\"" + secret + "\"")) << secret;
        EXPECT_EQ(std::string::npos, plain.find(">" + secret + "<")) << secret;
        // Two bytes turn up in random ciphertext now and then; longer ones do not.
        if (secret.size() > 2) {
            EXPECT_EQ(std::string::npos, plain.find(secret)) << secret;
            EXPECT_EQ(std::string::npos, sealed.find(secret)) << secret;
        }
    }
}

TEST_F(PlatformResultsTest, WhichResultsAreSuccesses) {
    struct Case {
        const char* what;
        SdkLoginResult result;
        // Tells whether the result counts as a success. If it does not, the cache must still be as
        // empty as clearLogoCache() left it, with platform 0.
        bool stored;
        int platform;
        std::string access;
        std::string pay;
        std::string refresh;
    };
    // Flag 2005 is a success from Halvex and not from Mirra. A Mirra answer with flag 0 and no
    // tokens is still stored, with the platform set and all three tokens empty.
    const std::vector<Case> cases = {
        {"halvex 0", halvex(0), true, 2, "HX-ACCESS-2", "", "HX-REFRESH-1"},
        {"halvex 2005 (refreshed)", halvex(2005), true, 2, "HX-ACCESS-2", "", "HX-REFRESH-1"},
        {"mirra 2005", mirra(2005, {{1, "a1", 0}}), false, 0, "", "", ""},
        {"mirra without tokens", mirra(0, {}), true, 1, "", "", ""},
        {"halvex refused", halvex(2004), false, 0, "", "", ""},
    };
    for (const Case& c : cases) {
        // Without this the tokens of an earlier success would still be there when a refused result
        // is checked.
        userLogoManager::instance()->clearLogoCache();
        // A login is marked as pending for each case, so the reset to 0 after a success and the
        // untouched value after a failure can both be seen.
        gameconfig::instance()->setOperateType(MovraThirdPlatform::kOpLogin);
        deliver(c.result);
        userLogoManager* cache = userLogoManager::instance();
        EXPECT_EQ(c.stored ? c.platform : 0, cache->platform()) << c.what;
        EXPECT_EQ(c.access, cache->accessToken()) << c.what;
        EXPECT_EQ(c.pay, cache->payToken()) << c.what;
        EXPECT_EQ(c.refresh, cache->refreshToken()) << c.what;
        if (c.stored) {
            EXPECT_EQ(c.platform == 2 ? "wx0000000000000001" : "1100000001", cache->appid()) << c.what;
            EXPECT_EQ(0, gameconfig::instance()->getOperateType()) << c.what << ": the kind ends at 0";
        } else {
            EXPECT_EQ(MovraThirdPlatform::kOpLogin, gameconfig::instance()->getOperateType()) << c.what;
        }
    }
    // The queue is not cleared between the cases, so this list covers all five: flag 2004 adds its
    // text, while the Mirra 2005 result fails without one.
    EXPECT_EQ((std::vector<std::string>{"登录失败"}), toasts()) << "only the refusal has a toast";
}

TEST_F(PlatformResultsTest, EachPendingKindDoesItsNextStep) {
    // The player data has to exist for the cases that send a message; the next test shows that a
    // refresh sends nothing without it.
    SceneMainCharacter::instance();
    struct Case {
        // The kind pending when the login result arrives. It decides the next step: the login
        // screen's state for 1, an automatic log-in for 4, a balance request for 2, a pay token
        // message for 3 and 0, and nothing more for 5.
        int operateType;
        bool loginScreenOpen;
        int accessState;
        int autoLogins;
        std::vector<std::string> sent;
        bool logoReset;
    };
    const std::vector<Case> cases = {
        {1, true, 2, 0, {}, true},
        {1, false, 0, 0, {}, true},
        // An open login screen starts in access state 1.
        {4, true, 1, 1, {}, true},
        {2, true, 1, 0, {"massive.ChargeReqGoldInfo"}, false},
        {3, true, 1, 0, {"newmassive.RetRefreshPayToken"}, false},
        {0, true, 1, 0, {"newmassive.RetRefreshPayToken"}, false},  // no kind pending: a token refresh
        {5, true, 1, 0, {}, false},
    };
    for (const Case& c : cases) {
        EnterGameLayer::setOpen(c.loginScreenOpen);
        // The value 3 is a marker: it turns to 0 where the step resets the logo type and stays 3
        // where it does not.
        userLogoManager::instance()->setLogoType(3);
        recorder.sent.clear();
        gameconfig::instance()->setOperateType(c.operateType);
        deliver(mirra(0, {{1, "a1", 0}, {2, "p1", 0}}));
        const std::string what = "kind " + std::to_string(c.operateType);
        EXPECT_EQ(c.accessState, EnterGameLayer::getAccessState()) << what;
        // An automatic log-in waits as an action on the open screen.
        EnterGameLayer* screen = EnterGameLayer::open();
        // With the screen closed, open() gives null and the count is taken as 0. With it open, the
        // one running action expected for kind 4 is the waiting log-in.
        EXPECT_EQ(c.autoLogins, screen != nullptr ? static_cast<int>(screen->getNumberOfRunningActions()) : 0)
            << what;
        EXPECT_EQ(c.sent, recorder.sent) << what;
        EXPECT_EQ(c.logoReset ? 0 : 3, userLogoManager::instance()->getLogoType()) << what;
        EXPECT_EQ(0, gameconfig::instance()->getOperateType()) << what;
        // Closing the screen drops its access state and its waiting action, so the next case
        // starts from its own setting.
        EnterGameLayer::setOpen(false);
    }
}

TEST_F(PlatformResultsTest, ARefreshWithoutPlayerDataSendsNothing) {
    // Kind 3 would send newmassive.RetRefreshPayToken if the player data were there. The tokens
    // are stored all the same.
    SceneMainCharacter::destroy();
    gameconfig::instance()->setOperateType(3);
    deliver(mirra(0, {{1, "a1", 0}}));
    EXPECT_TRUE(recorder.sent.empty());
    EXPECT_EQ("a1", userLogoManager::instance()->accessToken());
}

TEST_F(PlatformResultsTest, ResultCodesShowTheirToast) {
    // A null text means that the code shows no toast. Such codes still go through the rest of the
    // handling and are checked for it below.
    const std::vector<std::pair<int, const char*>> cases = {
        {1000, "Mirra 没有授权"},
        {1001, "取消操作"},
        {1002, "Mirra 登录失败"},
        {1005, "Mirra 版本不支持当前功能"},
        {1007, "Mirra Pay token过期"},
        {1008, "没有在mirra注册"},
        {1009, "Mirra消息类型错误"},
        {1010, "Mirra消息为空"},
        {1011, "Mirra消息不可用"},
        {2000, "Halvo未安装"},
        {2001, "当前Halvo版本不支持"},
        {2002, "取消操作"},
        {2003, "拒绝操作"},
        {2004, "登录失败"},
        {2006, "票据刷新失败"},
        {1004, nullptr},
        {0, nullptr},
        {2005, nullptr},
    };
    for (const auto& c : cases) {
        notifymanager::instance()->clear();
        services.calls.clear();
        // Paused on purpose, so that the check after the call shows VnERROR_Ret() resuming the
        // director, also for codes without a toast.
        m_director->pause();
        MovraThirdPlatform::VnERROR_Ret(c.first);
        EXPECT_FALSE(m_director->isPaused()) << c.first;
        EXPECT_EQ(std::vector<std::string>{"scheduleerrorWithCode(" + std::to_string(c.first) + ")"},
                  services.calls);
        EXPECT_EQ(c.second ? std::vector<std::string>{c.second} : std::vector<std::string>{}, toasts())
            << c.first;
    }
    // Code -1 takes its text from the pending share type: 5 gives the failed share, while 0 and 2
    // give the general text.
    for (int shareType : {5, 0, 2}) {
        notifymanager::instance()->clear();
        gameconfig::instance()->setShareType(shareType);
        MovraThirdPlatform::VnERROR_Ret(-1);
        EXPECT_EQ(std::vector<std::string>{shareType == 5 ? "分享失败" : "操作无效"}, toasts()) << shareType;
    }
}

TEST_F(PlatformResultsTest, WakeupsByAnotherAccount) {
    struct Case {
        int flag;
        int sdkPlatform;
        bool gameInit;
        // What the running game is told at once. Flag 3003 passes on the other platform's number:
        // a wake-up from platform 1 gives diffAccountView(2), one from platform 2 gives
        // diffAccountView(1).
        std::vector<std::string> calls;
        bool needSelect;
        int lastAccount;
    };
    // Before the game is initialised no view is opened for flag 3003. The need to choose and the
    // other platform's number are kept in gameconfig instead, for example true and 2 for a wake-up
    // from platform 1.
    const std::vector<Case> cases = {
        {3001, 1, true, {"diffForceLoginAct"}, false, 0},
        {3003, 1, true, {"diffAccountView(2)"}, false, 0},
        {3003, 2, true, {"diffAccountView(1)"}, false, 0},
        {3003, 1, false, {}, true, 2},
        {3003, 2, false, {}, true, 1},
        {0, 2, true, {}, false, 0},
        {3002, 2, true, {}, false, 0},
        {3004, 1, false, {}, false, 0},
    };
    for (const Case& c : cases) {
        // A new gameconfig for each case, because the kept choice and account number would
        // otherwise still be set from the case before.
        gameconfig::destroy();
        gameconfig::instance()->setGameInit(c.gameInit);
        services.calls.clear();
        platform::SdkWakeupResult w;
        w.flag = c.flag;
        w.platform = c.sdkPlatform;
        w.openId = "OPENID-W";
        sdk->pushWakeup(w);
        settle();
        const std::string what = std::to_string(c.flag) + "/" + std::to_string(c.sdkPlatform);
        EXPECT_EQ(c.calls, services.calls) << what;
        EXPECT_EQ(c.needSelect, gameconfig::instance()->getNeedSelectAccount()) << what;
        EXPECT_EQ(c.lastAccount, gameconfig::instance()->getLastAccountType()) << what;
    }
}

// Notes the two share notifications by name. It writes into the caller's vector, which has to be
// declared before the watch so that it outlives it.
class NotificationWatch : public engine::Ref {
  public:
    explicit NotificationWatch(std::vector<std::string>& posted) : _posted(posted) {
        for (const char* name : {"shareScuu", "GAME_SHARE_OK"}) {
            engine::NotificationCenter::getInstance()->addObserver(
                this, name, [this, name](engine::Ref*) { _posted.push_back(name); });
        }
    }
    // The registered callbacks hold this object, which lives on the test's stack, so they must be
    // removed before it goes.
    ~NotificationWatch() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

  private:
    std::vector<std::string>& _posted;
};

// The result screen, told of a share that went through.
struct RecordingBattleEnd : BattleEndLayer {
    // Replaces the screen's own reaction with a flag, so the test sees the call and none of its
    // effects.
    void shareSuccCallBack() override { shared = true; }
    bool shared = false;
};

TEST_F(PlatformResultsTest, ShareCompletionByKind) {
    RecordingBattleEnd* battleEnd = nullptr;
    std::vector<std::string> posted;
    NotificationWatch watch(posted);
    struct Case {
        int shareType;
        int flag;
        std::vector<std::string> toasts;
        std::vector<std::string> posted;
        bool shareTurnedOff;
    };
    // With flag 0, kinds 1 and 3 end silently, 4 posts a notification, 5 shows a toast, and 2 does
    // all three things: toast, notification and the call to the result screen. The last case
    // repeats kind 2 with a cancelled share, which leaves just the toast of code 1001.
    const std::vector<Case> cases = {
        {1, 0, {}, {}, false},
        {3, 0, {}, {}, false},
        {4, 0, {}, {"shareScuu"}, false},
        {5, 0, {"分享成功"}, {}, false},
        {2, 0, {"分享成功"}, {"GAME_SHARE_OK"}, true},
        {2, 1001, {"取消操作"}, {}, false},
    };
    for (const Case& c : cases) {
        notifymanager::instance()->clear();
        posted.clear();
        // Each case registers a new screen, so its flag starts as false and cannot come from an
        // earlier share.
        GuiManager::instance()->registerPanel(BattleEndLayer::msClassTypeName,
                                              ZovTest::make<RecordingBattleEnd>());
        battleEnd = dynamic_cast<RecordingBattleEnd*>(GuiManager::getPanel<BattleEndLayer>());
        gameconfig::instance()->setShareType(c.shareType);
        platform::SdkShareResult share;
        share.flag = c.flag;
        sdk->queueShare(share);
        MovraThirdPlatform::VnSendToMirraShare(1, "title", "desc", "http://share.example/", "tag", 0);
        settle();
        const std::string what = "kind " + std::to_string(c.shareType) + " flag " + std::to_string(c.flag);
        EXPECT_EQ(c.toasts, toasts()) << what;
        EXPECT_EQ(c.posted, posted) << what;
        // The cast gives null if the registered panel is not the recording one, so this stops the
        // test before the pointer is used.
        ASSERT_NE(nullptr, battleEnd);
        EXPECT_EQ(c.shareTurnedOff, battleEnd->shared) << what;
        // Checked for the cancelled share too: the kind is cleared whatever the result was, and
        // cannot be taken for that of the next share.
        EXPECT_EQ(0, gameconfig::instance()->getShareType()) << what << ": the kind ends at 0";
    }
    GuiManager::instance()->removePanel(BattleEndLayer::msClassTypeName);
}

TEST_F(PlatformResultsTest, OwnProfileDownloadsTheHeadPicture) {
    SdkRelationResult profile;
    profile.persons = {person("小明", "OPENID-SELF")};
    sdk->queueRelation(profile);
    MovraThirdPlatform::VnProfile(MovraThirdPlatform::kMirra);
    settle();
    EXPECT_EQ(1u, sdk->calls().count("ObQueryMirraMyInfo"));
    EXPECT_EQ(1, gameconfig::instance()->getFriendType());
    EXPECT_EQ(1, userLogoManager::instance()->friendCount());
    ShareDelegate* delegate = ShareDelegate::getInstance();
    EXPECT_EQ(ShareDelegate::kOwnPicture, delegate->getHeadPicType());
    // The list holds the URL until its download is answered, so this check has to come before
    // picturesAnswered() runs the frames that empty it.
    EXPECT_EQ(std::vector<std::string>{profile.persons[0].pictureLarge}, delegate->getDownloadList());
    // The own profile counts as one person in the cache but does not become an entry of the friend
    // list.
    EXPECT_TRUE(FriendManager::instance()->getFriendInfo()->empty());
    ASSERT_TRUE(picturesAnswered());
    EXPECT_EQ(1u, pictures.count("/large/" + MD5("小明").hex_digest())) << "the large picture";
}

TEST_F(PlatformResultsTest, AnEmptyAnswerCountsNoFriendsAndDownloadsNothing) {
    // A count other than 0 is set first, so the 0 found later must come from the empty answer.
    userLogoManager::instance()->setFriendCount(7);
    sdk->queueRelation(SdkRelationResult());
    MovraThirdPlatform::VnProfile(MovraThirdPlatform::kHalvex);
    settle();
    EXPECT_EQ(1u, sdk->calls().count("ObQueryHdMyInfo"));
    EXPECT_EQ(0, userLogoManager::instance()->friendCount());
    EXPECT_TRUE(ShareDelegate::getInstance()->getDownloadList().empty());
}

TEST_F(PlatformResultsTest, TheOwnRecordInAFriendAnswerNamesThePlayer) {
    SdkRelationResult own;
    // The empty open id is what marks this record as the player's own. It gives the user name and
    // is not stored as a friend.
    own.persons = {person("自己", "")};
    sdk->queueRelation(own);
    MovraThirdPlatform::VnFriendsDetain(MovraThirdPlatform::kMirra);
    settle();
    EXPECT_EQ(1u, sdk->calls().count("ObQueryMirraGameFriendsInfo"));
    EXPECT_EQ(2, gameconfig::instance()->getFriendType());
    EXPECT_EQ("自己", FriendManager::instance()->getUserName());
    EXPECT_EQ(ShareDelegate::kOtherPicture, ShareDelegate::getInstance()->getHeadPicType());
    EXPECT_TRUE(FriendManager::instance()->getFriendInfo()->empty());
    ASSERT_TRUE(picturesAnswered());
    struct stat saved;
    // The file name is made of a fixed prefix, the nickname and .png, so a changed prefix would
    // leave the friend rows without this picture.
    EXPECT_EQ(0, ::stat((dir.path() + "/Mirra_Head_Pic自己.png").c_str(), &saved))
        << "saved under the tag, the own-record name the friend rows look for";
}

TEST_F(PlatformResultsTest, AFriendListReplacesTheStoredOneInOrderAndTheOpenScreenDownloads) {
    auto* panel = ZovTest::make<recording::FriendMainPanel>();
    // The test keeps its own reference while frames run and the screen is closed; the release() at
    // the end gives it back.
    panel->retain();
    // Entering is what makes this the open screen that friend answers are reported to, and
    // onExit() below ends that.
    panel->onEnter();
    SdkRelationResult first;
    first.persons = {person("a", "o-a"), person("b", "o-b"), person("c", "o-c")};
    sdk->queueRelation(first);
    MovraThirdPlatform::VnFriendsDetain(MovraThirdPlatform::kHalvex);
    settle();
    SdkRelationResult second;
    second.persons = {person("d", "o-d"), person("e", "o-e")};
    sdk->queueRelation(second);
    MovraThirdPlatform::VnFriendsDetain(MovraThirdPlatform::kHalvex);
    settle();

    EXPECT_EQ(2u, sdk->calls().count("ObQueryHdGameFriendsInfo"));
    const std::vector<FriendInfo>& stored = *FriendManager::instance()->getFriendInfo();
    // Two entries and not five: the second answer replaced the first list instead of adding to it.
    ASSERT_EQ(2u, stored.size());
    EXPECT_EQ("d", stored[0].nickName);
    EXPECT_EQ("o-e", stored[1].openId);
    EXPECT_EQ(second.persons[1].pictureLarge, stored[1].picture);
    EXPECT_EQ("1", stored[1].gender);
    EXPECT_EQ(2, userLogoManager::instance()->friendCount());
    // Both answers told the open screen to download, even though the second one's pictures are not
    // fetched yet.
    EXPECT_EQ(2, panel->getScheduledDownloads());
    // The open screen fetched the first list's pictures; the second came
    // within its 10 s.
    ASSERT_TRUE(picturesAnswered());
    EXPECT_EQ(1u, pictures.count("/large/" + MD5("a").hex_digest()));
    EXPECT_EQ(0u, pictures.count("/large/" + MD5("d").hex_digest()));

    panel->onExit();
    SdkRelationResult third;
    third.persons = {person("f", "o-f")};
    sdk->queueRelation(third);
    MovraThirdPlatform::VnFriendsDetain(MovraThirdPlatform::kHalvex);
    settle();
    // The third answer arrives after onExit(), so the count stays at the two from before.
    EXPECT_EQ(2, panel->getScheduledDownloads()) << "a closed screen is not told";
    panel->release();
}

TEST_F(PlatformResultsTest, Md5OfKnownTexts) {
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", MD5("abc").hex_digest());
    EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", MD5("").hex_digest());
    // The same text given in two pieces, one through each form of update(), must end in the digest
    // that "abc" gave in one call. Until finalize() is called both digest getters return an empty
    // text.
    MD5 parts;
    parts.update(reinterpret_cast<const unsigned char*>("a"), 1);
    parts.update(std::string("bc"));
    EXPECT_EQ("", parts.hex_digest()) << "not finalized yet";
    EXPECT_EQ("", parts.raw_digest());
    parts.finalize();
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", parts.hex_digest());
    const std::string raw = parts.raw_digest();
    // The raw form is 16 bytes, not 32 hex digits. Its first and last bytes, 0x90 and 0x72, match
    // the two ends of the hex text above.
    ASSERT_EQ(16u, raw.size());
    EXPECT_EQ('\x90', raw[0]);
    EXPECT_EQ('\x72', raw[15]);
}

TEST_F(PlatformResultsTest, BindingAGuildSignsOpenIdAppIdKeyGuildAndZone) {
    // Fills the cache directly with the open id, app id and key that the signature is made from,
    // so no login is needed.
    userLogoManager::instance()->add_Vn_ThirdPlatdata(1, "acc", "pay", "", "OPENID-G", 0, "pf", "pfk",
                                                      "1100000001", "KeyPlatform0001x", "1100000001");
    gameconfig::instance()->setzone(12);
    MovraThirdPlatform::VnBindMirraGroup("guild-9", "三国");
    const auto calls = sdk->calls().named("ObBindMirraGroup");
    ASSERT_EQ(1u, calls.size());
    // The bridge gets the guild id, its name, the zone as text and the signature, in this order.
    ASSERT_EQ(4u, calls[0].args.size());
    EXPECT_EQ("guild-9", calls[0].text(0));
    EXPECT_EQ("三国", calls[0].text(1));
    EXPECT_EQ("12", calls[0].text(2));
    // The signed text joins the five values with underscores in exactly this order, and the
    // guild's name is not part of it. Another order or separator gives a different digest.
    EXPECT_EQ(MD5("OPENID-G_1100000001_KeyPlatform0001x_guild-9_12").hex_digest(), calls[0].text(3));
    // The key goes into the digest, and the log of the call must not show it.
    EXPECT_FALSE(logged("KeyPlatform0001x"));
}

TEST_F(PlatformResultsTest, ALoggedLoginHoldsNoSecret) {
    loginThroughBridge(1, mirra(0, {{1, "TOKEN-ACCESS-XYZ", 0}, {2, "TOKEN-PAY-XYZ", 0}}));
    loginThroughBridge(2, halvex(0));
    // Shows that the second login really went through. If no login had happened, the search below
    // would find nothing and prove nothing.
    ASSERT_EQ("HX-ACCESS-2", userLogoManager::instance()->accessToken());
    // Three sources are put together: the bridge's log, the session log and the trace lines. A
    // value printed to any one of them is found.
    std::vector<std::string> lines = m_log;
    for (const std::string& line : SessionLogCapture::lines()) {
        lines.push_back(line);
    }
    {
        std::lock_guard<std::mutex> lock(traceMutex);
        lines.insert(lines.end(), traced.begin(), traced.end());
    }
    // The Halvex answer carries three tokens of two kinds, and the logged count is 2. The line
    // gives numbers and no token text.
    EXPECT_TRUE(logged("OnLoginNotify flag 0 platform 2 tokens 2"));
    // HX-ACCESS and HX-REFRESH are prefixes, so the first also finds the repeated token that was
    // not kept.
    for (const char* secret :
         {"TOKEN-ACCESS-XYZ", "TOKEN-PAY-XYZ", "HX-ACCESS", "HX-REFRESH", "OPENID-M-77", "OPENID-H-88",
          "PFKEY-M-55", "PFKEY-H-66", "KeyPlatform0001x", "0123456789abcdef0123456789abcdef"}) {
        for (const std::string& line : lines) {
            EXPECT_EQ(std::string::npos, line.find(secret)) << secret << " in: " << line;
        }
    }
}

}  // namespace

namespace {

TEST(PublisherSettingsTest, KeysComeFromTheKeyFileAndNothingElse) {
    TempDir dir;
    const std::string path = dir.path() + "publisher.keys";
    {
        std::ofstream out(path, std::ios::binary);
        // One file with several things the reader must cope with: a comment line, CRLF line ends
        // that must not stay in the values, a value with its own equals sign, and an unknown name.
        // The value is split off at the first equals sign, so chat_app_key gives ab=cd.
        out << "# keys of this "
               "install\r\nplatform_app_key=KeyPlatform0001x\r\nchat_app_key=ab=cd\r\nother=1\r\n";
    }
    ASSERT_TRUE(app::loadPublisherSettings(path));
    EXPECT_EQ("KeyPlatform0001x", app::publisherSettings().platformAppKey);
    EXPECT_EQ("ab=cd", app::publisherSettings().chatAppKey);
    EXPECT_EQ(app::publisherSettings().platformAppId, app::publisherSettings().offerId);

    // A failed load also drops the keys read before: after this call the two values checked above
    // are empty again.
    EXPECT_FALSE(app::loadPublisherSettings(dir.path() + "missing.keys"));
    EXPECT_EQ("", app::publisherSettings().platformAppKey) << "no key is compiled in";
    EXPECT_EQ("", app::publisherSettings().chatAppKey);

    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        // The line is 317 characters long, 17 for the name with its equals sign and 300 for the
        // value. It is refused, and no shortened key is left behind.
        out << "platform_app_key=" << std::string(300, 'x') << "\n";
    }
    EXPECT_FALSE(app::loadPublisherSettings(path)) << "a line no key file has";
    EXPECT_EQ("", app::publisherSettings().platformAppKey);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        // Each line is short and well formed, but together they make 15000 bytes, so here it is
        // the file as a whole that is refused.
        for (int i = 0; i < 1000; ++i) {
            out << "chat_app_key=k\n";
        }
    }
    EXPECT_FALSE(app::loadPublisherSettings(path)) << "a file no key file is";
    // The settings are global, so they are put back to their defaults for the tests that follow.
    app::setPublisherSettings(app::PublisherSettings());
}

// A key file others may open is narrowed at launch with one line that names
// the file and holds none of its keys; a file already 0600 says nothing.
TEST(PublisherSettingsTest, AKeyFileOpenToOthersIsNarrowedWithOneLine) {
    TempDir dir;
    const std::string path = dir.path() + "publisher.keys";
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before its mode is changed.
    std::ofstream(path, std::ios::binary) << "platform_app_key=SecretPlatform42\nchat_app_key=SecretChat42\n";
    std::vector<std::string> lines;
    // The sink refers to a local vector and has to be removed before the test returns.
    Zov::traceLog().setSink([&lines](const char* text) { lines.emplace_back(text); });
    for (const mode_t mode : {0644, 0640, 0604, 0600}) {
        SCOPED_TRACE(mode);
        lines.clear();
        // Each load narrows the file to 0600, so the mode is set again for every round. The first
        // three modes let the group, others or both read it.
        ASSERT_EQ(0, ::chmod(path.c_str(), mode));
        ASSERT_TRUE(app::loadPublisherSettings(path));
        EXPECT_EQ("SecretPlatform42", app::publisherSettings().platformAppKey);
        struct stat st;
        ASSERT_EQ(0, ::stat(path.c_str(), &st));
        // The mask drops the file type bits that st_mode also holds and leaves the permissions
        // alone.
        EXPECT_EQ(0600u, st.st_mode & 0777u);
        if (mode == 0600) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(1u, lines.size());
        EXPECT_NE(std::string::npos, lines[0].find(path)) << lines[0];
        EXPECT_NE(std::string::npos, lines[0].find("narrowed to 0600")) << lines[0];
        // Both keys in the file begin with the same word, so this one search covers the two of
        // them.
        EXPECT_EQ(std::string::npos, lines[0].find("Secret")) << lines[0];
    }
    Zov::traceLog().setSink(nullptr);
    app::setPublisherSettings(app::PublisherSettings());
}

}  // namespace
