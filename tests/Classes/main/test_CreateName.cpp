// The naming panel in a session against the loopback gateway: the name rules
// on the confirm button with what the gateway received, first naming with
// the gateway's suggestions and verdicts (event 14 reaching "roleNameOK" in
// the real Lua state), the close that waits for the keyboard, and rename mode
// as the item panel opens it.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>
#include <vector>

#include "Classes/app/PropertyRoadFixture.h"
#include "CreateName.h"
#include "TableCatalogue.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/lua/LuaEngine.h"
#include "engine/ui/ControlButton.h"
#include "errorcode.pb.h"
#include "notifymanager.h"
#include "support/TableLoad.h"

namespace {

using loopservers::Bytes;

// Each test drives one panel through a running login. SetUp prepares the tables, the gateway's
// answers, the log sink and the Lua counter before logging in, because the session reads them from
// then on. A test then opens the panel through one of the two open helpers, presses its buttons by
// tag, and checks three sides: the commands the gateway recorded, the waiting toasts and the Lua
// counter.
class CreateNameSession : public PropertyRoadTest {
  protected:
    void SetUp() override {
        PropertyRoadTest::SetUp();
        // Each alert text is its own id, so a toast such as "E18005" tells which table row the
        // panel chose, without depending on real wording.
        ZovTest::loadTable(tbx::errorcode(), R"(
datas { tbxid: 18001 id: 18001 alertCn: "E18001" }
datas { tbxid: 18002 id: 18002 alertCn: "E18002" }
datas { tbxid: 18003 id: 18003 alertCn: "E18003" }
datas { tbxid: 18004 id: 18004 alertCn: "E18004" }
datas { tbxid: 18005 id: 18005 alertCn: "E18005" }
datas { tbxid: 18006 id: 18006 alertCn: "E18006" }
)");
        loopservers::Config config = _gateway->config();
        // Suggestions are handed out in this order: the first request gets the first name and the
        // second request the second, which the tests use to tell the replies apart.
        config.randomNames = {"赵子龙", "关云长"};
        // Names listed here draw the given verdict code. Any other name gets the default verdict
        // 1, which accepts it.
        config.nameCodes = {{"nope2", 2}, {"nope3", 3}, {"nope4", 4}, {"nope7", 7}};
        config.roleName = _roleName;
        configure(config);
        engine::EngineLog::setEnabled(true);
        // The sink captures this fixture, so TearDown has to remove it before the fixture and its
        // _log are gone.
        engine::EngineLog::setSink([this](const std::string& line) { _log.push_back(line); });
        // The Lua function only counts its calls. The counter is set back to 0 here, so each test
        // reads its own number of calls.
        engine::LuaEngine::getInstance()->executeString(
            "roleNameCalls = 0 function roleNameOK() roleNameCalls = roleNameCalls + 1 end");
        logInRunning();
        pumpFor(60);
        // A scene switch still pending lands on the next frame; the top layer
        // then runs in the scene, and a panel added to it enters.
        engine::Director::getInstance()->mainLoop(0.0f);
        ASSERT_TRUE(GuiManager::instance()->getTopUILayer()->isRunning());
        // Toasts left over from logging in would otherwise show up in the first comparison of a
        // test.
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        engine::EngineLog::setSink(nullptr);
        // Gives back the reference taken by hold, while the engine of the base fixture is still
        // up.
        if (_panel != nullptr) {
            _panel->release();
        }
        ZovTest::loadTable(tbx::errorcode(), "");
        PropertyRoadTest::TearDown();
    }

    // Opened as a pop-up of the top layer: the entry refreshes it.
    CreateName* openFirstNaming() {
        CreateName* panel =
            dynamic_cast<CreateName*>(GuiManager::instance()->createPanel("CreateName", false));
        EXPECT_NE(panel, nullptr);
        hold(panel);
        GuiManager::instance()->getTopUILayer()->addChild(panel);
        return panel;
    }
    // As the item panel opens it for the rename item 9985.
    CreateName* openRename() {
        CreateName* panel =
            dynamic_cast<CreateName*>(GuiManager::instance()->createPanel("CreateName", false));
        EXPECT_NE(panel, nullptr);
        hold(panel);
        // The order matters: the refresh runs first, then rename mode is switched on, and
        // updateMyName puts the current name into the box. The panel joins the layer last, so it
        // already is in rename mode when it enters.
        panel->refreshView();
        panel->setIsChangeName(true);
        panel->updateMyName();
        GuiManager::instance()->getTopUILayer()->addChild(panel);
        return panel;
    }
    // Accepting a name takes the panel off its parent, and the tests still read it afterwards, so
    // an extra reference keeps it alive. There is one slot, released once in TearDown, so call
    // this once per test.
    void hold(CreateName* panel) {
        if (panel != nullptr) {
            panel->retain();
            _panel = panel;
        }
    }
    // Filters everything recorded since the session began, in the recorded order, so back() is the
    // latest. The result is a fresh vector on each call: copy an element out of it before using it
    // beyond the statement.
    std::vector<Bytes> sent(uint16_t id) const {
        std::vector<Bytes> out;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                out.push_back(r.body);
            }
        }
        return out;
    }
    // Waits for the n-th command of that id and for the replies it drew.
    bool waitSent(uint16_t id, size_t n) {
        return pumpUntil([&] { return sent(id).size() >= n; }) && deliver(std::vector<Bytes>{});
    }
    // A missing button fails the test but returns from this helper alone, so the caller runs on
    // and its later waits may fail as well.
    static void press(engine::Node* node, int tag) {
        engine::Control* found = findButton(node, tag);
        ASSERT_NE(found, nullptr) << tag;
        found->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
    }
    // Searches depth first, testing a child before its own children, and returns the first match.
    // An edit box is a control too, so it is passed over even when it carries the wanted tag; its
    // children are still searched.
    static engine::Control* findButton(engine::Node* node, int tag) {
        for (engine::Node* child : node->getChildren()) {
            auto* control = dynamic_cast<engine::Control*>(child);
            if (control != nullptr && control->getTag() == tag &&
                dynamic_cast<engine::EditBox*>(child) == nullptr) {
                return control;
            }
            if (engine::Control* deeper = findButton(child, tag)) {
                return deeper;
            }
        }
        return nullptr;
    }
    // Reads the waiting queue without emptying it. Clear the queue before an action whose toasts
    // are to be compared exactly.
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& entry : notifymanager::instance()->waiting()) {
            out.push_back(entry.text);
        }
        return out;
    }
    static int luaGlobal(const char* name) {
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        lua_getglobal(L, name);
        // A global that does not exist reads as 0, because lua_tointeger gives 0 for nil. The pop
        // leaves the Lua stack as it was found.
        const int value = static_cast<int>(lua_tointeger(L, -1));
        lua_pop(L, 1);
        return value;
    }
    // Matches any part of a line, and looks at everything logged since SetUp, not just at the
    // latest step.
    bool logged(const std::string& line) const {
        for (const std::string& l : _log) {
            if (l.find(line) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    static void advance(float seconds) {
        // Runs at least one frame and slightly more time than asked: for 0.05 s, 3.2 is cut to 3
        // and one is added, so 4 frames pass, or 0.0625 s.
        for (int frames = static_cast<int>(seconds * 64.0f) + 1; frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }
    // A short command as the gateway records it alone in its batch: the
    // link pads the batch's last packet (a 4-byte header and the command) to
    // whole 8-byte blocks.
    static size_t wireSize(size_t commandSize) { return (commandSize + 4 + 7) / 8 * 8 - 4; }
    static std::string nameOf(const Bytes& body) {
        std::string name;
        EXPECT_TRUE(loopservers::namingName(body, name));
        return name;
    }

    std::string _roleName = "mengde7";  // 7 characters: the longest put in
    CreateName* _panel = nullptr;
    std::vector<std::string> _log;
};

// The expected counts fit a rule that skips UTF-8 continuation bytes: a stray 0x80 adds nothing,
// while a sequence cut short still counts once through its lead byte. The empty text and the
// 8-letter one both pass checkName, so emptiness and length are tested elsewhere. The literal
// around \x80 is split because the following c would otherwise be read as a further hex digit.
TEST(CreateNameRules, CountsCharactersAndTestsAsciiBytes) {
    struct Case {
        const char* text;
        int count;
        bool passes;
    } const cases[] = {
        {"abc123", 6, true},
        {"abc_12", 6, false},
        {"abcdefgh", 8, true},
        {"", 0, true},
        {"一二三四五六七", 7, true},
        {"ab c", 4, false},
        {"Привет", 6, true},
        {"ab\x80"
         "c",
         3, true},
        {"\xE4\xB8", 1, true},
        {"\xF0\x9F\x98\x80x", 2, true},
        {"a\tb", 3, false},
        {"a.b", 3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.count, CreateName::GetUtf8StrLen(c.text)) << c.text;
        EXPECT_EQ(c.passes, CreateName::checkName(c.text)) << c.text;
    }
    EXPECT_EQ(0, CreateName::GetUtf8StrLen(nullptr));
}

TEST_F(CreateNameSession, ConfirmTestsInOrderAndSendsOnlyPassingNames) {
    CreateName* panel = openFirstNaming();
    ASSERT_TRUE(waitSent(2160, 1));
    // The box takes 7 characters of input; the checks hold without it too.
    engine::EditBox* box = panel->getEditBox();
    box->setText("abcdefgh");
    EXPECT_EQ("abcdefg", box->getText());
    // With the limit gone, 8-character texts reach the confirm button, so its own length test is
    // what refuses them.
    box->setMaxLength(0);
    struct Case {
        std::string text;
        std::string toast;  // "" when the name goes out
    } const cases[] = {
        {"", "E18001"},
        {"abc_12", "E18005"},
        {"abcdefgh", "E18002"},
        {"a b c d e f g h", "E18005"},  // the character rule comes before the length
        {"ab c", "E18005"},
        {"一二三四五六七八", "E18002"},
        {"Приветик", "E18002"},
        {"abc123", ""},
        {"一二三四五六七", ""},
        {"Привет", ""},
        {"ab\x80"
         "c",
         ""},
    };
    // Counts the names that should have gone out so far. A refused case leaves it alone, so any
    // extra 2162 shows up as a difference in the size.
    size_t sentNames = 0;
    for (const Case& c : cases) {
        notifymanager::instance()->clear();
        box->setText(c.text);
        press(panel, 102);
        if (!c.toast.empty()) {
            ASSERT_TRUE(deliver(std::vector<Bytes>{}));
            EXPECT_EQ(std::vector<std::string>{c.toast}, toasts()) << c.text;
            EXPECT_EQ(sentNames, sent(2162).size()) << "nothing sent for " << c.text;
            continue;
        }
        ++sentNames;
        ASSERT_TRUE(waitSent(2162, sentNames)) << c.text;
        const Bytes body = sent(2162).back();
        ASSERT_GE(body.size(), 42u);
        EXPECT_EQ(c.text,
                  std::string(body.begin() + 10, body.begin() + 10 + static_cast<long>(c.text.size())));
        // The name field runs from byte 10 to byte 41, 32 bytes in all. Seven Chinese characters
        // take 21 bytes, 10 to 30, and bytes 31 to 41 must then be zero.
        for (size_t i = 10 + c.text.size(); i < 42; ++i) {
            EXPECT_EQ(0, body[i]) << c.text << " byte " << i;
        }
        // The gateway's default verdict is 1: the panel closes; reopen it.
        ASSERT_TRUE(pumpUntil([panel] { return panel->getParent() == nullptr; })) << c.text;
        // The closed panel is put back under its name and entered again rather than created anew.
        // That keeps the same box for the next case, which is why one suggestion request is
        // expected at the end.
        GuiManager::instance()->registerPanel("CreateName", panel);
        GuiManager::instance()->getTopUILayer()->addChild(panel);
        box->setMaxLength(0);
    }
    // Four of the cases have an empty toast, and each accepted name calls the Lua function once.
    EXPECT_EQ(4, luaGlobal("roleNameCalls"));
    EXPECT_EQ(1u, sent(2160).size()) << "one box, one request";
}

TEST_F(CreateNameSession, FirstNamingOverTheGateway) {
    CreateName* panel = openFirstNaming();
    ASSERT_TRUE(waitSent(2160, 1));
    ASSERT_EQ(1u, sent(2160).size());
    EXPECT_EQ(wireSize(10), sent(2160)[0].size());
    engine::EditBox* box = panel->getEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(engine::Size(270.0f, 43.0f), box->getContentSize());
    ASSERT_NE(box->getParent(), nullptr);
    EXPECT_EQ(panel->getMember("_txt_box_"), box->getParent());
    EXPECT_EQ(7, box->getMaxLength());
    EXPECT_EQ("赵子龙", box->getText()) << "the gateway's 2161";
    EXPECT_FALSE(panel->getMember("closeBtn")->isVisible());
    EXPECT_TRUE(panel->getMember("lengthTips")->isVisible());

    // A second entry builds no second box and asks nothing.
    panel->refreshView();
    EXPECT_EQ(box, panel->getEditBox());
    // Tag 101 asks for another suggestion. Waiting for the second 2160 also shows that the refresh
    // above sent none, as the exact text of the second name is checked next.
    press(panel, 101);
    ASSERT_TRUE(waitSent(2160, 2));
    EXPECT_EQ("关云长", box->getText());

    // Refusals keep the panel open with the text.
    struct Refusal {
        const char* name;
        const char* toast;
    } const refusals[] = {
        {"nope2", "E18003"}, {"nope3", "E18004"}, {"nope4", "含有非法字符"}, {"nope7", "未知错误7"}};
    size_t asked = 0;
    // Codes 2 and 3 take their text from the table, 4 shows a fixed text, and an unknown code such
    // as 7 is appended to the message.
    for (const Refusal& r : refusals) {
        notifymanager::instance()->clear();
        box->setText(r.name);
        press(panel, 102);
        ASSERT_TRUE(waitSent(2162, ++asked));
        ASSERT_TRUE(pumpUntil([] { return !notifymanager::instance()->waiting().empty(); }));
        EXPECT_EQ(std::vector<std::string>{r.toast}, toasts());
        EXPECT_NE(nullptr, panel->getParent());
        EXPECT_EQ(r.name, box->getText());
        EXPECT_FALSE(panel->getMember("lengthTips")->isVisible()) << "hidden by the verdict";
    }

    box->setText("zhao123");
    press(panel, 102);
    ASSERT_TRUE(waitSent(2162, ++asked));
    // Longer than 32 bytes, it goes compressed; the gateway inflates it whole.
    EXPECT_EQ(42u, sent(2162).back().size());
    EXPECT_EQ("zhao123", nameOf(sent(2162).back()));
    ASSERT_TRUE(pumpUntil([panel] { return panel->getParent() == nullptr; }));
    EXPECT_EQ(1, luaGlobal("roleNameCalls"));
    EXPECT_TRUE(logged("checkBack close"));
    EXPECT_FALSE(panel->isCloseAnimating()) << "removed without animation";
}

TEST_F(CreateNameSession, AcceptedWhileEditingClosesAfterReturn) {
    CreateName* panel = openFirstNaming();
    ASSERT_TRUE(waitSent(2160, 1));
    engine::EditBox* box = panel->getEditBox();
    // From here to the return key the box counts as being edited. A verdict that arrives meanwhile
    // is only remembered by the panel; the close and the Lua call follow once editing ends.
    ASSERT_TRUE(box->testBeginEditing());
    EXPECT_TRUE(panel->isEditing());
    EXPECT_TRUE(logged("editBoxEditingDidBegin"));
    box->testTypeText("zhao456");
    press(panel, 102);  // the dialog's text is not the box's yet: the suggestion goes
    ASSERT_TRUE(waitSent(2162, 1));
    EXPECT_EQ("赵子龙", nameOf(sent(2162).back()));
    ASSERT_TRUE(deliver(std::vector<Bytes>{}));
    EXPECT_TRUE(panel->isAccepted());
    EXPECT_NE(nullptr, panel->getParent()) << "nothing closes while editing";
    EXPECT_EQ(0, luaGlobal("roleNameCalls"));

    box->testPressReturn();
    EXPECT_FALSE(panel->isEditing());
    EXPECT_TRUE(logged("editBoxEditingDidEnd close"));
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(0, luaGlobal("roleNameCalls")) << "0.01 s later";
    // Lets the short delay after the return key run out. The count is 0 just before this and 1
    // after it, so the call comes from a timer and not from the key press itself.
    advance(0.05f);
    EXPECT_EQ(1, luaGlobal("roleNameCalls"));
    EXPECT_TRUE(panel->isCloseAnimating() || panel->getParent() == nullptr) << "closed with its animation";
}

TEST_F(CreateNameSession, RenameShowsTheCurrentNameAndSendsTheMessage) {
    CreateName* panel = openRename();
    EXPECT_EQ("mengde7", panel->getEditName());
    EXPECT_TRUE(panel->getMember("closeBtn")->isVisible());
    ASSERT_TRUE(waitSent(2160, 1));
    // The request still goes out in rename mode, but its reply must not replace the current name.
    // The reply to a press of button 101 does replace it.
    EXPECT_EQ("mengde7", panel->getEditName()) << "the first suggestion is dropped";
    press(panel, 101);
    ASSERT_TRUE(waitSent(2160, 2));
    EXPECT_EQ("关云长", panel->getEditName());

    panel->getEditBox()->setText("newname");
    press(panel, 102);
    ASSERT_TRUE(_gateway->waitForProto("massive.ChangeRoleName", 3000));
    ASSERT_TRUE(pumpUntil([panel] { return panel->getParent() == nullptr; }));
    EXPECT_EQ(std::vector<std::string>{"E18006"}, toasts());
    EXPECT_TRUE(sent(2162).empty()) << "no 2162 in rename mode";
    const std::vector<Bytes> messages = _gateway->protoMessages("massive.ChangeRoleName");
    ASSERT_EQ(1u, messages.size());
    // This is the protobuf wire form: 0x0A is field 1 with a length-delimited value, 7 is the
    // length, then come the seven letters.
    EXPECT_EQ((Bytes{0x0A, 7, 'n', 'e', 'w', 'n', 'a', 'm', 'e'}), messages[0]);
    EXPECT_EQ(0, luaGlobal("roleNameCalls"));

    // Closed: the replies are dropped.
    GuiManager::instance()->removePanel("CreateName");
    notifymanager::instance()->clear();
    Bytes suggestion = loopservers::commandBody(2161, 10);
    suggestion.push_back(0);
    // On an open panel, verdict 2 would raise the toast E18003, so an empty queue shows that the
    // removed panel no longer reacts.
    ASSERT_TRUE(deliver({suggestion, loopservers::nameResult(2)}));
    EXPECT_TRUE(toasts().empty());
}

TEST_F(CreateNameSession, RenameCloseSendsNothing) {
    CreateName* panel = openRename();
    ASSERT_TRUE(waitSent(2160, 1));
    // Taken after the suggestion request has arrived, so that request is part of both counts and
    // only commands sent by closing could make them differ.
    const size_t before = _gateway->gameCommands().size();
    panel->clickClose(nullptr, 32);
    EXPECT_EQ(nullptr, panel->getParent());
    ASSERT_TRUE(deliver(std::vector<Bytes>{}));
    EXPECT_EQ(before, _gateway->gameCommands().size());
}

class LongNameRename : public CreateNameSession {
  protected:
    void SetUp() override {
        // Must be set before the base SetUp, which copies it into the gateway's configuration. The
        // name has 8 characters, one more than the box takes.
        _roleName = "八个字的名字很长";
        CreateNameSession::SetUp();
    }
};

TEST_F(LongNameRename, EightCharactersAreNotPutIn) {
    CreateName* panel = openRename();
    EXPECT_EQ("", panel->getEditName());
    ASSERT_TRUE(waitSent(2160, 1));
    // Checked again after the reply: the dropped suggestion must not fill the box, even though it
    // is empty.
    EXPECT_EQ("", panel->getEditName());
}

}  // namespace
