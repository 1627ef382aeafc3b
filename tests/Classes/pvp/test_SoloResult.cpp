// The solo ride's result panel over a logged-in session against the loopback
// gateway: a fought stage's copy.QianLiReward, byte for byte, reaches the
// battle's action queue through the real dungeon handler while stage 101 is
// up and the shell opens the panel on its fixture layout; a sweep's
// copy.QianLiRaid opens it over the current screen.
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/text_format.h>

#include <string>
#include <vector>

#include "BattleControl.h"
#include "BattleScene.h"
#include "Classes/battle/RoundTestSupport.h"
#include "Classes/net/LoginRoadFixture.h"
#include "GameScene.h"
#include "HeroHeader.h"
#include "PanelAnimation.h"
#include "QianLi_data.pb.h"
#include "ShellUiServices.h"
#include "SoloBattleEnd.h"
#include "SoloPassData.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "copy.pb.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "gamedata.h"
#include "support/HomeCityRows.h"
#include "support/TableLoad.h"

namespace {

using loopservers::Bytes;

// Builds a serialized reply for the loopback gateway, then checks the result panel by its slots,
// labels and running timeline. SetUp loads the stage row, drops the solo store so that it is
// rebuilt from that row, and only then logs in. The fought test starts stage 101 before it sends
// its reply; the sweep test sends its reply with no stage running. Both then pump until the panel
// has a parent, and read the one instance the GUI manager holds, which TearDown detaches and
// removes for the next test.
template <class Message>
Bytes reply(const std::string& text) {
    Message message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
    return loopservers::protoCommand(message);
}

class SoloResultTest : public LoginRoadTest {
  protected:
    static void SetUpTestSuite() {
        setUpSuite(nullptr);
        app::addAllPanelMakers(GuiManager::instance()->panelMakers());
        GuiManager::instance()->init();
    }

    void SetUp() override {
        LoginRoadTest::SetUp();
        RoundTest::loadTables();
        ZovTest::loadHomeCityRows();  // the city a log-in lands on
        // One row whose tbxid and MapId are both 101, so the id in the replies' `mapid` finds the
        // same stage whichever of the two it is looked up by.
        ZovTest::loadWholeTable(tbx::QianLi_data(), "datas { tbxid: 101 MapId: 101 }");
        SoloPassData::destroy();
        useSignIn(SignIn::Platform);
        ASSERT_TRUE(logIn());
        // Log-in may leave panels queued or a panel name set. Both are cleared so that the later
        // checks on the open panel and on getPassPanelName() see what the test itself caused.
        GuiManager::instance()->clearPanelQueue();
        gamedata::instance()->setPassPanelName("");
        GuiManager::instance()->switchToScene("GameMainUi");
        engine::Director::getInstance()->mainLoop(0.0f);
    }
    // The battle is cleared first. The panel is then taken off its parent before its name is
    // removed, because getPanel() finds it by that name.
    void TearDown() override {
        BattleControl::instance()->clearWhenNetError();
        GuiManager::instance()->clearPanelQueue();
        if (Panel* end = GuiManager::instance()->getPanel("SoloBattleEnd")) {
            end->removeFromParent();
        }
        GuiManager::instance()->removePanel("SoloBattleEnd");
        LoginRoadTest::TearDown();
        SoloPassData::destroy();
    }

    // Stage 101 started on the battle scene, as the map message starts it.
    static void startStage() {
        GuiManager::instance()->switchToScene(GuiManager::kBattleScene);
        engine::Director::getInstance()->mainLoop(0.0f);
        BattleControl* control = BattleControl::instance();
        // The battle scene is created when the control has none. createSceneMap() has to come
        // before initWithMapData(), which is called on the game scene without a null check.
        if (control->getBattleScene() == nullptr) {
            control->setBattleScene(BattleScene::create());
        }
        control->createSceneMap(101);
        control->getGameScene()->initWithMapData(RoundTest::stage(101));
        control->gameStart();
        control->setMapId(101);
    }

    // Waits for a parent as well as for registration, since a closed panel can still be
    // registered: the sweep test reads its panel after clickClose() and finds no parent. A null
    // result means that the last lookup found no panel.
    static SoloBattleEnd* waitForEnd() {
        SoloBattleEnd* panel = nullptr;
        pumpUntil([&panel] {
            panel = ZovGuiManager::getPanel<SoloBattleEnd>();
            return panel != nullptr && panel->getParent() != nullptr;
        });
        return panel;
    }
    // The items of the slots 1 to 8 (0 for an empty one) and the labels' texts.
    static std::vector<unsigned> icons(SoloBattleEnd* panel) {
        std::vector<unsigned> items;
        for (int k = 1; k <= 8; ++k) {
            engine::Node* slot = panel->getMember("rewardRoot")->getChildByTag(k);
            // An icon sits in its slot under tag 1. A missing slot, a missing icon and a child of
            // another type all give 0, so the vector has eight entries and an icon left from an
            // earlier result shows up in its place.
            auto* head = slot != nullptr ? dynamic_cast<HeroHeader*>(slot->getChildByTag(1)) : nullptr;
            items.push_back(head != nullptr ? head->getItemId() : 0);
        }
        return items;
    }
    // Searches the node and then its children, depth first, for an exact text: "4" is not found in
    // a label reading "14". Visibility plays no part.
    static bool hasLabel(engine::Node* node, const std::string& text) {
        if (auto* label = dynamic_cast<engine::LabelTTF*>(node);
            label != nullptr && label->getString() == text) {
            return true;
        }
        for (engine::Node* child : node->getChildren()) {
            if (hasLabel(child, text)) {
                return true;
            }
        }
        return false;
    }
    static std::string timeline(SoloBattleEnd* panel) {
        engine::AnimationManager* manager = panel->getPanelAnimation()->GetAnimationMgr();
        return manager != nullptr ? manager->getRunningSequenceName() : "(no timelines)";
    }
};

TEST_F(SoloResultTest, AFoughtStagesResultShowsARepeatedItemOnceAndLeavesForTheEntrysPanel) {
    startStage();
    getSoloPassData()->setEnterSoloBatterType(2);  // entered from a material source list
    // Item 900 comes twice, with 4 and then 7. The first entry takes slot 1 and the later one adds
    // neither a slot nor to the count, so two icons remain and the count stays 4.
    _gateway->send({reply<copy::QianLiReward>(
        "data { mapid: 101 star: 2 } items { objid: 900 objnum: 4 } items { objid: 901 objnum: 1 }"
        " items { objid: 900 objnum: 7 } is_double: false")});
    SoloBattleEnd* end = waitForEnd();
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->isFought());
    EXPECT_EQ(end->getMapId(), 101u);
    EXPECT_EQ(timeline(end), "2s");
    EXPECT_EQ(icons(end), (std::vector<unsigned>{900, 901, 0, 0, 0, 0, 0, 0}));
    engine::Node* first = end->getMember("rewardRoot")->getChildByTag(1);
    EXPECT_TRUE(hasLabel(first, "4")) << "the first count";
    EXPECT_FALSE(hasLabel(first, "7"));
    EXPECT_FALSE(end->getMember("m_pDoubleDropLabel")->isVisible());
    EXPECT_EQ(getSoloPassData()->getMapInfoById(101)->star, 2u) << "stored before the panel opened";

    // Entry type 2, set before the reply, decides which panel name the close stores; the sweep
    // below leaves the name empty.
    end->clickClose(nullptr, 0);
    EXPECT_EQ(gamedata::instance()->getPassPanelName(), "NewEquipRefinePanel");
}

TEST_F(SoloResultTest, ASweepShowsItsItemsAndDoubleMarkAndTheStarsTimelineIsClamped) {
    // Nine items meet eight slots, so 908 is left out, and 5 stars are brought down to 3, the
    // highest timeline. No stage was started, which is why the result does not count as fought.
    _gateway->send({reply<copy::QianLiRaid>(
        "data { mapid: 101 star: 5 } items { objid: 900 objnum: 1 } items { objid: 901 objnum: 2 }"
        " items { objid: 902 objnum: 3 } items { objid: 903 objnum: 4 } items { objid: 904 objnum: 5 }"
        " items { objid: 905 objnum: 6 } items { objid: 906 objnum: 7 } items { objid: 907 objnum: 8 }"
        " items { objid: 908 objnum: 9 } is_double: true")});
    SoloBattleEnd* end = waitForEnd();
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(end->isFought());
    EXPECT_EQ(end->getStars(), 3);
    EXPECT_EQ(timeline(end), "3s") << "5 stars play 3s";
    EXPECT_EQ(icons(end), (std::vector<unsigned>{900, 901, 902, 903, 904, 905, 906, 907})) << "eight at most";
    EXPECT_TRUE(end->getMember("m_pDoubleDropLabel")->isVisible());

    // The label follows each result; 0 stars play 0s; a shorter result
    // leaves no item of the longer one before it.
    SoloBattleEnd::showSoloBattleEnd(101, 0);
    EXPECT_EQ(timeline(end), "0s");
    // `is_double` is left unset and so reads false, which must hide the mark that the sweep before
    // it showed.
    copy::QianLiRaid plain;
    for (const uint32_t item : {910u, 911u}) {
        copy::QianLiRewardItem* entry = plain.add_items();
        entry->set_objid(item);
        entry->set_objnum(1);
    }
    // Fills the open panel directly, without the gateway. Two items after eight must leave slots 3
    // to 8 empty.
    end->updateLayer(plain);
    EXPECT_FALSE(end->getMember("m_pDoubleDropLabel")->isVisible());
    EXPECT_EQ(icons(end), (std::vector<unsigned>{910, 911, 0, 0, 0, 0, 0, 0}));
    end->clickClose(nullptr, 0);
    EXPECT_EQ(end->getParent(), nullptr) << "a sweep's result just closes";
    EXPECT_EQ(gamedata::instance()->getPassPanelName(), "");
}

}  // namespace
