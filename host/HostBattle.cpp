#include "HostBattle.h"

#include <fstream>
#include <sstream>

#include "BattleControl.h"
#include "CmdHandler.h"
#include "EventResultActions.h"
#include "GameScene.h"
#include "GameTime.h"
#include "InnateSkillData.h"
#include "NetErrorManager.h"
#include "ResourceEngine.h"
#include "ResourceManager.h"
#include "TableMgr.h"
#include "ZovUtil.h"
#include "battle.pb.h"

namespace host {

namespace {

constexpr uint32_t kReward = stBattleReward::kType;             // 1023
constexpr uint32_t kRefusal = stBattleVerifyFail::kType;        // 1034
constexpr uint32_t kGuildResult = stLegionBattleEnd::kType;     // 1052
constexpr uint32_t kDavOzediResult = stRedBattleReward::kType;  // 1035
constexpr uint32_t kReviveOffer = 1047;                         // the revive panel's action
constexpr uint32_t kAnswered = GameScene::CleanAnswered;

#pragma pack(push, 1)
// 2036, the stage entry: the stage at 10, the device time at 14.
struct stReqIntoMap : Cmd::CmdBase<244, 7> {
    uint32_t mapId;
    uint32_t deviceTime;
};
#pragma pack(pop)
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
    if (!(in >> id >> comma1 >> x >> comma2 >> y) || comma1 != ',' || comma2 != ',' || (in >> rest) ||
        id < 0 || id > 0xFFFFFFFFll) {
        return false;
    }
    unit = static_cast<uint32_t>(id);
    tile = CPoint(x, y);
    return true;
}

}  // namespace

HostBattle::HostBattle(uint32_t stage) : _stage(stage) {}

HostBattle::~HostBattle() {
    if (BattleControl::exists()) {
        BattleControl::instance()->setActionSink(nullptr);
    }
}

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
            const std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
            bool ok = false;
            if (key == "skill") {
                HeadlessBattleDriver::SkillInput skill;
                ok = unitAndTile(value, skill.unitId, skill.tile);
                input.skills.push_back(skill);
            } else if (key == "move" && !moved) {
                moved = true;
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

void HostBattle::setInputs(std::vector<HeadlessBattleDriver::Input> inputs) {
    _inputs = std::move(inputs);
}

GameScene* HostBattle::scene() const {
    return BattleControl::instance()->getGameScene();
}

bool HostBattle::start() {
    BattleControl::instance()->setActionSink(this);
    // As the stage entry does: the wait of the map entry, then the command.
    NetErrorManager::instance()->sendMsg(MessageInfo::Req_Into_Map);
    stReqIntoMap entry{};
    entry.byCmd = stReqIntoMap::CMD;
    entry.byParam = stReqIntoMap::PARA;
    entry.mapId = _stage;
    entry.deviceTime = static_cast<uint32_t>(GameTime::localClock() / 1000);  // the device clock
    return CmdHandler::instance()->sendcmd(&entry, sizeof(entry));
}

void HostBattle::step() {
    BattleControl* control = BattleControl::instance();
    GameScene* battle = control->getGameScene();
    switch (_phase) {
        case Phase::Entering:
            if (battle == nullptr || !control->getInBattle() || battle->getMapId() != _stage) {
                return;
            }
            _driver = std::make_unique<HeadlessBattleDriver>(*battle);
            // The records still pass the controller's queue, which hands them here.
            battle->setActionSink(&control->actionQueue());
            for (std::unique_ptr<BaseActionCmd>& early : _early) {
                _driver->pushActionCmd(std::move(early));
            }
            _early.clear();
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
                _phase = answered() ? Phase::Answered : Phase::Finished;
            }
            return;
        case Phase::Finished:
            if (answered()) {
                _phase = Phase::Answered;
            }
            return;
        default:
            return;
    }
}

void HostBattle::play() {
    const uint32_t asked = _revivesAsked;
    _outcome = _driver->run();
    using Outcome = HeadlessBattleDriver::Outcome;
    if (_revivesAsked != asked) {
        _phase = Phase::ReviveAsked;
    } else if (_outcome == Outcome::Won || _outcome == Outcome::Lost || _outcome == Outcome::Left) {
        _phase = answered() ? Phase::Answered : Phase::Finished;
    } else if (_outcome == Outcome::Refused && _refused) {
        _phase = Phase::Answered;
    } else if (_outcome == Outcome::NoInput && scene() != nullptr && scene()->timeLimit() &&
               !scene()->getAreaOver()) {
        _phase = Phase::Waiting;
    } else {
        _phase = Phase::Failed;
    }
}

void HostBattle::pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) {
    const uint32_t type = cmd->getType();
    if (type == kReward) {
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
        _sinceAsk = 0;
        CmdHandler::instance()->send_protomsg(battle::CardRelive());
        return;
    }
    ++_sinceAsk;
    if (_driver) {
        _driver->pushActionCmd(std::move(cmd));
    } else {
        _early.push_back(std::move(cmd));
    }
}

std::vector<std::string> HostBattle::report() const {
    std::vector<std::string> lines;
    const GameScene* battle = scene();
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
        const auto& end = static_cast<const stRedBattleReward&>(*_modeResult);
        lines.push_back("battle: Dav Ozedi result 1035: won " + std::to_string(end.isWin) + ", score " +
                        std::to_string(end.score) + ", total " + std::to_string(end.totalScore));
    } else if (_refused) {
        lines.push_back("battle: the server refused the result (1034)");
    } else {
        lines.push_back("battle: no answer to the result");
    }
    if (_reward || _modeResult) {
        lines.push_back("battle: the server passed the result");
    }
    lines.push_back(std::string("battle: clean state ") + std::to_string(battle->getCleanState()) +
                    (battle->getCleanState() == kAnswered ? " (answered)" : ""));
    return lines;
}

std::vector<std::string> SkillReleaseLines::take(const GameScene* scene) {
    std::vector<std::string> lines;
    size_t total = 0;
    if (scene != nullptr) {
        for (const battle::BattleRoundLog& round : scene->getRoundLogs()) {
            total += static_cast<size_t>(round.skill_infos_size());
        }
    }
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
