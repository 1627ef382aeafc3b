// The share frame and the share cards over the loopback gateway: the frame's
// look by platform, a share press (the capture through the render texture,
// the numbered files, "GAME_SHARE_OK", the battle result told, the
// `newmassive::ReqParade` bytes, the photo handed to the app, each button
// once), a missing app and cancel; the cards' phrases, colours, slots and
// tiers, and the player's picture arriving while a card is open.
#include <filesystem>
#include <set>

#include "BattleEndLayer.h"
#include "CardReplies.h"
#include "FriendScreensFixture.h"
#include "MonsterCardManager.h"
#include "PanelAnimation.h"
#include "ShareBaowu.h"
#include "ShareChibaozi.h"
#include "ShareGacha10.h"
#include "ShareHero.h"
#include "ShareMain.h"
#include "ShareMap.h"
#include "SharePvp.h"
#include "ShareStar.h"
#include "chi_bao_zi_main.pb.h"
#include "engine/core/NotificationCenter.h"
#include "engine/files/FileUtils.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "equipmentdata.pb.h"
#include "gachadata.pb.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "message.pb.h"
#include "newmassive.pb.h"
#include "pkgroup_reward.pb.h"
#include "shareWords_data.pb.h"
#include "shareWords_type.pb.h"
#include "support/PngFixture.h"
#include "unitdata.pb.h"

namespace {

using engine::LabelTTF;

// Sets up what the cards read: the table rows for phrases, colours and heroes, an open id, and the
// temporary folder as a search path. Later tests load further tables for the cards that need them.
// The expected texts in the tests all go back to the rows loaded here or there.
class ShareCardsTest : public FriendScreensTest {
  protected:
    void SetUp() override {
        FriendScreensTest::SetUp();
        platform.openId = "OPEN-9";
        // The writable folder is searched as the resource manager's update group is.
        engine::FileUtils::getInstance()->addSearchPath(s_dir->path());
        // The phrases themselves, by id. The other tables refer to them by these ids, so a card's
        // text is found in two steps: the list of ids first, then the phrase.
        SocialTest::loadRows(tbx::shareWords_data(), R"(
            datas { tbxid: 3 words: "三军可夺帅" } datas { tbxid: 5 words: "匹夫不可夺志" }
            datas { tbxid: 9 words: "天下英雄" } datas { tbxid: 12 words: "吃得饱" }
            datas { tbxid: 13 words: "吃得好" } datas { tbxid: 21 words: "升级了" })");
        // Rows with one id make the card's phrase predictable. Row 5 has an empty piece between
        // its two ids, which must not be picked as a phrase.
        SocialTest::loadRows(tbx::shareWords_type(), R"(
            datas { tbxid: 1 wordsid: "21" } datas { tbxid: 2 wordsid: "3" } datas { tbxid: 3 wordsid: "5" }
            datas { tbxid: 4 wordsid: "9" } datas { tbxid: 5 wordsid: "3;;5" })");
        // Row 4 has a piece above 255, and row 2 has only two pieces where a colour needs three.
        // Heroes reach these rows through their quality: 101 uses row 4 and 102 uses row 2.
        SocialTest::loadRows(tbx::itemlistquality(), R"(
            datas { tbxid: 4 txtColour: "10:20:300" miaoBianColour: "1:2:3" }
            datas { tbxid: 2 txtColour: "10:20" miaoBianColour: "" })");
        SocialTest::loadRows(tbx::unitdata(), R"(
            datas { tbxid: 101 name: "关羽" quality: 4 artRes: "guanyu" naturalGift: 18 shareWords: "3;5;9" }
            datas { tbxid: 102 name: "小兵" quality: 2 artRes: "bing" shareWords: "" }
            datas { tbxid: 103 name: "张飞" quality: 5 artRes: "zhangfei" })");
        // Captures left in the folder by an earlier test are removed, because captured() looks
        // only at whether a file exists and would take an old one for a new one.
        for (const char* name : {"1001.jpg", "1002.jpg"}) {
            std::filesystem::remove(s_dir->path() + name);
        }
    }
    void TearDown() override {
        // A share stops the director's animation. Starting it here again covers a test that ended
        // before its own restart, so that the next test does not begin with a stopped director.
        engine::Director::getInstance()->startAnimation();
        FriendScreensTest::TearDown();
    }

    // A card as its opener makes it, on the top layer.
    template <class Card>
    Card* openCard() {
        // createPanel() does not put the card on a layer, so it is added by hand. Tests that look
        // at the card's parent to see whether it is still open depend on this.
        auto* card = dynamic_cast<Card*>(GuiManager::instance()->createPanel(Card::msClassTypeName, true));
        EXPECT_NE(card, nullptr);
        if (card != nullptr) {
            GuiManager::instance()->getTopUILayer()->addChild(card);
        }
        return card;
    }
    // Looks at the card's direct children only and gives null when none of them is a ShareMain.
    static ShareMain* frameOf(engine::Node* card) {
        for (engine::Node* child : card->getChildren()) {
            if (auto* frame = dynamic_cast<ShareMain*>(child)) {
                return frame;
            }
        }
        return nullptr;
    }
    // Tells whether the file exists in the test's folder, not whether it holds a picture.
    bool captured(const std::string& name) const {
        return std::filesystem::is_regular_file(s_dir->path() + name);
    }
};

TEST_F(ShareCardsTest, TheFrameShowsTheLoginPlatformsButtons) {
    const struct {
        int platform;
        bool mirra;
        bool halvex;
    } cases[] = {
        {SocialPlatform::kMirra, true, false}, {SocialPlatform::kHalvex, false, true}, {0, false, false}};
    for (const auto& c : cases) {
        // Set before the card is opened, because each pass checks the look of a freshly made
        // frame. Platform 0 is neither of the two and must leave both button groups hidden.
        platform.platform = c.platform;
        ShareHero* card = openCard<ShareHero>();
        ASSERT_NE(card, nullptr);
        ShareMain* frame = frameOf(card);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(member<engine::Node>(frame, "mirra")->isVisible(), c.mirra) << c.platform;
        EXPECT_EQ(member<engine::Node>(frame, "halvex")->isVisible(), c.halvex) << c.platform;
        EXPECT_FALSE(member<engine::Node>(frame, "shuiyin")->isVisible());
        EXPECT_TRUE(member<engine::Node>(frame, "cancel")->isVisible());
        EXPECT_EQ(member<LabelTTF>(frame, "m_pUserNameLabel")->getString(), "loopback");
        EXPECT_EQ(frame->getEventLockMode(), engine::Node::EVENT_LOCK_ALL);
        card->removeFromParent();
    }
}

TEST_F(ShareCardsTest, TwoMirraSharesCaptureTwiceAndCloseTheCard) {
    ShareHero* card = openCard<ShareHero>();
    ASSERT_NE(card, nullptr);
    // The second share takes the card off its layer. The extra reference keeps it alive for the
    // getParent() check after that, and is given back at the end of the test.
    card->retain();
    ShareMain* frame = frameOf(card);
    ASSERT_NE(frame, nullptr);
    // Opened so that the share has a battle result to tell: its share button starts enabled and
    // must be disabled after the first share.
    auto* battleEnd = dynamic_cast<BattleEndLayer*>(GuiManager::instance()->createPanel("BattleEndLayer"));
    ASSERT_NE(battleEnd, nullptr);
    auto* shareBtn = dynamic_cast<engine::ControlButton*>(battleEnd->getMember("m_pShareBtn"));
    ASSERT_NE(shareBtn, nullptr);
    ASSERT_TRUE(shareBtn->isEnabled());
    std::vector<std::string> posted;
    // An empty object that serves only as the observer's identity. The notification centre knows
    // it by address, so it has to be unregistered before this local goes out of scope.
    struct Watch : engine::Ref {
    } watch;
    engine::NotificationCenter::getInstance()->addObserver(
        &watch, "GAME_SHARE_OK", [&](engine::Ref*) { posted.push_back("GAME_SHARE_OK"); });

    press(frame->getMember("m_pMirraOneBtn"));
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating()) << "the app covers the game";
    // The share leaves the director stopped, and the test starts it again itself before it goes
    // on.
    engine::Director::getInstance()->startAnimation();
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_FALSE(shareBtn->isEnabled());
    EXPECT_TRUE(captured("1001.jpg"));
    EXPECT_EQ(frame->getCaptureFile(), "1001.jpg");
    // Each button works once. With one used and one left the card stays open, and it closes when
    // the second is used.
    EXPECT_FALSE(member<engine::ControlButton>(frame, "m_pMirraOneBtn")->isEnabled());
    EXPECT_EQ(card->getParent(), static_cast<engine::Node*>(GuiManager::instance()->getTopUILayer()))
        << "the other button is still there";
    EXPECT_TRUE(member<engine::Node>(frame, "mirra")->isVisible()) << "back to the shown look";
    EXPECT_FALSE(member<engine::Node>(frame, "shuiyin")->isVisible());
    // The file is read back and decoded, which proves that a picture was written and that it has
    // the size of the card.
    std::string jpeg;
    ASSERT_TRUE(engine::FileUtils::getInstance()->getContents(s_dir->path() + "1001.jpg", &jpeg));
    engine::Image picture;
    ASSERT_TRUE(picture.initWithImageData(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size()));
    EXPECT_EQ(picture.getWidth(), 480u) << "the card's content size";
    EXPECT_EQ(picture.getHeight(), 640u);

    // The second capture takes the next number, 1002, and the file of the first is deleted on the
    // way, so one frame leaves at most its latest capture behind.
    press(frame->getMember("m_pMirraAllBtn"));
    engine::Director::getInstance()->startAnimation();
    EXPECT_FALSE(captured("1001.jpg")) << "the frame's previous capture goes first";
    EXPECT_TRUE(captured("1002.jpg"));
    EXPECT_EQ(card->getParent(), nullptr) << "both buttons used";
    EXPECT_EQ(posted.size(), 2u);
    std::vector<std::vector<std::string>> photos;
    // The photo calls in the order they were made. The two buttons differ in the first argument,
    // "2" for the first and "1" for the second, and each call names the capture made for it.
    for (const auto& call : platform.named("sendToMirraWithPhoto")) {
        photos.push_back(call.args);
    }
    EXPECT_EQ(photos, (std::vector<std::vector<std::string>>{{"2", "1001.jpg"}, {"1", "1002.jpg"}}));
    EXPECT_EQ(platform.named("setBackgroundToExit").size(), 2u);
    // The requests cross the loopback connection, so the test waits until both have arrived before
    // comparing them.
    ASSERT_TRUE(run([&] { return received<newmassive::ReqParade>().size() == 2; }));
    EXPECT_EQ(received<newmassive::ReqParade>(), (std::vector<std::string>{"", ""}));
    engine::NotificationCenter::getInstance()->removeObserver(&watch, "GAME_SHARE_OK");
    card->release();
    GuiManager::instance()->closePanel("BattleEndLayer");
}

TEST_F(ShareCardsTest, AMissingAppOrCancelCapturesAndSendsNothing) {
    platform.platform = SocialPlatform::kHalvex;
    // The app is reported as not installed before the press. The share must stop at this check,
    // ahead of the capture, the request and the stop of the animation.
    platform.installed[SocialPlatform::kHalvex] = false;
    ShareHero* card = openCard<ShareHero>();
    ASSERT_NE(card, nullptr);
    ShareMain* frame = frameOf(card);
    ASSERT_NE(frame, nullptr);
    // Toasts raised while the card was opening are dropped, so the comparison below sees only the
    // one from the press.
    notifymanager::instance()->clear();
    press(frame->getMember("m_pHalvexOneBtn"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"未安装Halvex"});
    EXPECT_FALSE(captured("1001.jpg"));
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    // The refused share leaves the card open, and it takes the cancel button to close it.
    EXPECT_EQ(card->getParent(), static_cast<engine::Node*>(GuiManager::instance()->getTopUILayer()));

    press(frame->getMember("cancel"));
    EXPECT_EQ(card->getParent(), nullptr) << "cancel closes the card";
    EXPECT_FALSE(captured("1001.jpg"));
    EXPECT_TRUE(platform.named("sendToHalvexWithPhoto").empty());
    // The condition is never true, so this simply lets the loop run for its whole limit. A request
    // sent by mistake would arrive in that time and show up in the next check.
    run([] { return false; }, 100);
    EXPECT_TRUE(received<newmassive::ReqParade>().empty());

    // With the app the Halvex shares pass the frame's text and the file.
    platform.installed[SocialPlatform::kHalvex] = true;
    // Another kind of card with the same frame inside. The refused press captured nothing, so this
    // first real share writes 1001.jpg.
    ShareStar* star = openCard<ShareStar>();
    ASSERT_NE(star, nullptr);
    press(frameOf(star)->getMember("m_pHalvexAllBtn"));
    engine::Director::getInstance()->startAnimation();
    ASSERT_EQ(platform.named("sendToHalvexWithPhoto").size(), 1u);
    EXPECT_EQ(platform.named("sendToHalvexWithPhoto")[0].args,
              (std::vector<std::string>{"1", "", "1001.jpg"}));
    star->removeFromParent();
}

TEST_F(ShareCardsTest, TheHeroCardsPhraseNameAndColours) {
    ShareHero* card = openCard<ShareHero>();
    ASSERT_NE(card, nullptr);
    card->updatetLayer(101);
    // Hero 101 lists the phrases 3, 5 and 9 and the card picks one of them, so the test accepts
    // any of the three but nothing else.
    const std::set<std::string> phrases = {"三军可夺帅", "匹夫不可夺志", "天下英雄"};
    EXPECT_EQ(phrases.count(member<LabelTTF>(card, "m_pHeroTalkLbale")->getString()), 1u);
    EXPECT_EQ(member<LabelTTF>(card, "m_pHeroNameLabel")->getString(), "关羽");
    EXPECT_EQ(member<LabelTTF>(card, "m_pZiZhiLabel")->getString(), "资质:18");
    // Quality 4 gives "10:20:300" for the text, and 300 - 256 leaves 44 for blue. The outline
    // colour comes from the same row, "1:2:3", and having it switches the stroke on.
    const engine::Color3B colour = member<LabelTTF>(card, "m_pHeroNameLabel")->getColor();
    EXPECT_EQ(colour, engine::Color3B(10, 20, 44)) << "each piece modulo 256";
    EXPECT_TRUE(member<LabelTTF>(card, "m_pHeroNameLabel")->isStrokeEnabled());
    EXPECT_EQ(member<LabelTTF>(card, "m_pHeroNameLabel")->getStrokeColor(), engine::Color3B(1, 2, 3));
    // The name of the picture the card asks for turns up among the toasts, which lets the test see
    // how it is built: the hero's artRes "guanyu" followed by "_DT.png".
    const std::vector<std::string> told = toasts();
    EXPECT_NE(std::find(told.begin(), told.end(), "guanyu_DT.png"), told.end()) << "the hero's picture";

    ShareHero* other = openCard<ShareHero>();
    ASSERT_NE(other, nullptr);
    LabelTTF* name = member<LabelTTF>(other, "m_pHeroNameLabel");
    // The colour is noted before the update. Hero 102 has quality 2, whose row has only two
    // pieces, so the label must keep the colour that the layout gave it.
    const engine::Color3B before = name->getColor();
    other->updatetLayer(102);
    EXPECT_EQ(member<LabelTTF>(other, "m_pHeroTalkLbale")->getString(), "") << "no share words";
    EXPECT_EQ(name->getColor(), before) << "two pieces leave the colour";
    EXPECT_FALSE(name->isStrokeEnabled());

    // Its own button with tag 1 closes it.
    engine::ControlButton* close = nullptr;
    // A match is kept when later buttons have other tags, since `close` is then assigned to
    // itself; with several matches the last one would win.
    for (engine::Node* child : other->getChildren()) {
        if (auto* button = dynamic_cast<engine::ControlButton*>(child)) {
            close = button->getTag() == ShareHero::kCloseTag ? button : close;
        }
    }
    ASSERT_NE(close, nullptr);
    press(close);
    EXPECT_EQ(other->getParent(), nullptr);
    card->removeFromParent();
}

TEST_F(ShareCardsTest, TheTenDrawPlacesFourPurpleAndTenOthers) {
    // Five cards of hero 101 with quality 4 and eleven of hero 102 with quality 2, one more of
    // each than the card has places for.
    std::string cards;
    for (int i = 1; i <= 5; ++i) {
        cards += "id=" + std::to_string(500 + i) + " baseid=101\n";
    }
    for (int i = 1; i <= 11; ++i) {
        cards += "id=" + std::to_string(600 + i) + " baseid=102\n";
    }
    // 611 is the last card of the list, so once it can be found the others before it are stored
    // too. The draws below refer to these cards by their ids.
    ASSERT_TRUE(send({loopservers::cardListCommand(60, cards)},
                     [] { return MonsterCardManager::instance()->getCardById(611) != nullptr; }));
    // A draw of type 1 names a stored card by its id and not by its hero, so the reply can also
    // point at a card the player does not have.
    const auto draw = [](uint64_t thisid) {
        msg::RecruitCardInfo info;
        info.set_type(1);
        info.set_thisid(thisid);
        return info;
    };
    struct Case {
        std::vector<uint64_t> cards;
        int purple;
        int other;
        const char* timeline;
    };
    // Extra draws are dropped: five purple ones fill 4 places and eleven others fill 10. In the
    // last case 999 is not among the stored cards and is passed over, which leaves one of each.
    // The timeline is named after the number of purple places filled.
    const std::vector<Case> cases = {
        {{501, 502, 503, 504, 505}, 4, 0, "4purple"},
        {{601, 602, 603, 604, 605, 606, 607, 608, 609, 610, 611}, 0, 10, "0purple"},
        {{501, 999, 601}, 1, 1, "1purple"},
    };
    for (const Case& c : cases) {
        msg::RecruitRes reply;
        for (uint64_t id : c.cards) {
            *reply.add_cardinfos() = draw(id);
        }
        // Added to every case, so each of the expected counts also shows that an entry of an
        // unknown type takes up no place.
        reply.add_cardinfos()->set_type(7);  // no such kind
        ShareGacha10* card = openCard<ShareGacha10>();
        ASSERT_NE(card, nullptr);
        card->updateLayer(reply);
        EXPECT_EQ(card->getPurpleCount(), c.purple) << c.timeline;
        EXPECT_EQ(card->getOtherCount(), c.other) << c.timeline;
        EXPECT_EQ(card->getPanelAnimation()->GetAnimationMgr()->getRunningSequenceName(), c.timeline);
        if (c.purple > 0) {
            // The name is the hero's, found by way of the stored card's baseid 101 and then its
            // unitdata row.
            EXPECT_EQ(member<LabelTTF>(card, "m_pHeroNameLabel1")->getString(), "关羽");
            EXPECT_EQ(member<engine::Node>(card, "m_pPurpleSp1")->getChildren().size(), 1u) << "the head";
        }
        card->removeFromParent();
    }
}

TEST_F(ShareCardsTest, TheBunCardsTierAndTheOtherFills) {
    SocialTest::loadRows(tbx::chi_bao_zi_main(), R"(
        datas { tbxid: 1 eatNumHigh: 0 shareWords: "3" } datas { tbxid: 2 eatNumHigh: 50 shareWords: "12" }
        datas { tbxid: 3 eatNumHigh: 100 shareWords: "13:x" })");
    // The bounds are 0, 50 and 100. For a count of 0 the first bound is not above it but 50 is,
    // giving tier 2; 60 passes 50 and stops at 100, giving tier 3. At 100 no bound is above the
    // count any more, and the last row is used.
    EXPECT_EQ(ShareChibaozi::tierOf(0), 2u) << "the first tier whose bound is above the count";
    EXPECT_EQ(ShareChibaozi::tierOf(60), 3u);
    EXPECT_EQ(ShareChibaozi::tierOf(100), 3u) << "past every tier: the last row";
    // Set before the card is opened, because it fills its labels from gamedata while it is being
    // made.
    gamedata::instance()->setEatBunsNum(0);
    gamedata::instance()->setEatBunsRank(4321);
    ShareChibaozi* buns = openCard<ShareChibaozi>();
    ASSERT_NE(buns, nullptr);
    EXPECT_EQ(member<LabelTTF>(buns, "m_pEatNumLabel")->getString(), "0");
    // The rank is in hundredths of a percent: 4321 becomes 43.21%.
    EXPECT_EQ(member<LabelTTF>(buns, "m_pBeyondLabel")->getString(), "43.21%");
    EXPECT_EQ(member<LabelTTF>(buns, "m_pTalkLabel")->getString(), "吃得饱");
    // 70 moves the count from tier 2 to tier 3, and with it from phrase 12 to phrase 13. That
    // row's words are "13:x", and the part after the colon does not disturb the lookup.
    gamedata::instance()->setEatBunsNum(70);
    buns->refreshView();
    EXPECT_EQ(member<LabelTTF>(buns, "m_pTalkLabel")->getString(), "吃得好") << "read anew on every refresh";
    buns->removeFromParent();

    ShareStar* star = openCard<ShareStar>();
    ASSERT_NE(star, nullptr);
    // A new card shows none of its four sections; an update call then fills the one it is for and
    // makes it visible.
    for (const char* node : {"m_pStarNode", "m_pJinjieNode", "m_pBattleNode", "m_pRoleLevelUpNode"}) {
        EXPECT_FALSE(member<engine::Node>(star, node)->isVisible()) << node;
    }
    star->updatetLayerRole(25);
    EXPECT_TRUE(member<engine::Node>(star, "m_pRoleLevelUpNode")->isVisible());
    EXPECT_EQ(member<LabelTTF>(star, "m_pRoleLevelLabel")->getString(), "25");
    EXPECT_EQ(member<LabelTTF>(star, "m_pTalkLabel")->getString(), "升级了");
    // The name comes from unit 103 and the step from the second argument. The phrase is now number
    // 9, where the level-up before it showed number 21, so each kind of update has its own list of
    // phrases.
    star->updatetLayerJinjie(103, 2);
    EXPECT_EQ(member<LabelTTF>(star, "m_pJinjieNameLabel")->getString(), "张飞");
    EXPECT_EQ(member<LabelTTF>(star, "m_pJinjieLabel")->getString(), "升至+2阶");
    EXPECT_EQ(member<LabelTTF>(star, "m_pTalkLabel")->getString(), "天下英雄");
    // Cleared so that the two star updates can be told apart by the toasts: 9 stars ask for no
    // picture at all, and 3 stars ask for exactly one.
    notifymanager::instance()->clear();
    star->updatetLayerStar(101, 9);
    EXPECT_TRUE(toasts().empty()) << "no picture for 9 stars: the sprite keeps its own";
    star->updatetLayerStar(101, 3);
    EXPECT_EQ(toasts(), std::vector<std::string>{"XQ2_3.png"});
    // The phrases 3 and 5 from the list "3;;5". Either may be picked, but the empty piece between
    // them must not end up as the card's text.
    const std::set<std::string> battle = {"三军可夺帅", "匹夫不可夺志"};
    star->updatetLayerBattle(7);
    EXPECT_EQ(battle.count(member<LabelTTF>(star, "m_pTalkLabel")->getString()), 1u)
        << "two ids, one empty piece";
    star->removeFromParent();

    // This row carries its own phrase list, "9", so the map card's text comes from the map it is
    // given. The name is put behind a fixed beginning in the label.
    SocialTest::loadRows(tbx::mapcopydata(),
                         R"(datas { tbxid: 101 name: "黄巾之乱" shareWords: "9" boss: 103 })");
    ShareMap* map = openCard<ShareMap>();
    ASSERT_NE(map, nullptr);
    map->updateLayer(101);
    EXPECT_EQ(member<LabelTTF>(map, "m_pShareMapLabel")->getString(), "通关了黄巾之乱");
    EXPECT_EQ(member<LabelTTF>(map, "m_pHeroTalkLbale")->getString(), "天下英雄");
    map->removeFromParent();

    // Gives the group's name for id 4, which setUIData() looks up. The phrase on this card does
    // not come from this row.
    SocialTest::loadRows(tbx::pkgroup_reward(),
                         R"(datas { tbxid: 4 group_name: "王者组" group_art: "pk_4.png" })");
    SharePvp* pvp = openCard<SharePvp>();
    ASSERT_NE(pvp, nullptr);
    pvp->setUIData(4);
    EXPECT_EQ(member<LabelTTF>(pvp, "_hero_name_")->getString(), "王者组");
    EXPECT_EQ(member<LabelTTF>(pvp, "scentance")->getString(), "三军可夺帅");
    EXPECT_EQ(pvp->getEventLockMode(), engine::Node::EVENT_LOCK_ALL);
    pvp->removeFromParent();
}

TEST_F(ShareCardsTest, ThePlayersPictureArrivingLaterShowsOnTheOpenCard) {
    ShareBaowu* card = openCard<ShareBaowu>();
    ASSERT_NE(card, nullptr);
    auto* userSp = member<engine::Sprite>(card, "m_pUserSp");
    EXPECT_EQ(userSp->getTexture(), nullptr) << "the layout's picture until the download";
    // Both kinds of query are added up: whichever the card uses, the missing picture must be asked
    // for exactly once.
    EXPECT_EQ(platform.named("queryFriends").size() + platform.named("queryProfile").size(), 1u)
        << "the missing picture is asked for";
    // The reply is put in place before the download starts. Each row of the fixture has three
    // letters for three pixels, and that width is how the picture is recognised below.
    pictures.set("/me.png", httpserver::Reply::ok(fixturePng({"RGB", "WKB"})));
    // Tells the delegate whose picture the next download is, so it has to come before
    // downHeadPic().
    ShareDelegate::getInstance()->setHeadPicType(ShareDelegate::kOwnPicture);
    ShareDelegate::getInstance()->downHeadPic(picture("/me.png"), "Mirra_Head_Pic");
    // The download finishes later, while the loop runs. The card is not refreshed by the test, so
    // a texture on the sprite means that the open card picked up the new picture by itself.
    ASSERT_TRUE(run([&] { return userSp->getTexture() != nullptr; }));
    // The file's name begins with the open id given in SetUp(), "OPEN-9".
    EXPECT_TRUE(captured("OPEN-9Mirra_headPic.png"));
    EXPECT_EQ(userSp->getTexture()->getPixelsWide(), 3u) << "the downloaded picture";
    card->removeFromParent();
}

}  // namespace

namespace {

// A competitor's open id comes from the server: one that could name a path
// shows the default frame and reads no file.
TEST_F(ShareCardsTest, ACraftedCompetitorIdShowsTheDefaultFrame) {
    // The default frame is made from a single white pixel and registered under the name that
    // setOtherUserHeadPic() falls back to. Comparing the sprite with this very frame shows that
    // the fallback was taken.
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    auto* image = new engine::Image();
    const unsigned char rgba[4] = {255, 255, 255, 255};
    ASSERT_TRUE(image->initWithRawData(rgba, 1, 1));
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    // The texture is made by now, so the test gives up its reference to the image.
    image->release();
    engine::SpriteFrame* fallback = engine::SpriteFrame::create(texture, engine::Rect(0, 0, 1, 1), false,
                                                                engine::Vec2(0, 0), engine::Size(1, 1));
    cache->addSpriteFrame(fallback, "Battle_Together_touxiang.png");
    // Ids with path separators, with a dot, or of great length. None of them may be used to build
    // a file name, so each has to end at the default frame.
    for (const char* id : {"../../etc/passwd", "a/b", "", "name.png",
                           "x123456789012345678901234567890123456789012345678901234567890123456"}) {
        SCOPED_TRACE(id);
        engine::Sprite* sprite = engine::Sprite::create();
        ShareMain::setOtherUserHeadPic(sprite, id);
        EXPECT_TRUE(sprite->isFrameDisplayed(fallback));
    }
    engine::Sprite* plain = engine::Sprite::create();
    // Letters, digits, a hyphen and an underscore are accepted in an id. No picture is stored for
    // this one, and the sprite is then left as it was instead of getting the default frame.
    ShareMain::setOtherUserHeadPic(plain, "OPEN-7_ok");
    EXPECT_FALSE(plain->isFrameDisplayed(fallback)) << "a plain id not stored leaves the sprite";
    // The cache is shared by the whole process, so the frame is taken out again to keep it from
    // other tests.
    cache->removeSpriteFrameByName("Battle_Together_touxiang.png");
}

}  // namespace
