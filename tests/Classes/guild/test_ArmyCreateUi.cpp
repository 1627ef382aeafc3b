// The guild entry popup and the founding panel over loopback TCP: what the
// gateway receives, byte for byte, for each road, the refused names, the
// drawn emblems, and the switch to the guild scene after the server accepts.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ArmyCreateOrJoin.h"
#include "ArmyCreateUi.h"
#include "ArmyJoinUi.h"
#include "GuildPanelFixture.h"
#include "MyEditBox.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "support/PanelRecorders.h"
#include "union.pb.h"

namespace {

using loopservers::guildReply;

// The founding panel whose draw a test can cut short, as a draw interrupted
// part way would leave it.
class CutDrawArmyCreateUi : public ArmyCreateUi {
  public:
    void cutDraw(size_t flags, size_t shades) {
        _flagIds.resize(flags);
        _shadeIds.resize(shades);
    }
};

class ArmyCreateUiTest : public GuildPanelTest {
  protected:
    static void addRecordings(ui::PanelMakers& makers) { ZovTest::addRecording<CutDrawArmyCreateUi>(makers); }
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }

    // The ids the founding panel draws after srand48(seed): six shades, then
    // six flags, each trunc(float(r) * 2^-31 * 100) mod 20 + 1.
    struct Draw {
        std::vector<int> shades, flags;
    };
    static Draw expectedDraw(long seed) {
        srand48(seed);
        Draw draw;
        for (std::vector<int>* ids : {&draw.shades, &draw.flags}) {
            for (int k = 0; k < 6; ++k) {
                const float unit = static_cast<float>(lrand48()) * std::ldexp(1.0f, -31);
                ids->push_back(static_cast<int>(std::trunc(unit * 100.0f)) % 20 + 1);
            }
        }
        return draw;
    }

    static std::string createBytes(const std::string& name, int flag, int shade) {
        Union::create_union request;
        request.set_union_name(name);
        request.set_flag_icon(static_cast<uint32_t>(flag));
        request.set_shade_icon(static_cast<uint32_t>(shade));
        return request.SerializeAsString();
    }

    // Types the name as the player does: the keyboard opened, the text typed,
    // return pressed.
    static void typeName(ArmyCreateUi* panel, const std::string& name) {
        MyEditBox* box = panel->getEditBox();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->testBeginEditing());
        box->testTypeText(name);
        box->testPressReturn();
    }

    // The six emblem slots of the founding panel, in layout order.
    static std::vector<engine::LayerColor*> slots(ArmyCreateUi* panel) {
        std::vector<engine::LayerColor*> out;
        for (engine::Node* child : panel->getChildren()) {
            if (auto* layer = dynamic_cast<engine::LayerColor*>(child)) {
                out.push_back(layer);
            }
        }
        return out;
    }
    static size_t spritesIn(engine::Node* node) {
        size_t n = 0;
        for (engine::Node* child : node->getChildren()) {
            n += dynamic_cast<engine::Sprite*>(child) != nullptr &&
                 dynamic_cast<engine::LabelTTF*>(child) == nullptr;
        }
        return n;
    }
    // Which of the six selection marks show (layout order, _sp1 first).
    static std::vector<bool> marks(ArmyCreateUi* panel) {
        std::vector<bool> out;
        for (engine::Node* child : panel->getChildren()) {
            if (dynamic_cast<engine::Sprite*>(child) != nullptr &&
                dynamic_cast<engine::LabelTTF*>(child) == nullptr) {
                out.push_back(child->isVisible());
            }
        }
        return out;
    }

    size_t switches() const { return guiCalled("switchToScene(ArmyMainUi)"); }
};

TEST_F(ArmyCreateUiTest, EntryPopupOpensTheGuildListOrTheFoundingPanel) {
    auto* entry = openCentred<ArmyCreateOrJoin>();
    ASSERT_NE(entry, nullptr);
    entry->retain();  // to look at it after it is closed
    EXPECT_EQ(entry->getEventLockMode(), engine::Node::EVENT_LOCK_ALL);

    ASSERT_TRUE(press(entry, ArmyCreateOrJoin::kJoinTag));
    auto* list = ZovGuiManager::getPanel<ArmyJoinUi>();
    ASSERT_NE(list, nullptr);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(list->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_FALSE(list->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(list->getPosition(), engine::Vec2(visible.width / 2.0f, visible.height / 2.0f));
    EXPECT_EQ(list->getEnterType(), ArmyJoinUi::kGuildList);
    EXPECT_EQ(list->getPage(), 1);
    EXPECT_EQ(nth("Union.union_require_list", 1), "") << "the first batch: an empty request";
    EXPECT_FALSE(list->getParent() == nullptr);
    GuiManager::instance()->popPanel();

    ASSERT_TRUE(press(entry, ArmyCreateOrJoin::kCreateTag));
    EXPECT_NE(ZovGuiManager::getPanel<ArmyCreateUi>(), nullptr);
    GuiManager::instance()->popPanel();

    ASSERT_TRUE(press(entry, ArmyCreateOrJoin::kCloseTag));
    EXPECT_EQ(entry->getParent(), nullptr) << "popped";
    EXPECT_EQ(entry->getEventLockMode(), engine::Node::EVENT_LOCK_NORMAL);
    entry->release();
}

// A name the GBK filter empties, and the untouched prompt, are refused and the
// box is emptied; nothing reaches the gateway, so the first creation it
// receives is the one of the name that passed, exactly as typed (300 bytes).
TEST_F(ArmyCreateUiTest, RefusedNamesSendNothingAndANameIsSentAsTyped) {
    auto* panel = openCentred<ArmyCreateUi>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getEventLockMode(), engine::Node::EVENT_LOCK_ALL);
    EXPECT_TRUE(shows(panel, "500")) << "the price of Guild_settings row 1";
    EXPECT_EQ(panel->getEditBox()->getText(), "输入名字");

    for (const std::string& name : {std::string(), std::string("\xF0\x9F\x98\x80\xF0\x9F\x98\x83")}) {
        clearToasts();
        if (name.empty()) {
            ASSERT_TRUE(press(panel, ArmyCreateUi::kCreateTag)) << "the prompt as it stands";
        } else {
            typeName(panel, name);
            EXPECT_EQ(panel->getEditBox()->getText(), name);
            ASSERT_TRUE(press(panel, ArmyCreateUi::kCreateTag));
        }
        EXPECT_EQ(toasts(), std::vector<std::string>{"输入存在非法字符"}) << name;
        EXPECT_EQ(panel->getEditBox()->getText(), "") << name;
    }

    std::string longName;
    for (int i = 0; i < 100; ++i) {
        longName += "军";
    }
    ASSERT_EQ(longName.size(), 300u);
    typeName(panel, longName);
    clearToasts();
    ASSERT_TRUE(press(panel, ArmyCreateUi::kCreateTag));
    EXPECT_TRUE(toasts().empty());
    const std::string sent = nth("Union.create_union", 1);
    EXPECT_EQ(sent, createBytes(longName, panel->getFlagIds()[0], panel->getShadeIds()[0]));
    EXPECT_EQ(received("Union.create_union").size(), 1u);
}

// The candidates of a seeded draw, the fourth chosen and sent; a redraw keeps
// the choice, which then names the new fourth candidate.
TEST_F(ArmyCreateUiTest, TheChosenCandidatesFlagAndShadeAreSent) {
    const Draw first = expectedDraw(4242);
    srand48(4242);
    auto* panel = openCentred<ArmyCreateUi>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getShadeIds(), first.shades);
    EXPECT_EQ(panel->getFlagIds(), first.flags);
    EXPECT_EQ(panel->getSelectIndex(), 1);
    const std::vector<engine::LayerColor*> layers = slots(panel);
    ASSERT_EQ(layers.size(), 6u);
    for (engine::LayerColor* layer : layers) {
        EXPECT_EQ(spritesIn(layer), 2u) << "a shade and a flag";
    }

    ASSERT_TRUE(press(panel, 4));  // candidate 4 of "buttonClick"
    EXPECT_EQ(panel->getSelectIndex(), 4);
    EXPECT_EQ(marks(panel), (std::vector<bool>{false, false, false, true, false, false}));
    typeName(panel, "青云营");
    ASSERT_TRUE(press(panel, ArmyCreateUi::kCreateTag));
    EXPECT_EQ(nth("Union.create_union", 1), createBytes("青云营", first.flags[3], first.shades[3]));

    const Draw second = expectedDraw(99);
    srand48(99);
    ASSERT_TRUE(press(panel, ArmyCreateUi::kRedrawTag, true));
    EXPECT_EQ(panel->getSelectIndex(), 4) << "a redraw keeps the choice";
    EXPECT_EQ(panel->getFlagIds(), second.flags);
    for (engine::LayerColor* layer : layers) {
        EXPECT_EQ(spritesIn(layer), 2u) << "the previous draw's sprites removed";
    }
    ASSERT_TRUE(press(panel, ArmyCreateUi::kCreateTag));
    EXPECT_EQ(nth("Union.create_union", 2), createBytes("青云营", second.flags[3], second.shades[3]));

    // Every draw lies in 1..20, the ends of lrand48's range included.
    srand48(7);
    for (int round = 0; round < 84; ++round) {  // 1,008 draws
        panel->randomCreateFlag();
        for (const std::vector<int>* ids : {&panel->getShadeIds(), &panel->getFlagIds()}) {
            ASSERT_EQ(ids->size(), 6u);
            for (int id : *ids) {
                ASSERT_GE(id, 1);
                ASSERT_LE(id, 20);
            }
        }
    }
    EXPECT_EQ(ArmyCreateUi::flagIdOf(0), 1);
    EXPECT_EQ(ArmyCreateUi::flagIdOf(2147483647L), 1) << "rounds to 2^31 as a float: 100 mod 20";

    // Entering again selects the first candidate and draws anew.
    GuiManager::instance()->popPanel();
    const Draw third = expectedDraw(5);
    srand48(5);
    panel = openCentred<ArmyCreateUi>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getSelectIndex(), 1);
    EXPECT_EQ(panel->getShadeIds(), third.shades);
}

// A draw with fewer candidates than the selection names sends nothing rather
// than reading past the ids; the first creation the gateway receives is the
// one after a whole draw.
TEST_F(ArmyCreateUiTest, ACutDrawSendsNothing) {
    auto* panel = dynamic_cast<CutDrawArmyCreateUi*>(openCentred<ArmyCreateUi>());
    ASSERT_NE(panel, nullptr);
    typeName(panel, "青云营");
    ASSERT_TRUE(press(panel, 4));
    for (const auto& cut : {std::make_pair(3, 6), std::make_pair(6, 3), std::make_pair(0, 0)}) {
        panel->cutDraw(static_cast<size_t>(cut.first), static_cast<size_t>(cut.second));
        clearToasts();
        ASSERT_TRUE(press(panel, ArmyCreateUi::kCreateTag));
        EXPECT_TRUE(toasts().empty());
    }
    ASSERT_TRUE(press(panel, ArmyCreateUi::kRedrawTag, true));
    ASSERT_TRUE(press(panel, ArmyCreateUi::kCreateTag));
    EXPECT_EQ(nth("Union.create_union", 1),
              createBytes("青云营", panel->getFlagIds()[3], panel->getShadeIds()[3]));
}

// The accept reply while the keyboard is up waits for it to close; the switch
// comes 0.01 s after, once, with the guild record asked for, the toast of
// 32017 and sound 1032.
TEST_F(ArmyCreateUiTest, AcceptedWhileTypingSwitchesOnceTheKeyboardCloses) {
    auto* panel = openCentred<ArmyCreateUi>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->getEditBox()->testBeginEditing());
    EXPECT_EQ(panel->getEditBox()->getText(), "") << "the prompt cleared as editing begins";
    ASSERT_TRUE(deliver(guildReply("Union.create_union", "ret: 0")));
    advance(1.0f);
    EXPECT_EQ(switches(), 0u) << "never while the keyboard is up";

    panel->getEditBox()->testTypeText("军团");
    panel->getEditBox()->testPressReturn();
    advance(0.005f);
    EXPECT_EQ(switches(), 0u);
    clearToasts();
    advance(0.006f);
    EXPECT_EQ(switches(), 1u);
    EXPECT_EQ(toasts(), std::vector<std::string>{"E32017"});
    EXPECT_EQ(_sounds.effects, std::vector<int>{1032});
    EXPECT_EQ(nth("Union.union_info", 1), "") << "the own guild's record asked for";
    advance(1.0f);
    EXPECT_EQ(switches(), 1u);
    EXPECT_EQ(_sounds.effects.size(), 1u);
}

TEST_F(ArmyCreateUiTest, AcceptedWithTheKeyboardClosedSwitchesAHundredthLater) {
    auto* panel = openCentred<ArmyCreateUi>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(deliver(guildReply("Union.create_union", "ret: 0")));
    EXPECT_EQ(switches(), 0u);
    advance(0.011f);
    EXPECT_EQ(switches(), 1u);
}

// A refusal keeps the name, the candidates and the choice.
TEST_F(ArmyCreateUiTest, RefusalsLeaveThePanelAsItWas) {
    auto* panel = openCentred<ArmyCreateUi>();
    ASSERT_NE(panel, nullptr);
    typeName(panel, "虎豹骑");
    ASSERT_TRUE(press(panel, 3));
    const std::vector<int> flags = panel->getFlagIds();
    const std::vector<int> shades = panel->getShadeIds();
    for (int ret = 1; ret <= 7; ++ret) {
        ASSERT_TRUE(deliver(guildReply("Union.create_union", "ret: " + std::to_string(ret))));
        advance(1.0f);
        EXPECT_EQ(panel->getEditBox()->getText(), "虎豹骑") << ret;
        EXPECT_EQ(panel->getFlagIds(), flags) << ret;
        EXPECT_EQ(panel->getShadeIds(), shades) << ret;
        EXPECT_EQ(panel->getSelectIndex(), 3) << ret;
        EXPECT_EQ(ZovGuiManager::getPanel<ArmyCreateUi>(), panel) << ret;
    }
    EXPECT_EQ(switches(), 0u);
}

}  // namespace
