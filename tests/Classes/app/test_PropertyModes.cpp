// The player-property handler's mode rows over loopback: the six "new" flags
// with their signal, the guide steps in order, the expedition red point and
// the solo-ride ranking with theirs.
#include <string>
#include <utility>
#include <vector>

#include "PropertyRoadFixture.h"
#include "SoloRankData.h"
#include "message.pb.h"
#include "newmassive.pb.h"

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class PropertyModes : public PropertyRoadTest {};

TEST_F(PropertyModes, EachModeFlagSetsItsKindAndRaisesTheSignal) {
    configure(loopservers::Config());
    logInRunning();
    std::vector<int> raised;
    // Connected after the login, so `raised` holds just the kinds signalled by the messages below,
    // in order of arrival.
    Zov::Connection watch =
        gamedata::funEffectChanged().connect([&raised](int kind) { raised.push_back(kind); });
    newmassive::RunningManNew running;
    // The values 11 to 16 are all different, so a flag stored under the wrong kind would show.
    // Kind k sits at index k - 1 and holds 10 + k: red cliff is kind 5, so `flags[4]` is 15.
    running.set_running(11);
    newmassive::ThousandMilesNew thousand;
    thousand.set_thousand(12);
    newmassive::CompetitionNew competition;
    competition.set_competition(13);
    newmassive::UnderCoverNew under;
    under.set_under(14);
    newmassive::RedCliffNew redCliff;
    redCliff.set_red_cliff(15);
    newmassive::ServerBattleNew serverBattle;
    serverBattle.set_server_battle(16);
    ASSERT_TRUE(deliver({loopservers::protoCommand(running), loopservers::protoCommand(thousand),
                         loopservers::protoCommand(competition), loopservers::protoCommand(under),
                         loopservers::protoCommand(redCliff), loopservers::protoCommand(serverBattle)}));
    // Held by reference, so the check after the later red cliff message sees the new value and not
    // a copy from this moment.
    const std::array<uint32_t, 6>& flags = gamedata::instance()->getFunEffectState();
    for (size_t i = 0; i < flags.size(); ++i) {
        EXPECT_EQ(flags[i], 11u + i) << "kind " << i + 1;
    }
    EXPECT_EQ(raised, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // A flag back to 0 is a change too.
    ASSERT_TRUE(deliver(loopservers::protoCommand(newmassive::RedCliffNew())));
    EXPECT_EQ(flags[4], 0u);
    EXPECT_EQ(raised.back(), 5);
}

TEST_F(PropertyModes, GuideInfoAddsStepsButKeepsTheSetOnes) {
    configure(loopservers::Config());
    logInRunning();
    msg::GuideInfo guide;
    // Guide 3 comes twice, with step 7 and then 9. The first one stays, so three units leave two
    // entries: 3 at step 7 and 5 at step 2.
    for (const std::pair<uint32_t, uint32_t>& unit :
         std::vector<std::pair<uint32_t, uint32_t>>{{3, 7}, {5, 2}, {3, 9}}) {
        msg::t_GuideUnit* entry = guide.add_data();
        entry->set_guidetype(unit.first);
        entry->set_guidestep(unit.second);
    }
    ASSERT_TRUE(deliver(loopservers::protoCommand(guide)));
    GDController* controller = GDController::instance();
    EXPECT_EQ(controller->getStep(3), 7) << "a step already set is kept";
    EXPECT_EQ(controller->getStep(5), 2);
    EXPECT_EQ(controller->getGuideSteps().size(), 2u);
    ASSERT_TRUE(deliver(loopservers::protoCommand(msg::GuideInfo())));
    EXPECT_EQ(controller->getGuideSteps().size(), 2u) << "an empty list changes nothing";
}

TEST_F(PropertyModes, TheExpeditionRedPointIsStoredAndSignalled) {
    configure(loopservers::Config());
    logInRunning();
    int raised = 0;
    Zov::Connection watch = gamedata::zhengZhanRedPointChanged().connect([&raised] { ++raised; });
    newmassive::ResExpeditionPoint point;
    point.set_token(4);
    point.set_red_cliff(1);
    point.set_is_server_battle(true);
    ASSERT_TRUE(deliver(loopservers::protoCommand(point)));
    const newmassive::ResExpeditionPoint& stored = gamedata::instance()->getZhengzhanRedPointData();
    EXPECT_EQ(stored.token(), 4u);
    EXPECT_EQ(stored.red_cliff(), 1u);
    EXPECT_TRUE(stored.is_server_battle());
    EXPECT_EQ(raised, 1);
}

TEST_F(PropertyModes, TheSoloRankKeepsItsOwnEntryAndAtMostFiftyRanks) {
    configure(loopservers::Config());
    logInRunning();
    int raised = 0;
    Zov::Connection watch = SoloRankData::rankChanged().connect([&raised] { ++raised; });
    // Three lists follow each other on the same data: below the limit, above it, and empty. 60
    // ranks are cut to 50, and the empty list must then leave 0, so each list replaces the one
    // before instead of adding to it.
    for (int count : {3, 60, 0}) {
        newmassive::RetQianliRankList list;
        list.mutable_myrank()->set_name("me" + std::to_string(count));
        // The player's own rank lies just past the list. With 60 ranks it is 61, outside the 50
        // kept, which shows the own entry is stored apart from the ranks.
        list.mutable_myrank()->set_rank(static_cast<uint32_t>(count + 1));
        for (int i = 0; i < count; ++i) {
            list.add_ranks()->set_rank(static_cast<uint32_t>(i + 1));
        }
        ASSERT_TRUE(deliver(loopservers::protoCommand(list)));
        const SoloRankData* data = getSoloRankData();
        ASSERT_EQ(data->getRanks().size(), static_cast<size_t>(count < 50 ? count : 50));
        for (size_t i = 0; i < data->getRanks().size(); ++i) {
            // Index i must hold rank i + 1, so for the list of 60 it is ranks 1 to 50 that stay
            // and the tail that goes.
            EXPECT_EQ(data->getRanks()[i].rank(), i + 1) << "in rank order";
        }
        EXPECT_EQ(data->getMyRank().name(), "me" + std::to_string(count));
        EXPECT_EQ(data->getMyRank().rank(), static_cast<uint32_t>(count + 1));
    }
    // One signal for each list, the empty one included.
    EXPECT_EQ(raised, 3);
}

}  // namespace
