// The castle-war town, its shop and the vehicle building in a session against
// the loopback gateway, in the scene "CastleWar": the gateway sends the war's
// city and user data byte for byte, the real handler opens and redraws the
// town (its layouts from assets/layout), the panels' buttons send their
// requests, read back at the gateway; timers run on the director's clock.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CastleHeadLayer.h"
#include "CastleWarCarCreatedTips.h"
#include "CastleWarData.h"
#include "CastleWarPayTips.h"
#include "CastleWarPopups.h"
#include "CastleWarReplies.h"
#include "CastleWarTown.h"
#include "CastleWarTownShop.h"
#include "CastleWarTownShopBuy.h"
#include "Castle_War_buff.pb.h"
#include "Castle_War_car.pb.h"
#include "Castle_War_settings.pb.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "CoverBtn.h"
#include "HeroHeader.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "gachaHintCash.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "support/PngFixture.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"

namespace {

using loopservers::Bytes;
using loopservers::castleWarReply;

// Registers a 4x4 white frame in the shared cache under the given name. The name is also handed to
// the texture, so each frame rests on a texture of its own. All frames have the same rectangle and
// pixels, so that texture is the only thing that tells one from another.
void addFrame(const std::string& name) {
    engine::Image* image = fixtureImage(std::vector<std::string>(4, std::string(4, 'W')));
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image, name);
    // Drops the test's own reference once the texture has been made from the image; without it
    // each call would leak one image.
    image->release();
    engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, 4, 4), false,
                                                             engine::Vec2(), engine::Size(4, 4));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
}

// Compares what the sprite displays with the cached frame of that name. A null node or one that is
// no sprite gives false instead of a crash, because dynamic_cast passes null through.
bool shows(const engine::Node* node, const std::string& frame) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite != nullptr &&
           sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame));
}

// Reads the text of either label kind. A null node or one that is no label yields "<no label>", so
// a member the layout lacks shows up as a readable mismatch, not as a null access.
std::string textOf(const engine::Node* node) {
    if (const auto* ttf = dynamic_cast<const engine::LabelTTF*>(node)) {
        return ttf->getString();
    }
    if (const auto* bitmap = dynamic_cast<const engine::LabelBMFont*>(node)) {
        return bitmap->getString();
    }
    return "<no label>";
}

// Null counts as not visible. An EXPECT_FALSE on this therefore also passes when the member does
// not exist, while an EXPECT_TRUE proves both that it exists and that it is shown.
bool visible(const engine::Node* node) {
    return node != nullptr && node->isVisible();
}

// The city data of the four places: the towns 2 (side 1's) and 4 (side 0's).
constexpr const char* kCities = R"(
    city_data { place: 1 maxhp: 100 currenthp: 100 }
    city_data { place: 2 att_player_num: 3 vehicle_num: 2 def_player_num: 5 maxhp: 20000 currenthp: 5000 }
    city_data { place: 3 maxhp: 100 currenthp: 100 }
    city_data { place: 4 att_player_num: 1 vehicle_num: 0 def_player_num: 6 maxhp: 0 currenthp: 0 }
    ratio: 1.5 left_refresh_vehicle_time: 125
)";

// Every test begins logged in, in the scene "CastleWar", with the tables below loaded and kCities
// already delivered. No town is open yet: town() or shop() opens it by delivering user data.
class CastleWarTownTest : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() { setUpSuite(nullptr); }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        // These are the pictures named by the tables below and checked by shows(). They are
        // registered before any panel is opened, so a lookup by name finds them.
        for (const char* frame :
             {"castle_junbei.png", "castle_junbei_liang.png", "castle_junbei_hui.png", "castle_dijun.png",
              "castle_dijun_liang.png", "car1.png", "car2.png", "car2_s.png", "mu_icon.png", "res_icon.png",
              "buff1.png", "jifen.png", "reward_s.png", "hero_102.png"}) {
            addFrame(frame);
        }
        // setName of row 28 is the picture that a player row's rewardIcon is expected to show.
        ZovTest::loadTable(tbx::Castle_War_settings(),
                           R"(datas { tbxid: 28 id: 28 setName: "jifen.png" setValue: 0 })");
        // The rows differ where a case is tested. createReward has two parts in rows 1 and 2 and a
        // single one in row 3. carColour 2 leads to a quality colour of two parts, 3 to one of
        // three. Row 2 has an enemyCar picture other than its shopArt, so a mix-up of the two
        // would be noticed.
        ZovTest::loadWholeTable(tbx::Castle_War_car(), R"(
            datas { tbxid: 1 id: 1 carName: "Ram" carDesc: "hits gates" shopArt: "car1.png" enemyCar: "car1.png"
                    carColour: 2 createNeedItemID: "mu_icon.png" createNeedNum: 20 createReward: "960,5" carDamage: 70 }
            datas { tbxid: 2 id: 2 carName: "Catapult" carDesc: "throws" shopArt: "car2.png" enemyCar: "car2_s.png"
                    carColour: 3 createNeedItemID: "mu_icon.png" createNeedNum: 40 createReward: "961,10" carDamage: 260 }
            datas { tbxid: 3 id: 3 carName: "Tower" shopArt: "car1.png" carColour: 2 createNeedItemID: "mu_icon.png"
                    createNeedNum: 60 createReward: "962" }
        )");
        std::string buffs;
        // Five buffs, alike but for id and name. With the three vehicles they make the shop's 8
        // cells, buffs starting at cell 3. The diamond price starts at 10 and rises by 5 with each
        // diamond purchase.
        for (int id = 1; id <= 5; ++id) {
            buffs +=
                "datas { tbxid: " + std::to_string(id) + " id: " + std::to_string(id) + " buffName: \"b" +
                std::to_string(id) +
                "\" buffShopArt: \"buff1.png\" buffDesc: \"attack+\" buffValue: 100 buyItem: \"res_icon.png\""
                " buyNum: 30 buyDiamondBase: 10 buyDiamondGrow: 5 }";
        }
        ZovTest::loadWholeTable(tbx::Castle_War_buff(), buffs);
        // Row 2's colours lack their third part on purpose: such a colour must leave the label as
        // it was. Row 3 has the full form.
        ZovTest::loadWholeTable(tbx::itemlistquality(), R"(
            datas { tbxid: 1 id: 1 frameBig: "mu_icon.png" }
            datas { tbxid: 2 id: 2 frameBig: "mu_icon.png" txtColour: "10:20" miaoBianColour: "1:2" }
            datas { tbxid: 3 id: 3 frameBig: "mu_icon.png" txtColour: "10:20:30" miaoBianColour: "1:2:3" }
        )");
        ZovTest::loadWholeTable(tbx::itemlistdata(), R"(
            datas { tbxid: 960 id: 960 itemPic: "res_icon.png" itemPicSPEC: "reward_s.png" level: 1 }
            datas { tbxid: 961 id: 961 itemPic: "res_icon.png" itemPicSPEC: "reward_s.png" level: 1 }
        )");
        ZovTest::loadWholeTable(tbx::unitdata(),
                                R"(datas { tbxid: 102 id: 102 quality: 1 artRes: "hero_102" })");
        // Has to follow the table loads, since it takes the row counts that the shop grid is built
        // from. The grid test calls it again after emptying the tables for the same reason.
        getCastleWarData()->initTableNumInfo();
        // The order matters from here on: the gateway is configured before the login, and the
        // scene is switched and settled before the city data arrives, so the handler runs with
        // "CastleWar" as the current scene.
        configure(loopservers::Config());
        logInRunning();
        GuiManager::instance()->switchToScene("CastleWar");
        settleScene();
        ASSERT_TRUE(deliver(castleWarReply<battle::CityBattleCityData>(kCities)));
        // Throws away the messages still waiting from the set-up, so that those a test reads are
        // its own.
        notifymanager::instance()->clear();
    }
    // Takes the panels out of the scene before the base class tears down the session, so none of
    // them outlives the data it draws from.
    void TearDown() override {
        if (CastleWarTown* town = castlewar::shownPanel<CastleWarTown>()) {
            town->removeFromParent();
        }
        if (CastleWarTownShop* shop = castlewar::shownPanel<CastleWarTownShop>()) {
            shop->removeFromParent();
        }
        frame();
        PropertyRoadTest::TearDown();
    }

    static void settleScene() {
        engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
    }
    // Runs the director in steps of 1/64 s, a fraction a float holds exactly, so the steps add no
    // rounding drift of their own. Time is rounded up to whole frames: 2.1 s is 134.4 frames and
    // runs 135, about 2.11 s.
    static void advance(float seconds) {
        // The small subtraction keeps rounding noise in the product from adding a frame. 5 s gives
        // 320 - 0.001, rounded up to exactly 320.
        for (int frames = static_cast<int>(std::ceil(seconds * 64.0f - 0.001f)); frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }
    // Waits until the gateway has received everything the client sent so far. It sends a GetRank
    // as a marker behind the earlier requests; once that has arrived, they have too. Without it, a
    // check that nothing was sent could pass merely because the request was still on its way.
    void flushClient() {
        // The gateway keeps earlier markers, so the wait is for one more than it holds now.
        // Waiting for just one would return at once from the second flush on.
        const size_t markers = _gateway->protoMessages("battle.GetRank").size() + 1;
        CmdHandler::instance()->send_protomsg(battle::GetRank());
        ASSERT_TRUE(_gateway->waitForProto("battle.GetRank", 3000, markers));
    }
    // Returns all requests of this type the gateway has recorded in the test, not only those since
    // the last call. Tests therefore compare with an earlier count or look at back(). The type
    // string must name the same message as the template argument, as the bodies are parsed with
    // it.
    template <class Message>
    std::vector<Message> sent(const char* type) {
        // A failed ASSERT in flushClient returns from that function only. This one goes on and
        // hands back whatever has arrived.
        flushClient();
        std::vector<Message> out;
        for (const Bytes& body : _gateway->protoMessages(type)) {
            Message message;
            EXPECT_TRUE(message.ParseFromArray(body.data(), static_cast<int>(body.size())));
            out.push_back(message);
        }
        return out;
    }
    // The town after user data of that place and side (and more text).
    CastleWarTown* town(uint32_t place, uint32_t team, const std::string& more = std::string()) {
        const std::string text =
            "place: " + std::to_string(place) + " team: " + std::to_string(team) + " " + more;
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. Callers check the pointer themselves.
        EXPECT_TRUE(deliver(castleWarReply<battle::CityBattleUserData>(text)));
        return castlewar::shownPanel<CastleWarTown>();
    }
    // Finds the row's content by its tag inside the table cell. The result is null if there is no
    // table, no cell at that index or no such child, so tests assert on it before use.
    static CastleWarPlayerCell* row(CastleWarTown* town, unsigned i) {
        engine::TableViewCell* cell =
            town->getTable() != nullptr ? town->getTable()->cellAtIndex(i) : nullptr;
        return cell != nullptr
                   ? dynamic_cast<CastleWarPlayerCell*>(cell->getChildByTag(CastleWarTown::kCellTag))
                   : nullptr;
    }
    // The open town's shop, on the armaments tab of the own town.
    CastleWarTownShop* shop(const std::string& more = std::string()) {
        // Place 4 with team 0 is the own town, which is what makes the town open on its shop page.
        CastleWarTown* open = town(4, 0, more);
        return open != nullptr ? open->getShop() : nullptr;
    }
    // Reads the waiting messages and empties the queue, so a second call returns only what was
    // added in between.
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            out.push_back(info.text);
        }
        notifymanager::instance()->clear();
        return out;
    }
    static void setDiamonds(uint32_t gold) { SceneMainCharacter::instance()->setUserGold(gold); }
};

// Whether a town is one's own follows from place and side together: side 0 owns place 4, and place
// 2 is the enemy's. That choice decides the page, the bar and the hit-point label that are shown.
TEST_F(CastleWarTownTest, TheOwnTownOpensOnTheShopAndTheEnemyTownOnItsTroops) {
    CastleWarTown* open = town(4, 0);
    ASSERT_NE(nullptr, open);
    EXPECT_EQ(0, open->getCurrentPage()) << "side 0 in place 4: its own town";
    ASSERT_NE(nullptr, open->getShop());
    EXPECT_EQ(static_cast<engine::Node*>(open), open->getShop()->getParent());
    EXPECT_EQ(CastleWarTown::kShopZOrder, open->getShop()->getZOrder());
    EXPECT_TRUE(visible(open->getShop()));
    EXPECT_FALSE(visible(open->getMember("enemyInfoLayer")));
    EXPECT_TRUE(visible(open->getMember("myHp")));
    EXPECT_FALSE(visible(open->getMember("enemyHp")));
    ASSERT_NE(nullptr, open->getBar(true));
    EXPECT_TRUE(visible(open->getBar(true)));
    // Place 4 has maxhp 0 and currenthp 0. Plain division would give 0/0, which is not a number,
    // so the bar needs this case handled apart.
    EXPECT_FLOAT_EQ(0.0f, open->getBar(true)->getPercentage()) << "a town of no hit points shows 0 %";
    EXPECT_TRUE(visible(open->getTab(0)->getPressedSprite()));
    EXPECT_EQ(10, open->getMember("nowHp")->getZOrder());

    // Side 0 in place 2: the enemy's town, tab 1 although tab 0 was chosen.
    open->click(0);
    // The same pointer comes back: user data for another place redraws the open town and does not
    // stack a second one on it.
    EXPECT_EQ(open, town(2, 0));
    EXPECT_EQ(1, open->getCurrentPage());
    EXPECT_FALSE(visible(open->getShop()));
    EXPECT_TRUE(visible(open->getMember("enemyInfoLayer")));
    // The figures are those of place 2 in kCities: vehicle_num 2, att_player_num 3, def_player_num
    // 5, currenthp 5000 and maxhp 20000. Each is different, so swapped labels would be caught.
    EXPECT_EQ(
        (std::vector<std::string>{"2辆攻城车", "3人正在进攻", "5人正在防守", "5000", "20000"}),
        (std::vector<std::string>{textOf(open->getMember("vehicleNum")), textOf(open->getMember("attackNum")),
                                  textOf(open->getMember("defendNum")), textOf(open->getMember("nowHp")),
                                  textOf(open->getMember("totalHp"))}));
    EXPECT_TRUE(visible(open->getBar(false)));
    EXPECT_FALSE(visible(open->getBar(true)));
    // 5000 of 20000 hit points is 25 %. The bar asked for with false is the enemy's.
    EXPECT_FLOAT_EQ(25.0f, open->getBar(false)->getPercentage());
    EXPECT_TRUE(visible(open->getMember("enemyHp")));
    ASSERT_NE(nullptr, open->getTable());
    EXPECT_EQ(0u, open->numberOfCellsInTableView(open->getTable())) << "no enemies, no rows";

    // Tab 0 outside the own town: only its picture greys.
    open->click(0);
    EXPECT_EQ(1, open->getCurrentPage());
    EXPECT_TRUE(shows(open->getTab(0)->getNormalSprite(), "castle_junbei_hui.png"));
    EXPECT_TRUE(visible(open->getMember("enemyInfoLayer")));
    EXPECT_TRUE(visible(open->getTab(1)->getPressedSprite()));
    EXPECT_FALSE(visible(open->getShop()));
}

// The data lists the player (refresh_type 1) before the vehicle (refresh_type 0), and the rows
// must come out the other way round. A vehicle's baseid picks its row in Castle_War_car; a player
// brings name, level and icon in the entry itself.
TEST_F(CastleWarTownTest, RowsShowVehiclesAheadOfPlayersAndCountDownToZero) {
    CastleWarTown* open =
        town(2, 0,
             "rank: 7 score: 260 "
             "enemy { enemyid: 5 refresh_type: 1 name: \"Lu\" level: 15 fight_capacity: 900 "
             "icon: 102 left_hp: 1000 score: 44 } "
             "enemy { enemyid: 3 refresh_type: 0 baseid: 2 left_att_time: 3 left_hp: 500 }");
    ASSERT_NE(nullptr, open);
    EXPECT_EQ("7", textOf(open->getMember("myRank")));
    EXPECT_EQ("260", textOf(open->getMember("myGrade")));
    CastleWarPlayerCell* vehicle = row(open, 0);
    CastleWarPlayerCell* player = row(open, 1);
    ASSERT_NE(nullptr, vehicle);
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(3u, vehicle->getEnemyId());
    EXPECT_EQ("Catapult", textOf(vehicle->getMember("carName")));
    // 260 is the carDamage of vehicle row 2. The user's own score in this data happens to be the
    // same number, checked above as myGrade.
    EXPECT_EQ("260", textOf(vehicle->getMember("hurtNum")));
    EXPECT_TRUE(visible(vehicle->getMember("timeNum")));
    EXPECT_FALSE(visible(vehicle->getMember("heroName")));
    ASSERT_NE(nullptr, vehicle->getHead());
    EXPECT_FLOAT_EQ(50.0f, vehicle->getHead()->getHpBar()->getPercentage()) << "500 per mille";
    // The enemy's vehicle uses the enemyCar picture "car2_s.png", while the shop shows shopArt,
    // "car2.png" for the same row.
    EXPECT_TRUE(shows(vehicle->getHead()->getIconSprite(), "car2_s.png"));
    // carColour 3 leads to quality row 3, whose txtColour "10:20:30" gives the three channels.
    EXPECT_EQ(engine::Color3B(10, 20, 30), vehicle->getMember("carName")->getColor());
    // Runs 5 s against a left_att_time of 3, so the countdown has two more seconds in which it
    // could go below zero.
    advance(5.0f);
    EXPECT_EQ("0", textOf(vehicle->getMember("timeNum"))) << "down to 0 and stays";
    EXPECT_EQ(0, vehicle->getCountdown());

    EXPECT_EQ("Lu", textOf(player->getMember("heroName")));
    EXPECT_EQ("Lv15", textOf(player->getMember("level")));
    EXPECT_EQ("900", textOf(player->getMember("fight")));
    EXPECT_EQ("44", textOf(player->getMember("rewardNum")));
    EXPECT_TRUE(shows(player->getMember("rewardIcon"), "jifen.png"));
    EXPECT_FALSE(visible(player->getMember("carName")));
    // Icon 102 is looked up in unitdata, where artRes "hero_102" gives the frame's name once
    // ".png" is added.
    EXPECT_TRUE(shows(player->getHead()->getIconSprite(), "hero_102.png"));

    // A quality colour of two parts leaves the name's colour.
    open = town(2, 0, "enemy { enemyid: 4 refresh_type: 0 baseid: 1 left_att_time: 9 }");
    CastleWarPlayerCell* ram = row(open, 0);
    ASSERT_NE(nullptr, ram);
    // Sets a colour that no table holds, so that a redraw that leaves the name alone can be told
    // from one that writes some default.
    ram->getMember("carName")->setColor(engine::Color3B(7, 8, 9));
    ram->updateBaseInfo();
    EXPECT_EQ("Ram", textOf(ram->getMember("carName")));
    EXPECT_EQ(engine::Color3B(7, 8, 9), ram->getMember("carName")->getColor());
    // The expected figure is one below the 9 in the data, and a redraw must not lower it further:
    // updateBaseInfo takes the time from the data afresh and does not count on from the last
    // figure.
    EXPECT_EQ("8", textOf(ram->getMember("timeNum"))) << "a redraw starts from the server's time again";
}

// The lock is tested first with two clicks in the same frame, then with a click after it has run
// out. The last part clicks a row whose enemy is no longer in the data.
TEST_F(CastleWarTownTest, AnAttackSendsItsEnemyOnceInTwoSecondsAndNothingForAGoneOne) {
    CastleWarTown* open = town(2, 0, "enemy { enemyid: 5 refresh_type: 1 name: \"Lu\" score: 44 }");
    CastleWarPlayerCell* player = row(open, 0);
    ASSERT_NE(nullptr, player);
    player->clickAttack(nullptr, 0);
    player->clickAttack(nullptr, 0);
    std::vector<battle::AttackEnemy> attacks = sent<battle::AttackEnemy>("battle.AttackEnemy");
    ASSERT_EQ(1u, attacks.size());
    // The request carries the enemy's entry, not just its id, so name and score are compared too.
    EXPECT_EQ(5u, attacks[0].enemy().enemyid());
    EXPECT_EQ("Lu", attacks[0].enemy().name());
    EXPECT_EQ(44u, attacks[0].enemy().score());
    advance(2.1f);
    player->clickAttack(nullptr, 0);
    EXPECT_EQ(2u, sent<battle::AttackEnemy>("battle.AttackEnemy").size()) << "the lock is gone after 2 s";

    // The redraw below may drop this row from the table. The extra reference keeps the object
    // alive for the click that follows, and the release at the end gives it back.
    player->retain();
    // Lets the two-second lock run out first. Otherwise the missing request could be the lock's
    // doing and would prove nothing about the enemy that left.
    advance(2.1f);
    town(2, 0);  // the enemy left
    player->clickAttack(nullptr, 0);
    EXPECT_EQ(2u, sent<battle::AttackEnemy>("battle.AttackEnemy").size());
    player->release();
}

TEST_F(CastleWarTownTest, RefreshAsksForPlace98AndCloseLeavesTheScene) {
    CastleWarTown* open = town(2, 0);
    ASSERT_NE(nullptr, open);
    open->clickRefresh(nullptr, 0);
    std::vector<battle::EnterScene> enters = sent<battle::EnterScene>("battle.EnterScene");
    ASSERT_EQ(1u, enters.size());
    // Refresh sends 98 as the place, not the 2 of the town that is open.
    EXPECT_EQ(98u, enters[0].place());
    open->clickClose(nullptr, 0);
    EXPECT_EQ(1u, sent<battle::LeaveScene>("battle.LeaveScene").size());
    EXPECT_EQ(nullptr, castlewar::shownPanel<CastleWarTown>());
}

// Cells 0 to 2 are the vehicles and 3 to 7 the buffs. Eight cells in three columns need 8 / 3
// rounded up, that is 3 lines.
TEST_F(CastleWarTownTest, TheShopGridHoldsVehiclesThenBuffsInThreeColumns) {
    CastleWarTownShop* goods = shop("wood_num: 40 resource_num: 120");
    ASSERT_NE(nullptr, goods);
    ASSERT_NE(nullptr, goods->getGridView());
    EXPECT_EQ(8u, goods->numberOfCellsInGird(goods->getGridView()));
    unsigned lines = 0;
    unsigned columns = 0;
    goods->cellsInGirdColumnRow(lines, columns);
    EXPECT_EQ(3u, lines);
    EXPECT_EQ(3u, columns);
    EXPECT_EQ("40", textOf(goods->getMember("woodNum")));
    EXPECT_EQ("120", textOf(goods->getMember("goodsNum")));
    // The slots show the second part of each vehicle's createReward: "960,5" gives 5 and "961,10"
    // gives 10. Row 3 has only "962", so there is no amount to write.
    EXPECT_EQ("5", textOf(goods->getMember("price1")));
    EXPECT_EQ("10", textOf(goods->getMember("price2")));
    EXPECT_EQ("0", textOf(goods->getMember("price3"))) << "a reward of one part leaves the slot";
    EXPECT_TRUE(shows(goods->getMember("moneyIcon1"), "reward_s.png"));

    CCGridViewCell* first = goods->getGridView()->gridCellAtIndex(0);
    // Index 3 is the first cell after the three vehicles, hence buff 1.
    CCGridViewCell* buff = goods->getGridView()->gridCellAtIndex(3);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, buff);
    auto* ram = dynamic_cast<CastleWarTownShopCell*>(first->getChildByTag(CastleWarTownShop::kCellTag));
    auto* b1 = dynamic_cast<CastleWarTownShopCell*>(buff->getChildByTag(CastleWarTownShop::kCellTag));
    ASSERT_NE(nullptr, ram);
    ASSERT_NE(nullptr, b1);
    EXPECT_EQ("Ram", textOf(ram->getMember("itemName")));
    // A vehicle's price is its createNeedNum, 20 for row 1; a buff's is its buyNum, 30.
    EXPECT_EQ("20", textOf(ram->getMember("price")));
    EXPECT_TRUE(shows(ram->getMember("icon"), "car1.png"));
    EXPECT_EQ("b1", textOf(b1->getMember("itemName")));
    EXPECT_EQ("30", textOf(b1->getMember("price")));
    EXPECT_EQ(engine::Color3B(254, 255, 255), b1->getMember("itemName")->getColor());

    // An empty shop still has one line.
    ZovTest::loadWholeTable(tbx::Castle_War_car(), "");
    ZovTest::loadWholeTable(tbx::Castle_War_buff(), "");
    // Emptying the tables is not enough: the counts must be taken again before the grid reports no
    // cells.
    getCastleWarData()->initTableNumInfo();
    goods->cellsInGirdColumnRow(lines, columns);
    // Rounding up 0 / 3 would give no line at all, so the grid keeps a minimum of one.
    EXPECT_EQ(1u, lines);
    EXPECT_EQ(0u, goods->numberOfCellsInGird(goods->getGridView()));
}

// The effect figure is the float product truncated: the server's ratio is a
// float, and widening it first turns 10 x 0.7 into 6.99...
TEST(CastleWarBuffEffect, TheFigureIsTheSinglePrecisionProductTruncatedAndHeldWithinInt) {
    // Truncation goes towards zero: 25 x 1.5 is 37.5 and shows 37, and 3 x 0.1 shows 0. The prefix
    // is put in front unchanged, so a negative product reads "+-25". The last four cases need the
    // value held in range before the conversion, because converting a float that does not fit an
    // int, or one that is not a number, is undefined in C++.
    struct Case {
        uint32_t value;
        float ratio;
        const char* shown;
    } cases[] = {
        {10, 0.7f, "+7"},
        {100, 0.35f, "+35"},
        {1000, 0.333f, "+333"},
        {25, 1.5f, "+37"},
        {3, 0.1f, "+0"},
        {0, 0.7f, "+0"},
        {100, -0.25f, "+-25"},
        {4294967295u, 1.0f, "+2147483647"},
        {4294967295u, -1.0f, "+-2147483648"},
        {1, std::numeric_limits<float>::infinity(), "+2147483647"},
        {1, std::numeric_limits<float>::quiet_NaN(), "+0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shown, castlewar::buffEffectText("+", c.value, c.ratio)) << c.value << " x " << c.ratio;
    }
}

// In buy_buff_data, type 1 counts diamond purchases and type 2 those with the resource. Only the
// first kind raises the diamond price: 10 + 2 x 5 = 20. The number owned adds both: 2 + 1 = 3.
TEST_F(CastleWarTownTest, ABuffIsPricedByItsDiamondPurchasesAndBoughtEitherWay) {
    CastleWarTownShop* goods = shop(
        "resource_num: 120 buy_buff_data { buffid: 1 num: 2 type: 1 } "
        "buy_buff_data { buffid: 1 num: 1 type: 2 }");
    ASSERT_NE(nullptr, goods);
    setDiamonds(77);
    goods->touchIndex(3);
    auto* buy = castlewar::shownPanel<CastleWarTownShopBuy>();
    ASSERT_NE(nullptr, buy);
    EXPECT_EQ(static_cast<engine::Node*>(goods), buy->getParent());
    EXPECT_EQ(0, buy->getIndex()) << "cell 3: buff 1";
    goods->touchIndex(5);
    EXPECT_EQ(0, buy->getIndex()) << "a second buff touch while it is open does nothing";
    // In order: buyNum 30, the diamond price 20, the 120 of the resource and the 77 diamonds the
    // player has, the number owned, and the effect 100 x 1.5 = 150 with the ratio from kCities.
    EXPECT_EQ(
        (std::vector<std::string>{"30", "20", "120", "77", "（已拥有的数量：3）", "attack+150"}),
        (std::vector<std::string>{textOf(buy->getMember("price1")), textOf(buy->getMember("price2")),
                                  textOf(buy->getMember("price3")), textOf(buy->getMember("price4")),
                                  textOf(buy->getMember("ownNum")), textOf(buy->getMember("itemDesc"))}));
    // New city data brings only a ratio. The test redraws the open panel itself, and 100 x 0.333
    // then shows as 33.
    ASSERT_TRUE(deliver(castleWarReply<battle::CityBattleCityData>("ratio: 0.333")));
    buy->updateBaseInfo();
    EXPECT_EQ("attack+33", textOf(buy->getMember("itemDesc")));

    // Tag 1 pays with the resource.
    buy->pressBuy(CastleWarTownShopBuy::kResourceTag);
    EXPECT_EQ(nullptr, castlewar::shownPanel<CastleWarTownShopBuy>());
    EXPECT_TRUE(GuiManager::instance()->isLoadingShown());
    std::vector<battle::BuyBuff> buys = sent<battle::BuyBuff>("battle.BuyBuff");
    ASSERT_EQ(1u, buys.size());
    EXPECT_EQ(1u, buys[0].id());
    // The button's tag and the request's buy_type run opposite ways: the resource button has tag 1
    // and sends 2, the diamond button has tag 2 and sends 1. The request's numbering is the one
    // buy_buff_data uses.
    EXPECT_EQ(2u, buys[0].buy_type());
    // No reply is delivered to end the loading panel, so it is removed by hand. If it stayed, the
    // same check further down would pass without a new request.
    GuiManager::instance()->removeLoadingPanel(true);

    // Tag 2 asks through the prompt; too few diamonds bring the hint instead.
    struct Case {
        uint32_t diamonds;
        bool sends;
    };
    // Both sides of the limit for a price of 20: with 19 diamonds it fails, with exactly 20 it
    // succeeds. No new purchase data arrives in between, so the price is the same in both rounds.
    for (const Case& c : {Case{19, false}, Case{20, true}}) {
        setDiamonds(c.diamonds);
        goods->touchIndex(3);
        buy = castlewar::shownPanel<CastleWarTownShopBuy>();
        ASSERT_NE(nullptr, buy);
        buy->pressBuy(CastleWarTownShopBuy::kDiamondTag);
        auto* prompt = castlewar::shownPanel<CastleWarPayTips>();
        ASSERT_NE(nullptr, prompt);
        EXPECT_EQ(static_cast<engine::Node*>(goods), prompt->getParent());
        EXPECT_EQ(20, prompt->getPrice());
        // The gateway's list still holds the earlier resource purchase, so the count is taken just
        // before the confirmation and compared after it. Pressing the diamond button has only
        // opened the prompt.
        const size_t before = sent<battle::BuyBuff>("battle.BuyBuff").size();
        prompt->clickSure(nullptr, 0);
        EXPECT_EQ(nullptr, castlewar::shownPanel<CastleWarPayTips>());
        buys = sent<battle::BuyBuff>("battle.BuyBuff");
        gachaHintCash* hint = nullptr;
        // The hint is looked for among the shop's direct children, and the first one found is
        // kept.
        for (engine::Node* child : goods->getChildren()) {
            hint = hint != nullptr ? hint : dynamic_cast<gachaHintCash*>(child);
        }
        if (c.sends) {
            ASSERT_EQ(before + 1, buys.size());
            EXPECT_EQ(1u, buys.back().id());
            EXPECT_EQ(1u, buys.back().buy_type());
            EXPECT_TRUE(GuiManager::instance()->isLoadingShown());
            GuiManager::instance()->removeLoadingPanel(true);
        } else {
            EXPECT_EQ(before, buys.size()) << "nothing sent";
            ASSERT_NE(nullptr, hint);
            EXPECT_EQ(10, hint->getZOrder());
            // Takes the hint away so that it does not lie over the shop in the next round.
            hint->removeFromParent();
        }
    }
}

// Follows a vehicle from the shop cell through the build panel and the server's reply to the tip,
// and from there to the reward panel. Each reply is delivered by the test, so its id need not
// match the vehicle asked for.
TEST_F(CastleWarTownTest, AVehicleIsBuiltAndItsTipLeadsToTheReward) {
    CastleWarTownShop* goods = shop("wood_num: 33");
    ASSERT_NE(nullptr, goods);
    goods->touchIndex(0);
    auto* build = castlewar::shownPanel<CastleWarTownShopCreate>();
    ASSERT_NE(nullptr, build);
    // 20 is the createNeedNum of row 1 and 33 the wood the player has.
    EXPECT_EQ((std::vector<std::string>{"Ram", "hits gates", "20", "33"}),
              (std::vector<std::string>{
                  textOf(build->getMember("itemName")), textOf(build->getMember("itemDesc")),
                  textOf(build->getMember("moneyNum1")), textOf(build->getMember("moneyNum2"))}));
    goods->touchIndex(1);
    EXPECT_EQ(0, build->getIndex()) << "a second vehicle touch while it is open does nothing";
    build->clickSure(nullptr, 0);
    EXPECT_EQ(nullptr, castlewar::shownPanel<CastleWarTownShopCreate>());
    std::vector<battle::MakeVehicle> made = sent<battle::MakeVehicle>("battle.MakeVehicle");
    ASSERT_EQ(1u, made.size());
    // The panel's index 0 becomes the table id 1 in the request.
    EXPECT_EQ(1u, made[0].id());

    struct Case {
        uint32_t seconds;
        const char* shown;
    };
    // Minutes and seconds have at least two digits and there is no hour part: 125 is 2 x 60 + 5,
    // and 3600 stays 60 minutes.
    for (const Case& c : {Case{125, "02分05秒"}, Case{0, "00分00秒"}, Case{3600, "60分00秒"}}) {
        // The city data has to come before the MakeVehicle reply, because the tip's remaining time
        // is taken from left_refresh_vehicle_time when it is drawn.
        ASSERT_TRUE(deliver(castleWarReply<battle::CityBattleCityData>("left_refresh_vehicle_time: " +
                                                                       std::to_string(c.seconds))));
        ASSERT_TRUE(deliver(castleWarReply<battle::MakeVehicle>("ret: 0 id: 2")));
        auto* tip = castlewar::shownPanel<CastleWarCarCreatedTips>();
        ASSERT_NE(nullptr, tip);
        EXPECT_EQ(c.shown, textOf(tip->getMember("restTime")));
        EXPECT_EQ("Catapult", textOf(tip->getMember("carName")));
        EXPECT_TRUE(shows(tip->getMember("icon"), "car2.png"));
    }
    // The tip of the last round is still open when this reply with another id comes in.
    ASSERT_TRUE(deliver(castleWarReply<battle::MakeVehicle>("ret: 0 id: 1")));
    int tips = 0;
    for (engine::Node* child : goods->getChildren()) {
        tips += dynamic_cast<CastleWarCarCreatedTips*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(1, tips) << "one tip, the later vehicle";
    auto* tip = castlewar::shownPanel<CastleWarCarCreatedTips>();
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ("Ram", textOf(tip->getMember("carName")));

    // The tip fetched before this reply is used again after it, so the test counts on the open tip
    // taking over the new vehicle and not being replaced by another object.
    ASSERT_TRUE(deliver(castleWarReply<battle::MakeVehicle>("ret: 0 id: 2")));
    tip->clickSure(nullptr, 0);
    EXPECT_EQ(nullptr, castlewar::shownPanel<CastleWarCarCreatedTips>());
    auto* reward = castlewar::shownPanel<CastleWarTownShopOrder>();
    ASSERT_NE(nullptr, reward);
    EXPECT_EQ(static_cast<engine::Node*>(goods), reward->getParent());
    // Here the index is the vehicle's id, 2 as in the reply, unlike the build panel, where cell 0
    // stands for id 1.
    EXPECT_EQ(2, reward->getIndex());
    ASSERT_NE(nullptr, reward->getHead());
    // The item is the first part of row 2's createReward, "961,10".
    EXPECT_EQ(961u, reward->getHead()->getItemId()) << "row 2's reward item";
    reward->clickSure(nullptr, 0);
    EXPECT_EQ(nullptr, castlewar::shownPanel<CastleWarTownShopOrder>());
}

}  // namespace
