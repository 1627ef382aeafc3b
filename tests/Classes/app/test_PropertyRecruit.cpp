// Recruiting, hero exchange and new heroes over loopback: the gateway sends
// each reply as the server would, and the player data, the panels that are
// open, the top UI layer, the toasts, the scripts (a real Lua state) and the
// handbook's exchange list show what the player-property handler did.
#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "CCNotificationManager.h"
#include "CardExchangeLayer.h"
#include "CardInfoLayer.h"
#include "Classes/card/CardTestSupport.h"
#include "Classes/card/RecordingCardPanels.h"
#include "Classes/shop/RecordingShopPanels.h"
#include "CmdHandler.h"
#include "ExchangeCell.h"
#include "GachaEnd.h"
#include "GachaHint.h"
#include "GachaList.h"
#include "GachaPanel.h"
#include "GachaQueRen.h"
#include "GameMainUi.h"
#include "HandBookData.h"
#include "LabelDrawing.h"
#include "MonsterCardManager.h"
#include "NewCardData.h"
#include "Package.h"
#include "PanelCacheData.h"
#include "PropertyRoadFixture.h"
#include "PvpShopManager.h"
#include "RecruitReplies.h"
#include "SceneMainCharacter.h"
#include "TopUILayer.h"
#include "UnLockFunType.h"
#include "ZovGuiManager.h"
#include "card.pb.h"
#include "characterdata.pb.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/lua/LuaEngine.h"
#include "errorcode.pb.h"
#include "gachaHintCash.h"
#include "gachaHintFull.h"
#include "gachaHintYuxi.h"
#include "gachadata.pb.h"
#include "gachatype.pb.h"
#include "global_timemain.pb.h"
#include "itemlistdata.pb.h"
#include "platform/FakeJvm.h"
#include "platform/FakeMakerPlatform.h"
#include "platform/JavaCallRecord.h"
#include "platform/JniSupport.h"
#include "push_main.pb.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "unithandbook.pb.h"

namespace {

using ZovTest::loadTable;

// The thisid of the single hero SetUp puts into the card store, an instance of unit 501. Replies
// that name a hero by thisid are resolved through that store, so this number leads to 501, while
// an id such as 4242 or 777 finds nothing there.
constexpr uint64_t kOwnedCard = 5001;

// Type names of the panels the tests open, removed at the start of TearDown. A test that opens a
// further panel has to remove it itself or extend this list, as RecruitPanel does in its own
// TearDown.
const char* const kPanels[] = {"GachaList", "GachaPanel", "GameMainUi", "ExchangeTips", "CardExchangeLayer"};

// Fixture shared by the recruit and exchange tests. SetUp replaces the table rows, fills the card
// store, points JNI at a fake Java VM and defines the script hook. Much of that lives in
// singletons that outlast a test, so TearDown has to undo it. RecruitList and RecruitPanel build
// on this class and reload some of the same tables with rows of their own.
class PropertyRecruit : public PropertyRoadTest {
  protected:
    // Registers the recording variants of the shop, card and main panels. With these makers in
    // place, creating a panel by its ordinary type name yields an object that notes the calls made
    // on it, which open() then casts to the recording type.
    static void addRecordings(ui::PanelMakers& makers) {
        recording::addShopRecordings(makers);
        CardTest::addCardRecordings(makers);
        MainTest::addMainRecordings(makers);
    }
    // Hides the base's static function of the same name. googletest calls it once per suite, and
    // the two derived fixtures inherit it, so their suites get the same recordings.
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        // Row 3 supplies two of the values the fake Java class receives: its text becomes argument
        // 0 and its id argument 2 of pushMessage. The delay between them comes from the recruit
        // message.
        loadTable(tbx::push_main(), R"(datas { tbxid: 3 id: 3 pushTxt: "免费招募时间到了" })");
        // First link of the chain behind the "an item" case below: gacha row 70 gives item 930,
        // and the row of item 930 gives id 9301, which is the value the script is handed.
        loadTable(tbx::gachadata(), "datas { tbxid: 70 id: 70 itemId: 930 }");
        // A soul names its hero in `id`; `item_id` is the item's own id again.
        loadTable(tbx::itemlistdata(), "datas { tbxid: 930 item_id: 930 id: 9301 type: 12 addMax: 999 }");
        // The toast text for a failed exchange in the handbook; ExchangeInTheHandbook expects
        // exactly this string.
        loadTable(tbx::errorcode(), R"(datas { tbxid: 10902 id: 10902 alertCn: "兑换失败" })");
        loadTable(tbx::unitdata(), "datas { tbxid: 501 id: 501 quality: 3 } datas { tbxid: 502 id: 502 }");
        // What a hero costs in shards: row 1 asks ten of item 930 for hero 501, row 2 five of item
        // 931 for hero 502. The row id, not the hero id, is what the handbook's exchange request
        // carries.
        loadTable(tbx::unithandbook(), R"(
            datas { tbxid: 1 id: 1 baseid: 501 itemid: 930 exchange: 10 }
            datas { tbxid: 2 id: 2 baseid: 502 itemid: 931 exchange: 5 })");
        // Both singletons may hold state from an earlier test. They are dropped after the tables
        // are loaded, so the instances made next see the rows above.
        HandBookData::destroy();
        NewCardData::destroy();
        // The first argument is the size of the card bag. Fifty leaves room beside the one hero;
        // AFullCardBagShowsTheHintAndSendsNothing passes 1 with the same single card to fill the
        // bag.
        const std::vector<uint8_t> list = CardTest::cardList(50, {CardTest::Card{kOwnedCard, 501}});
        ASSERT_TRUE(MonsterCardManager::instance()->initData(list.data(), list.size()));
        // The notifications go on to the maker's Java class, a fake one here.
        platform::JniSupport::setJavaVM(jvm.vm());
        // The Lua state is shared between tests, so gotCards starts again as an empty table here.
        // GetCard appends each value it is given, and the two helper functions let C++ read the
        // number of calls and the latest value.
        engine::LuaEngine* lua = engine::LuaEngine::getInstance();
        ASSERT_EQ(0, lua->executeString("gotCards = {}\n"
                                        "function GetCard(v) gotCards[#gotCards + 1] = v end\n"
                                        "function gotCount() return #gotCards end\n"
                                        "function lastGot() return gotCards[#gotCards] end\n"));
    }
    // The order matters: panels go while the data they show still exists, the fake maker finishes
    // its work before it is destroyed, the Java VM pointer is cleared after that, and the base's
    // TearDown comes last.
    void TearDown() override {
        removePanels(kPanels);
        // Calls to the Java class are recorded asynchronously, so outstanding ones are waited for
        // before the object that records them goes away.
        maker->waitIdle();
        // As a member the maker would live until the fixture is destroyed. Resetting it here ends
        // it before this thread is detached and the VM pointer is cleared.
        maker.reset();
        CCNotificationManager::destroyNotificationManager();
        jvm.detachCurrentThread();
        platform::JniSupport::setJavaVM(nullptr);
        // Takes the hook out of the shared Lua state, so a later test does not append to this
        // test's list.
        engine::LuaEngine::getInstance()->executeString("GetCard = nil");
        // Functions a test locked open again.
        loadTable(tbx::characterdata(), "");
        // Emptying the table does not by itself change what the character data has already read,
        // so it is initialised again. The exists() check keeps this from creating a character just
        // to reset it.
        if (SceneMainCharacter::exists()) {
            SceneMainCharacter::instance()->initCharacterData();
        }
        // These stores are singletons filled by the test. Destroying them makes the next test
        // begin without its shards, heroes or queued ids.
        HandBookData::destroy();
        NewCardData::destroy();
        Package::destroy();
        MonsterCardManager::destroy();
        PropertyRoadTest::TearDown();
    }

    // Creates a panel by its type name and enters it by hand if it is not running yet, because
    // panels react to messages and signals only on stage. Returns null when the panel made is not
    // a T, which is the case if the recording variant was not registered, so a caller can assert
    // on the result.
    template <class T>
    static T* open() {
        T* panel = dynamic_cast<T*>(GuiManager::instance()->createPanel(T::msClassTypeName));
        if (panel != nullptr && !panel->isRunning()) {
            panel->onEnter();
        }
        return panel;
    }
    static MainTest::RecordingTopUILayer* top() { return recordingTop(); }
    static int gotCount() { return engine::LuaEngine::getInstance()->executeGlobalFunction("gotCount", 0); }
    static int lastGot() { return engine::LuaEngine::getInstance()->executeGlobalFunction("lastGot", 0); }
    // Texts of the notifications still waiting, in queue order. Reading does not remove them, so a
    // test comparing the whole list calls clear() first if an earlier step may have added some.
    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            texts.push_back(info.text);
        }
        return texts;
    }
    // Looks at direct children, not deeper ones. Plain nodes have no type name, so the cast skips
    // them.
    static bool hasChild(engine::Node* parent, const std::string& typeName) {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* panel = dynamic_cast<Panel*>(child)) {
                if (panel->getTypeName() == typeName) {
                    return true;
                }
            }
        }
        return false;
    }
    // Puts an entry into the bag or updates the one with the same thisid. The number replaces the
    // old one rather than adding to it: put(kSoul, 931, 4) followed by put(kSoul, 931, 5) leaves
    // 5.
    static void put(uint64_t id, uint32_t item, uint32_t num) {
        msg::t_Object record;
        record.set_thisid(id);
        record.set_baseid(item);
        record.set_num(num);
        Package::instance()->updateObject(record);
    }

    // The reminders the maker's class was asked to schedule.
    std::vector<platform::JavaCallRecord> pushes() const { return maker->calls().named("pushMessage"); }

    // Has to be declared before maker, whose initialiser takes a reference to it. Members are
    // built in declaration order and destroyed in reverse, so the VM outlives its user.
    platform::FakeJvm jvm;
    std::unique_ptr<platform::FakeMakerPlatform> maker = std::make_unique<platform::FakeMakerPlatform>(jvm);
};

// The handler must not depend on a panel being there to store the counters. The arguments of
// recruitDataCommand are, in order, the seconds until the next free draw, the player's recruit
// tokens, the remaining critical draws and the state that tells purple from orange.
TEST_F(PropertyRecruit, RecruitCountersAreStoredWithNoPanelOpen) {
    configure(loopservers::Config());
    logInRunning();
    int told = 0;
    // Counts the player-data signal, to show that one message raises it once and not once for each
    // counter it stores.
    Zov::Connection watch = SceneMainCharacter::signals().recruitChanged.connect([&told] { ++told; });
    ASSERT_TRUE(deliver(loopservers::recruitDataCommand(600, 7, 4, 2)));
    SceneMainCharacter* player = getMainCharacter();
    EXPECT_EQ(600u, player->getFreeGachaLeftTime());
    EXPECT_EQ(7u, player->getUserRecruitNum());
    EXPECT_EQ(2u, player->getGachaPurpleOrOrange());
    EXPECT_EQ(1, told);
    // Without this wait the reminder might not have been recorded yet when pushes() is read.
    maker->waitIdle();
    ASSERT_EQ(1u, pushes().size());
    // The three arguments are the text of push row 3, the delay of 600 seconds taken from the
    // message and the row's id.
    EXPECT_EQ("免费招募时间到了", pushes()[0].text(0));
    EXPECT_EQ(600, pushes()[0].integer(1));
    EXPECT_EQ(3, pushes()[0].integer(2));

    // A countdown of 0 means the draw is free already, so there is nothing to remind the player
    // of. The other counters of the same message are still stored: the token count goes from 7 to
    // 8.
    ASSERT_TRUE(deliver(loopservers::recruitDataCommand(0, 8, 0, 1)));
    maker->waitIdle();
    EXPECT_EQ(1u, pushes().size()) << "a zero delay is not scheduled";
    EXPECT_EQ(8u, player->getUserRecruitNum());
}

// One message has to reach three listeners on stage: the list draws itself, the recruit panel
// reloads and the main frame refreshes the player info. Each is checked by its own counter or call
// record.
TEST_F(PropertyRecruit, RecruitCountersReachTheOpenPanels) {
    configure(loopservers::Config());
    logInRunning();
    auto* list = open<recording::GachaList>();
    auto* gacha = open<recording::GachaPanel>();
    MainTest::RecordingGameMainUi* frame = open<MainTest::RecordingGameMainUi>();
    ASSERT_NE(nullptr, list);
    ASSERT_NE(nullptr, gacha);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(gacha, list->getParent()) << "the recruit panel holds the list";
    // Entering the panel has already produced calls. They are cleared so that the later comparison
    // covers what the message caused and nothing else.
    gacha->clearCalls();
    const int redraws = list->getRedrawCount();
    ASSERT_TRUE(deliver(loopservers::recruitDataCommand(90, 3, 5, 1)));
    // The first tick showed 90 at once and counted it down.
    EXPECT_EQ(89, list->getTimeLeft());
    EXPECT_EQ(5, list->getLeftCritTime());
    // Two redraws for one message come from two separate routes, so the count is compared with the
    // value read before it was delivered.
    EXPECT_EQ(redraws + 2, list->getRedrawCount()) << "by the countdown and by the player data";
    EXPECT_EQ(gacha->getCalls(), (std::vector<std::string>{"reloadGachaData"}));
    EXPECT_EQ(1, frame->playerInfoReloads);

    // The same message with a third argument of 0, which hides the critical-draw display instead
    // of showing a zero.
    ASSERT_TRUE(deliver(loopservers::recruitDataCommand(80, 3, 0, 1)));
    EXPECT_FALSE(list->isCritTimeShown()) << "hidden at 0";

    // Off stage the list keeps what it showed; the store still takes the counters.
    const int shownLeft = list->getTimeLeft();
    // After onExit the list no longer follows the data. The next message carries 70 seconds and 6
    // critical draws, yet the list keeps its earlier time and the 0 from the message before.
    list->onExit();
    ASSERT_TRUE(deliver(loopservers::recruitDataCommand(70, 3, 6, 1)));
    EXPECT_EQ(shownLeft, list->getTimeLeft());
    EXPECT_EQ(0, list->getLeftCritTime());
    // Puts the list back on stage, so that it is torn down from the running state like the other
    // panels.
    list->onEnter();
}

// A hero's details closing over the open recruit panel hand it back its
// screen: it draws itself again; off stage it does not.
TEST_F(PropertyRecruit, AClosedHerosDetailsRedrawTheOpenRecruitPanel) {
    configure(loopservers::Config());
    logInRunning();
    auto* gacha = open<recording::GachaPanel>();
    ASSERT_NE(nullptr, gacha);
    // Opening the panel may already have drawn it, so the test counts from here: one more after
    // the first signal, and still one more after the signal sent while it is off stage.
    const int before = gacha->refreshViews;
    CardInfoLayer::signals().closed.emit();
    EXPECT_EQ(before + 1, gacha->refreshViews);
    gacha->onExit();
    CardInfoLayer::signals().closed.emit();
    EXPECT_EQ(before + 1, gacha->refreshViews);
    gacha->onEnter();
}

// Runs the recruit reply through its fail types and card kinds. Whatever the outcome, the script
// hook must be called once and the top layer left in the gacha transition; what differs is the
// value handed over, whether a reveal plays and whether input is released.
TEST_F(PropertyRecruit, RecruitResultsTellTheScripts) {
    configure(loopservers::Config());
    logInRunning();
    ASSERT_NE(nullptr, top());
    using loopservers::RecruitCard;
    // One reply and the value GetCard should receive for it. A card is written as gacha row,
    // thisid and type, where type 1 is a hero looked up by thisid and type 2 an item looked up
    // through its gacha row.
    struct Case {
        const char* name;
        uint32_t failtype;
        std::vector<RecruitCard> cards;
        int value;
    };
    // In the first case the item leads from row 70 over item 930 to 9301, and the hero without a
    // thisid that follows does not change that. The owned hero gives 501 through the store. An
    // unknown thisid, a type other than 1 or 2, an empty list and each nonzero fail type give 0,
    // even when the failed reply carries cards.
    const Case cases[] = {
        {"an item", 0, {{70, 0, 2}, {70, 0, 1}}, 9301},
        {"an owned hero", 0, {{0, kOwnedCard, 1}}, 501},
        {"a hero not in the store", 0, {{0, 4242, 1}}, 0},
        {"another kind", 0, {{70, kOwnedCard, 3}}, 0},
        {"no cards", 0, {}, 0},
        {"bag full", 1, {{70, kOwnedCard, 1}}, 0},
        {"no popup", 2, {}, 0},
        {"jade seal", 3, {}, 0},
        {"not free", 4, {}, 0},
        {"no gems", 5, {}, 0},
        {"unknown", 6, {{0, kOwnedCard, 1}}, 0},
    };
    // The loop compares against this start value, increased by one per case, so both a missing
    // call and a doubled one show up at the case that caused them.
    int count = gotCount();
    size_t reveals = 0;
    for (const Case& c : cases) {
        // Both properties are set to values the handler has to change. Otherwise a result left by
        // the previous case would satisfy the checks below.
        top()->setTransitionKind(0);
        top()->setEventLockMode(engine::Node::EVENT_LOCK_ALL);
        ASSERT_TRUE(deliver(loopservers::recruitResCommand(c.failtype, c.cards))) << c.name;
        // The lock is checked where no reveal plays: with nothing to reveal, the reply itself has
        // to give input back, or the player could press nothing any more.
        if (c.failtype != 0 || c.cards.empty()) {
            EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, top()->getEventLockMode()) << c.name << ": unlocked";
        }
        EXPECT_EQ(++count, gotCount()) << c.name << ": event 39 once";
        EXPECT_EQ(c.value, lastGot()) << c.name;
        EXPECT_EQ(TopUILayer::kGachaTransition, top()->getTransitionKind()) << c.name;
        // A running total, because gachaReveals keeps growing over the loop. The first four cases
        // add one each and the rest none, so it ends at 4; a success without cards plays nothing.
        reveals += c.failtype == 0 && !c.cards.empty() ? 1 : 0;
        EXPECT_EQ(reveals, top()->gachaReveals.size()) << c.name;
    }
    // Entry 0 belongs to the first case, which sent two cards. The script value came from one of
    // them, but the reveal gets both.
    EXPECT_EQ(2, top()->gachaReveals[0].cardinfos_size()) << "the whole result is revealed";
    EXPECT_TRUE(hasChild(top(), "gachaHintFull"));
    EXPECT_TRUE(hasChild(top(), "gachaHintYuxi"));
    // The hints hold input while shown and close on their tag 8.
    auto* yuxi = dynamic_cast<gachaHintYuxi*>(GuiManager::instance()->getPanel("gachaHintYuxi"));
    ASSERT_NE(nullptr, yuxi);
    EXPECT_TRUE(yuxi->isModal()) << "shown modal, as the full-bag hint";
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, yuxi->getEventLockMode());
    // The callback goes by the sender's tag, so a bare node carrying the close tag can stand in
    // for the hint's button.
    engine::Node* close = engine::Node::create();
    close->setTag(GachaHint::kCloseTag);
    yuxi->buttonCallback(close, 0);
    EXPECT_FALSE(hasChild(top(), "gachaHintYuxi"));
    // The one-card reveals also name the pictures no frame list holds here.
    const std::vector<std::string> told = toasts();
    // The loop leaves several toasts waiting, so this counts the one for the draw that was not
    // free instead of comparing the whole list.
    EXPECT_EQ(1, std::count(told.begin(), told.end(), "不在免费时间"));
    EXPECT_TRUE(RecordingGuiManager::current()->called("removeLoadingPanel"));
}

// The same failure is sent before and after the recruit panel opens. The hint needs the panel as
// its parent, and a reply that came too early is not kept and shown later.
TEST_F(PropertyRecruit, NoGemsShowsItsHintOnTheOpenRecruitPanel) {
    configure(loopservers::Config());
    logInRunning();
    ASSERT_TRUE(deliver(loopservers::recruitResCommand(5)));
    auto* gacha = open<recording::GachaPanel>();
    ASSERT_NE(nullptr, gacha);
    EXPECT_FALSE(hasChild(gacha, "gachaHintCash")) << "closed: nothing was shown";
    ASSERT_TRUE(deliver(loopservers::recruitResCommand(5)));
    ASSERT_TRUE(hasChild(gacha, "gachaHintCash"));
    // hasChild only says that the hint is there; this finds the node itself to check that it is
    // placed at z order 10 among the panel's children.
    for (engine::Node* child : gacha->getChildren()) {
        if (auto* panel = dynamic_cast<Panel*>(child);
            panel != nullptr && panel->getTypeName() == "gachaHintCash") {
            EXPECT_EQ(10, child->getZOrder());
        }
    }
    EXPECT_EQ(0, lastGot());
}

// The reply to a card exchange carries a result and the thisid of the hero. Result 0 updates the
// panels and closes the confirmation; result 1 also plays a reveal.
TEST_F(PropertyRecruit, ExchangeOnTheRecruitPanel) {
    configure(loopservers::Config());
    logInRunning();
    auto* gacha = open<recording::GachaPanel>();
    MainTest::RecordingGameMainUi* frame = open<MainTest::RecordingGameMainUi>();
    ASSERT_NE(nullptr, gacha);
    gacha->clearCalls();
    // The confirmation is opened and attached by hand, since no exchange button is pressed here.
    // It needs a parent for its removal by the reply to be visible as a null parent.
    Panel* tips = open<ExchangeTips>();
    ASSERT_NE(nullptr, tips);
    top()->addChild(tips);
    ASSERT_TRUE(deliver(loopservers::exchangeCardCommand(0, kOwnedCard)));
    // The 2 is the number of the exchange tab, the same one the panel history stores under
    // "click".
    EXPECT_EQ(gacha->getCalls(), (std::vector<std::string>{"refreshGridView 2", "updateRedPoint"}));
    EXPECT_TRUE(gacha->getReveals().empty()) << "result 0 plays no reveal";
    EXPECT_EQ(nullptr, tips->getParent()) << "the confirmation is taken away";
    EXPECT_EQ(1, frame->playerInfoReloads);

    // Hero 777 is not in the card store. The reveal is played all the same, since it is built from
    // the id in the message.
    ASSERT_TRUE(deliver(loopservers::exchangeCardCommand(1, 777)));
    ASSERT_EQ(1u, gacha->getReveals().size());
    // The handler makes up a recruit result for the reveal, holding one card with a thisid and
    // type 1, which marks a hero. The fail type and the card id stay unset rather than being set
    // to 0, which the has_ checks tell apart.
    const msg::RecruitRes& reveal = gacha->getReveals()[0];
    EXPECT_FALSE(reveal.has_failtype());
    ASSERT_EQ(1, reveal.cardinfos_size());
    EXPECT_EQ(777u, reveal.cardinfos(0).thisid());
    EXPECT_EQ(1u, reveal.cardinfos(0).type());
    EXPECT_FALSE(reveal.cardinfos(0).has_cardid());
}

// Covers the handbook's own exchange, which uses other messages than the recruit panel's: first
// the local refusals, then the request, then a failed and a successful reply.
TEST_F(PropertyRecruit, ExchangeInTheHandbook) {
    configure(loopservers::Config());
    logInRunning();
    HandBookData* book = getHandBookData();
    EXPECT_FALSE(book->exchangeCard(2)) << "no shards";
    EXPECT_FALSE(book->exchangeCard(1)) << "hero 501 is owned";
    // Five of item 931 is exactly what handbook row 2 asks for, so the same call that was refused
    // above now goes through.
    put(60, 931, 5);
    EXPECT_TRUE(book->exchangeCard(2));
    ASSERT_TRUE(_gateway->waitForProto(msg::ExchangeHero().GetTypeName(), 3000));
    const std::vector<msg::ExchangeHero> sent = loopservers::exchangeHeroRequests(*_gateway);
    ASSERT_EQ(1u, sent.size()) << "the refusals sent nothing";
    // The request names the handbook row, 2, and not hero 502 or item 931.
    EXPECT_EQ(2u, sent[0].exchangeid());
    EXPECT_FALSE(sent[0].has_exchangeres());

    int rebuilt = 0;
    // Counts the rebuilds of the exchange list. It stands at 1 after the failed reply and at 2
    // after the successful one.
    Zov::Connection watch = HandBookData::signals().exchangeChanged.connect([&rebuilt] { ++rebuilt; });
    ASSERT_TRUE(deliver(loopservers::exchangeHeroCommand(false)));
    EXPECT_EQ(1, rebuilt) << "the list is rebuilt on a failure too";
    EXPECT_EQ(toasts(), (std::vector<std::string>{"兑换失败"}));
    // The rebuilt list holds row 2 alone, with the five shards from the bag. The bag has not been
    // touched by the reply, so the count is still 5.
    ASSERT_EQ(1u, book->getExchangeCardSize());
    EXPECT_EQ(2u, book->getExchangeCardByIndex(0)->id);
    EXPECT_EQ(5u, book->getExchangeCardByIndex(0)->count);

    // Opened after the failed reply, so its success counter belongs to the second reply alone.
    CardTest::RecordingCardExchangeLayer* layer = open<CardTest::RecordingCardExchangeLayer>();
    ASSERT_NE(nullptr, layer);
    // The failure's toast is still waiting. Clearing it lets the next comparison expect the
    // success text as the only entry.
    notifymanager::instance()->clear();
    ASSERT_TRUE(deliver(loopservers::exchangeHeroCommand(true)));
    EXPECT_EQ(2, rebuilt);
    EXPECT_EQ(1, layer->successes);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"兑换成功"}));
}

TEST_F(PropertyRecruit, NewHeroesQueueAndTheCardListMessageIsIgnored) {
    configure(loopservers::Config());
    logInRunning();
    // Both notices go out in one delivery. The queue has to keep their order of arrival, 501
    // before 502.
    ASSERT_TRUE(deliver({loopservers::newCardNotifyCommand(501), loopservers::newCardNotifyCommand(502)}));
    EXPECT_EQ(NewCardData::instance()->getNewCardIDs(), (std::deque<int>{501, 502}));
    // The refresh message must change neither store: the one hero from SetUp is still found by its
    // thisid, and both queued ids remain.
    ASSERT_TRUE(deliver(loopservers::refreshCardListCommand()));
    EXPECT_EQ(1, MonsterCardManager::instance()->getOwnCardNum());
    EXPECT_NE(nullptr, MonsterCardManager::instance()->getCardById(kOwnedCard));
    EXPECT_EQ(2u, NewCardData::instance()->getNewCardNum());
}

TEST_F(PropertyRecruit, HandbookStatesFromTheGatewaysBytes) {
    loadTable(tbx::unitdata(), R"(
        datas { tbxid: 501 id: 501 regardAsMingJiang: 1 } datas { tbxid: 502 id: 502 regardAsMingJiang: 1 })");
    // SetUp's unit rows lack the flag set above. The handbook is dropped after the reload so that
    // the next instance is built from the new rows.
    HandBookData::destroy();
    HandBookData* book = getHandBookData();
    // Pairs of hero id and state, passed to the handbook directly as bytes. The size check pins
    // the layout of the message that the cut version below shortens.
    const loopservers::Bytes whole = loopservers::bookInfoCommand({{501, 2}, {502, 4}});
    ASSERT_EQ(22u, whole.size());
    EXPECT_TRUE(book->reloadHandBookData(whole.data(), whole.size()));
    EXPECT_EQ(2, book->getCardInfoByID(501)->state);
    EXPECT_EQ(4, book->getCardInfoByID(502)->state);
    // The same message with other states, shortened by the last argument. It is refused as a
    // whole: hero 501 comes first with state 9, but still reads 2, so nothing is applied before
    // the length has been found wrong.
    const loopservers::Bytes cut = loopservers::bookInfoCommand({{501, 9}, {502, 9}}, 1);
    EXPECT_FALSE(book->reloadHandBookData(cut.data(), cut.size()));
    EXPECT_EQ(2, book->getCardInfoByID(501)->state);
}

// The recruit list over the loopback gateway: its buttons, its countdown and
// what it shows of the tables and the player data. The engine's clock moves
// only when a test steps it.
class RecruitList : public PropertyRecruit {
  protected:
    // Adds the price rows on top of the base's tables: 4 seals, 280 gems and 0. The zero price is
    // there for the count of affordable draws, which would otherwise divide by it.
    void SetUp() override {
        PropertyRecruit::SetUp();
        loadTable(tbx::gachatype(), R"(
            datas { tbxid: 1 itemAmount: 4 }
            datas { tbxid: 2 itemAmount: 280 }
            datas { tbxid: 3 itemAmount: 0 })");
    }
    // Moves the countdown and the delayed unlocks forward by simulated seconds. It does not move
    // network traffic; waiting for the gateway is done with waitForProto and pumpFor.
    static void step(float seconds) { engine::Director::getInstance()->getScheduler()->update(seconds); }
    // Finds the button by its tag, which equals the kind of draw, and calls the list's handler as
    // a click would. The assertion ends this helper but not the calling test, which then goes on
    // with nothing pressed.
    static void press(GachaList* list, int kind) {
        engine::Node* button = list->getChildByTag(kind);
        ASSERT_NE(nullptr, button) << kind;
        list->buttonCallback(button, 0);
    }
    static uint32_t topLock() { return GuiManager::instance()->getTopUILayer()->getEventLockMode(); }
    // Decodes the recruit requests the gateway has received so far, oldest first. The record is
    // not emptied in between, so a later call also returns the earlier ones. A parse failure is an
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    std::vector<msg::RecruitReq> requests() const {
        std::vector<msg::RecruitReq> found;
        for (const loopservers::Bytes& bytes : _gateway->protoMessages(msg::RecruitReq().GetTypeName())) {
            msg::RecruitReq request;
            EXPECT_TRUE(request.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
            found.push_back(request);
        }
        return found;
    }
    static std::string text(GachaList* list, const char* member) {
        return ui::textOf(list->getMember(member));
    }
    // A member that does not exist counts as not shown, so a false result alone does not prove
    // that the node is there and hidden.
    static bool shown(GachaList* list, const char* member) {
        engine::Node* node = list->getMember(member);
        return node != nullptr && node->isVisible();
    }
};

TEST_F(RecruitList, EnteringAsksForTheCountdown) {
    configure(loopservers::Config());
    logInRunning();
    ASSERT_NE(nullptr, open<recording::GachaList>());
    ASSERT_TRUE(_gateway->waitForProto(msg::RecruitData().GetTypeName(), 3000));
    const std::vector<loopservers::Bytes> queries = _gateway->protoMessages(msg::RecruitData().GetTypeName());
    ASSERT_EQ(1u, queries.size());
    msg::RecruitData query;
    ASSERT_TRUE(query.ParseFromArray(queries[0].data(), static_cast<int>(queries[0].size())));
    // The question uses the same message type as the answer. Three fields are set explicitly to 0
    // and the other two left out, which has_ can distinguish although both would read as 0.
    EXPECT_TRUE(query.has_lefttime() && query.has_recruittoken() && query.has_goldnum());
    EXPECT_EQ(0u, query.lefttime() + query.recruittoken() + query.goldnum());
    EXPECT_FALSE(query.has_leftcrittime());
    EXPECT_FALSE(query.has_next_state());
}

TEST_F(RecruitList, JadeSealDrawLocksAndIgnoresASecondPress) {
    configure(loopservers::Config());
    logInRunning();
    auto* list = open<recording::GachaList>();
    ASSERT_NE(nullptr, list);
    press(list, GachaList::kYuxiKind);
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, topLock());
    EXPECT_TRUE(list->isClickLocked());
    // Timeline of this test: press at 0, second press at 0.3, check at 0.55. The lock is still on
    // at 0.3 and gone at 0.55. Had the second press started the delay again, it would have lasted
    // beyond 0.6.
    step(0.3f);
    press(list, GachaList::kYuxiKind);
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, topLock()) << "still held until the delayed unlock";
    step(0.25f);
    EXPECT_FALSE(list->isClickLocked());
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, topLock());
    EXPECT_EQ(GachaList::kYuxiKind, list->getGachaType());
    ASSERT_TRUE(_gateway->waitForProto(msg::RecruitReq().GetTypeName(), 3000));
    // A second request would arrive after the first, so the connection gets a little more time
    // before the requests are counted.
    pumpFor(100);
    const std::vector<msg::RecruitReq> sent = requests();
    ASSERT_EQ(1u, sent.size()) << "the second press is ignored";
    // The jade-seal draw is request type 3 with one draw; the single and eleven draws below share
    // type 2 and differ in their number.
    EXPECT_EQ(1u, sent[0].recruitnum());
    EXPECT_EQ(3u, sent[0].reqtype());
}

// The single draw depends on the countdown value: at 0 it is sent straight away, otherwise it asks
// first. The eleven draw opens the confirmation even though that value is already 0 here.
TEST_F(RecruitList, SingleDrawIsSentWhenFreeAndConfirmedOtherwise) {
    configure(loopservers::Config());
    logInRunning();
    auto* list = open<recording::GachaList>();
    ASSERT_NE(nullptr, list);
    // Counting: the confirmation opens on the top UI layer, nothing is sent.
    ASSERT_TRUE(deliver(loopservers::recruitDataCommand(1, 3, 5, 1)));
    EXPECT_EQ("00:00:01", text(list, "timeLeftLabel"));
    press(list, GachaList::kElevenKind);
    auto* confirm = dynamic_cast<recording::GachaQueRen*>(GuiManager::instance()->getPanel("GachaQueRen"));
    ASSERT_NE(nullptr, confirm);
    ASSERT_GE(confirm->getCalls().size(), 2u);
    // The kind has to be set before the view is refreshed, since the question and price shown
    // depend on it. The order of the two recorded calls is therefore part of the check.
    EXPECT_EQ("setGachaType 3", confirm->getCalls()[0]);
    EXPECT_EQ("refreshView", confirm->getCalls()[1]);
    EXPECT_EQ(GuiManager::instance()->getTopUILayer(), confirm->getParent());
    EXPECT_EQ(GachaList::kElevenKind, list->getGachaType());
    // Opening the confirmation does not hold the list's click lock, so the next press is accepted.
    EXPECT_FALSE(list->isClickLocked());
    GuiManager::instance()->removePanel("GachaQueRen");
    // The label still shows 00:00:01 but the value is already 0: sent free.
    press(list, GachaList::kSingleKind);
    ASSERT_TRUE(_gateway->waitForProto(msg::RecruitReq().GetTypeName(), 3000));
    pumpFor(100);
    const std::vector<msg::RecruitReq> sent = requests();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(1u, sent[0].recruitnum());
    EXPECT_EQ(2u, sent[0].reqtype());
    EXPECT_TRUE(list->isClickLocked());
}

TEST_F(RecruitList, ConfirmedElevenDrawIsSentAndUnlocksAfterASecond) {
    configure(loopservers::Config());
    logInRunning();
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    // Stands in for the script function that locks the pay button and counts its calls, so the
    // test can tell that confirming the draw called it once.
    ASSERT_EQ(0, lua->executeString("payLocks = 0\n"
                                    "function lockDianJIangPayBtnFromClient() payLocks = payLocks + 1 end\n"
                                    "function payLockCount() return payLocks end\n"));
    auto* list = open<recording::GachaList>();
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(deliver(loopservers::recruitDataCommand(90, 3, 5, 1)));
    press(list, GachaList::kElevenKind);
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, topLock()) << "the confirmation releases the press's lock";
    auto* confirm = dynamic_cast<GachaQueRen*>(GuiManager::instance()->getPanel("GachaQueRen"));
    ASSERT_NE(nullptr, confirm);
    EXPECT_EQ("主公，确定要进行十一连扭蛋吗？", ui::textOf(confirm->getMember("m_pTitleLabel")));
    // The price is that of row 3, which SetUp sets to 0.
    EXPECT_EQ("0", ui::textOf(confirm->getMember("m_pMoneyNum")));
    engine::Node* sure = confirm->getChildByTag(GachaQueRen::kSureTag);
    ASSERT_NE(nullptr, sure);
    confirm->buttonCallback(sure, 0);
    EXPECT_EQ(nullptr, confirm->getParent());
    EXPECT_EQ(1, lua->executeGlobalFunction("payLockCount", 0));
    EXPECT_TRUE(list->isClickLocked());
    // The unlock after an eleven draw comes after one second: at 0.9 the list is still locked, at
    // 1.1 it is free. A jade-seal draw is already released by 0.55.
    step(0.9f);
    EXPECT_TRUE(list->isClickLocked());
    step(0.2f);
    EXPECT_FALSE(list->isClickLocked());
    ASSERT_TRUE(_gateway->waitForProto(msg::RecruitReq().GetTypeName(), 3000));
    const std::vector<msg::RecruitReq> sent = requests();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(11u, sent[0].recruitnum());
    EXPECT_EQ(2u, sent[0].reqtype());
    lua->executeString("lockDianJIangPayBtnFromClient = nil");
}

// The connection is checked before anything else is changed: a press leaves no lock on the layer
// or the list and does not even record the kind. A lock taken here would have no reply to release
// it.
TEST_F(RecruitList, PressesDoNothingWithTheConnectionDown) {
    configure(loopservers::Config());
    logInRunning();
    auto* list = open<recording::GachaList>();
    ASSERT_NE(nullptr, list);
    CmdHandler::instance()->exitConnect();
    press(list, GachaList::kYuxiKind);
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, topLock());
    EXPECT_FALSE(list->isClickLocked());
    EXPECT_EQ(0, list->getGachaType());
}

TEST_F(RecruitList, CountdownTicksAndEndsInTheFreeCaption) {
    configure(loopservers::Config());
    logInRunning();
    auto* list = open<recording::GachaList>();
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(deliver(loopservers::recruitDataCommand(3725, 3, 5, 1)));
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The label shows the full value as soon as
    // the message arrives, and each one-second step takes one off.
    EXPECT_EQ("01:02:05", text(list, "timeLeftLabel"));
    EXPECT_TRUE(shown(list, "timeLeftLabel"));
    EXPECT_EQ("（               后免费1次）", text(list, "timeCatLabel"));
    EXPECT_FALSE(shown(list, "gachaNum2"));
    step(1.0f);
    EXPECT_EQ("01:02:04", text(list, "timeLeftLabel"));
    step(1.0f);
    EXPECT_EQ("01:02:03", text(list, "timeLeftLabel"));
    // A new countdown re-arms the one timer; 0 is free at once.
    ASSERT_TRUE(deliver(loopservers::recruitDataCommand(0, 3, 5, 1)));
    // The second message ends a countdown that was still above an hour. The time label is set to
    // zero and hidden, and the caption and the count of one free draw take its place.
    EXPECT_EQ("00:00:00", text(list, "timeLeftLabel"));
    EXPECT_FALSE(shown(list, "timeLeftLabel"));
    EXPECT_EQ("（本次招募免费）", text(list, "timeCatLabel"));
    EXPECT_EQ(engine::Color3B(0, 255, 0), list->getMember("timeCatLabel")->getColor());
    EXPECT_TRUE(shown(list, "gachaNum2"));
    EXPECT_EQ("1", text(list, "gachaNum2"));
    EXPECT_FALSE(list->isCounting());
    // One more second after the end: the timer is no longer running, so the label does not go
    // below zero.
    step(1.0f);
    EXPECT_EQ("00:00:00", text(list, "timeLeftLabel"));
}

TEST_F(RecruitList, DrawingAgainFromTheResultPressesTheLastKind) {
    configure(loopservers::Config());
    logInRunning();
    auto* list = open<recording::GachaList>();
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(deliver(loopservers::recruitDataCommand(90, 3, 5, 1)));
    // Shows a result panel on the top layer and presses its "again" button. The panel must remove
    // itself and have the list repeat the kind drawn last, which the list remembers.
    const auto drawAgain = [] {
        auto* end = ZovGuiManager::createPanelOnly<GachaEnd>();
        ASSERT_NE(nullptr, end);
        GuiManager::instance()->getTopUILayer()->addChild(end);
        end->pressButton(GachaEnd::kAgainTag);
        EXPECT_EQ(nullptr, end->getParent());
    };
    // After a jade-seal draw: sent again at once.
    press(list, GachaList::kYuxiKind);
    // Longer than the jade-seal delay, so the click lock is off again. Without this step the
    // repeated press would be ignored like the second one in
    // JadeSealDrawLocksAndIgnoresASecondPress.
    step(0.6f);
    drawAgain();
    // The last argument asks for two messages, since the first request would already satisfy a
    // plain wait.
    ASSERT_TRUE(_gateway->waitForProto(msg::RecruitReq().GetTypeName(), 3000, 2));
    const std::vector<msg::RecruitReq> sent = requests();
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(3u, sent[1].reqtype());
    step(0.6f);
    // After a single draw while the countdown runs: the confirmation again.
    press(list, GachaList::kSingleKind);
    // The first confirmation is removed, so the one found after drawAgain must be new. Its
    // recorded type 2 shows that the kind was carried over.
    GuiManager::instance()->removePanel("GachaQueRen");
    drawAgain();
    auto* confirm = dynamic_cast<recording::GachaQueRen*>(GuiManager::instance()->getPanel("GachaQueRen"));
    ASSERT_NE(nullptr, confirm);
    EXPECT_EQ("setGachaType 2", confirm->getCalls()[0]);
    // Gives a request sent by mistake time to arrive; the total stays at the two jade-seal draws.
    pumpFor(100);
    EXPECT_EQ(2u, requests().size());
}

TEST_F(RecruitList, ALockedKindShowsTheTipAndReleasesTheLayer) {
    // This row opens function 9 at level 99. It is the one the jade-seal button depends on, and
    // the lock picture and the tip below show that the player has not reached it.
    loadTable(tbx::characterdata(), R"(
        datas { tbxid: 99 level: 99 exp: 0 exp_sum: 0 MaxStrength: 60 leaderShip: 0 open_new: '9' })");
    configure(loopservers::Config());
    logInRunning();
    // The character data reads the table when it is initialised, so this has to follow the load.
    // It is done before the list opens, which then draws the lock.
    getMainCharacter()->initCharacterData();
    auto* list = open<recording::GachaList>();
    ASSERT_NE(nullptr, list);
    EXPECT_TRUE(shown(list, "YuXiLock"));
    press(list, GachaList::kYuxiKind);
    EXPECT_NE(nullptr, GuiManager::instance()->getLockedTips());
    // The press takes the layer's lock before the function is found closed, so that path has to
    // release it again as well as show the tip.
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, topLock());
    EXPECT_FALSE(list->isClickLocked());
    pumpFor(100);
    EXPECT_TRUE(requests().empty());
}

TEST_F(RecruitList, CountsCostsAndTheGuaranteedHero) {
    configure(loopservers::Config());
    logInRunning();
    auto* list = open<recording::GachaList>();
    ASSERT_NE(nullptr, list);
    // Three seals at four each afford nothing; the eleven draw costs 0 and
    // shows 0 instead of dividing by it; next_state 0 is orange.
    ASSERT_TRUE(deliver(loopservers::recruitDataCommand(90, 3, 0, 0)));
    // Each draw has its price in costLabel and the affordable number in gachaNum. With 3 seals at
    // 4 each the number is 0, and both the label and its frame are hidden instead of showing a
    // zero.
    EXPECT_EQ("4", text(list, "costLabel1"));
    EXPECT_FALSE(shown(list, "gachaNum1"));
    EXPECT_FALSE(shown(list, "gachaNumFrame1"));
    EXPECT_EQ("280", text(list, "costLabel2"));
    EXPECT_EQ("0", text(list, "costLabel3"));
    EXPECT_EQ("0", text(list, "gachaNum3"));
    EXPECT_TRUE(shown(list, "m_pOrangeLayer"));
    EXPECT_FALSE(shown(list, "m_pPurpleLayer"));
    EXPECT_FALSE(shown(list, "labelLayer1"));
    EXPECT_TRUE(shown(list, "labelLayer2"));
    EXPECT_FALSE(shown(list, "YuXiLock"));

    // Nine seals at four each make two draws, the remainder being dropped. State 1 swaps the
    // orange layer for the purple one, and 7 remaining critical draws bring back labelLayer1 with
    // its number.
    ASSERT_TRUE(deliver(loopservers::recruitDataCommand(90, 9, 7, 1)));
    EXPECT_TRUE(shown(list, "gachaNum1"));
    EXPECT_EQ("2", text(list, "gachaNum1"));
    EXPECT_TRUE(shown(list, "m_pPurpleLayer"));
    EXPECT_FALSE(shown(list, "m_pOrangeLayer"));
    EXPECT_TRUE(shown(list, "labelLayer1"));
    EXPECT_EQ("7", text(list, "labelLayerNum"));
}

}  // namespace

// The recruit panel and its exchange tab over the loopback gateway: the
// bag's fragments drawn as exchange cells, the exchange sent, and the tabs
// as the panel history and the unlocked functions have them.
class RecruitPanel : public PropertyRecruit {
  protected:
    static constexpr uint64_t kOwnedSoul = 61;  // of hero 501, which the player owns
    static constexpr uint64_t kSoul = 62;       // of hero 502, five make the card

    // Reloads the handbook with additional rows whose id equals the item id, 930 to 932, and the
    // items with names and the hero each one belongs to. Row 932 asks for 0 fragments, the edge
    // case for the progress bar.
    void SetUp() override {
        PropertyRecruit::SetUp();
        loadTable(tbx::unithandbook(), R"(
            datas { tbxid: 1 id: 1 baseid: 501 itemid: 930 exchange: 10 }
            datas { tbxid: 2 id: 2 baseid: 502 itemid: 931 exchange: 5 }
            datas { tbxid: 930 id: 930 baseid: 501 itemid: 930 exchange: 10 }
            datas { tbxid: 931 id: 931 baseid: 502 itemid: 931 exchange: 5 }
            datas { tbxid: 932 id: 932 baseid: 503 itemid: 932 exchange: 0 })");
        loadTable(tbx::itemlistdata(), R"(
            datas { tbxid: 930 item_id: 930 id: 501 name: "甲之魂" type: 12 addMax: 999 }
            datas { tbxid: 931 item_id: 931 id: 502 name: "乙之魂" type: 12 addMax: 999 }
            datas { tbxid: 932 item_id: 932 id: 503 name: "丙之魂" type: 12 addMax: 999 })");
    }
    // Removes the confirmation before the panel that holds it, and also the full-bag hint, which
    // the base's list does not name. The base's TearDown comes afterwards because it destroys the
    // bag and the stores these panels show.
    void TearDown() override {
        for (const char* name : {"ExchangeTips", "GachaPanel", "GachaList", "gachaHintFull"}) {
            GuiManager::instance()->removePanel(name);
        }
        PropertyRecruit::TearDown();
    }
    // Makes a cell on its own, without a grid. The thisid has to be set before updateBaseInfo,
    // which looks the fragment up in the bag, so the caller must have put it there first.
    static ExchangeCell* cellFor(uint64_t chip) {
        auto* cell = ZovGuiManager::createPanelOnly<ExchangeCell>();
        EXPECT_NE(nullptr, cell);
        if (cell != nullptr) {
            cell->setThisId(chip);
            cell->updateBaseInfo();
        }
        return cell;
    }
    static bool shown(const ExchangeCell* cell, const char* member) {
        const engine::Node* node = cell->getMember(member);
        return node != nullptr && node->isVisible();
    }
    static bool shown(const GachaPanel* panel, const char* member) {
        const engine::Node* node = panel->getMember(member);
        return node != nullptr && node->isVisible();
    }
    // Decodes the exchange requests the gateway has received so far; like requests(), it returns
    // earlier ones again on a later call.
    std::vector<card::ExchangeCard> exchanges() const {
        std::vector<card::ExchangeCard> found;
        for (const loopservers::Bytes& bytes : _gateway->protoMessages(card::ExchangeCard().GetTypeName())) {
            card::ExchangeCard request;
            EXPECT_TRUE(request.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
            found.push_back(request);
        }
        return found;
    }
};

TEST_F(RecruitPanel, ExchangeCellsShowProgressButtonOrOwnedHero) {
    configure(loopservers::Config());
    logInRunning();
    // A bag entry, the sell state and what the cell should show for them. The button, the progress
    // bar and the owned mark exclude each other, so the bar is expected when neither of the other
    // two is.
    struct Case {
        const char* name;
        uint64_t chip;
        uint32_t item;
        uint32_t have;
        bool selling;
        bool button;
        float bar;  // the progress bar's scale, when it shows
        bool owned;
    };
    // Hero 502 needs five fragments: 4 of them give a bar of 4 / 5 = 0.8, and 5 or more give the
    // button. While selling the button is withheld and the full bar shown, capped at 1.0 even for
    // 9 of 5. An owned hero shows the number of fragments instead.
    const Case cases[] = {
        {"one short", kSoul, 931, 4, false, false, 0.8f, false},
        {"a whole set", kSoul, 931, 5, false, true, 0.0f, false},
        {"more than a set", kSoul, 931, 7, false, true, 0.0f, false},
        {"a set while selling", kSoul, 931, 5, true, false, 1.0f, false},
        {"over a set while selling", kSoul, 931, 9, true, false, 1.0f, false},
        {"the hero is owned", kOwnedSoul, 930, 3, false, false, 0.0f, true},
        // A row asking for no fragments is a full bar, not a division by 0.
        {"a row needing none, while selling", 63, 932, 2, true, false, 1.0f, false},
    };
    for (const Case& c : cases) {
        // Reusing the same thisid replaces the count, so the cases do not add up. The bag entry
        // and the sell state both have to be in place before the cell is built, since it reads
        // them while updating.
        put(c.chip, c.item, c.have);
        Package::instance()->setIsChipSellState(c.selling);
        ExchangeCell* cell = cellFor(c.chip);
        ASSERT_NE(nullptr, cell) << c.name;
        EXPECT_EQ(c.button, shown(cell, "exchangeBtn")) << c.name;
        EXPECT_EQ(c.button, shown(cell, "exchangeWriting")) << c.name;
        EXPECT_EQ(c.owned, shown(cell, "haveGained")) << c.name;
        EXPECT_EQ(c.owned, shown(cell, "extraNum")) << c.name;
        const bool bar = !c.button && !c.owned;
        EXPECT_EQ(bar, shown(cell, "progressBar")) << c.name;
        EXPECT_EQ(bar, shown(cell, "ownNum")) << c.name;
        if (bar) {
            EXPECT_FLOAT_EQ(c.bar, cell->getMember("progressBar")->getScaleX()) << c.name;
            EXPECT_EQ(std::to_string(c.have), ui::textOf(cell->getMember("ownNum"))) << c.name;
            // The needed number comes from the handbook row of the item: five for item 931 and
            // zero for item 932. The owned hero's item is not met here, as it shows no bar.
            EXPECT_EQ(c.item == 932 ? "/0" : "/5", ui::textOf(cell->getMember("needNum"))) << c.name;
        }
        if (c.owned) {
            EXPECT_EQ("拥有数量: 3", ui::textOf(cell->getMember("extraNum")));
        }
        EXPECT_EQ(tbx::itemlistdata(c.item).name(), ui::textOf(cell->getMember("itemName"))) << c.name;
        ASSERT_NE(nullptr, cell->getHead()) << c.name;
    }
    // Selling: the mark follows the fragment's selection.
    Package::instance()->setIsChipSellState(true);
    // A fresh cell for a fragment that has not been picked shows no mark. After updateChipOnSale
    // the cell has to be updated again, because the selection is kept in the bag and not in the
    // cell.
    ExchangeCell* cell = cellFor(kSoul);
    EXPECT_FALSE(shown(cell, "selected"));
    Package::instance()->updateChipOnSale(kSoul);
    cell->updateBaseInfo();
    EXPECT_TRUE(shown(cell, "selected"));
    // A fragment gone from the bag keeps the cell as it was.
    cell->setThisId(999);
    // The id 999 is not in the bag, so the update finds nothing and leaves the cell as drawn. The
    // mark from the previous fragment is still visible, which shows that nothing was reset.
    cell->updateBaseInfo();
    EXPECT_TRUE(shown(cell, "selected"));
}

TEST_F(RecruitPanel, ExchangeOpensOneConfirmationWhichSendsTheHero) {
    configure(loopservers::Config());
    logInRunning();
    auto* gacha = open<recording::GachaPanel>();
    ASSERT_NE(nullptr, gacha);
    put(kSoul, 931, 5);
    ExchangeCell* cell = cellFor(kSoul);
    // Pressed twice in a row. The first press adds the confirmation to the recruit panel under a
    // fixed tag, by which the second one recognises it.
    cell->clickExchange(nullptr, 0);
    cell->clickExchange(nullptr, 0);
    int popups = 0;
    for (engine::Node* child : gacha->getChildren()) {
        popups += child->getTag() == ExchangeCell::kTipsTag ? 1 : 0;
    }
    EXPECT_EQ(1, popups) << "the second press finds the popup";
    auto* tips = dynamic_cast<ExchangeTips*>(gacha->getChildByTag(ExchangeCell::kTipsTag));
    ASSERT_NE(nullptr, tips);
    EXPECT_EQ(kSoul, tips->getThisId());
    tips->clickSure(nullptr, 0);
    ASSERT_TRUE(_gateway->waitForProto(card::ExchangeCard().GetTypeName(), 3000));
    const std::vector<card::ExchangeCard> sent = exchanges();
    ASSERT_EQ(1u, sent.size());
    // The request carries the hero's id, 502, taken from the fragment's item, and not the thisid
    // 62 of the bag entry. The result and thisid fields belong to the reply and stay unset.
    EXPECT_EQ(502u, sent[0].cardid());
    EXPECT_FALSE(sent[0].has_result());
    EXPECT_FALSE(sent[0].has_thisid());
    // Sending does not close the confirmation. Here no reply comes, so it is still attached to the
    // panel until it is closed by hand.
    EXPECT_EQ(gacha, tips->getParent()) << "open until the reply";
    tips->clickClose(nullptr, 0);
    EXPECT_EQ(nullptr, tips->getParent());
}

TEST_F(RecruitPanel, AFullCardBagShowsTheHintAndSendsNothing) {
    configure(loopservers::Config());
    logInRunning();
    // One place and one hero in it make the bag full. The five fragments below would be enough for
    // the exchange, so the bag is the only thing standing in its way.
    const std::vector<uint8_t> full = CardTest::cardList(1, {CardTest::Card{kOwnedCard, 501}});
    ASSERT_TRUE(MonsterCardManager::instance()->initData(full.data(), full.size()));
    put(kSoul, 931, 5);
    cellFor(kSoul)->clickExchange(nullptr, 0);
    EXPECT_TRUE(hasChild(top(), "gachaHintFull"));
    // A pop-up shown from the zero point stands centred, not at the corner.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    for (engine::Node* child : top()->getChildren()) {
        if (auto* hint = dynamic_cast<gachaHintFull*>(child)) {
            EXPECT_EQ(engine::Size(480, 300), hint->getContentSize());
            EXPECT_EQ(engine::Vec2((visible.width - 480) * 0.5f, (visible.height - 300) * 0.5f),
                      hint->getPosition());
            EXPECT_NE(engine::Vec2(0, 0), hint->getPosition());
        }
    }
    EXPECT_EQ(nullptr, GuiManager::instance()->getPanel("ExchangeTips"));
    // The absence of a request can only be checked after giving one time to arrive.
    pumpFor(100);
    EXPECT_TRUE(exchanges().empty());
}

TEST_F(RecruitPanel, EnteringAsksForTheHandbookAndOpensTheTabOfTheHistory) {
    configure(loopservers::Config());
    logInRunning();
    PanelCacheData::instance()->clearPanelCacheData();
    // Gives the history an entry with the same key, "click", and the number of the exchange tab,
    // but for another panel. If the panel's name were not compared, the exchange tab would open
    // here.
    PanelCacheData::instance()->addHisData("NewPvpShopPanel", "click", 2);
    auto* gacha = open<recording::GachaPanel>();
    ASSERT_NE(nullptr, gacha);
    // The command number is sent low byte first: 230 + 7 * 256 = 2022.
    ASSERT_TRUE(_gateway->received().waitFor(230, 7, 3000)) << "command 2022";
    for (const loopservers::Received& r : _gateway->received().all()) {
        if (r.body.size() >= 2 && r.body[0] == 230 && r.body[1] == 7) {
            EXPECT_GE(r.body.size(), 10u);
        }
    }
    ASSERT_NE(nullptr, gacha->getGachaList());
    EXPECT_EQ(ZovGuiManager::getPanel<GachaList>(), gacha->getGachaList()) << "open for the recruit replies";
    EXPECT_EQ(gacha, gacha->getGachaList()->getParent());
    // Another panel's "click" is not the recruit panel's: the recruit tab.
    EXPECT_TRUE(gacha->getGachaList()->isVisible());
    EXPECT_FALSE(shown(gacha, "_grid_bkg_layer"));
    EXPECT_TRUE(shown(gacha, "recruitNum"));
    EXPECT_FALSE(gacha->getTabButton(GachaPanel::kShopTab)->isVisible()) << "reached only by click(3)";

    // No fragments: the exchange tab says so and offers no sale.
    gacha->click(GachaPanel::kExchangeTab);
    // Changing the tab swaps the whole content: the recruit list and the token count are hidden,
    // and with an empty bag a notice takes the place of the sell button.
    EXPECT_FALSE(gacha->getGachaList()->isVisible());
    EXPECT_TRUE(shown(gacha, "hasNoTips"));
    EXPECT_FALSE(shown(gacha, "sellBtn"));
    EXPECT_FALSE(shown(gacha, "recruitNum"));
    // Kept to compare with the grid after a second click on the same tab, which must not build
    // another one.
    CCGridView* exchangeGrid = gacha->getGridView();
    ASSERT_NE(nullptr, exchangeGrid);
    gacha->click(GachaPanel::kExchangeTab);
    EXPECT_EQ(exchangeGrid, gacha->getGridView()) << "the same tab reuses its grid";
    const PanelHisData history = PanelCacheData::instance()->getTopPanelStack();
    EXPECT_EQ("GachaPanel", history.panelName);
    // The click replaced the other panel's entry at the top of the history with this panel's own,
    // holding tab 2.
    EXPECT_EQ(2, static_cast<int>(history.data.at(Zov::VarType("click"))));

    // Shown again, the panel opens the tab the history keeps.
    put(kSoul, 931, 4);
    // A fragment is in the bag now. The refresh takes the tab from the history, so the exchange
    // tab stays open, and the notice gives way to the sell button.
    gacha->refreshView();
    EXPECT_FALSE(gacha->getGachaList()->isVisible());
    EXPECT_FALSE(shown(gacha, "hasNoTips"));
    EXPECT_TRUE(shown(gacha, "sellBtn"));
}

TEST_F(RecruitPanel, TheShopTabNeedsItsFunctionAndRebuildsTheGrid) {
    configure(loopservers::Config());
    logInRunning();
    auto* gacha = open<recording::GachaPanel>();
    ASSERT_NE(nullptr, gacha);
    gacha->click(GachaPanel::kExchangeTab);
    CCGridView* exchangeGrid = gacha->getGridView();
    ASSERT_NE(nullptr, exchangeGrid);
    // Keeps the old grid alive after the panel lets go of it. Otherwise a new grid could be
    // allocated at the same address, and comparing the pointers would prove nothing.
    exchangeGrid->retain();
    gacha->click(GachaPanel::kShopTab);
    EXPECT_EQ(
        3, static_cast<int>(PanelCacheData::instance()->getTopPanelStack().data.at(Zov::VarType("click"))));
    EXPECT_NE(exchangeGrid, gacha->getGridView()) << "another type, another grid";
    EXPECT_EQ(GachaPanel::kShopTab, gacha->getGridType());
    EXPECT_FALSE(shown(gacha, "sellBtn"));
    ASSERT_TRUE(_gateway->waitForProto(msg::ReqPvpShopInfo().GetTypeName(), 3000));
    msg::ReqPvpShopInfo asked;
    const std::vector<loopservers::Bytes> shops =
        _gateway->protoMessages(msg::ReqPvpShopInfo().GetTypeName());
    // The shop may have been asked for more than once, so the latest request is decoded; opening
    // the tab asks for shop type 4.
    ASSERT_FALSE(shops.empty());
    ASSERT_TRUE(asked.ParseFromArray(shops.back().data(), static_cast<int>(shops.back().size())));
    EXPECT_EQ(4u, asked.shop_type());
    CCGridView* shopGrid = gacha->getGridView();
    // Held for the same reason as the first grid. Returning to the exchange tab must give a grid
    // that differs from both, so grids are not kept per tab. The two releases below balance the
    // two retains.
    shopGrid->retain();
    gacha->click(GachaPanel::kExchangeTab);
    EXPECT_NE(shopGrid, gacha->getGridView()) << "and back again, a new one";
    EXPECT_NE(exchangeGrid, gacha->getGridView());
    shopGrid->release();
    exchangeGrid->release();

    // The shop header: the refresh time of the shop's time row.
    loadTable(tbx::global_timemain(), R"(datas { tbxid: 7 id: 7 time: "21,0" })");
    // The index selects row 7 of the time table, whose "21,0" is hour and minute. The header pads
    // the minute to two digits and shows 21点00分.
    PvpShopManager::instance()->setTimeIndex(7);
    gacha->updateHunXiaInfo();
    EXPECT_TRUE(shown(gacha, "hunXiaLayer"));
    EXPECT_EQ("21点00分", ui::textOf(gacha->getMember("freshTime")));
}

TEST_F(RecruitPanel, AClosedShopFunctionOnlyShowsTheTip) {
    // Opens function 41, the one the shop tab asks about, at level 99. As in the locked-kind test,
    // the character data must be initialised after this load.
    loadTable(tbx::characterdata(), R"(
        datas { tbxid: 99 level: 99 exp: 0 exp_sum: 0 MaxStrength: 60 leaderShip: 0 open_new: '41' })");
    configure(loopservers::Config());
    logInRunning();
    getMainCharacter()->initCharacterData();
    // A precondition of the test: were the function open, the click below would change the tab and
    // the checks would fail for another reason.
    ASSERT_FALSE(getMainCharacter()->funIsUnlock(UNLOCK_SOUL_BOX));
    auto* gacha = open<recording::GachaPanel>();
    ASSERT_NE(nullptr, gacha);
    gacha->click(GachaPanel::kExchangeTab);
    // The refused click must leave the panel as it was, so the grid is remembered here and has to
    // be the same object afterwards, with the history still at tab 2 and the recruit list still
    // hidden.
    CCGridView* exchangeGrid = gacha->getGridView();
    RecordingGuiManager::current()->clearCalls();
    gacha->click(GachaPanel::kShopTab);
    EXPECT_NE(nullptr, GuiManager::instance()->getLockedTips()) << "the lock tip";
    EXPECT_EQ(2,
              static_cast<int>(PanelCacheData::instance()->getTopPanelStack().data.at(Zov::VarType("click"))))
        << "the history keeps its tab";
    EXPECT_EQ(exchangeGrid, gacha->getGridView());
    EXPECT_FALSE(gacha->getGachaList()->isVisible());
}
