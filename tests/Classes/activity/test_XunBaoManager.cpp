// The treasure-hunt store on the engine's clock: the search countdown and its
// one request at the end, the end-of-search reminder, the offered places, the
// notice lines drawn from the tables, and the reminder text that is never a
// format.
#include <set>

#include "ActivityTestSupport.h"
#include "XunBaoDoing.h"
#include "engine/director/Scheduler.h"
#include "engine/nodes/Node.h"
#include "mingdata.pb.h"
#include "push_main.pb.h"
#include "searching_main.pb.h"
#include "searching_txt.pb.h"
#include "xingdata.pb.h"

namespace {

using namespace ActivityTest;

// Feeds the one shared treasure-hunt store with replies parsed from protobuf text, then checks its
// getters, the requests it sent and the delayed reminders it asked for. Replies within a test
// build on each other, because every call goes to the same instance. The setup loads the reminder
// template and two places; tests about other tables load their own rows first. Countdown tests
// advance the clock in whole seconds, so each expected value is the starting number less the
// seconds run.
class XunBao : public ActivityFixture {
  protected:
    // The searchid of a reply picks the place whose name fills the %s of the template: 2 gives 许昌.
    void SetUp() override {
        ActivityFixture::SetUp();
        loadTable(tbx::push_main(), R"(datas { tbxid: 8 id: 8 pushTxt: "你在%s的寻宝结束了" })");
        loadTable(tbx::searching_main(), R"(
            datas { tbxid: 1 id: 1 place: "洛阳" }
            datas { tbxid: 2 id: 2 place: "许昌" })");
    }
    static XunBaoManager* store() { return XunBaoManager::instance(); }
    // Fields left out of the text read as protobuf defaults, so a test names only what it needs.
    static massive::SearchDataInfo info(const std::string& text) {
        return parse<massive::SearchDataInfo>(text);
    }
    size_t requests() const { return sentCount(massive::ReqSearchData().GetTypeName()); }
};

TEST_F(XunBao, CountdownEndsWithOneRequestAndClosesTheRunningPanel) {
    engine::Node* parent = engine::Node::create();
    // This reference keeps the parent alive while the clock runs; the release at the end pairs
    // with it.
    parent->retain();
    XunBaoDoing* doing = XunBaoDoing::create();
    parent->addChild(doing);
    // The parent is not put in a scene here, so the panel's enter hook is called by hand.
    doing->onEnter();
    store()->initSearchData(info("state: 2 colddown: 3 id: [1, 2]"));
    EXPECT_EQ(XunBaoManager::kSearching, store()->getSearchState());
    const int expected[] = {2, 1, 0};
    for (int left : expected) {
        runSeconds(1);
        EXPECT_EQ(left, store()->getSearchColdDown());
    }
    EXPECT_EQ(1u, requests());
    EXPECT_EQ(nullptr, doing->getParent()) << "closed at the end";
    runSeconds(5);
    EXPECT_EQ(0, store()->getSearchColdDown());
    EXPECT_EQ(1u, requests()) << "later ticks send nothing";
    parent->release();
}

TEST_F(XunBao, ASecondReplyDoesNotDoubleTheSpeed) {
    engine::Scheduler* timers = m_director->getScheduler();
    EXPECT_EQ(1u, timers->getTimerCount(store())) << "the notice timer runs from creation";
    store()->initSearchData(info("state: 2 colddown: 10"));
    runSeconds(2);
    // The second reply restarts the countdown at 10 after it had reached 8. Three seconds later it
    // must read 7; two timers running together would leave 4.
    store()->initSearchData(info("state: 2 colddown: 10"));
    EXPECT_EQ(2u, timers->getTimerCount(store())) << "one countdown timer";
    runSeconds(3);
    EXPECT_EQ(7, store()->getSearchColdDown());
}

TEST_F(XunBao, TheEndOfASearchIsReminded) {
    // Only the 600 and 300 replies carry a countdown, so four replies leave two reminders.
    store()->initSearchData(info("state: 0 colddown: 0 searchid: 1"));
    store()->initSearchData(info("state: 2 colddown: 600 searchid: 2"));
    store()->initSearchData(info("state: 2 colddown: 300 searchid: 1"));
    store()->initSearchData(info("state: 1 colddown: 0 searchid: 1"));
    // The reminders are read only once the maker has no work left.
    m_maker->waitIdle();
    ASSERT_EQ(2u, m_delayed.size()) << "none for a countdown of 0";
    EXPECT_EQ(600, m_delayed[0].delay);
    EXPECT_EQ(XunBaoManager::kSearchEndNotification, m_delayed[0].id);
    EXPECT_EQ("你在许昌的寻宝结束了", m_delayed[0].text);
    EXPECT_EQ(300, m_delayed[1].delay);
    EXPECT_EQ(XunBaoManager::kSearchEndNotification, m_delayed[1].id) << "the same id replaces it";
    EXPECT_EQ("你在洛阳的寻宝结束了", m_delayed[1].text);
}

TEST_F(XunBao, ReminderTextIsNeverAFormat) {
    struct Case {
        const char* push;
        const char* text;
    };
    // Only the first %s is replaced and everything else is copied as it stands. A printf-style
    // call would treat %n or %d as a request for an argument that was not passed.
    const Case cases[] = {
        {"%s%n%s", "洛阳%n%s"},
        {"100%完成于%s", "100%完成于洛阳"},
        {"没有地点", "没有地点"},
        {"%d%s", "%d洛阳"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, XunBaoManager::searchEndText(c.push, "洛阳")) << c.push;
    }
    // Cut to the platform's limit between two characters.
    std::string longText;
    for (int i = 0; i < 400; ++i) {
        longText += "宝";  // three bytes each
    }
    // Together the three checks ask for the largest multiple of 3 within the limit. With a limit
    // of 100 that would be 99 bytes.
    const std::string cut = XunBaoManager::searchEndText(longText, "");
    EXPECT_LE(cut.size(), XunBaoManager::kPushTextLimit);
    EXPECT_EQ(0u, cut.size() % 3);
    EXPECT_GT(cut.size(), XunBaoManager::kPushTextLimit - 3);
}

TEST_F(XunBao, OfferedPlacesByIndex) {
    store()->initSearchData(info("id: [11, 12, 13, 14]"));
    // Pairs of index and expected id; an index just outside either end gives 0.
    const int cases[][2] = {{-1, 0}, {0, 11}, {3, 14}, {4, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(c[1], store()->getSearchDataByIndex(c[0])) << c[0];
    }
    store()->initSearchData(info("id: [21]"));
    EXPECT_EQ(1u, store()->getSearchDataCount()) << "old entries dropped";
}

TEST_F(XunBao, NoticeLinesComeFromTheTables) {
    loadTable(tbx::xingdata(), R"(
        datas { tbxid: 1 id: 1 xingname: "赵" }
        datas { tbxid: 2 id: 2 xingname: "钱" }
        datas { tbxid: 3 id: 3 xingname: "孙" })");
    loadTable(tbx::mingdata(), R"(datas { tbxid: 1 id: 1 mingname: "云" })");
    loadTable(tbx::searching_txt(), R"(datas { tbxid: 1 id: 1 txt_jipin: "玉玺" })");
    std::set<std::string> names;
    // Three family names and one given name allow three results. Sixty draws make it practically
    // certain that more than one turns up.
    for (int i = 0; i < 60; ++i) {
        names.insert(store()->getRandName());
    }
    for (const std::string& name : names) {
        EXPECT_TRUE(name == "赵云" || name == "钱云" || name == "孙云") << name;
    }
    EXPECT_GT(names.size(), 1u);
    const std::string place = store()->getRandPlace();
    EXPECT_TRUE(place == "在 洛阳 获得了" || place == "在 许昌 获得了") << place;
    EXPECT_EQ("玉玺", store()->getRandItem());
}

TEST_F(XunBao, NoticePartsOfEmptyOrGappedTables) {
    loadTable(tbx::xingdata(), "");
    loadTable(tbx::mingdata(), "");
    loadTable(tbx::searching_main(), "");
    loadTable(tbx::searching_txt(), "");
    EXPECT_EQ("", store()->getRandName());
    EXPECT_EQ("在  获得了", store()->getRandPlace()) << "the literals stay around an empty place";
    EXPECT_EQ("", store()->getRandItem());
    // The keys run on from the id of the row keyed 1 (here 7: keys 7 and 8);
    // without a row keyed 1 they are 0 to N - 1.
    struct Case {
        const char* rows;
        std::set<std::string> names;
    };
    // The given-name table is still empty, so a name is the family part alone. In the first case
    // key 7 has no row and gives an empty name, while key 8 gives 钱. In the second the keys are 0
    // and 1, and neither has a row.
    const Case cases[] = {
        {R"(datas { tbxid: 1 id: 7 xingname: "赵" } datas { tbxid: 8 id: 8 xingname: "钱" })", {"钱", ""}},
        {R"(datas { tbxid: 2 id: 2 xingname: "赵" } datas { tbxid: 3 id: 3 xingname: "钱" })", {""}},
    };
    for (const Case& c : cases) {
        loadTable(tbx::xingdata(), c.rows);
        std::set<std::string> names;
        for (int i = 0; i < 60; ++i) {
            names.insert(store()->getRandName());
        }
        // Equality also requires every expected name to be drawn at least once in the sixty tries.
        EXPECT_EQ(c.names, names) << c.rows;
    }
}

TEST_F(XunBao, LogLinesAndRewards) {
    int text = 0;
    int reward = 0;
    Zov::Connection c1 = XunBaoManager::signals().searchTextChanged.connect([&text] { ++text; });
    Zov::Connection c2 = XunBaoManager::signals().rewardChanged.connect([&reward] { ++reward; });
    store()->initSearchStrData(parse<massive::SearchNotify>("ids: [3, 1, 2]"));
    store()->initSearchRewardData(
        parse<massive::RetSearchReward>("objs { id: 930 num: 2 } objs { id: 2 num: 50 }"));
    // The ids keep the order they were sent in; they are not sorted.
    EXPECT_EQ(store()->getSearchStrData(), (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(2u, store()->getSearchRewardData().size());
    EXPECT_EQ(50u, store()->getSearchRewardData()[1].num());
    // Each counter stands at 1 after both replies, so neither reply fires the other's signal.
    EXPECT_EQ(1, text);
    EXPECT_EQ(1, reward);
    store()->giveUpSearch();
    EXPECT_EQ(1u, sentCount(massive::StopSearch().GetTypeName()));
    EXPECT_EQ(3u, store()->getSearchStrData().size()) << "giving up changes nothing until the server answers";
}

}  // namespace
