// The chapter race, guild treasure, rebirth and rob rows of the dungeon
// handler over loopback TCP: the gateway sends each message to a logged-in
// client, which dispatches it on its frame to the real handler, the central
// state, the picture downloader, the popups, the chat and the top layer; the
// guild chat line it sends arrives at the gateway byte for byte.
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "ChannelChatCmd.h"
#include "ChatManager.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/card/RecordingCardPanels.h"
#include "Classes/guild/RecordingGuildPanels.h"
#include "Classes/item/RecordingItemPanels.h"
#include "DataPool.h"
#include "GamePassInfo.h"
#include "GuildFB_main.pb.h"
#include "GuildPanels.h"
#include "HeroRebornPanel.h"
#include "HttpServer.h"
#include "ItemPanels.h"
#include "MonsterCardManager.h"
#include "RobCmds.h"
#include "RobReplies.h"
#include "ShareDelegate.h"
#include "TableCatalogue.h"
#include "TopUILayer.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "support/PngFixture.h"
#include "support/TableLoad.h"

namespace {

using loopservers::Bytes;

// A name of 32 bytes, the most the main record holds.
const char* const kLongName = "abcdefghijklmnopqrstuvwxyz012345";

// Fixture for the dungeon handler's tests, each run in a session that is freshly logged in on the
// loopback gateway. The stores it touches are process-wide singletons, so SetUp resets them before
// the login and TearDown drops three of them again. The helpers read what the gateway received and
// what the picture server was asked for.
class CopyCmdHandlerRobTest : public PropertyRoadTest {
  protected:
    static void addRecordings(ui::PanelMakers& makers) {
        recording::addGuildRecordings(makers);
        CardTest::addCardRecordings(makers);
        ItemTest::addItemRecordings(makers);
    }
    // The recording panels come in through the suite's own setup, and the full set of panel makers
    // is added after it. init() runs last, once the makers are registered.
    static void SetUpTestSuite() {
        setUpSuite(&addRecordings);
        app::addAllPanelMakers(GuiManager::instance()->panelMakers());
        GuiManager::instance()->init();
    }

    // The order matters: the base setup first, then the table row, the changed configuration and
    // the emptied stores, and only then the login, so that the session starts from them.
    void SetUp() override {
        PropertyRoadTest::SetUp();
        // Row 7 supplies the 30 minutes that the guild chat line quotes. There is no row 99, and
        // the treasure test uses that id to reach the default row.
        ZovTest::loadTable(tbx::GuildFB_main(), R"(
            datas { tbxid: 7 id: 7 name: "gold cave" type: 1 art: "" artUI: "" time: 30 levelNum: 1
                    suggestFightPoint: 0 suggestPerson: 0 difficulty: 0 level: "" FBreward: 0 HuoYueNeed: 0
                    unlockLevel: 0 personalReward: "" joinReward: "" dpsReward: "" GuildExpReward: 0
                    RewardPersonNum: 0 score: "" }
        )");
        loopservers::Config config = _config;
        // The full 32 bytes leave no room for a terminator in the chat line's 32-byte name field,
        // so this name forces the cut to 31.
        config.roleName = kLongName;
        configure(config);
        GamePassInfo::destroy();
        ShareDelegate::destroyInstance();
        ChatManager::destroy();
        // The pool is kept rather than destroyed, so its flags and messages are reset one by one.
        // Without this, a race or a rival left by an earlier test could satisfy the checks of a
        // later one.
        DataPool* pool = DataPool::instance();
        pool->setShowCompetition(false);
        pool->setShowCompetitor(false);
        pool->getCopyCompetition().Clear();
        pool->getCopyCompetitor().Clear();
        logInRunning();
        GuiManager::instance()->clearPanelQueue();
        // A popup still open from an earlier test would be reused with its old content, and the
        // treasure test expects its first find to be the only fill.
        for (const char* name : {"LegionTreasureFindLayer", "RebornGetPanel"}) {
            GuiManager::instance()->closePanel(name);
        }
        // Comes last so that calls recorded during the login and the closing above are not counted
        // as the test's own.
        RecordingGuiManager::current()->clearCalls();
    }
    void TearDown() override {
        PropertyRoadTest::TearDown();
        GamePassInfo::destroy();
        ShareDelegate::destroyInstance();
        ChatManager::destroy();
    }

    MainTest::RecordingTopUILayer* top() { return recordingTop(); }
    // The rivals' pictures, served on loopback.
    std::string picture(const std::string& path) {
        // The server starts with the first picture asked for, so tests without pictures never open
        // it. Later calls only add a path to the running server.
        if (!pictures.running()) {
            EXPECT_TRUE(pictures.start());
        }
        pictures.set(path, httpserver::Reply::ok(fixturePng({"RG"})));
        return pictures.url(path);
    }
    // The pictures' answers arrive on the director's queue.
    bool picturesAnswered() {
        // Runs the queue by hand, because deliver() leaves the finished downloads waiting there.
        // Up to 2000 rounds with a pause of 1 ms bound the wait to a little over two seconds when
        // an answer never comes.
        for (int i = 0; i < 2000 && !ShareDelegate::getInstance()->getDownloadList().empty(); ++i) {
            engine::Director::getInstance()->getMainThreadQueue().runPending();
            usleep(1000);
        }
        return ShareDelegate::getInstance()->getDownloadList().empty();
    }
    static bool saved(const std::string& name) {
        const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
        // The slash is added only when the writable path does not already end in one. The path
        // must not be empty, since back() needs a last character.
        std::FILE* file = std::fopen((folder + (folder.back() == '/' ? "" : "/") + name).c_str(), "rb");
        if (file != nullptr) {
            std::fclose(file);
        }
        return file != nullptr;
    }
    // googletest builds a new fixture object for each test, so the list of requests starts empty
    // every time.
    httpserver::Server pictures;
    // Counts over everything the gateway has received in the session, not since the last call. A
    // second message is therefore awaited as a count of 2.
    size_t sentCount(uint16_t id) const {
        size_t n = 0;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            n += loopservers::commandId(r.body) == id ? 1 : 0;
        }
        return n;
    }
    // Gives the newest message with this id, or an empty one when none has come; check the size or
    // the count before reading offsets from it.
    Bytes lastSent(uint16_t id) const {
        Bytes last;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                last = r.body;
            }
        }
        return last;
    }
};

TEST_F(CopyCmdHandlerRobTest, RaceIsReplacedAndPostedWhateverItsFirstFlag) {
    int posted = 0;
    // The callback writes to a counter on this stack frame and the centre is given the address of
    // a local observer, so the removal at the end has to pair with this registration.
    struct Observer : engine::Ref {
    } observer;
    engine::NotificationCenter::getInstance()->addObserver(&observer, "on_CopyCompetition",
                                                           [&](engine::Ref*) { ++posted; });
    ASSERT_TRUE(deliver(loopservers::copyCompetitionCommand(true, "rival-1", picture("/1"), 41, "first")));
    EXPECT_TRUE(DataPool::instance()->getShowCompetition());
    ASSERT_TRUE(deliver(loopservers::copyCompetitionCommand(false, "rival-2", picture("/2"), 42, "second")));
    // The reference is taken after both deliveries and reads the second race: every field checked,
    // the cleared first flag included, comes from the newer message, while the post went out for
    // both.
    const copy::CopyCompetition& race = DataPool::instance()->getCopyCompetition();
    EXPECT_EQ(race.charid(), 42u);
    EXPECT_EQ(race.name(), "second");
    EXPECT_FALSE(race.is_first());
    EXPECT_EQ(posted, 2);
    EXPECT_EQ(ShareDelegate::getInstance()->getHeadPicType(), ShareDelegate::kOtherPicture);
    EXPECT_EQ(ShareDelegate::getInstance()->getDownloadList(),
              (std::vector<std::string>{pictures.url("/1"), pictures.url("/2")}))
        << "the answers wait for the main thread's queue";
    // The files exist only after the answers have run on the queue, so this wait must come before
    // the checks on disk.
    ASSERT_TRUE(picturesAnswered());
    EXPECT_TRUE(saved("rival-1.png"));
    EXPECT_TRUE(saved("rival-2.png")) << "saved under the rival's open id";
    engine::NotificationCenter::getInstance()->removeObserver(&observer, "on_CopyCompetition");
}

TEST_F(CopyCmdHandlerRobTest, StoredRivalPictureIsNotFetchedAgain) {
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    const std::string path = folder + (folder.back() == '/' ? "" : "/") + "rival-cached.png";
    // Three bytes that are no real PNG are enough here, as the file only has to exist under the
    // open id with .png appended.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("png", file);
    std::fclose(file);
    // Three reasons not to fetch in one delivery: a picture already on disk, an open id with a
    // path in it, and an empty open id. Each has its own URL, so a stray request would show which
    // case caused it.
    ASSERT_TRUE(deliver({loopservers::copyCompetitionCommand(false, "rival-cached", picture("/c")),
                         loopservers::copyCompetitionCommand(false, "../rival-cached", picture("/d")),
                         loopservers::copyCompetitionCommand(false, "", picture("/e"))}));
    EXPECT_TRUE(ShareDelegate::getInstance()->getDownloadList().empty())
        << "stored, or no plain file name: nothing fetched";
    // The race itself is still replaced by the last message, picture URL included; only the
    // download is skipped.
    EXPECT_EQ(DataPool::instance()->getCopyCompetition().picture(), pictures.url("/e"));
    EXPECT_TRUE(pictures.requests().empty());
    // The writable folder outlives the test, so the file is taken away again.
    std::remove(path.c_str());
}

TEST_F(CopyCmdHandlerRobTest, RivalProgressIsStoredAndShown) {
    ASSERT_TRUE(deliver(loopservers::copyCompetitorCommand(1003, true, 95)));
    EXPECT_EQ(DataPool::instance()->getCopyCompetitor().mapid(), 1003u);
    EXPECT_EQ(DataPool::instance()->getCopyCompetitor().time(), 95u);
    EXPECT_TRUE(DataPool::instance()->getShowCompetitor());
}

TEST_F(CopyCmdHandlerRobTest, ExchangeFlagKeepsZeroAndOneOnly) {
    struct Case {
        uint32_t sent;
        // The cases run in order on one store: 1 and 2 both read as 1, 0 and 7 both read as 0, and
        // the closing 1 shows that the flag can rise again after it has dropped.
        uint8_t kept;
    } cases[] = {{1, 1}, {2, 1}, {0, 0}, {7, 0}, {1, 1}};
    for (const Case& c : cases) {
        ASSERT_TRUE(deliver(loopservers::zhaoyunInfoCommand(c.sent)));
        EXPECT_EQ(GamePassInfo::instance()->getIsExchanged(), c.kept) << c.sent;
    }
}

TEST_F(CopyCmdHandlerRobTest, TreasureFindShowsThePopupAndTellsTheGuild) {
    // Clock readings on both sides of the delivery bracket the time stamp, which then need not
    // match an exact second.
    const uint32_t before = static_cast<uint32_t>(std::time(nullptr));
    ASSERT_TRUE(deliver(loopservers::unionCopyFindCommand(7)));
    const uint32_t after = static_cast<uint32_t>(std::time(nullptr));
    auto* popup = ZovTest::recorded<recording::LegionTreasureFindLayer>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getFills(), std::vector<int>{7});
    EXPECT_EQ(popup->getParent(), GuiManager::instance()->getTopUILayer()) << "over any battle";

    ASSERT_TRUE(pumpUntil([&] { return sentCount(2030) == 1; }));
    const Bytes line = lastSent(2030);
    // The text field starts at 110 and is 256 bytes long, so 366 bytes are the least that make all
    // the offsets below readable.
    ASSERT_GE(line.size(), 366u);
    EXPECT_EQ(le32(line, 10), 4u) << "the guild channel";
    // The sender is a 64-bit id sent low half first: bytes 14 to 17, then 18 to 21.
    const uint64_t sender = le32(line, 14) | static_cast<uint64_t>(le32(line, 18)) << 32;
    EXPECT_EQ(sender, SceneMainCharacter::instance()->GetMainData()->charid);
    const uint32_t seconds = le32(line, 30);
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
    EXPECT_EQ(text(line, 46, 32), std::string(kLongName).substr(0, 31)) << "cut to 31 bytes";
    EXPECT_EQ(line[46 + 31], 0);
    EXPECT_EQ(text(line, 110, 256), "我发现了宝藏副本，持续时间30分钟");
    // Bytes 22 to 29 lie between the sender and the time, and 34 to 45 between the time and the
    // name. Both gaps go out as zeros, so stray memory in the message would fail here.
    for (size_t i = 22; i < 30; ++i) {
        EXPECT_EQ(line[i], 0) << i;
    }
    for (size_t i = 34; i < 46; ++i) {
        EXPECT_EQ(line[i], 0) << i;
    }
    // The chat manager notes the moment of sending, and it has to be the same second that the line
    // carries.
    ASSERT_EQ(ChatManager::instance()->getSendMsgTimes().size(), 1u);
    EXPECT_EQ(static_cast<uint32_t>(ChatManager::instance()->getSendMsgTimes()[0]), seconds);

    // Again while it is up: the popup keeps the first dungeon, and the line
    // reads the default row of a dungeon missing from the table.
    ASSERT_TRUE(deliver(loopservers::unionCopyFindCommand(99)));
    EXPECT_EQ(ZovGuiManager::getPanel<LegionTreasureFindLayer>(), popup);
    EXPECT_EQ(popup->getFills(), std::vector<int>{7});
    ASSERT_TRUE(pumpUntil([&] { return sentCount(2030) == 2; }));
    EXPECT_EQ(text(lastSent(2030), 110, 256), "我发现了宝藏副本，持续时间0分钟");
}

TEST(ChannelChatLine, NameAndTextAreCutAtACharacterBoundary) {
    const std::string ascii40(40, 'n');
    // Needs no session, since build() turns its arguments directly into the bytes: channel 4,
    // sender 9, time 1234, then name and text.
    std::vector<uint8_t> line = Cmd::stChannelChatUserCmd::build(4, 9, 1234, ascii40, "hi");
    ASSERT_EQ(line.size(), 366u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&line[46])), std::string(31, 'n'));
    // Ten three-byte characters and a tail: 31 bytes would split the 11th.
    std::string wide;
    // Thirteen characters of three bytes and one letter make 40 bytes. Of the 31 that fit, ten
    // characters use 30; the eleventh would need 33 and is left out whole.
    for (int i = 0; i < 13; ++i) {
        wide += "宝";
    }
    wide += "x";
    ASSERT_EQ(wide.size(), 40u);
    std::string longText;
    // Here 300 bytes meet a field of 256. With the terminator 255 remain, which is exactly 85
    // times 3, so this cut loses no byte to rounding.
    for (int i = 0; i < 100; ++i) {
        longText += "宝";
    }
    line = Cmd::stChannelChatUserCmd::build(4, 9, 1234, wide, longText);
    const std::string name(reinterpret_cast<const char*>(&line[46]));
    EXPECT_EQ(name.size(), 30u);
    EXPECT_EQ(line[46 + 31], 0);
    const std::string text(reinterpret_cast<const char*>(&line[110]));
    EXPECT_EQ(text.size(), 255u) << "85 whole characters";
    EXPECT_EQ(line[0] | line[1] << 8, 2030);
    EXPECT_EQ(line[30] | line[31] << 8, 1234);
}

TEST_F(CopyCmdHandlerRobTest, AcknowledgementOpensTheGateBeforeOrAfterTheTransitionEnds) {
    ASSERT_NE(top(), nullptr);
    // Before the end: only the gate; the end then sends by itself.
    top()->startRobSecneReplace(61, 0, 1);
    ASSERT_TRUE(deliver(loopservers::retAddBattleNumCommand(false)));
    EXPECT_FALSE(top()->getRobGoldAddCheck()) << "refused: nothing";
    ASSERT_TRUE(deliver(loopservers::retAddBattleNumCommand(true)));
    EXPECT_TRUE(top()->getRobGoldAddCheck());
    // Gives a request that should not exist time to reach the gateway; without the wait the count
    // of 0 would prove little.
    pumpFor(50);
    EXPECT_EQ(sentCount(rob::kReqRobCityBattle), 0u);
    top()->startRobAniEnd();
    ASSERT_TRUE(pumpUntil([&] { return sentCount(rob::kReqRobCityBattle) == 1; }));

    // After the end: the waiting end sends on the acknowledgement. (The
    // covering node of the last start would hold off a new one.)
    top()->clearSceneReplace(false);
    top()->startRobSecneReplace(62, 0, 1);
    // The gate opened for target 61 does not carry over: this end finds it closed and waits for a
    // new acknowledgement.
    top()->startRobAniEnd();
    EXPECT_TRUE(top()->isRobAniEndWaiting());
    ASSERT_TRUE(deliver(loopservers::retAddBattleNumCommand(false)));
    pumpFor(50);
    EXPECT_EQ(sentCount(rob::kReqRobCityBattle), 1u) << "refused: still waiting";
    ASSERT_TRUE(deliver(loopservers::retAddBattleNumCommand(true)));
    ASSERT_TRUE(pumpUntil([&] { return sentCount(rob::kReqRobCityBattle) == 2; }));
    // Target 62 shows that the request belongs to the waiting transition and is not a repeat of
    // the first one for 61.
    const loopservers::RobRequest battle = loopservers::readRobRequest(lastSent(rob::kReqRobCityBattle));
    EXPECT_EQ(battle.tarCharId, 62u);
    EXPECT_FALSE(top()->isRobAniEndWaiting());

    // A cleared transition stays quiet.
    top()->clearSceneReplace(false);
    top()->startRobSecneReplace(63, 0, 1);
    top()->startRobAniEnd();
    top()->clearSceneReplace(true);
    // The end was waiting when the transition was cleared, so this acknowledgement would have sent
    // a third request had the wait survived.
    ASSERT_TRUE(deliver(loopservers::retAddBattleNumCommand(true)));
    pumpFor(50);
    EXPECT_EQ(sentCount(rob::kReqRobCityBattle), 2u);
}

TEST_F(CopyCmdHandlerRobTest, RebirthReturnsFillThePopupWithoutMovingAnOpenOne) {
    ASSERT_NE(top(), nullptr);
    int rebuilt = 0;
    Zov::Connection c = MonsterCardManager::signals().rebirthReturned.connect([&] { ++rebuilt; });
    ASSERT_TRUE(deliver(loopservers::resRebirthCommand({{601, 5}, {602, 1}})));
    // The cast succeeds only for the recording version of the popup, whose items and calls the
    // checks below read.
    auto* panel = dynamic_cast<ItemTest::RecordingRebornGetPanel*>(ZovGuiManager::getPanel<RebornGetPanel>());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), top());
    const engine::Size layer = top()->getContentSize();
    const engine::Size own = panel->getContentSize();
    // Half the layer minus half the popup, on each axis, puts the popup in the middle of the top
    // layer.
    EXPECT_FLOAT_EQ(panel->getPosition().x, layer.width / 2 - own.width / 2);
    EXPECT_FLOAT_EQ(panel->getPosition().y, layer.height / 2 - own.height / 2);
    EXPECT_EQ(panel->items, (std::vector<std::pair<uint32_t, uint32_t>>{{601, 5}, {602, 1}}));
    EXPECT_EQ(rebuilt, 1);

    // Moving the popup off centre makes a second centring visible: the next return must leave it
    // at 12, 34 and replace the list, not append to it.
    panel->setPosition(12, 34);
    ASSERT_TRUE(deliver(loopservers::resRebirthCommand({{603, 2}})));
    EXPECT_EQ(ZovGuiManager::getPanel<RebornGetPanel>(), panel);
    EXPECT_FLOAT_EQ(panel->getPosition().x, 12);
    EXPECT_FLOAT_EQ(panel->getPosition().y, 34);
    EXPECT_EQ(panel->items, (std::vector<std::pair<uint32_t, uint32_t>>{{603, 2}}));
    EXPECT_EQ(panel->count("updateData"), 2);
    EXPECT_EQ(rebuilt, 2);
    panel->removeFromParent();
}

TEST_F(CopyCmdHandlerRobTest, RebirthReturnsRebuildTheOpenRebirthScreen) {
    auto* screen = dynamic_cast<CardTest::RecordingHeroRebornPanel*>(
        GuiManager::instance()->createPanel("HeroRebornPanel"));
    ASSERT_NE(screen, nullptr);
    GuiManager::instance()->pushPanel(screen, false, nullptr);
    screen->onEnter();
    // Entering already draws the screen, so the count is taken afterwards and the later checks
    // measure only what a reply adds.
    const int entered = screen->baseInfoUpdates;  // its entry draws it
    ASSERT_TRUE(deliver(loopservers::resRebirthCommand({{601, 5}})));
    EXPECT_EQ(screen->baseInfoUpdates, entered + 1);
    // Leaving ends the screen's interest in the returns; the same message then changes nothing
    // although the object still exists.
    screen->onExit();
    ASSERT_TRUE(deliver(loopservers::resRebirthCommand({{601, 5}})));
    EXPECT_EQ(screen->baseInfoUpdates, entered + 1) << "off screen: no rebuild";
    GuiManager::instance()->closePanel("HeroRebornPanel");
    if (auto* panel = ZovGuiManager::getPanel<RebornGetPanel>()) {
        panel->removeFromParent();
    }
}

}  // namespace
