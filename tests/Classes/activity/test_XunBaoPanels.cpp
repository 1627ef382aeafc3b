// The treasure hunt's give-up popup and notice board, built by the registry
// from their layouts in a session against the loopback gateway: the gateway
// reads what the popup sends, and the board shows the store's notice lines
// drawn from one-row tables, so every part is known. The main panel's places
// are also marked over the sample set installed behind the resource hook.
#include <string>

#include "ActivityReplies.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "LabelDrawing.h"
#include "TableCatalogue.h"
#include "XunBaoCell.h"
#include "XunBaoDoing.h"
#include "XunBaoGiveUp.h"
#include "XunBaoMain.h"
#include "XunBaoManager.h"
#include "XunBaoNotice.h"
#include "XunBaoReflash.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "massive.pb.h"
#include "mingdata.pb.h"
#include "searching_main.pb.h"
#include "searching_txt.pb.h"
#include "support/InstalledSample.h"
#include "support/TableLoad.h"
#include "xingdata.pb.h"

namespace {

using loopservers::protoTextCommand;

class XunBaoPanelsTest : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() { setUpSuite(nullptr); }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        notices("赵", "云");
        XunBaoManager::destroy();
        logInOnStage();
        ASSERT_NE(nullptr, top());
    }
    void TearDown() override {
        XunBaoManager::destroy();
        PropertyRoadTest::TearDown();
    }

    // One row in each table a notice part is drawn from: every draw picks it.
    static void notices(const std::string& family, const std::string& given) {
        ZovTest::loadTable(tbx::xingdata(), "datas { tbxid: 1 id: 1 xingname: \"" + family + "\" }");
        ZovTest::loadTable(tbx::mingdata(), "datas { tbxid: 1 id: 1 mingname: \"" + given + "\" }");
        ZovTest::loadTable(tbx::searching_main(), R"(datas { tbxid: 1 id: 1 place: "洛阳" })");
        ZovTest::loadTable(tbx::searching_txt(), R"(datas { tbxid: 1 id: 1 txt_jipin: "玉玺" })");
    }

    static TopUILayerBase* top() { return GuiManager::instance()->getTopUILayer(); }

    template <class T>
    static T* build() {
        auto* panel = dynamic_cast<T*>(ZovGuiManager::createPanelOnly(T::msClassTypeName));
        if (panel != nullptr) {
            top()->addChild(panel);
        }
        return panel;
    }
    template <class T>
    static T* onTop() {
        T* found = nullptr;
        for (engine::Node* child : top()->getChildren()) {
            if (auto* panel = dynamic_cast<T*>(child)) {
                found = panel;
            }
        }
        return found;
    }

    // Give-up requests the gateway has, after everything sent so far arrived.
    size_t stops() {
        EXPECT_TRUE(deliver(std::vector<loopservers::Bytes>{}));
        return _gateway->protoMessages(massive::StopSearch().GetTypeName()).size();
    }
};

TEST_F(XunBaoPanelsTest, TheGiveUpPopupSendsTheStopOnlyWhenConfirmedAndClosesEitherWay) {
    ASSERT_TRUE(deliver(protoTextCommand("massive.SearchDataInfo", "id: [41] state: 2 colddown: 600")));
    auto* doing = build<XunBaoDoing>();
    ASSERT_NE(nullptr, doing);
    engine::Director::getInstance()->mainLoop(0.0f);  // what was made this frame is let go
    const unsigned held = doing->getReferenceCount();

    // The running search's give-up button opens the popup on the top UI
    // layer, holding the panel it came from.
    doing->press(2);
    XunBaoGiveUp* popup = onTop<XunBaoGiveUp>();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(doing, popup->getClosePanel());
    EXPECT_EQ(held + 1, doing->getReferenceCount()) << "a counted reference";

    popup->press(3);
    EXPECT_EQ(top(), popup->getParent()) << "no such button: the popup stays";
    popup->press(1);
    EXPECT_EQ(nullptr, onTop<XunBaoGiveUp>()) << "cancel closes";
    EXPECT_EQ(0u, stops()) << "cancel sends nothing";

    doing->press(2);
    popup = onTop<XunBaoGiveUp>();
    ASSERT_NE(nullptr, popup);
    popup->press(2);
    EXPECT_EQ(nullptr, onTop<XunBaoGiveUp>()) << "confirming closes too";
    ASSERT_TRUE(_gateway->waitForProto(massive::StopSearch().GetTypeName(), 3000));
    EXPECT_EQ(1u, stops());
    const massive::StopSearch stop;
    EXPECT_EQ(stop.SerializeAsString().size(),
              _gateway->protoMessages(massive::StopSearch().GetTypeName()).front().size())
        << "an empty request";
    EXPECT_EQ(2, XunBaoManager::instance()->getSearchState()) << "nothing changes before the answer";
    engine::Director::getInstance()->mainLoop(0.0f);
    EXPECT_EQ(held, doing->getReferenceCount()) << "the closed popups let the panel go";
}

TEST_F(XunBaoPanelsTest, TheGiveUpPopupHoldsOnlyTheLastPanelItWasGiven) {
    auto* first = build<XunBaoDoing>();
    auto* second = build<XunBaoDoing>();
    auto* popup = build<XunBaoGiveUp>();
    ASSERT_TRUE(first != nullptr && second != nullptr && popup != nullptr);
    const unsigned firstHeld = first->getReferenceCount();
    const unsigned secondHeld = second->getReferenceCount();
    popup->setClosePanel(first);
    EXPECT_EQ(firstHeld + 1, first->getReferenceCount());
    popup->setClosePanel(second);
    EXPECT_EQ(second, popup->getClosePanel());
    EXPECT_EQ(firstHeld, first->getReferenceCount()) << "the one held before is released";
    EXPECT_EQ(secondHeld + 1, second->getReferenceCount());
    popup->setClosePanel(nullptr);
    EXPECT_EQ(nullptr, popup->getClosePanel());
    EXPECT_EQ(secondHeld, second->getReferenceCount());
    EXPECT_EQ(0u, stops());
}

TEST_F(XunBaoPanelsTest, TheNoticeBoardShowsBothLinesSideBySideWhenItEnters) {
    auto* board = build<XunBaoNotice>();
    ASSERT_NE(nullptr, board);
    // Each text starts 15 past the end of the one before it on its line.
    auto checkLines = [board](const std::string& name) {
        for (const char* line : {"1", "2"}) {
            SCOPED_TRACE(line);
            engine::Node* who = board->getMember(std::string("m_pNameLabels") + line);
            engine::Node* where = board->getMember(std::string("m_pPlaceLabels") + line);
            engine::Node* what = board->getMember(std::string("m_pItemLabels") + line);
            ASSERT_TRUE(who != nullptr && where != nullptr && what != nullptr);
            EXPECT_EQ(name, ui::textOf(who));
            EXPECT_EQ("在 洛阳 获得了", ui::textOf(where));
            EXPECT_EQ("玉玺", ui::textOf(what));
            EXPECT_GT(who->getContentSize().width, 0.0f);
            EXPECT_FLOAT_EQ(who->getPosition().x + who->getContentSize().width + 15.0f,
                            where->getPosition().x);
            EXPECT_FLOAT_EQ(where->getPosition().x + where->getContentSize().width + 15.0f,
                            what->getPosition().x);
        }
    };
    checkLines("赵云");
    const float placeBefore = board->getMember("m_pPlaceLabels1")->getPosition().x;
    const float nameBefore = board->getMember("m_pNameLabels1")->getContentSize().width;

    // New lines drawn by the store reach the board only when it enters again.
    notices("诸葛", "孔明");
    XunBaoManager::instance()->randNoticeString();
    ASSERT_EQ("诸葛孔明", XunBaoManager::instance()->getNoticeName(0));
    EXPECT_EQ("赵云", ui::textOf(board->getMember("m_pNameLabels1")));
    EXPECT_FLOAT_EQ(placeBefore, board->getMember("m_pPlaceLabels1")->getPosition().x);
    board->retain();
    board->removeFromParent();
    top()->addChild(board);
    board->release();
    checkLines("诸葛孔明");
    const float nameAfter = board->getMember("m_pNameLabels1")->getContentSize().width;
    EXPECT_FLOAT_EQ(placeBefore + (nameAfter - nameBefore),
                    board->getMember("m_pPlaceLabels1")->getPosition().x)
        << "the wider name moves the place along";
}

// The places' frames on the sample set installed as the shell installs it,
// with a sheet of the two frames beside the sample's own: the chosen place
// shows the chosen frame, the others the plain one, and after another panel's
// close purged both (a nine-slice picture holds its texture, not its frame)
// the next choice still moves the mark.
TEST_F(XunBaoPanelsTest, TheChosenPlaceIsMarkedFromTheFrameIndexAfterACloseToo) {
    const char* const plain = "xunbao_tiao.png";
    const char* const chosen = "xunbao_xuanzhongdi.png";
    InstalledSample sample(ZOV_SAMPLE_ROOT);
    sample.addSheet("xunbao", {plain, chosen});
    sample.install();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->removeSpriteFrames();
    // Which of the two frames a place's nine-slice picture shows, by its rect.
    auto marks = [&](XunBaoMain* main) {
        std::string seen;
        for (int i = 0; i < XunBaoMain::kPlaces; ++i) {
            auto* picture = dynamic_cast<engine::Scale9Sprite*>(main->getCell(i)->getMember("m_pCellFrame"));
            const engine::Rect rect = picture != nullptr ? picture->getTextureRect() : engine::Rect();
            seen += rect.size.width == 0.0f ? '?' : rect.origin.x == 0.0f ? '-' : '*';
        }
        return seen;
    };

    auto* main = build<XunBaoMain>();
    ASSERT_NE(nullptr, main);
    EXPECT_EQ(1, main->getChosen());
    EXPECT_EQ("*---", marks(main)) << "place 1 chosen when built";

    engine::Director::getInstance()->mainLoop(0.0f);
    auto* other = build<XunBaoReflash>();
    ASSERT_NE(nullptr, other);
    other->panelDisAppearAniFin();
    engine::Director::getInstance()->mainLoop(0.0f);
    EXPECT_EQ(nullptr, frames->findSpriteFrame(chosen)) << "the close purged the frames";
    EXPECT_EQ(nullptr, frames->findSpriteFrame(plain));

    main->choose(3);
    EXPECT_EQ("--*-", marks(main));
    main->removeFromParent();
    frames->removeSpriteFrames();
    sample.uninstall();
}

}  // namespace
