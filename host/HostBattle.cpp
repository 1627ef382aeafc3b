/*
 * Runs one battle of a chosen mode without a player: start() sends the request that mode's screen
 * would send, and repeated step() calls move a phase machine through entering, playing, awaiting
 * the answer and watching the end screens. Once the battle's scene stands, step() gives it to a
 * HeadlessBattleDriver, which plays scripted inputs or the auto mode. The object is also the
 * controller's action sink, so pushActionCmd() receives records in between, keeps the results,
 * answers revive offers and hands the remaining records to the driver. The answer line, the end
 * screens and the counters set on the way steer the phases and are what report() prints. The class
 * at the end turns the scene's round logs into lines for newly released skills.
 */
#include "HostBattle.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "BattleControl.h"
#include "CmdHandler.h"
#include "CrossServerBattle.pb.h"
#include "EventResultActions.h"
#include "GameScene.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "InnateSkillData.h"
#include "NetErrorManager.h"
#include "PvpResultActions.h"
#include "ResourceEngine.h"
#include "ResourceManager.h"
#include "RobCmds.h"
#include "TableMgr.h"
#include "TopUILayerBase.h"
#include "ZovUtil.h"
#include "battle.pb.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Control.h"
#include "gamedata.h"
#include "union_fb.pb.h"

namespace host {

namespace {

// All of these but the revive offer and the clean state are taken from the record structs
// themselves, so a type test in pushActionCmd() and the static_cast after it name the same struct.
constexpr uint32_t kReward = stBattleReward::kType;              // 1023
constexpr uint32_t kRefusal = stBattleVerifyFail::kType;         // 1034
constexpr uint32_t kGuildResult = stLegionBattleEnd::kType;      // 1052
constexpr uint32_t kDavOzediResult = stRedBattleReward::kType;   // 1035
constexpr uint32_t kRobResult = stRobReward::kType;              // 1032
constexpr uint32_t kSoloResult = stSoloEnd::kType;               // 1048
constexpr uint32_t kArenaResult = stPvpEnd::kType;               // 1027
constexpr uint32_t kSeasonResult = stUnitFightBattleEnd::kType;  // 1053
constexpr uint32_t kReviveOffer = 1047;                          // the revive panel's action
constexpr uint32_t kAnswered = GameScene::CleanAnswered;
// The arena kind's value the start notice carries, passed on in 2190.
constexpr int kArenaKind = 1;
// The Dav Ozedi line-up screen's four slots' tiles.
const CPoint kChibiSlots[] = {CPoint(3, 1), CPoint(3, 2), CPoint(2, 3), CPoint(3, 3)};

// One row ties a mode to its word; entryNamed() reads the table from word to mode and entryName()
// from mode to word, so a new mode needs a row here to work both ways.
struct EntryRow {
    HostBattle::Entry entry;
    const char* name;
};
constexpr EntryRow kEntries[] = {
    {HostBattle::Entry::Stage, "stage"},       {HostBattle::Entry::Guild, "guild"},
    {HostBattle::Entry::DavOzedi, "davozedi"}, {HostBattle::Entry::Arena, "arena"},
    {HostBattle::Entry::Rob, "rob"},           {HostBattle::Entry::Solo, "solo"},
    {HostBattle::Entry::Castle, "castle"},     {HostBattle::Entry::Season, "season"},
    {HostBattle::Entry::Treasure, "treasure"},
};

// The end screens of a mode, in the order they come; the last ends it (any
// one of a mode's alternatives: a victory or a defeat screen).
std::vector<std::vector<const char*>> endScreensOf(HostBattle::Entry entry) {
    using Entry = HostBattle::Entry;
    // Each inner list is one step and holds alternatives, any of which fulfils it. {{"PvpWin",
    // "PvpLose"}} is one step with two possible screens, while the castle's list has two steps
    // that must come one after the other.
    switch (entry) {
        case Entry::Guild:
            return {{"LegionBattleEndLayer", "LegionBattleFailLayer"}};
        case Entry::Treasure:
            return {{"LegionTeasureEndLayer", "LegionTreasurefailLayer"}};
        case Entry::DavOzedi:
            return {{"RedBattleEndLayer"}};
        case Entry::Arena:
            return {{"PvpWin", "PvpLose"}};
        case Entry::Rob:
            return {{"RobFightEnd"}};
        case Entry::Solo:
            return {{"SoloBattleEnd"}};
        case Entry::Castle:
            return {{"CastleWarBattleLayer"}, {"CastleWarWaitLayer", "CastleWarDeadLayer"}};
        case Entry::Season:
            return {{"UnitFightBattleEndLayer", "UnitFightBattleLoseLayer"}};
        default:
            // Stage comes here. Its empty list cannot complete a pass in watchEnd(), which fits
            // step(): a stage's pass rests at Answered and does not go on to Ending.
            return {};
    }
}

// A defeat screen whose button the player presses to go on, and the screen
// that press opens: the arena's defeat confirmed opens the defeat advice.
struct FollowUp {
    const char* screen;
    const char* next;
};
constexpr FollowUp kFollowUps[] = {{"PvpLose", "LoseBattleTip"}};

// A panel of that type name running and visible: the registry's, or a popup
// a reply put on the top UI layer; null for none.
const Panel* onScreen(const std::string& name) {
    if (!GuiManager::exists()) {
        return nullptr;
    }
    GuiManager* gui = GuiManager::instance();
    const auto open = gui->getOpenPanels().find(name);
    // An entry that is null, stopped or hidden does not end the search; the top UI layer may still
    // hold a visible panel of the same type name.
    if (open != gui->getOpenPanels().end() && open->second != nullptr && open->second->isRunning() &&
        open->second->isVisible()) {
        return open->second;
    }
    engine::Node* top = gui->getTopUILayer();
    if (top == nullptr) {
        return nullptr;
    }
    // Direct children alone are looked at here, while panelIn() below searches the whole tree.
    for (engine::Node* child : top->getChildren()) {
        auto* panel = dynamic_cast<Panel*>(child);
        if (panel != nullptr && name == panel->getTypeName() && panel->isRunning() && panel->isVisible()) {
            return panel;
        }
    }
    return nullptr;
}

// A panel of that type name anywhere in the running scene, running and
// visible under visible parents (the battle's HUD among the scene's layers);
// null for none.
Panel* panelIn(engine::Node* node, const std::string& name) {
    // A hidden node cuts off its whole subtree, which is how a match is known to have visible
    // parents. The null test also covers onStage() being asked while no scene runs.
    if (node == nullptr || !node->isVisible()) {
        return nullptr;
    }
    auto* panel = dynamic_cast<Panel*>(node);
    if (panel != nullptr && name == panel->getTypeName() && panel->isRunning()) {
        return panel;
    }
    for (engine::Node* child : node->getChildren()) {
        if (Panel* found = panelIn(child, name)) {
            return found;
        }
    }
    return nullptr;
}

Panel* onStage(const std::string& name) {
    return panelIn(engine::Director::getInstance()->getRunningScene(), name);
}

// The texts of the visible labels under the node, each quoted, in tree order;
// at most `room` bytes in all.
void visibleTexts(const engine::Node* node, std::string& out, size_t room) {
    if (node == nullptr || !node->isVisible() || out.size() >= room) {
        return;
    }
    const std::string* text = nullptr;
    if (const auto* ttf = dynamic_cast<const engine::LabelTTF*>(node)) {
        text = &ttf->getString();
    } else if (const auto* bm = dynamic_cast<const engine::LabelBMFont*>(node)) {
        text = &bm->getString();
    } else if (const auto* atlas = dynamic_cast<const engine::LabelAtlas*>(node)) {
        text = &atlas->getString();
    }
    // The quotes mark where one label ends and the next begins; buttonUnder() relies on them to
    // compare whole labels. Empty labels add nothing, so a node without text leaves the string
    // empty and callers can test for that.
    if (text != nullptr && !text->empty()) {
        out += (out.empty() ? "\"" : " \"") + text->substr(0, room) + "\"";
    }
    for (const engine::Node* child : node->getChildren()) {
        visibleTexts(child, out, room);
    }
}

// The first button under the node (tree order) with the tag, or whose
// visible labels show the caption; null for none.
engine::Control* buttonUnder(engine::Node* node, int tag, const std::string& caption) {
    if (node == nullptr) {
        return nullptr;
    }
    // The control is tested before its children, and its text includes the labels of everything
    // below it. If controls are nested and the inner one shows the caption, the outer one is
    // returned.
    if (auto* button = dynamic_cast<engine::Control*>(node)) {
        std::string texts;
        visibleTexts(button, texts, 200);
        // An empty caption selects by tag, otherwise the tag is ignored. The caption is searched
        // with its quotes, so "OK" matches a label reading exactly OK but not one reading OK then.
        // A hidden button yields no texts and cannot match by caption, while the tag match does
        // not look at visibility.
        if ((caption.empty() && button->getTag() == tag) ||
            (!caption.empty() && texts.find("\"" + caption + "\"") != std::string::npos)) {
            return button;
        }
    }
    for (engine::Node* child : node->getChildren()) {
        if (engine::Control* found = buttonUnder(child, tag, caption)) {
            return found;
        }
    }
    return nullptr;
}

// The button's press as a finished touch inside it.
void press(engine::Control* button) {
    button->retain();  // its handler may take it off the scene
    button->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
    button->release();
}

// The battle's HUD and its menu button, which opens the battle menu.
constexpr const char* kHudName = "BattleSceneLayer";
constexpr const char* kMenuCaption = "菜单";
// The battle menu's exit button.
constexpr const char* kExitCaption = "退出战斗";
// A defeat screen's confirm button.
constexpr const char* kConfirmCaption = "确定";

#pragma pack(push, 1)
// 2036, the stage entry: the stage at 10, the device time at 14.
struct stReqIntoMap : Cmd::CmdBase<244, 7> {
    uint32_t mapId;
    uint32_t deviceTime;
};
#pragma pack(pop)
// The record is sent as raw memory in start(), so its size is part of the protocol. The 18 bytes
// are 10 of the base and two fields of 4, which holds because the packing forbids padding.
static_assert(stReqIntoMap::ID == 2036 && sizeof(stReqIntoMap) == 18, "2036 layout");

// "UNIT,X,Y" into a unit and a tile; false for anything else.
bool unitAndTile(const std::string& text, uint32_t& unit, CPoint& tile) {
    std::istringstream in(text);
    char comma1 = 0;
    char comma2 = 0;
    long long id = 0;
    int x = 0;
    int y = 0;
    std::string rest;
    // The id is read as a 64-bit number so that a value outside 32 bits is refused instead of
    // wrapped: 4294967295 passes, 4294967296 and -1 do not. Reading a further word must fail,
    // which refuses trailing text: "12,3,4" gives unit 12 and tile (3, 4), "12,3,4x" and "12,3"
    // give false.
    if (!(in >> id >> comma1 >> x >> comma2 >> y) || comma1 != ',' || comma2 != ',' || (in >> rest) ||
        id < 0 || id > 0xFFFFFFFFll) {
        return false;
    }
    // The outputs are written after every check has passed, so a false return leaves the caller's
    // values as they were.
    unit = static_cast<uint32_t>(id);
    tile = CPoint(x, y);
    return true;
}

}  // namespace

// What target means depends on the mode: the copy id for Guild and Treasure, the map id for
// DavOzedi, the enemy id for Season and Castle, and the first argument of the request for Arena
// and Rob. Stage and Solo enter by the stage number alone. The line-up is read for DavOzedi.
HostBattle::HostBattle(uint32_t stage, Entry entry, uint64_t target, std::vector<uint64_t> lineUp)
    : _stage(stage), _entry(entry), _target(target), _lineUp(std::move(lineUp)) {}

// The comparison is exact, upper and lower case included. For an unknown name the function returns
// false and leaves *entry untouched, so the caller must look at the result first.
bool HostBattle::entryNamed(const std::string& name, Entry* entry) {
    for (const EntryRow& row : kEntries) {
        if (name == row.name) {
            *entry = row.entry;
            return true;
        }
    }
    return false;
}

const char* HostBattle::entryName(Entry entry) {
    for (const EntryRow& row : kEntries) {
        if (row.entry == entry) {
            return row.name;
        }
    }
    return "stage";
}

HostBattle::~HostBattle() {
    // start() gave the controller a plain pointer to this object. It has to be taken back here, or
    // the next record would be handed to a destroyed sink; the test covers a controller that is
    // already gone.
    if (BattleControl::exists()) {
        BattleControl::instance()->setActionSink(nullptr);
    }
}

// Each line with words on it becomes one input, appended in file order. "skill=12,3,4 move=7,2,5"
// is one input with a skill of unit 12 at tile (3, 4) and a move of unit 7 to (2, 5). The first
// bad word stops the reading with the path and line number in error, and the inputs of the lines
// before it stay in the vector.
bool HostBattle::readInputs(const std::string& path, std::vector<HeadlessBattleDriver::Input>& inputs,
                            std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Without a '#' find() gives npos and the whole line is kept. A line that is blank or
        // holds just a remark is counted for error messages but yields no input.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string word;
        HeadlessBattleDriver::Input input;
        bool any = false;
        bool moved = false;
        while (words >> word) {
            any = true;
            const size_t eq = word.find('=');
            const std::string key = word.substr(0, eq);
            // A word without '=' becomes the key as a whole with an empty value, so a bare "skill"
            // or "move" fails in unitAndTile() and is reported.
            const std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
            bool ok = false;
            if (key == "skill") {
                HeadlessBattleDriver::SkillInput skill;
                ok = unitAndTile(value, skill.unitId, skill.tile);
                input.skills.push_back(skill);
            } else if (key == "move" && !moved) {
                moved = true;
                // "move=0" stands for a round without a move and leaves the input's unit and tile
                // at their defaults. A second move on the same line misses this branch because of
                // the flag, so ok stays false and the line is refused.
                ok = value == "0" || unitAndTile(value, input.unitId, input.tile);
            }
            if (!ok) {
                error = path + ":" + std::to_string(number) + ": not a skill=UNIT,X,Y or one move=UNIT,X,Y";
                return false;
            }
        }
        if (any) {
            inputs.push_back(std::move(input));
        }
    }
    return true;
}

bool HostBattle::loadData(const std::string& dir, std::string& error) {
    // The index is tried first so that a wrong directory ends in a message before the shared
    // managers are touched. After that order matters: the engine is set before init() and the file
    // reader before load(), which need them in place.
    const std::string index = dir + "/data/" + tbx::mgr::kIndexFile;
    if (!std::ifstream(index)) {
        error = "no table index " + index;
        return false;
    }
    Zov::ResourceManager* resources = Zov::ResourceManager::instance();
    resources->setEngine(std::make_unique<Zov::DirectoryResourceEngine>(dir, dir + "/writable"));
    resources->init();
    tbx::mgr* tables = tbx::mgr::instance();
    tables->setFileReader(tbx::mgr::plainFileReader(dir + "/data"));
    tables->load();
    InnateSkillData::instance()->initDataBase();
    return true;
}

// step() copies these into the driver when the battle is found, so they must be set before that.
// An empty list means that the battle is played in auto mode.
void HostBattle::setInputs(std::vector<HeadlessBattleDriver::Input> inputs) {
    _inputs = std::move(inputs);
}

// The scene is asked for on each call and not kept, because a scene switch can delete it; null
// means there is no battle at the moment.
GameScene* HostBattle::scene() const {
    return BattleControl::instance()->getGameScene();
}

bool HostBattle::start() {
    // The sink is set before any request leaves, so records that come in reply already find this
    // object. The value returned below is whether the request was sent; it says nothing about the
    // battle having started, which step() finds out.
    BattleControl::instance()->setActionSink(this);
    CmdHandler* session = CmdHandler::instance();
    NetErrorManager* waits = NetErrorManager::instance();
    switch (_entry) {
        // Both modes send the same request; they differ later in their end screens, their quit
        // prompt and the wording of the result line.
        case Entry::Guild:
        case Entry::Treasure: {
            // The level-entry screen's challenge button.
            union_fb::union_join_copy join;
            join.set_id(_target);
            join.set_level_id(_stage);
            return session->send_protomsg(join);
        }
        case Entry::DavOzedi: {
            // The line-up screen's start button: each filled slot with its tile.
            battle::StartChibiBattle request;
            // The n-th card takes the n-th tile: two ids stand at (3, 1) and (3, 2). Ids beyond
            // the fourth have no tile and are left out.
            for (size_t i = 0; i < _lineUp.size() && i < std::size(kChibiSlots); ++i) {
                msg::t_BattleCardData* card = request.add_team();
                card->set_thisid(_lineUp[i]);
                card->set_posx(static_cast<uint32_t>(kChibiSlots[i].x));
                card->set_posy(static_cast<uint32_t>(kChibiSlots[i].y));
            }
            // The request names the map by the target, while step() still waits for a battle whose
            // map id equals the stage, so both values have to be given for this mode.
            request.set_mapid(static_cast<uint32_t>(_target));
            request.set_client_time(rob::deviceSeconds());
            const bool sent = session->send_protomsg(request);
            waits->sendMsg(MessageInfo::Start_Chibi_Battle);
            return sent;
        }
        case Entry::Arena: {
            // The end of the arena's interlude.
            const std::vector<uint8_t> record = rob::reqPvpBattle(_target, kArenaKind, rob::deviceSeconds());
            // The result is kept because the wait is registered whether or not the sending
            // succeeded.
            const bool sent = session->sendcmd(record.data(), static_cast<int>(record.size()));
            gamedata::instance()->setPassPanelName("PvpMatchList");
            waits->sendMsg(MessageInfo::st_Req_Pvp_Battle);
            return sent;
        }
        case Entry::Rob: {
            // The end of the rob's interlude, the attempt not bought with gold.
            const std::vector<uint8_t> record = rob::reqRobCityBattle(_target, rob::deviceSeconds());
            const bool sent = session->sendcmd(record.data(), static_cast<int>(record.size()));
            waits->sendMsg(MessageInfo::st_Req_Rob_City_Battle);
            gamedata::instance()->setPassPanelName("RobInfoLayer");
            return sent;
        }
        case Entry::Season: {
            // The opponent detail's challenge; the map comes with the
            // server's acceptance, and the battle's end returns to the season.
            csvrBattle::StartBattle request;
            request.set_enemyid(_target);
            gamedata::instance()->setPassPanelName("UnitFightMainLayer");
            return session->send_protomsg(request);
        }
        case Entry::Castle: {
            // A town's enemy row's attack button; the server fights, the
            // popups follow.
            battle::AttackEnemy attack;
            attack.mutable_enemy()->set_enemyid(_target);
            // There is no scene to wait for in this mode, so the pass skips entering and playing
            // and goes straight to watching for the popups.
            _phase = Phase::Ending;
            return session->send_protomsg(attack);
        }
        // Solo differs from Stage by the panel name alone; both leave the switch and share the map
        // entry below.
        case Entry::Solo:
            // The stage entry panel's fight button, as a dungeon stage is entered.
            gamedata::instance()->setPassPanelName("SoloBattleLayer");
            break;
        case Entry::Stage:
            break;
    }
    // As the stage entry does: the wait of the map entry, then the command.
    NetErrorManager::instance()->sendMsg(MessageInfo::Req_Into_Map);
    stReqIntoMap entry{};
    entry.byCmd = stReqIntoMap::CMD;
    entry.byParam = stReqIntoMap::PARA;
    entry.mapId = _stage;
    entry.deviceTime = static_cast<uint32_t>(GameTime::localClock() / 1000);  // the device clock
    return session->sendcmd(&entry, sizeof(entry));
}

// To be called repeatedly. A phase whose condition has not come about returns at once and is
// looked at again on the next call; Ended and Failed have no way on.
void HostBattle::step() {
    BattleControl* control = BattleControl::instance();
    GameScene* battle = control->getGameScene();
    switch (_phase) {
        case Phase::Entering:
            // A scene alone is not enough: the controller must say the battle is on, and the map
            // must be the requested one, so a battle of another map is not taken over by mistake.
            if (battle == nullptr || !control->getInBattle() || battle->getMapId() != _stage) {
                return;
            }
            // When the battle is to be left, no driver is made, since the scene will be deleted
            // while this object lives on. openQuit() may need several calls, and the phase stays
            // at Entering until its press succeeds.
            if (_quit) {
                openQuit();
                return;
            }
            _driver = std::make_unique<HeadlessBattleDriver>(*battle);
            // The records still pass the controller's queue, which hands them here.
            battle->setActionSink(&control->actionQueue());
            // Records that came before there was a driver are handed over first and in their order
            // of arrival, so that it sees them ahead of anything play() brings.
            for (std::unique_ptr<BaseActionCmd>& early : _early) {
                _driver->pushActionCmd(std::move(early));
            }
            _early.clear();
            // Scripted inputs and auto mode exclude each other: with a script the automatic play
            // is switched off.
            battle->setPlayerAutoMode(_inputs.empty() ? 1 : 0);
            _driver->setInputs(_inputs);
            _phase = Phase::Playing;
            play();
            return;
        case Phase::ReviveAsked:
            // Granted: the heroes are back and the fight goes on; refused: the
            // battle has ended and said so in new records.
            if (battle != nullptr && (!battle->getAreaOver() || _sinceAsk > 0)) {
                _phase = Phase::Playing;
                play();
            }
            return;
        case Phase::Waiting:
            // The limit ended the battle: its result is on its way.
            if (battle != nullptr && battle->getCleanState() != 0) {
                // The answer may have arrived in the meantime, in which case the Finished phase is
                // skipped.
                _phase = answered() ? Phase::Answered : Phase::Finished;
            }
            return;
        case Phase::Finished:
            if (answered()) {
                _phase = Phase::Answered;
            }
            return;
        case Phase::Answered:
            // A mode's pass goes on to its end screens.
            if (_entry != Entry::Stage && !_answerLine.empty()) {
                _phase = Phase::Ending;
            }
            return;
        case Phase::Ending:
            watchEnd();
            return;
        case Phase::Quitting:
            watchQuit();
            return;
        default:
            return;
    }
}

void HostBattle::showEnd(std::unique_ptr<BaseActionCmd> cmd, std::string line) {
    _answerLine = std::move(line);
    // As the game runs it: the view's queue opens the result panel.
    BattleControl::instance()->getActionQueue().pushActionCmd(std::move(cmd));
}

void HostBattle::watchEnd() {
    const std::vector<std::vector<const char*>> screens = endScreensOf(_entry);
    // Progress is worked out anew on each call from the noted screens, whose names end at the
    // first ':'. With "CastleWarBattleLayer: ..." noted, reached is 1 and just the waiting and
    // dead screens are looked for. A name outside the mode's list, such as a follow-up screen,
    // changes nothing.
    size_t reached = 0;  // the steps of the mode's screens seen so far, in order
    for (const std::string& shown : _endScreens) {
        const std::string seen = shown.substr(0, shown.find(':'));
        for (size_t step = reached; step < screens.size(); ++step) {
            if (std::find(screens[step].begin(), screens[step].end(), seen) != screens[step].end()) {
                reached = step + 1;
                break;
            }
        }
    }
    // The loop goes on while each step is found. From reached 0, a hit makes both counters 1 and
    // the next step is tried in the same call; a miss leaves reached at 0 while step becomes 1,
    // which ends the loop. A later screen is therefore not noted before an earlier one.
    for (size_t step = reached; step < screens.size() && step <= reached; ++step) {
        for (const char* name : screens[step]) {
            if (const Panel* shown = onScreen(name)) {
                // The screen's name and the texts it shows as it opens.
                std::string texts;
                visibleTexts(shown, texts, 400);
                _endScreens.push_back(texts.empty() ? std::string(name) : std::string(name) + ": " + texts);
                ++reached;
                break;
            }
        }
    }
    // This mode's result does not come through showEnd(), so the first popup seen supplies the
    // answer line for the report.
    if (_entry == Entry::Castle && !_endScreens.empty() && _answerLine.empty()) {
        _answerLine = "battle: castle-war fight result shown by the popup queue";
    }
    // followUpPending() is asked last, when all steps are seen, because it may press a button. If
    // it fails it sets Failed and returns true, which keeps Ended from overwriting that.
    if (!screens.empty() && reached == screens.size() && !followUpPending()) {
        _phase = Phase::Ended;
    }
}

// Goes by the last noted screen. For an arena defeat the first call presses the confirm button and
// returns true; a later one finds LoseBattleTip, notes it and returns false, and the pass ends.
// With no screens noted the name is empty and matches no row.
bool HostBattle::followUpPending() {
    const std::string last = _endScreens.empty() ? std::string() : _endScreens.back();
    const std::string name = last.substr(0, last.find(':'));
    const FollowUp* follow = nullptr;
    for (const FollowUp& row : kFollowUps) {
        follow = name == row.screen ? &row : follow;
    }
    if (follow == nullptr) {
        return false;  // no screen to follow, or the followed one already noted
    }
    // The flag makes the press happen once. On the first call the defeat screen has just been
    // noted, so a missing screen or button counts as a failure and is not waited for.
    if (!_confirmed) {
        auto* shown = const_cast<Panel*>(onScreen(follow->screen));
        engine::Control* button = shown != nullptr ? buttonUnder(shown, 0, kConfirmCaption) : nullptr;
        if (button == nullptr) {
            _phase = Phase::Failed;
            return true;
        }
        _confirmed = true;
        press(button);
        return true;
    }
    if (const Panel* next = onScreen(follow->next)) {
        std::string texts;
        visibleTexts(next, texts, 400);
        _endScreens.push_back(texts.empty() ? std::string(follow->next)
                                            : std::string(follow->next) + ": " + texts);
        return false;
    }
    return true;
}

void HostBattle::openQuit() {
    // The player's road: the HUD's menu button, whose handler opens the
    // battle menu; until the HUD is on screen there is nothing to press.
    Panel* hud = onStage(kHudName);
    // The phase is left as it is, so the next step() tries again. A HUD without its menu button,
    // however, fails the pass at once.
    if (hud == nullptr) {
        return;
    }
    engine::Control* menu = buttonUnder(hud, 0, kMenuCaption);
    if (menu == nullptr) {
        _phase = Phase::Failed;
        return;
    }
    press(menu);
    _phase = Phase::Quitting;
}

// Takes one press per call, with the flags telling how far it has come: the exit button of the
// battle menu, then the leave button of the prompt, then the guild dungeon's screen as the sign of
// having left. A panel not yet open is waited for; an open one without its button fails the pass.
void HostBattle::watchQuit() {
    if (!_exited) {
        auto* menu = const_cast<Panel*>(onScreen("BattleMenu"));
        if (menu == nullptr) {
            return;
        }
        engine::Control* exit = buttonUnder(menu, 0, kExitCaption);
        if (exit == nullptr) {
            _phase = Phase::Failed;
            return;
        }
        _exited = true;
        press(exit);
        return;
    }
    if (!_left) {
        // The battle menu's prompt of the battle's game type: the treasure
        // hunt's (9) or the guild dungeon's (8).
        const char* name = _entry == Entry::Treasure ? "LegionTeasureQuitLayer" : "LegionBattleQuitLayer";
        const Panel* prompt = onScreen(name);
        if (prompt == nullptr) {
            return;
        }
        // The texts are read before the press, which may take the prompt off the screen.
        std::string texts;
        visibleTexts(prompt, texts, 400);
        _endScreens.push_back(std::string(name) + ": " + texts);
        // The empty caption makes this a search by tag, here 2.
        engine::Control* leave = buttonUnder(const_cast<Panel*>(prompt), 2, "");
        if (leave == nullptr) {
            _phase = Phase::Failed;
            return;
        }
        // The battle's leave report goes out and the scene switch deletes
        // the battle, which no driver holds.
        _left = true;
        press(leave);
        return;
    }
    if (const Panel* dungeon = onScreen("LegionBattleLayer")) {
        std::string texts;
        visibleTexts(dungeon, texts, 400);
        _endScreens.push_back(texts.empty() ? std::string("LegionBattleLayer")
                                            : "LegionBattleLayer: " + texts);
        _phase = Phase::Ended;
    }
}

// Runs the driver until it stops and turns the reason into the next phase, so Playing does not
// outlast this call.
void HostBattle::play() {
    const uint32_t asked = _revivesAsked;
    _outcome = _driver->run();
    using Outcome = HeadlessBattleDriver::Outcome;
    // Tested before the outcome: an offer that came during the run raised the counter, say from 0
    // to 1, and the stop then means waiting for the reply, whatever outcome the driver gives.
    if (_revivesAsked != asked) {
        _phase = Phase::ReviveAsked;
    } else if (_outcome == Outcome::Won || _outcome == Outcome::Lost || _outcome == Outcome::Left) {
        _phase = answered() ? Phase::Answered : Phase::Finished;
    } else if (_outcome == Outcome::Refused && _refused) {
        _phase = Phase::Answered;
    } else if (_outcome == Outcome::NoInput && scene() != nullptr && scene()->timeLimit() &&
               !scene()->getAreaOver()) {
        // The script has run out but the battle has a time limit and its area is not over, so the
        // limit can still end it. Running out of inputs without a limit falls to Failed, as
        // nothing further would happen.
        _phase = Phase::Waiting;
    } else {
        _phase = Phase::Failed;
    }
}

// Takes ownership of each record and decides where it ends. Results of the special modes go to the
// view through showEnd(), but for a plain stage the guild and Dav Ozedi results are kept for
// report(), and the other mode results pass to the driver like ordinary records.
void HostBattle::pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) {
    const uint32_t type = cmd->getType();
    if (_entry != Entry::Stage && type == kRobResult) {
        const auto& rob = static_cast<const stRobReward&>(*cmd);
        // The reference stays good although cmd is moved in the same call: the move hands over the
        // pointer, and the record itself lives on until showEnd() has passed it along. The same
        // holds for the branches below.
        showEnd(std::move(cmd), "battle: rob result 2230 (1032): won " + std::to_string(rob.isWin) +
                                    ", fragment " + std::to_string(rob.robItemId) + ", card " +
                                    std::to_string(rob.cardItemId) + "x" + std::to_string(rob.cardItemNum) +
                                    ", target " + std::to_string(rob.tarCharId));
        return;
    }
    if (_entry != Entry::Stage && type == kSoloResult) {
        const auto& solo = static_cast<const stSoloEnd&>(*cmd);
        showEnd(std::move(cmd), "battle: solo challenge result copy.QianLiReward (1048): stage " +
                                    std::to_string(solo.mapId) + ", stars " + std::to_string(solo.star) +
                                    ", items " + std::to_string(solo.items.size()));
        return;
    }
    if (_entry != Entry::Stage && type == kArenaResult) {
        const auto& arena = static_cast<const stPvpEnd&>(*cmd);
        showEnd(std::move(cmd),
                "battle: arena result 2200 (1027): won " + std::to_string(arena.isWin() ? 1 : 0) + ", rank " +
                    std::to_string(arena.firstRank()) + " -> " + std::to_string(arena.secondRank()));
        return;
    }
    if (_entry != Entry::Stage && type == kSeasonResult) {
        const auto& season = static_cast<const stUnitFightBattleEnd&>(*cmd);
        std::string items;
        for (const auto& [id, count] : season.items) {
            items += (items.empty() ? "" : ",") + std::to_string(id) + "x" + std::to_string(count);
        }
        showEnd(std::move(cmd), "battle: season result csvrBattle.BattleResult (1053): won " +
                                    std::to_string(season.isWin) + ", score " + std::to_string(season.score) +
                                    ", current score " + std::to_string(season.currentScore) + ", items [" +
                                    items + "]");
        return;
    }
    if (_entry != Entry::Stage && type == kGuildResult) {
        const auto& end = static_cast<const stLegionBattleEnd&>(*cmd);
        showEnd(
            std::move(cmd),
            std::string(_entry == Entry::Treasure ? "battle: guild treasure hunt" : "battle: guild dungeon") +
                " result 1052: won " + std::to_string(end.isWin) + ", damage " + std::to_string(end.damage) +
                ", items " + std::to_string(end.items.size()));
        return;
    }
    if (_entry != Entry::Stage && type == kDavOzediResult) {
        const auto& end = static_cast<const stRedBattleReward&>(*cmd);
        showEnd(std::move(cmd), "battle: Dav Ozedi result 1035: won " + std::to_string(end.isWin) +
                                    ", score " + std::to_string(end.score) + ", total " +
                                    std::to_string(end.totalScore));
        return;
    }
    if (type == kReward) {
        // The type was just tested, so the cast is sound, and release() passes the ownership to
        // the typed pointer. A second reward would replace the first.
        _reward.reset(static_cast<stBattleReward*>(cmd.release()));
        return;
    }
    if (type == kRefusal) {
        _refused = true;
        return;
    }
    if (type == kGuildResult || type == kDavOzediResult) {
        _modeResult = std::move(cmd);
        return;
    }
    if (type == kReviveOffer) {
        // The revive panel's request; the reply revives or ends the battle.
        ++_revivesAsked;
        // Zeroed before the request goes out, so that whatever the reply brings is counted from
        // the start. Every offer is answered with a request to revive; the offer itself does not
        // reach the driver.
        _sinceAsk = 0;
        CmdHandler::instance()->send_protomsg(battle::CardRelive());
        return;
    }
    ++_sinceAsk;
    // The driver exists from the moment step() finds the battle; until then records are held back
    // in order for it.
    if (_driver) {
        _driver->pushActionCmd(std::move(cmd));
    } else {
        _early.push_back(std::move(cmd));
    }
}

std::vector<std::string> HostBattle::report() const {
    std::vector<std::string> lines;
    const GameScene* battle = scene();
    if (_entry != Entry::Stage) {
        lines.push_back(std::string("battle: mode ") + entryName(_entry));
    }
    // The quit and castle cases return before the scene is used: the first may have lost it, and
    // the second would otherwise be reported as a battle that did not start.
    if (_quit) {
        // The battle was left: the scene switch deleted it.
        lines.push_back(_left ? "battle: left through the quit prompt's leave button"
                              : "battle: the quit prompt's leave button was not pressed");
        for (const std::string& screen : _endScreens) {
            lines.push_back("battle: end screen " + screen);
        }
        if (_phase == Phase::Ended) {
            lines.push_back("battle: the mode's end was shown");
        }
        return lines;
    }
    if (_entry == Entry::Castle) {
        // The siege's fight is the server's: no battle runs here.
        lines.push_back(_answerLine.empty() ? "battle: no castle-war fight result shown" : _answerLine);
        for (const std::string& screen : _endScreens) {
            lines.push_back("battle: end screen " + screen);
        }
        if (_phase == Phase::Ended) {
            lines.push_back("battle: the mode's end was shown");
        }
        return lines;
    }
    if (battle == nullptr) {
        lines.push_back("battle: no battle of stage " + std::to_string(_stage) + " started");
        return lines;
    }
    const battle::ReqLeaveMap& result = battle->getStoredResult();
    std::string areas;
    for (uint32_t area : result.data()) {
        areas += (areas.empty() ? "" : ",") + std::to_string(area);
    }
    lines.push_back("battle: map " + std::to_string(battle->getMapId()) + ", result win " +
                    std::to_string(result.win() ? 1 : 0) + ", lose type " + std::to_string(result.result()) +
                    ", round " + std::to_string(result.round()) + ", dead " +
                    std::to_string(result.deadnum()) + ", areas [" + areas + "], picked " +
                    std::to_string(result.pick_items_size()) + ", revives asked " +
                    std::to_string(_revivesAsked));
    // The rounds the player played, in the inputs file's form: a touch
    // script replays them as drags.
    for (const battle::BattleRoundAction& round : result.battleinfo().actiondata()) {
        // A round with a skill of unit 12 at (3, 4) and no move becomes "battle: round 2:
        // skill=12,3,4 move=0"; the part after the last colon is a line readInputs() accepts. An
        // entry id of 0 is what marks the missing move.
        std::string line = "battle: round " + std::to_string(round.round()) + ":";
        for (const battle::SkillReleaseData& skill : round.releaseentrys()) {
            line += " skill=" + std::to_string(skill.id()) + "," + std::to_string(skill.posx()) + "," +
                    std::to_string(skill.posy());
        }
        line += round.entryid() == 0 ? std::string(" move=0")
                                     : " move=" + std::to_string(round.entryid()) + "," +
                                           std::to_string(round.posx()) + "," + std::to_string(round.posy());
        lines.push_back(line);
    }
    // One answer is printed, the first present in this order: reward, kept mode result, answer
    // line, refusal.
    if (_reward) {
        std::string items;
        for (const auto& [id, count] : _reward->items) {
            items += (items.empty() ? "" : ",") + std::to_string(id) + "x" + std::to_string(count);
        }
        lines.push_back("battle: reward 2042: stage " + std::to_string(_reward->passId) + ", stars " +
                        std::to_string(_reward->stars) + ", items [" + items + "]");
    } else if (_modeResult && _modeResult->getType() == kGuildResult) {
        const auto& end = static_cast<const stLegionBattleEnd&>(*_modeResult);
        lines.push_back("battle: guild dungeon result 1052: won " + std::to_string(end.isWin) + ", damage " +
                        std::to_string(end.damage) + ", items " + std::to_string(end.items.size()));
    } else if (_modeResult) {
        // pushActionCmd() keeps two types in _modeResult and the guild's was ruled out above, so
        // this must be the Dav Ozedi record. Keeping a third type there would need a branch of its
        // own here.
        const auto& end = static_cast<const stRedBattleReward&>(*_modeResult);
        lines.push_back("battle: Dav Ozedi result 1035: won " + std::to_string(end.isWin) + ", score " +
                        std::to_string(end.score) + ", total " + std::to_string(end.totalScore));
    } else if (!_answerLine.empty()) {
        lines.push_back(_answerLine);
    } else if (_refused) {
        lines.push_back("battle: the server refused the result (1034)");
    } else {
        lines.push_back("battle: no answer to the result");
    }
    if (_reward || _modeResult || !_answerLine.empty()) {
        lines.push_back("battle: the server passed the result");
    }
    for (const std::string& screen : _endScreens) {
        lines.push_back("battle: end screen " + screen);
    }
    if (_phase == Phase::Ended) {
        lines.push_back("battle: the mode's end was shown");
    }
    lines.push_back(std::string("battle: clean state ") + std::to_string(battle->getCleanState()) +
                    (battle->getCleanState() == kAnswered ? " (answered)" : ""));
    return lines;
}

// Returns a line for each release added since the last call. It remembers just how many it has
// told, so it depends on the logs growing at their end: with 5 told and 7 present, the first 5 are
// skipped and two lines come back.
std::vector<std::string> SkillReleaseLines::take(const GameScene* scene) {
    std::vector<std::string> lines;
    size_t total = 0;
    if (scene != nullptr) {
        for (const battle::BattleRoundLog& round : scene->getRoundLogs()) {
            total += static_cast<size_t>(round.skill_infos_size());
        }
    }
    // A different scene, or fewer releases than already told, means another battle, and the count
    // starts over. A null scene has a total of 0, so it resets the count as well and gives no
    // lines.
    if (scene != _scene || total < _told) {
        _scene = scene;
        _told = 0;
    }
    if (scene == nullptr || total == _told) {
        return lines;
    }
    size_t index = 0;
    for (const battle::BattleRoundLog& round : scene->getRoundLogs()) {
        for (const battle::VerifySkillEffect& skill : round.skill_infos()) {
            // The index runs on across the rounds and is raised for skipped entries too, so it
            // numbers the releases of the whole battle just as total counts them.
            if (index++ < _told) {
                continue;
            }
            std::ostringstream line;
            line << "battle: unit " << skill.m_attid() << " releases skill " << skill.m_skillid() << " at ("
                 << static_cast<int32_t>(skill.center().posx()) << ", "
                 << static_cast<int32_t>(skill.center().posy()) << ")";
            lines.push_back(line.str());
        }
    }
    _told = total;
    return lines;
}

}  // namespace host
