// The session data: the return panel and stage context, the flags, the
// stored messages and markers, the eat-buns rewards, the record store, and the
// city's resident list with its countdown and levy reminder.
#include "Classes/main/RecordingMainPanels.h"
#include "GameCity.h"
#include "GameDataTestSupport.h"
#include "chi_bao_zi_main.pb.h"
#include "engine/director/Scheduler.h"
#include "engine/lua/LuaEngine.h"
#include "engine/lua/LuaValue.h"
#include "push_main.pb.h"

namespace {

using Resident = gamedata::Resident;

// Command 2167 bytes: header, count, residents (state, leftTime).
std::string residentList(const std::vector<std::pair<uint16_t, uint32_t>>& residents, int declared = -1) {
    // 12 bytes are the 10-byte header and the 2-byte count; each resident takes 6, a 2-byte state
    // and a 4-byte time. Numbers are written lowest byte first.
    std::string bytes(12 + 6 * residents.size(), '\0');
    // By default the count matches the list. Passing a declared value makes the command claim more
    // or fewer residents than it carries.
    const uint16_t count =
        declared < 0 ? static_cast<uint16_t>(residents.size()) : static_cast<uint16_t>(declared);
    bytes[10] = static_cast<char>(count);
    bytes[11] = static_cast<char>(count >> 8);
    size_t at = 12;
    for (const auto& r : residents) {
        bytes[at] = static_cast<char>(r.first);
        bytes[at + 1] = static_cast<char>(r.first >> 8);
        for (int i = 0; i < 4; ++i) bytes[at + 2 + i] = static_cast<char>(r.second >> (8 * i));
        at += 6;
    }
    return bytes;
}

// Command 2169 bytes: header, index, state, leftTime, a trailing field.
std::string residentOne(uint16_t index, uint16_t state, uint32_t left) {
    // The index is at 10, the state at 12, the time at 14 to 17, and four zero bytes follow for
    // the trailing field.
    std::string bytes(22, '\0');
    bytes[10] = static_cast<char>(index);
    bytes[11] = static_cast<char>(index >> 8);
    bytes[12] = static_cast<char>(state);
    bytes[13] = static_cast<char>(state >> 8);
    for (int i = 0; i < 4; ++i) bytes[14 + i] = static_cast<char>(left >> (8 * i));
    return bytes;
}

class GamedataTest : public GameDataTest::GameDataFixture {
  protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        // The levy reminder takes its text and id from this row, so the table must be there before
        // a resident list arrives.
        GameDataTest::loadTable(tbx::push_main(),
                                "datas { tbxid: 2 id: 2 pushTxt: '民居可以征收了' pushTime: 0 tips: '' }");
    }

    gamedata* session() { return gamedata::instance(); }

    std::vector<std::pair<uint16_t, uint32_t>> residents() {
        std::vector<std::pair<uint16_t, uint32_t>> out;
        // The unary plus copies the fields into plain values, because emplace_back takes
        // references and those cannot bind to packed members.
        for (const Resident& r : session()->getResidentData()) out.emplace_back(+r.state, +r.leftTime);
        return out;
    }

    // The result is true for malformed commands as well, as the tests with short data show, so it
    // says nothing about whether the list changed.
    void initList(const std::string& bytes) {
        EXPECT_TRUE(session()->initResidentData(bytes.data(), bytes.size()));
    }
    void updateOne(const std::string& bytes) {
        EXPECT_TRUE(session()->updateResidentDataOne(bytes.data(), bytes.size()));
    }
};

TEST_F(GamedataTest, InitialValues) {
    gamedata* s = session();
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), s->getpath());
    EXPECT_EQ("gamedata.dat", s->getfilename());
    EXPECT_TRUE(s->getIsUpdateGold());
    EXPECT_TRUE(s->getIsOpenSystem());
    EXPECT_FALSE(s->getIsOpenGM());
    // 10000 is the value for an offset that has not been set, and resetPassData returns to it
    // instead of 0.
    EXPECT_EQ(10000.0f, s->getOffsetY());
    EXPECT_EQ("", s->getPassPanelName());
    EXPECT_EQ(0, s->getChapterType());
    EXPECT_EQ(0u, s->getMaxEatBuns());
    EXPECT_EQ(0u, s->getLevyDelay());
    EXPECT_TRUE(s->getResidentData().empty());
    EXPECT_EQ((std::array<uint32_t, 6>{}), s->getFunEffectState());
    EXPECT_FALSE(s->getCaiwenjiInfo().has_onoff());
}

TEST_F(GamedataTest, ResetPassDataClearsTheStageContextOnly) {
    gamedata* s = session();
    s->setPassPanelName("ElitePassLayer");
    s->setChapterId(4);
    s->setTypeEnum(3);
    s->setOffsetY(-250.0f);
    s->setOwnerId(99);
    s->setChapterType(2);
    s->setDaoJuId(31);
    s->setThisId(77);
    // The panel name, chapter id, type, offset and owner go back to their initial values. The
    // chapter type, DaoJuId and ThisId survive the reset.
    s->resetPassData();
    EXPECT_EQ("", s->getPassPanelName());
    EXPECT_EQ(0, s->getChapterId());
    EXPECT_EQ(0, s->getTypeEnum());
    EXPECT_EQ(10000.0f, s->getOffsetY());
    EXPECT_EQ(0u, s->getOwnerId());
    EXPECT_EQ(2, s->getChapterType());
    EXPECT_EQ(31u, s->getDaoJuId());
    EXPECT_EQ(77u, s->getThisId());
}

TEST_F(GamedataTest, MessagesMarkersAndSmallStores) {
    gamedata* s = session();
    newmassive::CaiwenjiInfo gift;
    gift.set_onoff(1);
    gift.set_step(2);
    s->updateCaiwenJiInfo(gift);
    newmassive::CaiwenjiInfo later;
    // The second message sets only regtime. Merging it would keep onoff from the first, so the
    // stored message has to be replaced as a whole.
    later.set_regtime(5);
    s->updateCaiwenJiInfo(later);
    EXPECT_FALSE(s->getCaiwenjiInfo().has_onoff()) << "an exact copy: unset fields unset";
    EXPECT_EQ(5u, s->getCaiwenjiInfo().regtime());

    newmassive::ResExpeditionPoint points;
    points.set_red_cliff(3);
    s->updateZhengZhanRedPoint(points);
    EXPECT_EQ(3u, s->getZhengzhanRedPointData().red_cliff());

    // Kinds 1 to 6 map to indexes 0 to 5. The values 0, 7 and -1 would fall outside the array and
    // are ignored.
    for (int kind : {1, 6, 0, 7, -1}) s->updateFunEffectState(kind, 2);
    EXPECT_EQ((std::array<uint32_t, 6>{2, 0, 0, 0, 0, 2}), s->getFunEffectState());

    pb::chi_bao_zi_main_main row;
    // The threshold 10 comes twice. The first reward of 100 is kept and 999 is dropped, though the
    // call still returns true.
    for (auto threshold : {std::make_pair(10u, 100u), std::make_pair(30u, 300u), std::make_pair(10u, 999u)}) {
        row.set_eatnumlow(threshold.first);
        row.set_reward(threshold.second);
        EXPECT_TRUE(s->initEatBunsData(row));
    }
    EXPECT_EQ(10u, s->getMaxEatBuns());
    // The reward belongs to the highest threshold reached: 29 buns still give the 100 for 10, 30
    // give 300, and below the lowest threshold it is 0.
    for (auto c : {std::make_pair(9u, 0u), std::make_pair(10u, 100u), std::make_pair(29u, 100u),
                   std::make_pair(30u, 300u), std::make_pair(1000u, 300u)}) {
        EXPECT_EQ(c.second, s->getEatBunsReward(c.first)) << c.first;
    }

    s->addToShowObjs(Cmd::ShowDetailData{3, 4});
    EXPECT_TRUE(s->isInHavesObjWith(3, 4));
    EXPECT_FALSE(s->isInHavesObjWith(4, 3));

    s->setUserRecord("guide", true);
    EXPECT_TRUE(s->getUserRecord("guide"));
    // Records are stored as text under the prefix UserRecord_. Neither "True" nor "1" reads as
    // set; the spelling must be the one setUserRecord writes.
    engine::UserDefault::getInstance()->setStringForKey("UserRecord_a", "True");
    engine::UserDefault::getInstance()->setStringForKey("UserRecord_b", "1");
    EXPECT_FALSE(s->getUserRecord("a"));
    EXPECT_FALSE(s->getUserRecord("b"));
    EXPECT_FALSE(s->getUserRecord("absent"));
}

TEST_F(GamedataTest, ResidentListSchedulesTheLevyReminderForTheNearestResident) {
    // Residents at 0 seconds are left out of the search. Otherwise the first one would give a
    // delay of 0; of 300 and 120 the smaller is used.
    initList(residentList({{2, 0}, {2, 300}, {2, 120}}));
    ASSERT_EQ(1u, m_delayed.size());
    EXPECT_EQ("民居可以征收了", m_delayed[0].text);
    EXPECT_EQ(120, m_delayed[0].delay);
    EXPECT_EQ(2, m_delayed[0].id);
    EXPECT_EQ((std::vector<std::pair<uint16_t, uint32_t>>{{2, 0}, {2, 300}, {2, 120}}), residents());

    // The delay is set: a single update schedules nothing.
    updateOne(residentOne(0, 2, 50));
    EXPECT_EQ(1u, m_delayed.size());

    m_delayed.clear();
    initList(residentList({{0, 0}, {1, 0}}));
    EXPECT_TRUE(m_delayed.empty()) << "all zero: no reminder";
    EXPECT_EQ(0u, session()->getLevyDelay());
    updateOne(residentOne(1, 2, 0));
    EXPECT_TRUE(m_delayed.empty()) << "a zero delay is not scheduled";
    // After a list of zeros the delay is 0, so the first update with a non-zero time sets it and
    // schedules the reminder.
    updateOne(residentOne(1, 2, 600));
    ASSERT_EQ(1u, m_delayed.size());
    EXPECT_EQ(600, m_delayed[0].delay);
}

TEST_F(GamedataTest, ResidentCommandsAreReadWithinTheirLength) {
    initList(residentList({{2, 10}, {2, 20}}));
    // Declares five, carries two and a half.
    std::string cut = residentList({{1, 5}, {1, 6}, {1, 7}}, 5);
    // 30 bytes become 27. After the 12 leading bytes 15 are left, which hold two whole residents
    // and half of a third; the declared 5 must not make the reader go past them.
    cut.resize(cut.size() - 3);
    initList(cut);
    EXPECT_EQ((std::vector<std::pair<uint16_t, uint32_t>>{{1, 5}, {1, 6}}), residents());

    // 11 bytes end in the middle of the count, so the command is dropped and the two residents
    // from before remain.
    initList(std::string(11, '\0'));
    EXPECT_EQ(2u, residents().size()) << "no count: dropped, the list stays";

    // The list has indexes 0 and 1, so 2 is the first invalid one and 65535 the largest the field
    // can carry.
    updateOne(residentOne(2, 2, 9));
    updateOne(residentOne(65535, 2, 9));
    std::string shortOne = residentOne(0, 2, 9);
    // 17 bytes cut off the last byte of the time, so the command is refused although its index and
    // state are complete.
    shortOne.resize(17);
    updateOne(shortOne);
    EXPECT_EQ((std::vector<std::pair<uint16_t, uint32_t>>{{1, 5}, {1, 6}}), residents())
        << "an index outside the list and a short command are refused";
    EXPECT_TRUE(session()->initResidentData(nullptr, 0));
}

TEST_F(GamedataTest, AllLeviedRaisesTheTaxOverEvent) {
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    // The session calls the global Lua function taxOver. This stand-alone definition only counts
    // its calls, and taxedCount hands the number back to C++.
    lua->executeString(
        "taxed = 0 function taxOver() taxed = taxed + 1 end function taxedCount() return taxed end");
    auto taxed = [lua] {
        engine::LuaValue result;
        lua->callGlobalFunction("taxedCount", 0, &result);
        return result.toInt();
    };
    initList(residentList({{0, 0}, {2, 30}}));
    // State 1 does not count as levied. The event comes only with the next update, when both
    // residents are in state 2.
    updateOne(residentOne(0, 1, 30));
    EXPECT_EQ(0, taxed()) << "one resident is not levied";
    updateOne(residentOne(0, 2, 30));
    EXPECT_EQ(1, taxed());
}

TEST_F(GamedataTest, CountdownRefreshesTheOpenCityOnce) {
    initList(residentList({{2, 2}, {2, 5}}));
    auto step = [this] { m_director->advance(1.0); };
    step();
    step();
    // Each second takes one from every time. Reaching 0 does not end a resident yet: its state is
    // still 2 and is set to 0 on the following step.
    EXPECT_EQ((std::vector<std::pair<uint16_t, uint32_t>>{{2, 0}, {2, 3}}), residents());
    step();
    EXPECT_EQ((std::vector<std::pair<uint16_t, uint32_t>>{{0, 0}, {2, 2}}), residents())
        << "the city is not open: the resident waits at 0";

    auto* city = ZovTest::make<MainTest::RecordingGameCity>();
    GuiManager::instance()->registerPanel(GameCity::msClassTypeName, city);
    // From onEnter on the city can take the refresh, so the resident waiting at 0 is finished on
    // the next step.
    city->onEnter();  // on screen: it follows the session data
    step();
    EXPECT_EQ(1, city->refreshes);
    // The time is an unsigned 32-bit number and goes on being counted down, so one below 0 reads
    // as 4294967295. It has no meaning once the state is 0.
    EXPECT_EQ((std::vector<std::pair<uint16_t, uint32_t>>{{0, 4294967295u}, {2, 1}}), residents());
    step();
    step();
    step();
    // The second resident goes from 1 to 0, ends on the next step with one refresh, and is only
    // counted down on the third. Residents that have already ended cause no more refreshes.
    EXPECT_EQ(2, city->refreshes) << "the second resident ended once";
    EXPECT_EQ((std::vector<std::pair<uint16_t, uint32_t>>{{0, 4294967292u}, {0, 4294967294u}}), residents());

    // Starting again while it runs keeps one countdown.
    session()->beginTimeCount();
    session()->beginTimeCount();
    EXPECT_EQ(1u, m_director->getScheduler()->getTimerCount(session()));
    step();
    EXPECT_EQ((std::vector<std::pair<uint16_t, uint32_t>>{{0, 4294967291u}, {0, 4294967293u}}), residents());
    city->onExit();
}

TEST_F(GamedataTest, ANewSessionStartsFromTheInitialValues) {
    initList(residentList({{2, 5}}));
    session()->setRechargeId(9);
    // After destroy this pointer serves only as the key for looking up timers and must not be
    // dereferenced.
    gamedata* old = session();
    EXPECT_EQ(1u, m_director->getScheduler()->getTimerCount(old));
    gamedata::destroy();  // entering the login screen
    EXPECT_EQ(0u, m_director->getScheduler()->getTimerCount(old)) << "the countdown ends with the object";
    // Advancing the clock would call into the destroyed object if its timer were still registered.
    m_director->advance(2.0);
    EXPECT_TRUE(session()->getResidentData().empty());
    EXPECT_EQ(0, session()->getRechargeId());
    // A new session has no timer of its own; the countdown starts when a resident list arrives.
    EXPECT_EQ(0u, m_director->getScheduler()->getTimerCount(session()));
}

}  // namespace
