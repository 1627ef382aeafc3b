// The item bag over loopback: the gateway's refresh and remove records filing
// the bag, the bag's requests as the gateway receives them, and the player-
// property handler's item, gear and hero-growth replies with their panels
// closed and open.
#include <string>
#include <vector>

#include "AnimateNode.h"
#include "BagReplies.h"
#include "CardItemQueries.h"
#include "Classes/activity/RecordingActivityPanels.h"
#include "Classes/card/CardTestSupport.h"
#include "Classes/card/RecordingCardPanels.h"
#include "Classes/item/RecordingItemPanels.h"
#include "GetItemPanel.h"
#include "HeroHeader.h"
#include "HeroInfoPanel.h"
#include "HeroSellPanel.h"
#include "ItemPanels.h"
#include "NewEquipDrawing.h"
#include "NewEquipGetPanel.h"
#include "NewEquipManager.h"
#include "Package.h"
#include "PropertyRoadFixture.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "jiBanTreasure_data.pb.h"
#include "massive.pb.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "unithandbook.pb.h"

namespace {

using ZovTest::loadTable;
using namespace CardTest;
using namespace ItemTest;

// SetUp files both ids with the card manager as cards of base 501, so only the id tells them
// apart. Where a test needs a card or item the player does not hold, it uses 4242.
constexpr uint64_t kCardA = 1001;
constexpr uint64_t kCardB = 1002;

// The panels a test may open; each is closed again after the test.
const char* const kPanels[] = {"HeroInfoPanel",      "ItemBagPanel",        "EquipmentPanel",
                               "EquipPromote",       "EquipTips",           "EquipTipsCombine",
                               "GetItemPanel",       "RecoverHunPoResolve", "TreasureStrengthenPanel",
                               "HeroSellPanel",      "NewEquipList",        "NewEquipStrengthPanel",
                               "NewEquipRefinePanel"};

// The tests share one shape: configure the gateway, log in with logInRunning, then feed records
// through deliver or fill and read the bag, the recording panels, the waits and the toasts. The
// configuration comes before the login, because the records it pushes arrive in the session that
// follows.
class PropertyItems : public PropertyRoadTest {
  protected:
    // open<T>() and the recorded casts depend on these makers: the registry has to build the
    // recording classes under the panels' names, or the casts give null.
    static void addRecordings(ui::PanelMakers& makers) {
        recording::addActivityRecordings(makers);
        CardTest::addCardRecordings(makers);
        ItemTest::addItemRecordings(makers);
    }
    // Runs once, before the first test of the suite, so the makers are in place for all the tests
    // and no test registers its own.
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }

    // The base is set up first, then the tables, then the cards. TearDown undoes this in the
    // opposite direction and calls the base last.
    void SetUp() override {
        PropertyRoadTest::SetUp();
        // 900 is a plain stack, 903 a new-equipment piece, 930 a hero fragment and 950 to 952 are
        // treasures. The treasures share type and level, so a test that compares two of them does
        // so by place or by the enhance level in its fixture.
        loadTable(tbx::itemlistdata(), R"(
            datas { tbxid: 900 type: 1 addMax: 99 sortValue: 1 biaoQian: 1 }
            datas { tbxid: 903 type: 25 addMax: 1 sortValue: 2 biaoQian: 3 }
            datas { tbxid: 930 type: 12 addMax: 999 sortValue: 3 biaoQian: 4 }
            datas { tbxid: 950 type: 9 addMax: 1 level: 3 sortValue: 9 biaoQian: 2 }
            datas { tbxid: 951 type: 9 addMax: 1 level: 3 sortValue: 8 biaoQian: 2 }
            datas { tbxid: 952 type: 9 addMax: 1 level: 3 sortValue: 7 biaoQian: 2 })");
        // Each treasure has its own place, 1 to 3, which becomes the position it fills on a card.
        // The material lists differ on purpose: 950 has an empty one, 951 has none at all, and 952
        // asks for 50 of item 900, more than any test files.
        loadTable(tbx::equipmentdata(), R"(
            datas { tbxid: 950 equip_type: 4 equip_place: 1 equip_part: '[]' }
            datas { tbxid: 951 equip_type: 4 equip_place: 2 }
            datas { tbxid: 952 equip_type: 4 equip_place: 3 equip_part: '[{"id":900,"num":50}]' })");
        // Links fragment 930 to base 501, the base of both cards, so the fragment belongs to a
        // hero that the unit table knows.
        loadTable(tbx::unithandbook(), "datas { tbxid: 930 id: 930 baseid: 501 exchange: 10 }");
        loadTable(tbx::unitdata(), "datas { tbxid: 501 equip_type: 1 }");
        // The second name carries printf placeholders. If it were ever used as a format string,
        // the toast text would no longer match the name.
        loadTable(tbx::jiBanTreasure_data(), R"(
            datas { tbxid: 71 jiBanName: "青龙" } datas { tbxid: 72 jiBanName: "白虎 %s%n" })");
        const std::vector<uint8_t> list =
            CardTest::cardList(50, {CardTest::Card{kCardA, 501}, CardTest::Card{kCardB, 501}});
        // A failure here is fatal within SetUp, so the test body is skipped instead of running
        // without its cards; TearDown still runs.
        ASSERT_TRUE(MonsterCardManager::instance()->initData(list.data(), list.size()));
    }
    // Panels go first, while the bag and the managers they show still exist. After that the
    // singletons are destroyed, so the next test starts with an empty bag and no cards.
    void TearDown() override {
        removePanels(kPanels);
        Package::destroy();
        NewEquipManager::destroy();
        // The material selection is reached through static calls, not through the instance, and a
        // test can end with ids in it: the closed-panel test leaves 5. It is emptied here so that
        // it does not reach the next test.
        Package::resetSelectMaterials({});
        MonsterCardManager::destroy();
        PropertyRoadTest::TearDown();
    }

    // Opens a panel of class T as the registry's open panel, on screen.
    template <class T>
    static T* open() {
        // The cast gives null when the registry makes no panel or one of another class. Callers
        // therefore assert on the result before they use it.
        T* panel = dynamic_cast<T*>(GuiManager::instance()->createPanel(T::msClassTypeName));
        // Entering by hand stands in for a scene. A panel that already runs is not entered again,
        // since entry itself redraws and would add to the recorded calls.
        if (panel != nullptr && !panel->isRunning()) {
            panel->onEnter();
        }
        return panel;
    }

    static Package* bag() { return Package::instance(); }
    // Counts the requests of this type still waiting for an answer: 1 after a request goes out, 0
    // once its reply has been handled.
    static size_t waits(MessageType type) { return pending(type); }
    // Copies the texts of the waiting notices in queue order and takes none out. Texts therefore
    // add up within a test until the manager is cleared, and back() is the newest.
    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            texts.push_back(info.text);
        }
        return texts;
    }
    // Files the fixture through the gateway.
    void fill(const std::string& fixture) {
        // A fatal assertion in a helper leaves the helper and not the test, so the checks after a
        // failed fill still run, on a bag without these items.
        ASSERT_TRUE(deliver(loopservers::refreshObjectCommand(fixture)));
    }

    template <class M>
    std::vector<M> received(size_t atLeast) {
        // An empty message is made just to ask for its protobuf type name, the key under which the
        // gateway keeps what it received.
        M probe;
        const std::string type = probe.GetTypeName();
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        // After a timeout the failure is noted and whatever has arrived is still returned.
        EXPECT_TRUE(_gateway->waitForProto(type, 3000, atLeast)) << type;
        std::vector<M> messages;
        // Returns all messages of the type since the gateway began to record, not just the new
        // ones. A size of 1 thus also proves that earlier refused calls sent nothing, and back()
        // is the latest.
        for (const loopservers::Bytes& bytes : _gateway->protoMessages(type)) {
            M message;
            message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
            messages.push_back(message);
        }
        return messages;
    }
    // Does not wait. To show that something was not sent, call it after a later request is known
    // to have arrived, as the request test does after UseItem.
    template <class M>
    size_t receivedCount() {
        return _gateway->protoMessages(M().GetTypeName()).size();
    }
};

TEST_F(PropertyItems, TheGatewaysRecordsFileTheBag) {
    loopservers::Config config;
    // Both records are part of the configuration, so they come from the gateway itself after login
    // and the test delivers nothing. The words after # are part of the fixture text.
    config.push = {loopservers::refreshObjectCommand(R"(
                       thisid=1 baseid=900 num=5             # a stack
                       thisid=2 baseid=950 num=1 owner=1001  # a treasure worn by card A
                       thisid=3 baseid=903 num=1             # a new-equipment piece
                       thisid=4 baseid=930 num=3             # a hero fragment
                   )"),
                   loopservers::removeObjectCommand({1})};
    configure(config);
    int raised = 0;
    // Connected before the login, because a signal raised by the first record would otherwise be
    // missed and the count could not reach 2.
    Zov::Connection watch = Package::signals().itemsChanged.connect([&raised] { ++raised; });
    logInRunning();
    // One signal for each record, not for each item: the refresh with its four items raises it
    // once and the removal once more.
    ASSERT_TRUE(pumpUntil([&raised] { return raised == 2; }));

    std::vector<uint64_t> ids;
    for (const auto& entry : bag()->getItems()) {
        ids.push_back(entry.first);
    }
    // Sorted first, so that the check does not depend on the order in which the bag keeps its
    // items.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<uint64_t>{2, 3, 4}));
    // Item 1 was the only stack of 900, so its removal takes the total from 5 to 0.
    EXPECT_EQ(bag()->getOneKindItemNum(900), 0u);
    // Worn pieces are keyed by the card that wears them: owner=1001 in the fixture files item 2
    // under card A.
    ASSERT_EQ(bag()->getWornEquip().size(), 1u);
    EXPECT_EQ(bag()->getWornEquip().begin()->first, kCardA);
    EXPECT_EQ(bag()->getWornEquip().begin()->second->thisid(), 2u);
    // Of the four items, only the 903 piece is listed by the new-equipment manager.
    EXPECT_EQ(NewEquipManager::instance()->getEquipIds(), (std::vector<uint64_t>{3}));
    EXPECT_TRUE(bag()->getNeedUpdateShowItems());
    // Counts the fragment entry and not its pieces: num=3 in one entry gives 1.
    EXPECT_EQ(bag()->getChipsNum(), 1);
    EXPECT_TRUE(RecordingGuiManager::current()->called("removeLoadingPanel"));
}

TEST_F(PropertyItems, RequestsReachTheGatewayWithTheirWaits) {
    configure(loopservers::Config());
    logInRunning();
    fill(R"(
        thisid=2 baseid=950 num=1 owner=1001 equipid=950
        thisid=5 baseid=950 num=1 equipid=950 level=2
        thisid=6 baseid=951 num=1 equipid=951
        thisid=8 baseid=952 num=1 equipid=952
        thisid=9 baseid=900 num=4
    )");

    // The refused calls come before the accepted one, so the single EquipItem counted below covers
    // them too.
    EXPECT_FALSE(bag()->ptEquipItem(6, 4242)) << "no such card";
    EXPECT_FALSE(bag()->ptEquipItem(4242, kCardA)) << "no such item";
    EXPECT_FALSE(bag()->ptUnequipItem(4242, kCardA));
    // Item 8 is of base 952, whose list asks for 50 of item 900. The bag holds 4, so the request
    // is refused before it is sent.
    EXPECT_FALSE(bag()->ptEquipLevelup(8)) << "50 of item 900 are needed";
    EXPECT_TRUE(bag()->ptEquipItem(6, kCardB));
    const std::vector<msg::EquipItem> wear = received<msg::EquipItem>(1);
    ASSERT_EQ(wear.size(), 1u) << "the refusals sent nothing";
    EXPECT_EQ(wear[0].cardid(), kCardB);
    EXPECT_EQ(wear[0].equipid(), 6u);
    EXPECT_EQ(waits(MessageInfo::Equip_Item), 1u);

    // Card A wears 2 at position 1: 5 is as good with a higher enhance level,
    // 6 fills position 2, and 8 position 3.
    EXPECT_TRUE(bag()->equipItemAuto(kCardA));
    const std::vector<msg::EquipItemAuto> autos = received<msg::EquipItemAuto>(1);
    ASSERT_EQ(autos.size(), 1u);
    std::vector<std::pair<uint64_t, uint64_t>> changes;
    for (const msg::EquipItem& change : autos[0].equip_data()) {
        changes.emplace_back(change.cardid(), change.equipid());
    }
    // The changes come in the order of the positions 1, 2, 3. Item 6 is still free to choose
    // although it was just requested for card B, because no record has changed its owner yet.
    EXPECT_EQ(changes, (std::vector<std::pair<uint64_t, uint64_t>>{{kCardA, 5}, {kCardA, 6}, {kCardA, 8}}));
    EXPECT_EQ(waits(MessageInfo::Equip_Item_Auto), 1u);

    // Once worn, nothing better is left: nothing is sent.
    fill(R"(
        thisid=2 baseid=950 num=1 equipid=950
        thisid=5 baseid=950 num=1 owner=1001 equipid=950 level=2
        thisid=6 baseid=951 num=1 owner=1001 equipid=951
        thisid=8 baseid=952 num=1 owner=1001 equipid=952
    )");
    // The refill used the same thisids, so it updated the items: 5, 6 and 8 now belong to card A
    // and 2 is free. The spare 2 loses to the worn 5 at position 1, as 5 has enhance level 2.
    EXPECT_FALSE(bag()->equipItemAuto(kCardA));

    EXPECT_TRUE(bag()->ptUnequipItem(5, kCardA));
    const std::vector<msg::UnequipItem> off = received<msg::UnequipItem>(1);
    EXPECT_EQ(off.back().equipid(), 5u);
    EXPECT_EQ(waits(MessageInfo::Unequip_Item), 1u);

    // Item 2 is of base 950 with the list '[]'. With nothing to be short of, the request goes out,
    // unlike the one for item 8.
    EXPECT_TRUE(bag()->ptEquipLevelup(2)) << "an empty material list";
    EXPECT_EQ(received<msg::EquipLevelup>(1).back().equipid(), 2u);

    // A copy of the item's record. Setting its number to 3 chooses how many to sell and leaves the
    // 4 in the bag alone.
    msg::t_Object sale = bag()->getItemById(9)->info;
    sale.set_num(3);
    bag()->saleItem(sale);
    const msg::SaleItem sold = received<msg::SaleItem>(1).back();
    EXPECT_EQ(sold.itemdata().thisid(), 9u);
    EXPECT_EQ(sold.itemdata().num(), 3u);

    // Earlier requests may have raised the overlay as well, so the log is emptied to tie the next
    // overlay call to useItem.
    RecordingGuiManager::current()->clearCalls();
    bag()->useItem(sale);
    const msg::UseItem used = received<msg::UseItem>(1).back();
    EXPECT_EQ(used.itemdata().num(), 3u);
    EXPECT_FALSE(used.has_selid());
    EXPECT_TRUE(RecordingGuiManager::current()->called("addLoadingPanel(false)"));
    EXPECT_EQ(bag()->getItemById(9)->info.num(), 4u) << "the bag changes only by the server's records";
    // Checked at the very end, when later requests have already arrived: the second automatic
    // change and the refused wear requests added no message.
    EXPECT_EQ(receivedCount<msg::EquipItemAuto>(), 1u);
    EXPECT_EQ(receivedCount<msg::EquipItem>(), 1u);
}

TEST_F(PropertyItems, BagAndHeroPanelsRedrawOnTheBagsRecords) {
    configure(loopservers::Config());
    logInRunning();
    fill("thisid=9 baseid=900 num=4");  // panels closed: only the bag
    RecordingItemBagPanel* bagPanel = open<RecordingItemBagPanel>();
    RecordingHeroInfoPanel* hero = open<RecordingHeroInfoPanel>();
    RecordingEquipmentPanel* list = open<RecordingEquipmentPanel>();
    ASSERT_TRUE(bagPanel != nullptr && hero != nullptr && list != nullptr);
    // A baseline instead of a cleared log: entry reloads the bag's table, and the two records
    // below must add exactly two reloads to that.
    const int onEntry = bagPanel->count("refreshTableView");  // the bag's own entry reload
    list->clearCalls();                                       // the list's own entry reload
    hero->baseRedraws = 0;                                    // the hero panel's entry redraw
    fill("thisid=10 baseid=950 num=1");
    ASSERT_TRUE(deliver(loopservers::removeObjectCommand({9})));
    EXPECT_EQ(bagPanel->count("refreshTableView"), onEntry + 2);
    EXPECT_EQ(hero->baseRedraws, 2);
    // The equipment list reloads once for the two records, while the bag and hero panels redraw
    // for both.
    EXPECT_EQ(list->getCalls(), (std::vector<std::string>{"refreshTableView"}));
    ASSERT_EQ(bag()->getShowItems().size(), 1u) << "the equipment list was sorted again";

    // Files the wait directly, without a bag request, so that the reply has something to end.
    NetErrorManager::instance()->sendMsg(MessageInfo::Unequip_Item);
    ASSERT_TRUE(deliver(loopservers::protoCommand(msg::UnequipItem())));
    // The log was not cleared, so the first entry is the reload from before. The other four are
    // what the unequip reply adds.
    EXPECT_EQ(list->getCalls(),
              (std::vector<std::string>{"refreshTableView", "set_FunType 2", "setBackPanel 4",
                                        "updateFunType", "refreshTableView"}));
    EXPECT_EQ(hero->baseRedraws, 3);
    EXPECT_EQ(waits(MessageInfo::Unequip_Item), 0u);

    // Four records but three redraws: the count goes from 3 to 6, because the refused auto advance
    // adds none.
    massive::auto_levelxzb refused;
    refused.set_res(false);
    massive::auto_levelxzb done;
    done.set_res(true);
    ASSERT_TRUE(
        deliver({loopservers::levelupEffectCommand(), loopservers::protoCommand(refused),
                 loopservers::protoCommand(done), loopservers::protoCommand(massive::CommonSuccessRet())}));
    EXPECT_EQ(hero->baseRedraws, 6) << "2026, a successful auto advance and a common success";
}

TEST_F(PropertyItems, WearingRepliesEndTheirWaits) {
    configure(loopservers::Config());
    logInRunning();
    fill(R"(
        thisid=5 baseid=950 num=1
        thisid=6 baseid=951 num=1
        thisid=8 baseid=952 num=1
    )");
    msg::EquipItem unknown;
    unknown.set_cardid(kCardA);
    unknown.set_equipid(4242);
    RecordingHeroInfoPanel* hero = open<RecordingHeroInfoPanel>();
    ASSERT_NE(hero, nullptr);
    // The wait is filed by hand for an item id the bag lacks. It must end even so, or the request
    // would stay pending although it was answered.
    NetErrorManager::instance()->sendMsg(MessageInfo::Equip_Item);
    ASSERT_TRUE(deliver(loopservers::protoCommand(unknown)));
    EXPECT_EQ(waits(MessageInfo::Equip_Item), 0u) << "also for an item the bag does not hold";
    EXPECT_TRUE(hero->getCalls().empty());

    msg::EquipItemAuto three;
    // These ids stand for bases 950, 951 and 952, whose equip_place values are 1, 2 and 3. The
    // effect numbers expected below come from there.
    for (uint64_t id : {5, 6, 8}) {
        msg::EquipItem* entry = three.add_equip_data();
        entry->set_cardid(kCardA);
        entry->set_equipid(id);
    }
    // A reply with nothing to show only takes the overlay away (which, as
    // the overlay does, forgets what waited).
    RecordingGuiManager::current()->clearCalls();
    ASSERT_TRUE(deliver(loopservers::protoCommand(msg::EquipItemAuto())));
    EXPECT_TRUE(RecordingGuiManager::current()->called("removeLoadingPanel"));
    EXPECT_TRUE(hero->getCalls().empty());
    // Filed after the empty reply and not before it, since taking the overlay away would have
    // dropped this wait and the check below would prove nothing.
    NetErrorManager::instance()->sendMsg(MessageInfo::Equip_Item_Auto);
    ASSERT_TRUE(deliver(loopservers::protoCommand(three)));
    // The three entries share one redraw of the card's base info, followed by one effect for each
    // place.
    EXPECT_EQ(hero->getCalls(), (std::vector<std::string>{"updateBaseInfo 1001", "treasureEffect 1",
                                                          "treasureEffect 2", "treasureEffect 3"}));
    EXPECT_EQ(waits(MessageInfo::Equip_Item_Auto), 0u);

    msg::EquipItem known;
    known.set_cardid(kCardB);
    known.set_equipid(6);
    NetErrorManager::instance()->sendMsg(MessageInfo::Equip_Item);
    ASSERT_TRUE(deliver(loopservers::protoCommand(known)));
    // Item 6 is of base 951 at place 2, hence effect 2.
    EXPECT_EQ(hero->getCalls().back(), "treasureEffect 2");
    // The panel showed card A after the previous reply and now follows the reply's card.
    EXPECT_EQ(hero->getMyId(), kCardB);
    EXPECT_EQ(waits(MessageInfo::Equip_Item), 0u);

    // Off stage the hero panel shows no reply; the wait still ends.
    hero->onExit();
    // The log is kept and its size compared, so any call the reply made on the exited panel would
    // show as growth.
    const size_t shown = hero->getCalls().size();
    NetErrorManager::instance()->sendMsg(MessageInfo::Equip_Item_Auto);
    ASSERT_TRUE(deliver(loopservers::protoCommand(three)));
    EXPECT_EQ(hero->getCalls().size(), shown);
    EXPECT_EQ(waits(MessageInfo::Equip_Item_Auto), 0u);
}

TEST_F(PropertyItems, GiftBagContentsShowOverTheBag) {
    configure(loopservers::Config());
    logInRunning();
    msg::GiftBagOpenRes gift;
    // Three ids but just two counts: the third id has no partner, so the popup is expected to show
    // 900 seven times and 950 once, and to leave 951 out.
    for (uint32_t id : {900, 950, 951}) {
        gift.add_itemid(id);
    }
    gift.add_itemnum(7);
    gift.add_itemnum(1);
    ASSERT_TRUE(deliver(loopservers::protoCommand(gift)));
    EXPECT_EQ(GuiManager::instance()->getPanel("GetItemPanel"), nullptr) << "the bag is not open";

    RecordingItemBagPanel* bagPanel = open<RecordingItemBagPanel>();
    ASSERT_NE(bagPanel, nullptr);
    ASSERT_TRUE(deliver(loopservers::protoCommand(gift)));
    auto* shown = ZovTest::recorded<recording::GetItemPanel>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getItemIds(), (std::vector<uint32_t>{900, 950}));
    EXPECT_EQ(shown->getItemCounts(), (std::vector<uint32_t>{7, 1}));
    // The popup is a child of the bag panel and not of a layer above it, so it lies over the bag
    // by its z-order of 1000.
    EXPECT_EQ(shown->getParent(), bagPanel);
    EXPECT_EQ(shown->getZOrder(), 1000);

    msg::GiftBagOpenRes second;
    second.add_itemid(903);
    second.add_itemnum(1);
    ASSERT_TRUE(deliver(loopservers::protoCommand(second)));
    // Both the pointer and the contents are compared: the popup must be the same one and must not
    // have been refilled with 903.
    EXPECT_EQ(ZovTest::recorded<recording::GetItemPanel>(), shown);
    EXPECT_EQ(shown->getItemIds(), (std::vector<uint32_t>{900, 950})) << "nothing new while one is open";
}

TEST_F(PropertyItems, BondToastsForAKnownCardOnly) {
    configure(loopservers::Config());
    logInRunning();
    // The card id is the one thing wrong here. Effect 71 is in the table and gives a toast below,
    // so the silence comes from the unknown card.
    card::EquipJibanUpdate unknown;
    unknown.set_cardid(4242);
    unknown.add_effectid(71);
    ASSERT_TRUE(deliver(loopservers::protoCommand(unknown)));
    EXPECT_TRUE(toasts().empty());

    card::EquipJibanUpdate two;
    // One toast for each effect id, in the order of the reply.
    two.set_cardid(kCardA);
    two.add_effectid(71);
    two.add_effectid(72);
    ASSERT_TRUE(deliver(loopservers::protoCommand(two)));
    EXPECT_EQ(toasts(), (std::vector<std::string>{"成功激活羁绊：青龙", "成功激活羁绊：白虎 %s%n"}))
        << "a bond's name is text, never a format";
}

TEST_F(PropertyItems, StrengthenResolveAndAdvanceReplies) {
    configure(loopservers::Config());
    logInRunning();
    RecordingTreasureStrengthenPanel* strengthen = open<RecordingTreasureStrengthenPanel>();
    ASSERT_NE(strengthen, nullptr);
    strengthen->clearCalls();  // its own entry redraw
    // Chosen before the failed reply to show both outcomes: a failure keeps the selection, so the
    // player need not pick again, and a success empties it.
    Package::resetSelectMaterials({5, 6});
    msg::EquipEnhance failed;
    failed.set_res(false);
    NetErrorManager::instance()->sendMsg(MessageInfo::Equip_Enhance);
    ASSERT_TRUE(deliver(loopservers::protoCommand(failed)));
    EXPECT_EQ(Package::getSelectedMaterials(), (std::vector<uint64_t>{5, 6}));
    EXPECT_TRUE(strengthen->getCalls().empty());
    // A failed enhancement still ends its wait, unlike the failed advance further down.
    EXPECT_EQ(waits(MessageInfo::Equip_Enhance), 0u);
    msg::EquipEnhance done;
    done.set_res(true);
    ASSERT_TRUE(deliver(loopservers::protoCommand(done)));
    EXPECT_TRUE(Package::getSelectedMaterials().empty());
    EXPECT_EQ(strengthen->getCalls(), (std::vector<std::string>{"updateBaseInfo", "playStrengthAni"}));

    card::SaleCardResult refused;
    refused.set_result(false);
    ASSERT_TRUE(deliver(loopservers::protoCommand(refused)));
    // Looked up and not opened: the reply itself has to create this panel, so calling open here
    // would hide a missing one.
    auto* resolve =
        dynamic_cast<RecordingRecoverHunPoResolve*>(GuiManager::instance()->getPanel("RecoverHunPoResolve"));
    ASSERT_NE(resolve, nullptr) << "made although refused";
    EXPECT_TRUE(toasts().empty());
    resolve->onEnter();  // shown: it follows the bag from now on
    // Both values are set so that the success has something to reset; on a fresh bag the checks
    // below could pass without any work done.
    bag()->setChipsOnSale({4});
    bag()->setIsOneKeyBlueState(true);
    // Read after onEnter, so that the difference counts just the two redraws caused by the
    // successful result.
    const int entered = resolve->count("refreshView");  // entering redraws it too
    card::SaleCardResult resolved;
    resolved.set_result(true);
    ASSERT_TRUE(deliver(loopservers::protoCommand(resolved)));
    EXPECT_TRUE(bag()->getChipsOnSale().empty());
    EXPECT_FALSE(bag()->getIsOneKeyBlueState());
    EXPECT_EQ(toasts(), (std::vector<std::string>{"分解成功"}));
    EXPECT_EQ(resolve->count("refreshView") - entered, 2) << "refreshed, then redrawn after the result";

    msg::levelupXZB notAdvanced;
    notAdvanced.set_res(false);
    NetErrorManager::instance()->sendMsg(MessageInfo::Levelup_XZB);
    ASSERT_TRUE(deliver(loopservers::protoCommand(notAdvanced)));
    // A failed advance shows its toast but keeps the wait at 1. The successful reply that follows
    // brings it to 0.
    EXPECT_EQ(waits(MessageInfo::Levelup_XZB), 1u);
    EXPECT_EQ(toasts().back(), "进阶失败");
    msg::levelupXZB advanced;
    advanced.set_res(true);
    ASSERT_TRUE(deliver(loopservers::protoCommand(advanced)));
    EXPECT_EQ(waits(MessageInfo::Levelup_XZB), 0u);

    // res is left unset and reads as false, so this reply counts as a failed combination.
    msg::CompositeXZB notCombined;
    ASSERT_TRUE(deliver(loopservers::protoCommand(notCombined)));
    EXPECT_EQ(toasts().back(), "合成失败");
}

TEST_F(PropertyItems, GearAdvancementRecordIsReadWithinItsLength) {
    configure(loopservers::Config());
    logInRunning();
    RecordingHeroInfoPanel* hero = open<RecordingHeroInfoPanel>();
    ASSERT_NE(hero, nullptr);
    // The extra argument yields a record cut short. It must be dropped whole, because applying the
    // fields that did arrive would change the hero by half a record.
    ASSERT_TRUE(deliver(loopservers::equipLevelupCommand(kCardA, 1, 2, 469)));
    EXPECT_TRUE(hero->getCalls().empty()) << "a cut record applies nothing";
    ASSERT_TRUE(deliver(loopservers::equipLevelupCommand(kCardA, 1, 2)));
    EXPECT_EQ(hero->getCalls(), (std::vector<std::string>{"jinjieData 1001"}));
    // The command's 1 and 2 are the gear levels before and after the advance, and the panel
    // receives both.
    EXPECT_EQ(hero->jinjieBefore.equipLevel, 1u);
    EXPECT_EQ(hero->jinjieAfter.equipLevel, 2u);

    RecordingHeroSellPanel* sell = open<RecordingHeroSellPanel>();
    ASSERT_NE(sell, nullptr);
    // A baseline, so that the one redraw from the decompose record is not mixed up with those from
    // opening the panel.
    const int drawn = sell->redraws;  // its creation and entry draw it
    ASSERT_TRUE(deliver(loopservers::decomposeEffectCommand()));
    EXPECT_EQ(sell->reloads, 1);
    EXPECT_EQ(sell->redraws, drawn + 1);
}

TEST_F(PropertyItems, GearForgeAndLevelUpReplies) {
    configure(loopservers::Config());
    logInRunning();
    fill("thisid=5 baseid=950 num=1");
    RecordingHeroInfoPanel* hero = open<RecordingHeroInfoPanel>();
    RecordingEquipTips* tips = open<RecordingEquipTips>();
    RecordingEquipTipsCombine* combine = open<RecordingEquipTipsCombine>();
    RecordingEquipPromote* forge = open<RecordingEquipPromote>();
    ASSERT_TRUE(hero != nullptr && tips != nullptr && combine != nullptr && forge != nullptr);
    hero->baseRedraws = 0;  // its entry redraw

    msg::WearXZB worn;
    worn.set_pos(3);
    worn.set_res(true);
    NetErrorManager::instance()->sendMsg(MessageInfo::Wear_XZB);
    ASSERT_TRUE(deliver(loopservers::protoCommand(worn)));
    // One reply reaches two panels: the tips close, and the hero panel redraws and plays the
    // effect for pos 3 of the reply.
    EXPECT_EQ(tips->getCalls(), (std::vector<std::string>{"closeAction"}));
    EXPECT_EQ(hero->baseRedraws, 1);
    EXPECT_EQ(hero->getCalls(), (std::vector<std::string>{"equipEffect 3"}));
    EXPECT_EQ(waits(MessageInfo::Wear_XZB), 0u);

    msg::CompositeXZB combined;
    combined.set_res(true);
    ASSERT_TRUE(deliver(loopservers::protoCommand(combined)));
    EXPECT_EQ(combine->getCalls(), (std::vector<std::string>{"comSucc"}));
    EXPECT_EQ(hero->baseRedraws, 2);

    // Both replies go in one delivery with the unknown item first. The forge panel must record a
    // single update, so the unknown one neither draws nor stops the one after it.
    msg::EquipLevelup unknown;
    unknown.set_equipid(4242);
    msg::EquipLevelup forged;
    forged.set_equipid(5);
    ASSERT_TRUE(deliver({loopservers::protoCommand(unknown), loopservers::protoCommand(forged)}));
    EXPECT_EQ(forge->getCalls(), (std::vector<std::string>{"setLayerData", "duanZaoSuccAction"}));

    card::CardLevelUpInfo levelUp;
    levelUp.set_cardid(kCardA);
    levelUp.set_level(31);
    // The level-up layer is made with the panel, inside its page 5.
    hero->openLevelUpLayer();
    // Cleared after the layer is opened, so that the overlay call checked below can come just from
    // the level-up reply.
    RecordingGuiManager::current()->clearCalls();
    ASSERT_TRUE(deliver(loopservers::protoCommand(levelUp)));
    EXPECT_TRUE(RecordingGuiManager::current()->called("removeLoadingPanel"));
    auto* layer = dynamic_cast<RecordingHeroInfoLevelUp*>(hero->getLevelUpLayer());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->count("setLevelUpData"), 1);
    EXPECT_EQ(layer->levelUpData.level(), 31u);
}

TEST_F(PropertyItems, RepliesWithEveryPanelClosedOnlyFileTheBagAndEndTheirWaits) {
    configure(loopservers::Config());
    logInRunning();
    fill("thisid=5 baseid=950 num=1\nthisid=6 baseid=951 num=1");
    NetErrorManager* waitsOf = NetErrorManager::instance();
    // All six waits are filed up front, so each reply in the batch below has one to end even
    // though no panel is there to handle it.
    for (MessageType type : {MessageInfo::Equip_Item, MessageInfo::Equip_Item_Auto, MessageInfo::Unequip_Item,
                             MessageInfo::Wear_XZB, MessageInfo::Equip_Enhance, MessageInfo::Levelup_XZB}) {
        waitsOf->sendMsg(type);
    }
    msg::EquipItem wear;
    wear.set_cardid(kCardA);
    wear.set_equipid(5);
    // Takes a copy of the wear entry, which is why its card and item are filled in before this
    // point.
    msg::EquipItemAuto automatic;
    *automatic.add_equip_data() = wear;
    msg::WearXZB gear;
    gear.set_res(true);
    msg::levelupXZB advanced;
    advanced.set_res(true);
    msg::EquipEnhance enhanced;
    enhanced.set_res(true);
    msg::GiftBagOpenRes gift;
    gift.add_itemid(900);
    gift.add_itemnum(1);
    card::SaleCardResult resolved;
    resolved.set_result(true);
    // Chosen before the successful enhancement. With no strengthen panel open the selection must
    // survive, in contrast to the test with the panel open.
    Package::resetSelectMaterials({5});
    ASSERT_TRUE(
        deliver({loopservers::protoCommand(wear), loopservers::protoCommand(automatic),
                 loopservers::protoCommand(msg::UnequipItem()), loopservers::protoCommand(gear),
                 loopservers::protoCommand(advanced), loopservers::protoCommand(enhanced),
                 loopservers::protoCommand(gift), loopservers::levelupEffectCommand(),
                 loopservers::decomposeEffectCommand(), loopservers::equipLevelupCommand(kCardA, 0, 1),
                 loopservers::removeObjectCommand({6}), loopservers::protoCommand(resolved)}));
    for (MessageType type : {MessageInfo::Equip_Item, MessageInfo::Equip_Item_Auto, MessageInfo::Unequip_Item,
                             MessageInfo::Wear_XZB, MessageInfo::Equip_Enhance, MessageInfo::Levelup_XZB}) {
        EXPECT_EQ(waits(type), 0u) << "type " << type;
    }
    EXPECT_EQ(Package::getSelectedMaterials(), (std::vector<uint64_t>{5}))
        << "no strengthen panel to clear them";
    // The removal was in the middle of the batch, so its effect shows that the replies around it
    // did not stop the bag from being updated.
    EXPECT_EQ(bag()->getItemById(6), nullptr);
    EXPECT_NE(bag()->getItemById(5), nullptr);
    EXPECT_EQ(GuiManager::instance()->getPanel("GetItemPanel"), nullptr);
    // The resolve toast is the only text from the whole batch; the other replies pass without a
    // notice.
    EXPECT_EQ(toasts(), (std::vector<std::string>{"分解成功"})) << "the resolve panel is made for its result";
}

// A combining reply that succeeded while the list is open reloads it and
// shows the piece in the obtained popup on the top UI layer, from the real
// layout; a refused one, or one after the list closed, shows nothing.
TEST_F(PropertyItems, CombinedPieceShowsOverTheOpenList) {
    // Quality row 3 goes with the item's level 3 set below. Its txtColour "10:20:30" is expected
    // on the name as red 10, green 20, blue 30.
    loadTable(tbx::itemlistquality(),
              R"(datas { tbxid: 3 id: 3 txtColour: "10:20:30" miaoBianColour: "1:2" })");
    // SetUp's row for 903 has neither level nor name, and the popup needs both: the name for its
    // label and the level for the colour.
    loadTable(tbx::itemlistdata(), R"(datas { tbxid: 903 type: 25 addMax: 1 level: 3 name: "青龙甲" })");
    configure(loopservers::Config());
    logInRunning();
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    ASSERT_NE(top, nullptr);
    // Searches the layer's children afresh on each call, so popups that came or went since the
    // last call are counted correctly.
    auto popups = [top] {
        std::vector<NewEquipGetPanel*> found;
        for (engine::Node* child : top->getChildren()) {
            if (auto* popup = dynamic_cast<NewEquipGetPanel*>(child)) {
                found.push_back(popup);
            }
        }
        return found;
    };
    // Builds the encoded reply for a base id and a result, so the cases below differ in nothing
    // but the result and the state of the list.
    auto compose = [](uint32_t baseId, bool res) {
        equip::NewEquipCompose reply;
        reply.set_baseid(baseId), reply.set_res(res);
        return loopservers::protoCommand(reply);
    };
    RecordingNewEquipList* list = open<RecordingNewEquipList>();
    ASSERT_NE(list, nullptr);

    ASSERT_TRUE(deliver(compose(903, false)));
    EXPECT_TRUE(list->getCalls().empty());
    EXPECT_TRUE(popups().empty());

    ASSERT_TRUE(deliver(compose(903, true)));
    EXPECT_EQ(list->getCalls(), (std::vector<std::string>{"refreshTableView"}));
    std::vector<NewEquipGetPanel*> shown = popups();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getBaseId(), 903u);
    engine::Node* name = shown[0]->getMember("itemName");
    ASSERT_NE(name, nullptr) << "bound from the layout";
    EXPECT_EQ(item::textOf(name), "青龙甲");
    const engine::Color3B colour = name->getColor();
    EXPECT_EQ(std::vector<int>({colour.r, colour.g, colour.b}), std::vector<int>({10, 20, 30}));
    ASSERT_NE(shown[0]->getHead(), nullptr);
    // The icon and the name have to agree on the piece: both come from the reply's base id 903.
    EXPECT_EQ(shown[0]->getHead()->getItemId(), 903u);
    // Closing takes the popup off the layer, so shown[0] is not used again after this.
    shown[0]->clickClose();
    EXPECT_TRUE(popups().empty());

    // Exits before clearing, so that anything recorded on the way out is not taken for an answer
    // to the next reply.
    list->onExit();
    list->clearCalls();
    ASSERT_TRUE(deliver(compose(903, true)));
    EXPECT_TRUE(list->getCalls().empty());
    EXPECT_TRUE(popups().empty());
}

// What a panel's animation nodes show, in order: the critical multiple of
// "UI_equipcrit" (its tag-10 label), else "levelup".
std::vector<std::string> effectsOn(const engine::Node* panel) {
    std::vector<std::string> shown;
    for (engine::Node* child : panel->getChildren()) {
        // Panels have other children than effects. Those that are not animation nodes are passed
        // over, so layout nodes do not appear in the result.
        if (dynamic_cast<AnimateNode*>(child) == nullptr) {
            continue;
        }
        // A label under this tag marks a critical hit and its text is returned, such as "暴击X3" for
        // a multiple of 3. Without the label the node counts as a plain level-up.
        engine::Node* label = child->getChildByTag(NewEquipStrengthPanel::kCritLabelTag);
        shown.push_back(label != nullptr ? item::textOf(label) : std::string("levelup"));
    }
    return shown;
}

// The strengthening replies redraw the open strengthening panel and play its
// effect for a success, the one-key reply with the stat gain; a refused one
// only redraws. The refine replies redraw and play for 0 and tell why for 1
// and 2; a closed panel hears nothing.
TEST_F(PropertyItems, StrengthenAndRefineRepliesReachTheOpenPanels) {
    configure(loopservers::Config());
    logInRunning();
    RecordingNewEquipStrengthPanel* strength = open<RecordingNewEquipStrengthPanel>();
    RecordingNewEquipRefinePanel* refine = open<RecordingNewEquipRefinePanel>();
    ASSERT_NE(strength, nullptr);
    ASSERT_NE(refine, nullptr);
    auto enhance = [](bool res, uint32_t crit) {
        equip::NewEquipEnhance reply;
        reply.set_itemid(31), reply.set_res(res), reply.set_critnum(crit);
        return loopservers::protoCommand(reply);
    };
    auto autoEnhance = [](bool res, uint32_t crit) {
        equip::NewEquipAutoEnhance reply;
        reply.set_itemid(31), reply.set_res(res), reply.set_critnum(crit);
        return loopservers::protoCommand(reply);
    };
    auto refined = [](uint32_t ret) {
        equip::NewEquipRefine reply;
        reply.set_objid(31), reply.set_ret(ret);
        return loopservers::protoCommand(reply);
    };
    // One reply with all it may cause on both panels and in the toasts. Each case also lists what
    // must stay empty, so a reply that reaches the wrong panel fails.
    struct Case {
        const char* name;
        loopservers::Bytes reply;
        std::vector<std::string> strengthCalls;
        std::vector<std::string> strengthEffects;
        std::vector<std::string> refineCalls;
        std::vector<std::string> refineEffects;
        std::vector<std::string> toasts;
    };
    const std::vector<std::string> none;
    const std::vector<std::string> redraw{"updateBaseInfo"};
    // The refused level carries a multiple of 2 to show that the result decides: no effect plays
    // although a critical is given. The answer 3 is outside the known 0 to 2 and must cause
    // nothing.
    const Case cases[] = {
        {"critical 3", enhance(true, 3), redraw, {"暴击X3"}, none, none, none},
        {"plain level", enhance(true, 0), redraw, {"levelup"}, none, none, none},
        {"refused level", enhance(false, 2), redraw, none, none, none, none},
        {"one key",
         autoEnhance(true, 0),
         {"updateBaseInfo", "playPropChangeAni"},
         {"levelup"},
         none,
         none,
         none},
        {"one key refused", autoEnhance(false, 0), redraw, none, none, none, none},
        {"refined", refined(0), none, none, {"updataBaseInfo"}, {"levelup"}, none},
        {"too few materials", refined(1), none, none, none, none, {"主公您的材料不足"}},
        {"highest star", refined(2), none, none, none, none, {"主公装备已经精炼到最高等级了"}},
        {"unknown answer", refined(3), none, none, none, none, none},
    };
    for (const Case& c : cases) {
        // Adds the case's name to any failure inside the loop, since all cases share the same
        // checks.
        SCOPED_TRACE(c.name);
        strength->clearCalls();
        refine->clearCalls();
        // Effects stay on the panel as children. Without this the node from "critical 3" would
        // still be found in the "plain level" case.
        strength->removeAllChildrenWithCleanup(true);
        refine->removeAllChildrenWithCleanup(true);
        notifymanager::instance()->clear();
        ASSERT_TRUE(deliver(c.reply));
        EXPECT_EQ(strength->getCalls(), c.strengthCalls);
        EXPECT_EQ(effectsOn(strength), c.strengthEffects);
        EXPECT_EQ(refine->getCalls(), c.refineCalls);
        EXPECT_EQ(effectsOn(refine), c.refineEffects);
        EXPECT_EQ(toasts(), c.toasts);
    }

    strength->onExit();
    refine->onExit();
    strength->clearCalls();
    refine->clearCalls();
    notifymanager::instance()->clear();
    // Both replies would show on open panels, the first as a redraw and the second as a toast, so
    // empty logs prove that exited panels are left out.
    ASSERT_TRUE(deliver({enhance(true, 3), refined(1)}));
    EXPECT_TRUE(strength->getCalls().empty());
    EXPECT_TRUE(refine->getCalls().empty());
    EXPECT_TRUE(toasts().empty());
}

}  // namespace
