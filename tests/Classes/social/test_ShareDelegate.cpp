// The profile-picture downloader against a loopback picture server: one
// request per URL in flight, a new one after a failure, the file names (the
// tag only when it is a plain file name), "PicCompleted" on the main thread,
// the own-picture lookups by platform and the platform's profile queries.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "HttpServer.h"
#include "RecordingSocialPlatform.h"
#include "ShareDelegate.h"
#include "engine/network/HttpClient.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"
#include "support/TempDir.h"

using httpserver::Reply;

namespace {

// Each test gets a fresh directory, server and recording platform, while the notification centre,
// the HTTP client and the delegate are singletons that outlive a test unless TearDown clears them.
class ShareDelegateTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        // Set before the first use of the delegate. The helpers below append a file name straight
        // to dir.path(), so that path has to end in a separator.
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
        ASSERT_TRUE(server.start());
        setSocialPlatform(&platform);
        mainThread = std::this_thread::get_id();
        engine::NotificationCenter::getInstance()->addObserver(&watch, "PicCompleted", [this](engine::Ref*) {
            ++completed;
            // The flag is sticky: one announcement from another thread leaves it false for the
            // rest of the test, even if later ones come on the main thread.
            onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
        });
    }
    void TearDown() override {
        // The observer captures this fixture, so it goes first; nothing the later steps trigger
        // can reach its counters.
        engine::NotificationCenter::getInstance()->removeObserver(&watch, "PicCompleted");
        // The client shuts down while the delegate, the platform and the server still exist, since
        // a request under way refers to the delegate and talks to the server.
        engine::HttpClient::destroyInstance();
        ShareDelegate::destroyInstance();
        // The registered pointer is to a fixture member and must not outlast it.
        setSocialPlatform(nullptr);
        server.stop();
        EngineTestFixture::TearDown();
    }

    ShareDelegate* delegate() { return ShareDelegate::getInstance(); }
    // Frames until no download is out (or a generous bound).
    bool answered() {
        // Each round sleeps at least 0.5 ms, so the bound is 2 seconds or more, well over the 100
        // ms the slow replies take. A failed download empties the list as well, so true means
        // answered, not saved.
        for (int i = 0; i < 4000 && !delegate()->getDownloadList().empty(); ++i) {
            m_director->mainLoop(1.0f / 60.0f);
            usleep(500);
        }
        return delegate()->getDownloadList().empty();
    }
    bool saved(const std::string& name) const { return std::filesystem::is_regular_file(dir.path() + name); }
    // Three letters are enough here because the lookups go by the file's existence and do not
    // decode it.
    void store(const std::string& name) const { std::ofstream(dir.path() + name) << "png"; }

    TempDir dir;
    httpserver::Server server;
    recording::SocialPlatform platform;
    // Serves only as the identity under which the observer is added and removed.
    struct Watch : engine::Ref {
    } watch;
    int completed = 0;
    bool onMainThread = true;
    std::thread::id mainThread;
};

TEST_F(ShareDelegateTest, OneRequestPerUrlInFlightAndANewOneAfterAFailure) {
    Reply slow = Reply::status_only(404);
    // The delay holds the answer back while the second call and the in-flight checks are made.
    slow.delayMs = 100;
    server.set("/pic.png", slow);
    const std::string url = server.url("/pic.png");
    delegate()->setHeadPicType(ShareDelegate::kOtherPicture);
    delegate()->downHeadPic(url, "ABC");
    delegate()->downHeadPic(url, "ABC");
    EXPECT_TRUE(delegate()->isInDownloading(url));
    EXPECT_EQ(delegate()->getDownloadList().size(), 1u);
    // Also proves that a 404 takes the URL off the list; otherwise the frames would run out and
    // this would be false.
    ASSERT_TRUE(answered());
    EXPECT_EQ(server.count("/pic.png"), 1u) << "the second call found the first under way";
    EXPECT_TRUE(logged("[onRequestZovCompleted] 连接错误:HTTP status 404"));
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(saved("ABC.png"));

    // Only the reply is replaced. The server's count for the path goes on, so the retry brings it
    // from 1 to 2.
    server.set("/pic.png", Reply::ok(fixturePng({"RG", "BW"})));
    delegate()->downHeadPic(url, "ABC");
    ASSERT_TRUE(answered());
    EXPECT_EQ(server.count("/pic.png"), 2u) << "a failure allows a new request";
    EXPECT_TRUE(saved("ABC.png"));
    EXPECT_EQ(completed, 1);
}

TEST_F(ShareDelegateTest, APictureIsSavedAsPngUnderItsNameAndAnnouncedOnTheMainThread) {
    // The picture is encoded in memory, so the served bytes are a genuine JPEG and the PNG
    // signature checked below can only come from a conversion on saving.
    engine::Image picture;
    ASSERT_TRUE(picture.initWithColor(4, 4, engine::Color4B(10, 200, 30, 255)));
    std::string jpeg;
    ASSERT_TRUE(picture.encodeJpeg(&jpeg));
    server.set("/jpeg", Reply::ok(jpeg));
    server.set("/png", Reply::ok(fixturePng({"RG"})));
    server.set("/text", Reply::ok("not a picture"));
    delegate()->setHeadPicType(ShareDelegate::kOtherPicture);
    delegate()->downHeadPic(server.url("/jpeg"), "ABC");
    // Of the three downloads only the first can be kept: this tag leads out of the directory, and
    // the next body does not decode as a picture. All three must still leave the list for
    // answered() to succeed.
    delegate()->downHeadPic(server.url("/png"), "../outside");
    delegate()->downHeadPic(server.url("/text"), "TEXT");
    // No frame has run since the calls, so a count here would have come from inside downHeadPic.
    EXPECT_EQ(completed, 0) << "never inside the call";
    ASSERT_TRUE(answered());
    ASSERT_TRUE(saved("ABC.png"));
    std::string bytes;
    ASSERT_TRUE(engine::FileUtils::getInstance()->getContents(dir.path() + "ABC.png", &bytes));
    engine::Image back;
    ASSERT_TRUE(back.initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    // A PNG begins with one non-letter byte and then the letters PNG, hence three characters from
    // offset 1.
    EXPECT_EQ(bytes.compare(1, 3, "PNG"), 0) << "a JPEG download is kept as PNG, as its name says";
    EXPECT_EQ(back.getWidth(), 4u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "../outside.png"));
    EXPECT_FALSE(saved("TEXT.png"));
    EXPECT_EQ(completed, 1) << "only the saved picture is announced";
    // The flag starts out true, so it says something only together with the count of 1 above.
    EXPECT_TRUE(onMainThread);
}

TEST_F(ShareDelegateTest, TheOwnPictureTakesTheNameTheLastOwnLookupPrepared) {
    platform.platform = SocialPlatform::kMirra;
    platform.openId = "OPEN-1";
    server.set("/me", Reply::ok(fixturePng({"W"})));
    // The lookup misses, as nothing is saved yet, but it leaves the file name behind: the open id
    // followed by the platform's suffix. The download below depends on that side effect.
    EXPECT_FALSE(delegate()->exitTheProfilePic("", 0));
    EXPECT_EQ(delegate()->getHeadPicName(), "OPEN-1Mirra_headPic.png");
    delegate()->setHeadPicType(ShareDelegate::kOwnPicture);
    // For the own picture the tag passed here does not become the file name; the prepared name
    // wins.
    delegate()->downHeadPic(server.url("/me"), "Mirra_Head_Pic小明");
    ASSERT_TRUE(answered());
    EXPECT_TRUE(saved("OPEN-1Mirra_headPic.png"));
    EXPECT_FALSE(saved("Mirra_Head_Pic小明.png"));
    EXPECT_TRUE(delegate()->exitTheProfilePic("", 0));

    // Before any own lookup there is no name to save under.
    ShareDelegate::destroyInstance();
    // The new delegate has lost the prepared name. The picture itself is good and the request is
    // answered, yet nothing is announced, so completed keeps the 1 from the first download.
    delegate()->setHeadPicType(ShareDelegate::kOwnPicture);
    delegate()->downHeadPic(server.url("/me"), "x");
    ASSERT_TRUE(answered());
    EXPECT_EQ(completed, 1);
}

TEST_F(ShareDelegateTest, ProfileLookupsByPlatform) {
    store("OPEN-2halvex_headPic.png");
    store("friend-9.png");
    struct Case {
        int platform;
        std::string name;
        int mode;
        bool found;
        std::string ownName;     // headPicName afterwards
        std::string friendName;  // friendHeadPicName afterwards
    };
    // Mode 0 asks for the own picture and fills headPicName; mode 1 asks for a friend's and fills
    // friendHeadPicName with the name plus ".png". A name leading out of the directory is recorded
    // but not found. For platforms 0 and 3 the answer is true without any file, as friend-8 was
    // never stored, and both names stay empty.
    const std::vector<Case> cases = {
        {SocialPlatform::kMirra, "", 0, false, "OPEN-2Mirra_headPic.png", ""},
        {SocialPlatform::kHalvex, "", 0, true, "OPEN-2halvex_headPic.png", ""},
        {SocialPlatform::kMirra, "friend-9", 1, true, "", "friend-9.png"},
        {SocialPlatform::kHalvex, "friend-8", 1, false, "", "friend-8.png"},
        {SocialPlatform::kMirra, "../friend-9", 1, false, "", "../friend-9.png"},
        {0, "", 0, true, "", ""},
        {3, "friend-8", 1, true, "", ""},
    };
    platform.openId = "OPEN-2";
    for (const Case& c : cases) {
        // A new delegate for each row, so an empty expected name means this lookup left it alone,
        // not that an earlier row was overwritten.
        ShareDelegate::destroyInstance();
        platform.platform = c.platform;
        EXPECT_EQ(delegate()->exitTheProfilePic(c.name, c.mode), c.found) << c.platform << " " << c.name;
        EXPECT_EQ(delegate()->getHeadPicName(), c.ownName) << c.platform << " " << c.name;
        EXPECT_EQ(delegate()->getfriendHeadPicName(), c.friendName) << c.platform << " " << c.name;
        EXPECT_EQ(delegate()->getHeadPicPath(), dir.path());
    }
    EXPECT_TRUE(delegate()->existPicByOpenId("friend-9"));
    EXPECT_FALSE(delegate()->existPicByOpenId(""));
}

TEST_F(ShareDelegateTest, TheFriendQueryGoesOutOnceARunAndOnlyFirst) {
    platform.platform = SocialPlatform::kHalvex;
    struct Case {
        std::vector<int> modes;
        std::vector<std::string> calls;
    };
    // Mode 1 asks for friends, mode 0 for the own profile. The friend query goes out only as a
    // delegate's very first call: in {1, 0, 1} the last 1 is dropped, and in {0, 1} the profile
    // query has already used up the chance. Profile queries are repeated freely.
    const std::vector<Case> cases = {
        {{1, 1}, {"queryFriends"}},
        {{0, 1}, {"queryProfile"}},
        {{0, 0}, {"queryProfile", "queryProfile"}},
        {{1, 0, 1}, {"queryFriends", "queryProfile"}},
    };
    for (const Case& c : cases) {
        // Resets what the delegate remembers about earlier queries; the platform's record belongs
        // to the fixture and is cleared separately.
        ShareDelegate::destroyInstance();
        platform.calls.clear();
        for (int mode : c.modes) {
            delegate()->getVnProfile(mode);
        }
        std::vector<std::string> names;
        for (const auto& call : platform.calls) {
            names.push_back(call.name);
            EXPECT_EQ(call.args, std::vector<std::string>{"2"});
        }
        EXPECT_EQ(names, c.calls);
    }
}

TEST_F(ShareDelegateTest, ADelegateLetGoLivesUntilItsAnswersCame) {
    Reply slow = Reply::ok(fixturePng({"R"}));
    slow.delayMs = 100;
    server.set("/late.png", slow);
    // The pointer is kept because delegate() would create a new instance once this one is let go.
    ShareDelegate* old = delegate();
    old->setHeadPicType(ShareDelegate::kOtherPicture);
    old->downHeadPic(server.url("/late.png"), "LATE");
    // One reference is the singleton's own, the other the request's. After destroyInstance the
    // request's alone keeps the object alive.
    EXPECT_EQ(old->getReferenceCount(), 2u) << "the request holds it";
    ShareDelegate::destroyInstance();
    EXPECT_FALSE(ShareDelegate::exists());
    // answered() would not do here: it would create a new delegate, find its list empty and return
    // at once. The saved file is the sign to wait for, and the old pointer is not used again.
    for (int i = 0; i < 4000 && !saved("LATE.png"); ++i) {
        m_director->mainLoop(1.0f / 60.0f);
        usleep(500);
    }
    EXPECT_TRUE(saved("LATE.png")) << "the answer reached the delegate that asked";
    EXPECT_EQ(completed, 1);
}

}  // namespace
