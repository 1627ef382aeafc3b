// The publisher SDK's native side over the fake Java world: every call with
// its exact signature and converted arguments, the result records the
// observer natives build, their hand-off to the main thread, and the results
// kept while no observer is registered.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BridgeFixture.h"
#include "GlobalCallback.h"
#include "HdMessage.h"
#include "MovraThirdPlatform.h"
#include "ObPlatform.h"

using platform::FakePublisherSdk;
using platform::JavaCall;
using platform::JavaCallRecord;
using platform::JavaValue;
using platform::RecordedArg;
using platform::SdkLoginResult;
using platform::SdkPerson;
using platform::SdkRelationResult;

namespace {

// What reached the observer, on which thread, in order.
class RecordingObserver : public ObPlatformObserver {
  public:
    // The record is a reference owned by the caller, so it is copied into logins; tests read the
    // copy long after the callback has returned.
    void OnLoginNotify(loginRet_& r) override {
        note("login " + r.open_id);
        logins.push_back(r);
    }
    void OnShareNotify(ShareRet& r) override { note("share " + std::to_string(r.flag) + " " + r.desc); }
    void OnWakeupNotify(WakeupRet& r) override {
        note("wakeup " + std::to_string(r.flag));
        wakeups.push_back(r);
    }
    void OnRelationNotify(RelationRet& r) override {
        note("relation " + std::to_string(r.persons.size()));
        relations.push_back(r);
    }
    // Nearby results share the relations vector with OnRelationNotify and differ only in the noted
    // word. A test that pushes a relation and then a nearby result finds them at index 0 and index
    // 1.
    void OnLocationNotify(RelationRet& r) override {
        note("nearby " + std::to_string(r.persons.size()));
        relations.push_back(r);
    }
    // The cast drops the fraction so the note stays a stable text: a latitude of 31.5 with flag 0
    // is noted as "location 0 31".
    void OnLocationGotNotify(LocationRet& r) override {
        note("location " + std::to_string(r.flag) + " " + std::to_string(static_cast<int>(r.latitude)));
    }
    // The body is taken by value and noted after a colon, so an empty body still shows as
    // "feedback 4:" and can be told from a missing callback.
    void OnFeedbackNotify(int flag, std::string body) override {
        note("feedback " + std::to_string(flag) + ":" + body);
    }
    // Answers with a return value and notes nothing, so a question for crash text never shows up
    // in seen.
    std::string OnCrashExtMessageNotify() override { return "crash extra"; }

    // seen and threads grow together in note(), one entry each per callback, so entry i of threads
    // is the thread on which entry i of seen ran. Clearing only seen, as the kept-order test does,
    // ends that pairing for the rest of the test.
    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
    std::vector<loginRet_> logins;
    std::vector<WakeupRet> wakeups;
    std::vector<RelationRet> relations;

  private:
    // Called first in each noted callback, on the thread that delivers it; get_id() therefore
    // names the delivering thread and not the one that pushed the result.
    void note(const std::string& what) {
        seen.push_back(what);
        threads.push_back(std::this_thread::get_id());
    }
};

// Ties the ObPlatform singleton to one recording observer. A test drives it in three steps: push a
// result through sdk, wait until the SDK side is idle, then run a frame so that queued results
// reach the observer. Tests that only call into Java skip these steps and read what sdk->calls()
// recorded.
class PublisherSdkBridgeTest : public BridgeFixture {
  protected:
    ObPlatform* bridge() { return ObPlatform::GetInstance(); }
    // Registration is left to each test and not done in the fixture, because several tests need
    // results to arrive while no observer is set.
    void observe() { bridge()->ObSetObserver(&observer); }

    // Gives the newest recorded call of that name, whatever its overload. With no such call it
    // gives a default record instead of failing, which is why tests assert args.size() before they
    // index the arguments.
    JavaCallRecord lastCall(const std::string& method) {
        const auto calls = sdk->calls().named(method);
        return calls.empty() ? JavaCallRecord() : calls.back();
    }

    // Builds the smallest login the tests need: platform and open id are set, the rest keeps its
    // defaults, including an empty token list.
    static SdkLoginResult login(const std::string& openId) {
        SdkLoginResult r;
        r.platform = FakePublisherSdk::kMirra;
        r.openId = openId;
        return r;
    }

    RecordingObserver observer;
};

// The counter is static and keeps its value between tests, so the check compares it with the value
// read just before instead of with a fixed number. The recorded calls are fetched before the
// direct ObLogout() at the end, which would otherwise make them two.
TEST_F(PublisherSdkBridgeTest, LogOutReachesTheSdk) {
    sdk->setBoolResult("ObLogout", true);
    const int before = MovraThirdPlatform::logOutCount();
    MovraThirdPlatform::VnLogOut();
    EXPECT_EQ(before + 1, MovraThirdPlatform::logOutCount());
    const auto calls = sdk->calls().named("ObLogout");
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ("()Z", calls[0].signature);
    EXPECT_TRUE(bridge()->ObLogout());
}

// Runs one table of calls and holds each to the same rules: exactly one static call on the API
// class, the right JNI signature, no local reference left, no pending exception and no unreleased
// string characters. JNI finds a method by name and signature together, so a single wrong
// character in a signature would make the lookup fail.
TEST_F(PublisherSdkBridgeTest, EveryCallReachesJavaWithItsSignatureAndLeavesNoReference) {
    // Three bytes, matching the length 3 passed in the table. The lambdas capture picture, body
    // and button by reference, so these must stay declared in this function, ahead of the loop
    // that runs them.
    const unsigned char picture[] = {1, 2, 3};
    TypeInfoText body;
    ButtonApp button("open", "ext");
    struct Case {
        const char* method;
        const char* signature;
        std::function<void()> call;
    };
    // A method name may stand here twice when Java has overloads, as with ObFeedback,
    // ObReportEvent and ObSendToHalvexWithPhoto; the signature tells them apart. A signature can
    // also hold more parameters than the C++ call: ObSendToHdGameFriend is given six texts but its
    // Java method takes seven. A new bridge call belongs here as one more row.
    const std::vector<Case> cases = {
        {"ObLogin", "(Lcom/velmora/trel/consts/EPlatform;)V", [&] { bridge()->ObLogin(ePlatform_Mirra); }},
        {"ObLoginWithLocalInfo", "()V", [&] { bridge()->ObLoginWithLocalInfo(); }},
        {"ObLogout", "()Z", [&] { bridge()->ObLogout(); }},
        {"ObSwitchUser", "(Z)Z", [&] { bridge()->ObSwitchUser(true); }},
        {"ObSetPermission", "(I)V", [&] { bridge()->ObSetPermission(ObPlatform::kAllPermissions); }},
        {"ObRefreshHdToken", "()V", [&] { bridge()->ObRefreshHdToken(); }},
        {"ObGetPf", "(Ljava/lang/String;)Ljava/lang/String;", [&] { bridge()->ObGetPf("custom"); }},
        {"ObGetPfKey", "()Ljava/lang/String;", [&] { bridge()->ObGetPfKey(); }},
        {"ObGetChannelId", "()Ljava/lang/String;", [&] { bridge()->ObGetChannelId(); }},
        {"ObGetRegisterChannelId", "()Ljava/lang/String;", [&] { bridge()->ObGetRegisterChannelId(); }},
        {"ObGetVersion", "()Ljava/lang/String;", [&] { bridge()->ObGetVersion(); }},
        {"ObGetPlatformAPPVersion", "(Lcom/velmora/trel/consts/EPlatform;)Ljava/lang/String;",
         [&] { bridge()->ObGetPlatformAPPVersion(ePlatform_Halvex); }},
        {"ObIsPlatformInstalled", "(Lcom/velmora/trel/consts/EPlatform;)Z",
         [&] { bridge()->ObIsPlatformInstalled(ePlatform_Halvex); }},
        {"ObIsPlatformSupportApi", "(Lcom/velmora/trel/consts/EPlatform;)Z",
         [&] { bridge()->ObIsPlatformSupportApi(ePlatform_Mirra); }},
        {"ObCheckApiSupport", "(Lcom/velmora/trel/mirra/ApiName;)Z", [&] { bridge()->ObCheckApiSupport(3); }},
        {"ObCheckPuxInstalled", "()I", [&] { bridge()->ObCheckPuxInstalled(); }},
        {"ObLogSDKVersion", "()V", [&] { bridge()->ObLogSDKVersion(); }},
        {"ObSendToMirra",
         "(Lcom/velmora/trel/api/eMirraScene;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
         "lang/"
         "String;I)V",
         [&] { bridge()->ObSendToMirra(1, "t", "d", "u", "tag", 9); }},
        {"ObSendToMirraWithPhoto", "(Lcom/velmora/trel/api/eMirraScene;Ljava/lang/String;)V",
         [&] { bridge()->ObSendToMirraWithPhoto(0, "/pic.png"); }},
        {"ObSendToMirraWithMusic",
         "(Lcom/velmora/trel/api/eMirraScene;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
         "lang/"
         "String;Ljava/lang/String;)V",
         [&] { bridge()->ObSendToMirraWithMusic(0, "a", "b", "c", "d", "e"); }},
        {"ObSendToMirraGameFriend",
         "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
         "lang/"
         "String;Ljava/lang/String;Ljava/lang/String;)Z",
         [&] { bridge()->ObSendToMirraGameFriend(1, "o", "t", "s", "u", "i", "p", "g"); }},
        {"ObAddGameFriendToMirra", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         [&] { bridge()->ObAddGameFriendToMirra("o", "l", "m"); }},
        {"ObJoinMirraGroup", "(Ljava/lang/String;)V", [&] { bridge()->ObJoinMirraGroup("key"); }},
        {"ObBindMirraGroup", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         [&] { bridge()->ObBindMirraGroup("g", "n", "5", "sig"); }},
        {"ObQueryMirraMyInfo", "()Z", [&] { bridge()->ObQueryMirraMyInfo(); }},
        {"ObQueryMirraGameFriendsInfo", "()Z", [&] { bridge()->ObQueryMirraGameFriendsInfo(); }},
        {"ObSendToHalvex", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[BILjava/lang/String;)V",
         [&] { bridge()->ObSendToHalvex("t", "d", "tag", picture, 3, "ext"); }},
        {"ObSendToHalvexWithUrl",
         "(Lcom/velmora/trel/api/ePonduScene;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
         "lang/"
         "String;[BILjava/lang/String;)V",
         [&] { bridge()->ObSendToHalvexWithUrl(1, "t", "d", "u", "tag", picture, 3, "ext"); }},
        {"ObSendToHalvexWithPhoto", "(Lcom/velmora/trel/api/ePonduScene;Ljava/lang/String;[BI)V",
         [&] { bridge()->ObSendToHalvexWithPhoto(1, "tag", picture, 3); }},
        {"ObSendToHalvexWithPhoto",
         "(Lcom/velmora/trel/api/ePonduScene;Ljava/lang/String;[BILjava/lang/String;Ljava/lang/String;)V",
         [&] { bridge()->ObSendToHalvexWithPhoto(1, "tag", picture, 3, "ext", "act"); }},
        {"ObSendToHalvexWithMusic",
         "(Lcom/velmora/trel/api/ePonduScene;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
         "lang/"
         "String;Ljava/lang/String;[BILjava/lang/String;Ljava/lang/String;)V",
         [&] { bridge()->ObSendToHalvexWithMusic(1, "t", "d", "m", "md", "tag", picture, 3, "ext", "act"); }},
        {"ObSendToHdGameFriend",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
         "lang/"
         "String;Ljava/lang/String;)Z",
         [&] { bridge()->ObSendToHdGameFriend("a", "b", "c", "d", "e", "f"); }},
        {"ObQueryHdMyInfo", "()Z", [&] { bridge()->ObQueryHdMyInfo(); }},
        {"ObQueryHdGameFriendsInfo", "()Z", [&] { bridge()->ObQueryHdGameFriendsInfo(); }},
        {"ObSendMessageToPonduGameCenter",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Lcom/velmora/trel/halvex/MsgBase;Lcom/"
         "velmora/"
         "trel/halvex/BtnBase;Ljava/lang/String;)Z",
         [&] { bridge()->ObSendMessageToPonduGameCenter("o", "t", "c", &body, &button, "x"); }},
        {"ObShowNotice", "(Ljava/lang/String;)V", [&] { bridge()->ObShowNotice("1"); }},
        {"ObHideScrollNotice", "()V", [&] { bridge()->ObHideScrollNotice(); }},
        {"ObGetNoticeData", "(Ljava/lang/String;)Ljava/util/Vector;",
         [&] { bridge()->ObGetNoticeData("1"); }},
        {"ObOpenUrl", "(Ljava/lang/String;)V", [&] { bridge()->ObOpenUrl("http://a.example/"); }},
        {"ObOpenActivityCenter", "(Ljava/lang/String;)Z", [&] { bridge()->ObOpenActivityCenter("p"); }},
        {"ObShowAD", "(Lcom/velmora/trel/api/eADType;)V", [&] { bridge()->ObShowAD(1); }},
        {"ObCloseAD", "(Lcom/velmora/trel/api/eADType;)V", [&] { bridge()->ObCloseAD(1); }},
        {"ObFeedback", "(Ljava/lang/String;Ljava/lang/String;)Z",
         [&] { bridge()->ObFeedback("game", "body"); }},
        {"ObFeedback", "(Ljava/lang/String;)V", [&] { bridge()->ObFeedback("body"); }},
        {"ObReportEvent", "(Ljava/lang/String;Ljava/lang/String;Z)V",
         [&] { bridge()->ObReportEvent("e", "b", true); }},
        {"ObReportEvent", "(Ljava/lang/String;Ljava/util/HashMap;Z)V",
         [&] {
             // The vector type is spelled out so that the call goes to the HashMap overload and
             // not to the one that takes a text body.
             bridge()->ObReportEvent("e", std::vector<KVPair>{{"k", "v"}}, false);
         }},
        {"ObEnableCrashReport", "(ZZ)V", [&] { bridge()->ObEnableCrashReport(true, false); }},
        {"ObTestSpeed", "(Ljava/util/ArrayList;)V", [&] { bridge()->ObTestSpeed({"1.2.3.4"}); }},
        {"ObGetNearbyPersonInfo", "()V", [&] { bridge()->ObGetNearbyPersonInfo(); }},
        {"ObCleanLocation", "()Z", [&] { bridge()->ObCleanLocation(); }},
        {"ObGetLocationInfo", "()Z", [&] { bridge()->ObGetLocationInfo(); }},
        {"ObStartCommonUpdate", "()V", [&] { bridge()->ObStartCommonUpdate(); }},
        {"ObStartSaveUpdate", "()V", [&] { bridge()->ObStartSaveUpdate(); }},
        {"ObCheckNeedUpdate", "()V", [&] { bridge()->ObCheckNeedUpdate(); }},
        {"ObGetLoginRecord", "(Lcom/velmora/trel/api/LoginRet;)I",
         [&] {
             loginRet_ record;
             bridge()->ObGetLoginRecord(record);
         }},
    };
    for (const Case& c : cases) {
        // Clearing before each row means the records read below come from this call alone.
        sdk->calls().clear();
        c.call();
        const auto all = sdk->calls().all();
        // Only static calls on the API class count. Building a message object is recorded too: the
        // ButtonApp in the game center row adds its setmName and setmMessageExt calls, which would
        // break the count of one.
        std::vector<JavaCallRecord> statics;
        for (const auto& r : all) {
            if (r.className == FakePublisherSdk::kApiClass) {
                statics.push_back(r);
            }
        }
        // An assert and not an expect, since statics[0] is read next and would be out of range if
        // the call never reached Java.
        ASSERT_EQ(1u, statics.size()) << c.method << " " << c.signature;
        EXPECT_EQ(c.method, statics[0].method);
        EXPECT_EQ(c.signature, statics[0].signature) << c.method;
        // Checked after each row and not once at the end, so a leaked reference is reported with
        // the name of the call that left it.
        EXPECT_EQ(0u, jvm.localRefCount()) << c.method << " left a local reference";
        EXPECT_FALSE(jvm.exceptionPending()) << c.method;
        EXPECT_EQ(0u, jvm.outstandingUtfChars()) << c.method;
    }
    EXPECT_TRUE(jvm.misuses().empty()) << (jvm.misuses().empty() ? "" : jvm.misuses()[0]);
}

// Looks at the values instead of the signatures: enums, texts, numbers and byte arrays as Java
// receives them, with the edge cases of an empty text and a null picture.
TEST_F(PublisherSdkBridgeTest, ArgumentsArriveConverted) {
    const unsigned char picture[] = {7, 0, 255};
    bridge()->ObLogin(ePlatform_Halvex);
    JavaCallRecord c = lastCall("ObLogin");
    ASSERT_EQ(1u, c.args.size());
    // The platform crosses as a Java enum object and not as a plain int; integer(0) then reads
    // that enum's number, 1 for Halvex.
    EXPECT_EQ(RecordedArg::Kind::Enum, c.args[0].kind);
    EXPECT_EQ(1, c.integer(0));

    // The third text is empty on purpose. It must arrive as an empty Java string, because null is
    // a different value to the receiver.
    bridge()->ObSendToMirra(2, "title", "", "url", "tag", 42);
    c = lastCall("ObSendToMirra");
    ASSERT_EQ(6u, c.args.size());
    EXPECT_EQ(2, c.integer(0));
    EXPECT_EQ("title", c.text(1));
    EXPECT_EQ(RecordedArg::Kind::Text, c.args[2].kind) << "an empty text is a Java string, not null";
    EXPECT_EQ(42, c.integer(5));

    // The bytes 7, 0, 255 cover a zero in the middle and a value above 127. A copy that stopped at
    // zero like a C string would deliver one byte, and the length argument must still read 3.
    bridge()->ObSendToHalvexWithPhoto(1, "tag", picture, 3);
    c = lastCall("ObSendToHalvexWithPhoto");
    ASSERT_EQ(4u, c.args.size());
    EXPECT_EQ((std::vector<uint8_t>{7, 0, 255}), c.args[2].bytes);
    EXPECT_EQ(3, c.integer(3));

    // A null pointer with a claimed length of 5 must not be read. Java gets an empty array and the
    // length is corrected to 0, so the two arguments still agree.
    bridge()->ObSendToHalvex("t", "d", "tag", nullptr, 5, "ext");
    c = lastCall("ObSendToHalvex");
    EXPECT_TRUE(c.args[3].bytes.empty()) << "no picture bytes are read from a null pointer";
    EXPECT_EQ(0, c.integer(4));
}

// The C++ parameter order is not the Java one. The fourth text moves behind the fifth and sixth,
// and an empty seventh is added: a, b, c, d, e, f arrives as a, b, c, e, f, d, "". Giving each
// text its own letter makes any other swap visible.
TEST_F(PublisherSdkBridgeTest, HalvexGameFriendTextsAreReorderedForJava) {
    sdk->setBoolResult("ObSendToHdGameFriend", true);
    EXPECT_TRUE(bridge()->ObSendToHdGameFriend("a", "b", "c", "d", "e", "f"));
    const JavaCallRecord c = lastCall("ObSendToHdGameFriend");
    ASSERT_EQ(7u, c.args.size());
    std::vector<std::string> texts;
    for (size_t i = 0; i < c.args.size(); ++i) {
        // The kind is checked for every position, so the added seventh argument is proven to be an
        // empty string and not null.
        EXPECT_EQ(RecordedArg::Kind::Text, c.args[i].kind) << i;
        texts.push_back(c.text(i));
    }
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "e", "f", "d", ""}), texts);
}

TEST_F(PublisherSdkBridgeTest, EventMapsAndSpeedListsKeepTheirOrder) {
    // Even without pairs Java gets a map object, empty but not null. The trailing true is recorded
    // as the integer 1.
    bridge()->ObReportEvent("empty", std::vector<KVPair>{}, true);
    JavaCallRecord c = lastCall("ObReportEvent");
    ASSERT_EQ(3u, c.args.size());
    EXPECT_EQ(RecordedArg::Kind::Map, c.args[1].kind);
    EXPECT_TRUE(c.args[1].entries.empty());
    EXPECT_EQ(1, c.integer(2));

    // The key k1 is given twice. As with HashMap.put, the later value replaces the earlier one, so
    // three pairs become two entries and k1 ends as v3.
    bridge()->ObReportEvent("pairs", {{"k1", "v1"}, {"k2", "v2"}, {"k1", "v3"}}, false);
    c = lastCall("ObReportEvent");
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"k1", "v3"}, {"k2", "v2"}}),
              c.args[1].entries);

    // The addresses are deliberately unsorted, so a list that was sorted on the way would not
    // pass.
    bridge()->ObTestSpeed({"10.0.0.2:80", "10.0.0.1:80", "10.0.0.3:80"});
    c = lastCall("ObTestSpeed");
    ASSERT_EQ(1u, c.args.size());
    EXPECT_EQ(RecordedArg::Kind::List, c.args[0].kind);
    EXPECT_EQ((std::vector<std::string>{"10.0.0.2:80", "10.0.0.1:80", "10.0.0.3:80"}), c.args[0].items);
}

TEST_F(PublisherSdkBridgeTest, TextResultsCopyTheirCharactersAndANullIsEmpty) {
    // nullopt makes the fake Java method return null. Both the bridge call and the VnGetChannelId
    // wrapper must turn that into an empty text, since a std::string cannot be built from a null
    // pointer.
    sdk->setStringResult("ObGetChannelId", std::nullopt);
    EXPECT_EQ("", bridge()->ObGetChannelId());
    EXPECT_EQ("", MovraThirdPlatform::VnGetChannelId());
    sdk->setStringResult("ObGetRegisterChannelId", std::string("reg-7"));
    EXPECT_EQ("reg-7", MovraThirdPlatform::VnGetRegisterChannelId());
    sdk->setIntResult("ObCheckPuxInstalled", 3);
    EXPECT_EQ(3, bridge()->ObCheckPuxInstalled());
    // Characters fetched from a Java string must be released after the copy; a count above zero
    // means one of the text results above skipped that.
    EXPECT_EQ(0u, jvm.outstandingUtfChars());
}

// Java fills an object instead of returning one: the bridge creates a LoginRet, passes it as the
// only argument, and then copies its fields into the C++ record. The last checks confirm the class
// of the object that was handed over.
TEST_F(PublisherSdkBridgeTest, LoginRecordIsReadFromANewLoginRetObject) {
    SdkLoginResult stored;
    stored.flag = 0;
    stored.platform = FakePublisherSdk::kHalvex;
    stored.openId = "open-stored";
    stored.desc = "ok";
    // Two tokens with different types, values and lifetimes, so a loop that read the first one
    // twice or mixed up the fields would be noticed.
    stored.tokens = {{3, "hx-access", 7200}, {5, "hx-refresh", 99}};
    stored.pf = "pf-1";
    // These fields come back as null from Java and must read as empty texts, while pf beside them
    // keeps its value.
    stored.nullFields = {"pf_key", "user_id"};
    sdk->setLocalRecord(stored);

    loginRet_ record;
    EXPECT_EQ(1, bridge()->ObGetLoginRecord(record));
    EXPECT_EQ(1, record.platform);
    EXPECT_EQ("open-stored", record.open_id);
    EXPECT_EQ("pf-1", record.pf);
    EXPECT_EQ("", record.pf_key);
    EXPECT_EQ("", record.user_id);
    ASSERT_EQ(2u, record.token.size());
    EXPECT_EQ(3, record.token[0].type);
    EXPECT_EQ("hx-access", record.token[0].value);
    EXPECT_EQ(7200, record.token[0].expiration);
    EXPECT_EQ("hx-refresh", record.token[1].value);
    const JavaCallRecord c = lastCall("ObGetLoginRecord");
    ASSERT_EQ(1u, c.args.size());
    EXPECT_EQ(FakePublisherSdk::kLoginRetClass, c.args[0].className);
}

// Reads nested Java data: a Vector of notices, each with its own list of pictures and with enum
// fields turned into numbers. Type 2 and content type 3 differ, so exchanging the two fields would
// show.
TEST_F(PublisherSdkBridgeTest, NoticeDataReadsPicturesAndEnumValues) {
    platform::SdkNotice notice;
    notice.noticeId = "n1";
    notice.noticeUrl = "http://notice.example/1";
    notice.noticeType = 2;
    notice.noticeScene = "1";
    notice.contentType = 3;
    notice.pics = {{1, "http://pic.example/a", "ha"}, {2, "http://pic.example/b", "hb"}};
    // Text outside ASCII checks that the characters survive the trip through a Java string byte
    // for byte.
    notice.title = "标题";
    notice.content = "内容";
    // Carries only an id. It shows that a notice without pictures gives an empty picture list, and
    // that nothing from the first notice spills into the second.
    platform::SdkNotice second;
    second.noticeId = "n2";
    // Notices are stored under the scene text "1"; asking for "9" below finds nothing and must
    // give an empty vector.
    sdk->setNotices("1", {notice, second});

    const std::vector<NoticeInfo> notices = bridge()->ObGetNoticeData("1");
    ASSERT_EQ(2u, notices.size());
    EXPECT_EQ("n1", notices[0].mNoticeId);
    EXPECT_EQ("http://notice.example/1", notices[0].mNoticeUrl);
    EXPECT_EQ(2, notices[0].mNoticeType);
    EXPECT_EQ(3, notices[0].mNoticeContentType);
    EXPECT_EQ("1", notices[0].mNoticeScene);
    EXPECT_EQ("标题", notices[0].mNoticeTitle);
    EXPECT_EQ("内容", notices[0].mNoticeContent);
    ASSERT_EQ(2u, notices[0].mNoticePics.size());
    EXPECT_EQ(1, notices[0].mNoticePics[0].mScreenDir);
    EXPECT_EQ("http://pic.example/a", notices[0].mNoticePics[0].mPicUrl);
    EXPECT_EQ("hb", notices[0].mNoticePics[1].mPicHash);
    EXPECT_EQ(2, notices[0].mNoticePics[1].mScreenDir);
    EXPECT_EQ("n2", notices[1].mNoticeId);
    EXPECT_TRUE(notices[1].mNoticePics.empty());

    EXPECT_TRUE(bridge()->ObGetNoticeData("9").empty()) << "a scene without notices";
    EXPECT_EQ(0u, jvm.localRefCount());
}

// MovraThirdPlatform has its own platform constants, which are translated before the question
// reaches Java. The test therefore compares the recorded argument with the SDK's constants and not
// with the value that was passed in.
TEST_F(PublisherSdkBridgeTest, InstalledAsksTheSdkInItsOwnNumbering) {
    sdk->setInstalled(FakePublisherSdk::kMirra, true);
    sdk->setInstalled(FakePublisherSdk::kHalvex, false);
    EXPECT_TRUE(MovraThirdPlatform::VnIsPlatformInstalled(MovraThirdPlatform::kMirra));
    EXPECT_EQ(FakePublisherSdk::kMirra, lastCall("ObIsPlatformInstalled").integer(0));
    EXPECT_FALSE(MovraThirdPlatform::VnIsPlatformInstalled(MovraThirdPlatform::kHalvex));
    EXPECT_EQ(FakePublisherSdk::kHalvex, lastCall("ObIsPlatformInstalled").integer(0));
    // Two questions have been recorded by now. The count is kept so that the next call, with the
    // unknown platform 3, can be shown to answer false without adding a third.
    const size_t asked = sdk->calls().count("ObIsPlatformInstalled");
    EXPECT_FALSE(MovraThirdPlatform::VnIsPlatformInstalled(3));
    EXPECT_EQ(asked, sdk->calls().count("ObIsPlatformInstalled")) << "no other platform is asked about";
}

// Each message or button type builds its Java counterpart through setters. The test flattens the
// recorded setter calls to "name=value" texts and compares the whole list, so a missing, extra or
// reordered setter fails.
TEST_F(PublisherSdkBridgeTest, MessageObjectsSetTheirFieldsInOrder) {
    struct Case {
        std::function<jni::jobject()> build;
        const char* javaClass;
        std::vector<std::string> setters;  // "name=value"
    };
    ButtonApp app("name", "");
    ButtonWebview web("w", "http://w.example/");
    ButtonRankView rank("r", "title", "rank button", "ext");
    TypeInfoText text;
    TypeInfoLink link("http://icon.example/i.png", "http://link.example/");
    // The constructor takes height before width: 120 and 80 must reach setmHeight and setmWidth in
    // that order. The video below follows the same rule with 360 and 640, although its media URL
    // is the last argument and is set second.
    TypeInfoImage image("http://pic.example/p.png", 120, 80);
    TypeInfoVideo video("http://pic.example/v.png", 360, 640, "http://media.example/v.mp4");
    // The lambdas only describe how to build each object; nothing is created until the loop calls
    // build(), after the call record has been cleared.
    const std::vector<Case> cases = {
        {[&] { return app.getJavaObject(); },
         "com/velmora/trel/halvex/BtnApp",
         {"setmName=name", "setmMessageExt="}},
        {[&] { return web.getJavaObject(); },
         "com/velmora/trel/halvex/BtnWeb",
         {"setmName=w", "setmUrl=http://w.example/"}},
        {[&] { return rank.getJavaObject(); },
         "com/velmora/trel/halvex/BtnRank",
         {"setmName=r", "setmTitle=title", "setmRankViewButtonName=rank button", "setmMessageExt=ext"}},
        {[&] { return text.getJavaObject(); }, "com/velmora/trel/halvex/MsgText", {}},
        {[&] { return link.getJavaObject(); },
         "com/velmora/trel/halvex/MsgLink",
         {"setmIconUrl=http://icon.example/i.png", "setmUrl=http://link.example/"}},
        {[&] { return image.getJavaObject(); },
         "com/velmora/trel/halvex/MsgImage",
         {"setmPicUrl=http://pic.example/p.png", "setmHeight=120", "setmWidth=80"}},
        {[&] { return video.getJavaObject(); },
         "com/velmora/trel/halvex/MsgVideo",
         {"setmPicUrl=http://pic.example/v.png", "setmMediaUrl=http://media.example/v.mp4", "setmHeight=360",
          "setmWidth=640"}},
    };
    for (const Case& c : cases) {
        // Drops the setters of the previous object, which would otherwise be compared with this
        // one's list.
        sdk->calls().clear();
        jni::jobject object = c.build();
        ASSERT_NE(nullptr, object) << c.javaClass;
        // The class has to be read while the local reference still lives; it is deleted at the end
        // of this pass.
        EXPECT_EQ(c.javaClass, jvm.resolve(object)->javaClass->path());
        std::vector<std::string> setters;
        for (const JavaCallRecord& r : sdk->calls().all()) {
            // Every call recorded while building must be a setter with a single argument, which
            // also makes reading args[0] valid.
            ASSERT_EQ(1u, r.args.size());
            const RecordedArg& a = r.args[0];
            // An empty constructor argument still leads to a setter call with an empty text, as
            // "setmMessageExt=" shows for the app button.
            EXPECT_NE(RecordedArg::Kind::Null, a.kind) << r.method << ": texts are never null";
            setters.push_back(r.method + "=" +
                              (a.kind == RecordedArg::Kind::Int ? std::to_string(a.integer) : a.text));
        }
        EXPECT_EQ(c.setters, setters) << c.javaClass;
        // getJavaObject() hands back a local reference that the caller must release. Once it is
        // gone the count has to be zero, so the setters' own text references must have been freed
        // inside the call.
        jvm.attachCurrentThread()->DeleteLocalRef(object);
        EXPECT_EQ(0u, jvm.localRefCount()) << c.javaClass;
    }
}

// The bridge gets pointers to objects on this test's stack. It builds a Java object from each for
// the length of the call and frees both references afterwards, but it must not take over or change
// the C++ objects.
TEST_F(PublisherSdkBridgeTest, GameCenterMessageHandsBothObjectsAndKeepsThemTheCallers) {
    sdk->setBoolResult("ObSendMessageToPonduGameCenter", true);
    TypeInfoImage image("http://pic.example/p.png", 1, 2);
    ButtonWebview button("go", "http://go.example/");
    EXPECT_TRUE(bridge()->ObSendMessageToPonduGameCenter("friend", "title", "content", &image, &button, ""));
    const JavaCallRecord c = lastCall("ObSendMessageToPonduGameCenter");
    ASSERT_EQ(6u, c.args.size());
    EXPECT_EQ("com/velmora/trel/halvex/MsgImage", c.args[3].className);
    EXPECT_EQ("com/velmora/trel/halvex/BtnWeb", c.args[4].className);
    EXPECT_EQ(RecordedArg::Kind::Text, c.args[5].kind);
    EXPECT_EQ(0u, jvm.localRefCount());
    EXPECT_EQ("go", button.name) << "the native objects stay as they were";
}

// After a Java exception most JNI functions must not be called until it is cleared. The bridge has
// to clear it after each call and give the empty answer of the return type: "" for a text, false
// for a boolean, nothing for void.
TEST_F(PublisherSdkBridgeTest, AThrowingStaticLeavesNothingPendingAndAnswersEmpty) {
    auto throwing = [](JavaCall& call) {
        call.raise("java/lang/IllegalStateException", "sdk not ready");
        return JavaValue::null();
    };
    // Registering the same name and signature again puts the throwing version in place of the
    // fake's usual answer, for these three methods only.
    jvm.registerStatic(FakePublisherSdk::kApiClass, "ObGetVersion", "()Ljava/lang/String;", throwing);
    jvm.registerStatic(FakePublisherSdk::kApiClass, "ObLogout", "()Z", throwing);
    jvm.registerStatic(FakePublisherSdk::kApiClass, "ObJoinMirraGroup", "(Ljava/lang/String;)V", throwing);
    EXPECT_EQ("", bridge()->ObGetVersion());
    EXPECT_FALSE(jvm.exceptionPending());
    EXPECT_FALSE(bridge()->ObLogout());
    EXPECT_FALSE(jvm.exceptionPending());
    bridge()->ObJoinMirraGroup("group");
    EXPECT_FALSE(jvm.exceptionPending());
    // The next call goes through as usual.
    sdk->setStringResult("ObGetPfKey", std::string("k"));
    // An exception left over from the calls above would spoil this one, so a normal answer here
    // shows that the bridge is usable again.
    EXPECT_EQ("k", bridge()->ObGetPfKey());
    EXPECT_TRUE(logged("ObGetVersion threw"));
    EXPECT_TRUE(logged("ObJoinMirraGroup threw"));
    EXPECT_EQ(0u, jvm.localRefCount());
}

// After shutdown() the bridge has no VM to call through. Each call must return its empty answer
// and log that it was skipped, with no Java call recorded.
TEST_F(PublisherSdkBridgeTest, ACallWithoutTheVmIsSkipped) {
    ObPlatform::GetInstance()->shutdown();
    EXPECT_FALSE(bridge()->ObLogout());
    EXPECT_EQ("", bridge()->ObGetChannelId());
    EXPECT_EQ(0u, sdk->calls().size());
    EXPECT_TRUE(logged("ObLogout skipped"));
    // The singleton outlives this test, so it gets its VM back before the test ends.
    ObPlatform::GetInstance()->init(jvm.vm());
}

// ---- the observer natives ----------------------------------------------------

TEST_F(PublisherSdkBridgeTest, ResultsActOnTheNextFrameInArrivalOrder) {
    // Five kinds of result are pushed from the SDK's side and must share one queue. Separate
    // queues per kind could not keep the arrival order that is checked below.
    observe();
    platform::SdkWakeupResult wakeup;
    wakeup.flag = 3002;
    sdk->pushWakeup(wakeup);
    platform::SdkShareResult share;
    share.flag = 0;
    share.desc = "shared";
    sdk->pushShare(share);
    sdk->pushLogin(login("open-1"));
    platform::SdkLocationResult location;
    location.flag = 0;
    location.latitude = 31.5;
    sdk->pushLocation(location);
    // A null feedback body becomes an empty text, noted as "feedback 4:".
    sdk->pushFeedback(4, std::nullopt);
    // Waits until the natives have run for every push. Without it, the empty seen below could
    // merely mean that the results had not arrived yet.
    sdk->waitIdle();
    EXPECT_TRUE(observer.seen.empty()) << "nothing runs on the SDK's thread";

    runFrame();
    EXPECT_EQ((std::vector<std::string>{"wakeup 3002", "share 0 shared", "login open-1", "location 0 31",
                                        "feedback 4:"}),
              observer.seen);
    // Delivery must happen on the thread that runs the frame, which here is the test's own thread.
    for (const std::thread::id& t : observer.threads) {
        EXPECT_EQ(std::this_thread::get_id(), t);
    }
}

TEST_F(PublisherSdkBridgeTest, LoginRecordCarriesEveryFieldAndNullsReadEmpty) {
    observe();
    SdkLoginResult r;
    r.flag = 0;
    r.desc = "desc";
    r.platform = FakePublisherSdk::kMirra;
    r.openId = "open-2";
    r.tokens = {{1, "a1", 11}, {2, "p1", 22}};
    r.userId = "user";
    r.pf = "pf";
    // nullFields wins over a value set earlier: desc was given a text above, yet it comes back as
    // null and reads as empty.
    r.nullFields = {"pf_key", "desc"};
    sdk->pushLogin(r);
    settle();
    ASSERT_EQ(1u, observer.logins.size());
    const loginRet_& got = observer.logins[0];
    EXPECT_EQ(2, got.platform);
    EXPECT_EQ("", got.desc);
    EXPECT_EQ("", got.pf_key);
    EXPECT_EQ("pf", got.pf);
    EXPECT_EQ("user", got.user_id);
    ASSERT_EQ(2u, got.token.size());
    EXPECT_EQ("p1", got.token[1].value);
    EXPECT_EQ(22, got.token[1].expiration);

    // Goes through the same path with no tokens at all; the record must hold an empty list and
    // nothing left from the login before it.
    SdkLoginResult empty = login("open-3");
    sdk->pushLogin(empty);
    settle();
    ASSERT_EQ(2u, observer.logins.size());
    EXPECT_TRUE(observer.logins[1].token.empty());
}

TEST_F(PublisherSdkBridgeTest, WakeupAndRelationRecordsCarryTheirFields) {
    observe();
    platform::SdkWakeupResult w;
    w.flag = 3003;
    w.platform = FakePublisherSdk::kHalvex;
    w.openId = "open-w";
    w.mediaTagName = "tag";
    w.messageExt = "ext";
    w.extInfo = {{"k1", "v1"}, {"k2", "v2"}};
    w.nullFields = {"lang"};
    sdk->pushWakeup(w);
    SdkRelationResult friends;
    SdkPerson p;
    p.nickName = "nick";
    p.openId = "o";
    p.pictureLarge = "http://large.example/";
    p.isFriend = true;
    p.distance = 2.5f;
    p.lang = "zh";
    p.country = "CN";
    p.gpsCity = "city";
    p.nullFields = {"province"};
    // One and the same result is sent twice, as friends and as nearby persons, so any difference
    // between the two records comes from the way each native reads them.
    friends.persons = {p};
    sdk->pushRelation(friends);
    sdk->pushNearby(friends);
    settle();

    ASSERT_EQ(1u, observer.wakeups.size());
    EXPECT_EQ("open-w", observer.wakeups[0].open_id);
    EXPECT_EQ("tag", observer.wakeups[0].media_tag_name);
    EXPECT_EQ("", observer.wakeups[0].lang);
    // The extra pairs must keep their order, because the C++ side holds them in an indexed list
    // and not in a map.
    ASSERT_EQ(2u, observer.wakeups[0].extInfo.size());
    EXPECT_EQ("k2", observer.wakeups[0].extInfo[1].key);
    EXPECT_EQ("v2", observer.wakeups[0].extInfo[1].value);

    ASSERT_EQ(2u, observer.relations.size());
    const PersonInfo& full = observer.relations[0].persons.at(0);
    EXPECT_EQ("nick", full.nickName);
    EXPECT_EQ("", full.province);
    EXPECT_TRUE(full.isFriend);
    EXPECT_FLOAT_EQ(2.5f, full.distance);
    EXPECT_EQ("zh", full.lang);
    EXPECT_EQ("city", full.gpsCity);
    // Nearby persons are read with fewer fields. Name and distance arrive as for friends, but
    // lang, country and gpsCity stay empty although the Java object carries them.
    const PersonInfo& nearby = observer.relations[1].persons.at(0);
    EXPECT_EQ("nick", nearby.nickName);
    EXPECT_FLOAT_EQ(2.5f, nearby.distance);
    EXPECT_EQ("", nearby.lang);
    EXPECT_EQ("", nearby.country);
    EXPECT_EQ("", nearby.gpsCity);
    EXPECT_TRUE(observer.relations[0].extInfo.empty());
}

// References created inside a native normally live until it returns, so one unreleased reference
// per person would already mean 2000 at once. The peak must stay under 16 however long the list
// is, which only works if each pass frees its own.
TEST_F(PublisherSdkBridgeTest, TwoThousandPersonsStayUnderTheLocalReferenceTable) {
    observe();
    SdkRelationResult many;
    for (int i = 0; i < 2000; ++i) {
        SdkPerson p;
        p.nickName = "n" + std::to_string(i);
        p.openId = "o" + std::to_string(i);
        many.persons.push_back(p);
    }
    sdk->pushRelation(many);
    settle();
    ASSERT_EQ(1u, observer.relations.size());
    ASSERT_EQ(2000u, observer.relations[0].persons.size());
    // Checking the first and the last person catches a loop that starts late or stops early, which
    // the size alone would not.
    EXPECT_EQ("n0", observer.relations[0].persons.front().nickName);
    EXPECT_EQ("o1999", observer.relations[0].persons.back().openId);
    EXPECT_LT(jvm.maxNativeFrameLocalRefs(), 16u) << "references are freed inside the loop";
    EXPECT_EQ(0u, jvm.localRefOverflows());
}

// The SDK needs this text as a return value, so it cannot wait for a frame like the other results.
// No frame is run here: the answer comes straight from the observer, or is empty while there is
// none.
TEST_F(PublisherSdkBridgeTest, CrashTextIsAnsweredAtOnce) {
    EXPECT_EQ("", sdk->askCrashExtMessage()) << "no observer yet";
    bridge()->ObSetObserver(&GlobalCallback::instance());
    EXPECT_EQ("new jni update extra jni crash log now!", sdk->askCrashExtMessage());
}

TEST_F(PublisherSdkBridgeTest, ResultsBeforeRegistrationAreKeptOrDropped) {
    // Only one login is kept. The second push overwrites the first, while the share and relation
    // results pushed after it are not kept at all.
    sdk->pushLogin(login("first"));
    sdk->pushLogin(login("second"));
    sdk->pushShare(platform::SdkShareResult());
    sdk->pushRelation(SdkRelationResult());
    sdk->waitIdle();
    EXPECT_TRUE(bridge()->needDelayLoginNotify());
    EXPECT_EQ("second", bridge()->getLoginRet().open_id);

    // Registering clears the waiting flag at once but only queues the login; the observer sees it
    // when the next frame runs.
    observe();
    EXPECT_FALSE(bridge()->needDelayLoginNotify());
    EXPECT_TRUE(observer.seen.empty()) << "delivered on the main thread's next frame";
    runFrame();
    // Comparing the whole list also proves that the early share and relation never turn up later.
    EXPECT_EQ(std::vector<std::string>{"login second"}, observer.seen)
        << "a newer login replaces the kept one";
}

// A wake-up and a login can both be waiting. They must be handed over in the order they arrived,
// not in a fixed order by kind, so the test runs both orders.
TEST_F(PublisherSdkBridgeTest, AKeptWakeupAndLoginBothArriveInTheirOrder) {
    struct Order {
        bool wakeupFirst;
        std::vector<std::string> expected;
    };
    for (const Order& order :
         {Order{true, {"wakeup 3001", "login kept"}}, Order{false, {"login kept", "wakeup 3001"}}}) {
        // Shutting down and starting again removes the observer set in the previous pass;
        // otherwise the second pass would deliver its results directly and keep nothing.
        ObPlatform::GetInstance()->shutdown();
        ObPlatform::GetInstance()->init(jvm.vm());
        observer.seen.clear();
        platform::SdkWakeupResult w;
        w.flag = 3001;
        if (order.wakeupFirst) {
            sdk->pushWakeup(w);
            // Waiting between the two pushes settles which result arrived first before the other
            // is sent.
            sdk->waitIdle();
        }
        sdk->pushLogin(login("kept"));
        sdk->waitIdle();
        if (!order.wakeupFirst) {
            sdk->pushWakeup(w);
            sdk->waitIdle();
        }
        EXPECT_TRUE(bridge()->needDelayWakeupNotify());
        EXPECT_TRUE(bridge()->needDelayLoginNotify());
        observe();
        runFrame();
        EXPECT_EQ(order.expected, observer.seen);
        EXPECT_FALSE(bridge()->needDelayWakeupNotify());
        EXPECT_FALSE(bridge()->needDelayLoginNotify());
    }
}

// A null registration is logged and ignored, so the observer set before stays in place. For the ad
// observer none was ever set, and the getter still gives null.
TEST_F(PublisherSdkBridgeTest, ANullObserverIsRefused) {
    observe();
    bridge()->ObSetObserver(nullptr);
    EXPECT_EQ(&observer, bridge()->GetObserver());
    EXPECT_TRUE(logged("pNotify is NULL"));
    bridge()->ObSetADObserver(nullptr);
    EXPECT_TRUE(logged("pADNotify is NULL"));
    EXPECT_EQ(nullptr, bridge()->GetADObserver());
}

}  // namespace

// Declared by hand so the test can call the load hook the way the Java VM does. The unnamed
// namespace is closed around it because a declaration inside would have internal linkage and would
// not name the real function.
extern "C" jni::jint JNI_OnLoad(jni::JavaVM* vm, void* reserved);

namespace {

// Starts from the state before the library is loaded: no observer, no stored VM and a wake-up
// already waiting. One call of the hook must set up all of that and pass the waiting wake-up on.
TEST_F(PublisherSdkBridgeTest, TheLoadHookRegistersTheGameObserverAndHandsOnTheVm) {
    ObPlatform::GetInstance()->shutdown();
    platform::JniSupport::setJavaVM(nullptr);
    platform::SdkWakeupResult w;
    w.flag = 3002;
    sdk->pushWakeup(w);
    sdk->waitIdle();
    EXPECT_TRUE(bridge()->needDelayWakeupNotify());

    // The hook returns the JNI version it needs: 65540 is 0x00010004, that is JNI 1.4. The VM
    // refuses a library that returns a version it does not know.
    EXPECT_EQ(65540, JNI_OnLoad(jvm.vm(), nullptr));
    EXPECT_EQ(&GlobalCallback::instance(), bridge()->GetObserver());
    EXPECT_EQ(jvm.vm(), platform::JniSupport::getJavaVM());
    EXPECT_FALSE(bridge()->needDelayWakeupNotify()) << "the kept wake-up went to the game's observer";
    // As with any kept result, the wake-up leaves the waiting state on registration but reaches
    // the observer only in this frame, so its log line is checked afterwards.
    runFrame();
    EXPECT_TRUE(logged("C++ JNI_OnLoad"));
    EXPECT_TRUE(logged("OnWakeupNotify flag 3002"));
    // Global references are never freed by the VM on its own, so loading again must reuse those
    // already held; the count before and after has to match.
    const size_t globals = jvm.globalRefCount();
    JNI_OnLoad(jvm.vm(), nullptr);
    EXPECT_EQ(globals, jvm.globalRefCount()) << "a second load keeps the same class references";
}

}  // namespace
