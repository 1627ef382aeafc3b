// The VIP store over a vipRight_base table written as protobuf text: the
// table-derived level and counts, the gift-bag states and their red point,
// the reward hall's tabs and the privilege lines with their colours.
#include <string>
#include <vector>

#include "CheckinManager.h"
#include "PvpRightPanel.h"
#include "SceneMainCharacter.h"
#include "ShopTestSupport.h"
#include "VipInfoMainPanel.h"
#include "VipManager.h"
#include "massive.pb.h"
#include "vipRight_base.pb.h"

namespace {

using namespace ShopTest;

// A shop listener whose isReview answer is a plain field, so a test can flip the review state
// between two calls without building another listener.
class ReviewPanels : public OpenPanels {
  public:
    bool isReview() override { return review; }
    bool review = false;
};

// Sixteen levels (VIP 0 to 15) written out of order; VIP 0 (id 1) has a bag.
std::string sixteenRows() {
    // Row tbxid and id are the level plus one: VIP 0 is row 1 and VIP 15 is row 16. The shuffled
    // order shows that the store must not rely on rows arriving sorted.
    std::string rows;
    for (int level : {7, 0, 15, 3, 1, 2, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14}) {
        // Level 0 and the odd levels get a bag, which leaves the seven even levels 2 to 14 without
        // one.
        const std::string bag = (level == 0 || level % 2 == 1) ? "1001,2" : "";
        // "0.0" is the table's way to write no daily benefit. Levels 0, 1 and 2 carry it, and an
        // empty text is not used here.
        const std::string day = (level <= 2) ? "0.0" : "1001,1";
        rows += "datas { tbxid: " + std::to_string(level + 1) + " id: " + std::to_string(level + 1) +
                " vipLevel: " + std::to_string(level) + " vipReward: \"" + bag + "\" vipDayReward: \"" + day +
                "\" } ";
    }
    return rows;
}

class VipStore : public ShopFixture {
  protected:
    // Both stores are dropped before and after a test, so bought bags, the benefit flag and the
    // chosen tab cannot carry over into the next one.
    void SetUp() override {
        ShopFixture::SetUp();
        setShopListener(&m_review);
        VipManager::destroy();
        CheckinManager::destroy();
    }
    void TearDown() override {
        VipManager::destroy();
        CheckinManager::destroy();
        ShopFixture::TearDown();
    }
    // Replaces the player rather than changing him, so a loop may call this again for another VIP
    // level. The level is the third argument of mainRecord.
    static void playerAt(uint32_t vip) {
        SceneMainCharacter::destroy();
        const Cmd::CharacterMainData data = GameDataTest::mainRecord(7, 30, vip);
        SceneMainCharacter::instance()->SetMainData(&data);
    }
    static VipManager* vip() { return VipManager::instance(); }
    static massive::VipGiftBagInfo bought(const std::string& text) {
        return parse<massive::VipGiftBagInfo>(text);
    }

    ReviewPanels m_review;
};

TEST_F(VipStore, TableValuesWhateverTheRowOrder) {
    loadTable(tbx::vipRight_base(), sixteenRows());
    EXPECT_EQ(15, vip()->getMaxVip());
    // VIP 0 (id 1) has a bag and no benefit but never counts; of 1..15 the
    // even levels have no bag, levels 1 and 2 no benefit.
    EXPECT_EQ(7, vip()->getHaveNoRewardNum());
    EXPECT_EQ(2, vip()->getHaveNoVipBenefitNum());
    // Odd levels 15 down to 1 give tbxids 16 down to 2 in steps of two, and VIP 0's bag adds tbxid
    // 1, so nine ids in all.
    const std::vector<int> bags{16, 14, 12, 10, 8, 6, 4, 2, 1};
    EXPECT_EQ(bags, vip()->vipBagTbxIds()) << "descending, VIP 0's tbxid 1 listed";
}

TEST_F(VipStore, RowsOfIdOneOrLessNeverCount) {
    loadTable(tbx::vipRight_base(), R"(
        datas { tbxid: 1 id: 1 vipReward: "" vipDayReward: "0.0" }
        datas { tbxid: 2 id: 0 vipReward: "" vipDayReward: "0.0" }
        datas { tbxid: 3 id: 3 vipReward: "" vipDayReward: "0.0" })");
    // All three rows lack both a bag and a benefit, yet the two counts below are 1: ids 1 and 0
    // are skipped and id 3 alone is counted.
    EXPECT_EQ(2, vip()->getMaxVip());
    EXPECT_EQ(1, vip()->getHaveNoRewardNum());
    EXPECT_EQ(1, vip()->getHaveNoVipBenefitNum());
}

TEST_F(VipStore, BagStatesAndTheirRedPoint) {
    loadTable(tbx::vipRight_base(), sixteenRows());
    playerAt(3);
    // With the player at VIP 3, a level in this message is bought (state 2), a reached level
    // missing from it is open (1), and a level above the player's is locked (0). Level 2 therefore
    // reads 1 although its row has no bag, so the state alone does not say that there is something
    // to buy.
    vip()->updateVipBagReward(bought("viplv: 0 viplv: 1 viplv: 3"));
    struct Case {
        int level;
        int state;
    };
    for (const Case& c : {Case{0, 2}, Case{1, 2}, Case{2, 1}, Case{3, 2}, Case{4, 0}, Case{15, 0}}) {
        EXPECT_EQ(c.state, vip()->getVipBagRewState(c.level)) << c.level;
    }
    // Level 2 has no bag (tbxid 3 not listed): nothing buyable.
    EXPECT_FALSE(vip()->haveRedPointByType(VipManager::kVipBags));

    int changes = 0;
    Zov::Connection seen = VipManager::signals().vipBagsChanged.connect([&] { ++changes; });
    // The message replaces the bought list and does not add to it, so an empty one makes level 3
    // open again. Its bag is tbxid 4, which is listed, and that raises the red point.
    vip()->updateVipBagReward(bought(""));
    EXPECT_EQ(1, changes);
    EXPECT_TRUE(vip()->gainedVipBags().empty());
    EXPECT_EQ(1, vip()->getVipBagRewState(3));
    EXPECT_TRUE(vip()->haveRedPointByType(VipManager::kVipBags));
    EXPECT_TRUE(vip()->haveRewardToGain());
}

TEST_F(VipStore, DailyBenefitRedPoint) {
    loadTable(tbx::vipRight_base(), sixteenRows());
    struct Case {
        uint32_t vip;
        bool gained;
        bool red;
    };
    // VIP 0 and VIP 2 have "0.0" and show no point even though nothing was collected. VIP 3 has
    // "1001,1" and shows one until the benefit is marked as gained.
    for (const Case& c :
         {Case{0, false, false}, Case{2, false, false}, Case{3, false, true}, Case{3, true, false}}) {
        playerAt(c.vip);
        vip()->setGainedBenefit(c.gained);
        EXPECT_EQ(c.red, vip()->haveRedPointByType(VipManager::kDailyBenefit)) << c.vip << " " << c.gained;
    }
    EXPECT_FALSE(vip()->haveRedPointByType(5));
    EXPECT_FALSE(vip()->haveRedPointByType(VipManager::kRedeemCode));
}

TEST_F(VipStore, RewardHallTabs) {
    EXPECT_EQ(3, vip()->getRewardTypesNum());
    // Review shortens the tab count from three to two but does not change the lookup by index:
    // index 2 still answers the redeem code below. Index 3 is past the end and falls back to
    // check-in.
    m_review.review = true;
    EXPECT_EQ(2, vip()->getRewardTypesNum());
    EXPECT_EQ(VipManager::kCheckin, vip()->getRewardTypeByIndex(0));
    EXPECT_EQ(VipManager::kVipBags, vip()->getRewardTypeByIndex(1));
    EXPECT_EQ(VipManager::kRedeemCode, vip()->getRewardTypeByIndex(2));
    EXPECT_EQ(VipManager::kCheckin, vip()->getRewardTypeByIndex(3));
    EXPECT_EQ(VipManager::kCheckin, vip()->getCurrentRewardType());
}

TEST_F(VipStore, PrivilegeLinesWhiteThenGreen) {
    loadTable(tbx::vipRight_base(), R"(
        datas { tbxid: 1 id: 1 }
        datas { tbxid: 2 id: 2 vipDescription: "a,,b" vipImportantDescription: "X;Y" }
        datas { tbxid: 3 id: 3 vipDescription: "c" vipImportantDescription: "" })");
    const VipManager::Rgb white{255, 255, 255};
    const VipManager::Rgb green{0, 255, 0};
    struct Case {
        int level;
        std::vector<std::string> lines;
        std::vector<VipManager::Rgb> colours;
    };
    // Level n reads the row with id n + 1. Ordinary text is split at commas and drawn white,
    // highlighted text is split at semicolons and drawn green after it. For level 1, "a,,b" gives
    // a and b, then "X;Y" gives X and Y, four lines in all.
    const Case cases[] = {
        {1, {"a", "b", "X", "Y"}, {white, white, green, green}},  // ",," gives no empty line
        {2, {"c", ""}, {white, green}},                           // an empty highlight is one empty line
        {9, {"", ""}, {white, green}},                            // no row: two empty lines
    };
    for (const Case& c : cases) {
        // The count is asserted first because the loop below asks for as many lines as the case
        // lists.
        ASSERT_EQ(static_cast<int>(c.lines.size()), vip()->getVipRightDescNum(c.level)) << c.level;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(c.lines[i], vip()->getVipRightDescByIndex(c.level, static_cast<int>(i))) << c.level;
            EXPECT_EQ(c.colours[i], vip()->getVipRightColorByIndex(c.level, static_cast<int>(i))) << c.level;
        }
    }
}

TEST_F(VipStore, InformationHeaderAndBar) {
    loadTable(tbx::vipRight_base(), R"(
        datas { tbxid: 1 id: 1 rmb: 0 Name: "V0" }
        datas { tbxid: 2 id: 2 rmb: 10 Name: "V1" }
        datas { tbxid: 3 id: 3 rmb: 90 Name: "V2" })");
    // rmb is the step from the level before, and the cost is the running sum: 0, then 10, then 10
    // + 90 = 100.
    EXPECT_EQ(0, VipInfoMainPanel::getCostByVipLevel(0));
    EXPECT_EQ(10, VipInfoMainPanel::getCostByVipLevel(1));
    EXPECT_EQ(100, VipInfoMainPanel::getCostByVipLevel(2));
    const std::string white = "<text color='255,255,255,255'>";
    const std::string yellow = "<text color='255,255,255,0'>";
    EXPECT_EQ("<p>" + white + "主公当前是</text>" + yellow + "V0</text>" + white + ",再充</text>" + yellow +
                  "6</text>" + white + "元可以升级为</text>" + yellow + "V1</text></p>",
              VipInfoMainPanel::headerMarkup(0, 4, 2));
    EXPECT_EQ("<p>" + white + "主公当前是</text>" + yellow + "V2</text>",
              VipInfoMainPanel::headerMarkup(2, 500, 2))
        << "the top level: the header ends after the name";
    // The arguments are the level, the total topped up and the top level. Here 4 of the 10 yuan
    // for VIP 1 gives 40; at the top level the bar is full whatever the total, even 0.
    EXPECT_FLOAT_EQ(40.0f, VipInfoMainPanel::barPercent(0, 4, 2));
    EXPECT_FLOAT_EQ(100.0f, VipInfoMainPanel::barPercent(2, 0, 2));
    loadTable(tbx::vipRight_base(), R"(datas { tbxid: 1 id: 1 } datas { tbxid: 2 id: 2 rmb: 0 })");
    EXPECT_FLOAT_EQ(100.0f, VipInfoMainPanel::barPercent(0, 0, 1))
        << "a level that costs nothing: no division by zero";
}

TEST_F(VipStore, PrivilegesLineAndListPlace) {
    loadTable(tbx::vipRight_base(), R"(
        datas { tbxid: 1 id: 1 rmb: 0 }
        datas { tbxid: 2 id: 2 rmb: 10 }
        datas { tbxid: 3 id: 3 rmb: 90 }
        datas { tbxid: 4 id: 4 rmb: 400 })");
    EXPECT_EQ(std::string::npos, PvpRightPanel::consumeMarkup(3, 0, 3).find(",再充")) << "the top level";
    // VIP 2 costs 10 + 90 = 100 in total, and 30 is already paid, so 70 is left.
    EXPECT_NE(std::string::npos, PvpRightPanel::consumeMarkup(1, 30, 3).find(">70</text>"));
    const int h = 226;
    struct Case {
        int vip;
        int asLevel;
    };
    // Levels below 2 are placed as level 2, and the top level 10 as level 9. With 500 % 226 = 48,
    // VIP 0 gives 48 - 8 * 226 = -1760, VIP 5 gives 48 - 5 * 226 = -1082 and VIP 10 gives 48 - 226
    // = -178.
    for (const Case& c : {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{5, 5}, Case{10, 9}}) {
        EXPECT_FLOAT_EQ(static_cast<float>(500 % h - (10 - c.asLevel) * h),
                        PvpRightPanel::offsetFor(c.vip, 10, 500))
            << c.vip;
    }
}

}  // namespace
