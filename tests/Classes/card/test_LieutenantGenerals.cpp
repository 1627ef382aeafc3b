// The assistant generals in a session against the loopback gateway, whose
// assistant answers (`loopservers::AssistAnswers`) keep the line-ups and
// answer each card.ChangeAssistInfo and card.AutoAssist with the line-up they
// changed, over the panels' fixture layouts, on the director's virtual clock
// with a replaced wall clock: the slot counter by the slot table, the taps
// (the 200 ms guard, the 0.2 s preview hold, a move, the full slots) with
// each request checked byte for byte at the gateway, the toasts after the
// server's update, the bonuses of the four positions now and in the preview,
// the slot cells' colours and animation, the rules pop-up, and the bond
// details with their heads, also from another player's view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCGridView.h"
#include "CardReplies.h"
#include "CardTeamManager.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "DataPool.h"
#include "GameMainUi.h"
#include "LabelDrawing.h"
#include "LieAssitCell.h"
#include "LieDeclareTips.h"
#include "LieHeroHeader.h"
#include "LieutenantGenerals.h"
#include "LieutenantGeneralsCell.h"
#include "LieutenantGeneralsInfo.h"
#include "LieutenantGeneralsInfoCell.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "RelationData.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "card.pb.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "jiBan_data.pb.h"
#include "lieutenantGenerals_data.pb.h"
#include "lieutenantGenerals_settings.pb.h"
#include "notifymanager.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

using loopservers::Bytes;

// Heroes 101 to 111 of quality 3 (111 not owned); 108 of quality 1 is never
// a candidate.
std::string heroRows() {
    // Row i has hero id 101 + i and picture name "hero" plus the id. The quality is 3 except at i
    // = 7, which is hero 108 with quality 1. The names matter to the tests: 109 is the 流云 that the
    // pressed head must show.
    std::string rows;
    const char* const names[] = {"苍岚", "赤霄", "青芒", "白澜", "玄甲", "紫电",
                                 "金戈", "铁壁", "流云", "惊雷", "寒霜"};
    for (int i = 0; i < 11; ++i) {
        const std::string id = std::to_string(101 + i);
        rows += "datas { tbxid: " + id + " id: " + id + " name: \"" + names[i] + "\" artRes: \"hero" + id +
                "\" quality: " + (i == 7 ? "1" : "3") +
                " initMaxHp: 1000 initAttack: 100 initDefence: 100 }\n";
    }
    return rows;
}

// Bonuses without increments, so each rate is its base.
const char* const kBonds = R"(
    datas { tbxid: 1 jiBanID: 1 jiBanName: "桃园" wuJiangIncluding: "101;102"
            effect: "[{\"effect\":\"attack\",\"basevalue\":0.1,\"addvalue\":0}]" }
    datas { tbxid: 2 jiBanID: 2 jiBanName: "五虎" wuJiangIncluding: "101;104"
            effect: "[{\"effect\":\"life\",\"basevalue\":0.1,\"addvalue\":0}]" }
    datas { tbxid: 3 jiBanID: 3 jiBanName: "卧龙" wuJiangIncluding: "101;103;106"
            effect: "[{\"effect\":\"defence\",\"basevalue\":0.05,\"addvalue\":0}]" }
    datas { tbxid: 4 jiBanID: 4 jiBanName: "凤雏" wuJiangIncluding: "102;105;106"
            effect: "[{\"effect\":\"attack\",\"basevalue\":0.06,\"addvalue\":0}]" }
    datas { tbxid: 5 jiBanID: 5 jiBanName: "群英" wuJiangIncluding: "103;109;110"
            effect: "[{\"effect\":\"life\",\"basevalue\":0.04,\"addvalue\":0}]" }
    datas { tbxid: 6 jiBanID: 6 jiBanName: "孤影" wuJiangIncluding: "101;111"
            effect: "[{\"effect\":\"attack\",\"basevalue\":0.03,\"addvalue\":0.01}]" }
)";

// The player's cards: the four main heroes 1001, 1002, 1003 and 1005 with
// capacities 1000, 900, 500 and 900; the candidates 1004, 1006 (900), 1007
// (in no bond), 1009 and 1010.
const char* const kCards =
    "id=1001 baseid=101 hp=1000 attack=100 defend=100 capacity=1000\n"
    "id=1002 baseid=102 hp=1000 attack=100 defend=100 capacity=900\n"
    "id=1003 baseid=103 hp=1000 attack=100 defend=100 capacity=500\n"
    "id=1004 baseid=104 hp=1000 attack=100 defend=100 capacity=800\n"
    "id=1005 baseid=105 hp=1000 attack=100 defend=100 capacity=900\n"
    "id=1006 baseid=106 hp=1000 attack=100 defend=100 capacity=900\n"
    "id=1007 baseid=107 hp=1000 attack=100 defend=100 capacity=700\n"
    "id=1008 baseid=108 hp=1000 attack=100 defend=100 capacity=600\n"
    "id=1009 baseid=109 hp=1000 attack=100 defend=100 capacity=400\n"
    "id=1010 baseid=110 hp=1000 attack=100 defend=100 capacity=300\n";

// `assists` is pasted as protobuf text into line-up 0, for example "assist_id: [1004]", and an
// empty string gives a line-up without assistants. Line-up 1 starts with the bondless 1007, whom
// the full-set test needs at its first position. The same text feeds both the gateway and the
// client, so the two begin equal.
std::string lineUpsWith(const std::string& assists) {
    return "data { team_id: 0 card_id: [1001, 1002, 1003, 1005] " + assists +
           " } data { team_id: 1 card_id: [1007, 1002] } chooseteam: 0";
}

// The player is level 13: two slots, three from level 20.
const char* const kSlots = R"(
    datas { tbxid: 1 id: 1 number: 1 level: 1 }
    datas { tbxid: 2 id: 2 number: 2 level: 10 }
    datas { tbxid: 3 id: 3 number: 3 level: 20 }
)";

// Milliseconds of the replaced wall clock, which the tap guard is measured against. Nothing moves
// it but the tests; the director's virtual clock, moved by `advance`, is separate and drives the
// preview hold. A test that needs the next tap accepted must add at least 200 here first.
uint64_t g_now = 100000;
uint64_t fakeNow() {
    return g_now;
}

// Reads the toasts still waiting in the queue, in queue order, and leaves them there. Only the
// Notify2 kind is kept. A test clears the notify manager before the step it checks, or earlier
// texts would be compared too.
std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
        if (info.type == notifymanager::Notify2) {
            texts.push_back(info.text);
        }
    }
    return texts;
}

// Stands in for a pressed button, since the panels' `buttonCallback` tells buttons apart by the
// sender's tag. In these tests tag 2 opens the bond details and tag 1 closes the details, the
// rules pop-up or the read-only view.
engine::Node* pressOn(int tag) {
    engine::Node* button = engine::Node::create();
    button->setTag(tag);
    return button;
}

// The heads' pictures (big and small) and the quality frames, so that no
// missing-picture toast pushes the panel's own out of the queue.
void addFrames() {
    // One 4 x 4 picture of 64 bytes, all 255, serves each frame name, because only the names have
    // to resolve. The local reference to the image is released once the texture is made from it.
    auto* image = new engine::Image();
    const std::vector<unsigned char> pixels(4 * 4 * 4, 255);
    image->initWithRawData(pixels.data(), 4, 4);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    image->release();
    std::vector<std::string> names = {"q1.png", "q1_s.png", "q3.png", "q3_s.png"};
    // The names follow the tables: `artRes` "hero101" is looked up as "hero101.png" and
    // "hero101_s.png". A hero added to `heroRows` needs this range widened as well, or its missing
    // picture puts a toast in the queue that the toast tests compare.
    for (int id = 101; id <= 111; ++id) {
        names.push_back("hero" + std::to_string(id) + ".png");
        names.push_back("hero" + std::to_string(id) + "_s.png");
    }
    for (const std::string& name : names) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 4, 4), false, engine::Vec2(0, 0),
                                        engine::Size(4, 4)),
            name);
    }
}

// A null node counts as not shown, so members that are absent and members that are hidden give the
// same answer.
bool shown(const engine::Node* node) {
    return node != nullptr && node->isVisible();
}

// Each test logs in at level 13 with the ten cards of `kCards`, then calls `lineUps` to set the
// assistants on both sides and `open` to get the panel. Taps go out through the real client to the
// gateway, `_answers` changes the line-up there, and the reply updates `CardTeamManager`, which
// the wait helpers watch.
class AssistRoad : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() { setUpSuite(&MainTest::addMainRecordings); }

    // The tables come first, then the bond store built from them, then the base set-up and the
    // login. Level 13 lies between the slot rows for 10 and 20, which gives two slots. The toasts
    // are cleared last, so those raised by the login or the card list do not reach a test.
    void SetUp() override {
        ZovTest::loadWholeTable(tbx::unitdata(), heroRows());
        ZovTest::loadWholeTable(tbx::jiBan_data(), kBonds);
        ZovTest::loadWholeTable(tbx::unitquality(), R"(
            datas { tbxid: 1 id: 1 frame: "q1.png" frameS: "q1_s.png" }
            datas { tbxid: 3 id: 3 frame: "q3.png" frameS: "q3_s.png" }
        )");
        ZovTest::loadWholeTable(tbx::lieutenantGenerals_data(), kSlots);
        ZovTest::loadWholeTable(tbx::lieutenantGenerals_settings(), R"(
            datas { tbxid: 1 id: 1 desc: "ratio" jiBanName: "1" }
            datas { tbxid: 2 id: 2 desc: "full" jiBanName: "0.05" }
        )");
        rebuildBonds();
        PropertyRoadTest::SetUp();
        loopservers::Config config;
        config.level = 13;
        configure(config);
        logInRunning();
        addFrames();
        pumpFor(60);
        engine::Director::getInstance()->mainLoop(0.0f);
        g_now = 100000;
        LieutenantGenerals::setWallClock(&fakeNow);
        ASSERT_TRUE(deliver(loopservers::cardListCommand(50, kCards)));
        notifymanager::instance()->clear();
    }
    // The gateway holds a pointer to `_answers`, a member of this fixture, so it is detached
    // before anything else. The panels go before the tables they draw from are emptied, and the
    // wall clock is given back so that later suites do not run on `g_now`.
    void TearDown() override {
        _gateway->setResponder(nullptr);
        LieutenantGenerals::setWallClock(nullptr);
        for (engine::Node* node : _shown) {
            node->removeFromParent();
        }
        _shown.clear();
        static const char* const kPanels[] = {"LieutenantGenerals", "GameMainUi"};
        removePanels(kPanels);
        PropertyRoadTest::TearDown();
        ZovTest::loadTable(tbx::unitdata(), "");
        ZovTest::loadTable(tbx::jiBan_data(), "");
        ZovTest::loadTable(tbx::unitquality(), "");
        ZovTest::loadTable(tbx::lieutenantGenerals_data(), "");
        ZovTest::loadTable(tbx::lieutenantGenerals_settings(), "");
        _bonds.reset();
    }

    // A bond store of the tables loaded now (it reads them once, when built).
    void rebuildBonds() {
        // The fixture's own store is dropped first; an instance that still exists after that was
        // made by someone else and is destroyed too. The new store is thus built with no other one
        // present. Call this after each change of `jiBan_data`, or the bonds keep their former
        // values.
        _bonds.reset();
        if (RelationData::exists()) {
            RelationData::destroy();
        }
        _bonds = std::make_unique<RelationData>();
    }

    // The line-ups at the gateway and in the client; the gateway answers.
    void lineUps(const std::string& assists) {
        // The responder is set before the client learns of the line-ups, so a request can be
        // answered from the start. The gateway's copy must load without error, because its answers
        // are built from that copy and not from what the client holds.
        std::string error;
        ASSERT_TRUE(_answers.load(lineUpsWith(assists), kCards, 2, error)) << error;
        _gateway->setResponder(&_answers);
        ASSERT_TRUE(deliver(loopservers::cardReply("card.TeamInfo", lineUpsWith(assists))));
        CardTeamManager::instance()->setCurSelectedTeam(0);
    }

    // The panel is shared through `GuiManager`, so a second call in one test returns the one
    // already on the scene and adds it only if it has no parent. `setTeamIndex` runs on each call
    // and refreshes the texts; the tests rely on this to show a table they have just changed.
    LieutenantGenerals* open(int team) {
        auto* panel = dynamic_cast<LieutenantGenerals*>(
            GuiManager::instance()->getOrCreatePanel(LieutenantGenerals::msClassTypeName));
        EXPECT_NE(nullptr, panel);
        if (panel == nullptr) {
            return nullptr;
        }
        if (panel->getParent() == nullptr) {
            engine::Director::getInstance()->getRunningScene()->addChild(panel);
            _shown.push_back(panel);
        }
        panel->setTeamIndex(team);
        return panel;
    }

    static std::string text(const engine::Node* node) { return ui::textOf(node); }
    // Moves the director's clock only, in seconds. It decides whether a press has passed the 0.2 s
    // hold and has no effect on the 200 ms guard, which reads `g_now`.
    static void advance(double seconds) { engine::Director::getInstance()->advance(seconds); }

    // The grid cell of a candidate card (0: the automatic cell).
    static CCGridViewCell* cellOf(LieutenantGenerals* panel, uint64_t cardId) {
        // Cell 0 is the automatic cell, so candidate k sits in cell k + 1. A card that is no
        // candidate, such as the main hero 1001 or the quality-1 card 1008, gives null.
        if (cardId == 0) {
            return panel->getGrid()->gridCellAtIndex(0);
        }
        const std::vector<MonsterCard*>& candidates = panel->getCandidates();
        for (size_t k = 0; k < candidates.size(); ++k) {
            if (candidates[k]->getThisId() == cardId) {
                return panel->getGrid()->gridCellAtIndex(static_cast<unsigned>(k + 1));
            }
        }
        return nullptr;
    }
    // A press held this long, then released on the cell (or moved off it).
    static void tap(LieutenantGenerals* panel, uint64_t cardId, double hold = 0.05, bool moved = false) {
        // Calls the grid's touch handlers in the order of a real touch: highlight, the hold,
        // unhighlight, then touched, which is left out for a moved press. The default 0.05 s stays
        // below the preview hold. `g_now` is not changed here, so the caller decides whether the
        // guard accepts the tap.
        CCGridViewCell* cell = cellOf(panel, cardId);
        ASSERT_NE(nullptr, cell) << cardId;
        panel->gridCellTouchHighlight(panel->getGrid(), cell, nullptr);
        advance(hold);
        panel->gridCellTouchUnHighlightSpi(panel->getGrid(), cell, moved);
        if (!moved) {
            panel->gridCellTouched(panel->getGrid(), cell);
        }
    }

    // The assistant requests at the gateway once `count` came; each 2134
    // checked byte for byte against the message the panel must send, and
    // its batch pad zero.
    std::vector<loopservers::AssistRequest> requests(size_t count) {
        // After the wanted number has arrived the loop runs a little longer, so that a surplus
        // request is in the result too and a caller's check of the size can fail on it.
        pumpUntil([&] { return loopservers::assistRequests(*_gateway).size() >= count; }, 3000);
        pumpFor(30);
        const std::vector<loopservers::AssistRequest> seen = loopservers::assistRequests(*_gateway);
        // `seen` holds the decoded requests and `gameCommands` the raw ones among other traffic.
        // Both are walked in arrival order, with `i` moving only on the two assistant types, so
        // each raw body is compared with its own decoded request.
        size_t i = 0;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            const std::string type = loopservers::protoTypeOf(r.body);
            if (type != "card.ChangeAssistInfo" && type != "card.AutoAssist") {
                continue;
            }
            // The expectation does not stop the function, so the break below keeps the index
            // inside `seen`.
            EXPECT_LT(i, seen.size());
            if (i >= seen.size()) {
                break;
            }
            const loopservers::AssistRequest& request = seen[i++];
            std::string bytes;
            // The expected message is rebuilt from the decoded values and serialised again. This
            // proves the encoding, meaning the fields present and their order, but not that the
            // values are right; the tests check card, state and line-up themselves.
            if (request.automatic) {
                card::AutoAssist expected;
                expected.set_team_id(request.teamId);
                bytes = expected.SerializeAsString();
                const Bytes whole = loopservers::protoCommand(expected);
                sameCarrier(whole, r.body);
            } else {
                card::ChangeAssistInfo expected;
                expected.set_card_id(request.cardId);
                expected.set_state(request.state);
                expected.set_team_id(request.teamId);
                bytes = expected.SerializeAsString();
                const Bytes whole = loopservers::protoCommand(expected);
                sameCarrier(whole, r.body);
            }
            EXPECT_TRUE(request.ok);
            EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), request.message) << "every field, in order";
        }
        return seen;
    }
    // The id, the type name, the length and the message as the gateway's own
    // 2134 has them (bytes 2 to 9 are the client's header time), then zeros.
    static void sameCarrier(const Bytes& whole, const Bytes& body) {
        // The size must be checked first, because the comparison below reads `body` as far as
        // `whole` reaches.
        ASSERT_GE(body.size(), whole.size());
        EXPECT_EQ(whole[0], body[0]);
        EXPECT_EQ(whole[1], body[1]);
        EXPECT_TRUE(std::equal(whole.begin() + 10, whole.end(), body.begin() + 10));
        for (size_t pad = whole.size(); pad < body.size(); ++pad) {
            EXPECT_EQ(0, body[pad]) << "pad byte " << pad;
        }
        // Up to 7 bytes of padding are accepted, as much as rounding up to a multiple of 8 can
        // add: a command of 41 bytes may arrive as 48, but not as 49.
        EXPECT_LE(body.size(), whole.size() + 7);
    }
    // Waits for the line-up's assistant count to reach n in the client.
    bool assistsBecome(int n) {
        // Looks at line-up 0 only and wants exactly n. It returns at once if the count is already
        // n, so it proves a change only when the count before was different. False means the
        // answer did not come within the wait.
        return pumpUntil(
            [n] {
                return CardTeamManager::instance()->getAssistCardVect(0).size() == static_cast<size_t>(n);
            },
            3000);
    }

    // Owns the bond store that the panels read. It is released last in `TearDown`, after the
    // panels and tables are gone.
    std::unique_ptr<RelationData> _bonds;
    loopservers::AssistAnswers _answers;
    // Panels that `open` added to the scene. The pointers own nothing; the list is there so that
    // `TearDown` can take the panels off again.
    std::vector<engine::Node*> _shown;
};

// The counter is "assistants/slots", followed by the next row's level and the slots it adds. At
// level 13 the rows for 20 and 30 are both out of reach, which gives 0 slots and no hint. Rows for
// 10 and 25 with 1 and 4 slots give "1/1" and a hint of 4 - 1 = 3 more at level 25. With the last
// row reached there is no hint.
TEST_F(AssistRoad, TheCounterFollowsTheSlotTable) {
    lineUps("assist_id: [1004]");
    const struct {
        const char* rows;
        const char* counter;
    } cases[] = {
        {"datas { tbxid: 1 id: 1 number: 1 level: 20 } datas { tbxid: 2 id: 2 number: 2 level: 30 }", "1/0"},
        {kSlots, "1/2（20级+1）"},
        {"datas { tbxid: 1 id: 1 number: 1 level: 10 } datas { tbxid: 2 id: 2 number: 3 level: 12 }", "1/3"},
        {"datas { tbxid: 1 id: 1 number: 1 level: 10 } datas { tbxid: 2 id: 2 number: 4 level: 25 }",
         "1/1（25级+3）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        ZovTest::loadWholeTable(tbx::lieutenantGenerals_data(), c.rows);
        LieutenantGenerals* panel = open(0);
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(c.counter, text(panel->getMember("chooseLable")));
    }
    // Below every row with no assistant: "0/0".
    ZovTest::loadWholeTable(tbx::lieutenantGenerals_data(), cases[0].rows);
    LieutenantGenerals* panel = open(0);
    panel->setAssistNum(0);
    EXPECT_EQ("0/0", text(panel->getMember("chooseLable")));
    // Full means the count has reached the number of slots, so zero slots are full without an
    // assistant.
    EXPECT_TRUE(panel->isSlotsFull()) << "0 of 0";
}

// Five taps are made but four requests expected, since the refused one must stop in the client.
// The test waits for the line-up to change after each accepted tap, because whether the next tap
// adds, removes or is refused depends on the line-up the client has by then.
TEST_F(AssistRoad, TapsAddAndRemoveThroughTheGatewayWithinTheSlots) {
    lineUps("");
    LieutenantGenerals* panel = open(0);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ("0/2（20级+1）", text(panel->getMember("chooseLable")));
    // Candidates: the cards outside the main positions but the quality-1 one,
    // the bond helpers first (by their bond entries, then capacity).
    std::vector<uint64_t> ids;
    for (const MonsterCard* candidate : panel->getCandidates()) {
        ids.push_back(candidate->getThisId());
    }
    // Ten cards less the four main heroes and the quality-1 card 1008 leave 1004, 1006, 1007, 1009
    // and 1010. With the automatic cell in front the grid has six cells.
    ASSERT_EQ(5u, ids.size());
    EXPECT_EQ(1007u, ids.back()) << "in no bond: last, dimmed";
    EXPECT_EQ(6u, panel->numberOfCellsInGird(panel->getGrid()));
    auto* dimmed =
        dynamic_cast<LieAssitCell*>(cellOf(panel, 1007)->getChildByTag(LieutenantGenerals::kCellTag));
    ASSERT_NE(nullptr, dimmed);
    EXPECT_TRUE(shown(dimmed->getMember("bgLayerColor")));

    tap(panel, 1004);
    ASSERT_TRUE(assistsBecome(1));
    g_now += 200;
    tap(panel, 1006);
    ASSERT_TRUE(assistsBecome(2));
    EXPECT_EQ("2/2（20级+1）", text(panel->getMember("chooseLable")));
    EXPECT_TRUE(panel->isSlotsFull());
    // With flags of 0 or 1 the sum less one is 1 only if the first two are both set, so this also
    // shows that the chosen 1004 and 1006 lead the candidates.
    EXPECT_EQ(1, panel->getSelectedFlags()[0] + panel->getSelectedFlags()[1] - 1) << "both selected";

    // Full: an unselected candidate is refused here, a selected one removed.
    notifymanager::instance()->clear();
    g_now += 200;
    tap(panel, 1009);
    EXPECT_EQ((std::vector<std::string>{"主公，副将超上限啦"}), toasts());
    // The clock moves on after the refused tap as well, so the removal that follows does not
    // depend on whether a refused tap restarts the guard.
    g_now += 200;
    tap(panel, 1004);
    ASSERT_TRUE(assistsBecome(1));
    // The automatic cell fills the slots for the line-up index.
    g_now += 200;
    // The line-up holds 1006 alone here, so filling two slots brings the count back to 2.
    tap(panel, 0);
    ASSERT_TRUE(assistsBecome(2));

    const std::vector<loopservers::AssistRequest> sent = requests(4);
    ASSERT_EQ(4u, sent.size()) << "nothing for the refused tap";
    EXPECT_EQ(1004u, sent[0].cardId);
    EXPECT_TRUE(sent[0].state);
    EXPECT_EQ(1006u, sent[1].cardId);
    EXPECT_EQ(1004u, sent[2].cardId);
    EXPECT_FALSE(sent[2].state) << "a removal";
    EXPECT_TRUE(sent[3].automatic);
    for (const loopservers::AssistRequest& request : sent) {
        EXPECT_EQ(0u, request.teamId);
    }
}

// All rows tap 1007 in one session, so the rows depend on their order. `expected` adds up the
// requests so far: 1, 1, 2, 2, 2.
TEST_F(AssistRoad, TheTapGuardThePreviewHoldAndAMove) {
    lineUps("");
    LieutenantGenerals* panel = open(0);
    ASSERT_NE(nullptr, panel);
    const struct {
        uint64_t gapMs;
        double hold;
        bool moved;
        bool sends;
        const char* what;
    } cases[] = {
        {1000, 0.05, false, true, "a short tap toggles"},
        {150, 0.05, false, false, "150 ms after the last: too fast"},
        {200, 0.05, false, true, "200 ms after the last accepted: handled"},
        {1000, 0.25, false, false, "held past 0.2 s: the preview, no toggle"},
        {1000, 0.05, true, false, "moved: cancelled"},
    };
    size_t expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The gap counts from the tap of the row before, whether or not that one was accepted. The
        // clock stands at 101000 for the first tap, 101150 for the refused one and 101350 for the
        // third, so the third is 200 ms after the refused tap and 350 ms after the accepted one.
        g_now += c.gapMs;
        tap(panel, 1007, c.hold, c.moved);
        expected += c.sends ? 1 : 0;
        // Gives an unwanted request time to reach the gateway; without this wait the rows that
        // must send nothing could pass too early.
        pumpFor(100);
        EXPECT_EQ(expected, loopservers::assistRequests(*_gateway).size());
        // Toggled twice makes the line-up as before; wait for each answer.
        pumpUntil([&] { return CardTeamManager::instance()->getAssistCardVect(0).size() == expected % 2; },
                  3000);
    }
    requests(expected);
}

// The rows build on each other. 1007 is added and removed again, 1009 then takes the first slot,
// and 1004 the second, which is why two assistants are expected at the end. The 5% in the first
// toast is the 0.05 of settings row 2. The last tap also fills the slots, yet the only toast is
// the name of the completed bond.
TEST_F(AssistRoad, TheToastsAfterTheServersUpdate) {
    lineUps("");
    LieutenantGenerals* panel = open(0);
    ASSERT_NE(nullptr, panel);
    const struct {
        uint64_t card;
        int assistsAfter;
        std::vector<std::string> toasts;
    } cases[] = {
        {1007, 1, {"再选1个副将,全体可加+5%生命"}},  // in no bond, one slot left
        {1007, 0, {}},                               // the removal says nothing
        {1009, 1, {"集齐武将才可以触发羁绊哦!"}},    // 群英 still lacks 110
        {1004, 2, {"五虎"}},                         // completes 五虎 with 101
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        // Cleared before the tap and not after the update, since the toast is raised as the update
        // comes in.
        notifymanager::instance()->clear();
        g_now += 1000;
        tap(panel, c.card);
        ASSERT_TRUE(assistsBecome(c.assistsAfter));
        pumpFor(50);
        EXPECT_EQ(c.toasts, toasts());
    }
    requests(4);
    // The completing assistant's bond plays on the slot of its member 101.
    EXPECT_NE(nullptr, panel->getSlotCell(0)->getMember("temHeadSp")->getChildByTag(110));
    // Slot 1 holds 102, who is not in 五虎, so nothing plays there. Tag 110 marks the animation node
    // under a slot's head and has nothing to do with hero 110.
    EXPECT_EQ(nullptr, panel->getSlotCell(1)->getMember("temHeadSp")->getChildByTag(110));
}

// The three lines are attack, defence and life, and a rate of zero leaves a single space so that
// the other lines keep their places. For 101 the life is 10% from 五虎 plus 5% for the full set,
// which makes 15%, and its three active bonds give "x3". 孤影 does not count, as 111 is missing. For
// 102 the attack is 10% + 6% = 16%.
TEST_F(AssistRoad, PositionTextsNowAndInThePreview) {
    lineUps("assist_id: [1004, 1006]");
    LieutenantGenerals* panel = open(0);
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(panel->isSlotsFull());
    // 101: 桃园, 五虎, 卧龙; 102: 桃园 and 凤雏 summed; 103: 卧龙; 105: 凤雏; all
    // with the full-set 5 % life.
    const struct {
        const char* lines;
        const char* count;
    } now[] = {
        {"攻击:10%\n防御:5%\n血量:15%", "x3"},
        {"攻击:16%\n \n血量:5%", "x2"},
        {" \n防御:5%\n血量:5%", "x1"},
        {"攻击:6%\n \n血量:5%", "x1"},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        LieutenantGeneralsCell* cell = panel->getSlotCell(i);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(now[i].lines, text(cell->getMember("nowLabel")));
        EXPECT_EQ(now[i].count, text(cell->getMember("jibanLabel")));
        EXPECT_FALSE(shown(cell->getMember("zhanLiBiLabel")));
    }
    EXPECT_EQ(1, panel->getMainEffects()[0].bondIds[0]) << "桃园 once at each of its positions";
    EXPECT_EQ(1, panel->getMainEffects()[1].bondIds[0]);

    // A hero without bonds still gets the full-set life.
    CardTeamManager::instance()->setCurSelectedTeam(1);
    // Two assistants fill both slots of line-up 1, so the full-set bonus applies there. Its first
    // hero 107 is in no bond and shows that bonus alone. With only two heroes in the line-up,
    // position 2 is empty.
    ASSERT_TRUE(deliver(loopservers::cardReply("card.SingleTeamInfo",
                                               "team_id: 1 card_id: [1007, 1002] assist_id: [1004, 1006]")));
    panel->setTeamIndex(1);
    EXPECT_EQ(" \n \n血量:5%", text(panel->getSlotCell(0)->getMember("nowLabel")));
    EXPECT_FALSE(shown(panel->getSlotCell(2)->getMember("hasGenerLayer"))) << "an empty position";
    EXPECT_TRUE(shown(panel->getSlotCell(2)->getMember("noGenerSp")));
}

// The full-set life bonus (a settings text) and a bond's life rate (its
// effect text) come from tables: the shown percent holds at the int range's
// bounds, and a bonus that is not a number shows 0.
TEST_F(AssistRoad, HostileBonusesShowTheIntRangesBoundsOrZero) {
    lineUps("assist_id: [1004, 1006]");
    // Rates are multiplied by 100 to get a percent. A negative value passes through: -300% from
    // the bond and -300% from the bonus make -600% for 101. 1e10 gives 1e12, beyond an int, and
    // shows 2147483647. For 101 two such values are added and the sum must stay at that bound too.
    // In the "nan" row only the bonus is not a number; the bond keeps its 10%.
    const struct {
        const char* what;
        const char* bonus;  // settings row 2
        const char* rate;   // 五虎's life base value, 101's bond with assistant 1004
        const char* lines101;
        const char* lines103;  // no life bond: the bonus alone
        const char* detail;
    } rows[] = {
        {"-3", "-3", "-3", "攻击:10%\n防御:5%\n血量:-600%", " \n防御:5%\n血量:-300%",
         "五虎:生命+-300%(Max-300%)"},
        // A bonus that is not a number reads 0: 101 keeps its bond's life alone.
        {"nan", "nan", "0.1", "攻击:10%\n防御:5%\n血量:10%", " \n防御:5%\n ", "五虎:生命+10%(Max10%)"},
        {"inf: 3e38 x 100 is past the single range", "3e38", "3e38", "攻击:10%\n防御:5%\n血量:2147483647%",
         " \n防御:5%\n血量:2147483647%", "五虎:生命+2147483647%(Max2147483647%)"},
        {"1e10", "1e10", "1e10", "攻击:10%\n防御:5%\n血量:2147483647%", " \n防御:5%\n血量:2147483647%",
         "五虎:生命+2147483647%(Max2147483647%)"},
        {"2^31", "2147483648", "2147483648", "攻击:10%\n防御:5%\n血量:2147483647%",
         " \n防御:5%\n血量:2147483647%", "五虎:生命+2147483647%(Max2147483647%)"},
        {"2^63", "9223372036854775808", "9223372036854775808", "攻击:10%\n防御:5%\n血量:2147483647%",
         " \n防御:5%\n血量:2147483647%", "五虎:生命+2147483647%(Max2147483647%)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Both tables are edited before the bonds are rebuilt and the panel is opened again, since
        // the store reads its table when built and the panel works out its texts in
        // `setTeamIndex`.
        ZovTest::editRow(tbx::lieutenantGenerals_settings(), 2,
                         [&](pb::lieutenantGenerals_settings_settings& row) { row.set_jibanname(r.bonus); });
        ZovTest::editRow(tbx::jiBan_data(), 2, [&](pb::jiBan_data_data& row) {
            row.set_effect(std::string("[{\"effect\":\"life\",\"basevalue\":") + r.rate +
                           ",\"addvalue\":0}]");
        });
        rebuildBonds();
        LieutenantGenerals* panel = open(0);
        ASSERT_NE(nullptr, panel);
        ASSERT_TRUE(panel->isSlotsFull());
        EXPECT_EQ(r.lines101, text(panel->getSlotCell(0)->getMember("nowLabel")));
        EXPECT_EQ(r.lines103, text(panel->getSlotCell(2)->getMember("nowLabel")));
        panel->buttonCallback(pressOn(2), 0);
        LieutenantGeneralsInfo* details = panel->getDetails();
        ASSERT_NE(nullptr, details);
        std::string detail;
        // The line is found by its bond id, so the test does not depend on the order of the
        // details. If no line has id 2, `detail` stays empty and the comparison below fails.
        for (unsigned i = 0; i < details->getDetails().size(); ++i) {
            if (details->getDetails()[i].relationId == 2) {
                engine::TableViewCell* cell = details->tableCellAtIndex(details->getTableView(), i);
                auto* row = dynamic_cast<LieutenantGeneralsInfoCell*>(cell->getChildByTag(100));
                ASSERT_NE(nullptr, row);
                detail = text(row->getMember("jibanLabel"));
            }
        }
        EXPECT_EQ(r.detail, detail);
        // The pop-up is closed at the end of each row, so the next row opens it anew with the
        // changed tables.
        details->buttonCallback(pressOn(1), 0);
    }
}

// The ratio is the weakest member's capacity as a percent of the strongest's: 500 of 1000 is 50
// for 卧龙, 900 of 900 is 100 for 凤雏. 101 and 103 belong to the first, 102 and 105 to the second, so
// the values alternate over the positions. A single ratio for the whole preview would fail here.
TEST_F(AssistRoad, EachBondOfThePreviewHasItsOwnFightRatio) {
    lineUps("");
    LieutenantGenerals* panel = open(0);
    ASSERT_NE(nullptr, panel);
    // 1006 completes 卧龙 (1000, 500, 900: 50) and 凤雏 (900, 900, 900: 100).
    CCGridViewCell* cell = cellOf(panel, 1006);
    ASSERT_NE(nullptr, cell);
    panel->gridCellTouchHighlight(panel->getGrid(), cell, nullptr);
    // The press waits as a pending tap until the hold has passed. Advancing 0.25 s goes beyond 0.2
    // s, which ends the pending state and shows the preview, so the release later has no tap left
    // to carry out.
    EXPECT_TRUE(panel->isTapPending());
    advance(0.25);
    EXPECT_FALSE(panel->isTapPending());
    const struct {
        const char* ratio;
        engine::Color3B colour;
    } previewed[] = {
        {"战力比\n50", engine::Color3B(108, 234, 45)},
        {"战力比\n100", engine::Color3B(243, 141, 9)},
        {"战力比\n50", engine::Color3B(108, 234, 45)},
        {"战力比\n100", engine::Color3B(243, 141, 9)},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        LieutenantGeneralsCell* slot = panel->getSlotCell(i);
        EXPECT_TRUE(shown(slot->getMember("zhanLiBiLabel")));
        EXPECT_EQ(previewed[i].ratio, text(slot->getMember("zhanLiBiLabel")));
        EXPECT_EQ(previewed[i].colour, slot->getMember("zhanLiBiLabel")->getColor());
        EXPECT_EQ("+1", text(slot->getMember("jibanLabel")));
    }
    // 101 has 10% attack from 桃园 now, but its attack line is blank during the preview: only what
    // the held candidate would add is shown.
    EXPECT_EQ(" \n防御:5%\n ", text(panel->getSlotCell(0)->getMember("nowLabel")))
        << "the preview's rates replace the bonuses now";
    panel->gridCellTouchUnHighlightSpi(panel->getGrid(), cell, false);
    panel->gridCellTouched(panel->getGrid(), cell);
    EXPECT_FALSE(shown(panel->getSlotCell(0)->getMember("zhanLiBiLabel"))) << "back to the bonuses now";
    EXPECT_EQ("x1", text(panel->getSlotCell(0)->getMember("jibanLabel")));
    // The release did call `gridCellTouched`, so the test waits before it states that no request
    // was sent.
    pumpFor(100);
    EXPECT_TRUE(loopservers::assistRequests(*_gateway).empty());
}

// Here the cell is driven directly, without a panel. The first three texts are the rates, with
// life third. The fourth is the fight ratio when the flag after it is true and the bond count when
// it is false. The last flag tells that the slots are full.
TEST_F(AssistRoad, TheSlotCellsColoursChangesAndAnimation) {
    auto* cell = ZovGuiManager::createPanelOnly<LieutenantGeneralsCell>();
    ASSERT_NE(nullptr, cell);
    // The cell has no parent to keep it alive, so the test holds a reference until the `release`
    // further down.
    cell->retain();
    card::CardBaseInfo hero;
    hero.set_baseid(101);
    const engine::Color3B grey(219, 219, 219), green(108, 234, 45), purple(205, 113, 219),
        orange(243, 141, 9);
    // The rows fix the edges: 39 is still grey, 40 is green, 94 is purple and 95 is orange. The
    // row for 101 comes out orange only because 100 was shown just before it.
    const struct {
        const char* ratio;
        engine::Color3B colour;
    } bands[] = {{"39", grey},   {"40", green},   {"94", purple},
                 {"95", orange}, {"100", orange}, {"101", orange}};
    engine::Node* label = cell->getMember("zhanLiBiLabel");
    for (const auto& b : bands) {
        SCOPED_TRACE(b.ratio);
        cell->updateWithUnitId(hero, "5%", "0%", "0%", b.ratio, true, {}, false);
        EXPECT_EQ(b.colour, label->getColor());
    }
    // Sets grey first, so that the next call with 101 can show that a ratio above 100 leaves the
    // label's colour alone instead of choosing orange.
    cell->updateWithUnitId(hero, "5%", "0%", "0%", "39", true, {}, false);
    cell->updateWithUnitId(hero, "0%", "0%", "5%", "101", true, {}, false);
    EXPECT_EQ(grey, label->getColor()) << "101 keeps the colour before";
    // With full slots a life of only the full-set bonus is no change.
    cell->updateWithUnitId(hero, "0%", "0%", "5%", "80", true, {}, true);
    EXPECT_FALSE(shown(label));
    EXPECT_FALSE(shown(cell->getMember("zhangLiBiSp")));
    // The same texts as the call before with only the last flag changed, so it is the full slots
    // that hid the ratio and not the values.
    cell->updateWithUnitId(hero, "0%", "0%", "5%", "80", true, {}, false);
    EXPECT_TRUE(shown(label));
    // An empty slot: the hero layer hidden, the texts left.
    cell->updateWithUnitId(hero, "0%", "0%", "0%", "2", false, {}, false);
    const std::string lines = text(cell->getMember("nowLabel"));
    // A default card has no hero id and stands for an empty slot. The 9% rates and the count 7 are
    // ignored, and the label still reads "x2" from the call before.
    cell->updateWithUnitId(card::CardBaseInfo(), "9%", "9%", "9%", "7", false, {}, false);
    EXPECT_FALSE(shown(cell->getMember("hasGenerLayer")));
    EXPECT_TRUE(shown(cell->getMember("noGenerSp")));
    EXPECT_EQ(lines, text(cell->getMember("nowLabel")));
    EXPECT_EQ("x2", text(cell->getMember("jibanLabel")));

    // The animation: not for other members, replaced by a second.
    cell->updateWithUnitId(hero, "0%", "0%", "0%", "0", false, {}, false);
    engine::Node* head = cell->getMember("temHeadSp");
    // The ids name the members of the completed bond. The animation plays only if this cell's hero
    // is among them, and 101 is not in {102, 103}. The flag set to true, used further down, plays
    // it without any member listed.
    cell->showChange({102, 103}, false);
    EXPECT_EQ(nullptr, head->getChildByTag(110));
    cell->showChange({102, 101}, false);
    engine::Node* first = head->getChildByTag(110);
    ASSERT_NE(nullptr, first);
    // The reference keeps the first animation alive after it is replaced. Without it, reading its
    // parent would touch a freed node, and a new node might get the same address and defeat the
    // comparison.
    first->retain();
    cell->showChange({}, true);
    engine::Node* second = head->getChildByTag(110);
    EXPECT_NE(first, second);
    EXPECT_EQ(nullptr, first->getParent());
    first->release();
    // `getChildByTag` returns one match only, so the children are counted to show that a second
    // animation does not pile up on the first.
    int animations = 0;
    for (engine::Node* child : head->getChildren()) {
        animations += child->getTag() == 110 ? 1 : 0;
    }
    EXPECT_EQ(1, animations);
    cell->release();

    // The rules pop-up closes itself.
    auto* tips = ZovGuiManager::createPanelOnly<LieDeclareTips>();
    ASSERT_NE(nullptr, tips);
    // `tips` needs a parent, because closing is observed as its removal from the parent's
    // children.
    engine::Node* parent = engine::Node::create();
    parent->retain();
    parent->addChild(tips);
    tips->buttonCallback(pressOn(1), 0);
    EXPECT_TRUE(parent->getChildren().empty());
    parent->release();
}

// With 1004 as the only assistant, 桃园 and 五虎 are complete, but the pop-up lists all six bonds. An
// inactive bond shows no current rate, only its maximum.
TEST_F(AssistRoad, TheBondDetailsTextsHeadsAndNames) {
    lineUps("assist_id: [1004]");
    LieutenantGenerals* panel = open(0);
    ASSERT_NE(nullptr, panel);
    panel->buttonCallback(pressOn(2), 0);
    LieutenantGeneralsInfo* details = panel->getDetails();
    ASSERT_NE(nullptr, details);
    EXPECT_EQ(panel, details->getParent());
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, details->getEventLockMode());
    ASSERT_EQ(6u, details->numberOfCellsInTableView(details->getTableView()));

    // Each bond's line by its id.
    const auto rowOf = [&](uint32_t bond) -> LieutenantGeneralsInfoCell* {
        // Searches by bond id, as the order of the lines is not fixed by this test. The content
        // sits inside the table cell as the child with tag 100; null means that no line has the
        // bond.
        for (unsigned i = 0; i < details->getDetails().size(); ++i) {
            if (details->getDetails()[i].relationId == bond) {
                engine::TableViewCell* cell = details->tableCellAtIndex(details->getTableView(), i);
                return dynamic_cast<LieutenantGeneralsInfoCell*>(cell->getChildByTag(100));
            }
        }
        return nullptr;
    };
    LieutenantGeneralsInfoCell* life = rowOf(5);  // 群英: life only, inactive
    ASSERT_NE(nullptr, life);
    EXPECT_EQ("群英:生命+(Max4%)", text(life->getMember("jibanLabel")));
    EXPECT_FALSE(shown(life->getMember("activitySp")));
    LieutenantGeneralsInfoCell* active = rowOf(2);  // 五虎 with assistant 1004: full strength
    ASSERT_NE(nullptr, active);
    // The added value of 五虎 is 0, so its rate equals the maximum although 1004 has only 800 of
    // 1001's 1000. At full strength no member is marked as weakest or strongest.
    EXPECT_EQ("五虎:生命+10%(Max10%)", text(active->getMember("jibanLabel")));
    EXPECT_TRUE(shown(active->getMember("activitySp")));
    for (size_t i = 0; i < 2; ++i) {
        LieHeroHeader* head = active->getHead(i);
        EXPECT_FALSE(shown(head->getMember("minSp")));
        EXPECT_FALSE(shown(head->getMember("maxSp")));
        EXPECT_TRUE(shown(head->getMember("selectSp"))) << "in the line-up";
    }
    // The head places count from 0, so a bond of two members uses jbSp0 and jbSp1 and hides this
    // one.
    EXPECT_FALSE(shown(active->getMember("jbSp2")));
    // 孤影's 111 is not owned: dimmed; 101 owned and in the line-up.
    LieutenantGeneralsInfoCell* lone = rowOf(6);
    ASSERT_NE(nullptr, lone);
    // The maximum is the base plus the added value: 3% + 1% = 4%.
    EXPECT_EQ("孤影:攻击+(Max4%)", text(lone->getMember("jibanLabel")));
    EXPECT_FALSE(shown(lone->getHead(0)->getMember("bgLayerColor")));
    EXPECT_TRUE(shown(lone->getHead(0)->getMember("selectSp")));
    EXPECT_TRUE(shown(lone->getHead(1)->getMember("bgLayerColor")));
    EXPECT_FALSE(shown(lone->getHead(1)->getMember("selectSp")));

    // Pressing a head names it until the release; between heads clears it.
    engine::Node* name = life->getMember("nameLabel");
    // `pressAt` works on the row, but highlighting is told to the table by its cell, which is the
    // row's parent.
    auto* held = dynamic_cast<engine::TableViewCell*>(life->getParent());
    ASSERT_NE(nullptr, held);
    details->tableCellHighlight(details->getTableView(), held);
    // Place 1 is the second member of 103, 109 and 110, so the name must be that of 109.
    life->pressAt(life->getMember("jbSp1")->getPosition());
    EXPECT_EQ("流云", text(name));
    EXPECT_TRUE(shown(name));
    life->pressAt(engine::Vec2(100, 55));
    EXPECT_EQ("", text(name));
    details->tableCellUnhighlight(details->getTableView(), held);
    EXPECT_FALSE(shown(name));

    // Below full strength (800 of 1000: 18 % of 20 %) the weakest and the
    // strongest member are marked.
    ZovTest::loadWholeTable(tbx::jiBan_data(), R"(
        datas { tbxid: 8 jiBanID: 8 jiBanName: "铁血" wuJiangIncluding: "101;104"
                effect: "[{\"effect\":\"attack\",\"basevalue\":0.1,\"addvalue\":0.1}]" }
    )");
    // The open pop-up still has the lines of the former store, so `initData` has to run after the
    // rebuild before the lines are read again.
    rebuildBonds();
    details->initData();
    ASSERT_EQ(1u, details->getDetails().size());
    LieutenantGeneralsInfoCell* part = rowOf(8);
    ASSERT_NE(nullptr, part);
    // The added value is scaled by the weakest capacity over the strongest: 10% + 10% x 800 / 1000
    // = 18%, against a maximum of 10% + 10% = 20%. This puts the strongest mark on 101 at place 0
    // and the weakest mark on 104 at place 1.
    EXPECT_EQ("铁血:攻击+18%(Max20%)", text(part->getMember("jibanLabel")));
    EXPECT_TRUE(shown(part->getHead(0)->getMember("maxSp")));
    EXPECT_FALSE(shown(part->getHead(0)->getMember("minSp")));
    EXPECT_TRUE(shown(part->getHead(1)->getMember("minSp")));
    EXPECT_FALSE(shown(part->getHead(1)->getMember("maxSp")));

    details->buttonCallback(pressOn(1), 0);
    EXPECT_EQ(nullptr, details->getParent());
}

// The own line-up has the assistant 104, which completes 五虎 with 101, while the viewed line-up has
// 103 instead. If own cards leaked into the view, 五虎 would turn active, so the inactive lines
// below prove that the two are kept apart.
TEST_F(AssistRoad, SevenMembersShowFiveHeadsAndAnotherPlayersViewCountsOnlyItsLineUp) {
    ZovTest::loadWholeTable(tbx::jiBan_data(), R"(
        datas { tbxid: 7 jiBanID: 7 jiBanName: "七星" wuJiangIncluding: "101;102;103;104;105;106;107"
                effect: "[{\"effect\":\"attack\",\"basevalue\":0.1,\"addvalue\":0.1},{\"effect\":\"life\",\"basevalue\":0.1,\"addvalue\":0}]" }
        datas { tbxid: 2 jiBanID: 2 jiBanName: "五虎" wuJiangIncluding: "101;104"
                effect: "[{\"effect\":\"life\",\"basevalue\":0.1,\"addvalue\":0}]" }
    )");
    rebuildBonds();
    lineUps("assist_id: [1004]");
    // A panel of its own, not the shared one that `open` returns, so the fixture does not remove
    // it. The reference taken below keeps it alive until the end of the test.
    auto* view = ZovGuiManager::createPanelOnly<LieutenantGenerals>();
    ASSERT_NE(nullptr, view);
    view->retain();
    // The viewed line-up: 101 and 102 with the assistant 103 only; the own
    // line-up's assistant 104 counts for nothing here.
    std::vector<card::CardBaseInfo> mains(4);
    mains[0].set_baseid(101);
    mains[0].set_fightcapacity(1000);
    mains[1].set_baseid(102);
    mains[1].set_fightcapacity(800);
    std::vector<card::CardBaseInfo> assists(1);
    assists[0].set_baseid(103);
    assists[0].set_fightcapacity(500);
    view->viewRelationWithData(mains, assists, {103});
    EXPECT_TRUE(view->isReadOnly());
    EXPECT_FALSE(shown(view->getMember("chooseLable")));
    // The one cell is the viewed assistant 103; without the automatic cell the candidates start at
    // index 0 here.
    EXPECT_EQ(1u, view->numberOfCellsInGird(view->getGrid())) << "no automatic cell";
    // A change of the own line-ups leaves the viewed one as it was.
    view->refreshView();
    ASSERT_EQ(4u, view->getMainCards().size());
    EXPECT_EQ(101u, view->getMainCards()[0].baseid());
    EXPECT_EQ(1u, view->getAssistCards().size());
    view->buttonCallback(pressOn(2), 0);
    LieutenantGeneralsInfo* details = view->getDetails();
    ASSERT_NE(nullptr, details);
    ASSERT_EQ(2u, details->getDetails().size());
    for (const RelationDetailInfo& line : details->getDetails()) {
        EXPECT_FALSE(line.active) << line.relationId;
        if (line.relationId == 2) {
            EXPECT_FALSE(line.memberPresent.at(104)) << "not of the viewed line-up";
        }
    }
    for (unsigned i = 0; i < 2; ++i) {
        engine::TableViewCell* cell = details->tableCellAtIndex(details->getTableView(), i);
        auto* row = dynamic_cast<LieutenantGeneralsInfoCell*>(cell->getChildByTag(100));
        ASSERT_NE(nullptr, row);
        if (details->getDetails()[i].relationId == 7) {
            // Two effects of one bond are joined by a comma, each with its own maximum: attack 10%
            // + 10% = 20%, life 10% + 0% = 10%. The current rates are blank because only three of
            // the seven members are present.
            EXPECT_EQ("七星:攻击+(Max20%),生命+(Max10%)", text(row->getMember("jibanLabel")));
            // Five is the number of head places in a row, and jbSp4 is the last of them. The other
            // two members of the bond get no head, though they still count for whether it is
            // active.
            EXPECT_EQ(5u, row->getShownHeads());
            EXPECT_TRUE(shown(row->getMember("jbSp4")));
        }
    }
    // Touches do nothing read-only; the back button removes the view.
    CCGridViewCell* only = view->getGrid()->gridCellAtIndex(0);
    // The grid may have no cell built at this index; the touch is tried only when there is one.
    if (only != nullptr) {
        view->gridCellTouchHighlight(view->getGrid(), only, nullptr);
        EXPECT_FALSE(view->isTapPending());
    }
    // Gives the view a parent, so that its removal by the back button can be seen in the list of
    // children.
    engine::Node* parent = engine::Node::create();
    parent->retain();
    parent->addChild(view);
    view->buttonCallback(pressOn(1), 0);
    EXPECT_TRUE(parent->getChildren().empty());
    parent->release();
    view->release();
}

}  // namespace
