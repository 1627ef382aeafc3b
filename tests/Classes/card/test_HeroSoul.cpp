// Whether a hero fragment of the bag trades for a hero not owned yet: the
// card store's walk of the bag's fragments, in the bag's fragment order.
#include "CardItemQueries.h"
#include "CardTestSupport.h"
#include "Package.h"
#include "itemlistdata.pb.h"
#include "unithandbook.pb.h"

using namespace CardTest;

namespace {

class HeroSoul : public CardStoreFixture {
  protected:
    void SetUp() override {
        CardStoreFixture::SetUp();
        item::setCardQueries(&cardItemQueries());
        loadTable(tbx::itemlistdata(), R"(
            datas { tbxid: 930 type: 12 addMax: 999 biaoQian: 4 }
            datas { tbxid: 931 type: 12 addMax: 999 biaoQian: 4 }
            datas { tbxid: 932 type: 12 addMax: 999 biaoQian: 4 })");
        loadTable(tbx::unithandbook(), R"(
            datas { tbxid: 930 id: 930 baseid: 501 exchange: 10 }
            datas { tbxid: 931 id: 931 baseid: 502 exchange: 10 }
            datas { tbxid: 932 id: 932 baseid: 503 exchange: 10 })");
        ASSERT_TRUE(load(cardList(50, {Card{1, 501}})));
    }
    void TearDown() override {
        item::setCardQueries(nullptr);
        Package::destroy();
        CardStoreFixture::TearDown();
    }
    static void put(uint64_t id, uint32_t item, uint32_t num) {
        msg::t_Object record;
        record.set_thisid(id);
        record.set_baseid(item);
        record.set_num(num);
        Package::instance()->updateObject(record);
        Package::instance()->setNeedUpdateShowItems(true);
    }
};

TEST_F(HeroSoul, AnOwnedHerosFragmentsAreSkipped) {
    put(40, 930, 25);  // hero 501 is owned
    put(41, 931, 9);   // one short
    EXPECT_FALSE(cards()->haveEnoughHeroSoul());
    put(41, 931, 10);
    EXPECT_TRUE(cards()->haveEnoughHeroSoul());
}

TEST_F(HeroSoul, AFragmentNoLongerInTheBagEndsTheWalk) {
    put(40, 931, 12);
    put(41, 932, 11);
    ASSERT_EQ(2, Package::instance()->getChipsNum());
    ASSERT_EQ(40u, Package::instance()->getChipIdByIndex(0)) << "the larger stack first";
    Package::instance()->remove(40);  // the fragment list is not rebuilt by a removal
    EXPECT_FALSE(cards()->haveEnoughHeroSoul()) << "although fragment 41 would trade";
    Package::instance()->setNeedUpdateShowItems(true);
    EXPECT_TRUE(cards()->haveEnoughHeroSoul());
}

}  // namespace
