// The line-up screens in a session against the loopback gateway, over their
// fixture layouts: the hero swap panel (its candidates, the put-on 2014 and
// the take-off 2013 checked byte for byte at the gateway, whose line-up mode
// answers with the changed card.SingleTeamInfo that closes the panel), the
// line-up screen's taps and drags (2011, the take-off confirmation, the
// locked fourth position, the robbing back 2226), the line-up editor, and the
// hero home's cells, name count and capacity count.
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CardReplies.h"
#include "CardScreenSupport.h"
#include "CardTeamManager.h"
#include "CardUiServices.h"
#include "ChangeHero.h"
#include "ChatMainPanel.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "Classes/ui/RecordingGuiManager.h"
#include "GameMainUi.h"
#include "HeroInfoPanel.h"
#include "LabelDrawing.h"
#include "LieutenantGenerals.h"
#include "LineUpMode.h"
#include "MainHeroCell.h"
#include "MainHeroLayer.h"
#include "MonsterBagLayer.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "NewEquipManager.h"
#include "OrgTeams.h"
#include "PanelMultiplex.h"
#include "RelationData.h"
#include "RobData.h"
#include "SceneMainCharacter.h"
#include "ShellFeatureListeners.h"
#include "TableCatalogue.h"
#include "TeamEdit.h"
#include "XiaZhenConfirm.h"
#include "battleconfigdata.pb.h"
#include "characterdata.pb.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "equip.pb.h"
#include "errorcode.pb.h"
#include "jiBan_data.pb.h"
#include "notifymanager.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

using cardscreen::pressOn;

// Heroes 101 to 105; 105 has a five-character name.
const char* const kHeroes = R"(
    datas { tbxid: 101 id: 101 name: "赵云" artRes: "hero101" quality: 1 }
    datas { tbxid: 102 id: 102 name: "关羽" artRes: "hero102" quality: 1 }
    datas { tbxid: 103 id: 103 name: "诸葛孔明" artRes: "hero103" quality: 1 }
    datas { tbxid: 104 id: 104 name: "张飞" artRes: "hero104" quality: 1 }
    datas { tbxid: 105 id: 105 name: "司马懿仲达" artRes: "hero105" quality: 1 }
)";

// 1001 and 1021 are both hero 101.
const char* const kCards = R"(
id=1001 baseid=101 level=60 star=1 inteam0=1
id=1002 baseid=102 level=52 star=7 inteam0=1
id=1003 baseid=103 level=58 star=5
id=1004 baseid=104 level=10 star=2
id=1021 baseid=101 level=28 star=1
id=1005 baseid=105 level=5 star=1 inteam0=1
)";

// Voices hands this out for hero 101 and 0 for any other hero, so 7101 in its played list means
// the voice of hero 101 was asked for.
constexpr int kSoundOf101 = 7101;

// Copies the texts still waiting in the notify manager and takes none out. A message from an
// earlier step therefore shows up again until the queue is cleared, which is why some tests call
// clear() halfway.
std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
        texts.push_back(info.text);
    }
    return texts;
}
// The whole text must match; part of a message is not enough.
bool toasted(const std::string& text) {
    for (const std::string& t : toasts()) {
        if (t == text) {
            return true;
        }
    }
    return false;
}

// Stands in for the card screens' services and notes each voice asked for instead of playing it.
// The fixture installs it in SetUp and takes it out in TearDown, so it must live as long as the
// test's panels can call it.
struct Voices : card::CardUiServices {
    int unitDefaultSoundId(uint32_t baseId) override { return baseId == 101 ? kSoundOf101 : 0; }
    void playVoice(int soundId) override { played.push_back(soundId); }
    std::vector<int> played;
};

// The swap panel as the game builds it, its backs counted.
struct CountingChangeHero : ChangeHero {
    // The count goes up before the real handler runs, so it is already there for whatever that
    // handler sets off.
    void clickBack(engine::Ref* sender, int value) override {
        ++backs;
        ChangeHero::clickBack(sender, value);
    }
    int backs = 0;
};

struct CountingTeamEdit : TeamEdit {
    // Here the base runs first, so the count stands for refreshes that have finished.
    void refreshGridView() override {
        TeamEdit::refreshGridView();
        ++gridRefreshes;
    }
    int gridRefreshes = 0;
};

// Reads two bytes, the low one first: 0x02 0x00 gives 2. There is no bounds check; the offsets
// used in the tests stay inside the size they pass to sent().
uint16_t u16At(const loopservers::Bytes& body, size_t at) {
    return static_cast<uint16_t>(body[at] | body[at + 1] << 8);
}
// Builds the value from the highest byte down, as the lowest is stored first. For 1021 the bytes
// are FD 03 and six zeros: v stays 0 until i is 2, becomes 3, then 3 * 256 + 253 = 1021.
uint64_t u64At(const loopservers::Bytes& body, size_t at) {
    uint64_t v = 0;
    for (size_t i = 8; i > 0; --i) {
        v = v << 8 | body[at + i - 1];
    }
    return v;
}

// A logged-in player with six cards and two line-ups, the main frame on the running scene and a
// gateway that answers line-up commands. Every test starts from line-up 0 as 1001, 1002 and two
// empty positions, and line-up 1 as 1005 alone.
class LineUpRoad : public PropertyRoadTest {
  protected:
    // The counting panels inherit msClassTypeName from ChangeHero and TeamEdit, so the host opens
    // them under the game's own panel names. Without these makers, hosted<CountingChangeHero>()
    // would have no such panel to find.
    static void addPanels(ui::PanelMakers& makers) {
        MainTest::addMainRecordings(makers);
        ZovTest::addRecording<CountingChangeHero>(makers);
        ZovTest::addRecording<CountingTeamEdit>(makers);
    }
    static void SetUpTestSuite() { setUpSuite(&addPanels); }
    // The player's level: feature 27 (the fourth position) and 2 (evolution) open at 40.
    virtual uint32_t level() const { return 30; }

    void SetUp() override {
        // The tables are filled before the base set-up and the login, so nothing that runs from
        // there on meets them empty.
        ZovTest::loadWholeTable(tbx::unitdata(), kHeroes);
        ZovTest::loadWholeTable(tbx::characterdata(), "datas { tbxid: 40 level: 40 open_new: '27,2' }");
        ZovTest::loadWholeTable(tbx::errorcode(), R"(
            datas { tbxid: 10801 id: 10801 alertCn: "阵上至少保留一名武将" }
            datas { tbxid: 10802 id: 10802 alertCn: "该位置尚未开启" })");
        PropertyRoadTest::SetUp();
        loopservers::Config config;
        // A virtual call made from SetUp, not from a constructor, so a derived fixture's level()
        // is the one that counts.
        config.level = level();
        configure(config);
        logInRunning();
        pumpFor(60);
        engine::Director::getInstance()->mainLoop(0.0f);
        getMainCharacter()->initCharacterData();
        card::TeamInfo teams;
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs.
        // That is why TearDown checks the frame and the gateway for null.
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
            "data { team_id: 0 card_id: [1001, 1002, 0, 0] leader_id: 1001 } "
            "data { team_id: 1 card_id: [1005, 0, 0, 0] leader_id: 1005 }",
            &teams));
        // The gateway's mode starts from the same message the client is sent below, so both sides
        // agree on the line-ups before the first command. The gateway gets only a plain pointer;
        // the fixture owns the mode.
        _lineUps = std::make_unique<loopservers::LineUpMode>(teams);
        _gateway->setResponder(_lineUps.get());
        // The card list goes first, as the line-ups name their cards by id. The 50 is the capacity
        // that the swap panel's count shows later as 6/50.
        ASSERT_TRUE(deliver({loopservers::cardListCommand(50, kCards), protoOf(teams)}));
        _frame = dynamic_cast<MainTest::RecordingGameMainUi*>(
            GuiManager::instance()->createPanel(GameMainUi::msClassTypeName, false));
        ASSERT_NE(nullptr, _frame);
        // On the running scene, so hosted panels enter and leave the stage.
        engine::Director::getInstance()->getRunningScene()->addChild(_frame);
        _frame->refreshView();
        // A plain pointer to a member of this fixture, so TearDown has to reset it before the
        // fixture is destroyed.
        card::setCardUiServices(&_voices);
        // Messages and recorded calls from the login and the opening of the frame are dropped, so
        // a test sees only what it causes itself.
        notifymanager::instance()->clear();
        RecordingGuiManager::current()->clearCalls();
    }
    // Undoes SetUp from the outside in: services, frame, panels, responder, then the base. What
    // the tests leave in process-wide stores and tables is reset last.
    void TearDown() override {
        card::setCardUiServices(nullptr);
        if (_frame != nullptr) {
            _frame->removeFromParent();
        }
        // The confirmation comes first, since it sits on the line-up screen, and the frame last,
        // after the panels it hosts.
        static const char* const kPanels[] = {"XiaZhenConfirm", "ChangeHero", "OrgTeams",      "TeamEdit",
                                              "MainHeroLayer",  "MonsterBag", "HeroInfoPanel", "GameMainUi"};
        removePanels(kPanels);
        if (_gateway != nullptr) {
            // The gateway must forget the mode before the fixture's members go, or it would be
            // left with a dangling pointer.
            _gateway->setResponder(nullptr);
        }
        PropertyRoadTest::TearDown();
        // The rob target is shared by the whole process, and one test sets it to 77001.
        getRobData()->setTarCharId(0);
        // The plus sign turns each captureless lambda into a plain function pointer. Without it
        // the three lambdas would have three different types and could not stand in one braced
        // list.
        for (auto* unload : {+[] { ZovTest::loadTable(tbx::unitdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::characterdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::errorcode(), ""); }}) {
            unload();
        }
    }

    static loopservers::Bytes protoOf(const card::TeamInfo& teams) {
        return loopservers::protoCommand(teams);
    }
    static CardTeamManager* teams() { return CardTeamManager::instance(); }
    static void advance(double seconds) { engine::Director::getInstance()->advance(seconds); }

    // The commands of this id the gateway holds after a short wait, each at
    // least `size` long with only the batch pad (at most 7 zero bytes) after.
    std::vector<loopservers::Bytes> sent(uint16_t id, size_t size, size_t atLeast = 0) {
        // Goes through all the gateway's game commands again on each call, so the result covers
        // the whole test so far and not just the time since the last sent().
        const auto ofId = [this, id] {
            std::vector<loopservers::Bytes> found;
            for (const loopservers::Received& r : _gateway->gameCommands()) {
                if (loopservers::commandId(r.body) == id) {
                    found.push_back(r.body);
                }
            }
            return found;
        };
        pumpUntil([&] { return ofId().size() >= atLeast; }, atLeast > 0 ? 3000 : 200);
        // Goes on a little after the wanted number has come in, so that a command sent twice is
        // also caught: the tests compare the count with exactly 1.
        pumpFor(30);
        const std::vector<loopservers::Bytes> found = ofId();
        for (const loopservers::Bytes& body : found) {
            // These checks do not stop the test; the bodies are returned even when one of them
            // fails.
            EXPECT_GE(body.size(), size);
            EXPECT_LE(body.size(), size + 7);
            for (size_t pad = size; pad < body.size(); ++pad) {
                EXPECT_EQ(0, body[pad]) << "pad byte " << pad;
            }
        }
        return found;
    }

    // The frame's host shows the panel, as the main frame's entries show it.
    template <class T>
    T* hosted() {
        _frame->mainUISwitchToWithName(T::msClassTypeName, false);
        // The result of the wait is not looked at. If the panel never comes up, the lookup below
        // has nothing to return, so each caller asserts on the pointer before using it.
        pumpUntil([&] { return _frame->getCurGameMainUiPanel() == T::msClassTypeName; }, 1000);
        return ZovGuiManager::getPanel<T>();
    }

    // Not owned here. It stays null when SetUp stops early, which TearDown allows for.
    MainTest::RecordingGameMainUi* _frame = nullptr;
    // Owned by the fixture and used by the gateway through a plain pointer between SetUp and
    // TearDown.
    std::unique_ptr<loopservers::LineUpMode> _lineUps;
    Voices _voices;
};

// ---------------------------------------------------------------- the swap panel

TEST_F(LineUpRoad, SwapCandidatesLeaveOutTheLineUpAndItsHeroes) {
    // Card 1005 is offered for line-up 0 although its record has inteam0=1: what the line-up holds
    // decides, not that mark. Line-up 1 offers both 1001 and 1021, as two cards of one hero
    // exclude each other only once that hero stands in the line-up.
    const struct {
        int team;
        std::vector<uint64_t> candidates;
    } cases[] = {
        // Line-up 0 holds 1001 (hero 101) and 1002: 1021 is a second 101.
        {0, {1003, 1004, 1005}},
        // Line-up 1 holds 1005 only.
        {1, {1001, 1002, 1003, 1004, 1021}},
    };
    MonsterCardManager* cards = MonsterCardManager::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.team);
        // The candidates are worked out for the currently selected line-up, so it has to be set
        // before they are asked for.
        teams()->setCurSelectedTeam(c.team);
        std::vector<uint64_t> ids;
        for (const MonsterCard* card : cards->getCardsForChangeHero()) {
            ids.push_back(card->getThisId());
        }
        // Sorted because the test is about which cards are offered, not about their order.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(c.candidates, ids);
        // Fatal, as the next line uses this count as an index: one past the last candidate must
        // give null.
        ASSERT_EQ(static_cast<int>(c.candidates.size()), cards->getChangeHeroNum());
        EXPECT_EQ(nullptr, cards->getChangeHeroByIndex(cards->getChangeHeroNum()));
    }
    // The bag's function 12 lists exactly them.
    teams()->setCurSelectedTeam(0);
    // The loop left line-up 1 selected, which would give five cells. With line-up 0 back, there
    // are three: 1003, 1004 and 1005.
    MonsterBagLayer* bag = MonsterBagLayer::createWithHeight(400.0f, MonsterCardManager::kHeroSwap);
    ASSERT_NE(nullptr, bag);
    EXPECT_EQ(3u, bag->numberOfCellsInGird(nullptr));
}

TEST_F(LineUpRoad, PuttingOnAHeroStandingElsewhereToastsAndSendsNothing) {
    auto* swap = hosted<CountingChangeHero>();
    ASSERT_NE(nullptr, swap);
    // Position 2 is empty, so the refusal below cannot come from the position being taken.
    swap->setTeamDataWithIdx(0, 2);
    EXPECT_EQ(0, teams()->getCurSelectedTeam());
    // The select index counts from 1 while the position passed in counts from 0: position 2 gives
    // 3.
    EXPECT_EQ(3, swap->getSelectIndex());
    swap->bagTouchedIndex(1021, 0);  // hero 101 stands on position 0
    EXPECT_TRUE(toasted("已经有另一名赵云上阵了哟")) << ::testing::PrintToString(toasts());
    // The fields of a 2014 start at byte 10: line-up (2 bytes), position (2) and card id (8),
    // which makes 22.
    EXPECT_TRUE(sent(2014, 22).empty());
    // A refused hero does not speak; the voice belongs to a put-on that goes through.
    EXPECT_TRUE(_voices.played.empty());
}

TEST_F(LineUpRoad, APutOnSends2014AndTheReplyClosesThePanel) {
    auto* swap = hosted<CountingChangeHero>();
    ASSERT_NE(nullptr, swap);
    // Position 0 itself holds hero 101: it does not count against 1021.
    swap->setTeamDataWithIdx(0, 0);
    // The same card as in the test before, but now it would replace the only other hero 101, so no
    // second one would stand in the line-up.
    swap->bagTouchedIndex(1021, 0);
    EXPECT_FALSE(toasted("已经有另一名赵云上阵了哟"));
    const std::vector<loopservers::Bytes> ups = sent(2014, 22, 1);
    ASSERT_EQ(1u, ups.size());
    // The command id with its low byte first: 0x07DE is 7 * 256 + 222 = 2014.
    EXPECT_EQ(0xDE, ups[0][0]);
    EXPECT_EQ(0x07, ups[0][1]);
    EXPECT_EQ(0, u16At(ups[0], 10));
    EXPECT_EQ(0, u16At(ups[0], 12));
    EXPECT_EQ(1021u, u64At(ups[0], 14));
    EXPECT_EQ(std::vector<int>{kSoundOf101}, _voices.played);
    // The gateway's line-up reply: stored, and the panel goes back.
    ASSERT_TRUE(pumpUntil([&] { return teams()->getCardTeamInfo(0)->card_id(0) == 1021u; }, 3000));
    // The panel's going back follows from the reply, so it gets its own wait after the stored
    // line-up is seen.
    pumpUntil([&] { return swap->backs > 0; }, 1000);
    // Exactly one: a panel that went back on the press and again on the reply would give 2.
    EXPECT_EQ(1, swap->backs);
}

TEST_F(LineUpRoad, TakingOffTheLastHeroShowsTheErrorElseSends2013) {
    auto* swap = hosted<CountingChangeHero>();
    ASSERT_NE(nullptr, swap);
    // Line-up 1 holds one hero.
    swap->setTeamDataWithIdx(1, 0);
    // Six is the number of cards in kCards, 50 the capacity sent along with them in SetUp.
    EXPECT_TRUE(ui::textOf(swap->getMember("cardNumLabel")) == "6/50");
    swap->clickDownPosition(nullptr, 0);
    // The text is that of row 10801 in the error table loaded by SetUp.
    EXPECT_TRUE(toasted("阵上至少保留一名武将")) << ::testing::PrintToString(toasts());
    EXPECT_TRUE(sent(2013, 14).empty());
    // The refusal is decided on the client, so no loading panel may come up to wait for a reply
    // that will not arrive.
    EXPECT_FALSE(RecordingGuiManager::current()->called("addLoadingPanel(false)"));

    // Position 1 of line-up 0 holds 1002, with 1001 beside it, so this take-off leaves one hero
    // standing.
    swap->setTeamDataWithIdx(0, 1);
    EXPECT_TRUE(swap->getMember("downPositionBtn")->isVisible());
    swap->clickDownPosition(nullptr, 0);
    const std::vector<loopservers::Bytes> downs = sent(2013, 14, 1);
    ASSERT_EQ(1u, downs.size());
    // 0x07DD is 2013. Its fields are the line-up at byte 10 and the position at byte 12, which
    // makes the 14 bytes asked for above.
    EXPECT_EQ(0xDD, downs[0][0]);
    EXPECT_EQ(0x07, downs[0][1]);
    EXPECT_EQ(0, u16At(downs[0], 10));
    EXPECT_EQ(1, u16At(downs[0], 12));
    EXPECT_TRUE(RecordingGuiManager::current()->called("addLoadingPanel(false)"));
    // A take-off leaves a 0 in its position; the heroes after it do not move up.
    ASSERT_TRUE(pumpUntil([&] { return teams()->getCardTeamInfo(0)->card_id(1) == 0u; }, 3000));
    // An empty position has nothing to take off.
    swap->setTeamDataWithIdx(0, 1);
    // The panel is given the same position again, now empty, and has to hide the button it showed
    // before.
    EXPECT_FALSE(swap->getMember("downPositionBtn")->isVisible());
}

TEST_F(LineUpRoad, BackWithPvpTeamPutsTheLineUpScreenInAttackMode) {
    OrgTeams* lineUp = hosted<OrgTeams>();
    ASSERT_NE(nullptr, lineUp);
    // Put on line-up 1 first, so that the 0 expected at the end shows a real change and not the
    // starting value.
    lineUp->setTeamDataWithIdx(1);
    auto* swap = hosted<CountingChangeHero>();
    ASSERT_NE(nullptr, swap);
    swap->setTeamDataWithIdx(1, 0);
    // Set only after the panel is on the stage, because leaving the stage clears it.
    swap->setPvpTeam(true);
    swap->clickBack(nullptr, 0);
    // Both conditions are needed: the frame may already name the new panel while the old one is
    // still on the stage, and the flag checked below is cleared only when it leaves.
    pumpUntil([&] { return _frame->getCurGameMainUiPanel() == "OrgTeams" && !swap->isRunning(); }, 2000);
    EXPECT_EQ("OrgTeams", _frame->getCurGameMainUiPanel());
    lineUp = ZovGuiManager::getPanel<OrgTeams>();  // the host may have built it again
    ASSERT_NE(nullptr, lineUp);
    EXPECT_TRUE(lineUp->getPvpEnter());
    EXPECT_EQ(0u, lineUp->getTeamIdx());
    EXPECT_EQ(0, teams()->getCurSelectedTeam());
    EXPECT_FALSE(swap->isRunning());
    EXPECT_FALSE(swap->getPvpTeam()) << "cleared when it left the stage";
}

// From a defence line-up the line-up screen is marked for it and, after the
// sound of its entry, plays its tab sound.
TEST_F(LineUpRoad, BackWithPvpDefenceMarksTheLineUpScreenAndPlaysItsTabSound) {
    struct Effects : RecordingUiServices {
        void playEffect(int soundId) override { played.push_back(soundId); }
        std::vector<int> played;
    } effects;
    OrgTeams* lineUp = hosted<OrgTeams>();
    ASSERT_NE(nullptr, lineUp);
    lineUp->setTeamDataWithIdx(1);
    auto* swap = hosted<CountingChangeHero>();
    ASSERT_NE(nullptr, swap);
    swap->setTeamDataWithIdx(1, 0);
    swap->setPvpDefence(true);
    // Installed only now, so the sounds of opening the two panels above are not among those
    // recorded.
    GuiManager::instance()->setServices(&effects);
    swap->clickBack(nullptr, 0);
    // Copied at once, before any pumping, so it holds just the sounds clickBack makes in the call
    // itself.
    const std::vector<int> atBack = effects.played;
    pumpUntil([&] { return _frame->getCurGameMainUiPanel() == "OrgTeams" && !swap->isRunning(); }, 2000);
    // The recorder is a local of this test, so the usual services must be back before it goes out
    // of scope.
    GuiManager::instance()->setServices(&uiServices());
    EXPECT_EQ((std::vector<int>{OrgTeams::kEntrySound, CoverBtn::kClickSound}), atBack);
    lineUp = ZovGuiManager::getPanel<OrgTeams>();
    ASSERT_NE(nullptr, lineUp);
    EXPECT_TRUE(lineUp->getPvpDefence());
    EXPECT_FALSE(lineUp->getPvpEnter());
    // Unlike the attack mode in the test before, which moves the screen from line-up 1 to line-up
    // 0.
    EXPECT_EQ(1u, lineUp->getTeamIdx()) << "the defence line-up stays";
}

// ---------------------------------------------------------------- the line-up screen

class LineUpScreen : public LineUpRoad {
  protected:
    // Adds the line-up screen, open on line-up 0, to the base fixture. The messages and calls are
    // cleared again because opening the screen can add its own.
    void SetUp() override {
        LineUpRoad::SetUp();
        _screen = hosted<OrgTeams>();
        ASSERT_NE(nullptr, _screen);
        _screen->setTeamDataWithIdx(0);
        notifymanager::instance()->clear();
        RecordingGuiManager::current()->clearCalls();
    }
    void TearDown() override {
        // Balances the retain in touch(), once for each touch the test made.
        for (engine::Touch* t : _touches) {
            t->release();
        }
        LineUpRoad::TearDown();
    }
    // The centre of an area in world space.
    engine::Vec2 at(int area) const {
        // A slot's origin is the point where its picture rests, in the coordinates of the
        // picture's parent, so it is the parent that converts it. Areas 0 to 3 are the positions;
        // the tests use 4 and 6 as take-off areas.
        engine::Sprite* picture = _screen->positionSprite(area);
        const engine::Vec2 origin = _screen->getSlotRects()[static_cast<size_t>(area)].origin;
        return picture->getParent()->convertToWorldSpace(origin);
    }
    engine::Touch* touch(const engine::Vec2& where) {
        engine::Touch* t = engine::Touch::create(1, where);
        // Kept alive by this reference until TearDown, however many frames the test runs in
        // between.
        t->retain();
        _touches.push_back(t);
        return t;
    }
    // A drag from one point to another in steps.
    bool drag(const engine::Vec2& from, const engine::Vec2& to) {
        // Returns false when the screen refuses the touch, and then no move or end is sent. Tests
        // that expect a drag to happen assert on the result.
        engine::Touch* t = touch(from);
        if (!_screen->ccTouchBegan(t)) {
            return false;
        }
        // Four equal steps, the last exactly on the target: for 20 points to the right the touch
        // moves to 5, 10, 15 and 20. The multiplication comes before the division, so step 4 adds
        // the full distance.
        for (int step = 1; step <= 4; ++step) {
            t->moveTo(engine::Vec2(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4));
            _screen->ccTouchMoved(t);
        }
        _screen->ccTouchEnded(t);
        return true;
    }

    OrgTeams* _screen = nullptr;
    std::vector<engine::Touch*> _touches;
};

// A new equipment assignment from the gateway shows the line-up the
// equipment store keeps as current again; off the stage it shows nothing.
TEST_F(LineUpScreen, ANewEquipmentAssignmentShowsTheEquipmentStoresLineUp) {
    ASSERT_EQ(0u, _screen->getTeamIdx());
    ASSERT_EQ("赵云", ui::textOf(_screen->getMember("nameLabel")));
    equip::NewEquipData assignment;
    // Only an item id is filled in, so the line-up 1 seen below cannot come from this message; it
    // comes from setCurTeamIdx(1).
    assignment.add_data()->add_index()->set_itemid(0);
    NewEquipManager::instance()->setCurTeamIdx(1);
    ASSERT_TRUE(deliver(loopservers::protoCommand(assignment)));
    EXPECT_EQ(1u, _screen->getTeamIdx());
    EXPECT_EQ(1, teams()->getCurSelectedTeam());
    EXPECT_EQ("司马懿仲达", ui::textOf(_screen->getMember("nameLabel"))) << "line-up 1's leader";

    OrgTeams* left = _screen;
    left->retain();  // the host may let it go
    _frame->mainUISwitchToWithName("MainHeroLayer", false);
    pumpUntil([&] { return !left->isRunning(); }, 2000);
    EXPECT_FALSE(left->isRunning());
    // The store now says 0 while the screen still shows 1, so a screen that went on listening
    // would give itself away by changing to 0.
    NewEquipManager::instance()->setCurTeamIdx(0);
    EXPECT_TRUE(deliver(loopservers::protoCommand(assignment)));
    EXPECT_EQ(1u, left->getTeamIdx()) << "not connected off the stage";
    left->release();
}

TEST_F(LineUpScreen, ShortDragsAreTapsAndDropsBackSendNothing) {
    const engine::Vec2 start = at(0);
    // Each case ends a drag from position 0 in a different way. The second moves more than 6
    // points but stays over the same position, and the third is let go 200 points higher, over no
    // area.
    const struct {
        const char* what;
        engine::Vec2 to;
    } cases[] = {
        {"under 6 points both ways", engine::Vec2(start.x + 5.0f, start.y - 5.0f)},
        {"on its own position", engine::Vec2(start.x + 20.0f, start.y + 10.0f)},
        {"outside every area", engine::Vec2(start.x + 60.0f, start.y + 200.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(drag(start, c.to));
        // Whatever the way it ended, the touched position stays selected, the drag is over and the
        // picture is back at its slot's origin.
        EXPECT_EQ(0, _screen->getSelectedPos());
        EXPECT_FALSE(_screen->isDragging());
        EXPECT_EQ(_screen->getSlotRects()[0].origin, _screen->positionSprite(0)->getPosition());
    }
    EXPECT_TRUE(sent(2011, 16).empty());
    EXPECT_EQ(1001u, teams()->getCardTeamInfo(0)->card_id(0));
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<XiaZhenConfirm>());
}

TEST_F(LineUpScreen, ADragToAnotherPositionSends2011AndSwapsAtOnce) {
    ASSERT_TRUE(drag(at(0), at(1)));
    // Swapped locally before the reply.
    EXPECT_EQ(1002u, teams()->getCardTeamInfo(0)->card_id(0));
    EXPECT_EQ(1001u, teams()->getCardTeamInfo(0)->card_id(1));
    // The selection goes along with the dragged hero, from position 0 to position 1.
    EXPECT_EQ(1, _screen->getSelectedPos());
    EXPECT_TRUE(RecordingGuiManager::current()->called("addLoadingPanel(false)"));
    const std::vector<loopservers::Bytes> swaps = sent(2011, 16, 1);
    ASSERT_EQ(1u, swaps.size());
    // 0x07DB is 2011. Its fields are the line-up at byte 10, the position dragged from at 12 and
    // the one dropped on at 14.
    EXPECT_EQ(0xDB, swaps[0][0]);
    EXPECT_EQ(0x07, swaps[0][1]);
    EXPECT_EQ(0, u16At(swaps[0], 10));
    EXPECT_EQ(0, u16At(swaps[0], 12));
    EXPECT_EQ(1, u16At(swaps[0], 14));
    // The gateway's reply holds the same line-up.
    const std::vector<std::string> notes = _lineUps->notes();
    // The notes are the gateway mode's own record, so they show that it understood the command as
    // the swap the client had already made.
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ("2011 line-up 0 positions 0 and 1", notes.back());
}

TEST_F(LineUpScreen, ATakeOffAreaAsksForConfirmationUnlessOneHeroIsLeft) {
    // Line-up 1 holds one hero: the error, no confirmation.
    _screen->setTeamDataWithIdx(1);
    // Area 4 with the only hero of line-up 1: the count is checked before the confirmation is
    // built, so no panel may exist afterwards.
    ASSERT_TRUE(drag(at(0), at(4)));
    EXPECT_TRUE(toasted("阵上至少保留一名武将")) << ::testing::PrintToString(toasts());
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<XiaZhenConfirm>());

    _screen->setTeamDataWithIdx(0);
    ASSERT_TRUE(drag(at(1), at(6)));
    auto* confirm = ZovGuiManager::getPanel<XiaZhenConfirm>();
    ASSERT_NE(nullptr, confirm);
    // Made a child of the screen and not switched to in the frame, so the line-up screen stays
    // open beneath it.
    EXPECT_EQ(_screen, confirm->getParent());
    // The value is the position being emptied, 1, and not the line-up, which is 0 here.
    EXPECT_EQ(1, confirm->getTeamIdx());
    EXPECT_EQ("主公，是否确定下阵关羽", ui::textOf(confirm->getMember("textLabel")));
    EXPECT_TRUE(sent(2013, 14).empty()) << "nothing before the accept";
    confirm->buttonCallback(pressOn(XiaZhenConfirm::kAccept), 0);
    const std::vector<loopservers::Bytes> downs = sent(2013, 14, 1);
    ASSERT_EQ(1u, downs.size());
    EXPECT_EQ(0, u16At(downs[0], 10));
    EXPECT_EQ(1, u16At(downs[0], 12));
    ASSERT_TRUE(pumpUntil([&] { return teams()->getCardTeamInfo(0)->card_id(1) == 0u; }, 3000));
}

TEST_F(LineUpScreen, TheLockedFourthPositionRefusesTouchesAndDrops) {
    // At level 30 the fourth position is still closed, as feature 27 opens at 40. A touch that
    // begins there is not taken at all, while a drop on it from an open position gives the error
    // text of row 10802.
    EXPECT_FALSE(_screen->ccTouchBegan(touch(at(3))));
    ASSERT_TRUE(drag(at(0), at(3)));
    EXPECT_TRUE(toasted("该位置尚未开启")) << ::testing::PrintToString(toasts());
    EXPECT_TRUE(sent(2011, 16).empty());
    // The local swap must not have happened either, as no reply would come to put it right.
    EXPECT_EQ(1001u, teams()->getCardTeamInfo(0)->card_id(0));
}

TEST_F(LineUpScreen, TheSwitchGoesBackToZeroAndTheRobBackAsksForTheTarget) {
    // Only 0 leads to 1; any other line-up leads back to 0. The switch does not step on by one: 2
    // and 5 also give 0.
    const struct {
        int from;
        unsigned to;
    } switches[] = {{0, 1}, {1, 0}, {2, 0}, {5, 0}};
    for (const auto& s : switches) {
        _screen->setTeamDataWithIdx(s.from);
        _screen->buttonCallback(pressOn(OrgTeams::kSwitchTeam), 0);
        EXPECT_EQ(s.to, _screen->getTeamIdx()) << s.from;
    }
    getRobData()->setTarCharId(77001);
    _screen->setIsRob(true);
    _screen->buttonCallback(pressOn(OrgTeams::kBack), 0);
    // One 8-byte character id at byte 10 makes the 18 bytes.
    const std::vector<loopservers::Bytes> asks = sent(2226, 18, 1);
    ASSERT_EQ(1u, asks.size());
    EXPECT_EQ(77001u, u64At(asks[0], 10));
    EXPECT_EQ("OrgTeams", _frame->getCurGameMainUiPanel()) << "it stays";
    EXPECT_EQ(0, teams()->getCurSelectedTeam());
}

TEST_F(LineUpScreen, TheAssistantsButtonOpensThemOnTheShownLineUp) {
    // Line-up 1, so that the check at the end cannot pass on a starting value of 0.
    _screen->setTeamDataWithIdx(1);
    _screen->buttonCallback(pressOn(OrgTeams::kAssists), 0);
    EXPECT_EQ("LieutenantGenerals", _frame->getCurGameMainUiPanel());
    auto* assists = ZovGuiManager::getPanel<LieutenantGenerals>();
    ASSERT_NE(nullptr, assists);
    EXPECT_EQ(1, assists->getTeamIndex());
}

TEST_F(LineUpScreen, TheBondAreaListsEachBondEffectWithItsOwnPoints) {
    // Bond 7 joins heroes 101 and 102 (both on line-up 0) with a tenth more
    // attack; bond 8 needs hero 104, who is not on it. A stat's points are the
    // bonus over the hero's initial stat times the attack factor (10) and the
    // quality factor (1).
    ZovTest::loadWholeTable(tbx::unitdata(), R"(
        datas { tbxid: 101 id: 101 name: "赵云" artRes: "hero101" quality: 1 initAttack: 100 }
        datas { tbxid: 102 id: 102 name: "关羽" artRes: "hero102" quality: 1 initAttack: 50 }
        datas { tbxid: 105 id: 105 name: "司马懿仲达" artRes: "hero105" quality: 1 initAttack: 100 })");
    ZovTest::loadWholeTable(tbx::battleconfigdata(), R"(datas { tbxid: 4 id: 4 value: "10" })");
    ZovTest::loadWholeTable(tbx::unitquality(), "datas { tbxid: 1 id: 1 factor: 1 }");
    ZovTest::loadWholeTable(tbx::jiBan_data(), R"(
        datas { tbxid: 7 jiBanID: 7 jiBanName: "桃园结义" wuJiangIncluding: "101;102"
                effect: '[{"effect":"attack","basevalue":0.1,"addvalue":0}]' }
        datas { tbxid: 8 jiBanID: 8 jiBanName: "五虎上将" wuJiangIncluding: "101;104"
                effect: '[{"effect":"attack","basevalue":0.5,"addvalue":0}]' })");
    // The bonds were read into this object before the table changed, so it has to be destroyed and
    // built anew to know bonds 7 and 8.
    RelationData::destroy();
    getRelationData();  // rebuilt from the bonds above
    // The cards are sent again with an attack value, on which the bonus is worked out: a tenth of
    // 1000 is 100 for hero 101 and a tenth of 600 is 60 for hero 102.
    ASSERT_TRUE(deliver({loopservers::cardListCommand(50, R"(
        id=1001 baseid=101 level=60 attack=1000 inteam0=1
        id=1002 baseid=102 level=52 attack=600 inteam0=1
        id=1005 baseid=105 level=5 attack=900 inteam0=1)")}));
    _screen->setTeamDataWithIdx(0);
    engine::Node* layer = _screen->getMember("jiBanLayer");
    engine::Node* lines = _screen->getMember("jibanLable0");
    ASSERT_TRUE(layer != nullptr && lines != nullptr);
    EXPECT_FALSE(layer->isVisible()) << "hidden on entry";

    // The bond area is at (20, 740), 200 x 40, in the screen's layout.
    _screen->jiBanDetailInfo(engine::Vec2(10.0f, 700.0f));
    EXPECT_FALSE(layer->isVisible()) << "outside the area";
    EXPECT_EQ("", ui::textOf(lines));
    _screen->jiBanDetailInfo(engine::Vec2(30.0f, 750.0f));
    EXPECT_TRUE(layer->isVisible());
    // 100 more attack over 100 for hero 101, 60 over 50 for hero 102.
    EXPECT_EQ("桃园结义:+10\n桃园结义:+12\n", ui::textOf(lines));

    // Line-up 1 holds one hero: no bond, no line.
    _screen->setTeamDataWithIdx(1);
    _screen->jiBanDetailInfo(engine::Vec2(30.0f, 750.0f));
    // The lines of line-up 0 have to be wiped, not just left without additions.
    EXPECT_EQ("", ui::textOf(lines));

    // TearDown does not empty these three tables, so the test does it here, and then rebuilds the
    // bonds from the empty table to keep 7 and 8 out of later tests.
    ZovTest::loadTable(tbx::battleconfigdata(), "");
    ZovTest::loadTable(tbx::unitquality(), "");
    ZovTest::loadTable(tbx::jiBan_data(), "");
    RelationData::destroy();
    getRelationData();
}

// ---------------------------------------------------------------- the line-up editor

TEST_F(LineUpRoad, TheEditorRefusesTheLeaderAndPutsOnFromItsSelectedSlot) {
    auto* editor = hosted<CountingTeamEdit>();
    ASSERT_NE(nullptr, editor);
    // The leader 1001 stands on position 0, which is where the crown is expected.
    editor->setTeamDataWithIdx(0, 0);
    EXPECT_EQ(0, editor->getLeaderSlot());
    // Card id 0 asks for a take-off of the hero on the chosen position, here the leader.
    editor->bagTouchedIndex(0, 0);
    EXPECT_TRUE(toasted("队长不可下阵"));
    EXPECT_TRUE(sent(2013, 14).empty());

    // Slot 3 (position 2): a second hero 101 is refused, 1001's own mark is taken.
    editor->buttonCallback(pressOn(3), 0);
    // Selected slots count from 1, with 0 for none; the leader's slot counts from 0, with -1 for
    // none.
    EXPECT_EQ(3, editor->getSelectedSlot());
    const uint8_t marked[4] = {1, 0, 0, 0};
    MonsterCardManager::instance()->getCardById(1021)->setInteam(marked);
    // Clears the leader's refusal, so the next check reads only what this touch brought up.
    notifymanager::instance()->clear();
    editor->bagTouchedIndex(1021, 5);
    EXPECT_TRUE(toasted("已经有另一名赵云上阵了哟"));
    // Hero 105 stands nowhere in line-up 0, so this card goes through.
    editor->bagTouchedIndex(1005, 6);
    const std::vector<loopservers::Bytes> ups = sent(2014, 22, 1);
    ASSERT_EQ(1u, ups.size());
    // Slot 3 is sent as position 2.
    EXPECT_EQ(2, u16At(ups[0], 12));
    EXPECT_EQ(1005u, u64At(ups[0], 14));

    // A single card record refreshes the grid while it is open.
    EXPECT_TRUE(editor->isRunning());
    // The grid has already been refreshed an unknown number of times by opening and touching, so
    // only the difference is compared.
    const int before = editor->gridRefreshes;
    ASSERT_TRUE(deliver(loopservers::updateCardCommand("id=1004 baseid=104 level=11")));
    EXPECT_EQ(before + 1, editor->gridRefreshes);
}

TEST_F(LineUpRoad, TheEditorDoesNothingUntilAPositionIsChosen) {
    auto* editor = hosted<CountingTeamEdit>();
    ASSERT_NE(nullptr, editor);
    // Unlike the test before, setTeamDataWithIdx is not called, so the editor has neither a
    // position nor a leader to work on.
    ASSERT_EQ(0, editor->getSelectedSlot()) << "no position chosen yet";
    ASSERT_EQ(-1, editor->getLeaderSlot()) << "and no crown";
    notifymanager::instance()->clear();
    // A take-off, and a put-on of 1005, which carries line-up 0's mark and
    // whose hero no position of it holds.
    editor->bagTouchedIndex(0, 0);
    editor->bagTouchedIndex(1005, 6);
    // Silence is part of the rule: without a chosen position there is neither an error text nor a
    // command nor a loading panel.
    EXPECT_TRUE(toasts().empty()) << ::testing::PrintToString(toasts());
    EXPECT_TRUE(sent(2013, 14).empty());
    EXPECT_TRUE(sent(2014, 22).empty());
    EXPECT_FALSE(RecordingGuiManager::current()->called("addLoadingPanel(false)"));
}

// ---------------------------------------------------------------- the hero home

TEST(MainHeroCellCount, CountsCharactersAndStopsAtTheEndOfTheText) {
    // The expected counts follow the lead bytes: the two characters of the second case take six
    // bytes and count 2. A character cut short still counts once, so the letter a followed by a
    // single lead byte gives 2.
    const struct {
        std::string bytes;
        size_t count;
    } cases[] = {
        {"abc", 3},
        {"赵云", 2},
        {"司马懿仲达", 5},
        {"\xC3\xA9t\xC3\xA9", 3},  // two-byte characters
        {"\xBF\xBF"
         "a",
         1},                // lone continuation bytes are not counted
        {"赵\xE4\xBA", 2},  // ends inside a three-byte character
        {"\xF0\x9F", 1},    // inside a four-byte one
        {"a\xE4", 2},
        {"", 0},
    };
    for (const auto& c : cases) {
        // Exactly the text and its terminator on the heap, so a read past it is seen.
        std::unique_ptr<char[]> text(new char[c.bytes.size() + 1]);
        std::memcpy(text.get(), c.bytes.c_str(), c.bytes.size() + 1);
        EXPECT_EQ(c.count, MainHeroCell::GetUtf8StrLen(text.get())) << ::testing::PrintToString(c.bytes);
    }
    // Null counts as an empty text.
    EXPECT_EQ(0u, MainHeroCell::GetUtf8StrLen(nullptr));
}

TEST_F(LineUpRoad, TheHeroHomeShowsLineUpZeroAndCountsItsCapacityUp) {
    // Puts 1005 on the third position of line-up 0, so the row has a hero with a five-character
    // name to compare and still keeps its last position empty.
    ASSERT_TRUE(deliver(protoOf([] {
        card::TeamInfo t;
        google::protobuf::TextFormat::ParseFromString(
            "data { team_id: 0 card_id: [1001, 1002, 1005, 0] leader_id: 1001 } "
            "data { team_id: 1 card_id: [1005, 0, 0, 0] }",
            &t);
        return t;
    }())));
    MainHeroLayer* home = hosted<MainHeroLayer>();
    ASSERT_NE(nullptr, home);
    MainHeroList* row = home->heroList();
    ASSERT_NE(nullptr, row);
    // Card 1002 has star=7, more than the five star sprites of a cell, so none of them is shown
    // and the badge takes their place. Cards with one star show one sprite and no badge.
    const struct {
        int position;
        uint64_t card;
        const char* level;
        int stars;  // star sprites shown
        bool badge;
    } cells[] = {{0, 1001, "60", 1, false}, {1, 1002, "52", 0, true}, {2, 1005, "5", 1, false}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.position);
        MainHeroCell* cell = row->cell(c.position);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(c.card, cell->getCardId());
        EXPECT_EQ(c.level, ui::textOf(cell->child(MainHeroCell::kLevel)));
        int shown = 0;
        // The star sprites carry the tags 1 to 5.
        for (int k = 1; k <= 5; ++k) {
            shown += cell->child(MainHeroCell::kStars)->getChildByTag(k)->isVisible() ? 1 : 0;
        }
        EXPECT_EQ(c.stars, shown);
        EXPECT_EQ(c.badge, cell->getMember("tooManyStar")->isVisible());
        EXPECT_FALSE(cell->child(MainHeroCell::kEmptyOnly)->isVisible());
    }
    // Four characters keep the layout's size, five use 32.
    const auto* four = dynamic_cast<engine::LabelTTF*>(row->cell(0)->child(MainHeroCell::kName));
    const auto* five = dynamic_cast<engine::LabelTTF*>(row->cell(2)->child(MainHeroCell::kName));
    ASSERT_TRUE(four != nullptr && five != nullptr);
    EXPECT_FLOAT_EQ(24.0f, four->getFontSize());
    EXPECT_FLOAT_EQ(32.0f, five->getFontSize());
    EXPECT_EQ("司马懿仲达", five->getString());

    // The empty fourth position before feature 27: locked frame, no animation, the tap does nothing.
    MainHeroCell* fourth = row->cell(3);
    EXPECT_TRUE(fourth->isRunning());
    EXPECT_EQ(0u, fourth->getCardId());
    EXPECT_TRUE(toasted("home_jiesuo.png")) << ::testing::PrintToString(toasts());
    ASSERT_NE(nullptr, fourth->getEmptyTeamNode());
    EXPECT_FALSE(fourth->getEmptyTeamNode()->isVisible());
    fourth->executeHeroTouched();
    pumpFor(30);
    // The pump gives a wrongly started switch time to happen before the panel name is compared.
    EXPECT_NE("ChangeHero", _frame->getCurGameMainUiPanel());
    // Feature 2 locked: no evolution red point.
    EXPECT_FALSE(home->getMember("m_btnTip_2")->isVisible());

    // The capacity counts from 0: past 66 % at 0.33 s, the value at 1 s.
    const uint32_t capacity = teams()->getFightingCapacityWith(0);
    home->runFightNumAni();
    engine::Node* label = home->getMember("_fight_Capacity_label");
    // A step of no time lets the count start, so its first value can be read.
    advance(0.0);
    EXPECT_EQ("0", ui::textOf(label));
    advance(0.34);
    // Checked as a lower bound, because the exact number at 0.34 s depends on how the count runs.
    EXPECT_GE(std::stoll(ui::textOf(label)), static_cast<long long>(capacity * 0.66));
    // Together with the step before this makes 1.04 s, just past the end of the count, where the
    // label must hold the exact capacity.
    advance(0.7);
    EXPECT_EQ(std::to_string(capacity), ui::textOf(label));
}

// The hero home's chat button opens the chat through the shell, centred in
// the page, once however often pressed.
TEST_F(LineUpRoad, TheHeroHomesChatButtonOpensOneChat) {
    MainHeroLayer* home = hosted<MainHeroLayer>();
    ASSERT_NE(nullptr, home);
    // The fixture's Voices would only record, so the real shell services are needed for the button
    // to open a chat.
    card::setCardUiServices(&app::shellCardUiServices());
    home->clickChat(nullptr, 0);
    home->clickChat(nullptr, 0);
    // Counts the chat panels directly on the page; a second press must not add another.
    int chats = 0;
    for (engine::Node* child : home->getChildren()) {
        chats += dynamic_cast<ChatMainPanel*>(child) != nullptr ? 1 : 0;
    }
    card::setCardUiServices(&_voices);
    EXPECT_EQ(1, chats);
}

// The same road with a player past level 40, so the fourth position and evolution are open.
class OpenFourthRoad : public LineUpRoad {
  protected:
    uint32_t level() const override { return 45; }
};

TEST_F(OpenFourthRoad, AnEmptyPositionAfterFeature27OpensTheSwapForIt) {
    MainHeroLayer* home = hosted<MainHeroLayer>();
    ASSERT_NE(nullptr, home);
    MainHeroCell* fourth = home->heroList()->cell(3);
    ASSERT_NE(nullptr, fourth);
    EXPECT_TRUE(fourth->getEmptyTeamNode()->isVisible());
    fourth->executeHeroTouched();
    pumpUntil([&] { return _frame->getCurGameMainUiPanel() == "ChangeHero"; }, 1000);
    auto* swap = ZovGuiManager::getPanel<ChangeHero>();
    ASSERT_NE(nullptr, swap);
    EXPECT_EQ(0, swap->getTeamIndex());
    // Position 3 shown as index 4, counted from 1; the line-up is the one the hero home shows, 0.
    EXPECT_EQ(4, swap->getSelectIndex());
}

// A touch on a hero of the row, routed as the scene routes touches, reaches
// the hero grid (the row and its cells claim none) and opens that hero's
// details in the main frame.
TEST_F(OpenFourthRoad, ATouchOnAHeroOfTheRowOpensItsDetails) {
    MainHeroLayer* home = hosted<MainHeroLayer>();
    ASSERT_NE(nullptr, home);
    // Without this feature the touch would open nothing, so the test stops here rather than fail
    // further down for an unclear reason.
    ASSERT_TRUE(getMainCharacter()->funIsUnlock(UNLOCK_TEAM_HERO_INFO));
    MainHeroCell* second = home->heroList()->cell(1);
    ASSERT_NE(nullptr, second);
    ASSERT_EQ(1002u, second->getCardId());
    const engine::Size size = second->getContentSize();
    // The middle of the cell, given in the cell's own coordinates and converted to world space,
    // where touches are placed.
    engine::Touch* touch =
        engine::Touch::create(1, second->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    touch->retain();
    engine::Node* target = engine::Director::getInstance()->getRunningScene()->getTouchedChild(touch);
    EXPECT_EQ(home->getGrid(), target);
    // The check above does not stop the test, so a missing target must not be called.
    if (target != nullptr) {
        target->ccTouchEnded(touch);
    }
    touch->release();
    pumpUntil([&] { return _frame->getCurGameMainUiPanel() == "HeroInfoPanel"; }, 1000);
    EXPECT_EQ("HeroInfoPanel", _frame->getCurGameMainUiPanel());
    auto* details = ZovGuiManager::getPanel<HeroInfoPanel>();
    ASSERT_NE(nullptr, details);
    EXPECT_EQ(1002u, details->getMyId());
}

}  // namespace
