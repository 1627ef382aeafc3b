// The star-up page in a session against the loopback gateway, over its
// fixture layouts: the star rows and talents of the card drawn, the hero
// details' page 6, the preview (2019), confirm (2020, checked byte for byte
// at the gateway) with its locks, the result (2021) through the small star
// effect to the result panel and back (2018 again, script event 36), and a
// star-up wait that ends without a result; the result panels; the material
// panels; the material sources with their stage locks and text sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "AnimateNode.h"
#include "BagReplies.h"
#include "CardCmdListener.h"
#include "CardData.h"
#include "CardReplies.h"
#include "CardScreenSupport.h"
#include "CardUiServices.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/MainServicesFakes.h"
#include "Classes/main/RecordingMainPanels.h"
#include "CommonMaterialPanel.h"
#include "FeatureCmds.h"
#include "GamePassInfo.h"
#include "HeroInfoPanel.h"
#include "LabelDrawing.h"
#include "MonEvoAniPanel.h"
#include "MonEvoAniPlayPanel.h"
#include "MonEvoMainPanel.h"
#include "MonEvoMaterialGetCell.h"
#include "MonEvoMaterialGetPanel.h"
#include "MonEvoMaterialInfo.h"
#include "MonEvoSmallAni.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "NetErrorManager.h"
#include "NewEvoMaterialPanel.h"
#include "QianLi_data.pb.h"
#include "SingleItemIcon.h"
#include "SoloPassData.h"
#include "SpecialMaterialPanel.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "copy.pb.h"
#include "droplistdata.pb.h"
#include "engine/core/EngineLog.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ControlButton.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "newmassive.pb.h"
#include "notifymanager.h"
#include "star_effect_data.pb.h"
#include "support/TableLoad.h"
#include "taskControlManager.h"
#include "unitdata.pb.h"
#include "unitevolution.pb.h"

namespace {

using cardscreen::pressOn;
using cardscreen::shown;
using cardscreen::text;
using cardscreen::toasts;

using loopservers::Bytes;

// A null node yields false, so a member missing from a layout fails the colour check and does not
// crash the test. The check covers red, green and blue; opacity is not looked at.
bool colour(engine::Node* node, int r, int g, int b) {
    return node != nullptr && node->getColor().r == r && node->getColor().g == g && node->getColor().b == b;
}

// Heroes: 101 plan 1 (stars 0-5, talents at 2 and 4, voices 7001:7002),
// 102 no plan, 103 plan 3 (0-7), 104 plan 4 (0-9), 105 plan 5 (0-3), 106
// plan 6 (0-5) without talents.
const char* const kHeroes = R"(
    datas { tbxid: 101 id: 101 name: "苍岚" quality: 2 artRes: "hero101" evolution: 1 starEffect: 1
            normalVoice: "7001:7002" }
    datas { tbxid: 102 id: 102 name: "华雄" quality: 1 artRes: "hero102" }
    datas { tbxid: 103 id: 103 name: "吕布" quality: 3 artRes: "hero103" evolution: 3 }
    datas { tbxid: 104 id: 104 name: "貂蝉" quality: 1 artRes: "hero104" evolution: 4 }
    datas { tbxid: 105 id: 105 name: "张角" quality: 1 artRes: "hero105" evolution: 5 }
    datas { tbxid: 106 id: 106 name: "典韦" quality: 1 artRes: "hero106" evolution: 6 }
)";

// Builds the star-up table as text, with ids of plan x 10000 + star: hero 101 has plan 1, so star
// 1 is row 10001 and needs two of item 900 and three of 901. The last row of a plan sets the
// highest star the tests expect, for instance 7 for plan 3.
std::string evolutionRows() {
    std::string rows;
    // Rows made here are of evolutionType 1. The material test appends its own row 10001 after
    // this text when it needs other materials or type 2.
    const auto row = [&rows](uint32_t id, const std::string& part, uint32_t effect) {
        rows += "datas { tbxid: " + std::to_string(id) + " id: " + std::to_string(id) +
                " evolutionType: 1 evolutionPart: \"" + part + "\" effectId: " + std::to_string(effect) +
                " }\n";
    };
    for (uint32_t star = 0; star <= 5; ++star) {
        // Star 0 of plan 1 has no materials. Effect 701 sits on star 2 and 702 on star 4, so a
        // card at star 3 has one talent reached and one still ahead; plan 6 has the same stars
        // with effect 0 throughout.
        row(10000 + star, star == 0 ? "" : "900,2;901,3", star == 2 ? 701 : star == 4 ? 702 : 0);
        row(60000 + star, "900,1", 0);
    }
    for (uint32_t star = 0; star <= 7; ++star) {
        row(30000 + star, "900,1", 0);
    }
    for (uint32_t star = 0; star <= 9; ++star) {
        row(40000 + star, "900,1", 0);
    }
    for (uint32_t star = 0; star <= 3; ++star) {
        row(50000 + star, "900,1", 0);
    }
    // The result panel's talents: by base id x 10000 + the new star.
    row(1010003, "", 0);
    // 101 x 10000 + 4 = 1010004, keyed by the hero's base id, while the page's talent rows 10002
    // and 10004 are keyed by the plan. Both lead to effect 702, so page and result panel must
    // agree on the talent text.
    row(1010004, "", 702);
    return rows;
}

// Fixture for a logged-in session: SetUp() fills the tables, logs in and registers the recorders,
// the helpers deliver server commands or read what the gateway received, and TearDown() undoes it
// in roughly the reverse order. Network traffic moves through pumpFor() and pumpUntil(), animation
// and timers through frames(); a test that waits for both has to run both.
class MonEvoRoad : public PropertyRoadTest {
  protected:
    // Adding the main recordings to the suite is what makes GuiManager build the recording main
    // UI, which SetUp() needs for its cast to succeed.
    static void SetUpTestSuite() { setUpSuite(&MainTest::addMainRecordings); }

    // Records the calls that card screens make on their outside services. The lists grow over a
    // whole test, so a test clears the one it is about to count.
    struct Services : card::CardUiServices {
        std::vector<int> effects;
        std::vector<std::pair<uint32_t, int>> shares;
        void playEffect(int soundId) override { effects.push_back(soundId); }
        void shareStar(Panel*, uint32_t heroId, int star) override { shares.emplace_back(heroId, star); }
        void showSoloStageEntry(unsigned stageId) override { soloEntries.push_back(stageId); }
        std::vector<unsigned> soloEntries;
    };
    // Records sounds asked for through the card command listener. They are kept apart from
    // Services::effects, so a sound from a reply and a voice from a panel cannot be mistaken for
    // each other.
    struct Sounds : CardCmdListener {
        std::vector<int> played;
        void playSound(int soundId) override { played.push_back(soundId); }
    };

    // The tables are filled before the base SetUp() and the login, so whatever reads them from
    // then on finds these rows.
    void SetUp() override {
        ZovTest::loadWholeTable(tbx::unitdata(), kHeroes);
        ZovTest::loadWholeTable(tbx::unitevolution(), evolutionRows());
        ZovTest::loadWholeTable(tbx::star_effect_data(), R"(
            datas { tbxid: 701 id: 701 description: "生命+5%" }
            datas { tbxid: 702 id: 702 description: "攻击+8%" }
        )");
        // Quality 2 is hero 101's quality, so its txtColour 10:20:30 is the colour the tests
        // expect on that hero's name; q2.png is likewise the frame expected around item 901, which
        // has level 2.
        ZovTest::loadWholeTable(tbx::itemlistquality(), R"(
            datas { tbxid: 1 id: 1 frameBig: "q1.png" txtColour: "1:2:3" }
            datas { tbxid: 2 id: 2 frameBig: "q2.png" txtColour: "10:20:30" miaoBianColour: "4:5:6" }
        )");
        // The items cover the kinds of source: 900 is dropped by stages, 901 has just a jump, 950
        // lists two text sources with two matching jumps, and 951 has a source text that is
        // present but empty.
        ZovTest::loadWholeTable(tbx::itemlistdata(), R"(
            datas { tbxid: 900 item_id: 900 id: 900 name: "经验丹" itemPic: "i900.png" level: 1 description: "升星用" }
            datas { tbxid: 901 item_id: 901 id: 901 name: "体力丹" itemPic: "i901.png" level: 2 getGoTo: "22" }
            datas { tbxid: 950 item_id: 950 id: 950 name: "将魂" getTXT: "招募;;抢夺" getGoTo: "2;10" }
            datas { tbxid: 951 item_id: 951 id: 951 name: "令牌" getTXT: "" }
        )");
        // Chapter 11 (elite type 1, stages 1101-1103, none starred), 12
        // (level 30, stage 1201), 13 (type 3, stages 1301 starred and 1302
        // not), 14 (stage 1401).
        ZovTest::loadWholeTable(tbx::mapcopydata(), R"(
            datas { tbxid: 11 id: 11 areaId: "[1101,1102,1103]" Type: 1 }
            datas { tbxid: 12 id: 12 areaId: "[1201]" Type: 2 level: 30 }
            datas { tbxid: 13 id: 13 areaId: "[1301,1302]" Type: 3 }
            datas { tbxid: 14 id: 14 areaId: "[1401]" Type: 2 }
        )");
        ZovTest::loadWholeTable(tbx::mapdata(), R"(
            datas { tbxid: 1101 id: 1101 name: "桃园" drop: 1 }
            datas { tbxid: 1102 id: 1102 name: "黄巾" drop: 1 }
            datas { tbxid: 1103 id: 1103 name: "虎牢" drop: 1 }
            datas { tbxid: 1201 id: 1201 name: "官渡" drop: 2 }
            datas { tbxid: 1301 id: 1301 name: "赤壁" }
            datas { tbxid: 1302 id: 1302 name: "夷陵" }
            datas { tbxid: 1401 id: 1401 name: "街亭" drop: 3 }
            datas { tbxid: 1501 id: 1501 name: "祁山" pre_id: 1401 drop: 3 }
        )");
        // Drop list 1 holds item 900 and is used by stages 1101, 1102 and 1103, which is why the
        // source list for 900 has three rows. Lists 2 and 3 drop other items, so their stages must
        // stay out of it.
        ZovTest::loadWholeTable(tbx::droplistdata(), R"(
            datas { tbxid: 1 id: 1 dropItemId: "900,0" }
            datas { tbxid: 2 id: 2 dropItemId: "960,0" }
            datas { tbxid: 3 id: 3 dropItemId: "961,0" }
        )");
        // Pass progress is dropped here and again at the end of TearDown(), so stars earned in one
        // test do not open stages in the next.
        GamePassInfo::destroy();
        PropertyRoadTest::SetUp();
        loopservers::Config config;
        // Level 25 lies below the 30 that chapter 12 asks for, which gives the level lock its
        // case. It must be configured before the login.
        config.level = 25;
        configure(config);
        logInRunning();
        pumpFor(60);
        engine::Director::getInstance()->mainLoop(0.0f);
        // The cast gives null when the main UI is not the recording one, and the assertion then
        // ends SetUp() before a test can use _frame.
        _frame = dynamic_cast<MainTest::RecordingGameMainUi*>(
            GuiManager::instance()->createPanel(GameMainUi::msClassTypeName, false));
        ASSERT_NE(nullptr, _frame);
        // Stage 1301 is the one pass reported, so 1302 in the same chapter stays unstarred and
        // keeps the chapter after it locked.
        ASSERT_TRUE(deliver(loopservers::passMapList({{1301, 1, 3}}, 1)));
        card::setCardUiServices(&_services);
        setCardCmdListener(&_sounds);
        // Drops notices raised during login, so that the toasts counted later come from the test's
        // own steps.
        notifymanager::instance()->clear();
        makeFrames();
    }
    void TearDown() override {
        // Both recorders are members of this fixture and were registered by address, so they are
        // unregistered first; panels torn down below would otherwise still reach them as the
        // fixture goes away.
        card::setCardUiServices(nullptr);
        setCardCmdListener(nullptr);
        // Gives back the reference that hero() took. The panel is detached from the scene before
        // that, so the scene does not keep it.
        if (_hero != nullptr) {
            _hero->removeFromParent();
            _hero->release();
            _hero = nullptr;
        }
        static const char* const kPanels[] = {
            "MonEvoMainPanel",    "HeroInfoPanel",          "MonEvoSmallAni",
            "MonEvoAniPlayPanel", "MonEvoMaterialGetPanel", "MonEvoMaterialInfo",
            "GachaPanel",         "EnterBattleTips",        "GameMainUi"};
        // Panels still on a scene or inside another panel are detached before removePanels() drops
        // them. The main UI is left out of this step and goes with removePanels() alone.
        for (const char* name : kPanels) {
            Panel* panel = GuiManager::instance()->getPanel(name);
            if (panel != nullptr && panel->getParent() != nullptr && std::string(name) != "GameMainUi") {
                panel->removeFromParent();
            }
        }
        removePanels(kPanels);
        PropertyRoadTest::TearDown();
        GamePassInfo::destroy();
        // The tables are emptied after the base TearDown(), once the session has ended. The unary
        // plus turns each captureless lambda into a plain function pointer, which gives the braced
        // list one element type to loop over.
        for (auto* unload : {+[] { ZovTest::loadTable(tbx::unitdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::unitevolution(), ""); },
                             +[] { ZovTest::loadTable(tbx::star_effect_data(), ""); },
                             +[] { ZovTest::loadTable(tbx::itemlistquality(), ""); },
                             +[] { ZovTest::loadTable(tbx::itemlistdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::mapcopydata(), ""); },
                             +[] { ZovTest::loadTable(tbx::mapdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::droplistdata(), ""); }}) {
            unload();
        }
        // The sprite frame cache is shared by the whole process, so the names added by
        // makeFrames() are taken out again. A frame added without being noted in _frameNames would
        // stay for later tests.
        for (const std::string& name : _frameNames) {
            engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
        }
    }

    // The star pictures and the empty frames, so a test sees which one shows.
    void makeFrames() {
        auto* image = new engine::Image();
        // Four pixels of four bytes each make the 16 bytes of a 2 x 2 picture. They are zero,
        // since the tests care about which frame is set and not about how it looks.
        const unsigned char rgba[16] = {};
        ASSERT_TRUE(image->initWithRawData(rgba, 2, 2));
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
        image->release();
        for (int n = 1; n <= 9; ++n) {
            _frameNames.push_back("mix_star" + std::to_string(n) + ".png");
        }
        // These names have to match what the code under test looks up: q1.png and q2.png come from
        // the quality rows, hero101.png is hero 101's artRes with its extension, and the first two
        // are the empty frames.
        for (const char* name : {"XQ_zhuangbeidi.png", "box_empty.png", "hero101.png", "q1.png", "q2.png"}) {
            _frameNames.emplace_back(name);
        }
        for (const std::string& name : _frameNames) {
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false, engine::Vec2(0, 0),
                                            engine::Size(2, 2)),
                name);
        }
    }
    // A missing member, or one that is not a sprite, counts as not showing the frame. The frame is
    // looked up by name, so this is meant for names that makeFrames() has put in the cache.
    static bool showing(engine::Node* sprite, const std::string& frame) {
        auto* s = dynamic_cast<engine::Sprite*>(sprite);
        return s != nullptr &&
               s->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame));
    }

    // Each line of the fixture text is one card: id names the card itself, which the star-up
    // requests carry, and baseid names its hero, so several cards may share a baseid.
    bool cards(const std::string& fixture) { return deliver(loopservers::cardListCommand(50, fixture)); }
    // A later call updates the stacks it names and leaves the others as they were. After 900 x 2
    // and 901 x 2, sending just thisid=2 with num=3 leaves two of 900 and three of 901.
    bool bag(const std::string& fixture) { return deliver(loopservers::refreshObjectCommand(fixture)); }
    // The page on its own, on the running scene (it sends 2018 as it enters).
    MonEvoMainPanel* page(uint64_t evolving) {
        // The evolving id has to be set before the page reaches the scene, because the page sends
        // its preview request on entering and takes the card from this id.
        MonsterCardManager::instance()->setEvolvingId(evolving);
        auto* made =
            dynamic_cast<MonEvoMainPanel*>(GuiManager::instance()->getOrCreatePanel("MonEvoMainPanel"));
        EXPECT_NE(nullptr, made);
        // The manager may hand back a page that already has a parent, and a node must not be added
        // twice.
        if (made != nullptr && made->getParent() == nullptr) {
            engine::Director::getInstance()->getRunningScene()->addChild(made);
        }
        return made;
    }
    // The hero details are made on first use and put on the scene once. The extra reference keeps
    // the panel and its star-up page alive after the panel closes itself, which the star-up test
    // relies on.
    HeroInfoPanel* hero() {
        if (_hero == nullptr) {
            _hero = dynamic_cast<HeroInfoPanel*>(GuiManager::instance()->getOrCreatePanel("HeroInfoPanel"));
            EXPECT_NE(nullptr, _hero);
            if (_hero != nullptr) {
                _hero->retain();
                engine::Director::getInstance()->getRunningScene()->addChild(_hero);
            }
        }
        return _hero;
    }
    // Returns the preview requests the gateway has received so far in the session, as a new vector
    // at each call. Since they add up, tests take the count before a step and compare against it.
    std::vector<loopservers::CardIdRequest> previews() {
        return loopservers::evolutionPropRequests(*_gateway);
    }
    std::vector<loopservers::CardIdRequest> starUps() {
        return loopservers::evolutionCardRequests(*_gateway);
    }
    // The request's bytes: its id, the card id at 10, then only the batch's zero pad.
    static void expectRequest(const loopservers::CardIdRequest& request, uint8_t low, uint64_t card) {
        // Shared check for the two requests that carry a card id. A failing ASSERT inside leaves
        // just this helper; the calling test runs on.
        EXPECT_TRUE(request.ok);
        EXPECT_EQ(card, request.id);
        // The ten bytes in front and the eight of the card id give 18. Up to seven pad bytes may
        // follow, hence 25, and a shorter body has to stop here because the lines below index into
        // it.
        ASSERT_GE(request.body.size(), 18u) << "18 bytes and the batch pad";
        EXPECT_LE(request.body.size(), 25u);
        // The request id is stored low byte first: E2 07 reads as 0x07E2 = 2018, and E4 07 as
        // 0x07E4 = 2020. The high byte is the same for both, so callers pass the low one.
        EXPECT_EQ(low, request.body[0]);
        EXPECT_EQ(0x07, request.body[1]);
        for (int i = 0; i < 8; ++i) {
            // The card id is little endian as well: 1001 is 0x3E9, so bytes 10 and 11 are E9 and
            // 03 and the next six are zero.
            EXPECT_EQ(static_cast<uint8_t>(card >> (8 * i)), request.body[10 + static_cast<size_t>(i)]) << i;
        }
        for (size_t i = 18; i < request.body.size(); ++i) {
            EXPECT_EQ(0, request.body[i]) << "pad byte " << i;
        }
    }
    // Runs n frames of a thirtieth of a second, which moves actions and scheduled updates by a
    // known time whatever the machine's speed. The network is pumped separately.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Director::getInstance()->mainLoop(1.0f / 30.0f);
        }
    }

    // Borrowed from GuiManager; the fixture takes no reference and removePanels() ends it.
    MainTest::RecordingGameMainUi* _frame = nullptr;
    // Holds one reference of its own once hero() has run, and stays null in tests that do not open
    // the hero details.
    HeroInfoPanel* _hero = nullptr;
    Services _services;
    Sounds _sounds;
    // Every name makeFrames() adds to the shared cache, kept so TearDown() can remove exactly
    // those.
    std::vector<std::string> _frameNames;
};

// One page is redrawn for card after card, so a star or picture left over from the previous card
// would show up in the next case's counts.
TEST_F(MonEvoRoad, StarRowsFollowTheStarAndTheHerosHighestStar) {
    ASSERT_TRUE(
        cards("id=1 baseid=101 star=5\nid=2 baseid=101 star=3\nid=3 baseid=103 star=5\n"
              "id=4 baseid=103 star=6\nid=5 baseid=105 star=1\n"));
    MonEvoMainPanel* p = page(1);
    ASSERT_NE(nullptr, p);
    const auto m = [p](const std::string& name) { return p->getMember(name); };
    // Counts the shown slots of a row by name, 1 to 5. It says how many are visible, not which;
    // the checks after the loop look at single slots.
    const auto count = [&m](const char* row) {
        int n = 0;
        for (int i = 1; i <= 5; ++i) {
            n += shown(m(row + std::to_string(i))) ? 1 : 0;
        }
        return n;
    };
    // The empty stars lie under the full ones, so their count is the number of slots and not of
    // stars missing: 3 of 5 gives five empty and three full. The later row repeats the current
    // stars and the glow marks the one to gain. Beyond five stars a side switches from the row to
    // a single numbered picture.
    struct Case {
        uint64_t card;
        int oriFull, oriEmpty, laterFull, laterEmpty;
        bool glow;
        const char* before;  // tooManyStarBefore's picture, "" hidden
        const char* after;   // tooManyStarLate's
    } const cases[] = {
        {1, 5, 5, 0, 5, false, "", ""},                            // 5 of 5
        {2, 3, 5, 3, 5, true, "", ""},                             // 3 of 5
        {3, 5, 5, 0, 0, false, "", "mix_star6.png"},               // 5 of 7
        {4, 0, 0, 0, 0, false, "mix_star6.png", "mix_star7.png"},  // 6 of 7
        {5, 1, 3, 1, 3, true, "", ""},                             // 1 of 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        MonsterCardManager::instance()->setEvolvingId(c.card);
        p->updateCardBaseInfo();
        EXPECT_EQ(c.oriFull, count("oriFullStars"));
        EXPECT_EQ(c.oriEmpty, count("oriEmptyStar"));
        EXPECT_EQ(c.laterFull, count("laterFullStars"));
        EXPECT_EQ(c.laterEmpty, count("laterEmptyStar"));
        EXPECT_EQ(c.glow, shown(p->getGlow()));
        // The first character tells an empty name from a real one, so "" stands for a hidden
        // picture and no frame is compared for it.
        EXPECT_EQ(*c.before != 0, shown(m("tooManyStarBefore")));
        EXPECT_EQ(*c.after != 0, shown(m("tooManyStarLate")));
        if (*c.before != 0) {
            EXPECT_TRUE(showing(m("tooManyStarBefore"), c.before));
        }
        if (*c.after != 0) {
            EXPECT_TRUE(showing(m("tooManyStarLate"), c.after));
        }
        // This is a separate member from the numbered laterEmptyStar1 to 5 counted above, and it
        // stays hidden whatever the star.
        EXPECT_FALSE(shown(m("laterEmptyStars")));
    }
    // 1 of 3: slots 4 and 5 of both rows are gone; the glow on the second star.
    for (const char* row : {"oriFullStars", "oriEmptyStar", "laterFullStars", "laterEmptyStar"}) {
        EXPECT_FALSE(shown(m(std::string(row) + "4")));
        EXPECT_FALSE(shown(m(std::string(row) + "5")));
    }
    // At star 1 the star to gain is 1 + 1 = 2, so the glow has to share its position with slot 2
    // of the later row.
    EXPECT_EQ(m("laterFullStars2")->getPosition(), p->getGlow()->getPosition());
    EXPECT_TRUE(shown(m("maxStarLayer")));

    // At the maximum: the after side, confirm and the materials go.
    MonsterCardManager::instance()->setEvolvingId(1);
    p->updateCardBaseInfo();
    for (const char* later : {"laterLevel", "laterBlood", "laterAttack", "laterDefence", "laterHeroName"}) {
        EXPECT_FALSE(shown(m(later))) << later;
    }
    auto* confirm = dynamic_cast<engine::ControlButton*>(m("ensureEvoBtn"));
    ASSERT_NE(nullptr, confirm);
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_FALSE(shown(confirm));
    EXPECT_FALSE(shown(m("adjustLayer")));
    EXPECT_TRUE(shown(m("topLevelLabel")));
    EXPECT_FALSE(shown(m("maxStarLayer")));
    EXPECT_FALSE(shown(p->getNewMaterialPanel())) << "the item materials hide at the highest star";
}

TEST_F(MonEvoRoad, TalentRowsShowTheHerosStarTalentsAndAViewedCardLeavesNoneBehind) {
    ASSERT_TRUE(
        cards("id=1 baseid=101 star=3 level=20 hp=900 attack=80 defend=60\nid=2 baseid=106 star=1\n"));
    // Taken before the page exists, because entering the scene is what sends the request.
    const size_t before = previews().size();
    MonEvoMainPanel* p = page(1);
    ASSERT_NE(nullptr, p);
    // Entering sends one 2018 for the evolving card.
    ASSERT_TRUE(pumpUntil([&] { return previews().size() > before; }, 3000));
    // Goes on pumping after the first request has arrived, so that a second one would have time to
    // come in and break the exact count below.
    pumpFor(50);
    ASSERT_EQ(before + 1, previews().size());
    expectRequest(previews().back(), 0xE2, 1);
    // The talent texts count from 0 and their star pictures from 1, so row k belongs to picture k
    // + 1: starInborn0 stands beside downStar1.
    const auto row = [p](int k) { return p->getMember("starInborn" + std::to_string(k)); };
    const auto star = [p](int k) { return p->getMember("downStar" + std::to_string(k + 1)); };
    // The card has 3 stars: the talent of star 2 is reached and drawn green, the one of star 4 is
    // still ahead and drawn grey. Rows without a talent show the filler text in the same grey.
    EXPECT_EQ("生命+5%", text(row(0)));
    EXPECT_TRUE(colour(row(0), 0, 255, 0)) << "star 2 is reached";
    EXPECT_TRUE(showing(star(0), "mix_star2.png"));
    EXPECT_EQ("攻击+8%", text(row(1)));
    EXPECT_TRUE(colour(row(1), 166, 166, 166)) << "star 4 is ahead";
    EXPECT_TRUE(showing(star(1), "mix_star4.png"));
    for (int k = 2; k < MonEvoMainPanel::kTalentRows; ++k) {
        EXPECT_EQ("无", text(row(k))) << k;
        EXPECT_TRUE(colour(row(k), 166, 166, 166)) << k;
    }
    EXPECT_EQ("苍岚", text(p->getMember("oriHeroName")));
    EXPECT_TRUE(colour(p->getMember("laterHeroName"), 10, 20, 30));
    EXPECT_EQ("20", text(p->getMember("laterLevel")));
    // Compared with the card's own getMainHp() and not with the 900 of the fixture, so the check
    // follows whatever the card counts into its main value.
    EXPECT_EQ(std::to_string(MonsterCardManager::instance()->getCardById(1)->getMainHp()),
              text(p->getMember("oriBlood")));

    // A preview for another evolving card (the hero details moved on)
    // redraws the page for that card first.
    MonsterCardManager::instance()->setEvolvingId(2);
    ASSERT_TRUE(deliver(loopservers::evolutionPropCommand("id=2 baseid=106 star=2 hp=500")));
    EXPECT_EQ("典韦", text(p->getMember("oriHeroName")));
    EXPECT_EQ("500", text(p->getMember("laterBlood")));

    // A hero without talents: nine grey "无".
    MonsterCardManager::instance()->setEvolvingId(2);
    p->updateCardBaseInfo();
    for (int k = 0; k < MonEvoMainPanel::kTalentRows; ++k) {
        EXPECT_EQ("无", text(row(k))) << k;
        EXPECT_TRUE(colour(row(k), 166, 166, 166)) << k;
    }

    // Another player's card after the own one: its rows only, no confirm,
    // no materials.
    MonsterCardManager::instance()->setEvolvingId(1);
    p->updateCardBaseInfo();
    MonsterCard viewed;
    viewed.setBaseId(106);
    viewed.setStar(2);
    // The viewed card is a plain object that is not in the card store, so the page has to draw it
    // from the argument and not from the evolving id.
    p->updatePvpCardBaseInfo(&viewed);
    for (int k = 0; k < MonEvoMainPanel::kTalentRows; ++k) {
        EXPECT_EQ("无", text(row(k))) << "no talent of the card before, row " << k;
    }
    EXPECT_FALSE(shown(p->getMember("ensureEvoBtn")));
    EXPECT_FALSE(shown(p->getNewMaterialPanel()));
}

// Follows one star-up through its states: page opened, preview drawn, confirm refused, confirm
// sent and locked, result stored, small effect, result panel, closed. A second confirm is then
// left unanswered, to show that the locks also end when the wait does.
TEST_F(MonEvoRoad, TheHeroDetailsPage6RunsTheWholeStarUp) {
    // The script function notes its arguments as "id:star" in a global list, which is read back
    // after the result panel closes.
    ASSERT_TRUE(
        engine::LuaEngine::getInstance()->executeString(
            "starUps = {} function IncreaseStarOK(id, star) starUps[#starUps + 1] = id .. ':' .. star end") ==
        0);
    ASSERT_TRUE(cards("id=1001 baseid=101 star=2 level=30 hp=900 attack=80 defend=60\n"));
    // The step from star 2 needs two of 900 and three of 901. With two of each, the confirm is one
    // piece short.
    ASSERT_TRUE(bag("thisid=1 baseid=900 num=2\nthisid=2 baseid=901 num=2\n"));
    hero()->updateBaseInfo(1001, false);
    const size_t before = previews().size();
    // The button with tag 51 opens page 6. The card was set just before, since the star-up page
    // works on the card the hero details show.
    hero()->buttonCallback(pressOn(51), 0);
    ASSERT_TRUE(hero()->isPage6Vis());
    MonEvoMainPanel* p = hero()->getShengXingPanel();
    ASSERT_NE(nullptr, p);
    ASSERT_TRUE(p->isRunning()) << "on the hero details' page 6";
    EXPECT_EQ(MonEvoMainPanel::openPage(), p);
    EXPECT_TRUE(showing(p->getMember("oriFullStars2"), "mix_star1.png") ||
                shown(p->getMember("oriFullStars2")));
    EXPECT_EQ(2, [p] {
        int n = 0;
        for (int i = 1; i <= 5; ++i) {
            n += shown(p->getMember("oriFullStars" + std::to_string(i))) ? 1 : 0;
        }
        return n;
    }());
    EXPECT_EQ("生命+5%", text(p->getMember("starInborn0")));

    // Entering sent a 2018 (the hero details' own redraw of the card may ask
    // once more); the preview's stats are without the new equipment's parts.
    ASSERT_TRUE(pumpUntil([&] { return previews().size() > before; }, 3000));
    // Leaves time for a further request, so that the loop below checks every request that was sent
    // on entering and not just the first.
    pumpFor(50);
    for (size_t i = before; i < previews().size(); ++i) {
        expectRequest(previews()[i], 0xE2, 1001);
    }
    // The equipment's part is taken off each preview value: blood 1000 - 1100 = -100, attack 120 -
    // 20 = 100, defence 90 - 10 = 80. The blood case shows that the result may go below zero and
    // is not clamped.
    ASSERT_TRUE(
        deliver(loopservers::evolutionPropCommand("id=1001 baseid=101 star=3 hp=1000 attack=120 defend=90 "
                                                  "newequiphp=1100 newequipatk=20 newequipdef=10")));
    EXPECT_EQ("-100", text(p->getMember("laterBlood")));
    EXPECT_EQ("100", text(p->getMember("laterAttack")));
    EXPECT_EQ("80", text(p->getMember("laterDefence")));

    // Materials short (3 of 901 needed): error 10901, nothing sent, no lock.
    notifymanager::instance()->clear();
    // Called directly, as the button would. The material check has to come before the lock, or a
    // refused confirm would leave the page and the hero details locked with no reply to free them.
    p->clickSure(nullptr, 0);
    EXPECT_EQ(1u, toasts(notifymanager::Notify2).size());
    EXPECT_FALSE(p->getIsLockBtn());
    EXPECT_FALSE(hero()->getIsLockMove());
    ASSERT_TRUE(bag("thisid=2 baseid=901 num=3\n"));
    NewEvoMaterialPanel* materials = p->getNewMaterialPanel();
    ASSERT_NE(nullptr, materials);
    // The test does not redraw anything after the new bag arrives; the panel on the page must pick
    // up the change by itself.
    EXPECT_EQ("3/3", text(materials->getMember("num2")));

    // Twice quickly: one 2020, the second logged.
    std::vector<std::string> log;
    // The sink writes into a local vector through a reference, so it is removed again right after
    // the two clicks, before the vector can go out of scope.
    engine::EngineLog::setSink([&log](const std::string& line) { log.push_back(line); });
    p->clickSure(nullptr, 0);
    p->clickSure(nullptr, 0);
    engine::EngineLog::setSink(nullptr);
    // The first click takes the lock and sends; the second finds it taken and just writes this
    // line.
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "star button is locked"));
    EXPECT_TRUE(p->getIsLockBtn());
    EXPECT_TRUE(hero()->getIsLockMove());
    // Slot 1 does hold a material, so it is the lock that stops the pop-up and not an empty slot.
    materials->clickLook(pressOn(1), 0);
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<MonEvoMaterialInfo>()) << "locked: no material pop-up";
    ASSERT_TRUE(pumpUntil([this] { return !starUps().empty(); }, 3000));
    pumpFor(50);
    ASSERT_EQ(1u, starUps().size());
    expectRequest(starUps()[0], 0xE4, 1001);
    // The request is still waiting for its answer, which is what the result delivered below
    // settles.
    EXPECT_EQ(1u, pending(MessageInfo::Evolution_Card));

    // The result, flag 0: no sound, the record applied, the small effect on the page.
    const int savedHp = p->getSavedHp();
    ASSERT_TRUE(deliver(loopservers::evolutionRetCommand(
        0, "id=1001 baseid=101 star=3 level=30 hp=1300 attack=99 defend=70")));
    EXPECT_TRUE(_sounds.played.empty());
    // The store changes as soon as the result arrives, ahead of the effects, so screens reading
    // the card during the animation already see star 3.
    EXPECT_EQ(3u, MonsterCardManager::instance()->getCardById(1001)->getStar());
    // Three frames give the page time to put up the small effect and to notice that the wait has
    // ended. With a result in hand it must not take that end for a failure and unlock.
    frames(3);
    EXPECT_TRUE(p->getIsLockBtn()) << "the result came: the lock waits for the result panel";
    auto* small = ZovGuiManager::getPanel<MonEvoSmallAni>();
    ASSERT_NE(nullptr, small);
    EXPECT_EQ(p, small->getParent());
    EXPECT_EQ(savedHp, p->getSavedHp()) << "the page keeps the old values for the result panel";

    // "closeAni": the result panel on the top UI layer with the saved and new values.
    _services.effects.clear();
    // Stands in for the end of the effect's animation: the small effect goes and the result panel
    // takes over.
    small->closeAni();
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<MonEvoSmallAni>());
    auto* result = ZovGuiManager::getPanel<MonEvoAniPlayPanel>();
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(GuiManager::instance()->getTopUILayer(), result->getParent());
    // The panel shows the saved value on its old side and the store's value on its new side, so it
    // needs both the page and the updated card.
    EXPECT_EQ(std::to_string(savedHp), text(result->getMember("oriBlood")));
    const MonsterCard* evolved = MonsterCardManager::instance()->getCardById(1001);
    EXPECT_EQ(std::to_string(evolved->getMainHp()), text(result->getMember("nowBlood")));
    EXPECT_EQ(101, result->getBaseId());
    EXPECT_EQ(3, result->getNowStar());
    ASSERT_EQ(1u, _services.effects.size());
    // Hero 101 lists the voices 7001:7002 and one of them is played. Either is accepted, as the
    // choice is not fixed.
    EXPECT_TRUE(_services.effects[0] == 7001 || _services.effects[0] == 7002);
    EXPECT_EQ(3, [p] {
        int n = 0;
        for (int i = 1; i <= 5; ++i) {
            n += shown(p->getMember("oriFullStars" + std::to_string(i))) ? 1 : 0;
        }
        return n;
    }()) << "the page shows the new star";

    // Closing it: 2018 again, both locks go, event 36 with the hero and its star.
    const size_t previewsBefore = previews().size();
    result->clickClose(nullptr, 0);
    EXPECT_EQ(nullptr, result->getParent());
    EXPECT_FALSE(p->getIsLockBtn());
    EXPECT_FALSE(hero()->getIsLockMove());
    // The script sees the hero's base id 101 and not the card id 1001. A failing assert in the
    // script gives a non-zero result, so 0 means that the event came exactly once with these
    // values.
    EXPECT_EQ(0, engine::LuaEngine::getInstance()->executeString(
                     "assert(#starUps == 1 and starUps[1] == '101:3')"));
    ASSERT_TRUE(pumpUntil([&] { return previews().size() > previewsBefore; }, 3000));
    expectRequest(previews().back(), 0xE2, 1001);

    // A star-up whose answer never comes: once the wait ends, confirm works
    // again and the hero details close.
    ASSERT_TRUE(bag("thisid=1 baseid=900 num=9\nthisid=2 baseid=901 num=9\n"));
    p->clickSure(nullptr, 0);
    ASSERT_TRUE(p->getIsLockBtn());
    ASSERT_TRUE(hero()->getIsLockMove());
    frames(3);
    EXPECT_TRUE(p->getIsLockBtn()) << "still waiting";
    // Ends the wait without a result. The page finds this out in its next frames and frees both
    // locks; earlier, with a result received, the same end of waiting had to leave the lock in
    // place.
    NetErrorManager::instance()->clearData();  // the wait overlay's end
    frames(3);
    EXPECT_FALSE(p->getIsLockBtn());
    EXPECT_FALSE(hero()->getIsLockMove());
    // The main UI's reload count serves as the sign that the hero details really closed, which
    // their lock would have prevented.
    const int reloads = _frame->playerInfoReloads;
    hero()->clickClose(nullptr, 0);
    EXPECT_EQ(reloads + 1, _frame->playerInfoReloads) << "the hero details close";
    p->clickSure(nullptr, 0);
    // The third request is this last confirm, after the answered one and the unanswered one. The
    // page can still be pressed with the hero details closed because the fixture holds a reference
    // to them.
    ASSERT_TRUE(pumpUntil([this] { return starUps().size() == 3; }, 3000));
}

TEST_F(MonEvoRoad, TheResultPanelDrawsStarsTalentsAndItsButtons) {
    struct Sharing : MainTest::AllMainServices {
    } sharing;
    // The services are installed just around the panel's creation, as that is when it chooses
    // between the share group and the OK button. They are local objects and have to be uninstalled
    // before they go out of scope.
    MainTest::installMainServices(&sharing);
    auto* result = ZovGuiManager::createPanelOnly<MonEvoAniPlayPanel>();
    MainTest::installMainServices(nullptr);
    ASSERT_NE(nullptr, result);
    // The panel has no parent in this test, so this reference keeps it until the release further
    // down.
    result->retain();
    const auto m = [result](const std::string& name) { return result->getMember(name); };
    const auto count = [&m](const char* row) {
        int n = 0;
        for (int i = 1; i <= 5; ++i) {
            n += shown(m(row + std::to_string(i))) ? 1 : 0;
        }
        return n;
    };
    // The star given is the new one, and the old side shows one less: 3 draws two full stars
    // against three. At 6 of 7 the old side still fits the five slots while the new side is
    // picture 6; at 7 both sides are pictures, 6 and 7.
    struct Case {
        int star, maxStar;
        int oriFull, oriEmpty, laterFull, laterEmpty;
        const char* before;
        const char* after;
    } const cases[] = {
        {3, 5, 2, 5, 3, 5, "", ""},
        {6, 7, 5, 5, 0, 0, "", "mix_star6.png"},
        {7, 9, 0, 0, 0, 0, "mix_star6.png", "mix_star7.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        // Old and new values are passed in pairs: 900 and 1000 end up as oriBlood and nowBlood.
        // The level is passed once and shown on both sides. The last two arguments are the new
        // star and the hero's base id, which select the talent.
        result->updateBaseInfo(2, c.maxStar, "苍岚", 30, 900, 1000, 80, 90, 60, 70, "hero101.png", c.star,
                               101);
        EXPECT_EQ(c.oriFull, count("oriFullStars"));
        EXPECT_EQ(c.oriEmpty, count("oriEmptyStar"));
        EXPECT_EQ(c.laterFull, count("laterFullStars"));
        EXPECT_EQ(c.laterEmpty, count("laterEmptyStar"));
        EXPECT_EQ(*c.before != 0, shown(m("tooManyStarBefore")));
        EXPECT_EQ(*c.after != 0, shown(m("tooManyStarLate")));
        if (*c.before != 0) {
            EXPECT_TRUE(showing(m("tooManyStarBefore"), c.before));
        }
        if (*c.after != 0) {
            EXPECT_TRUE(showing(m("tooManyStarLate"), c.after));
        }
    }
    EXPECT_EQ("900", text(m("oriBlood")));
    EXPECT_EQ("1000", text(m("nowBlood")));
    EXPECT_EQ("30", text(m("oriLevel")));
    EXPECT_EQ("30", text(m("nowLevel")));
    EXPECT_TRUE(colour(m("name2"), 10, 20, 30));

    // Star 3 of 101 unlocks nothing; star 4 its attack talent.
    result->updateBaseInfo(2, 5, "苍岚", 30, 1, 2, 3, 4, 5, 6, "hero101.png", 3, 101);
    EXPECT_TRUE(shown(m("noTalentDesc")));
    EXPECT_FALSE(shown(m("unlockTalent")));
    EXPECT_FALSE(shown(m("starImg")));
    result->updateBaseInfo(2, 5, "苍岚", 30, 1, 2, 3, 4, 5, 6, "hero101.png", 4, 101);
    EXPECT_FALSE(shown(m("noTalentDesc")));
    EXPECT_EQ("解锁星级天赋：攻击+8%", text(m("unlockTalent")));
    EXPECT_TRUE(showing(m("starImg"), "mix_star4.png"));

    // The share group outside review mode; a share disables its button.
    EXPECT_TRUE(shown(m("m_pShareNode")));
    EXPECT_FALSE(shown(m("m_pOkBtnNode")));
    // The panel was not added to a scene here, so it must be listening for this notice from its
    // creation on.
    engine::NotificationCenter::getInstance()->postNotification("GAME_SHARE_OK");
    auto* share = dynamic_cast<engine::ControlButton*>(m("m_pShareBtn"));
    ASSERT_NE(nullptr, share);
    EXPECT_FALSE(share->isEnabled());
    result->release();

    // The same panel made with isReview() true: the share group gives way to the plain OK button.
    struct Review : MainTest::AllMainServices {
        bool isReview() override { return true; }
    } review;
    MainTest::installMainServices(&review);
    auto* reviewed = ZovGuiManager::createPanelOnly<MonEvoAniPlayPanel>();
    MainTest::installMainServices(nullptr);
    ASSERT_NE(nullptr, reviewed);
    EXPECT_FALSE(shown(reviewed->getMember("m_pShareNode")));
    EXPECT_TRUE(shown(reviewed->getMember("m_pOkBtnNode")));

    // A voice text without parts plays nothing.
    _services.effects.clear();
    // Hero 106 has no normalVoice in its row, so there is nothing to choose from, and the panel
    // must cope with the empty list without asking for a sound.
    reviewed->updateBaseInfo(1, 5, "典韦", 1, 1, 1, 1, 1, 1, 1, "x.png", 1, 106);
    EXPECT_TRUE(_services.effects.empty());
}

// Covers the other animation panel, which takes the server's record itself: it stores the new
// values and counts the shown numbers up from the old ones.
TEST_F(MonEvoRoad, TheConfirmedRouteCountsFromTheOldValuesAndStoresTheNewRecord) {
    ASSERT_TRUE(cards("id=7 baseid=101 star=1 level=40 hp=900 attack=80 defend=60\n"));
    auto* screen = ZovGuiManager::createPanelOnly<MonEvoAniPanel>();
    ASSERT_NE(nullptr, screen);
    screen->retain();
    engine::Director::getInstance()->getRunningScene()->addChild(screen);
    Cmd::CardData record;
    // Level and defence equal those the card already has, while blood and attack rise. This puts
    // an unchanged value and a counting one side by side in one run.
    record.thisid = 7;
    record.baseid = 101;
    record.level = 40;
    record.maxhp = 1200;
    record.attack = 100;
    record.defend = 60;
    record.star = 2;
    // The old values have to be read before the record is stored, since the store holds star 2 as
    // soon as this call returns and the count still begins at 900.
    screen->playDeveAni(record);
    EXPECT_EQ(2u, MonsterCardManager::instance()->getCardById(7)->getStar()) << "stored at once";
    frames(1);
    EXPECT_EQ("40", text(screen->getMember("level"))) << "40 to 40";
    EXPECT_EQ("60", text(screen->getMember("defend")));
    // After a single frame the count must have started from the old value and not yet have reached
    // the new one, so the range takes in 900 and leaves out 1200.
    const int midway = std::atoi(text(screen->getMember("blood")).c_str());
    EXPECT_GE(midway, 900);
    EXPECT_LT(midway, 1200);
    // Seventy frames of a thirtieth of a second are about 2.3 seconds, enough for the count to
    // finish exactly on the new values.
    frames(70);
    EXPECT_EQ("1200", text(screen->getMember("blood")));
    EXPECT_EQ("100", text(screen->getMember("attack")));
    EXPECT_EQ("40", text(screen->getMember("level")));
    screen->removeFromParent();
    screen->release();
}

TEST_F(MonEvoRoad, MaterialPanelsCountWhatTheBagAndTheCardStoreHold) {
    // Card 1 is the one to evolve. Cards 2 and 3 are both hero 103 at star 0, so they serve twice:
    // as two hero materials and as star 0 cards to choose from.
    ASSERT_TRUE(cards("id=1 baseid=101 star=1\nid=2 baseid=103 star=0\nid=3 baseid=103 star=0\n"));
    ASSERT_TRUE(bag("thisid=1 baseid=900 num=2\nthisid=2 baseid=901 num=1\n"));
    MonsterCardManager::instance()->setEvolvingId(1);

    // Items: two materials, slots 3 and 4 empty; owned = needed is green.
    auto* items = ZovGuiManager::createPanelOnly<NewEvoMaterialPanel>();
    ASSERT_NE(nullptr, items);
    items->retain();
    // Card 1 has 1 star, so row 10001 applies: two of 900 and three of 901. The bag holds two and
    // one, which gives 2/2 in green and 1/3 in red.
    items->updateBaseInfo(1);
    EXPECT_EQ("2/2", text(items->getMember("num1")));
    EXPECT_TRUE(colour(items->getMember("num1"), 0, 231, 0));
    EXPECT_EQ("1/3", text(items->getMember("num2")));
    EXPECT_TRUE(colour(items->getMember("num2"), 255, 0, 0));
    ASSERT_NE(nullptr, items->getMaterialIcon(0));
    EXPECT_EQ(900u, items->getMaterialIcon(0)->getItemId());
    EXPECT_TRUE(showing(items->getMember("quality2"), "q2.png"));
    for (int slot : {3, 4}) {
        const std::string n = std::to_string(slot);
        EXPECT_FALSE(shown(items->getMember("num" + n)));
        EXPECT_FALSE(shown(items->getMember("look" + n)));
        EXPECT_FALSE(shown(items->getMember("btn" + n)));
        // getMaterialIcon() counts from 0 while the members are named from 1, hence the slot less
        // one.
        EXPECT_EQ(nullptr, items->getMaterialIcon(slot - 1));
        EXPECT_TRUE(showing(items->getMember("quality" + n), NewEvoMaterialPanel::kEmptyFrame));
    }
    // Item 900 has stages: its pop-up in the hero details; 901 only a jump.
    hero()->updateBaseInfo(1, false);
    items->clickLook(pressOn(3), 0);
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<MonEvoMaterialInfo>()) << "no material at slot 3";
    items->clickLook(pressOn(1), 0);
    auto* info = ZovGuiManager::getPanel<MonEvoMaterialInfo>();
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(hero(), info->getParent());
    EXPECT_EQ(900u, info->getItemId());
    EXPECT_EQ("2", text(info->getMember("ownNum")));
    EXPECT_EQ("升星用", text(info->getMember("desc")));
    items->release();

    // Heroes: two 103s needed of plan 6's... the common panel shows the
    // card materials of the evolving card's row.
    ZovTest::loadWholeTable(tbx::unitevolution(), evolutionRows() + R"(
        datas { tbxid: 10001 id: 10001 evolutionType: 1 evolutionPart: "103,2;104,1" }
    )");
    // The row 10001 appended above now names heroes instead of items: two of 103, which the card
    // store holds, and one of 104, which it does not.
    auto* heroes = ZovGuiManager::createPanelOnly<CommonMaterialPanel>();
    ASSERT_NE(nullptr, heroes);
    heroes->retain();
    // A marker text in a slot this row does not use. It must survive, which shows that the panel
    // leaves unused slots untouched, where the item panel hides them.
    ui::setText(heroes->getMember("num3"), "keep");
    heroes->updateCardInfo();
    EXPECT_EQ("2/2", text(heroes->getMember("num1")));
    // Enough material is drawn black in this panel, while the item panel above uses green; too
    // little is red in both.
    EXPECT_TRUE(colour(heroes->getMember("num1"), 0, 0, 0));
    EXPECT_EQ("0/1", text(heroes->getMember("num2")));
    EXPECT_TRUE(colour(heroes->getMember("num2"), 255, 0, 0));
    EXPECT_EQ("keep", text(heroes->getMember("num3")));
    heroes->release();

    // Cards: three of star 0 required, one chosen.
    ZovTest::loadWholeTable(tbx::unitevolution(), evolutionRows() + R"(
        datas { tbxid: 10001 id: 10001 evolutionType: 2 evolutionPart: "0,3" }
    )");
    // Marks card 2 as chosen for the star-up, so one of the three required places is filled and
    // two stay empty.
    MonsterCardManager::instance()->getCardById(2)->setIsUsedEvo(true);
    auto* chosen = ZovGuiManager::createPanelOnly<SpecialMaterialPanel>();
    ASSERT_NE(nullptr, chosen);
    chosen->retain();
    chosen->updateSelectCardViewInfo();
    chosen->updateStarAndNum();
    // The eight cells are sorted into hidden ones, empty boxes and the rest, which count as
    // pictures: 8 - 5 - 2 = 1 for the chosen card. The five hidden cells are those beyond the
    // three required.
    int pictures = 0, boxes = 0, hidden = 0;
    for (int i = 1; i <= 8; ++i) {
        engine::Node* cell = chosen->getMember("icon" + std::to_string(i));
        hidden += shown(cell) ? 0 : 1;
        boxes += shown(cell) && showing(cell, SpecialMaterialPanel::kEmptyBox) ? 1 : 0;
    }
    pictures = 8 - hidden - boxes;
    EXPECT_EQ(1, pictures);
    EXPECT_EQ(2, boxes);
    EXPECT_EQ(5, hidden);
    EXPECT_EQ("3", text(chosen->getMember("cardNum")));
    EXPECT_EQ("0", text(chosen->getMember("cardStar")));
    // Two opposite corners of the touch area both give index 1, so its edges belong to it. One
    // step to the right of x 564 or one below y 278 gives -1.
    const struct {
        float x, y;
        int index;
    } touches[] = {{77, 278, 1}, {564, 496, 1}, {565, 300, -1}, {300, 277, -1}};
    for (const auto& t : touches) {
        EXPECT_EQ(t.index, SpecialMaterialPanel::getIndexByXY(t.x, t.y)) << t.x << "," << t.y;
    }
    chosen->release();
}

// Goes through the source panel twice over: first which kind of list it shows for an item, then
// what a press on a source or a stage does.
TEST_F(MonEvoRoad, SourcesListTheDroppingStagesOrTheTextSourcesAndHonourTheLocks) {
    ASSERT_TRUE(cards("id=1 baseid=101 star=1\n"));
    hero()->updateBaseInfo(1, false);
    auto* sources = dynamic_cast<MonEvoMaterialGetPanel*>(
        GuiManager::instance()->createPanel("MonEvoMaterialGetPanel", true));
    ASSERT_NE(nullptr, sources);
    hero()->addChild(sources);
    const auto m = [sources](const std::string& name) { return sources->getMember(name); };

    // Item 900: three campaign stages of 462 x 100.
    sources->setItemId(900);
    sources->updateBaseInfo();
    sources->refreshTableView();
    engine::TableView* table = sources->getTableView();
    ASSERT_NE(nullptr, table);
    EXPECT_TRUE(shown(table));
    EXPECT_EQ(3u, sources->numberOfCellsInTableView(table));
    EXPECT_EQ(engine::Size(462, 100), sources->cellSizeForTable(table));
    EXPECT_FALSE(shown(m("otherWayLayer")));
    EXPECT_FALSE(shown(m("noWay")));

    // Text sources: "招募;;抢夺" has two parts; an empty text one empty part.
    struct Case {
        int item;
        std::vector<std::string> listed;
    } const cases[] = {{950, {"招募", "抢夺"}}, {951, {""}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        sources->setItemId(c.item);
        sources->updateBaseInfo();
        sources->refreshTableView();
        EXPECT_FALSE(shown(table));
        EXPECT_TRUE(shown(m("otherWayLayer")));
        EXPECT_FALSE(shown(m("noWay")));
        for (size_t i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i + 1);
            const bool listed = i < c.listed.size();
            // The name, the button and the writing of a source are shown or hidden together; slots
            // past the list must not keep what the item before had there.
            EXPECT_EQ(listed, shown(m("gainWay" + n))) << n;
            EXPECT_EQ(listed, shown(m("goBtn" + n))) << n;
            EXPECT_EQ(listed, shown(m("writing" + n))) << n;
            if (listed) {
                EXPECT_EQ(c.listed[i], text(m("gainWay" + n)));
            }
        }
    }
    // Its jumps: kind 2 the recruit panel, 10 robbing; a tag past the list nothing.
    sources->setItemId(950);
    // Drops the calls recorded so far, so that an empty list after button 3 means that this press
    // did nothing.
    _frame->clearCalls();
    sources->clickGo(pressOn(3), 0);
    EXPECT_TRUE(_frame->getCalls().empty());
    sources->clickGo(pressOn(2), 0);
    EXPECT_EQ((std::vector<std::string>{"switchToRob"}), _frame->getCalls());
    sources->clickGo(pressOn(1), 0);
    EXPECT_EQ(1, _frame->count("mainUISwitchToWithName GachaPanel 0"));

    // The locks: 1401's previous chapter (13, type 3) has an unstarred stage;
    // 1201's chapter needs level 30 (the player is 25) and its previous
    // chapter is of type 1; 1501 is not unlocked; 1101 is open.
    struct Lock {
        uint32_t stage;
        MonEvoMaterialGetCell::StageLock lock;
        const char* toast;
    } const locks[] = {{1401, MonEvoMaterialGetCell::kChapterNotCleared, "关卡未开启"},
                       {1201, MonEvoMaterialGetCell::kLevelTooLow, "下一章30级开启"},
                       {1501, MonEvoMaterialGetCell::kNotUnlocked, "关卡未开启"},
                       {1101, MonEvoMaterialGetCell::kOpen, ""}};
    for (const Lock& l : locks) {
        SCOPED_TRACE(l.stage);
        EXPECT_EQ(l.lock, MonEvoMaterialGetCell::campaignLock(l.stage));
        auto* row = ZovGuiManager::createPanelOnly<MonEvoMaterialGetCell>();
        ASSERT_NE(nullptr, row);
        row->setPassId(static_cast<int>(l.stage));
        row->updateBaseInfo();
        EXPECT_EQ(l.lock != MonEvoMaterialGetCell::kOpen, shown(row->getMember("hasLock")));
        engine::TableViewCell* cell = engine::TableViewCell::create();
        // A touch finds the row inside the table cell by this tag, so a cell built by hand has to
        // carry it in the same way.
        row->setTag(MonEvoMaterialGetPanel::kCellTag);
        cell->addChild(row);
        notifymanager::instance()->clear();
        sources->tableCellTouched(table, cell);
        const std::vector<std::string> said = toasts(notifymanager::Notify2);
        if (*l.toast != 0) {
            EXPECT_EQ(std::vector<std::string>{l.toast}, said);
        } else {
            EXPECT_TRUE(said.empty());
            EXPECT_NE(nullptr, GuiManager::instance()->getPanel("EnterBattleTips")) << "the stage's entry";
        }
    }
    GuiManager::instance()->removePanel("EnterBattleTips");
}

// Presses the same pop-up twice, first with the feature forbidden and then with the ban lifted, so
// the difference comes from the feature control alone.
TEST_F(MonEvoRoad, TheMaterialPopUpOpensItsSourcesInTheHeroDetailsUnlessTheFeatureIsForbidden) {
    ASSERT_TRUE(cards("id=1 baseid=101 star=1\n"));
    hero()->updateBaseInfo(1, false);
    // Creates the pop-up for item 900 and places it in the hero details unless the manager has
    // already given it a parent.
    const auto popUp = [this] {
        auto* info = dynamic_cast<MonEvoMaterialInfo*>(
            GuiManager::instance()->createPanel("MonEvoMaterialInfo", true));
        if (info != nullptr && info->getParent() == nullptr) {
            hero()->addChild(info);
        }
        info->setItemId(900);
        info->updateBaseInfo();
        return info;
    };
    newmassive::FuncForbidInfo forbidden;
    forbidden.add_info()->set_funcid(MonEvoMaterialInfo::kStarUpFeature);
    taskControlManager::instance()->setForbidSigleInfo(forbidden);
    MonEvoMaterialInfo* info = popUp();
    ASSERT_NE(nullptr, info);
    info->clickGainWay(nullptr, 0);
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<MonEvoMaterialGetPanel>()) << "the control tip only";
    EXPECT_EQ(hero(), info->getParent());
    // An empty list replaces the one before and so lifts the ban, both for the next press and for
    // later tests.
    taskControlManager::instance()->setForbidSigleInfo(newmassive::FuncForbidInfo());

    info->clickGainWay(nullptr, 0);
    auto* sources = ZovGuiManager::getPanel<MonEvoMaterialGetPanel>();
    ASSERT_NE(nullptr, sources);
    EXPECT_EQ(hero(), sources->getParent());
    // The source panel is handed the card and the item. Its enter type is 0, the campaign route,
    // so it lists the three stages that drop item 900.
    EXPECT_EQ(1u, sources->getCardId());
    EXPECT_EQ(900, sources->getItemId());
    EXPECT_EQ(0, sources->getEnterType());
    EXPECT_EQ(nullptr, info->getParent()) << "the pop-up makes way";
    ASSERT_NE(nullptr, sources->getTableView());
    EXPECT_EQ(3u, sources->numberOfCellsInTableView(sources->getTableView()));
}

// With the refining entry type the panel draws on the solo stages and matches the item against
// their rewardInfo, not against the drop lists of the campaign route.
TEST_F(MonEvoRoad, TheRefiningRouteListsTheSoloStagesWithTheirOpenFlags) {
    // Solo stages 3001 (open from the start) and 3002 (99 stars needed) drop item 970.
    ZovTest::loadWholeTable(tbx::QianLi_data(), R"(
        datas { tbxid: 3001 MapId: 3001 name: "千里一" }
        datas { tbxid: 3002 MapId: 3002 name: "千里二" UnlockStarNum: 99 }
    )");
    ZovTest::loadWholeTable(tbx::mapdata(), R"(
        datas { tbxid: 3001 id: 3001 name: "千里一" rewardInfo: "[970]" }
        datas { tbxid: 3002 id: 3002 name: "千里二" rewardInfo: "[970]" }
    )");
    SoloPassData* solo = getSoloPassData();
    ASSERT_NE(nullptr, solo);
    // Built after the tables are loaded. The pass list is empty, so no stars are earned and stage
    // 3002, which asks for 99, stays locked while 3001, with no such number, is open.
    solo->initSoloPassData();
    solo->refreshPassInfo(copy::QianLiPassList());
    auto* sources = dynamic_cast<MonEvoMaterialGetPanel*>(
        GuiManager::instance()->createPanel("MonEvoMaterialGetPanel", true));
    ASSERT_NE(nullptr, sources);
    engine::Director::getInstance()->getRunningScene()->addChild(sources);
    // The entry type must be set before the sources are worked out, since it decides which stages
    // are searched.
    sources->setEnterType(MonEvoMaterialGetPanel::kRefineEntry);
    sources->setItemId(970);
    sources->updateBaseInfo();
    sources->refreshTableView();
    engine::TableView* table = sources->getTableView();
    ASSERT_NE(nullptr, table);
    EXPECT_TRUE(shown(table));
    EXPECT_FALSE(shown(sources->getMember("otherWayLayer")));
    ASSERT_EQ(2u, sources->numberOfCellsInTableView(table));
    const struct {
        unsigned index;
        const char* title;
        bool locked;
    } rows[] = {{0, "千里一", false}, {1, "千里二", true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        // The cell is asked from the panel itself, so this also covers how a row is filled by
        // index, unlike the campaign test, which builds its rows by hand.
        engine::TableViewCell* cell = sources->tableCellAtIndex(table, r.index);
        ASSERT_NE(nullptr, cell);
        auto* row =
            dynamic_cast<MonEvoMaterialGetCell*>(cell->getChildByTag(MonEvoMaterialGetPanel::kCellTag));
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(r.title, text(row->getMember("title")));
        EXPECT_EQ(r.locked, shown(row->getMember("hasLock")));
        // Both records are cleared per row, because a locked row must give a toast and no entry,
        // and an open one the entry of its own stage.
        notifymanager::instance()->clear();
        _services.soloEntries.clear();
        sources->tableCellTouched(table, cell);
        if (r.locked) {
            EXPECT_EQ(std::vector<std::string>{"关卡未开启"}, toasts(notifymanager::Notify2));
            EXPECT_TRUE(_services.soloEntries.empty());
        } else {
            EXPECT_EQ(std::vector<unsigned>{3001}, _services.soloEntries);
            EXPECT_EQ(2, solo->getEnterSoloBatterType());
        }
    }
    // TearDown() does not empty this table, as no other test here loads it, so the test does it
    // itself. The stage table it changed is among those TearDown() empties.
    ZovTest::loadTable(tbx::QianLi_data(), "");
}

}  // namespace
