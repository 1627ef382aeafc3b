// The gateway's answers about the sample world's own cards: each card's
// level-up figures are its own card line's, with the next level's growth from
// the sample tables; the assistant requests change the world's line-ups with
// the slots of the player's level; every other command goes on to the next
// responder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoopServers.h"
#include "World.h"
#include "WorldCards.h"
#include "card.pb.h"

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
    // Growth per level step: hero 102's 12.5, 1.5, 1.2 x (110 - 100) x star 3's 2.0;
    // heroes without growth in the sample's unitdata add nothing.
    const struct Case {
        uint64_t card;
        double hp, attack, defence, hpGrow, attackGrow, defenceGrow;
        uint32_t level;
    } cases[] = {
        {1022, 2121, 185, 141, 250, 30, static_cast<double>(1.2f) * 20, 10},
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
// own line, and the next level's growth as before; the final 2024 the
// level-up page sends on leaving, at the same level, adds nothing.
TEST_F(WorldCardsTest, AHeldLevelUpIsAnsweredWithTheCardsFiguresAtItsNewLevel) {
    const Bytes toTwelve = {0xE8, 0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0x03, 0, 0, 0, 0, 0, 0, 12, 0};
    card::CardLevelUpInfo want;
    want.set_cardid(1022);
    want.set_maxhp(2121 + 2 * 250);
    want.set_attack(185 + 2 * 30);
    want.set_defence(141 + 2 * 24);
    want.set_maxhp_grow(250);
    want.set_attack_grow(30);
    want.set_defence_grow(static_cast<double>(1.2f) * 20);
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
    EXPECT_DOUBLE_EQ(2121 + 50 * 250, info.maxhp());
    // A cut body, or a card the world does not hold, gets no answer and goes no further.
    const Bytes cut(toTwelve.begin(), toTwelve.end() - 1);
    EXPECT_TRUE(cards.answer(cut).empty());
    Bytes stranger = toTwelve;
    stranger[10] = 0x0F;
    stranger[11] = 0x27;  // 9999
    EXPECT_TRUE(cards.answer(stranger).empty());
    EXPECT_TRUE(next.seen.empty());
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

}  // namespace
