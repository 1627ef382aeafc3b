// The gateway's answers about the sample world's own cards: each card's
// level-up figures are its own card line's, with the next level's growth from
// the sample tables; the assistant requests change the world's line-ups with
// the slots of the player's level; every other command goes on to the next
// responder.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CardReplies.h"
#include "LinkPeer.h"
#include "LoopServers.h"
#include "NewEquipReplies.h"
#include "World.h"
#include "WorldCards.h"
#include "card.pb.h"
#include "equip.pb.h"
#include "message.pb.h"
#include "support/TempDir.h"

namespace {

using loopservers::Bytes;

std::string sampleWorld() {
    return std::string(ZOV_SOURCE_DIR) + "/assets/sample/world";
}

// The message a 2134 answer carries, parsed as T.
template <class T>
bool carried(const Bytes& body, T& message) {
    constexpr size_t kHead = 47;
    if (loopservers::protoTypeOf(body) != message.GetTypeName() || body.size() < kHead) {
        return false;
    }
    return message.ParseFromArray(body.data() + kHead, static_cast<int>(body.size() - kHead));
}

// Remembers what reached it and answers with a mark.
class Next : public loopservers::Responder {
  public:
    std::vector<Bytes> answer(const Bytes& body) override {
        seen.push_back(body);
        return {loopservers::commandBody(4321, 10)};
    }
    std::vector<Bytes> seen;
};

class WorldCardsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(cards.load(sampleWorld(), loopservers::defaultWorldTables(sampleWorld()), 12, error))
            << error;
    }
    Next next;
    loopservers::WorldCards cards{&next};
};

TEST_F(WorldCardsTest, EachCardIsAnsweredWithItsOwnLevelUpFigures) {
    // Growth per level step: hero 102's 12.5, 1.5, 1.2 x (110 - 100) x 2.5, the
    // multiplier of 3 stars (unitstar row 4); heroes without growth in the
    // sample's unitdata add nothing.
    const struct Case {
        uint64_t card;
        double hp, attack, defence, hpGrow, attackGrow, defenceGrow;
        uint32_t level;
    } cases[] = {
        {1022, 2121, 185, 141, 312.5, 37.5, static_cast<double>(1.2f) * 25, 10},
        {1003, 1862, 190, 72, 0, 0, 0, 58},
        {1005, 1344, 150, 84, 0, 0, 0, 56},
        {9999, 0, 0, 0, 0, 0, 0, 0},  // not the world's: its id alone
    };
    for (const Case& c : cases) {
        card::CardLevelUpInfo asked;
        asked.set_cardid(c.card);
        const std::vector<Bytes> answers = cards.answer(loopservers::protoCommand(asked));
        ASSERT_EQ(1u, answers.size()) << c.card;
        card::CardLevelUpInfo info;
        ASSERT_TRUE(carried(answers[0], info)) << c.card;
        EXPECT_EQ(c.card, info.cardid());
        EXPECT_EQ(c.card != 9999, info.has_maxhp()) << c.card;
        EXPECT_DOUBLE_EQ(c.hp, info.maxhp()) << c.card;
        EXPECT_DOUBLE_EQ(c.attack, info.attack()) << c.card;
        EXPECT_DOUBLE_EQ(c.defence, info.defence()) << c.card;
        EXPECT_DOUBLE_EQ(c.hpGrow, info.maxhp_grow()) << c.card;
        EXPECT_DOUBLE_EQ(c.attackGrow, info.attack_grow()) << c.card;
        EXPECT_DOUBLE_EQ(c.defenceGrow, info.defence_grow()) << c.card;
        EXPECT_EQ(c.level, info.level()) << c.card;
        EXPECT_EQ(answers[0], cards.levelUpInfo(c.card)) << "byte for byte the builder's";
    }
    EXPECT_TRUE(next.seen.empty());
}

// The client's held level-up (2024, 20 bytes as the card store writes it:
// the id at 10, the level reached at 18) is answered with the card's
// figures at that level: two levels of hero 102's growth on card 1022's
// own line, each truncated (312, 37, 30), and the next level's growth as
// before; the final 2024 the level-up page sends on leaving, at the same
// level, adds nothing.
TEST_F(WorldCardsTest, AHeldLevelUpIsAnsweredWithTheCardsFiguresAtItsNewLevel) {
    const Bytes toTwelve = {0xE8, 0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0x03, 0, 0, 0, 0, 0, 0, 12, 0};
    card::CardLevelUpInfo want;
    want.set_cardid(1022);
    want.set_maxhp(2121 + 2 * 312);
    want.set_attack(185 + 2 * 37);
    want.set_defence(141 + 2 * 30);
    want.set_maxhp_grow(312.5);
    want.set_attack_grow(37.5);
    want.set_defence_grow(static_cast<double>(1.2f) * 25);
    want.set_level(12);
    for (int sent = 0; sent < 2; ++sent) {
        SCOPED_TRACE(sent);
        const std::vector<Bytes> answers = cards.answer(toTwelve);
        ASSERT_EQ(1u, answers.size());
        EXPECT_EQ(loopservers::protoCommand(want), answers[0]);
        EXPECT_EQ(answers[0], cards.levelUpInfo(1022)) << "the card asked for again is at its new level";
    }
    // Past the level values (level 60, the sample's last), the card stops at the last.
    Bytes far = toTwelve;
    far[18] = 0xFF;
    far[19] = 0xFF;
    card::CardLevelUpInfo info;
    const std::vector<Bytes> top = cards.answer(far);
    ASSERT_EQ(1u, top.size());
    ASSERT_TRUE(carried(top[0], info));
    EXPECT_EQ(60u, info.level());
    EXPECT_DOUBLE_EQ(2121 + 50 * 312, info.maxhp());
    // A cut body, or a card the world does not hold, gets no answer and goes no further.
    const Bytes cut(toTwelve.begin(), toTwelve.end() - 1);
    EXPECT_TRUE(cards.answer(cut).empty());
    Bytes stranger = toTwelve;
    stranger[10] = 0x0F;
    stranger[11] = 0x27;  // 9999
    EXPECT_TRUE(cards.answer(stranger).empty());
    EXPECT_TRUE(next.seen.empty());
}

// The star table's rows are keyed by the star count plus one: a card without
// stars reads row 1, five stars row 6, and a star count whose row the table
// lacks grows nothing (row 3 is two stars' row, not three stars').
TEST(WorldCardsStars, EachStarCountReadsTheStarTablesRowOfThatCountPlusOne) {
    TempDir world;
    world.write("world/cards.txt",
                "id=1 baseid=7 level=1 star=0\n"
                "id=2 baseid=7 level=1 star=1\n"
                "id=3 baseid=7 level=1 star=5\n"
                "id=4 baseid=7 level=1 star=3\n"
                "id=5 baseid=7 level=1 star=6\n");
    world.write("tables/unitdata.txt",
                "datas { tbxid: 7 id: 7 MaxHpGrowth: 10 AttackGrowth: 2 DefenceGrowth: 1 }");
    world.write("tables/unitlevelability.txt",
                "datas { tbxid: 1 value: 10 } datas { tbxid: 2 value: 20 } datas { tbxid: 3 value: 30 }");
    world.write("tables/unitstar.txt",
                "datas { tbxid: 1 star_num: 0 grow_value: 1.0 }\n"
                "datas { tbxid: 2 star_num: 1 grow_value: 1.5 }\n"
                "datas { tbxid: 3 star_num: 2 grow_value: 2.0 }\n"
                "datas { tbxid: 6 star_num: 5 grow_value: 3.5 }\n");
    world.write("tables/lieutenantGenerals_data.txt", "");
    loopservers::WorldCards cards;
    std::string error;
    ASSERT_TRUE(cards.load(world.str("world"), world.str("tables"), 1, error)) << error;
    // Growth per level step: 10, 2, 1 x (20 - 10) x the row's multiplier; the
    // 2024 to level 3 adds two such steps, truncated.
    const struct Case {
        uint64_t card;
        double hpGrow, attackGrow, defenceGrow;
        uint32_t hpAtThree;
    } cases[] = {
        {1, 100, 20, 10, 200},  // row 1: 1.0
        {2, 150, 30, 15, 300},  // row 2: 1.5
        {3, 350, 70, 35, 700},  // row 6: 3.5
        {4, 0, 0, 0, 0},        // row 4 is not in the table
        {5, 0, 0, 0, 0},        // neither is row 7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        card::CardLevelUpInfo info;
        ASSERT_TRUE(carried(cards.levelUpInfo(c.card), info));
        EXPECT_DOUBLE_EQ(c.hpGrow, info.maxhp_grow());
        EXPECT_DOUBLE_EQ(c.attackGrow, info.attack_grow());
        EXPECT_DOUBLE_EQ(c.defenceGrow, info.defence_grow());
        Bytes toThree = {0xE8, 0x07, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(c.card),
                         0,    0,    0, 0, 0, 0, 0, 3, 0};
        const std::vector<Bytes> answers = cards.answer(toThree);
        ASSERT_EQ(1u, answers.size());
        ASSERT_TRUE(carried(answers[0], info));
        EXPECT_EQ(3u, info.level());
        EXPECT_DOUBLE_EQ(c.hpAtThree, info.maxhp());
    }
}

TEST_F(WorldCardsTest, AssistantsFillTheSlotsOfThePlayersLevelInTheWorldsLineUp) {
    // Level 12 has two slots (lieutenantGenerals_data 5302 from level 10).
    EXPECT_EQ(2, cards.assistSlots());
    card::AutoAssist automatic;
    automatic.set_team_id(0);
    std::vector<Bytes> answers = cards.answer(loopservers::protoCommand(automatic));
    ASSERT_EQ(1u, answers.size());
    card::SingleTeamInfo team;
    ASSERT_TRUE(carried(answers[0], team));
    EXPECT_EQ(0u, team.team_id());
    ASSERT_EQ(2, team.assist_id_size());
    // The first cards of cards.txt outside line-up 0 (1001, 1009, 1003, 1012, 1002, 1005).
    EXPECT_EQ(1004u, team.assist_id(0));
    EXPECT_EQ(1006u, team.assist_id(1));
    ASSERT_EQ(2, team.assist_info_size());
    EXPECT_EQ(1004u, team.assist_info(0).id());

    card::ChangeAssistInfo off;
    off.set_team_id(0);
    off.set_card_id(1004);
    off.set_state(false);
    answers = cards.answer(loopservers::protoCommand(off));
    ASSERT_EQ(1u, answers.size());
    ASSERT_TRUE(carried(answers[0], team));
    ASSERT_EQ(1, team.assist_id_size());
    EXPECT_EQ(1006u, team.assist_id(0));
    EXPECT_TRUE(next.seen.empty());
}

TEST_F(WorldCardsTest, OtherCommandsGoToTheNextResponder) {
    const Bytes other = loopservers::commandBody(2011, 16);
    const std::vector<Bytes> answers = cards.answer(other);
    ASSERT_EQ(1u, answers.size());
    EXPECT_EQ(4321, loopservers::commandId(answers[0]));
    ASSERT_EQ(1u, next.seen.size());
    EXPECT_EQ(other, next.seen[0]);
}

// A client's link to the gateway: the version and the log-in under the
// initial key, then the session key both ways; the log-in's answer (the
// time, its sync, the main record) read and set aside.
class GatewayLink {
  public:
    GatewayLink(uint16_t port, const loopservers::Config& config) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return;
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return;
        }
        _link = std::make_unique<linkpeer::Connection>(fd);
        _link->in().useInitialKey();
        _link->out().useInitialKey();
        if (!_link->sendCommands({loopservers::commandBody(1, 14)}) ||
            !_link->sendCommands({loopservers::commandBody(2, 70)})) {
            _link.reset();
            return;
        }
        _link->in().useSessionKey(config.sessionKey);
        _link->out().useSessionKey(config.sessionKey);
        if (commands(3, 5000).size() < 3) {
            _link.reset();
        }
    }
    bool ok() const { return _link != nullptr; }
    // Sends one command; the commands that came back, as many as awaited or
    // those that came within the time.
    std::vector<Bytes> ask(const Bytes& body, size_t awaited, int timeoutMs) {
        if (!_link || !_link->sendCommands({body}, false)) {
            return {};
        }
        return commands(awaited, timeoutMs);
    }

  private:
    // The commands received, the cipher's pads (each body's own empty packet) left out.
    std::vector<Bytes> commands(size_t awaited, int timeoutMs) {
        std::vector<Bytes> got;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (got.size() < awaited && std::chrono::steady_clock::now() < until) {
            for (const linkpeer::Packet& packet : _link->readPackets(1, 50)) {
                if (packet.body.size() >= 10) {
                    got.push_back(packet.body);
                }
            }
        }
        return got;
    }
    std::unique_ptr<linkpeer::Connection> _link;
};

// The sample world's answers behind a running gateway: its scripts and its
// cards' responder, nothing pushed, no heartbeat.
class WorldOverLoopback : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        loopservers::World world;
        ASSERT_TRUE(loopservers::loadWorld(sampleWorld(), loopservers::defaultWorldTables(sampleWorld()),
                                           world, error))
            << error;
        ASSERT_TRUE(cards.load(sampleWorld(), loopservers::defaultWorldTables(sampleWorld()), 12, error))
            << error;
        config.heartbeatMs = 0;
        config.scripts = world.scripts;
        gateway = std::make_unique<loopservers::Gateway>(config);
        ASSERT_TRUE(gateway->ok());
        gateway->setResponder(&cards);
        gateway->start();
    }
    void TearDown() override { gateway->stop(); }

    // A 2018 or 2020 naming the card at 10, 18 bytes as the card store writes it.
    static Bytes naming(uint16_t id, uint64_t card) {
        Bytes body = loopservers::commandBody(id, 18);
        for (size_t k = 0; k < 8; ++k) {
            body[10 + k] = static_cast<uint8_t>(card >> (8 * k));
        }
        return body;
    }

    loopservers::Config config;
    loopservers::WorldCards cards;
    std::unique_ptr<loopservers::Gateway> gateway;
};

// The star-up page's preview (2018) and its button (2020) are answered with
// the card the request names, each with its own line of the world's
// evolution files; a card the files lack gets no answer.
TEST_F(WorldOverLoopback, TheStarUpIsAnsweredWithTheCardItNames) {
    GatewayLink client(gateway->port(), config);
    ASSERT_TRUE(client.ok());
    const std::string line1005 =
        "id=1005 baseid=105 level=56 star=5 hp=1544 attack=175 defend=99 newequiphp=100 newequipatk=10 "
        "newequipdef=5";
    const std::string line1025 = "id=1025 baseid=105 level=19 star=5 hp=2184 attack=215 defend=124";
    const struct Case {
        uint16_t request;
        uint64_t card;
        Bytes answer;
    } cases[] = {
        {2018, 1025, loopservers::evolutionPropCommand(line1025)},
        {2018, 1005, loopservers::evolutionPropCommand(line1005)},
        {2020, 1025, loopservers::evolutionRetCommand(1, line1025)},
        {2020, 1005, loopservers::evolutionRetCommand(1, line1005)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.request) + " " + std::to_string(c.card));
        ASSERT_FALSE(c.answer.empty());
        const std::vector<Bytes> got = client.ask(naming(c.request, c.card), 1, 3000);
        ASSERT_EQ(1u, got.size());
        EXPECT_EQ(c.answer, got[0]);
    }
    // Card 1003 (five stars already) has no line; a request too short to name a card neither.
    EXPECT_TRUE(client.ask(naming(2018, 1003), 1, 300).empty());
    EXPECT_TRUE(client.ask(loopservers::commandBody(2020, 10), 1, 300).empty());
}

// The new equipment's strengthening (equip.NewEquipEnhance naming piece 51,
// 破军枪 at level 12) is answered with that piece at level 13, then the
// strengthening passed; a second one takes it to 14. A piece the world does
// not hold is refused alone.
TEST_F(WorldOverLoopback, TheStrengtheningRaisesThePieceItNamesByOneLevel) {
    GatewayLink client(gateway->port(), config);
    ASSERT_TRUE(client.ok());
    equip::NewEquipEnhance asked;
    asked.set_itemid(51);
    equip::NewEquipEnhance passed;
    passed.set_itemid(51);
    passed.set_res(true);
    passed.set_critnum(0);
    for (const char* level : {"13", "14"}) {
        SCOPED_TRACE(level);
        const std::vector<Bytes> got = client.ask(loopservers::protoCommand(asked), 2, 3000);
        ASSERT_EQ(2u, got.size());
        EXPECT_EQ(loopservers::newEquipPiecesCommand(std::string("thisid=51 baseid=8001 owner=1001 level=") +
                                                     level + " star=2"),
                  got[0]);
        EXPECT_EQ(loopservers::protoCommand(passed), got[1]);
    }
    asked.set_itemid(99);
    equip::NewEquipEnhance refused;
    refused.set_itemid(99);
    refused.set_res(false);
    const std::vector<Bytes> got = client.ask(loopservers::protoCommand(asked), 2, 500);
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(loopservers::protoCommand(refused), got[0]);
}

}  // namespace
