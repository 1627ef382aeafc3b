// The card handler's rows over the loopback gateway, byte for byte, with
// their panels closed and open: the card list, capacity and single cards,
// development and star-up, the handbook and the general stars, the line-ups
// with the bonds a change activates, the new equipment's red points and the
// recycling replies; the card store's requests as the gateway receives them;
// and every binary record cut short, empty or with trailing bytes.
#include <string>
#include <vector>

#include "BagReplies.h"
#include "CardCmdListener.h"
#include "CardPanels.h"
#include "CardReplies.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/card/CardTestSupport.h"
#include "Classes/card/RecordingCardPanels.h"
#include "Classes/item/RecordingItemPanels.h"
#include "Classes/main/RecordingMainPanels.h"
#include "GameMainUi.h"
#include "HandBookData.h"
#include "HandBookManager.h"
#include "HeroInfoPanel.h"
#include "ItemPanels.h"
#include "NewEquipManager.h"
#include "Package.h"
#include "PanelMultiplex.h"
#include "RecruitReplies.h"
#include "SceneMainCharacter.h"
#include "ZovGuiManager.h"
#include "errorcode.pb.h"
#include "itemlistdata.pb.h"
#include "unitlevelability.pb.h"
#include "unitstar.pb.h"

namespace {

using loopservers::Bytes;
using ZovTest::loadTable;
using namespace CardTest;
using namespace ItemTest;
using MainTest::RecordingGameMainUi;

// The panels a test may open; each is closed again after the test.
const char* const kPanels[] = {
    "GameMainUi",           "HeroInfoPanel",       "MonsterBag",         "CardStarPage",
    "HandBookCollectPanel", "HandBookMainPanel",   "GameCity",           "TeamEdit",
    "MonDeveMainPanel",     "MonEvoMainPanel",     "MonEvoSmallAni",     "CardHandbookLayer",
    "ChangeHero",           "NewEquipMainPanel",   "LieutenantGenerals", "OrgTeams",
    "RecoverMayGet",        "RecoverEquipResolve", "MakeMoneyTreePanel"};

// One line is one card record. The hit points 900 and attack 80 of card 1001 are the base the
// toast and level-up tests count from; 1002 starts with the flag for line-up 0 set, and 1003 is
// locked.
const char* const kThreeCards = R"(
    id=1001 baseid=101 level=5 star=1 hp=900 attack=80 defend=60
    id=1002 baseid=102 level=3 state=1 inteam0=1
    id=1003 baseid=103 lock=1 acuexp=40
)";

// Takes the place of the sound output: the fixture installs it as the card command listener, and
// the tests compare the ids in the order they were played.
struct SoundRecorder : CardCmdListener {
    std::vector<int> played;
    void playSound(int soundId) override { played.push_back(soundId); }
};

// Runs the card replies from raw bytes to visible effect. A test builds a reply with the
// loopservers helpers and hands it to deliver; the registered row reads it, changes a store and
// calls the open panels, whose recording subclasses note the calls. SetUp loads the tables and
// logs in; TearDown removes the panels before the stores they follow.
class CardReplies : public PropertyRoadTest {
  protected:
    // Puts recording versions behind the usual panel names, so a handler that looks a panel up
    // finds one whose calls can be counted. The suite set-up passes this function on once for all
    // tests.
    static void addRecordings(ui::PanelMakers& makers) {
        CardTest::addCardRecordings(makers);
        ItemTest::addItemRecordings(makers);
        MainTest::addMainRecordings(makers);
    }
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }
    void SetUp() override {
        PropertyRoadTest::SetUp();
        loadTable(tbx::unitdata(), R"(
            datas { tbxid: 101 id: 101 quality: 3 levelExpPlan: 1 MaxLevel: 30 MaxHpGrowth: 2.5 }
            datas { tbxid: 102 id: 102 quality: 2 }
            datas { tbxid: 103 id: 103 quality: 2 }
            datas { tbxid: 104 id: 104 quality: 2 })");
        loadTable(tbx::unitupgrade(), "datas { tbxid: 10005 money: 100 exp: 1 }");
        // The rows are out of id order, and hero 101 is in each of them, so one line-up change can
        // complete several bonds and the order of the toasts shows the sorting.
        loadTable(tbx::jiBan_data(), R"(
            datas { tbxid: 7 jiBanID: 7 jiBanName: "五虎" wuJiangIncluding: "101;104" }
            datas { tbxid: 3 jiBanID: 3 jiBanName: "桃园" wuJiangIncluding: "101;103" }
            datas { tbxid: 5 jiBanID: 5 jiBanName: "卧龙" wuJiangIncluding: "101;102" })");
        loadTable(tbx::errorcode(), R"(
            datas { tbxid: 14001 alertCn: "激活羁绊%s" } datas { tbxid: 10605 alertCn: "不能超过主公等级" })");
        loadTable(tbx::itemlistdata(), R"(
            datas { tbxid: 900 type: 1 addMax: 99 } datas { tbxid: 810 type: 25 addMax: 1 })");
        // The tables are in place before the login, and the GUI calls are cleared last so that a
        // test counts none the login made.
        logInRunning();
        setCardCmdListener(&_sounds);
        RecordingGuiManager::current()->clearCalls();
    }
    void TearDown() override {
        // The listener points at a member of the fixture, so it is unset before the fixture goes.
        // The panels leave next, while the stores whose signals they follow still exist, and the
        // stores are destroyed after that.
        setCardCmdListener(nullptr);
        removePanels(kPanels);
        if (_host != nullptr) {
            _host->release();
            _host = nullptr;
        }
        Package::destroy();
        NewEquipManager::destroy();
        HandBookData::destroy();
        HandBookManager::destroy();
        CardTeamManager::destroy();
        MonsterCardManager::destroy();
        RelationData::destroy();
        PropertyRoadTest::TearDown();
    }

    // Opens a panel of class T as the registry's open panel, on screen.
    template <class T>
    static T* open() {
        T* panel = dynamic_cast<T*>(GuiManager::instance()->createPanel(T::msClassTypeName));
        // A created panel need not be on stage, and the development reply, for one, treats a page
        // off stage as closed; entering it by hand makes it count as open. The pointer is null if
        // the registered maker built another class.
        if (panel != nullptr && !panel->isRunning()) {
            panel->onEnter();
        }
        return panel;
    }
    // Takes the panel out of the registry; one the test entered leaves the
    // stage first, so it follows no store after it is gone.
    static void close(const char* name) {
        Panel* panel = GuiManager::instance()->getPanel(name);
        // Exits by hand just what open entered by hand: a running panel without a parent. One that
        // sits in a parent is taken out of the registry without this call.
        if (panel != nullptr && panel->isRunning() && panel->getParent() == nullptr) {
            panel->onExit();
        }
        GuiManager::instance()->removePanel(name);
    }

    // The main frame with its feature host showing the named panel.
    RecordingGameMainUi* frameShowing(const std::string& name) {
        RecordingGameMainUi* frame = open<RecordingGameMainUi>();
        if (frame == nullptr) {
            return nullptr;
        }
        // The host is made once and kept with a reference of its own, so it outlives the frame it
        // is set on. TearDown releases it, or the loop that closes the frame between its cases.
        if (_host == nullptr) {
            _host = PanelMultiplex::create(0, CCBoxSizer::ALIGN_CENTER, engine::Size(640, 800),
                                           std::vector<std::string>{"HeroInfoPanel", "MonsterBag"});
            _host->retain();
        }
        frame->setMainPanel(_host);
        _host->switchToPanel(name, 0);
        return frame;
    }

    static MonsterCardManager* cards() { return MonsterCardManager::instance(); }
    static CardTeamManager* teams() { return CardTeamManager::instance(); }
    // Ids in store order, so a comparison also catches a card that moved.
    static std::vector<uint64_t> ids() {
        std::vector<uint64_t> out;
        for (const MonsterCard* card : cards()->getCardsVector()) {
            out.push_back(card->getThisId());
        }
        return out;
    }
    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            texts.push_back(info.text);
        }
        return texts;
    }
    static bool overlayRemoved() { return RecordingGuiManager::current()->called("removeLoadingPanel"); }
    // Forgets the GUI manager's calls and the waiting toasts. The call lists of the panels are not
    // touched, so their counts run on through a test.
    static void clearSeen() {
        RecordingGuiManager::current()->clearCalls();
        notifymanager::instance()->clear();
    }
    // An ASSERT in a helper returns from the helper and not from the test, so after a failed load
    // the test goes on with the failure recorded.
    void loadThree() { ASSERT_TRUE(deliver(loopservers::cardListCommand(50, kThreeCards))); }
    static Bytes team(uint32_t id, const std::string& cardIds) {
        return loopservers::cardReply("card.SingleTeamInfo",
                                      "team_id: " + std::to_string(id) + " card_id: [" + cardIds + "]");
    }
    // Two line-ups, the second with no cards, so index 1 can be selected and index 2 is the first
    // past the end.
    static Bytes lineUps(const std::string& first) {
        return loopservers::cardReply("card.TeamInfo", "data { team_id: 0 card_id: [" + first +
                                                           "] } data { team_id: 1 } chooseteam: 0");
    }

    SoundRecorder _sounds;
    PanelMultiplex* _host = nullptr;
};

// ---------------------------------------------------------------- card store replies

TEST_F(CardReplies, EveryRowIsRegisteredWithItsLeastLength) {
    const CmdHandler::CmdDispatcher& binary = CmdHandler::instance()->cmd_dispatcher();
    // The second number is the least length in bytes. A card record takes 230: 2015 is the 10-byte
    // header and one record, and 2017 has two bytes more for its value. 2021 asks for the header
    // alone, so a cut star-up result still reaches its handler, which has to end the wait.
    const std::pair<uint32_t, uint32_t> rows[] = {{2003, 15},  {2008, 14}, {2015, 240}, {2017, 242},
                                                  {2019, 240}, {2021, 10}, {2023, 12}};
    for (const auto& [id, least] : rows) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(binary.has(id));
        EXPECT_EQ(least, binary.minSize(id));
    }
    const CmdHandler::MsgDispatcher& messages = CmdHandler::instance()->msg_dispatcher();
    // Messages are looked up by their type name, so the check is for presence and not for a
    // length.
    for (const char* type :
         {"card.TeamInfo", "equip.ResponsePreCardCmd", "equip.ResponsePreEquipCmd",
          "equip.ResponseDecomposeCmd", "card.SingleTeamInfo", "card.CardNumber", "card.ResponseBlueCollect",
          "card.ResponsePurpleCollect", "card.ResponseCardStar", "card.ResponseIllumeCard",
          "card.EquipRedPoint", "card.AddObjEquRed"}) {
        EXPECT_TRUE(messages.has(type)) << type;
    }
}

TEST_F(CardReplies, CardListReplacesTheStoreAndRedrawsTheOpenBag) {
    loadThree();
    EXPECT_EQ((std::vector<uint64_t>{1001, 1002, 1003}), ids());
    EXPECT_EQ(50, cards()->getMaxsize());
    EXPECT_EQ(5u, cards()->getCardById(1001)->getLevel());
    EXPECT_EQ(1u, cards()->getCardById(1002)->getState());
    EXPECT_TRUE(cards()->getCardById(1003)->getLock());
    EXPECT_EQ(40u, cards()->getCardById(1003)->getAcuexp());
    EXPECT_TRUE(overlayRemoved());

    RecordingMonsterBag* bag = open<RecordingMonsterBag>();
    ASSERT_NE(nullptr, bag);
    const std::vector<uint64_t> sorted = ids();  // the bag sorts the list as it enters
    Bytes cut = loopservers::cardListCommand(60, kThreeCards);
    // 15 bytes before the cards and 3 x 230 for them make 705. With one byte gone the third card
    // is incomplete, and neither the cards nor the capacity may change; the overlay goes all the
    // same, or the player would be left waiting.
    ASSERT_EQ(705u, cut.size());
    cut.pop_back();  // 704 bytes: one short of three cards
    clearSeen();
    ASSERT_TRUE(deliver(cut));
    EXPECT_EQ(sorted, ids()) << "refused whole";
    EXPECT_EQ(50, cards()->getMaxsize());
    EXPECT_EQ(0, bag->count("updateAfterSell"));
    EXPECT_TRUE(overlayRemoved());

    // A list without cards is valid, unlike the cut one: it empties the store, sets the capacity
    // and redraws the bag once.
    ASSERT_TRUE(deliver(loopservers::cardListCommand(70, "")));
    EXPECT_TRUE(ids().empty());
    EXPECT_EQ(70, cards()->getMaxsize());
    EXPECT_EQ(1, bag->count("updateAfterSell"));
}

TEST_F(CardReplies, CapacityReachesTheStoreAndTheOpenBag) {
    loadThree();
    clearSeen();
    ASSERT_TRUE(deliver(loopservers::cardMaxNumCommand(80)));
    EXPECT_EQ(80, cards()->getMaxsize());
    EXPECT_TRUE(overlayRemoved());

    RecordingMonsterBag* bag = open<RecordingMonsterBag>();
    ASSERT_NE(nullptr, bag);
    Bytes shortOne = loopservers::cardMaxNumCommand(90);
    shortOne.pop_back();
    // Both replies arrive together. The second lacks its last byte and is dropped, so 85 stays and
    // the bag hears of one change.
    ASSERT_TRUE(deliver({loopservers::cardMaxNumCommand(85), shortOne}));
    EXPECT_EQ(85, cards()->getMaxsize());
    EXPECT_EQ(1, bag->count("addBagCapacity"));
    EXPECT_EQ(3u, cards()->getCardsVector().size()) << "the cards stay";
}

TEST_F(CardReplies, ASingleCardToastsItsRisesOnlyOnTheHeroPage) {
    // A rise is toasted when the main frame shows the hero page and the level-up layer is not
    // open. The third case shows that the frame's current panel name decides, even with the hero
    // panel itself gone from the registry.
    struct Case {
        const char* what;
        const char* shown;  // the frame's feature panel; null: no frame
        bool heroOpen;      // the hero panel stays registered
        bool levelUpLayer;  // its level-up layer shows
        bool toasts;
    } cases[] = {
        {"no main frame", nullptr, false, false, false},
        {"another feature panel", "MonsterBag", false, false, false},
        {"the hero page, its panel gone", "HeroInfoPanel", false, false, true},
        {"the hero page without its level-up layer", "HeroInfoPanel", true, false, true},
        {"the hero page with its level-up layer", "HeroInfoPanel", true, true, false},
    };
    uint32_t hp = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reloading puts card 1001 back to 900 hit points and attack 80, so each case sees the
        // same rises: 910 against 900 gives +10, and 85 against 80 gives +5. Defence stays at 60
        // and adds no toast.
        loadThree();
        RecordingGameMainUi* frame = c.shown == nullptr ? nullptr : frameShowing(c.shown);
        if (c.shown != nullptr) {
            ASSERT_NE(nullptr, frame);
            ASSERT_EQ(c.shown, frame->getCurGameMainUiPanel());
        }
        // Showing the hero page can leave the hero panel registered; the case decides whether it
        // is removed again or gets its level-up layer.
        if (HeroInfoPanel* hero = ZovGuiManager::getPanel<HeroInfoPanel>()) {
            if (!c.heroOpen) {
                close("HeroInfoPanel");
            } else if (c.levelUpLayer) {
                hero->openLevelUpLayer();
            }
        }
        RecordingTeamEdit* editor = open<RecordingTeamEdit>();
        ASSERT_NE(nullptr, editor);
        // Opening the frame may already have reloaded the player's figures, so the effect of the
        // update is measured as a difference of one.
        const int reloads = frame == nullptr ? 0 : frame->playerInfoReloads;
        clearSeen();
        hp += 10;
        ASSERT_TRUE(deliver(loopservers::updateCardCommand(
            "id=1001 baseid=101 level=5 attack=85 defend=60 hp=" + std::to_string(hp))));
        EXPECT_EQ(hp, cards()->getCardById(1001)->getMaxHp());
        EXPECT_EQ(85u, cards()->getCardById(1001)->getAttack());
        EXPECT_EQ(c.toasts ? (std::vector<std::string>{"生命+" + std::to_string(hp - 900), "攻击+5"})
                           : std::vector<std::string>{},
                  toasts());
        EXPECT_EQ(1, editor->count("refreshGridView"));
        if (frame != nullptr) {
            EXPECT_EQ(reloads + 1, frame->playerInfoReloads);
        }
        hp = 900;
        // Panels and host are dropped here so that a case does not inherit the page shown by the
        // one before.
        for (const char* name : {"GameMainUi", "HeroInfoPanel", "MonsterBag", "TeamEdit"}) {
            close(name);
        }
        if (_host != nullptr) {
            _host->release();
            _host = nullptr;
        }
    }

    // A card the store does not hold yet is added, without toasts.
    frameShowing("HeroInfoPanel");
    clearSeen();
    // There is no earlier record to compare 5000 with, so nothing counts as a rise. The new card
    // goes to the end of the list.
    ASSERT_TRUE(deliver(loopservers::updateCardCommand("id=1009 baseid=104 hp=5000")));
    EXPECT_EQ(1009u, ids().back());
    EXPECT_TRUE(toasts().empty());
}

TEST_F(CardReplies, DevelopmentResultWithThePanelClosedAndOpen) {
    loadThree();
    // The reply names the improved card but not the material; the material is whatever carries the
    // isUsedDeve mark in the store, here 1002.
    cards()->getCardById(1002)->setIsUsedDeve(true);
    ASSERT_TRUE(deliver(loopservers::compCardResCommand("id=1001 baseid=101 level=9 hp=1500", 77)));
    EXPECT_EQ((std::vector<uint64_t>{1001, 1003}), ids()) << "the consumed material goes at once";
    EXPECT_EQ(9u, cards()->getCardById(1001)->getLevel());

    RecordingMonDeveMainPanel* page = open<RecordingMonDeveMainPanel>();
    ASSERT_NE(nullptr, page);
    cards()->getCardById(1003)->setIsUsedDeve(true);
    // With the page on stage the handler passes the new figures and the value to it and leaves the
    // store alone. The recording page just notes the call, so 1001 stays at level 9 and the marked
    // 1003 is still there.
    ASSERT_TRUE(deliver(loopservers::compCardResCommand("id=1001 baseid=101 level=12 hp=1800", 78)));
    EXPECT_EQ((std::vector<std::string>{"playDeveAni 1001"}), page->getCalls());
    EXPECT_EQ(12u, page->result.level);
    EXPECT_EQ(1800u, page->result.maxhp);
    EXPECT_EQ(78, page->value);
    EXPECT_EQ((std::vector<uint64_t>{1001, 1003}), ids()) << "the animation applies it when it ends";
    EXPECT_EQ(9u, cards()->getCardById(1001)->getLevel());

    // Off stage the page animates nothing, so the reply applies at once again.
    page->onExit();
    // Being registered is not enough, the page must be running. Otherwise the result would wait
    // for an animation that does not play, and 1003, marked before the previous reply, would stay
    // in the list.
    ASSERT_TRUE(deliver(loopservers::compCardResCommand("id=1001 baseid=101 level=13 hp=1900", 79)));
    EXPECT_EQ(1u, page->getCalls().size());
    EXPECT_EQ((std::vector<uint64_t>{1001}), ids());
    EXPECT_EQ(13u, cards()->getCardById(1001)->getLevel());
    page->onEnter();
}

TEST_F(CardReplies, StarUpPreviewGoesToThePageOrTheHeroPanelsPage) {
    loadThree();
    const Bytes preview = loopservers::evolutionPropCommand("id=1001 baseid=101 star=2 attack=120");
    ASSERT_TRUE(deliver(preview));  // neither open: nothing, nothing stored
    EXPECT_EQ(1u, cards()->getCardById(1001)->getStar());

    HeroInfoPanel* hero = open<HeroInfoPanel>();
    ASSERT_NE(nullptr, hero);
    ASSERT_TRUE(deliver(preview));  // the hero panel shows another page
    auto* embedded = dynamic_cast<RecordingMonEvoMainPanel*>(hero->openShengXingPanel());
    ASSERT_NE(nullptr, embedded);
    // The two earlier copies of the preview had no page to go to and were dropped, not kept for
    // later, so the page inside the hero panel has seen one call.
    ASSERT_TRUE(deliver(preview));
    EXPECT_EQ((std::vector<std::string>{"updateAfterEvoInfo 1001"}), embedded->getCalls());
    EXPECT_EQ(120u, embedded->after.attack);

    RecordingMonEvoMainPanel* page = open<RecordingMonEvoMainPanel>();
    ASSERT_NE(nullptr, page);
    // With both pages open the one in the registry is served alone. A preview is for display, so
    // the stored card keeps its star of 1 throughout.
    ASSERT_TRUE(deliver(preview));
    EXPECT_EQ(1, page->count("updateAfterEvoInfo 1001"));
    EXPECT_EQ(1u, embedded->getCalls().size()) << "the page on its own comes first";
    EXPECT_EQ(1u, cards()->getCardById(1001)->getStar());
}

TEST_F(CardReplies, StarUpResultAppliesTheCardPlaysAndEndsTheWait) {
    loadThree();
    // The success byte decides the sound and not the card: with 0 the record is still written to
    // the store, and with 1 sound 1022 is played as well.
    struct Case {
        uint8_t success;
        std::vector<int> sounds;
    } cases[] = {{0, {}}, {1, {1022}}};
    uint32_t star = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.success));
        _sounds.played.clear();
        // Registers the wait that a star-up request would leave behind, so that the reply has
        // something to end.
        NetErrorManager::instance()->sendMsg(MessageInfo::Evolution_Card);
        clearSeen();
        ++star;
        ASSERT_TRUE(deliver(
            loopservers::evolutionRetCommand(c.success, "id=1001 baseid=101 star=" + std::to_string(star))));
        EXPECT_EQ(star, cards()->getCardById(1001)->getStar()) << "applied with the star-up page closed";
        EXPECT_EQ(c.sounds, _sounds.played);
        EXPECT_EQ(0u, pending(MessageInfo::Evolution_Card));
        EXPECT_TRUE(overlayRemoved());
        EXPECT_EQ(nullptr, ZovGuiManager::getPanel<MonEvoSmallAni>());
    }

    RecordingMonEvoMainPanel* page = open<RecordingMonEvoMainPanel>();
    ASSERT_NE(nullptr, page);
    // The size is set so that the centre is known: half of 400 by 300 is 200, 150, where the
    // animation has to stand.
    page->setContentSize(engine::Size(400, 300));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(deliver(loopservers::evolutionRetCommand(0, "id=1001 baseid=101 star=4")));
    }
    MonEvoSmallAni* ani = ZovGuiManager::getPanel<MonEvoSmallAni>();
    ASSERT_NE(nullptr, ani);
    EXPECT_EQ(page, ani->getParent());
    EXPECT_FLOAT_EQ(200.0f, ani->getPosition().x);
    EXPECT_FLOAT_EQ(150.0f, ani->getPosition().y);
    int animations = 0;
    // A lookup by class returns one animation even if a second had been added, so the children
    // themselves are counted.
    for (const engine::Node* child : page->getChildren()) {
        animations += dynamic_cast<const MonEvoSmallAni*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(1, animations) << "one animation however many results";

    // An unknown card and a short record still end the wait.
    close("MonEvoSmallAni");
    // Cut by one byte, the reply is still longer than the least length for 2021, so the handler
    // runs but cannot read the record: the star stays 4 and no sound is played, although the
    // success byte is 1. The unknown card comes in a complete record, so its sound is played.
    Bytes cut = loopservers::evolutionRetCommand(1, "id=1001 baseid=101 star=9");
    cut.pop_back();
    const struct {
        Bytes body;
        std::vector<int> sounds;
    } ends[] = {{loopservers::evolutionRetCommand(1, "id=4242 star=9"), {1022}}, {cut, {}}};
    for (const auto& end : ends) {
        _sounds.played.clear();
        NetErrorManager::instance()->sendMsg(MessageInfo::Evolution_Card);
        clearSeen();
        ASSERT_TRUE(deliver(end.body));
        EXPECT_EQ(4u, cards()->getCardById(1001)->getStar());
        EXPECT_EQ(nullptr, ZovGuiManager::getPanel<MonEvoSmallAni>());
        EXPECT_EQ(0u, pending(MessageInfo::Evolution_Card));
        EXPECT_TRUE(overlayRemoved());
        EXPECT_EQ(end.sounds, _sounds.played);
    }
}

// The star-up result rewrites the card through the store, which says so: a
// screen that shows the card (the line-up editor, the main frame's bar)
// draws the new figures.
TEST_F(CardReplies, AStarUpResultReportsTheCardItRewrote) {
    loadThree();
    std::vector<uint64_t> updated;
    std::vector<uint64_t> applied;
    // The two signals are watched apart, because a star-up result must raise cardUpdated once and
    // leave cardRecordApplied silent.
    Zov::Connection watchUpdates =
        MonsterCardManager::signals().cardUpdated.connect([&](uint64_t id) { updated.push_back(id); });
    Zov::Connection watchRecords =
        MonsterCardManager::signals().cardRecordApplied.connect([&](uint64_t id) { applied.push_back(id); });
    RecordingMonEvoMainPanel* page = open<RecordingMonEvoMainPanel>();
    ASSERT_NE(nullptr, page);
    // Card 1002 was loaded with its flag for line-up 0, and this reply does not carry the flag.
    // Taken as a full record it would clear the flag, which is why the result goes in as fields.
    ASSERT_TRUE(deliver(loopservers::evolutionRetCommand(1, "id=1002 baseid=102 level=9 star=3")));
    EXPECT_EQ(3u, cards()->getCardById(1002)->getStar());
    EXPECT_EQ(std::vector<uint64_t>{1002}, updated) << "once, for the card it rewrote";
    EXPECT_TRUE(applied.empty()) << "the fields only: the line-up flags and the hero page's record stay";
    ASSERT_TRUE(deliver(loopservers::evolutionRetCommand(1, "id=4242 star=9")));
    EXPECT_EQ(std::vector<uint64_t>{1002}, updated) << "a card the store lacks reports nothing";
}

TEST_F(CardReplies, HandbookStatesAndTheGeneralStars) {
    int applied = 0;
    Zov::Connection watch = HandBookData::signals().statesApplied.connect([&applied] { ++applied; });
    // No handbook screen is open yet: the store takes the states and raises its signal regardless.
    ASSERT_TRUE(deliver(loopservers::bookInfoCommand({{101, 1}, {102, 2}})));
    EXPECT_EQ(1, applied);
    RecordingCardHandbookLayer* book = open<RecordingCardHandbookLayer>();
    ASSERT_NE(nullptr, book);
    // The famous generals' view button pictures are not in this fixture's frames.
    notifymanager::instance()->clear();
    // Both replies go out together. The extra argument makes the second one short, so the signal
    // count rises from 1 to 2 and the open layer updates once.
    ASSERT_TRUE(
        deliver({loopservers::bookInfoCommand({{101, 2}}), loopservers::bookInfoCommand({{101, 1}}, 1)}));
    EXPECT_EQ(2, applied) << "the short one is refused";
    EXPECT_EQ(1, book->count("updateHandbook"));

    RecordingCardStarPage* starPage = open<RecordingCardStarPage>();
    RecordingHandBookCollectPanel* collect = open<RecordingHandBookCollectPanel>();
    RecordingHandBookMainPanel* bookMain = open<RecordingHandBookMainPanel>();
    MainTest::RecordingGameCity* city = open<MainTest::RecordingGameCity>();
    ASSERT_TRUE(starPage && collect && bookMain && city);
    // Cleared here so that the check for the overlay further down is about the four replies that
    // follow and nothing earlier.
    RecordingGuiManager::current()->clearCalls();
    ASSERT_TRUE(
        deliver({loopservers::cardReply("card.CardNumber", "blue_number: 3 blue_target: 5 purple_number: 1"),
                 loopservers::cardReply("card.ResponseCardStar", "card_star { card_id: 101 card_star: 2 }"),
                 loopservers::cardReply("card.ResponseBlueCollect", ""),
                 loopservers::cardReply("card.ResponsePurpleCollect", "")}));
    // The open handbook screens redraw: the collection for the progress, the
    // star page for the stars, the main panel and the city's badge for each
    // change of the red points after either.
    EXPECT_EQ(collect->getCalls(), std::vector<std::string>{"updateBaseInfo"});
    EXPECT_EQ(starPage->getCalls(), std::vector<std::string>{"updateBaseInfo"});
    EXPECT_EQ(bookMain->getCalls(),
              (std::vector<std::string>{"refreshTableView", "refreshTableView", "refreshTableView"}));
    EXPECT_EQ(city->handbookBadges, 2);
    HandBookManager* stars = HandBookManager::instance();
    EXPECT_EQ(3u, stars->getCardProgress()->blue_number());
    EXPECT_EQ(1u, stars->getCardProgress()->purple_number());
    ASSERT_EQ(1, stars->getCardStarInfo()->card_star_size());
    EXPECT_EQ(2u, stars->getCardStarInfo()->card_star(0).card_star());
    EXPECT_TRUE(toasts().empty()) << "the collect replies change nothing";

    EXPECT_FALSE(overlayRemoved()) << "the star and collection replies are no answer the lighting waits for";
    // The message has no content; its arrival alone brings the success toast and removes the
    // overlay.
    ASSERT_TRUE(deliver(loopservers::cardReply("card.ResponseIllumeCard", "")));
    ASSERT_EQ(1u, notifymanager::instance()->waiting().size());
    EXPECT_EQ("点亮成功", notifymanager::instance()->waiting()[0].text);
    EXPECT_EQ(notifymanager::Notify2, notifymanager::instance()->waiting()[0].type);
    EXPECT_TRUE(overlayRemoved()) << "the lighting's answer closes the wait overlay it opened";
}

// ---------------------------------------------------------------- line-ups

TEST_F(CardReplies, LineUpsAreStoredAndTheirPanelsRedraw) {
    loadThree();
    RecordingGameMainUi* frame = open<RecordingGameMainUi>();
    RecordingLieutenantGenerals* assist = open<RecordingLieutenantGenerals>();
    ASSERT_TRUE(frame != nullptr && assist != nullptr);
    ASSERT_TRUE(deliver(lineUps("1001, 1002")));
    ASSERT_NE(nullptr, teams()->getCardTeams());
    ASSERT_EQ(2, teams()->getCardTeams()->data_size());
    EXPECT_EQ(1002u, teams()->getCardTeamInfo(0)->card_id(1));
    EXPECT_EQ(1, frame->playerInfoReloads);
    EXPECT_EQ(1, assist->count("refreshView"));
}

TEST_F(CardReplies, ALineUpChangeAnnouncesTheBondsItActivates) {
    loadThree();
    // Card 1004 brings hero 104, without whom bond 7 could not be completed. The stored line-up
    // holds 1001 alone, and the next reply is compared with that.
    ASSERT_TRUE(deliver({loopservers::updateCardCommand("id=1004 baseid=104"), lineUps("1001, 0, 0")}));
    RecordingNewEquipMainPanel* equip = open<RecordingNewEquipMainPanel>();
    RecordingChangeHero* swap = open<RecordingChangeHero>();
    RecordingOrgTeams* formation = open<RecordingOrgTeams>();
    RecordingLieutenantGenerals* assist = open<RecordingLieutenantGenerals>();
    RecordingGameMainUi* frame = open<RecordingGameMainUi>();
    ASSERT_TRUE(equip && swap && formation && assist && frame);
    // The selected line-up differs from the one the reply changes, which shows that the formation
    // panel is given the selection, 1, and not the reply's team id, 0.
    teams()->setCurSelectedTeam(1);
    clearSeen();

    // 1001 with 1004 and 1003: bonds 7 and 3, announced in ascending id.
    ASSERT_TRUE(deliver(team(0, "1001, 1004, 0, 1003")));
    const std::vector<notifymanager::MessageInfo> shown = notifymanager::instance()->waiting();
    // Hero 101 alone completes no bond, so both bonds are new. Bond 5 would need hero 102, who is
    // not in the line-up. The toasts start half a second apart, with delays of 0 and 0.5.
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ("激活羁绊桃园", shown[0].text);
    EXPECT_EQ("激活羁绊五虎", shown[1].text);
    EXPECT_EQ(notifymanager::Notify1, shown[0].type);
    EXPECT_FLOAT_EQ(0.0f, shown[0].delay);
    EXPECT_FLOAT_EQ(0.5f, shown[1].delay);
    EXPECT_TRUE(overlayRemoved());
    EXPECT_EQ(1003u, teams()->getCardTeamInfo(0)->card_id(3));
    // Old 1001, 0, 0 against new 1001, 1004, 0, 1003: positions 1 and 3 differ, and position 3
    // counts as changed although it lies past the end of the old list.
    EXPECT_EQ(3, NewEquipManager::instance()->getHeroIndex()) << "the last position that differs";
    EXPECT_EQ((std::vector<std::string>{"clickBack null 1"}), swap->getCalls());
    EXPECT_EQ(1, equip->count("updateBaseInfo"));
    // Its creation showed the current line-up (0), the reply the selected one.
    EXPECT_EQ((std::vector<std::string>{"setTeamDataWithIdx 0", "setTeamDataWithIdx 1"}),
              formation->getCalls());
    EXPECT_EQ(1, assist->count("refreshView"));

    // The same line-up again: no bond, hero index 0, the panels still refresh.
    clearSeen();
    ASSERT_TRUE(deliver(team(0, "1001, 1004, 0, 1003")));
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(0, NewEquipManager::instance()->getHeroIndex());
    EXPECT_EQ(2, equip->count("updateBaseInfo"));
    EXPECT_EQ(2u, swap->getCalls().size());
    EXPECT_EQ(2, assist->count("refreshView"));

    // Positions 2 and 5 swapped: 5 is passed; removing bonds shows none.
    ASSERT_TRUE(deliver(team(0, "1001, 1004, 1003, 0, 0, 0")));
    ASSERT_TRUE(deliver(team(0, "1001, 1004, 0, 0, 0, 1003")));
    EXPECT_EQ(5, NewEquipManager::instance()->getHeroIndex());
    // The line-up shrinks to one card, so bonds 7 and 3 are lost without a toast. The two moves
    // before it kept the same heroes and gained nothing either.
    ASSERT_TRUE(deliver(team(0, "1001")));
    EXPECT_TRUE(toasts().empty());
}

TEST_F(CardReplies, ALineUpWithNothingToReplaceIsDropped) {
    loadThree();
    RecordingLieutenantGenerals* assist = open<RecordingLieutenantGenerals>();
    RecordingChangeHero* swap = open<RecordingChangeHero>();
    ASSERT_TRUE(assist && swap);
    clearSeen();
    // A single line-up replaces an entry of the stored message; with no message stored there is
    // nothing to replace, and none is created from it. The overlay is still removed, while the
    // panels and the toasts are left alone.
    ASSERT_TRUE(deliver(team(0, "1001, 1003")));  // before any line-ups
    EXPECT_EQ(nullptr, teams()->getCardTeams());
    EXPECT_TRUE(overlayRemoved());
    EXPECT_TRUE(toasts().empty());
    EXPECT_TRUE(swap->getCalls().empty());

    // The message holds indexes 0 and 1, so 2 is refused and does not make the list grow.
    ASSERT_TRUE(deliver({lineUps("1001"), team(2, "1001, 1003")}));  // index past the list
    EXPECT_EQ(2, teams()->getCardTeams()->data_size());
    EXPECT_EQ(1, teams()->getCardTeamInfo(0)->card_id_size());
    EXPECT_TRUE(toasts().empty());
    EXPECT_TRUE(swap->getCalls().empty());
    EXPECT_EQ(1, assist->count("refreshView")) << "from the line-ups only";
}

// ---------------------------------------------------------------- equipment and recycling

TEST_F(CardReplies, EquipmentRedPointsAndGainedItems) {
    // The reply is kept as it came. Position 1 of card 1001 is false, so no red point shows there.
    ASSERT_TRUE(deliver(loopservers::cardReply(
        "card.EquipRedPoint", "show_equip_red { cardid: 1001 position: [true, false] } status: 1")));
    const card::EquipRedPoint& stored = NewEquipManager::instance()->getRedPoints();
    ASSERT_EQ(1, stored.show_equip_red_size());
    EXPECT_FALSE(NewEquipManager::instance()->todayRedVis(1001, 1));

    // The item has to be in the package first: the reply carries just its thisid, and the type
    // comes from the item table through baseid 900.
    ASSERT_TRUE(deliver(loopservers::refreshObjectCommand("thisid=61 baseid=900 num=3")));
    ASSERT_NE(nullptr, Package::instance()->getItemById(61));
    int redraws = 0;
    Zov::Connection watch = NewEquipManager::signals().redPointsChanged.connect([&redraws] { ++redraws; });
    ASSERT_TRUE(deliver({loopservers::cardReply("card.AddObjEquRed", "thisid: 4444"),
                         loopservers::cardReply("card.AddObjEquRed", "thisid: 61")}));
    EXPECT_EQ(0, redraws) << "an absent item and one of type 1";
    EXPECT_FALSE(NewEquipManager::instance()->todayRedVis(1001, 1));
}

TEST_F(CardReplies, RecyclingPreviewsAndResult) {
    const Bytes cardsPreview =
        loopservers::cardReply("equip.ResponsePreCardCmd", "item: [900, 901] number: [5, 2]");
    const Bytes equipPreview = loopservers::cardReply("equip.ResponsePreEquipCmd", "item: [930] number: [7]");
    // Without the preview panel the replies are dropped; the call list checked further down starts
    // with the first reply delivered after it opens.
    ASSERT_TRUE(deliver({cardsPreview, equipPreview}));  // closed: nothing

    RecordingRecoverMayGet* preview = open<RecordingRecoverMayGet>();
    RecordingRecoverEquipResolve* resolve = open<RecordingRecoverEquipResolve>();
    ASSERT_TRUE(preview && resolve);
    ASSERT_TRUE(deliver(cardsPreview));
    EXPECT_EQ((std::vector<uint32_t>{900, 901}), preview->items);
    EXPECT_EQ((std::vector<uint32_t>{5, 2}), preview->numbers);
    ASSERT_TRUE(deliver(equipPreview));
    // The equipment preview uses the same panel through a different call and replaces the card
    // items instead of adding to them.
    EXPECT_EQ((std::vector<std::string>{"reloadData", "reloadEquipData"}), preview->getCalls());
    EXPECT_EQ((std::vector<uint32_t>{930}), preview->items);

    clearSeen();
    ASSERT_TRUE(deliver(loopservers::cardReply("equip.ResponseDecomposeCmd", "")));
    EXPECT_TRUE(overlayRemoved());
    EXPECT_EQ((std::vector<std::string>{"resetAfterRecover"}), resolve->getCalls());
}

// ---------------------------------------------------------------- requests

TEST_F(CardReplies, TheStoresRequestsAtTheGateway) {
    loadThree();
    cards()->setDevelopingId(1001);
    // Marked in the opposite order, 1003 before 1002, to show that the request follows the list
    // and not the marking.
    cards()->getCardById(1003)->setIsUsedDeve(true);
    cards()->getCardById(1002)->setIsUsedDeve(true);
    ASSERT_TRUE(cards()->sendDeveCardMsg());
    ASSERT_TRUE(_gateway->waitForCommand(2016, 3000));
    const std::vector<loopservers::CardIdsRequest> developed = loopservers::compCardRequests(*_gateway);
    ASSERT_EQ(1u, developed.size());
    EXPECT_TRUE(developed[0].ok);
    EXPECT_EQ(1001u, developed[0].target);
    EXPECT_EQ((std::vector<uint64_t>{1002, 1003}), developed[0].ids) << "list order";
    // Two ids take 28 bytes in the sale request further down; the target id adds 8 here.
    EXPECT_EQ(36u, developed[0].size);

    cards()->setEvolvingId(1002);
    clearSeen();
    ASSERT_TRUE(cards()->sendMsgToGetEvoData());
    ASSERT_TRUE(cards()->sendMsgToEvoMon());
    // Two requests went out, and one wait is registered under Evolution_Card: the one that the
    // star-up result ends.
    EXPECT_EQ(1u, pending(MessageInfo::Evolution_Card));
    EXPECT_TRUE(RecordingGuiManager::current()->called("addLoadingPanel(false)"));
    ASSERT_TRUE(_gateway->waitForCommand(2020, 3000));
    for (const auto& requests :
         {loopservers::evolutionPropRequests(*_gateway), loopservers::evolutionCardRequests(*_gateway)}) {
        ASSERT_EQ(1u, requests.size());
        EXPECT_TRUE(requests[0].ok);
        EXPECT_EQ(1002u, requests[0].id);
        ASSERT_GE(requests[0].body.size(), 18u);
        // The id follows the 10-byte header as eight little-endian bytes: 1002 is 0x03EA, so EA
        // comes first.
        EXPECT_EQ(std::vector<uint8_t>({0xEA, 0x03, 0, 0, 0, 0, 0, 0}),
                  std::vector<uint8_t>(requests[0].body.begin() + 10, requests[0].body.begin() + 18));
    }

    EXPECT_FALSE(cards()->sendMsgToSellCards()) << "nothing ticked: no request";
    cards()->getCardById(1003)->setIsGoingSell(true);
    cards()->getCardById(1001)->setIsGoingSell(true);
    ASSERT_TRUE(cards()->sendMsgToSellCards());
    // The preview is asked for after the sale and still lists both cards, so sending the sale must
    // leave the marks in place.
    ASSERT_TRUE(cards()->getSellCardsItem());
    ASSERT_TRUE(_gateway->waitForCommand(2027, 3000));
    ASSERT_TRUE(_gateway->waitForProto("equip.RequestPreCardCmd", 3000));
    const std::vector<loopservers::CardIdsRequest> sold = loopservers::decomposeCardRequests(*_gateway);
    ASSERT_EQ(1u, sold.size()) << "the empty sale never left";
    EXPECT_TRUE(sold[0].ok);
    EXPECT_EQ((std::vector<uint64_t>{1001, 1003}), sold[0].ids);
    EXPECT_EQ(28u, sold[0].size);
    EXPECT_EQ((std::vector<std::vector<uint64_t>>{{1001, 1003}}), loopservers::preCardRequests(*_gateway));
}

TEST_F(CardReplies, AStarUpThatCannotBeSentIsNotWaitedFor) {
    loadThree();
    cards()->setEvolvingId(1002);
    CmdHandler::instance()->exitConnect();  // no link: nothing goes out
    clearSeen();
    // Counted after the link is closed, so whatever closing does to the waiting requests stays
    // outside the comparison.
    const size_t before = pending(MessageInfo::Evolution_Card);
    EXPECT_FALSE(cards()->sendMsgToEvoMon());
    EXPECT_EQ(before, pending(MessageInfo::Evolution_Card)) << "no answer to wait for";
    EXPECT_FALSE(RecordingGuiManager::current()->called("addLoadingPanel(false)"));
}

TEST_F(CardReplies, LevelUpStepsAtTheGatewayAndTheMoneyTree) {
    loadTable(tbx::unitlevelability(),
              "datas { tbxid: 5 level: 5 value: 10 } datas { tbxid: 6 level: 6 value: 22 }");
    loadTable(tbx::unitstar(), "datas { tbxid: 2 id: 2 grow_value: 1.1 }");
    loadThree();  // 1001: level 5, 1 star, 900 hit points; the player: level 12
    SceneMainCharacter* me = SceneMainCharacter::instance();
    // Enough for one step at 100 coins and not for two: 150 leaves 50.
    me->setUserMoney(150);
    me->setUserExploit(10);

    ASSERT_TRUE(cards()->clientUpTheCard(1001));
    // The client raises the card itself, before any reply is delivered. The 33 points gained agree
    // with the growth 2.5, times the step 22 - 10 in the level table, times the star value 1.1.
    EXPECT_EQ(933u, cards()->getCardById(1001)->getMaxHp());
    ASSERT_TRUE(_gateway->waitForCommand(2024, 3000));
    std::vector<loopservers::CardIdRequest> steps = loopservers::levelUpRequests(*_gateway);
    ASSERT_EQ(1u, steps.size());
    EXPECT_TRUE(steps[0].ok);
    EXPECT_EQ(1001u, steps[0].id);
    // The request names the level reached, 6, and not the level left.
    EXPECT_EQ(6, steps[0].level);

    // Coins short (50 of 100): a toast, then with the hero panel open one
    // money tree however often asked; nothing is sent.
    loadTable(tbx::unitupgrade(), "datas { tbxid: 10006 money: 100 exp: 1 }");
    clearSeen();
    EXPECT_FALSE(cards()->clientUpTheCard(1001));
    EXPECT_EQ((std::vector<std::string>{"铜钱不足"}), toasts());
    HeroInfoPanel* hero = open<HeroInfoPanel>();
    ASSERT_NE(nullptr, hero);
    hero->setContentSize(engine::Size(640, 900));
    notifymanager::instance()->clear();  // the panel's entry names its missing pictures
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(cards()->clientUpTheCard(1001));
    }
    int trees = 0;
    for (const engine::Node* child : hero->getChildren()) {
        trees += child->getTag() == 77771 ? 1 : 0;
    }
    EXPECT_EQ(1, trees);
    const engine::Node* tree = hero->getChildByTag(77771);
    ASSERT_NE(nullptr, tree);
    EXPECT_EQ(100, tree->getZOrder());
    // The child of the hero panel and the registered panel are the same object, so the tree can be
    // reached by tag and by name.
    EXPECT_EQ(tree, GuiManager::instance()->getPanel("MakeMoneyTreePanel"));
    EXPECT_TRUE(toasts().empty()) << "a money tree instead of a toast";
    EXPECT_EQ(6u, cards()->getCardById(1001)->getLevel());
    EXPECT_EQ(50u, me->getUserMoney());
    // Gives a request that should not have been sent time to reach the gateway; the count stays at
    // the one step that was paid for.
    pumpFor(50);
    EXPECT_EQ(1u, loopservers::levelUpRequests(*_gateway).size());
}

// ---------------------------------------------------------------- records cut short or long

TEST_F(CardReplies, EveryBinaryRecordIsReadWithinItsLength) {
    loadThree();
    // Level 29, star 3 and the capacities 40 and 41 all differ from what loadThree stores, so a
    // partly applied record would show.
    const std::string card = "id=1001 baseid=101 level=29 star=3";
    struct Case {
        const char* what;
        Bytes whole;
    } cases[] = {
        {"2003", loopservers::cardListCommand(40, card)},
        {"2008", loopservers::cardMaxNumCommand(41)},
        {"2015", loopservers::updateCardCommand(card)},
        {"2017", loopservers::compCardResCommand(card, 1)},
        {"2019", loopservers::evolutionPropCommand(card)},
        {"2021", loopservers::evolutionRetCommand(1, card)},
        {"2023", loopservers::bookInfoCommand({{101, 1}})},
    };
    // Open so that a preview read from a cut record would be noted as a call. The development page
    // stays closed, so a wrongly accepted 2017 would change the store at once.
    RecordingMonEvoMainPanel* page = open<RecordingMonEvoMainPanel>();
    ASSERT_NE(nullptr, page);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.whole.empty());
        Bytes shortOne = c.whole;
        shortOne.pop_back();
        const Bytes header(c.whole.begin(), c.whole.begin() + 10);
        // Two lengths for each record: one byte missing, and the header with no body. For 2021 the
        // header alone meets the least length, so the handler's own reading has to refuse it.
        for (const Bytes& body : {shortOne, header}) {
            ASSERT_TRUE(deliver(body));
            EXPECT_EQ(5u, cards()->getCardById(1001)->getLevel());
            EXPECT_EQ(1u, cards()->getCardById(1001)->getStar());
            EXPECT_EQ(50, cards()->getMaxsize());
        }
    }
    EXPECT_TRUE(page->getCalls().empty());

    // With trailing bytes each is read as far as its layout goes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes longer = c.whole;
        // The order of the cases matters: the list comes first and leaves the store with card 1001
        // alone and a capacity of 40, 2008 raises that to 41, and the later records find their
        // card. No card is marked as material, so the development result removes none.
        longer.insert(longer.end(), 7, 0xEE);
        ASSERT_TRUE(deliver(longer));
    }
    EXPECT_EQ(29u, cards()->getCardById(1001)->getLevel());
    EXPECT_EQ(41, cards()->getMaxsize());
    EXPECT_EQ(1, page->count("updateAfterEvoInfo 1001"));
    EXPECT_EQ(1u, ids().size()) << "the list of one card, then the others applied to it";
}

}  // namespace
