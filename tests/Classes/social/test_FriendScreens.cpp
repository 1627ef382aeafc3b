// The friends screen and its friend list over the loopback gateway: the
// header's collect-all and red point against the collection limit, the
// friend records and pictures asked for once in 10 s, the rows' give
// buttons and the bytes they send, the invitation of platform friends, and
// the sorting of the tab shown.
#include "CoverBtn.h"
#include "FriendScreensFixture.h"
#include "MovraThirdPlatform.h"
#include "TalkerInfo.h"
#include "engine/core/NotificationCenter.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "gameconfig.h"
#include "newmassive.pb.h"
#include "support/PngFixture.h"

namespace {

using engine::ControlButton;
using engine::LabelTTF;

// Builds a gift list with one gift per creation time, in the order given, so a test can hand in an
// unsorted list and see whether it stays that way.
friends::ResEnergyList gifts(std::initializer_list<uint32_t> times, uint32_t collected) {
    friends::ResEnergyList list;
    // Ids count up from 9001, and the open id and name are derived from them. The first gift is
    // 9001 with "o-9001", the second 9002 with "o-9002".
    uint64_t id = 9001;
    for (uint32_t created : times) {
        friends::ReqGetEnergy* gift = list.add_req_get_energy();
        gift->set_from_char_id(id);
        gift->set_from_open_id("o-" + std::to_string(id));
        gift->set_from_name("友" + std::to_string(id));
        gift->set_create_time(created);
        ++id;
    }
    list.set_times(collected);
    return list;
}

// One row of friend data as a test states it. The energy flag decides whether the row offers its
// give button or the disabled one.
struct Friend {
    uint64_t charid;
    const char* openid;
    uint32_t fight;
    bool energy;
};

// Appends one energy flag and one open id per record, so the three parallel lists keep the same
// length and index i means the same friend in each.
friends::RetFriendInfo records(std::initializer_list<Friend> friendsList) {
    friends::RetFriendInfo reply;
    for (const Friend& f : friendsList) {
        massive::UserMainData* main = reply.add_data()->mutable_main();
        main->set_charid(f.charid);
        main->set_name("name-" + std::to_string(f.charid));
        main->set_level(20);
        main->set_fightpoint(f.fight);
        reply.add_energy(f.energy);
        reply.add_openid(f.openid);
    }
    return reply;
}

class FriendMainPanelTest : public FriendScreensTest {};

TEST_F(FriendMainPanelTest, CollectAllAndTheRedPointFollowTheCountBelowTheLimit) {
    recording::FriendMainPanel* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    struct Case {
        std::vector<uint32_t> waiting;
        uint32_t times;
        bool collectable;
        const char* header;
    };
    // Collecting needs both a waiting gift and a count below the limit, which the header shows as
    // 10. A count of 9 with two gifts passes; 10 and 11 fail on the count, and 0 with no gifts
    // fails for lack of anything to collect. The header prints the count as it is, even beyond the
    // limit.
    const std::vector<Case> cases = {
        {{100, 200}, kLimit - 1, true, "领取次数: 9 / 10"},
        {{100, 200}, kLimit, false, "领取次数: 10 / 10"},
        {{100}, kLimit + 1, false, "领取次数: 11 / 10"},
        {{}, 0, false, "领取次数: 0 / 10"},
    };
    int stored = 0;
    Zov::Connection watch = FriendManager::signals().giftsChanged.connect([&] { ++stored; });
    for (const Case& c : cases) {
        friends::ResEnergyList list;
        for (uint32_t created : c.waiting) {
            list.add_req_get_energy()->set_create_time(created);
        }
        list.set_times(c.times);
        // Remembered anew for each case, so the wait ends with this case's list and not with an
        // earlier signal.
        const int before = stored;
        ASSERT_TRUE(send({carried(list)}, [&] { return stored > before; }));
        EXPECT_EQ(member<ControlButton>(screen, "getallBtn")->isEnabled(), c.collectable) << c.header;
        EXPECT_EQ(member<engine::Sprite>(screen, "redPoint")->isVisible(), c.collectable) << c.header;
        EXPECT_EQ(member<LabelTTF>(screen, "getnum")->getString(), c.header);
    }
    EXPECT_EQ(member<engine::Sprite>(screen, "redPoint")->getZOrder(), FriendMainPanel::kRedPointZOrder);

    press(screen->getMember("getallBtn"));
    EXPECT_EQ(FriendManager::instance()->getGetType(), FriendManager::kCollectAll);
    ASSERT_TRUE(run([&] { return !received<friends::ReqGetAllEnergy>().empty(); }));
    // The request has no fields set, so its serialised body is empty. One empty string in the
    // vector means one request was sent, while an empty vector would mean none.
    EXPECT_EQ(received<friends::ReqGetAllEnergy>(), std::vector<std::string>{std::string()});
    // Still 1 after four delivered lists: receiving gifts does not make the screen ask for them
    // again.
    EXPECT_EQ(received<friends::ReqEnergyList>().size(), 1u) << "the entry asked for the gifts";
}

TEST_F(FriendMainPanelTest, TheTabsAreBuiltOnceWhereTheAdjustLayersWereAndEntryShowsTabZero) {
    recording::FriendMainPanel* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < FriendMainPanel::kTabCount; ++i) {
        CoverBtn* tab = screen->getTabButton(i);
        ASSERT_NE(tab, nullptr);
        // Tabs count from 0 and the placeholder layers from 1, so tab 0 stands where "adjust1"
        // was. The placeholder gives its parent and position to the tab and is hidden.
        auto* adjust = member<engine::Node>(screen, "adjust" + std::to_string(i + 1));
        EXPECT_FALSE(adjust->isVisible());
        EXPECT_EQ(tab->getParent(), adjust->getParent());
        EXPECT_EQ(tab->getPosition(), adjust->getPosition());
        EXPECT_EQ(tab->getClickType(), i);
        // Falling z orders let an earlier tab overlap the next one: tab 0 has 6, tab 1 has 5, tab
        // 2 has 4. The chosen tab is lifted to the pressed order, as checked below.
        EXPECT_EQ(tab->getNormalZOrder(), 6 - i);
    }
    screen->click(2);
    EXPECT_EQ(FriendManager::instance()->getCurrentItemType(), FriendManager::BonusTab);
    EXPECT_EQ(screen->getTabButton(2)->getZOrder(), CoverBtn::kPressedZOrder);
    EXPECT_FALSE(member<engine::Node>(screen, "layer1")->isVisible());
    EXPECT_TRUE(member<engine::Node>(screen, "layer3")->isVisible());
    CoverBtn* first = screen->getTabButton(0);
    // Leaving and entering again on the third tab shows two things at once: the tab buttons are
    // reused, and the stored tab goes back to the first one along with the visible layer.
    screen->onExit();
    screen->onEnter();
    EXPECT_EQ(screen->getTabButton(0), first) << "built once";
    EXPECT_EQ(FriendManager::instance()->getCurrentItemType(), FriendManager::FriendsTab);
    EXPECT_TRUE(member<engine::Node>(screen, "layer1")->isVisible());
    EXPECT_FALSE(member<engine::Node>(screen, "layer3")->isVisible());
    EXPECT_TRUE(run([&] { return received<friends::ReqEnergyList>().size() == 2; })) << "one per entry";
}

TEST_F(FriendMainPanelTest, TwoPlatformListsWithinTenSecondsAskForTheRecordsAndPicturesOnce) {
    recording::FriendMainPanel* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // The replies must be in place before the list arrives, because the downloads start from it.
    pictures.set("/a.png", httpserver::Reply::ok(fixturePng({"RG"})));
    pictures.set("/b.png", httpserver::Reply::ok(fixturePng({"BW"})));
    const std::vector<FriendInfo> list = {{"甲", "o-a", "1", picture("/a.png")},
                                          {"乙", "o-b", "2", picture("/b.png")}};
    gameconfig::instance()->setFriendType(2);
    MovraThirdPlatform::VnFriendsDetainCallBack(list);
    // The same list straight after the first falls within the 10 s, so it must lead neither to a
    // second request nor to second downloads.
    MovraThirdPlatform::VnFriendsDetainCallBack(list);
    ASSERT_TRUE(run([&] { return !received<friends::ReqFriendInfo>().empty(); }));
    ASSERT_TRUE(run([&] { return ShareDelegate::getInstance()->getDownloadList().empty(); }));
    // The condition is never true, so this simply runs the loop for the given time. A duplicate
    // request or download gets its chance to turn up before the exact counts are compared.
    run([] { return false; }, 100);
    // A single request carries both open ids, in the order of the list.
    EXPECT_EQ(received<friends::ReqFriendInfo>(),
              std::vector<std::string>{bytesOf<friends::ReqFriendInfo>(R"(openid: "o-a" openid: "o-b")")});
    EXPECT_EQ(pictures.count("/a.png"), 1u);
    EXPECT_EQ(pictures.count("/b.png"), 1u);
    EXPECT_TRUE(RecordingGuiManager::current()->called("addLoadingPanel(false)"));
    EXPECT_NE(FriendManager::instance()->lastFriendInfoTime, 0);
    std::ifstream saved(s_dir->path() + "o-a.png");
    EXPECT_TRUE(saved.good()) << "the friend's picture is saved under the open id";

    // Past the 10 s the next list asks again.
    FriendManager::instance()->lastFriendInfoTime -= 11;
    MovraThirdPlatform::VnFriendsDetainCallBack(list);
    ASSERT_TRUE(run([&] { return received<friends::ReqFriendInfo>().size() == 2; }));
}

TEST_F(FriendMainPanelTest, RowsShowTheRecordsStrongestFirstWithTheirGiveButtons) {
    recording::FriendMainPanel* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // The names stored here belong to the open ids of the records sent next. The rows are expected
    // to show these platform names in place of the records' own "name-1" and "name-2".
    FriendManager::instance()->storePlatformFriends(2,
                                                    {{"甲平台", "o-1", "1", ""}, {"乙平台", "o-2", "1", ""}});
    FriendManager::instance()->setUserName("我自己");
    // Sent with strengths 500, 900 and 700, and expected as 900, 700 and 500. The friends tab is
    // showing, so the sort happens as the records arrive.
    ASSERT_TRUE(send(
        {carried(records({{1, "o-1", 500, true}, {kOwnId, "o-own", 900, false}, {2, "o-2", 700, false}}))},
        [&] { return FriendManager::instance()->getfriendListInfo()->size() == 3; }));
    const std::vector<FriendListCell*> cells = rows<FriendListCell>(screen->getFriendList());
    ASSERT_EQ(cells.size(), 3u);
    // Three kinds of row: the player's own has no give button at all, a friend with the energy
    // flag unset shows the disabled button, and one with the flag set can be given to. Rows follow
    // the sorted order, so row 2 is the first record sent.
    const struct {
        const char* name;
        const char* fight;
        bool giveShown;
        bool giveEnabled;
        bool disabledShown;
    } expected[] = {
        {"我自己", "战力: 900", false, false, false},
        {"乙平台", "战力: 700", true, false, true},
        {"甲平台", "战力: 500", true, true, false},
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(member<LabelTTF>(cells[i], "userName")->getString(), expected[i].name);
        EXPECT_EQ(member<LabelTTF>(cells[i], "userFighting")->getString(), expected[i].fight);
        EXPECT_EQ(member<LabelTTF>(cells[i], "userLv")->getString(), "等级: 20级");
        EXPECT_EQ(member<ControlButton>(cells[i], "giveButton")->isVisible(), expected[i].giveShown) << i;
        // On the player's own row the give button is hidden, so its enabled state has no meaning
        // there and is not checked.
        if (expected[i].giveShown) {
            EXPECT_EQ(member<ControlButton>(cells[i], "giveButton")->isEnabled(), expected[i].giveEnabled)
                << i;
        }
        EXPECT_EQ(member<ControlButton>(cells[i], "enbaleBtn")->isVisible(), expected[i].disabledShown) << i;
        EXPECT_FALSE(member<engine::Sprite>(cells[i], "hdSprite")->isVisible()) << "Mirra shows bigFace";
        EXPECT_EQ(member<ControlButton>(cells[i], "messagebtn")->getZOrder(), FriendListCell::kMessageZOrder);
    }
    EXPECT_EQ(FriendManager::instance()->getUserOpenId(), "o-own") << "the own row tells the own open id";

    notifymanager::instance()->clear();
    // The disabled button still answers a press, with a toast saying that today's gift was already
    // given. It is a separate control and not the give button in another state.
    press(cells[1]->getMember("enbaleBtn"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"今天已经赠送过了"});

    // Two quick presses: the flag is cleared by the first.
    press(cells[2]->getMember("giveButton"));
    press(cells[2]->getMember("giveButton"));
    EXPECT_FALSE(member<ControlButton>(cells[2], "giveButton")->isEnabled());
    EXPECT_TRUE(member<ControlButton>(cells[2], "enbaleBtn")->isVisible());
    EXPECT_EQ(FriendManager::instance()->giveToOpenId, "o-1");
    ASSERT_TRUE(run([&] { return !received<friends::ReqFriendEnergy>().empty(); }));
    // Leaves time for a second request from the second press. The comparison below accepts exactly
    // one.
    run([] { return false; }, 100);
    // The message names the friend by the record's name, "name-1", and not by the platform name
    // that the row displays.
    EXPECT_EQ(received<friends::ReqFriendEnergy>(),
              std::vector<std::string>{
                  bytesOf<friends::ReqFriendEnergy>(R"(to_char_id: 1 to_open_id: "o-1" to_name: "name-1")")});

    // The friend's card, of type 1, at the row's index.
    press(cells[1]->getMember("messagebtn"));
    auto* card = ZovGuiManager::getPanel<TalkerInfo>();
    ASSERT_NE(card, nullptr);
    // The index refers to the sorted list: row 1 is the friend with strength 700, character id 2,
    // although that record was sent last.
    EXPECT_EQ(card->getIndex(), 1);
    EXPECT_EQ(card->getType(), TalkerInfo::kFriendType);
    EXPECT_EQ(card->getInfo().main().charid(), 2u);
    EXPECT_EQ(card->getParent(), static_cast<engine::Node*>(GuiManager::instance()->getTopUILayer()));
}

TEST_F(FriendMainPanelTest, OnHalvexTheRowsShowTheHalvexPictureScaled) {
    // Set before the screen is opened, because the rows choose their picture sprite by platform
    // when they are built.
    platform.platform = SocialPlatform::kHalvex;
    recording::FriendMainPanel* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(send({carried(records({{kOwnId, "o-own", 900, false}, {2, "o-2", 700, true}}))},
                     [&] { return FriendManager::instance()->getfriendListInfo()->size() == 2; }));
    // Covers the own row as well as the friend's: both swap the large face for the scaled platform
    // picture.
    for (FriendListCell* cell : rows<FriendListCell>(screen->getFriendList())) {
        EXPECT_TRUE(member<engine::Sprite>(cell, "hdSprite")->isVisible());
        EXPECT_FLOAT_EQ(member<engine::Sprite>(cell, "hdSprite")->getScale(), FriendListCell::kHalvexScale);
        EXPECT_FALSE(member<engine::Sprite>(cell, "bigFace")->isVisible());
    }
    EXPECT_EQ(FriendManager::instance()->getUserOpenId(), "") << "only the Mirra own row tells it";
}

TEST_F(FriendMainPanelTest, TheInvitation) {
    recording::FriendMainPanel* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(member<ControlButton>(screen, "inviteBtn")->isVisible());

    // Mirra without its app: a toast, nothing shared.
    platform.installed[SocialPlatform::kMirra] = false;
    notifymanager::instance()->clear();
    press(screen->getMember("inviteBtn"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"您没有安装Mirra"});
    // Not even the share type was set, so the check for the installed app comes before any call to
    // the platform.
    EXPECT_TRUE(platform.calls.empty());

    // Before the own row came, the link's originuin is empty.
    platform.installed[SocialPlatform::kMirra] = true;
    press(screen->getMember("inviteBtn"));
    ASSERT_EQ(platform.named("sendToMirraShare").size(), 1u);
    // The arguments are compared as a whole, so a change to the link, its parameters or their
    // order has to be repeated here. The empty originuin comes from no friend records having been
    // delivered in this test.
    EXPECT_EQ(
        platform.named("sendToMirraShare")[0].args,
        (std::vector<std::string>{"2", "一起来玩", "三国等你",
                                  "https://gc.example/app/gcjump?appid=1100000001&pf=invite&from=androidmirra"
                                  "&plat=mirra&originuin=&ADTAG=gameobj.msg_invite",
                                  "", "0"}));
    EXPECT_EQ(platform.named("setShareType")[0].args, std::vector<std::string>{"4"});
    EXPECT_EQ(platform.named("setBackgroundToExit")[0].args, std::vector<std::string>{"false"});

    // Halvex: the link share with the invitation tag.
    platform.platform = SocialPlatform::kHalvex;
    // The screen stayed open while the platform changed, so the press must look the platform up at
    // that moment and not use one remembered from opening.
    press(screen->getMember("inviteBtn"));
    ASSERT_EQ(platform.named("sendToHalvexShare").size(), 1u);
    EXPECT_EQ(platform.named("sendToHalvexShare")[0].args,
              (std::vector<std::string>{"一起来玩", "三国等你", "MSG_INVITE", ""}));

    // The bridge's word of a shared invitation: the toast and the notice.
    notifymanager::instance()->clear();
    // Posts the notification by hand in place of the platform bridge. The name must match the
    // string the screen listens for, letter for letter.
    engine::NotificationCenter::getInstance()->postNotification("shareScuu");
    EXPECT_EQ(toasts(), std::vector<std::string>{"邀请成功"});
    ASSERT_TRUE(run([&] { return !received<newmassive::InviteNotifyServer>().empty(); }));
    // One message with an empty body: the server is told that an invitation took place, but not
    // whom it reached.
    EXPECT_EQ(received<newmassive::InviteNotifyServer>(), std::vector<std::string>{std::string()});

    // In review there is no invitation.
    platform.review = true;
    // Changing the flag does not touch the open screen. The button and its label are hidden when
    // the base info is refreshed.
    screen->updateBaseInfo();
    EXPECT_FALSE(member<ControlButton>(screen, "inviteBtn")->isVisible());
    EXPECT_FALSE(member<LabelTTF>(screen, "inviteLabel")->isVisible());
}

TEST_F(FriendMainPanelTest, SwitchingTabsSortsTheNewTabsListOnly) {
    recording::FriendMainPanel* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    FriendManager* store = FriendManager::instance();
    // On the friends tab new gifts keep the server's order.
    ASSERT_TRUE(
        send({carried(gifts({100, 300, 200}, 0))}, [&] { return store->getFriendSendList()->size() == 3; }));
    // The middle gift is the newest in 100, 300, 200, so neither the original order nor its
    // reverse puts 300 first. A list sorted on arrival would already show it at the front here.
    EXPECT_EQ(store->getFriendSendList()->at(0).create_time(), 100u);
    // Switching to the gifts tab sorts the stored list itself, and the next two lines read the new
    // order from the store: 300, 200, 100.
    screen->click(1);
    EXPECT_EQ(store->getFriendSendList()->at(0).create_time(), 300u) << "newest first on its tab";
    EXPECT_EQ(store->getFriendSendList()->at(2).create_time(), 100u);

    // On the gifts tab new friend records keep the server's order.
    ASSERT_TRUE(send({carried(records({{1, "o-1", 100, true}, {2, "o-2", 300, true}}))},
                     [&] { return store->getfriendListInfo()->size() == 2; }));
    // The weaker friend is still in front, because the gifts tab is showing and the arrival of
    // records sorts just the list of the tab on display.
    EXPECT_EQ(store->getfriendListInfo()->at(0).data.main().fightpoint(), 100u);
    // Returning to the friends tab brings the sort that was left out: 300 now stands before 100.
    screen->click(0);
    EXPECT_EQ(store->getfriendListInfo()->at(0).data.main().fightpoint(), 300u);
}

}  // namespace
