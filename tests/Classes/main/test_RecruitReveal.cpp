// The recruit reveal on the top UI layer, started by the recruit result the
// loopback gateway pushes, on the director's virtual clock: the one-card node
// of assets/layout filled from the tables, the card store and the bonds, the
// hero soul's pieces, the ten-card node, and the follow-up panel each opens
// when its "cardtoys11_begin" ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AnimateActionManager.h"
#include "BattleAnimateKinds.h"
#include "CardInfoLayer.h"
#include "Classes/app/AllShellServices.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/card/CardTestSupport.h"
#include "GachaEnd.h"
#include "GachaList.h"
#include "GachaQueRen.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "MonsterCardManager.h"
#include "RelationData.h"
#include "ShellUiServices.h"
#include "ShopAnimateKinds.h"
#include "TableCatalogue.h"
#include "TopUILayer.h"
#include "ZovGuiManager.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ControlButton.h"
#include "gachaSoulGet.h"
#include "gachadata.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "jiBan_data.pb.h"
#include "message.pb.h"
#include "support/PanelRecorders.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

using ZovTest::loadTable;

// Store ids and table ids are kept apart: 5001 names an owned card and 501 the unitdata row behind
// it. A check that finds 501 therefore shows that the lookup went through the card store.
constexpr uint64_t kHeroA = 5001;        // base 501, three completable bonds
constexpr uint64_t kLoneHero = 5006;     // base 506, no bonds
constexpr uint64_t kPaleHero = 5007;     // base 507, a colour text of two parts
constexpr uint64_t kUnknownCard = 9999;  // in no store
constexpr uint32_t kSoulGroup = 70;      // its item 930 stands for hero 501
// Its gacha row has item 0, so a card of this group is known by its store id alone.
constexpr uint32_t kHeroGroup = 71;

// The shell's services with the review mode and the login platform set.
class RevealServices : public app::test::AllShellServices {
  public:
    // The answers are read from plain fields at each call, so a test can change them between two
    // reveals without installing the services again.
    bool isReview() override { return review; }
    int loginPlatform() override { return platform; }
    bool review = false;
    int platform = 0;
};

// Notes the size of each result and then runs the real method, so the panel is still filled as
// usual.
class RecordingGachaEnd : public GachaEnd {
  public:
    void updataView(const msg::RecruitRes& result) override {
        shown.push_back(result.cardinfos_size());
        GachaEnd::updataView(result);
    }
    std::vector<int> shown;  // the cards of each result
};

// Keeps the item and the count as one text, such as "930x3", and does not build the head. The real
// initHeroHead has its own test, TheSoulPopUpOpensTheSoulsHero.
class RecordingSoulGet : public gachaSoulGet {
  public:
    void initHeroHead(int itemId, int count) override {
        heads.push_back(std::to_string(itemId) + "x" + std::to_string(count));
    }
    std::vector<std::string> heads;
};

// With these makers the panels opened by name are the recorders, which is why the tests can cast
// the result of getPanel to them.
void addTestPanels(ui::PanelMakers& makers) {
    ZovTest::addRecording<RecordingGachaEnd>(makers);
    ZovTest::addRecording<RecordingSoulGet>(makers);
}

// Type 1 is a hero, found through its store id; type 2 is a soul, found through its group and the
// gacha table, so its store id is passed as 0. The count shows up in the soul's pop-up.
msg::RecruitCardInfo card(uint32_t type, uint32_t group, uint64_t thisId, uint32_t num = 1) {
    msg::RecruitCardInfo info;
    info.set_type(type);
    info.set_cardid(group);
    info.set_thisid(thisId);
    info.set_num(num);
    return info;
}

// Gives each test the same small set of tables, a store of five cards and a logged-in session with
// an unlocked top layer. A test then pushes a result, moves the director's clock and looks at the
// children of that layer and at the panels opened by name.
class RecruitRevealTest : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() { setUpSuite(addTestPanels); }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        app::installAnimateNodes();
        // The services have to be saved before the fixture's own are installed, or the restore in
        // TearDown would put back these.
        _before = MainTest::saveMainServices();
        MainTest::installMainServices(&_services);
        // A soul is resolved in three steps: group 70 gives item 930, the item row gives hero 501,
        // and the unit row gives quality 4 and aptitude 88.
        loadTable(tbx::gachadata(),
                  "datas { tbxid: 70 id: 70 itemId: 930 } datas { tbxid: 71 id: 71 itemId: 0 }");
        // The soul's hero is its `id`; `item_id` is the item's own id again.
        loadTable(tbx::itemlistdata(),
                  R"(datas { tbxid: 930 item_id: 930 id: 501 name: "甲之魂" type: 12 })");
        // Heroes 506 and 507 borrow the art of 501, so one picture frame serves all three. Row 503
        // leaves out naturalGift, which then reads as 0, and only 502 has firstInfo 0, the value
        // that keeps the details off the panel stack.
        loadTable(tbx::unitdata(), R"(
            datas { tbxid: 501 id: 501 name: "甲" quality: 4 artRes: "U_501" naturalGift: 88 firstInfo: 1 }
            datas { tbxid: 502 id: 502 name: "乙" quality: 4 artRes: "U_502" firstInfo: 0 }
            datas { tbxid: 503 id: 503 name: "丙" quality: 3 artRes: "U_503" firstInfo: 1 }
            datas { tbxid: 506 id: 506 name: "丁" quality: 4 artRes: "U_501" naturalGift: 70 firstInfo: 1 }
            datas { tbxid: 507 id: 507 name: "戊" quality: 2 artRes: "U_501" naturalGift: 60 firstInfo: 1 })");
        // Row 2 is the odd one: its text colour has two parts where a colour needs three, and its
        // stroke colour is empty. Hero 507 has this quality and uses it.
        loadTable(tbx::itemlistquality(), R"(
            datas { tbxid: 2 id: 2 txtColour: "9:9" miaoBianColour: "" }
            datas { tbxid: 3 id: 3 txtColour: "1:2:3" miaoBianColour: "4:5:6" }
            datas { tbxid: 4 id: 4 txtColour: "255:200:10" miaoBianColour: "10:20:30" })");
        loadTable(tbx::unitquality(), R"(
            datas { tbxid: 2 id: 2 cardBack: "back_2.png" }
            datas { tbxid: 3 id: 3 cardBack: "back_3.png" }
            datas { tbxid: 4 id: 4 cardBack: "back_4.png" })");
        // Three bonds of 501 whose heroes are all owned, and one with a
        // hero nobody owns.
        loadTable(tbx::jiBan_data(), R"(
            datas { tbxid: 1 jiBanID: 1 wuJiangIncluding: "501;502" }
            datas { tbxid: 2 jiBanID: 2 wuJiangIncluding: "501;503" }
            datas { tbxid: 3 jiBanID: 3 wuJiangIncluding: "501;502;503" }
            datas { tbxid: 4 jiBanID: 4 wuJiangIncluding: "501;508" })");
        // Bonds gathered for an earlier test are dropped, so that the next use works from the rows
        // just loaded.
        RelationData::destroy();
        // Each entry pairs a store id with its unit row. Hero 508 is left out on purpose, which
        // keeps the bond "501;508" from ever being complete.
        const std::vector<uint8_t> list = CardTest::cardList(
            50, {CardTest::Card{kHeroA, 501}, CardTest::Card{5002, 502}, CardTest::Card{5003, 503},
                 CardTest::Card{kLoneHero, 506}, CardTest::Card{kPaleHero, 507}});
        ASSERT_TRUE(MonsterCardManager::instance()->initData(list.data(), list.size()));
        addFrames({"U_501_DT.png", "back_2.png", "back_3.png", "back_4.png"});
        configure(loopservers::Config());
        logInRunning();
        pumpFor(60);
        // A scene switch still pending lands on the next frame.
        engine::Director::getInstance()->mainLoop(0.0f);
        ASSERT_NE(top(), nullptr);
        // Several tests watch the lock change, so each starts from the unlocked state.
        top()->setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
        // Notices left by the login would break the checks that expect no notice or read the first
        // one.
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        ZovGuiManager* registry = ZovGuiManager::registry();
        // The stack is emptied before the panels are removed by name, so that it does not go on
        // listing a details panel that is gone.
        while (!registry->getPanelStack().empty()) {
            registry->popPanel();
        }
        for (const char* name : {"CardInfoLayer", "GachaEnd", "gachaSoulGet"}) {
            GuiManager::instance()->removePanel(name);
        }
        // The installed services are a member of this fixture and end with it, so the saved ones
        // must be back before that.
        _before.restore();
        MonsterCardManager::destroy();
        RelationData::destroy();
        PropertyRoadTest::TearDown();
    }

    // Registers a frame under each name, all cut from one white 4 by 4 texture. The tests need the
    // names to resolve and no real artwork.
    static void addFrames(const std::vector<std::string>& names) {
        auto* image = new engine::Image();
        const std::vector<unsigned char> pixels(4 * 4 * 4, 255);
        EXPECT_TRUE(image->initWithRawData(pixels.data(), 4, 4));
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
        // Balances the new above; the texture has been made by now and the image is no longer
        // needed here.
        image->release();
        for (const std::string& name : names) {
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::create(texture, engine::Rect(0, 0, 4, 4), false, engine::Vec2(0, 0),
                                            engine::Size(4, 4)),
                name);
        }
    }
    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->findSpriteFrame(name);
    }

    // The gateway pushes the recruit result.
    void push(const std::vector<msg::RecruitCardInfo>& cards) {
        // Sends the result as a gateway command, so the client's own reply handling starts the
        // reveal instead of a direct call to the layer.
        msg::RecruitRes result;
        result.set_failtype(0);
        for (const msg::RecruitCardInfo& c : cards) {
            *result.add_cardinfos() = c;
        }
        ASSERT_TRUE(deliver(loopservers::protoCommand(result)));
    }

    static TopUILayer* top() { return dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer()); }
    // Frames of 1/64 s on the director's clock, at least `seconds`.
    static void advance(float seconds) {
        // The small amount taken off keeps a product that lands just above a whole number from
        // costing one more frame. 1.25 s gives exactly 80 frames, while 2.1 s is 134.4 and runs
        // 135.
        for (int frames = static_cast<int>(std::ceil(seconds * 64.0f - 0.001f)); frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }
    template <class T>
    static T* childOf(engine::Node* parent) {
        // Looks at direct children only and returns the first of the type, or null. An old node
        // must therefore be gone before a new one of the same type is looked up.
        for (engine::Node* child : parent->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child)) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    static T* tagged(engine::Node* node, int tag) {
        // Gives null both when no child has the tag and when the child is of another type.
        return dynamic_cast<T*>(node->getChildByTag(tag));
    }
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& entry : notifymanager::instance()->waiting()) {
            out.push_back(entry.text);
        }
        return out;
    }
    // Null until a reveal or a touched head has opened the details.
    static CardInfoLayer* details() {
        return dynamic_cast<CardInfoLayer*>(GuiManager::instance()->getPanel("CardInfoLayer"));
    }

    RevealServices _services;
    MainTest::SavedMainServices _before;
};

TEST_F(RecruitRevealTest, OneHeroCardIsFilledFromItsRowsAndBondsThenOpensItsDetails) {
    push({card(1, kHeroGroup, kHeroA)});
    auto* node = childOf<SkillAnimateNode>(top());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node, top()->getRevealNode());
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, node->getEventLockMode()) << "the reveal takes every touch";
    EXPECT_EQ(501, node->getCardBaseId());
    EXPECT_EQ(4, node->getCardType());
    // The picture's name is the row's artRes followed by "_DT.png".
    EXPECT_TRUE(tagged<engine::Sprite>(node, 2)->isFrameDisplayed(frame("U_501_DT.png")));
    EXPECT_TRUE(
        tagged<engine::Sprite>(tagged<engine::Node>(node, 1), 1)->isFrameDisplayed(frame("back_4.png")));
    auto* name = tagged<engine::LabelTTF>(node, 3);
    EXPECT_EQ("甲", name->getString());
    EXPECT_EQ(engine::Color3B(255, 200, 10), name->getColor());
    EXPECT_TRUE(name->isStrokeEnabled());
    EXPECT_EQ(engine::Color3B(10, 20, 30), name->getStrokeColor());
    EXPECT_EQ("资质:88", tagged<engine::LabelTTF>(node, 4)->getString());
    auto* bonds = tagged<engine::LabelTTF>(node, 5);
    EXPECT_TRUE(bonds->isVisible());
    // The three complete bonds name 501 and 502, 501 and 503, and all three heroes. Each name is
    // listed once, and the bond with 508 adds nothing because nobody owns that hero.
    EXPECT_EQ("（可触发羁绊的武将：甲,乙,丙）", bonds->getString());
    EXPECT_TRUE(toasts().empty());

    // Locked by hand, so that the unlocked state found below must come from the end of the
    // opening.
    top()->setEventLockMode(engine::Node::EVENT_LOCK_ALL);
    // This runs 122 frames, or 1.906 s, and the next call adds 13 to reach 2.109 s. The opening's
    // end has to fall between the two.
    advance(1.9f);
    EXPECT_EQ(nullptr, details()) << "the details wait for the card to turn over";
    advance(0.2f);
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, top()->getEventLockMode());
    CardInfoLayer* info = details();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(501u, info->getBaseId());
    EXPECT_EQ(1, info->getKind());
    EXPECT_TRUE(info->isShareMode());
    EXPECT_EQ(top(), info->getParent()) << "pushed on the panel stack";
    EXPECT_EQ(info, ZovGuiManager::registry()->getPanelStack().back());
    EXPECT_EQ(engine::Vec2(top()->getContentSize().width / 2, top()->getContentSize().height / 2),
              info->getPosition());
    // The timeline removes the node by itself, so a few more frames pass before the layer is
    // checked for it.
    advance(0.1f);
    EXPECT_EQ(nullptr, childOf<SkillAnimateNode>(top())) << "the one-shot timeline took the node off";
    EXPECT_EQ(nullptr, top()->getRevealNode());
}

TEST_F(RecruitRevealTest, TheDetailsShareOnlyOutsideReviewAboveQualityThreeOffPlatformThree) {
    // The first row meets every condition for sharing, and the next three each break one: review
    // mode, platform 3, and quality 3 through card 5003. The last row shares but has firstInfo 0,
    // so the details exist without being put on the layer.
    struct Case {
        uint64_t card;
        bool review;
        int platform;
        bool share;
        bool pushed;  // firstInfo not 0
    } const cases[] = {
        {kHeroA, false, 0, true, true}, {kHeroA, true, 0, false, true}, {kHeroA, false, 3, false, true},
        {5003, false, 0, false, true},  {5002, false, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.card) + " review " + std::to_string(c.review) + " platform " +
                     std::to_string(c.platform));
        _services.review = c.review;
        _services.platform = c.platform;
        ZovGuiManager* registry = ZovGuiManager::registry();
        // The details of the case before must leave both the stack and the manager, or the lookup
        // below could find that panel instead of the new one.
        while (!registry->getPanelStack().empty()) {
            registry->popPanel();
        }
        GuiManager::instance()->removePanel("CardInfoLayer");
        push({card(1, kHeroGroup, c.card)});
        advance(2.1f);
        CardInfoLayer* info = details();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(c.card == kHeroA ? 501u : (c.card == 5003 ? 503u : 502u), info->getBaseId());
        EXPECT_EQ(c.share, info->isShareMode());
        // A panel that is created but not pushed has no parent on the top layer, which is how the
        // two cases are told apart.
        EXPECT_EQ(c.pushed, info->getParent() == top());
    }
}

TEST_F(RecruitRevealTest, LabelsWithoutBondsOrAFullColourKeepTheLayouts) {
    push({card(1, kHeroGroup, kLoneHero)});
    auto* node = childOf<SkillAnimateNode>(top());
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(tagged<engine::LabelTTF>(node, 5)->isVisible()) << "no bond to complete";
    EXPECT_EQ("资质:70", tagged<engine::LabelTTF>(node, 4)->getString());
    // childOf returns the first match, so the first reveal has to go before the second is looked
    // up.
    node->removeFromParent();

    push({card(1, kHeroGroup, kPaleHero)});
    node = childOf<SkillAnimateNode>(top());
    ASSERT_NE(node, nullptr);
    auto* name = tagged<engine::LabelTTF>(node, 3);
    EXPECT_EQ("戊", name->getString());
    // The dark grey is the layout's own colour: a text that does not give three parts leaves the
    // label untouched instead of setting black.
    EXPECT_EQ(engine::Color3B(40, 40, 40), name->getColor()) << "\"9:9\" has two parts";
    EXPECT_FALSE(name->isStrokeEnabled());
    EXPECT_TRUE(
        tagged<engine::Sprite>(tagged<engine::Node>(node, 1), 1)->isFrameDisplayed(frame("back_2.png")));
}

TEST_F(RecruitRevealTest, AHeroSoulShowsItsItemBreaksIntoPiecesAndOpensTheSoulPopUp) {
    // Three pieces of a soul. The store id is 0, so the name and the hero can come only from the
    // group.
    push({card(2, kSoulGroup, 0, 3)});
    auto* node = childOf<SkillAnimateNode>(top());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ("甲之魂", tagged<engine::LabelTTF>(node, 3)->getString());
    EXPECT_EQ("资质:88", tagged<engine::LabelTTF>(node, 4)->getString()) << "the item's hero";
    EXPECT_FALSE(tagged<engine::LabelTTF>(node, 5)->isVisible());
    // The pieces arrive as one more child of the node, so the count before them is the mark to
    // compare with.
    const size_t before = node->getChildrenCount();
    // These 80 frames end at 1.25 s, just short of the pieces; the four frames of the next step
    // end at 1.3125 s, just past them.
    advance(1.25f);
    EXPECT_EQ(before, node->getChildrenCount());
    advance(0.05f);
    ASSERT_EQ(before + 1, node->getChildrenCount()) << "the pieces 1.27 s on";
    advance(0.8f);
    auto* soul = dynamic_cast<RecordingSoulGet*>(GuiManager::instance()->getPanel("gachaSoulGet"));
    ASSERT_NE(soul, nullptr);
    // The pop-up is given the item's id and the count from the result, and not the hero's id 501.
    EXPECT_EQ(std::vector<std::string>{"930x3"}, soul->heads);
    EXPECT_EQ(top(), soul->getParent());
    EXPECT_EQ(nullptr, details());
}

TEST_F(RecruitRevealTest, EmptiedBeforeThePiecesTheLayerAddsNone) {
    push({card(2, kSoulGroup, 0, 1)});
    ASSERT_NE(top()->getRevealNode(), nullptr);
    advance(0.5f);
    // A bottom-bar click empties the layer; the node goes with it.
    top()->removeAllChildrenWithCleanup(true);
    // The layer must forget the node together with its children, since the step that adds the
    // pieces is still to come and would otherwise use a node that is gone.
    EXPECT_EQ(nullptr, top()->getRevealNode());
    // Together with the first half second this reaches 1.5 s, past the time at which the pieces
    // would have been added.
    advance(1.0f);
    EXPECT_TRUE(top()->getChildren().empty());
    EXPECT_EQ(nullptr, GuiManager::instance()->getPanel("gachaSoulGet"));
}

TEST_F(RecruitRevealTest, TenCardsPlayTheTenCardNodeThenTheResultPanel) {
    std::vector<msg::RecruitCardInfo> ten;
    for (int i = 0; i < 10; ++i) {
        ten.push_back(card(1, kHeroGroup, kHeroA));
    }
    // The number of cards chooses the node: ten cards give the ten-card node and none of the
    // one-card type.
    push(ten);
    EXPECT_EQ(nullptr, childOf<SkillAnimateNode>(top()));
    auto* node = childOf<EleCardAnimateNode>(top());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(10, node->getCardsData().cardinfos_size());
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, node->getEventLockMode());
    // This opening is over sooner than that of a single card, within 80 frames instead of about
    // two seconds.
    advance(1.25f);
    auto* end = dynamic_cast<RecordingGachaEnd*>(GuiManager::instance()->getPanel("GachaEnd"));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(std::vector<int>{10}, end->shown);
    EXPECT_EQ(top(), end->getParent());
    EXPECT_EQ(nullptr, details());
}

TEST_F(RecruitRevealTest, AnUnknownCardShowsTheEmptyRowAndNoDetails) {
    push({card(1, kHeroGroup, kUnknownCard)});
    auto* node = childOf<SkillAnimateNode>(top());
    ASSERT_NE(node, nullptr);
    // The store does not know the card, so there is no base id to look up and the fields of an
    // empty row are shown: no name and aptitude 0.
    EXPECT_EQ("", tagged<engine::LabelTTF>(node, 3)->getString());
    EXPECT_EQ("资质:0", tagged<engine::LabelTTF>(node, 4)->getString());
    const std::vector<std::string> told = toasts();
    ASSERT_FALSE(told.empty());
    // With an empty artRes only the fixed ending of the picture's name is left, and the notice
    // shows just that.
    EXPECT_EQ("_DT.png", told[0]) << "the missing picture is named";
    advance(2.1f);
    CardInfoLayer* info = details();
    // Two outcomes are accepted: no panel at all, or one without a hero that was never put on the
    // layer.
    EXPECT_TRUE(info == nullptr || (info->getBaseId() == 0 && info->getParent() == nullptr));
}

TEST_F(RecruitRevealTest, AResultWithoutCardsReadsNoCardAndEndsOnTheResultPanel) {
    // The recruit reply reveals no empty result; the layer's own rule.
    top()->beginGachaAnimate(msg::RecruitRes());
    auto* node = childOf<SkillAnimateNode>(top());
    ASSERT_NE(node, nullptr);
    // An unknown card still writes "资质:0" here; the empty label shows that the filling step did
    // not run at all.
    EXPECT_EQ("", tagged<engine::LabelTTF>(node, 4)->getString()) << "no card to fill it from";
    EXPECT_FALSE(tagged<engine::LabelTTF>(node, 5)->isVisible());
    advance(2.1f);
    auto* end = dynamic_cast<RecordingGachaEnd*>(GuiManager::instance()->getPanel("GachaEnd"));
    ASSERT_NE(end, nullptr);
    // Only a result of exactly one card leads to the details or the soul pop-up, so an empty one
    // ends on the result panel, which is handed zero cards.
    EXPECT_EQ(std::vector<int>{0}, end->shown);
}

TEST_F(RecruitRevealTest, OnlyTheOpeningsEndActsAndAnUnbuildableNodeShowsNothing) {
    // The lock serves as the marker: the end of the opening would release it, so finding it still
    // set shows that the other sequence's name was ignored.
    top()->setEventLockMode(engine::Node::EVENT_LOCK_ALL);
    top()->completedAnimationSequenceNamed(nullptr, "cardtoys_piece", false, false);
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, top()->getEventLockMode());
    EXPECT_EQ(nullptr, GuiManager::instance()->getPanel("GachaEnd"));
    top()->setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);

    // Without the node makers the reveal cannot build its node. It must then leave neither a child
    // on the layer nor a node to remember.
    app::releaseAnimateNodes();
    push({card(1, kHeroGroup, kHeroA)});
    EXPECT_TRUE(top()->getChildren().empty());
    EXPECT_EQ(nullptr, top()->getRevealNode());
    // The makers are not part of the test object, so they are put back here and not left missing.
    app::installAnimateNodes();
}

// The ten-card node built from its layout, off the scene so that its
// timeline waits: the test calls its key frames itself.
EleCardAnimateNode* tenCardNode() {
    engine::AnimationManager* manager = nullptr;
    AnimateNode* node =
        AnimateActionManager::instance()->createAniNode("cardtoys_11", "EleCardAnimateNode", &manager);
    return dynamic_cast<EleCardAnimateNode*>(node);
}

// The same message that push() sends, for the tests that hand it straight to a node or a panel.
msg::RecruitRes resultOf(const std::vector<msg::RecruitCardInfo>& cards) {
    msg::RecruitRes result;
    result.set_failtype(0);
    for (const msg::RecruitCardInfo& c : cards) {
        *result.add_cardinfos() = c;
    }
    return result;
}

TEST_F(RecruitRevealTest, ElevenCardsShowTheirBacksAndRevealInOrder) {
    // The first five cards differ in hero, kind or quality, and the loop below fills up to eleven
    // with copies of the first.
    std::vector<msg::RecruitCardInfo> cards = {card(1, kHeroGroup, kHeroA), card(1, kHeroGroup, kLoneHero),
                                               card(2, kSoulGroup, 0, 1), card(1, kHeroGroup, kPaleHero),
                                               card(1, kHeroGroup, 5003)};
    while (cards.size() < 11) {
        cards.push_back(card(1, kHeroGroup, kHeroA));
    }
    EleCardAnimateNode* node = tenCardNode();
    ASSERT_NE(node, nullptr);
    node->retain();
    // All the backs are set here, before any card is revealed, each from the quality of its own
    // card.
    node->setCardsData(resultOf(cards));
    // The entry for the soul is null, so its back is only required to exist and its picture is not
    // compared.
    const char* const backs[] = {"back_4.png", "back_4.png", nullptr, "back_2.png", "back_3.png"};
    for (int i = 0; i < EleCardAnimateNode::kBacks; ++i) {
        auto* back = dynamic_cast<engine::Sprite*>(node->getMember("m_pCardSprite" + std::to_string(i)));
        ASSERT_NE(back, nullptr) << i;
        const char* name = i < 5 ? backs[i] : "back_4.png";
        if (name != nullptr) {
            EXPECT_TRUE(back->isFrameDisplayed(frame(name))) << i;
        }
    }
    engine::Node* bonds = node->getMember("reLationLabel");
    auto* name = dynamic_cast<engine::LabelTTF*>(node->getMember("m_pHeroNameLabel"));
    ASSERT_NE(bonds, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(bonds->isVisible());

    // What each of the first five cards must show. The soul takes its quality and aptitude from
    // hero 501 but shows no bonds, and the shine goes with quality 4 and not with 2 or 3.
    struct Reveal {
        const char* name;
        const char* aptitude;
        bool bonds;
        int quality;
        bool shine;
    } const reveals[] = {
        {"甲", "资质:88", true, 4, true},      {"丁", "资质:70", false, 4, true},
        {"甲之魂", "资质:88", false, 4, true},  // the soul's hero, the item's name
        {"戊", "资质:60", false, 2, false},    {"丙", "资质:0", true, 3, false},
    };
    for (int i = 0; i < 11; ++i) {
        // Cards from the sixth on are copies of the first and share its expectations.
        const Reveal& r = i < 5 ? reveals[i] : reveals[0];
        SCOPED_TRACE(i);
        // This key frame turns over the next card and moves the index on, so after the card at i =
        // 0 the index is 1: it counts the cards already shown.
        node->playEffectCallback1();
        EXPECT_EQ(i + 1, node->getRevealIndex());
        EXPECT_EQ(r.name, name->getString());
        EXPECT_EQ(r.aptitude, ui::textOf(node->getMember("ziZhi")));
        EXPECT_EQ(r.bonds, bonds->isVisible());
        EXPECT_EQ(r.quality, node->getQuality());
        ASSERT_NE(node->getFlashNode(), nullptr) << "a flash on every card";
        ASSERT_NE(node->getPieceNode(), nullptr);
        EXPECT_EQ(i == 2, node->getPieceNode()->isVisible() && i == 2) << "the pieces of the soul";
        // Counted between the two key frames, so the flash and the pieces belonging to the first
        // one are not mistaken for the shine of the second.
        const size_t before = node->getChildrenCount();
        node->playEffectCallback2();
        EXPECT_EQ(before + (r.shine ? 1 : 0), node->getChildrenCount()) << "the shine above quality 3";
    }
    // The eleventh card is hero 501 again, so its bonds are on the label; the wording before the
    // names is shorter than on the one-card node.
    EXPECT_EQ("（羁绊的武将：甲,乙,丙）", ui::textOf(bonds));
    const size_t children = node->getChildrenCount();
    // A twelfth call finds no card left. It must not move the index, change the name or add a
    // child.
    node->playEffectCallback1();
    EXPECT_EQ(11, node->getRevealIndex()) << "after the last card nothing changes";
    EXPECT_EQ("甲", name->getString());
    EXPECT_EQ(children, node->getChildrenCount());
    node->release();
}

TEST_F(RecruitRevealTest, AColourOfTwoPartsKeepsTheNamesColour) {
    EleCardAnimateNode* node = tenCardNode();
    ASSERT_NE(node, nullptr);
    node->retain();
    // The order matters: the first card sets a colour, and the second has none that can be read.
    node->setCardsData(resultOf({card(1, kHeroGroup, kHeroA), card(1, kHeroGroup, kPaleHero)}));
    auto* name = dynamic_cast<engine::LabelTTF*>(node->getMember("m_pHeroNameLabel"));
    ASSERT_NE(name, nullptr);
    node->playEffectCallback1();
    EXPECT_EQ(engine::Color3B(255, 200, 10), name->getColor());
    node->playEffectCallback1();
    // One label serves all the cards in turn, so it keeps the colour of the card before, where the
    // one-card node falls back on its layout's colour.
    EXPECT_EQ(engine::Color3B(255, 200, 10), name->getColor()) << "\"9:9\" is not a colour";
    node->release();
}

TEST_F(RecruitRevealTest, TheResultPanelShowsTheCardsAndTheFooterOfThePlatform) {
    // Sharing is offered on platforms 1 and 2 outside review mode. In every other case here the
    // plain OK button stands in its place, so exactly one of the two is visible.
    struct Case {
        bool review;
        int platform;
        bool share;
    } const cases[] = {{false, 1, true}, {false, 2, true}, {true, 1, false}, {false, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.review) + " " + std::to_string(c.platform));
        _services.review = c.review;
        _services.platform = c.platform;
        // The panel is made anew for each case, so that it takes the review mode and the platform
        // just set.
        GuiManager::instance()->removePanel("GachaEnd");
        auto* end = dynamic_cast<GachaEnd*>(GuiManager::instance()->createPanel("GachaEnd"));
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, end->getEventLockMode());
        EXPECT_EQ(c.share, end->getMember("m_pShareNode")->isVisible());
        EXPECT_EQ(!c.share, end->getMember("m_pOkBtnNode")->isVisible());
    }
    auto* end = dynamic_cast<GachaEnd*>(GuiManager::instance()->getPanel("GachaEnd"));
    // Icons are added after the children of the layout, so this count is also the index of the
    // first icon.
    const size_t before = end->getChildrenCount();
    end->updataView(
        resultOf({card(1, kHeroGroup, kHeroA), card(2, kSoulGroup, 0, 2), card(3, kHeroGroup, 0)}));
    ASSERT_EQ(before + 2, end->getChildrenCount()) << "an icon for the hero and the soul, none for kind 3";
    // The slots are tagged from 11 on, and the icons take them in the order of the cards: the hero
    // gets 11 and the soul 12.
    const engine::Node* slots = end->getChildByTag(1)->getChildByTag(1);
    EXPECT_EQ(slots->getChildByTag(11)->getPosition(), end->getChildren()[before]->getPosition());
    EXPECT_EQ(slots->getChildByTag(12)->getPosition(), end->getChildren()[before + 1]->getPosition());
    // A second result replaces the first: one icon is left and not three.
    end->updataView(resultOf({card(1, kHeroGroup, kHeroA)}));
    EXPECT_EQ(before + 1, end->getChildrenCount()) << "the last result's icons are gone";

    // Touching the soul opens its hero's details, not the item's.
    end->heroHeaderWithIdxAndItem(930, true);
    ASSERT_NE(details(), nullptr);
    EXPECT_EQ(501u, details()->getBaseId());

    auto* share = dynamic_cast<engine::ControlButton*>(end->getMember("m_pShareBtn"));
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->isEnabled());
    // Posted as a notification, since the panel listens for the finished share instead of being
    // called. The second one shows that hearing it again does not switch the button back on.
    engine::NotificationCenter::getInstance()->postNotification("GAME_SHARE_OK");
    EXPECT_FALSE(share->isEnabled());
    engine::NotificationCenter::getInstance()->postNotification("GAME_SHARE_OK");
    EXPECT_FALSE(share->isEnabled()) << "stays disabled";
}

TEST_F(RecruitRevealTest, DrawingAgainWithoutTheListAsksForElevenDraws) {
    // Placed on the top layer first, so that losing its parent shows that the press closed it.
    top()->addChild(GuiManager::instance()->createPanel("GachaEnd"));
    auto* end = dynamic_cast<GachaEnd*>(GuiManager::instance()->getPanel("GachaEnd"));
    ASSERT_NE(end, nullptr);
    end->pressButton(GachaEnd::kAgainTag);
    EXPECT_EQ(nullptr, end->getParent()) << "the result panel goes";
    GachaQueRen* confirm = nullptr;
    // The confirmation is looked for among the layer's children, which also shows that it was
    // opened there; the first match is kept.
    for (engine::Node* child : top()->getChildren()) {
        confirm = confirm != nullptr ? confirm : dynamic_cast<GachaQueRen*>(child);
    }
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(GachaList::kElevenKind, confirm->getGachaType());
    EXPECT_TRUE(confirm->isModal());
}

TEST_F(RecruitRevealTest, TheSoulPopUpOpensTheSoulsHero) {
    auto* soul = ZovGuiManager::createPanelOnly<gachaSoulGet>();
    ASSERT_NE(soul, nullptr);
    soul->retain();
    // The qualified call runs the real method even if the panel made here is the recorder, whose
    // override would leave the head node empty.
    soul->gachaSoulGet::initHeroHead(930, 3);
    ASSERT_EQ(1u, soul->getMember("m_pHeadNode")->getChildrenCount());
    EXPECT_NE(nullptr, dynamic_cast<HeroHeader*>(soul->getMember("m_pHeadNode")->getChildren()[0]));
    // The head reports item 930, and the pop-up has to turn it into hero 501 before it opens the
    // details.
    soul->heroHeaderWithIdxAndItem(930, true);
    ASSERT_NE(details(), nullptr);
    EXPECT_EQ(501u, details()->getBaseId());
    EXPECT_EQ(1, details()->getKind());
    soul->release();
}

}  // namespace
