// The GM tools of a test account in a session against the loopback gateway,
// whose main record carries isTestVersion 1: the GM view in every scene, the
// console it opens on the top UI layer, every kind of command line (each
// 2031 checked byte for byte as the gateway received it), and the two
// command lists over a gm_code fixture.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>
#include <vector>

#include "BattleControl.h"
#include "Classes/app/AllShellServices.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "DataPool.h"
#include "GMTableView.h"
#include "GmChatCmd.h"
#include "GmPanel.h"
#include "NewGMCell.h"
#include "NewGMPanel.h"
#include "SceneNpc.h"
#include "ScenePlayerCharacter.h"
#include "TableCatalogue.h"
#include "ZovScene.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/lua/LuaEngine.h"
#include "engine/ui/ControlButton.h"
#include "gamedata.h"
#include "gm_code.pb.h"
#include "message.pb.h"
#include "rules/GameScene.h"
#include "support/TableLoad.h"

namespace {

using loopservers::Bytes;

// The shell's services with the battle's rage recorded and the battle's
// presence set by the test.
class RecordingMainServices : public app::test::AllShellServices {
  public:
    bool hasGameScene() override { return inBattle; }
    // The amount is only noted and no battle is touched, so a test can compare the exact numbers
    // that the console passed on.
    void gmAddEnergy(int n) override { energy.push_back(n); }
    bool inBattle = false;
    std::vector<int> energy;
};

// ids 1-3 in the order 2, 1, 3, with id 1 repeated after its first row.
constexpr const char* kCommands = R"(
datas { tbxid: 2 id: 2 name: "金币" gmCode: "//money 100" }
datas { tbxid: 1 id: 1 name: "道具" gmCode: "//item 1001 5" }
datas { tbxid: 4 id: 1 name: "重复" gmCode: "//twice" }
datas { tbxid: 3 id: 3 name: "等级" gmCode: "//level 30" }
)";

// Logs in a test account against the loopback gateway for each test. The helpers then type lines
// into the console and read back what the gateway received, what was toasted and what changed on
// the client.
class GmConsoleTest : public PropertyRoadTest {
  protected:
    // The order matters: the command table, the screen and the services must stand before the
    // login, because the main record it brings adds the GM view at once. The shell's services are
    // saved before the recording ones replace them.
    void SetUp() override {
        PropertyRoadTest::SetUp();
        ZovTest::loadTable(tbx::gm_code(), kCommands);
        setScreen(960.0f);
        _shell = MainTest::saveMainServices();
        MainTest::installMainServices(&_services);
        // The test version has to be in the gateway's configuration before logInRunning, since the
        // main record sent at login carries it.
        loopservers::Config config = _gateway->config();
        config.testVersion = 1;
        configure(config);
        // The scene may still hold an earlier test's view: the main record
        // must add its own, with the log on until then.
        gamedata::instance()->setIsOpenGM(false);
        if (engine::Node* current = scene()) {
            // Loops until the tag is not found, as a scene could hold more than one child with it.
            while (engine::Node* old = current->getChildByTag(GuiManager::kDebugViewTag)) {
                old->removeFromParent();
            }
        }
        // The log is switched on right before the login so that finding it off afterwards proves
        // the main record did it.
        engine::EngineLog::setEnabled(true);
        logInRunning();
        pumpFor(60);
        engine::Director::getInstance()->mainLoop(0.0f);  // the scene switch lands
    }
    // Puts back the process-wide state that the commands change: the GM flags, the log, the frame
    // interval, the services and the gm_code table. The console goes first, while the services it
    // was used with are still installed.
    void TearDown() override {
        dropConsole();
        gamedata::instance()->setIsOpenGM(false);
        DataPool::instance()->setGmAutoFight(false);
        DataPool::instance()->setGmSpeed(false);
        engine::EngineLog::setEnabled(true);
        engine::Director::getInstance()->setAnimationInterval(1.0 / 30.0);
        _shell.restore();
        ZovTest::loadTable(tbx::gm_code(), "");
        PropertyRoadTest::TearDown();
    }

    static void setScreen(float height) {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        // Frame and design size are the same, so one design unit is one pixel and the expected
        // positions need no scaling.
        view->setFrameSize(640.0f, height);
        view->setDesignResolutionSize(640.0f, height, engine::ResolutionPolicy::SHOW_ALL);
    }
    static engine::Node* top() { return GuiManager::instance()->getTopUILayer(); }
    static engine::Node* scene() {
        return GuiManager::instance()->getSceen(GuiManager::instance()->getCurSceneName());
    }
    static GmPanel* view() {
        return dynamic_cast<GmPanel*>(scene()->getChildByTag(GuiManager::kDebugViewTag));
    }
    // Answers null when the top layer has no console. A hidden console is still found, because
    // only the tag is looked up.
    static NewGMPanel* console() { return dynamic_cast<NewGMPanel*>(top()->getChildByTag(NewGMPanel::kTag)); }
    // Counts direct children only, which is where view() looks for the GM view too.
    static size_t viewsIn(const engine::Node* node) {
        size_t n = 0;
        for (const engine::Node* child : node->getChildren()) {
            n += child->getTag() == GuiManager::kDebugViewTag ? 1 : 0;
        }
        return n;
    }
    // Presses "开/关" and answers the console it shows.
    static NewGMPanel* press() {
        view()->getOpenButton()->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
        return console();
    }
    // Taking the node off the layer is not enough for a fresh start: the next press would bring
    // the same console back. Removing the panel from GuiManager as well makes the next press build
    // a new one.
    static void dropConsole() {
        if (NewGMPanel* shown = console()) {
            shown->removeFromParent();
        }
        GuiManager::instance()->removePanel(NewGMPanel::msClassTypeName);
    }
    // Types the line into the console and runs it.
    void run(const std::string& line) {
        // An existing console is used even while hidden, so a line can still be run after the
        // console was closed. The fatal check below ends only this helper, not the test that
        // called it.
        NewGMPanel* shown = console() != nullptr ? console() : press();
        ASSERT_NE(shown, nullptr);
        shown->getEditBox()->setText(line);
        shown->clickSure();
    }
    // Keeps the gateway's order of arrival, which the tests rely on when they ask for the n-th
    // command.
    std::vector<Bytes> sent2031() const {
        std::vector<Bytes> out;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == Cmd::stGmChatUserCmd::kId) {
                out.push_back(r.body);
            }
        }
        return out;
    }
    // Waits for the n-th 2031 and answers its text field (the 256 bytes at 10).
    Bytes arrived(size_t n) {
        EXPECT_TRUE(pumpUntil([this, n] { return sent2031().size() >= n; }, 3000));
        const std::vector<Bytes> all = sent2031();
        if (all.size() < n) {
            return Bytes();
        }
        const Bytes& body = all[n - 1];
        // The record's 266 bytes (the link may add its pad after them).
        EXPECT_GE(body.size(), Cmd::stGmChatUserCmd::kSize);
        // Whatever follows the record must be zero bytes, so stray data behind the text is
        // noticed.
        EXPECT_EQ(Bytes(body.size() - Cmd::stGmChatUserCmd::kSize, 0),
                  Bytes(body.begin() + static_cast<long>(Cmd::stGmChatUserCmd::kSize), body.end()));
        // The id is stored low byte first: 0x07EF is 7 * 256 + 239 = 2031.
        EXPECT_EQ(0xEF, body[0]);
        EXPECT_EQ(0x07, body[1]);
        return Bytes(body.begin() + 10, body.begin() + static_cast<long>(Cmd::stGmChatUserCmd::kSize));
    }
    // Builds the expected text field, filled up with zeros to 256 bytes. The text must not be
    // longer than that.
    static Bytes field(const std::string& text) {
        Bytes out(256, 0);
        std::copy(text.begin(), text.end(), out.begin());
        return out;
    }
    // A probe line after the commands under test: when it has arrived, any
    // 2031 sent before it has too.
    void expectNothingSentBefore(const std::string& probe) {
        // Callers must have seen their earlier sends arrive before this count is taken. If a
        // command under test had gone out after all, it would take the place before + 1 and the
        // comparison with the probe would fail. Waiting for a probe is surer than waiting a while
        // for nothing.
        const size_t before = sent2031().size();
        run(probe);
        EXPECT_EQ(field(probe), arrived(before + 1));
        EXPECT_EQ(before + 1, sent2031().size()) << "only the probe went out";
    }
    // Reads the toasts still waiting in the queue, so a test that wants only new ones has to clear
    // the queue first.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const notifymanager::MessageInfo& m : notifymanager::instance()->waiting()) {
            out.push_back(m.text);
        }
        return out;
    }
    static int luaGlobal(const char* name) {
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        lua_getglobal(L, name);
        // A global that was never set is nil and reads as 0, so a function that was not called
        // shows as 0 calls. The pop leaves the Lua stack as it was.
        const int value = static_cast<int>(lua_tointeger(L, -1));
        lua_pop(L, 1);
        return value;
    }

    RecordingMainServices _services;
    MainTest::SavedMainServices _shell;
};

TEST_F(GmConsoleTest, TestAccountGetsOneViewPerSceneWithTheLogOff) {
    ASSERT_NE(view(), nullptr) << "the main record added it to the current scene";
    EXPECT_TRUE(gamedata::instance()->getIsOpenGM());
    EXPECT_FALSE(engine::EngineLog::isEnabled());
    EXPECT_EQ(GuiManager::kDebugViewZ, view()->getZOrder());
    EXPECT_EQ(engine::Vec2(50.0f, 960.0f - 20.0f), view()->getPosition());
    for (const char* name : {"HelloWorld", "MemTest"}) {
        GuiManager::instance()->switchToScene(name);
        // The switch takes effect in the next main loop, so without this step scene() could still
        // answer the scene before.
        engine::Director::getInstance()->mainLoop(0.0f);
        EXPECT_EQ(1u, viewsIn(scene())) << name;
    }
    GuiManager::instance()->adddebugView();
    EXPECT_EQ(1u, viewsIn(scene())) << "a scene that has one gets no second";
    const std::string label = view()->getOpenButton()->getTitleLabel()->getString();
    EXPECT_EQ("开/关", label);
}

TEST_F(GmConsoleTest, OnOffMakesTheConsoleOnceAndShowsItAgain) {
    for (const float height : {960.0f, 1136.0f}) {
        // Without the drop, the second height would only show the console made for the first one,
        // still at y 0. The console kept after the loop is the one from 1136, hence the 100
        // expected below.
        dropConsole();
        setScreen(height);
        NewGMPanel* made = press();
        ASSERT_NE(made, nullptr) << height;
        EXPECT_EQ(top(), made->getParent());
        EXPECT_EQ(height > 960.0f ? 100.0f : 0.0f, made->getPosition().y) << height;
    }
    NewGMPanel* made = console();
    made->getEditBox()->setText("//kept");
    made->clickClose();
    EXPECT_FALSE(made->isVisible());
    EXPECT_EQ(made, press()) << "the same console";
    EXPECT_TRUE(made->isVisible());
    EXPECT_EQ("//kept", made->getEditBox()->getText());
    EXPECT_EQ(100.0f, made->getPosition().y) << "not moved again";
    // The layer emptied (as the main frame's tabs do): the same console comes
    // back where it was.
    top()->removeChild(made, true);
    // Only the layer let go of the console; unlike in dropConsole, its panel was not removed, so
    // the press must answer the same pointer with its text intact.
    EXPECT_EQ(made, press());
    EXPECT_EQ(100.0f, made->getPosition().y);
    EXPECT_EQ("//kept", made->getEditBox()->getText());
}

TEST_F(GmConsoleTest, LinesWithSlashesGoToTheServer) {
    // The record is 10 bytes in front of a text field of 256.
    EXPECT_EQ(266u, Cmd::stGmChatUserCmd::build("//item 1001 5").size());
    run("//item 1001 5");
    EXPECT_EQ(field("//item 1001 5"), arrived(1));
    // The toast is the name of the last touched entry followed by this text. With no entry touched
    // the name is empty and only the leading space remains.
    EXPECT_EQ(std::vector<std::string>{" 发出去啦"}, toasts()) << "no entry touched yet";

    notifymanager::instance()->clear();
    run("//OpenLog ");
    EXPECT_EQ(field("//OpenLog "), arrived(2));
    EXPECT_FALSE(engine::EngineLog::isEnabled()) << "only the exact line opens the log";
    EXPECT_EQ(std::vector<std::string>{" 发出去啦"}, toasts());
    run("//OpenLog");
    EXPECT_EQ(field("//OpenLog"), arrived(3));
    EXPECT_TRUE(engine::EngineLog::isEnabled());

    // The slashes count anywhere in the line, not just at its start, so this goes to the server
    // and the word after them does not act on the client.
    run("x//autofight");
    EXPECT_EQ(field("x//autofight"), arrived(4));
    EXPECT_FALSE(DataPool::instance()->getGmAutoFight()) << "a line with // only goes out";

    // This one has slashes but stays on the client. Four commands have arrived so far, so the
    // probe must be the fifth, and it is run through the hidden console.
    run("//closeInfo");
    EXPECT_FALSE(console()->isVisible());
    expectNothingSentBefore("//probe");
}

TEST_F(GmConsoleTest, SetFpsTakesOnlyAPositiveRateAfterTheLastEquals) {
    // Each line goes to the server whether or not its rate is taken. "=1=24" gives 24 because the
    // last equals sign counts, and "=60 crash" changes nothing because text follows the number.
    struct Case {
        const char* line;
        double interval;  // 0: unchanged
    } const cases[] = {
        {"//setFPS=60", 1.0 / 60.0},   {"//setFPS", 0.0},          {"//setFPS=x", 0.0}, {"//setFPS=-30", 0.0},
        {"//setFPS=1=24", 1.0 / 24.0}, {"//setFPS=60 crash", 0.0},
    };
    size_t n = 0;
    for (const Case& c : cases) {
        // Set back before each line, so an ignored line is seen to leave 1/30 and does not inherit
        // the rate of the case before it.
        engine::Director::getInstance()->setAnimationInterval(1.0 / 30.0);
        run(c.line);
        EXPECT_EQ(field(c.line), arrived(++n)) << c.line;
        EXPECT_DOUBLE_EQ(c.interval != 0.0 ? c.interval : 1.0 / 30.0,
                         engine::Director::getInstance()->getAnimationInterval())
            << c.line;
    }
}

TEST_F(GmConsoleTest, LongLinesAreCutAtAWholeCharacter) {
    // 300 bytes are typed and 255 arrive, which leaves the last of the 256 bytes as the closing
    // zero.
    const std::string ascii = "//" + std::string(298, 'a');
    run(ascii);
    EXPECT_EQ(field(ascii.substr(0, 255)), arrived(1));
    // The line has 257 bytes. A plain cut at 255 would keep the first byte of the last character,
    // so the cut has to fall back to 254.
    const std::string wide = "//" + std::string(252, 'b') + "\xE5\x8F\x91";  // 254 bytes, then one of 3
    run(wide);
    EXPECT_EQ(field(wide.substr(0, 254)), arrived(2)) << "never half a character";
}

TEST_F(GmConsoleTest, PlainWordsActOnTheClientAlone) {
    // The word is a toggle, so the same line switches the flag on and then off again.
    run("autofight");
    EXPECT_TRUE(DataPool::instance()->getGmAutoFight());
    run("autofight");
    EXPECT_FALSE(DataPool::instance()->getGmAutoFight());
    run("fightspeed3");
    EXPECT_TRUE(DataPool::instance()->getGmSpeed());

    run("battleAnger factor=7");
    EXPECT_TRUE(_services.energy.empty()) << "no battle runs";
    _services.inBattle = true;
    run("battleAnger factor=7");
    run("battleAnger factor");
    run("battleAnger factor=99999999999");
    // The call made outside a battle left no entry. Of the other three, 7 is passed as it is, a
    // line without a number gives 0, and 99999999999 is held at the largest int.
    EXPECT_EQ((std::vector<int>{7, 0, 2147483647}), _services.energy);

    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    // A word the console does not know itself is called as a Lua function of that name. The
    // counter starts from nil, so a final 1 means exactly one call.
    lua->executeString("function showHello() helloCalls = (helloCalls or 0) + 1 end");
    lua->executeString("_G[''] = function() emptyCalls = (emptyCalls or 0) + 1 end");
    run("showHello");
    run("");
    EXPECT_EQ(1, luaGlobal("helloCalls"));
    EXPECT_EQ(1, luaGlobal("emptyCalls")) << "event 26 with an empty text";
    // Client-only lines show no toast; this is checked before the probe, which goes to the server
    // and would add one.
    EXPECT_TRUE(toasts().empty());
    expectNothingSentBefore("//probe");
}

// The shell's own answer: the rage reaches the heroes of the battle that the
// gateway's map started, not its enemies; without a battle nothing happens.
TEST_F(GmConsoleTest, BattleRageReachesTheRunningBattlesHeroes) {
    // Replaces the recording services for this test, so the command runs the shell's real path
    // into BattleControl.
    app::test::AllShellServices shell;
    MainTest::installMainServices(&shell);
    // Run before any battle exists: the line has to pass without effect and must not start a
    // battle.
    run("battleAnger factor=7");
    ASSERT_EQ(nullptr, BattleControl::instance()->getGameScene());

    msg::RefreshMapData map;
    map.set_mapid(7);
    map.set_sceneid(47);
    // The map message is what makes BattleControl create the scene, just as in a real session, so
    // the units can only be added after it.
    ASSERT_TRUE(deliver(loopservers::protoCommand(map)));
    GameScene* battle = BattleControl::instance()->getGameScene();
    ASSERT_NE(battle, nullptr);
    msg::t_BattleEnemyData record;
    record.set_baseid(1);
    record.set_maxhp(5000);
    auto* hero = new ScenePlayerCharacter(battle, 0, 0, 0, false, record, false, 0);
    // The hero is entered both among the player's characters and in the entry list, while the
    // enemy is in the entry list alone. That difference lets the test tell the two sides apart.
    battle->getPlayerCharacters().insertPlayerCharacter(hero);
    battle->insertEntryData(hero);
    auto* enemy = new SceneNpc(battle, record, PosList(), 0, 1000, false);
    battle->insertEntryData(enemy);
    // Both start at 10, so a factor of 7 must give 17 for the hero and leave the enemy at 10.
    hero->setEnergyPoint(10);
    enemy->setEnergyPoint(10);

    run("battleAnger factor=7");
    EXPECT_EQ(17, hero->getEnergyPoint());
    EXPECT_EQ(10, enemy->getEnergyPoint()) << "only the player's side";
    run("battleAnger factor");
    EXPECT_EQ(17, hero->getEnergyPoint()) << "no number: 0";
    // The local shell ends with this test, while the tear-down still uses the console, so the
    // installed pointer must go back to the fixture's services first.
    MainTest::installMainServices(&_services);
}

TEST_F(GmConsoleTest, ConsoleListReadsAscendingFromTheTop) {
    NewGMPanel* shown = press();
    ASSERT_NE(shown->getTableView(), nullptr);
    // The keys are places in ascending id order, counted from 0, and not the ids: four rows with
    // one repeated id give the keys 0, 1 and 2.
    const std::map<int32_t, NewGMCommand>& commands = shown->getCommands();
    ASSERT_EQ(3u, commands.size());
    EXPECT_EQ("道具", commands.at(0).getName()) << "the first row of id 1 stays";
    // One direct refresh and one new entry into the scene follow, and either would double the list
    // if the commands were added to the old ones.
    shown->refreshView();
    GuiManager::instance()->switchToScene("HelloWorld");  // the top UI layer moves: a new entry
    engine::Director::getInstance()->mainLoop(0.0f);
    EXPECT_EQ(shown, console());
    EXPECT_EQ(3u, shown->getCommands().size()) << "refreshes add nothing";
    engine::TableView* table = shown->getTableView();
    EXPECT_EQ(3u, table->getNumberOfCells());
    EXPECT_EQ(engine::Size(523.0f, 600.0f), table->getViewSize());
    // Bottom-up: cell 0 is the lowest, so it shows the last key.
    const char* const shownFromTheBottom[] = {"//level 30", "//money 100", "//item 1001 5"};
    for (unsigned i = 0; i < 3; ++i) {
        // Cell i shows key 2 - i: cell 0 has id 3, cell 1 has id 2 and cell 2 has id 1.
        engine::TableViewCell* cell = table->cellAtIndex(i);
        ASSERT_NE(cell, nullptr) << i;
        auto* row = dynamic_cast<NewGMCell*>(cell->getChildByTag(NewGMPanel::kCellTag));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(shownFromTheBottom[i], row->getReadContent());
    }
    EXPECT_GT(table->cellAtIndex(2)->getPosition().y, table->cellAtIndex(0)->getPosition().y);

    shown->tableCellTouched(table, table->cellAtIndex(1));
    EXPECT_EQ("//money 100", shown->getEditBox()->getText());
    EXPECT_EQ("金币", shown->getLastName());
    // Gives a wrongly sent command time to reach the gateway before the list is checked to be
    // empty.
    pumpFor(60);
    EXPECT_TRUE(sent2031().empty()) << "touching runs nothing";
    shown->getEditBox()->setText("//typed");
    shown->clickSure();
    EXPECT_EQ(field("//typed"), arrived(1));
    // The name still comes from the entry touched before, although the line was typed over since.
    EXPECT_EQ(std::vector<std::string>{"金币 发出去啦"}, toasts());

    shown->getEditBox()->setText("");
    ASSERT_TRUE(shown->getEditBox()->testBeginEditing());
    // Starting to edit an empty box puts the slashes in, so the typed "level 31" becomes a whole
    // server command.
    EXPECT_EQ("//", shown->getEditBox()->getText());
    shown->getEditBox()->testTypeText("level 31");
    shown->getEditBox()->testPressReturn();
    EXPECT_EQ(field("//level 31"), arrived(2)) << "return runs the line";
}

TEST_F(GmConsoleTest, GapsInTheIdsLeaveNoEmptyCell) {
    // Replaces the table before the console is first opened. The ids 1, 3 and 7 must fill three
    // cells in a row, with nothing kept for the missing ids.
    ZovTest::loadTable(tbx::gm_code(), R"(
datas { tbxid: 7 id: 7 name: "seven" gmCode: "//seven" }
datas { tbxid: 1 id: 1 name: "one" gmCode: "//one" }
datas { tbxid: 3 id: 3 name: "three" gmCode: "//three" }
)");
    NewGMPanel* shown = press();
    engine::TableView* table = shown->getTableView();
    ASSERT_EQ(3u, table->getNumberOfCells());
    const char* const fromTheBottom[] = {"//seven", "//three", "//one"};
    for (unsigned i = 0; i < 3; ++i) {
        auto* row = dynamic_cast<NewGMCell*>(table->cellAtIndex(i)->getChildByTag(NewGMPanel::kCellTag));
        EXPECT_EQ(fromTheBottom[i], row->getReadContent());
    }
    GMTableView* list = GMTableView::create();
    ASSERT_NE(list, nullptr);
    // This list fills from the top, so cell 0 is the lowest id, the reverse of the console's
    // cells. Each label joins the name and the command with four spaces.
    const char* const fromTheTop[] = {"one    //one", "three    //three", "seven    //seven"};
    for (unsigned i = 0; i < 3; ++i) {
        engine::TableViewCell* cell = list->getTableView()->cellAtIndex(i);
        ASSERT_NE(cell, nullptr) << i;
        auto* label = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(GMTableView::kLabelTag));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(fromTheTop[i], label->getString());
    }
}

TEST_F(GmConsoleTest, ViewListFillsTheViewsLineAndItsButtonSends) {
    for (const float height : {960.0f, 1136.0f}) {
        setScreen(height);
        GMTableView* list = GMTableView::create();
        ASSERT_NE(list, nullptr);
        // A screen taller than 960 gets 200 more units of list: 750 at 1136 against 550 at 960.
        EXPECT_EQ(engine::Size(640.0f, height > 960.0f ? 750.0f : 550.0f),
                  list->getTableView()->getViewSize());
    }
    setScreen(960.0f);
    GmPanel* gm = view();
    GMTableView* list = gm->getCommandList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(engine::Vec2(-320.0f, -695.0f), list->getPosition());
    EXPECT_EQ(gm, list->getGMPanel());
    engine::TableView* table = list->getTableView();
    EXPECT_EQ(engine::TableView::TOP_DOWN, table->getVerticalFillOrder());
    engine::TableViewCell* first = table->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    auto* label = dynamic_cast<engine::LabelTTF*>(first->getChildByTag(GMTableView::kLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ("道具    //item 1001 5", label->getString());
    EXPECT_EQ(engine::Size(640.0f, 120.0f), list->cellSizeForTable(table));

    // Touching only fills the view's own edit box. Cell 2 is id 3 here, the row that the console
    // shows in its cell 0.
    list->tableCellTouched(table, table->cellAtIndex(2));
    EXPECT_EQ("//level 30", gm->getEditBox()->getText());
    // The view sends its own line and not the console's, and the press also brings up the console,
    // which did not exist until now.
    gm->getSendButton()->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
    EXPECT_EQ(field("//level 30"), arrived(1));
    ASSERT_NE(console(), nullptr) << "sending opens the console";
    EXPECT_TRUE(console()->isVisible());
    EXPECT_TRUE(toasts().empty()) << "the view's own send shows no toast";
}

}  // namespace
