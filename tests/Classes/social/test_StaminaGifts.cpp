// Stamina gifts and the collection bonuses over the loopback gateway: the
// gift rows against the collection limit and their ages, a collection by row
// or all at once and its result popup, giving back, telling the friend
// through the platform, and the bonus rows' progress.
#include "FriendBufferCell.h"
#include "FriendGetCell.h"
#include "FriendGetStrengthPanel.h"
#include "FriendScreensFixture.h"
#include "FriendSendStrengthPanel.h"
#include "GameTime.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "newmassive.pb.h"

namespace {

using engine::ControlButton;
using engine::LabelTTF;

// Server data reaches the store only some frames after it is sent, so the tests pair each send
// with a condition on the store or the panels and check the screen once that holds.
class StaminaGiftsTest : public FriendScreensTest {
  protected:
    // The screen on the gifts tab with these gifts (created this many
    // seconds before the server's present) and collections made.
    recording::FriendMainPanel* giftsTab(const std::vector<int32_t>& ages, uint32_t times) {
        recording::FriendMainPanel* screen = openScreen();
        friends::ResEnergyList list;
        // Milliseconds to seconds, the unit of create_time. Building the gifts relative to this
        // clock keeps their ages right whenever the test runs.
        const uint32_t now = static_cast<uint32_t>(GameTime::instance()->GetServerMSTime() / 1000);
        // Ids follow the order of the ages: the first gift is from 9001, with open id "o-9001" and
        // name "友9001", the next from 9002. Tests rely on these names.
        uint64_t id = 9001;
        for (int32_t age : ages) {
            friends::ReqGetEnergy* gift = list.add_req_get_energy();
            gift->set_from_char_id(id);
            gift->set_from_open_id("o-" + std::to_string(id));
            gift->set_from_name("友" + std::to_string(id));
            gift->set_create_time(now - static_cast<uint32_t>(age));
            ++id;
        }
        list.set_times(times);
        EXPECT_TRUE(
            send({carried(list)}, [&] { return FriendManager::instance()->getEnergyTimes() == int(times); }));
        // The tab is opened after the gifts have arrived. Without a screen null is returned, which
        // callers must check before use.
        if (screen != nullptr) {
            screen->click(1);
        }
        return screen;
    }
    // The reply holds three parallel lists, so entry i of data, energy and openid must belong to
    // the same friend. The bool is the energy flag, which tells whether the player may still give
    // to that friend. Open ids take the same form as in giftsTab, so that gifts and friends match.
    static friends::RetFriendInfo friendsOf(std::initializer_list<std::pair<uint64_t, bool>> ids) {
        friends::RetFriendInfo reply;
        for (const auto& [id, energy] : ids) {
            reply.add_data()->mutable_main()->set_charid(id);
            reply.add_energy(energy);
            reply.add_openid("o-" + std::to_string(id));
        }
        return reply;
    }
};

TEST_F(StaminaGiftsTest, TheAgeOfAGift) {
    // Each pair sits on either side of a unit change, and the units are rounded down: 3599 / 60
    // gives 59 minutes, 86399 / 3600 gives 23 hours, 2591999 / 86400 gives 29 days. From 2592000
    // seconds, 30 full days, the text is empty. Negative ages, down to the smallest int, count as
    // just now.
    const struct {
        int32_t elapsed;
        const char* text;
    } cases[] = {
        {-30, "刚刚"},       {0, "刚刚"},       {59, "刚刚"},        {60, "1分钟前"},
        {3599, "59分钟前"},  {3600, "1小时前"}, {86399, "23小时前"}, {86400, "1天前"},
        {2591999, "29天前"}, {2592000, ""},     {INT32_MIN, "刚刚"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FriendGetCell::ageText(c.elapsed), c.text) << c.elapsed;
    }
}

TEST_F(StaminaGiftsTest, RowsCollectUpToTheLimitAndShowTheirAge) {
    // Sent out of order on purpose: one hour, 5 seconds and about 34 days, for 9001, 9002 and
    // 9003. The rows should come out as 9002, 9001, 9003.
    recording::FriendMainPanel* screen = giftsTab({3600, 5, 3000000}, kLimit);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(send({carried(friendsOf({{9001, true}, {9002, true}, {9003, true}}))},
                     [&] { return FriendManager::instance()->getfriendListInfo()->size() == 3; }));
    std::vector<FriendGetCell*> cells = rows<FriendGetCell>(screen->getFriendGet());
    ASSERT_EQ(cells.size(), 3u);
    // Newest first; times = limit: the rows still collect, the header does not.
    EXPECT_EQ(member<LabelTTF>(cells[0], "timer")->getString(), "刚刚");
    EXPECT_EQ(member<LabelTTF>(cells[1], "timer")->getString(), "1小时前");
    EXPECT_EQ(member<LabelTTF>(cells[2], "timer")->getString(), "") << "older than 30 days: the text it had";
    // The two limits differ by one: a row locks only when times exceeds kLimit, while the
    // collect-all button is already off when times equals it.
    for (FriendGetCell* cell : cells) {
        EXPECT_TRUE(member<ControlButton>(cell, "getBtn")->isEnabled());
        EXPECT_FALSE(member<ControlButton>(cell, "enableBtn")->isVisible());
        EXPECT_FALSE(member<engine::Sprite>(cell, "m_pVipTagSp")->isVisible()) << "hidden when made";
    }
    EXPECT_FALSE(member<ControlButton>(screen, "getallBtn")->isEnabled());
    EXPECT_EQ(member<LabelTTF>(cells[0], "describetion")->getString(), "赠送了你体力") << "the layout's text";

    // One past the limit: the disabled twin, which tells why.
    friends::ResEnergyList more;
    // The same gifts are sent again, so that times is the only thing that changes between the two
    // states.
    for (const friends::ReqGetEnergy& gift : *FriendManager::instance()->getFriendSendList()) {
        *more.add_req_get_energy() = gift;
    }
    more.set_times(kLimit + 1);
    ASSERT_TRUE(
        send({carried(more)}, [&] { return FriendManager::instance()->getEnergyTimes() == kLimit + 1; }));
    // The cells are looked up anew, since the table has received new data since the first lookup.
    cells = rows<FriendGetCell>(screen->getFriendGet());
    ASSERT_FALSE(cells.empty());
    EXPECT_FALSE(member<ControlButton>(cells[0], "getBtn")->isEnabled());
    EXPECT_TRUE(member<ControlButton>(cells[0], "enableBtn")->isVisible());
    // Drops earlier messages, so the comparison below sees just what this press told.
    notifymanager::instance()->clear();
    press(cells[0]->getMember("enableBtn"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"领取次数已满"});
}

TEST_F(StaminaGiftsTest, ACollectionByRowOffersTheGiveBackACollectAllDoesNot) {
    recording::FriendMainPanel* screen = giftsTab({100}, 2);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(send({carried(friendsOf({{9001, true}}))},
                     [&] { return FriendManager::instance()->getfriendListInfo()->size() == 1; }));
    // A copy, not a reference: it is compared after the collection, by which time the store's list
    // may have changed.
    const friends::ReqGetEnergy gift = FriendManager::instance()->getFriendSendList()->at(0);
    std::vector<FriendGetCell*> cells = rows<FriendGetCell>(screen->getFriendGet());
    ASSERT_EQ(cells.size(), 1u);
    press(cells[0]->getMember("getBtn"));
    // Set by the press itself, before any answer, so it is already in place when the result popup
    // opens.
    EXPECT_EQ(FriendManager::instance()->getGetType(), FriendManager::kCollectOne);
    // The request must have reached the server before the answer is sent, as in a real exchange.
    ASSERT_TRUE(run([&] { return !received<friends::ReqGetEnergy>().empty(); }));
    // The server's answer: the handler opens the result popup.
    ASSERT_TRUE(send({carried(friends::ResGetEnergy())},
                     [] { return ZovGuiManager::getPanel<FriendGetStrengthPanel>() != nullptr; }));
    EXPECT_EQ(received<friends::ReqGetEnergy>(), std::vector<std::string>{gift.SerializeAsString()})
        << "all four fields of the gift";
    // The store remembers the gift just collected; the popup's give-back button takes its receiver
    // from here.
    EXPECT_EQ(FriendManager::instance()->getFromId().SerializeAsString(), gift.SerializeAsString());

    FriendGetStrengthPanel* result = ZovGuiManager::getPanel<FriendGetStrengthPanel>();
    EXPECT_EQ(result->getEventLockMode(), engine::Node::EVENT_LOCK_ALL);
    EXPECT_TRUE(member<ControlButton>(result, "sendbtn")->isVisible());
    EXPECT_TRUE(member<ControlButton>(result, "okbtn")->isVisible());
    EXPECT_FALSE(member<engine::Node>(result, "oknode")->isVisible());
    EXPECT_EQ(member<LabelTTF>(result, "getStrength")->getString(), "恭喜你获得6点体力");
    // Giving back: the record allows it; the row's flag stays as it was.
    press(result->getMember("sendbtn"));
    EXPECT_EQ(result->getParent(), nullptr) << "closed";
    // Sending the gift does not clear the flag locally, so the friend's record still reads true
    // after the press.
    EXPECT_TRUE(FriendManager::instance()->getFriendInfoByOpenId("o-9001")->energy);
    // Remembered for the next popup, which addresses its message to this open id.
    EXPECT_EQ(FriendManager::instance()->giveToOpenId, "o-9001");
    ASSERT_TRUE(run([&] { return !received<friends::ReqFriendEnergy>().empty(); }));
    // The receiver's id, open id and name are the giver's from the collected gift; the creation
    // time is not passed on.
    EXPECT_EQ(received<friends::ReqFriendEnergy>(),
              std::vector<std::string>{bytesOf<friends::ReqFriendEnergy>(
                  R"(to_char_id: 9001 to_open_id: "o-9001" to_name: "友9001")")});
    ASSERT_TRUE(send({carried(friends::ResFriendEnergy())}, [] {
        return ZovGuiManager::getPanel<FriendSendStrengthPanel>() != nullptr;
    })) << "the server's answer opens the tell-the-friend popup";
    // Closing detaches the popup at once, but the registry drops it only in a later frame. Without
    // this wait the lookups below could return the old popup instead of the collect-all one.
    ASSERT_TRUE(run([] { return ZovGuiManager::getPanel<FriendGetStrengthPanel>() == nullptr; }))
        << "the closed result popup leaves the registry";

    // Collect all: only the success.
    press(screen->getMember("getallBtn"));
    ASSERT_TRUE(run([&] { return !received<friends::ReqGetAllEnergy>().empty(); }));
    // The answer is the same message as for a single row, so the different popup has to come from
    // which button was pressed.
    _gateway->send({carried(friends::ResGetEnergy())});
    ASSERT_TRUE(run([] {
        FriendGetStrengthPanel* p = ZovGuiManager::getPanel<FriendGetStrengthPanel>();
        // A registered popup may not be on the screen, so the parent is checked too.
        return p != nullptr && p->getParent() != nullptr;
    }));
    result = ZovGuiManager::getPanel<FriendGetStrengthPanel>();
    EXPECT_FALSE(member<ControlButton>(result, "sendbtn")->isVisible());
    EXPECT_FALSE(member<LabelTTF>(result, "oklabel")->isVisible());
    EXPECT_TRUE(member<engine::Node>(result, "oknode")->isVisible());
    EXPECT_EQ(member<LabelTTF>(result, "getStrength")->getString(), "一键领取成功");
    // Clicking OK takes the popup off its parent, which may drop the last other reference. This
    // one keeps it valid for the two checks that follow and is given back by release().
    result->retain();
    result->clickmidOk(nullptr, 32);
    EXPECT_EQ(result->getParent(), nullptr);
    EXPECT_EQ(result->getEventLockMode(), engine::Node::EVENT_LOCK_NORMAL) << "back to normal when it left";
    result->release();
}

TEST_F(StaminaGiftsTest, GivingBackWithoutTheFriendsLeaveSendsNothing) {
    FriendManager* store = FriendManager::instance();
    ASSERT_TRUE(
        send({carried(friendsOf({{9001, false}}))}, [&] { return store->getfriendListInfo()->size() == 1; }));
    notifymanager::instance()->clear();
    // Two reasons to send nothing: o-9001 is a friend whose energy flag is false and gets a
    // message, o-unknown has no friend record and closes silently.
    for (const char* openId : {"o-9001", "o-unknown"}) {
        friends::ReqGetEnergy gift;
        gift.set_from_open_id(openId);
        // The gift and the collect type are what a press on a row would have left, so the popup
        // can be opened directly, without a collection.
        store->setFromId(gift);
        store->setGetType(FriendManager::kCollectOne);
        auto* popup = ZovGuiManager::createPanelOnly<FriendGetStrengthPanel>();
        ASSERT_NE(popup, nullptr);
        // createPanelOnly does not put the popup on the screen. It needs a parent here for the
        // closing check to mean anything.
        GuiManager::instance()->getTopUILayer()->addChild(popup);
        press(popup->getMember("sendbtn"));
        EXPECT_EQ(popup->getParent(), nullptr) << openId;
    }
    EXPECT_EQ(toasts(), std::vector<std::string>{"今天已经赠送过了"})
        << "only the known friend without leave";
    // The condition never holds, so this runs to its bound and gives a stray request time to
    // arrive before the check that there is none.
    run([] { return false; }, 100);
    EXPECT_TRUE(received<friends::ReqFriendEnergy>().empty());
}

TEST_F(StaminaGiftsTest, TellingTheFriendUsesThePlatformsMessage) {
    FriendManager* store = FriendManager::instance();
    // Normally left by giving back; set by hand here, as the popup reads its receiver from the
    // store.
    store->giveToOpenId = "o-9002";
    // An ASSERT inside the lambda leaves only the lambda, not the test. It is there so that a null
    // popup is not used.
    const auto pressTell = [&] {
        auto* popup = ZovGuiManager::createPanelOnly<FriendSendStrengthPanel>();
        ASSERT_NE(popup, nullptr);
        GuiManager::instance()->getTopUILayer()->addChild(popup);
        EXPECT_EQ(popup->getEventLockMode(), engine::Node::EVENT_LOCK_ALL);
        popup->clickTellTa(nullptr, 32);
        EXPECT_EQ(popup->getParent(), nullptr) << "closed";
    };
    // Halvex before any media id came: an empty one.
    platform.platform = SocialPlatform::kHalvex;
    pressTell();
    newmassive::SendHdMediaID media;
    media.set_mediaid("media-7");
    // The id is kept in the store, so the next press picks it up without a new popup type or
    // request.
    ASSERT_TRUE(send({carried(media)}, [&] { return store->mediaId == "media-7"; }));
    pressTell();
    const std::vector<recording::SocialPlatform::Call> halvex = platform.named("sendToHdGameFriend");
    // One call per press: the first was made with no id, the second after it came. The id is the
    // fourth argument, index 3.
    ASSERT_EQ(halvex.size(), 2u);
    EXPECT_EQ(halvex[0].args,
              (std::vector<std::string>{"o-9002", "送你体力", "快来领取", "", "", "MSG_heart_send"}));
    EXPECT_EQ(halvex[1].args[3], "media-7");
    EXPECT_EQ(platform.named("setShareType")[0].args, std::vector<std::string>{"5"});

    // Mirra: the message with the game-centre link to the friend.
    platform.platform = SocialPlatform::kMirra;
    pressTell();
    const std::vector<recording::SocialPlatform::Call> mirra = platform.named("sendToMirraGameFriend");
    ASSERT_EQ(mirra.size(), 1u);
    // The friend's open id has to appear twice, as the receiver and again as originuin inside the
    // link. The platform record holds arguments as text, hence "1" for a number.
    EXPECT_EQ(mirra[0].args, (std::vector<std::string>{
                                 "1", "o-9002", "送你体力", "快来领取",
                                 "https://gc.example/app/gcjump?appid=1100000001&pf=invite&from=androidmirra"
                                 "&plat=mirra&originuin=o-9002&ADTAG=gameobj.msg_heart",
                                 "", "快来玩吧", "MSG_HEART_SEND"}));
}

TEST_F(StaminaGiftsTest, BonusRowsMeasureTheCollectionsAgainstTheirGoals) {
    recording::FriendMainPanel* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    screen->click(2);
    const std::vector<FriendBufferCell*> cells = rows<FriendBufferCell>(screen->getFriendBuffer());
    ASSERT_EQ(cells.size(), 2u) << "one row per friends_buff row";
    // The first row's goal is 10. The bar is times / goal capped at full width, so 5 gives 0.5 and
    // 12 gives 1.0 rather than 1.2, while the label shows the uncapped "12/10". The mark appears
    // as soon as the goal is met, at 10.
    const struct {
        uint32_t times;
        float scale;
        const char* percent;
        bool reached;
    } cases[] = {{0, 0.0f, "0/10", false},
                 {5, 0.5f, "5/10", false},
                 {10, 1.0f, "10/10", true},
                 {12, 1.0f, "12/10", true}};
    // Counts the store's change signals. Waiting for a value would not do for the first case,
    // since times 0 may be what the store already holds and the wait could end before the answer
    // came.
    int stored = 0;
    Zov::Connection watch = FriendManager::signals().achieveChanged.connect([&] { ++stored; });
    for (const auto& c : cases) {
        friends::EnergyAchieve achieve;
        achieve.set_times(c.times);
        const int before = stored;
        ASSERT_TRUE(send({carried(achieve)}, [&] { return stored > before; }));
        // Looked up again for each case, so the checks do not depend on the table keeping its
        // cells across an update.
        FriendBufferCell* first = rows<FriendBufferCell>(screen->getFriendBuffer())[0];
        EXPECT_FLOAT_EQ(member<engine::Scale9Sprite>(first, "progress")->getScaleX(), c.scale) << c.times;
        EXPECT_EQ(member<LabelTTF>(first, "percentLabel")->getString(), c.percent);
        EXPECT_EQ(member<engine::Sprite>(first, "achieve")->isVisible(), c.reached) << c.times;
    }
    FriendBufferCell* first = rows<FriendBufferCell>(screen->getFriendBuffer())[0];
    EXPECT_EQ(member<LabelTTF>(first, "callFriend")->getString(), "初识");
    EXPECT_EQ(member<LabelTTF>(first, "target")->getString(), "目标: 领取好友赠送的体力10次");
    EXPECT_EQ(member<LabelTTF>(first, "reward")->getString(), "奖励: 攻击+5%");
    // The icons are not in the frame cache: each name is told, the icon stays.
    const std::vector<std::string> told = toasts();
    EXPECT_NE(std::find(told.begin(), told.end(), "friends_buff_1.png"), told.end());
    // The texture is compared by pointer before and after another update, which meets the same
    // missing frame.
    const engine::Texture2D* icon = member<engine::Sprite>(first, "smallicon")->getTexture();
    first->updateBaseInfo();
    EXPECT_EQ(member<engine::Sprite>(first, "smallicon")->getTexture(), icon);

    // An index without a row reads the default row.
    first->setCurrentindex(7);
    first->updateBaseInfo();
    EXPECT_EQ(member<LabelTTF>(first, "callFriend")->getString(), "");
    EXPECT_EQ(member<LabelTTF>(first, "target")->getString(), "目标: 领取好友赠送的体力0次");
    EXPECT_EQ(member<LabelTTF>(first, "reward")->getString(), "奖励: ");
    // The 12 is the times of the last case, still in the store; only the goal comes from the
    // default row.
    EXPECT_EQ(member<LabelTTF>(first, "percentLabel")->getString(), "12/0");

    // A repeated id is one bonus: one cell per distinct id.
    SocialTest::loadRows(tbx::friends_buff(), R"(
        datas { tbxid: 1 title: "初识" buffid: 501 num: 10 icon: "friends_buff_1.png" }
        datas { tbxid: 2 title: "挚友" buffid: 502 num: 20 icon: "friends_buff_2.png" }
        datas { tbxid: 2 title: "挚友" buffid: 502 num: 20 icon: "friends_buff_2.png" })");
    // The table is reloaded by hand after the rows are replaced. They carry the ids 1, 2 and 2, so
    // counting rows would give 3 cells where counting ids gives 2.
    screen->getFriendBuffer()->tableViewReloadData();
    EXPECT_EQ(rows<FriendBufferCell>(screen->getFriendBuffer()).size(), 2u);
}

}  // namespace
