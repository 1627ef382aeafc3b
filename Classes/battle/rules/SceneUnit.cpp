/*
 * Builds a fighter from a server record laid over its `unitdata` row, then works out its effective
 * statistics, HP, skills and scope. Construction sets type and ids first, because scope mirroring,
 * the skill manager and the team depend on them. Damage enters through reduceHp, which settles HP,
 * calls dead when none is left, and then turns to the attacker's or the victim's passives. Scope
 * changes rewrite one decimal code and unpack it into a digit per direction. What must be shown
 * leaves as action commands through the scene; without a scene they are dropped.
 */
#include "SceneUnit.h"

#include <json/json.h>

#include <algorithm>
#include <string>

#include "ActionRecords.h"
#include "EquipSkills.h"
#include "GameSceneData.h"
#include "TableCatalogue.h"
#include "TableJson.h"
#include "TableLists.h"
#include "TeamManager.h"
#include "jiBanTreasure_data.pb.h"
#include "star_effect_data.pb.h"
#include "unitdata.pb.h"
#include "unitevolution.pb.h"

namespace {

// max(pct, -1000) as a factor over 1000.
uint64_t scaled(uint64_t base, int32_t pct) {
    // A pct of -1000 or lower gives 0 rather than a negative factor. 50000 with pct 250 is 50000 *
    // 1250 / 1000 = 62500.
    return base * static_cast<uint64_t>(1000 + std::max(pct, -1000)) / 1000u;
}

// base plus a signed addend, never below 1.
uint64_t plusAtLeastOne(uint64_t base, int64_t add) {
    if (add < 0) {
        // Adding 1 before negating keeps the lowest int64_t value in range, as its plain negation
        // would overflow. With base 5000 and add -5000 the magnitude reaches base, so the result
        // is 1, not 0.
        const uint64_t magnitude = static_cast<uint64_t>(-(add + 1)) + 1u;
        return magnitude >= base ? 1u : base - magnitude;
    }
    const uint64_t sum = base + static_cast<uint64_t>(add);
    return sum == 0 ? 1u : sum;
}

int32_t sumAtLeast(int32_t a, int32_t b, int32_t least) {
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, least, INT32_MAX));
}

// The entries of an `updateSkill` text: ";"-separated, each ","-separated numbers.
std::vector<std::vector<std::string>> skillEntries(const std::string& text) {
    return tbx::listEntries(text, ";", ",");
}

// An id of a table text: a number past 32 bits names no row (it holds at the
// top) instead of wrapping onto a low id that may be a real skill or bond.
uint32_t toId(const std::string& text) {
    return tbx::itemUnsigned(text);
}

}  // namespace

SceneUnit::SceneUnit(GameSceneData* scene, const msg::t_BattleEnemyData& record, const PosList& tiles,
                     uint32_t type, bool leader)
    : _buffers(this), _isLeader(leader), _scene(scene) {
    setType(type);
    _scope = 0;
    _baseId = record.baseid();
    _id = scene != nullptr ? scene->dispatchId() : 0;
    _posList.clear();
    // initBaseData below reaches initSkill, which registers a leader skill when this flag is set,
    // so it has to be false by then.
    _isLeader = false;  // only ScenePlayerCharacter makes a leader
    initBaseData(record);
    SceneUnit::moveEntry(tiles, false, true);
    _jifei = false;
    _attackCount = 0;
    _hurt = false;
}

SceneUnit::~SceneUnit() = default;

const pb::unitdata_data& SceneUnit::row() const {
    return tbx::unitdata(_baseId);
}

uint32_t SceneUnit::getScale() const {
    return row().scale();
}

void SceneUnit::push(std::unique_ptr<BaseActionCmd> cmd) const {
    if (_scene != nullptr) {
        _scene->pushActionCmd(std::move(cmd));
    }
}

TeamManager* SceneUnit::getTeam() const {
    return _scene != nullptr
               ? &_scene->getTeamManager(getType() == kSceneUnitPlayer ? kSceneUnitPlayer : kSceneUnitNpc)
               : nullptr;
}

void SceneUnit::initBaseData() {
    const pb::unitdata_data& r = row();
    initScope(static_cast<int32_t>(r.actiontype()), _walkScope);
    // Each initScope call also stores its raw code in _scope, so after this one _scope holds the
    // attack code, and changeAttackScope later starts from that.
    initScope(static_cast<int32_t>(r.attacktype()), _attackScope);
    setStar(r.starlevel());
    initSkill();
    setIsBoss(r.isboss() != 0);
    setCountry(r.nationality());
    setSex(r.sex());
}

void SceneUnit::initBaseData(const msg::t_BattleEnemyData& record) {
    _baseId = record.baseid();
    initBaseData();
    setMaxHp(record.maxhp());
    setAttack(record.attack());
    // The record's rates are a hundred times finer than the per-mille fields: 2550 becomes 25 and
    // the remainder is dropped.
    setMissRate(static_cast<int32_t>(record.dodge() / 100u));
    setCriticalRate(static_cast<int32_t>(record.critical() / 100u));
    setHitRate(static_cast<int32_t>(record.acc() / 100u));
    setTough(static_cast<int32_t>(record.tough() / 100u));
    setDef(record.defend());
    setCurrentHp(getMaxHp());
    setStar(record.star());
    setAttackTime(static_cast<int32_t>(record.attacktimes()));
    setInitEnergyPoint(static_cast<int32_t>(record.sp()));
    _equipment.assign(record.objs().begin(), record.objs().end());
    initEquipSkills();
    setCurrentHp(getMaxHp());
    setAttackTime(static_cast<int32_t>(record.attacktimes()));
    setEnergyPoint(getInitEnergyPoint());
    // initBaseData() has already run initSkill with the index then in force. This second run
    // removes the skill of entry 0 and registers the one at the upgraded index.
    if (record.upgradeskill() != 0) {
        setSkillIndex(record.upgradeskill());
        initSkill();
    }
    setFightCapacity(record.fightpoint());
}

// --- effective statistics ---

uint64_t SceneUnit::getAttack() const {
    // The per-mille change applies to the base alone, then the flat one is added: 100000 with 200
    // and -5000 gives 120000 - 5000 = 115000.
    return plusAtLeastOne(scaled(_attack, _tmpAttackPct), _tmpAttack);
}

uint64_t SceneUnit::getDef() const {
    return plusAtLeastOne(scaled(_def, _tmpDefPct), _tmpDef);
}

// The flat change sits between two multipliers: 100000 at +100 per mille is 110000, a flat 10000
// makes 120000, and a _buffMaxHpPct of -500 leaves 60000. The result is at least 1, which
// getCurrentHpPct needs for its divisor.
uint64_t SceneUnit::getMaxHp() const {
    const uint64_t base = scaled(_maxHp, _tmpMaxHpPct);
    uint64_t sum = base;
    if (_tmpMaxHp < 0) {
        const uint64_t magnitude = static_cast<uint64_t>(-(_tmpMaxHp + 1)) + 1u;
        if (magnitude > base) {
            return 1;
        }
        sum = base - magnitude;
    } else {
        sum = base + static_cast<uint64_t>(_tmpMaxHp);
    }
    const uint64_t hp = scaled(sum, _buffMaxHpPct);
    return hp == 0 ? 1 : hp;
}

int32_t SceneUnit::getAttackTime() const {
    return sumAtLeast(_attackTime, _tmpAttackTime, 1);
}

int32_t SceneUnit::getCriticalRate() const {
    return sumAtLeast(_criticalRate, _tmpCrit, 0);
}

int32_t SceneUnit::getMissRate() const {
    return sumAtLeast(_missRate, _tmpMiss, 0);
}

int32_t SceneUnit::getHitRate() const {
    return sumAtLeast(_hitRate, _tmpHitRate, 0);
}

int32_t SceneUnit::getTough() const {
    return sumAtLeast(_tough, _tmpTough, 0);
}

// --- HP ---

uint32_t SceneUnit::getCurrentHpPct() const {
    // Per mille, rounded down: 45000 of 60000 is 750. A living unit with under a thousandth of its
    // maximum reads 0, so test death with isInvalid instead.
    return static_cast<uint32_t>(_currentHp * 1000u / getMaxHp());
}

void SceneUnit::resetCurrentHpByPct(uint32_t pct) {
    uint64_t hp = getMaxHp() * pct / 1000u;
    // A positive share that rounds to 0 is raised to 1, because 0 HP means dead. A pct of 0 does
    // set 0 HP, without going through dead.
    if (hp == 0 && pct > 0) {
        hp = 1;
    }
    setCurrentHp(hp);
}

// Cuts the caller's amount to the missing HP and returns it, without healing. A unit above its
// maximum, possible once a modifier drops, is missing 0 instead of wrapping.
uint64_t SceneUnit::getRecoverHpValue(uint64_t& amount, SceneUnit* /*healer*/) const {
    const uint64_t max = getMaxHp();
    const uint64_t missing = _currentHp < max ? max - _currentHp : 0;
    if (amount > missing) {
        amount = missing;
    }
    return amount;
}

void SceneUnit::addHp(uint64_t& amount, SceneUnit* healer) {
    amount = getRecoverHpValue(amount, healer);
    setCurrentHp(_currentHp + amount);
}

uint64_t SceneUnit::getReduceHpData(uint64_t& amount, SceneUnit* /*attacker*/) const {
    if (amount >= _currentHp) {
        amount = _currentHp;
    }
    return amount;
}

void SceneUnit::reduceHp(uint64_t damage, SceneUnit* attacker, bool showDeath, bool killCastFlag) {
    if (_currentHp != 0) {
        setHurt(true);
        if (_scene != nullptr) {
            // A hit on one side raises the flag of the opposite side.
            if (getType() == kSceneUnitPlayer) {
                _scene->setNpcSpAdd(true);
            } else if (getType() == kSceneUnitNpc) {
                _scene->setPlayerSpAdd(true);
            }
        }
        // Compared in whole points: a hit reaching the unit's whole points kills.
        if (_currentHp / 1000u > damage / 1000u) {
            // With 5900 HP, 5000 damage kills since 5 is not above 5, while 4999 leaves 901.
            // Having more whole points than the damage also means this subtraction cannot wrap.
            setCurrentHp(_currentHp - damage);
        } else {
            setCurrentHp(0);
            dead(attacker, showDeath);
        }
    }
    // killCastFlag sends the hit to the attacker's killCast even if the unit survives. A unit
    // already at 0 skips the HP and death steps above but still takes this branch.
    if (killCastFlag || isInvalid()) {
        if (attacker != nullptr) {
            attacker->killCast(this);
        }
    } else {
        hurtCast(attacker);
    }
}

// Leaves HP alone; reduceHp sets it to 0 beforehand. _jifei or a false show holds back only the
// death command, while the death passives and the count of player deaths still run. A null killer
// is logged as id 0.
bool SceneUnit::dead(SceneUnit* killer, bool show) {
    if (_scene != nullptr) {
        _scene->battleLog("%u被%u 杀死", getId(), killer != nullptr ? killer->getId() : 0u);
    }
    if (!_jifei && show) {
        sendDeadInfo();
    }
    deadCast(killer);
    if (getType() == kSceneUnitPlayer && _scene != nullptr) {
        _scene->setActionDead(_scene->getActionDead() + 1);
    }
    return true;
}

void SceneUnit::sendDeadInfo() {
    auto dead = std::make_unique<stDeadData>();
    dead->unitId = getId();
    dead->unitType = getType();
    push(std::move(dead));
}

// --- skills ---

void SceneUnit::initSkill() {
    if (_scene == nullptr) {
        return;
    }
    const pb::unitdata_data& r = row();
    CSkillManager& skills =
        _scene->getSkillManager(getType() == kSceneUnitPlayer ? kSceneUnitPlayer : kSceneUnitNpc);
    // The second number of an entry is the skill id. With "1,101;2,205" and _skillIndex 1, skill
    // 101 is removed and 205 registered; with index 0, 101 is removed and put back.
    const std::vector<std::vector<std::string>> entries = skillEntries(r.updateskill());
    if (!entries.empty()) {
        // A first entry without a second number ends the whole registration, passive, boss and
        // leader skills included.
        if (entries[0].size() < 2) {
            return;
        }
        skills.removeSkillElment(getId(), toId(entries[0][1]));
    }
    if (_skillIndex < entries.size()) {
        if (entries[_skillIndex].size() < 2) {
            return;
        }
        skills.insertSkillElment(toId(entries[_skillIndex][1]), getId(), SkillElement::kInitiative,
                                 getType());
    }
    skills.insertSkillElment(r.passiveskill(), getId(), SkillElement::kPassive, getType());
    Json::Value bossSkills;
    if (!tbx::parseJson(r.bossskill(), &bossSkills) || !bossSkills.isArray()) {
        return;  // the leader step below does not run either
    }
    for (const Json::Value& id : bossSkills) {
        // An element that is no unsigned id (a negative number included) registers 0.
        const uint32_t skill = tbx::jsonNumber<uint32_t>(id).value_or(0u);
        skills.insertSkillElment(skill, getId(), SkillElement::kInitiative, getType());
    }
    if (getIsLeader()) {
        skills.insertSkillElment(r.leaderskill(), getId(), SkillElement::kLeader, kSceneUnitPlayer);
    }
}

uint32_t SceneUnit::getSkillId(uint32_t index, uint32_t baseId) {
    const std::vector<std::vector<std::string>> entries = skillEntries(tbx::unitdata(baseId).updateskill());
    if (index >= entries.size() || entries[index].size() < 2) {
        return 0;
    }
    return toId(entries[index][1]);
}

// Rebuilds the star passives from the evolution rows of star 1 up to this star, so the effects of
// lower stars stay. Construction calls it first with the table's star, then with the record's.
void SceneUnit::setStar(uint32_t star) {
    _starSkills.clear();
    _star = star;
    const pb::unitdata_data& r = row();
    if (star >= r.featureunlock()) {
        setFeature(r.feature());
    }
    if (star != 0 && _baseId != 0) {
        // Evolution rows are keyed base id x 10000 + star, so stars past 9999
        // would read another unit's rows: the walk ends there.
        const uint32_t last = std::min<uint32_t>(star, 9999u);
        for (uint32_t i = 1; i <= last; ++i) {
            // Computed in 64 bits: base id 1203 and star 2 give 12030002, while base id 429497
            // would pass 32 bits and ends the walk.
            const uint64_t id = uint64_t{_baseId} * 10000u + i;
            if (id > UINT32_MAX) {
                break;
            }
            const pb::unitevolution_evolution& evolution = tbx::unitevolution(static_cast<uint32_t>(id));
            if (evolution.id() != 0) {
                _starSkills.push_back(evolution.effectid());
            }
        }
    }
    if (!_starSkills.empty()) {
        if (TeamManager* team = getTeam()) {
            team->setStarSkills(getId(), _starSkills);
        }
    }
}

// The pointer leads into _equipment, so it dangles once that list is assigned anew.
const msg::t_Object* SceneUnit::findEquipObject(uint32_t baseId) const {
    for (const msg::t_Object& object : _equipment) {
        if (object.baseid() == baseId) {
            return &object;
        }
    }
    return nullptr;
}

void SceneUnit::initEquipSkills() {
    _equipSkills.clear();
    _activeBonds.clear();
    for (const msg::t_Object& object : _equipment) {
        for (uint32_t skill :
             tbx::equipSkills(object.equipdata().equipid(), object.equipdata().equiplevel())) {
            _equipSkills.push_back(skill);
        }
    }
    // Runs before bonds and the stage buff are appended, so at this point the list holds equipment
    // passives only.
    if (TeamManager* team = getTeam()) {
        team->setEquipSkills(getId(), _equipSkills);
    }
    for (const std::string& bondText : tbx::listItems(row().jibantreasure(), ";")) {
        const pb::jiBanTreasure_data_data& bond = tbx::jiBanTreasure_data(toId(bondText));
        if (bond.id() == 0) {
            continue;  // no such bond: nothing to complete
        }
        // Bond items are matched by the object's base id, not by the equip id used for the skills
        // above. With "11;12" and only 11 worn, the bond stays inactive.
        bool complete = true;
        for (const std::string& item : tbx::listItems(bond.treasureid(), ";")) {
            if (findEquipObject(toId(item)) == nullptr) {
                complete = false;
                break;
            }
        }
        if (complete) {
            _equipSkills.push_back(bond.jibaneffect());
            _activeBonds.push_back(bond.id());
        }
    }
    addChibiBuff();
}

void SceneUnit::addChibiBuff() {
    if (_scene == nullptr || !_scene->getIsChibi()) {
        return;
    }
    // No stage buff (0) is no row to look up.
    const uint32_t buff = _scene->getExtraBuff();
    if (buff == 0 || tbx::star_effect_data(buff).id() == 0) {
        return;
    }
    // Target 1 means player units, 2 NPC units and 3 both; with another value no unit gets the
    // buff.
    const uint32_t target = _scene->getExtraBuffTarget();
    const bool gets = target == 3 || (target == 2 && getType() == kSceneUnitNpc) ||
                      (target == 1 && getType() == kSceneUnitPlayer);
    if (gets) {
        _equipSkills.push_back(buff);
    }
}

// --- attack scope ---

void SceneUnit::initScope(int32_t code, std::vector<uint32_t>& digits, uint32_t type) {
    // The digits of the code's unsigned bit pattern: a negative code reads as
    // the battle has always read it.
    uint32_t value = static_cast<uint32_t>(code);
    digits.assign(8, 0);
    // Filled from the last digit back, so a code shorter than eight digits gets leading zeros and
    // digits above the eighth are dropped.
    for (int d = 7; d >= 0; --d) {
        digits[static_cast<size_t>(d)] = value % 10u;
        value /= 10u;
    }
    // Directions 0 and 4 lie on the mirror axis and stay put. For the player 12345678 becomes
    // 1,8,7,6,5,4,3,2.
    if (type == kSceneUnitPlayer) {
        std::swap(digits[1], digits[7]);
        std::swap(digits[2], digits[6]);
        std::swap(digits[3], digits[5]);
    }
}

// _scope keeps the unmirrored code while digits take the mirrored form, so later arithmetic on the
// code is the same for both sides.
void SceneUnit::initScope(int32_t code, std::vector<uint32_t>& digits) {
    setScope(code);
    initScope(code, digits, getType());
}

// Mode 1 adds value to the stored code, -1 subtracts it, and another mode replaces it. Adding 1111
// to 11110000 gives 11111111. A digit that passes 9 carries into the neighbouring direction;
// subtracting the same value restores the code.
bool SceneUnit::changeAttackScope(int32_t value, int32_t mode) {
    if (_scene != nullptr) {
        _scene->battleLog("changeAttackScope1 %d,%d,%u", value, mode, getId());
    }
    if (mode == 0) {
        auto ani = std::make_unique<stChangeScopeAni>();
        ani->unitId = getId();
        push(std::move(ani));
    }
    // Arithmetic on the decimal code itself, wrapping as 32-bit words do.
    int32_t code = value;
    if (mode == -1) {
        code = static_cast<int32_t>(static_cast<uint32_t>(_scope) - static_cast<uint32_t>(value));
    } else if (mode == 1) {
        code = static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(_scope));
    }
    if (_scene != nullptr) {
        _scene->battleLog("changeAttackScope2 %d,%d,%u", code, mode, getId());
    }
    auto change = std::make_unique<stChangeScope>();
    change->unitId = getId();
    change->scope = code;
    change->mode = mode;
    push(std::move(change));
    // Both scopes take the same code, so a walk scope that differed from the attack scope is
    // overwritten.
    initScope(code, _walkScope);
    initScope(code, _attackScope);
    return true;
}

void SceneUnit::debugMsg() const {
    if (_scene == nullptr) {
        return;
    }
    // Folds the digits back into one number. For a player unit that is the mirrored order, so it
    // can differ from _scope.
    auto asNumber = [](const std::vector<uint32_t>& digits) {
        uint64_t n = 0;
        for (uint32_t d : digits) {
            n = n * 10u + d;
        }
        return static_cast<unsigned long long>(n);
    };
    std::string line = std::string("[") + (getType() == kSceneUnitPlayer ? "玩家" : "npc") +
                       "]id:" + std::to_string(getId()) + ",baseid:" + std::to_string(getBaseId()) +
                       ",atk:" + std::to_string(getAttack()) + ",def:" + std::to_string(getDef()) +
                       ",maxhp:" + std::to_string(getMaxHp()) + ",currenthp:" + std::to_string(_currentHp) +
                       ",walkindex:" + std::to_string(asNumber(_walkScope)) +
                       ",attIndex:" + std::to_string(asNumber(_attackScope)) +
                       ",怒气:" + std::to_string(_energyPoint);
    for (const CPoint& tile : _posList) {
        line += ",posx:" + std::to_string(tile.x) + ",posy:" + std::to_string(tile.y);
    }
    _scene->log(line);
    for (const std::vector<uint32_t>* list : {&_starSkills, &_equipSkills, &_thirdSkills}) {
        for (uint32_t skill : *list) {
            _scene->battleLog("id:%u,被动:%u", getId(), skill);
        }
    }
    if (const TeamManager* team = getTeam()) {
        for (const TeamManager::SkillMap* map : {&team->getStarSkills(), &team->getEquipSkills()}) {
            for (const auto& [unitId, skills] : *map) {
                for (uint32_t skill : skills) {
                    _scene->battleLog("id:%u,team被动:%u", unitId, skill);
                }
            }
        }
    }
}
